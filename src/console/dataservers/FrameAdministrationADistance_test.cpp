// The page "Administration à distance" of a local data server against the test data server in its
// own process: its first settings written by the console's store into the server's parameter file,
// what the page shows of them, what each action sends (the server's journal), the server's real
// refusal of a port in use, a server without the service, and another console's change.
#include "console/dataservers/FrameAdministrationADistance.h"
#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/forms/GalerieFiches.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/saisie/GestionSaisies.h"
#include "CommunProduits/Affichage/listsupport/EditeursEnPlaceEssai_test.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "application/StockageInfosAdministrationADistance.h"
#include "application/TraitementDiffere.h"
#include "application/parametres/PersistanceParametresApplicatif.h"
#include "communication/IntermediaireServiceCommunication.h"
#include "communication/PosteCanalEssai_testsupport.h"
#include "console/dataservers/GestionASAdministrationADistance.h"
#include "console/dataservers/GestionServeurAdministreServeurMD.h"
#include "network/PointDAttacheTubesNommes.h"
#include "platform/NamedLock.h"
#include "platform/UserIds.h"
#include "servers/DialoguesLoginEssai_testsupport.h"
#include "servers/ServeursEssai_testsupport.h"
#include "sessions/types/ExceptionsAdministration.h"
#include "sessions/types/ServeurScripteEssai_testsupport.h"
#include "testing/BoitesRelevees.h"
#include "testing/CheminsEssai.h"
#include "testing/PageGalerie.h"
#include <QApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace EssaiEdition;

// Texts in failure messages as text, not as code units.
inline void PrintTo(const QString& ATexte, std::ostream* AFlux)
{
    *AFlux << '"' << ATexte.toStdString() << '"';
}

namespace {

TypePlagesIp Plages(std::initializer_list<std::pair<const char*, const char*>> AV4)
{
    TypePlagesIp p;
    for (const auto& [debut, fin] : AV4) {
        TypePlageIpv4 r;
        TryChaineEnAdresseIpv4(QString::fromLatin1(debut), r.Debut);
        TryChaineEnAdresseIpv4(QString::fromLatin1(fin), r.Fin);
        AjouterPlageIpv4(p.PlagesIpv4, r);
    }
    return p;
}

// A port nobody listens on, as the system gives one.
uint16_t PortLibre()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

bool Ecoute(uint16_t APort)
{
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, APort);
    return s.waitForConnected(2000);
}

class AdministrationADistance : public ::testing::Test
{
protected:
    AdministrationADistance()
        : Dialogues(NewObject<TDialoguesLoginEssai>()), Boites(NewObject<TBoitesRelevees>()),
          Pile(NewObject<TPileGestionMessageSimple>(Boites.Get())), ExtDialogues(Dialogues.Get()), ExtPile(Pile.Get())
    {
        Boites->Texte = &TBoitesRelevees::TitreSiPresentEtMessage;
        DefinirDossierSocketsLocaux(Dossier.path());
        SetLockFolder(Dossier.filePath(QStringLiteral("verrous")));
        PreparerCanalEssai();
        DeclarerServicesApplicatifs();
        DeclarerExceptionsAdministration();
        DeclarerServeursDonnees();
    }
    ~AdministrationADistance() override
    {
        Page.reset();
        E.reset();
        AttendreQue(Attente.Get(), [] { return false; }, 50);
        Serveur.reset();
        DefinirDossierSocketsLocaux(QString());
        SetLockFolder(QString());
    }

