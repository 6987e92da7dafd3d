// A data server's security page against the test data server in its own process: the entity's
// cache asks nothing while the entity is locked (it has no session key), then the page's writes
// reach the server as the four setters with the bits without boxes kept and the blocks written
// out, a refusal of the third setter shows its message and the server's values, and the release
// of the suspended addresses empties them on the server.
#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "application/TraitementDiffere.h"
#include "communication/PosteCanalEssai_testsupport.h"
#include "console/dataservers/FicheParametreSecuriteClientServeur.h"
#include "console/dataservers/FrameCP_PanneauControleSecuriteClientServeur.h"
#include "console/dataservers/GestionCacheParametresSecurite.h"
#include "console/dataservers/GestionServeurAdministreServeurMD.h"
#include "network/PointDAttacheTubesNommes.h"
#include "platform/UserIds.h"
#include "servers/DialoguesLoginEssai_testsupport.h"
#include "servers/ServeursEssai_testsupport.h"
#include "sessions/types/ExceptionsAdministration.h"
#include "sessions/types/ServeurScripteEssai_testsupport.h"
#include "testing/BoitesRelevees.h"
#include "testing/CheminsEssai.h"
#include "testing/ProgrammeRequis.h"

#include <QFile>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

using P = TypeParametreSecuriteClientServeur;

class SecuriteDeuxProcessus : public ::testing::Test
{
protected:
    SecuriteDeuxProcessus() : ExtDialogues(Dialogues.Get()), ExtPile(Pile.Get())
    {
        DefinirDossierSocketsLocaux(Dossier.path());
        PreparerCanalEssai();
        DeclarerServicesApplicatifs();
        DeclarerExceptionsAdministration();
    }
    ~SecuriteDeuxProcessus() override
    {
        E.reset();
        AttendreQue(Attente.Get(), [] { return false; }, 50);
        Serveur.reset();
        DefinirDossierSocketsLocaux(QString());
    }

    // The server started with its script and its sessions (its interlocutor of attribute 2, which
    // serves the security); the entity connected, still locked.
    void Demarrer(const QString& AScript = QString())
    {
        const QString script = Dossier.filePath(QStringLiteral("script.txt"));
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(AScript.toUtf8());
        f.close();
        Serveur = std::make_unique<TProcessusEssai>(CheminEssai(SERVEUR_ADMINISTRE_ESSAI),
                                                    QStringList{Dossier.path(), Nom, QStringLiteral("login"), QStringLiteral("sessions"),
                                                                QStringLiteral("script=") + script});
        ASSERT_TRUE(Serveur->Pret);
        E.reset(NewObject<TGestionServeurAdministreServeurMD>(
            RefPtr<IInstanciateurPointDAttache>(NewObject<TInstanciateurPointDAttacheTubeNomme>(Nom, CurrentUser())).Get(), QString(),
            Verrou.Get(), Queue.Get(), Console.Get(), nullptr, Attente.Get()));
        E->EstLocal = true;
        ASSERT_TRUE(AttendreQue(Attente.Get(), [&] { return E->EstConnecte(); }, 5000));
        for (int i = 0; i < 20 && Queue->ContientTraitements(); ++i) Queue->Traiter(true);
        E->ControleAffichage = RefPtr<IControleAffichageEntite>(Controle.Get());
    }
    void Deverrouiller()
    {
        ASSERT_TRUE(E->Deverrouiller());
        E->SetVerrouille(false);
    }
    TGestionCacheParametresSecurite* Cache() const { return E->GetObjet<TGestionCacheParametresSecurite>(); }
    QStringList Appels(const QString& APrefixe)
    {
        QStringList r;
        for (const QString& l : LireJournalEssai(Dossier.filePath(Nom + QStringLiteral(".journal"))))
            if (l.startsWith(APrefixe)) r << l;
        return r;
    }
    QStringList Ecritures() { return Appels(QStringLiteral("IServiceSecuriteServeurTCP.Set")); }
    std::unique_ptr<TFicheParametreSecuriteClientServeurAS> Page()
    {
        return std::make_unique<TFicheParametreSecuriteClientServeurAS>(nullptr, E.get(), nullptr, Attente.Get(), 65616u,
                                                                         QStringLiteral("MFicheParametresSecurite"));
    }