    // The server started from the section the store wrote, the entity connected and unlocked,
    // its page built from the page table.
    void Demarrer(bool ATcp, uint16_t APort, const TypePlagesIp& APlages, const QString& AServices = {})
    {
        const QString fichier = Dossier.filePath(QStringLiteral("serveur.xml"));
        {
            const RefPtr<TPersistanceParametresApplicatif> p =
                TPersistanceParametresApplicatif::CreateSurFichierVersion(fichier, nullptr, QStringLiteral("7.1.2.5"));
            TStockageInfosAdministrationADistance::Ecrire(p.Get(), QStringLiteral("Lycée Nord"), QString(), ATcp,
                                                          QStringLiteral("127.0.0.1"), APort, APlages);
            p->Enregistrer();
        }
        QStringList arguments{Dossier.path(), Nom, QStringLiteral("login"), QStringLiteral("administration=") + fichier};
        if (!AServices.isEmpty()) arguments << QStringLiteral("services=") + AServices;
        Serveur = std::make_unique<TProcessusEssai>(CheminEssai(SERVEUR_ADMINISTRE_ESSAI), arguments);
        ASSERT_TRUE(Serveur->Pret);
        E.reset(NewObject<TGestionServeurAdministreServeurMD>(
            RefPtr<IInstanciateurPointDAttache>(NewObject<TInstanciateurPointDAttacheTubeNomme>(Nom, CurrentUser())).Get(), QString(),
            Verrou.Get(), Queue.Get(), Console.Get(), nullptr, Attente.Get()));
        E->EstLocal = true;
        ASSERT_TRUE(AttendreQue(Attente.Get(), [&] { return E->EstConnecte(); }, 5000));
        for (int i = 0; i < 20 && Queue->ContientTraitements(); ++i) Queue->Traiter(true);
        ASSERT_TRUE(E->Deverrouiller());
        E->SetVerrouille(false);
        ASSERT_NE(Extension(), nullptr);
        // no refresh here: the page made right after the login reads the server's settings itself
        // (a locked server is not read, and the next periodic refresh is 10 s away)
        Pages.reset(E->CreerCollectionAffichage());
        auto* onglet = dynamic_cast<TAffichageAS*>(Pages->GetItemFromID(QStringLiteral("ADMINISTRATIONDISTANCE")));
        ASSERT_NE(onglet, nullptr);
        EXPECT_EQ(onglet->Libelle(), QStringLiteral("Administration à distance"));
        Page.reset(dynamic_cast<TFrameAdministrationADistance*>(onglet->Instanciateur->CreerFrame(nullptr)));
        ASSERT_NE(Page, nullptr);
        Page->resize(900, 600);
        Page->show();
        QApplication::processEvents();
    }
    TGestionASAdministrationADistance* Extension() const { return E->GetObjet<TGestionASAdministrationADistance>(); }
    // The remote-administration calls the server received, but the reads.
    QStringList Appels()
    {
        QStringList r;
        for (const QString& l : LireJournalEssai(Dossier.filePath(Nom + QStringLiteral(".journal"))))
            if (l.startsWith(QStringLiteral("IServiceASAdministrationDistance.")) && !l.contains(QStringLiteral(".GetParametres")))
                r << l.mid(int(qstrlen("IServiceASAdministrationDistance.")));
        return r;
    }
    // What the page shows: ticked, port text, red "no block" text visible, blocks, enabled.
    QString Etat()
    {
        QStringList blocs = Page->Blocs().NomsBlocsIp;
        return QStringLiteral("%1 port=%2 aucun=%3 blocs=[%4] actifs=%5")
            .arg(Page->chkAutoriser->Checked() ? QStringLiteral("coché") : QStringLiteral("décoché"))
            .arg(Page->VWPanelEditPort->Caption())
            .arg(Page->LabelAucuneAdresseDefinie->isVisibleTo(Page.get()) ? 1 : 0)
            .arg(blocs.join(u','))
            .arg(Page->VWPanelEditPort->isEnabled() && Page->VWSkinListe1->isEnabled() && Page->btnDefaut->isEnabled() ? 1 : 0);
    }
    void Cocher(bool ACoche)
    {
        Page->chkAutoriser->SetChecked(ACoche);
        QApplication::processEvents();
    }

    QTemporaryDir Dossier;
    const QString Nom = QStringLiteral("srv-distance");
    RefPtr<TAttenteServicesEssai> Attente{NewObject<TAttenteServicesEssai>()};
    RefPtr<TGestionTraitementDiffere> Queue{NewObject<TGestionTraitementDiffere>()};
    RefPtr<TVerrouillageEssai> Verrou{NewObject<TVerrouillageEssai>()};
    RefPtr<IInformationApplication> Console{InformationEssai({7, 1, 2, 5})};
    RefPtr<TDialoguesLoginEssai> Dialogues;
    RefPtr<TBoitesRelevees> Boites;
    RefPtr<TPileGestionMessageSimple> Pile;
    TExtensionEssai<IDialoguesLoginServeur> ExtDialogues;
    TExtensionEssai<IPileGestionMessageSimple> ExtPile;
    std::unique_ptr<TProcessusEssai> Serveur;
    std::unique_ptr<TGestionServeurAdministreServeurMD, FreeObjectDeleter> E;
    std::unique_ptr<TCollectionAffichage> Pages;
    std::unique_ptr<TFrameAdministrationADistance> Page;
};

} // namespace

TEST_F(AdministrationADistance, TheFirstSettingsShowAsTheServerReadThem)
{
    const uint16_t port = PortLibre();
    Demarrer(true, port, {});
    // allowed and nobody allowed: the red text; the server listens from its start
    EXPECT_EQ(Etat(), QStringLiteral("coché port=%1 aucun=1 blocs=[] actifs=1").arg(port));
    EXPECT_EQ(Page->LabelAucuneAdresseDefinie->Caption(),
              QStringLiteral("Vous n'avez défini aucun bloc d'adresses IP : personne n'est autorisé à se connecter au serveur à distance"));
    EXPECT_EQ(Page->LabelAucuneAdresseDefinie->Font().Color, clRed);
    EXPECT_EQ(Page->chkAutoriser->Caption(), QStringLiteral("Autoriser l'administration à distance"));
    EXPECT_TRUE(Ecoute(port));
    // unticked: False with the address and port unchanged, and the red text hidden
    Cocher(false);
    EXPECT_EQ(Appels(), QStringList{QStringLiteral("SetParametresAdministration AActiver=0 AAdresseEcoute=\"127.0.0.1\" APortTCP=%1").arg(port)});
    EXPECT_EQ(Etat(), QStringLiteral("décoché port=%1 aucun=0 blocs=[] actifs=0").arg(port));
    EXPECT_FALSE(Ecoute(port));
}

// The port entry over the field: the new port sent with the state the server has, then kept when
// the box is unticked.
TEST_F(AdministrationADistance, TheEntrySendsTheNewPortAndUntickingKeepsIt)
{
    const uint16_t avant = PortLibre();
    Demarrer(true, avant, Plages({{"10.0.0.0", "10.0.0.255"}}));
    EXPECT_EQ(Etat(), QStringLiteral("coché port=%1 aucun=0 blocs=[10.0.0.0/24] actifs=1").arg(avant));
    EXPECT_TRUE(Page->VWPanelEditPort->toolTip().isEmpty());
    const uint16_t apres = PortLibre();
    TScenario scenario;
    scenario.Puis(
        [apres] {
            Editeur()->selectAll();
            QTest::keyClicks(Editeur(), QString::number(apres));
            QTest::keyClick(Editeur(), Qt::Key_Return);
        },
        [] { return Editeur() != nullptr; });
    scenario.Puis([] {
        if (EditeurEnPlaceOuvert()) TSingletonGestionSaisies::SetEtatSaisie(TEtatSaisie::esAnnulation);
    });
    Page->VWPanelEditPortClick();
    QTest::qWait(20);
    EXPECT_TRUE(scenario.Fini());
    Cocher(false);
    EXPECT_EQ(Appels(), (QStringList{QStringLiteral("SetParametresAdministration AActiver=1 AAdresseEcoute=\"127.0.0.1\" APortTCP=%1").arg(apres),
                                     QStringLiteral("SetParametresAdministration AActiver=0 AAdresseEcoute=\"127.0.0.1\" APortTCP=%1").arg(apres)}));
    EXPECT_EQ(Etat(), QStringLiteral("décoché port=%1 aucun=0 blocs=[10.0.0.0/24] actifs=0").arg(apres));
    EXPECT_EQ(Page->VWPanelEditPort->toolTip(),
              QStringLiteral("Pour modifier cette valeur, veuillez cocher l'option \"Configurer l'administration\""));
}

// A port entered while off goes with the server's own state: off, the new port kept for when it
// is switched on. The page disables the field while off (an editor over it takes no key), so the
// test enables it to reach the entry.
TEST_F(AdministrationADistance, APortEnteredWhileOffIsSentWithFalse)
{
    Demarrer(false, PortLibre(), Plages({{"10.0.0.0", "10.0.0.255"}}));
    // off, the server keeps no port
    EXPECT_EQ(Etat(), QStringLiteral("décoché port= aucun=0 blocs=[10.0.0.0/24] actifs=0"));
    Page->VWPanelEditPort->setEnabled(true);
    const uint16_t apres = PortLibre();
    TScenario scenario;
    scenario.Puis(
        [apres] {
            Editeur()->selectAll();
            QTest::keyClicks(Editeur(), QString::number(apres));
            QTest::keyClick(Editeur(), Qt::Key_Return);
        },
        [] { return Editeur() != nullptr; });
    scenario.Puis([] {
        if (EditeurEnPlaceOuvert()) TSingletonGestionSaisies::SetEtatSaisie(TEtatSaisie::esAnnulation);
    });
    Page->VWPanelEditPortClick();
    QTest::qWait(20);
    EXPECT_TRUE(scenario.Fini());
    EXPECT_EQ(Appels(), QStringList{QStringLiteral("SetParametresAdministration AActiver=0 AAdresseEcoute=\"127.0.0.1\" APortTCP=%1").arg(apres)});
    EXPECT_EQ(Etat(), QStringLiteral("décoché port=%1 aucun=0 blocs=[10.0.0.0/24] actifs=0").arg(apres));
    EXPECT_FALSE(Ecoute(apres));
    // ticked later, the server listens on the port entered while off
    Cocher(true);
    EXPECT_TRUE(Ecoute(apres));
}