    QTemporaryDir Dossier;
    const QString Nom = QStringLiteral("srv-securite");
    RefPtr<TAttenteServicesEssai> Attente{NewObject<TAttenteServicesEssai>()};
    RefPtr<TGestionTraitementDiffere> Queue{NewObject<TGestionTraitementDiffere>()};
    RefPtr<TVerrouillageEssai> Verrou{NewObject<TVerrouillageEssai>()};
    RefPtr<TControleEssai> Controle{NewObject<TControleEssai>()};
    RefPtr<IInformationApplication> Console{InformationEssai({7, 1, 2, 5})};
    RefPtr<TDialoguesLoginEssai> Dialogues{NewObject<TDialoguesLoginEssai>()};
    RefPtr<TBoitesRelevees> Boites{NewObject<TBoitesRelevees>()};
    RefPtr<TPileGestionMessageSimple> Pile{NewObject<TPileGestionMessageSimple>(Boites.Get())};
    TExtensionEssai<IDialoguesLoginServeur> ExtDialogues;
    TExtensionEssai<IPileGestionMessageSimple> ExtPile;
    std::unique_ptr<TProcessusEssai> Serveur;
    std::unique_ptr<TGestionServeurAdministreServeurMD, FreeObjectDeleter> E;
};

} // namespace

// Locked, the entity has no session key: its cache asks the server nothing (every call would be
// refused at each refresh); unlocked, it reads the server's settings and stations.
TEST_F(SecuriteDeuxProcessus, TheCacheAsksNothingOfALockedServer)
{
    Demarrer();
    ASSERT_TRUE(E->Verrouille);
    ASSERT_TRUE(Cache());
    EXPECT_NO_THROW(Cache()->Actualiser());
    RefPtr<IServiceSecuriteServeurTCP> service;
    EXPECT_FALSE(Cache()->TryGetServiceSecurite(service));
    EXPECT_TRUE(Appels(QStringLiteral("IServiceSecuriteServeurTCP.")).isEmpty()) << Appels(QString()).join('\n').toStdString();
    Deverrouiller();
    Cache()->Actualiser();
    EXPECT_EQ(Cache()->InterdictionApplication.FValeur, 258u);
    EXPECT_EQ(Cache()->PostesConnectes.size(), 10);
    EXPECT_FALSE(Appels(QStringLiteral("IServiceSecuriteServeurTCP.GetParametres")).isEmpty());
}

// Each write sends the four setters, bits 1 and 8 kept, a block of each list written out; a
// refusal of the third setter shows which part was refused and the page shows what the server
// holds (half applied); the release frees the suspended stations on the server.
TEST_F(SecuriteDeuxProcessus, WritesReachTheServerAndARefusalShowsTheServersValues)
{
    Demarrer(QStringLiteral("erreur IServiceSecuriteServeurTCP.SetOptionsSecurite 3 EExceptionSerialisable message=\"Mode refusé\"\n"));
    Deverrouiller();
    auto page = Page();
    ASSERT_TRUE(page->Cache);
    page->EditerBlocIp = [](TypeEditionBlocsIp& AEdition, int32_t) {
        AEdition.PlagesIp.PlagesIpv4.push_back({{192, 168, 10, 0}, {192, 168, 10, 255}});
        AEdition.ConstruireDonneesAffichage();
        return true;
    };
    // a block in the privileged list, then one in the application list of the HTTP servers
    page->EditerBloc(page->ListeAdressesPrivilegieesClient, 0);
    page->EditerBloc(page->ListesApplications[1], 0);
    QStringList e = Ecritures();
    ASSERT_EQ(e.size(), 8) << e.join('\n').toStdString();
    EXPECT_TRUE(e[0].startsWith(QStringLiteral("IServiceSecuriteServeurTCP.SetPlagesIpBlacklistage APlagesIpBlacklistage=\"[[], "
                                               "[192.168.10.0-192.168.10.255], []")))
        << e[0].toStdString();
    EXPECT_TRUE(e[4].contains(QStringLiteral("[192.168.10.0-192.168.10.255], [], [], [192.168.10.0-192.168.10.255]"))) << e[4].toStdString();
    EXPECT_EQ(e[7], QStringLiteral("IServiceSecuriteServeurTCP.SetInterdictionApplication AInterdictionApplication={FValeur=258}"));
    // the level: the third setter of this write is refused
    page->TrackBarNiveauSecurite->setValue(4);
    e = Ecritures();
    ASSERT_EQ(e.size(), 11) << e.join('\n').toStdString();
    EXPECT_EQ(e[9], QStringLiteral("IServiceSecuriteServeurTCP.SetNiveauSecurite ANiveauSecurite=4"));
    ASSERT_EQ(Boites->Boites.size(), 1);
    EXPECT_TRUE(Boites->Boites[0].startsWith(QStringLiteral("Mode refusé (le serveur a refusé le mode et le filtrage des applications)")))
        << Boites->Boites[0].toStdString();
    // the server took the level before refusing the mode: the page shows its level 4 and its blocks
    EXPECT_EQ(page->TrackBarNiveauSecurite->value(), 4);
    EXPECT_EQ(page->Edition(P::ParametreSecurite_AdressePrivilegiee).NomsBlocsIp, QStringList{"192.168.10.0/24"});
    // a box ticked: bit 1 and bit 8 still beside its own
    TVWCustomRadioCheck::SetCheckedSansClick(page->CasesInterdiction[4], true);
    page->SurModificationCheckBox();
    e = Ecritures();
    ASSERT_EQ(e.size(), 15) << e.join('\n').toStdString();
    EXPECT_EQ(e[14], QStringLiteral("IServiceSecuriteServeurTCP.SetInterdictionApplication AInterdictionApplication={FValeur=274}"));
    // the suspended stations freed on the server, read again
    ASSERT_TRUE(page->PanneauControle);
    page->PanneauControle->ChargerDepuisCache(page->Cache);
    const auto suspendus = [&] {
        int n = 0;
        for (const TypeIPPosteConnecte& p : page->PanneauControle->Lignes()) n += p.EnBlackListe;
        return n;
    };
    EXPECT_GT(suspendus(), 0);
    page->PanneauControle->VWbsSkinButtonViderListeIPSuspendues1Click();
    EXPECT_EQ(Appels(QStringLiteral("IServiceSecuriteServeurTCP.EffacerBlackList")).size(), 1);
    EXPECT_EQ(suspendus(), 0);
}