// A row dragged out of the list carries the block drawn on it; the title and creation rows, and
// the rows past the blocks, carry nothing.
TEST_F(AdministrationADistance, ADraggedRowCarriesTheBlockItShows)
{
    Demarrer(true, PortLibre(), Plages({{"10.0.0.0", "10.0.0.255"}, {"192.168.1.0", "192.168.1.255"}}));
    ASSERT_TRUE(Page->VWSkinListe1->OnDragTitle);
    const int32_t fixes = Page->NombreLignesFixes();
    const auto titre = [&](int32_t ALigne) { return Page->VWSkinListe1->OnDragTitle(Page->VWSkinListe1, 0, ALigne); };
    for (int32_t ligne = 0; ligne < fixes; ++ligne) EXPECT_EQ(titre(ligne), QString()) << ligne;
    EXPECT_EQ(titre(fixes), Page->Blocs().NomsBlocsIp.value(0));
    EXPECT_EQ(titre(fixes + 1), Page->Blocs().NomsBlocsIp.value(1));
    EXPECT_FALSE(titre(fixes).isEmpty());
    EXPECT_NE(titre(fixes), titre(fixes + 1));
    EXPECT_EQ(titre(fixes + 2), QString());
}

TEST_F(AdministrationADistance, DeletingTheOnlyBlockSendsNoRangeAndTheDefaultsResetTheServer)
{
    const uint16_t port = PortLibre();
    Demarrer(true, port, Plages({{"192.168.1.0", "192.168.1.255"}}));
    EXPECT_EQ(Etat(), QStringLiteral("coché port=%1 aucun=0 blocs=[192.168.1.0/24] actifs=1").arg(port));
    Page->VWSkinListe1->Liste()->AffecterLignesSelectionnees(TypeEnsemble<uint32_t>{1u});
    Page->ListesSurSuppression();
    EXPECT_EQ(Appels(), QStringList{QStringLiteral("AffecterPlagesIpAutorisees APlagesIpAutorisees={PlagesIpv4=[], PlagesIpv6=[]}")})
        << Appels().join(u'\n').toStdString();
    EXPECT_EQ(Etat(), QStringLiteral("coché port=%1 aucun=1 blocs=[] actifs=1").arg(port));
    // what the server holds now, read again
    Extension()->Actualiser();
    EXPECT_TRUE(Extension()->PlagesIpAutorisees().PlagesIpv4.empty());
    // "Valeurs par défaut": the server's own defaults, off
    Page->btnDefaut->click();
    QApplication::processEvents();
    EXPECT_TRUE(Appels().contains(QStringLiteral("InitialiserParametres")));
    EXPECT_EQ(Etat(), QStringLiteral("décoché port= aucun=0 blocs=[] actifs=0"));
    EXPECT_FALSE(Ecoute(port));
}

TEST_F(AdministrationADistance, APortInUseIsRefusedByTheServerWithItsExplanation)
{
    QTcpServer occupe;
    ASSERT_TRUE(occupe.listen(QHostAddress::LocalHost, 0));
    // off, the file holds no port: the port set while off, as the entry does
    Demarrer(false, 0, {});
    E->GetService<IServiceASAdministrationDistance>()->SetParametresAdministration(false, QStringLiteral("127.0.0.1"),
                                                                                   occupe.serverPort());
    Extension()->Actualiser();
    Page->Actualiser();
    Boites->Boites.clear();
    Cocher(true);
    const QString explication =
        QStringLiteral("Le port %1 est déjà utilisé sur 127.0.0.1 : le serveur ne peut pas y écouter.").arg(occupe.serverPort());
    EXPECT_EQ(Boites->Boites, QStringList{QStringLiteral("Impossible d'activer l'administration à distance | ") + explication});
    EXPECT_EQ(Page->LabelErreurActivation->Caption(), explication);
    EXPECT_EQ(Page->LabelErreurActivation->Font().Color, clRed);
    EXPECT_FALSE(Page->chkAutoriser->Checked()) << "the state the server reports";
    // a free port then: the server listens and the explanation goes
    const uint16_t libre = PortLibre();
    E->GetService<IServiceASAdministrationDistance>()->SetParametresAdministration(false, QStringLiteral("127.0.0.1"), libre);
    Extension()->Actualiser();
    Page->Actualiser();
    Boites->Boites.clear();
    Cocher(true);
    EXPECT_TRUE(Boites->Boites.isEmpty());
    EXPECT_TRUE(Page->LabelErreurActivation->Caption().isEmpty());
    EXPECT_TRUE(Page->chkAutoriser->Checked());
    EXPECT_TRUE(Ecoute(libre));
}