// A block added in each of the page's lists, the second list in both of its modes: each write
// carries every block added so far, and the last one holds all eight, each in its own list.
TEST_F(SecuriteDeuxProcessus, ABlockInEveryListReachesTheServer)
{
    Demarrer();
    Deverrouiller();
    auto page = Page();
    ASSERT_TRUE(page->Cache);
    int32_t octet = 0;
    page->EditerBlocIp = [&octet](TypeEditionBlocsIp& AEdition, int32_t) {
        AEdition.PlagesIp.PlagesIpv4.push_back({{10, 0, uint8_t(octet), 0}, {10, 0, uint8_t(octet), 255}});
        AEdition.ConstruireDonneesAffichage();
        return true;
    };
    const auto bloc = [](int32_t AOctet) { return QStringLiteral("[10.0.%1.0-10.0.%1.255]").arg(AOctet); };
    const auto dernierePlage = [&] {
        const QStringList e = Appels(QStringLiteral("IServiceSecuriteServeurTCP.SetPlagesIpBlacklistage"));
        return e.isEmpty() ? QString() : e.last();
    };
    QList<TVWSkinListe*> listes{page->ListeAdressesPrivilegieesClient, page->ListeAdressesControleesOuInterditesClient};
    for (TVWSkinListe* a : page->ListesApplications) listes << a;
    for (TVWSkinListe* l : listes) {
        ++octet;
        page->EditerBloc(l, 0);
        EXPECT_TRUE(dernierePlage().contains(bloc(octet))) << octet << ' ' << dernierePlage().toStdString();
    }
    // the second list in its other mode shows the other stored list: empty, then its own block
    const bool interdire = page->RadioButtonInterdireParDefaut->isChecked();
    (interdire ? page->RadioButtonControlerParDefaut : page->RadioButtonInterdireParDefaut)->click();
    ASSERT_NE(page->RadioButtonInterdireParDefaut->isChecked(), interdire);
    ++octet;
    page->EditerBloc(page->ListeAdressesControleesOuInterditesClient, 0);
    const QString derniere = dernierePlage();
    for (int32_t i = 1; i <= octet; ++i) EXPECT_EQ(derniere.count(bloc(i)), 1) << i << ' ' << derniere.toStdString();
    EXPECT_EQ(page->Edition(P::ParametreSecurite_AdresseControlee).NomsBlocsIp.size(), 1);
    EXPECT_EQ(page->Edition(P::ParametreSecurite_AdresseInterdite).NomsBlocsIp.size(), 1);
}