TEST_F(AdministrationADistance, AServerWithoutTheServiceShowsEverythingOffAndRefusesActions)
{
    Demarrer(true, PortLibre(), {}, QStringLiteral("IServiceAdministrationApplicatifServeur"));
    EXPECT_EQ(Etat(), QStringLiteral("décoché port= aucun=0 blocs=[] actifs=0"));
    EXPECT_ANY_THROW(Page->btnDefautClick());
}

// Another console switches it on: the entity's periodic refresh brings it to this page.
TEST_F(AdministrationADistance, AnotherConsolesChangeShowsAtTheNextRefresh)
{
    Demarrer(false, 0, {});
    const uint16_t port = PortLibre();
    {
        TPosteCanalEssai autre(false, Nom, 1024);
        autre.Interlocuteur->Activer(true);
        const RefPtr<IInterlocuteur> image = ImageServeurAdministreEssai(autre);
        ASSERT_TRUE(image);
        const QByteArray cle = QByteArrayLiteral("clé de l'autre console");
        image->GetListeProxies()->GetService<IServiceEssaiCanal>()->Authentifier(cle);
        DefinirCleSessionCanal(image.Get(), cle);
        image->GetListeProxies()->GetService<IServiceASAdministrationDistance>()->SetParametresAdministration(
            true, QStringLiteral("127.0.0.1"), port);
    }
    EXPECT_EQ(Etat(), QStringLiteral("décoché port= aucun=0 blocs=[] actifs=0")) << "not before the refresh";
    E->GetActualisation()->SetActif(true);
    E->GetActualisation()->Actualiser(true);
    EXPECT_EQ(Etat(), QStringLiteral("coché port=%1 aucun=1 blocs=[] actifs=1").arg(port));
}

// The page in its four states: allowed with blocks, allowed with none, not allowed, an activation
// refused by the server.
TEST_F(AdministrationADistance, WritesGalleryPages)
{
    const uint16_t port = PortLibre();
    Demarrer(true, port, Plages({{"10.0.0.0", "10.0.0.255"}, {"192.168.1.10", "192.168.1.20"}}));
    QTcpServer occupe;
    ASSERT_TRUE(occupe.listen(QHostAddress::LocalHost, 0));
    const RefPtr<IServiceASAdministrationDistance> service = E->GetService<IServiceASAdministrationDistance>();
    EcrirePageGalerie(QStringLiteral("galerie_administration_distance"), {1240, 900}, [&](TCanvas& C) {
        auto poser = [&](int32_t AX, int32_t AY, const QString& ATitre) {
            Extension()->Actualiser();
            Page.reset(NewObject<TFrameAdministrationADistance>(nullptr, E.get()));
            Page->resize(600, 420);
            Page->show();
            QApplication::processEvents();
            TitreGalerie(C, AX, AY, ATitre);
            PoserFiche(C, *Page, AX, AY + 20, true);
        };
        service->SetParametresAdministration(true, QStringLiteral("127.0.0.1"), port);
        service->AffecterPlagesIpAutorisees(Plages({{"10.0.0.0", "10.0.0.255"}, {"192.168.1.10", "192.168.1.20"}}));
        poser(8, 8, QStringLiteral("Autorisée, avec des blocs"));
        service->AffecterPlagesIpAutorisees({});
        poser(620, 8, QStringLiteral("Autorisée, aucun bloc"));
        service->SetParametresAdministration(false, QStringLiteral("127.0.0.1"), occupe.serverPort());
        poser(8, 460, QStringLiteral("Non autorisée"));
        try {
            service->SetParametresAdministration(true, QStringLiteral("127.0.0.1"), occupe.serverPort());
        } catch (const std::exception&) {
            // the server's refusal: its explanation comes back with the settings
        }
        poser(620, 460, QStringLiteral("Activation refusée : port occupé"));
        Page.reset();
    }, 12);
}
