// The controller client against the test controller in its own process, over TCP: a controller of
// the console's version is identified, a data server or another version is refused with its
// message and no retry, and a controller that goes is looked for again.
#include "communication/InterfacesInterlocuteur.h"
#include "communication/PosteCanalEssai_testsupport.h"
#include "servers/ClientControleurMD.h"
#include "servers/ServeursEssai_testsupport.h"
#include "testing/CheminsEssai.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using ECC = TypeEtatClientControleurMD;

class TEntiteDeuxProcessus : public TAvecInterfaces<TObjetInterfacable, IEntiteClientControleurMD>
{
    VW_CLASS(TEntiteDeuxProcessus, TObjetInterfacable)
public:
    TEntiteDeuxProcessus() : inherited(true) {}
    bool EntiteAffichee() override { return false; }
    TypeLoginChiffre GetDernierLogin() override { return TypeLoginChiffre::Create(QString()); }
    void SurMemorisationLogin(const TypeLoginChiffre&) override {}
    IInterface* GetJetonEntite() override { return nullptr; }
    void SignalerChangementEtat() override {}
    void AjouterMessageServeur(const QString& AMessage, const QString& ATitre) override
    {
        Messages << (ATitre + QStringLiteral("|") + AMessage);
    }
    QStringList Messages;
};

struct TControleurEssai
{
    TControleurEssai(const QTemporaryDir& ADossier, const QStringList& AOptions)
        : FichierPort(ADossier.filePath(QStringLiteral("port"))),
          Processus(CheminEssai(SERVEUR_BASE_UTILISATEURS_ESSAI_SERVERS),
                    QStringList{ADossier.path(), QStringLiteral("controleur"), ADossier.filePath(QStringLiteral("base.xi")),
                                QStringLiteral("tcp=") + FichierPort} +
                        AOptions)
    {
    }
    uint16_t Port() const
    {
        QFile f(FichierPort);
        return f.open(QIODevice::ReadOnly) ? uint16_t(f.readAll().toUInt()) : 0;
    }
    QString FichierPort;
    TProcessusEssai Processus;
};

// Takes the controller's network orders for a client that has no interlocutor, as the console's
// interlocutor does: an order no one takes closes the connection, and the controller's greeting
// follows its host record at once. It takes that greeting alone, the declaration of the
// controller's interlocutors to its neighbour; any other order is left, and noted for the test.
class TIntermediaireMuet : public TAvecInterfaces<TObjetInterfacable, IIntermediaireReseau>
{
    VW_CLASS(TIntermediaireMuet, TObjetInterfacable)
public:
    TIntermediaireMuet() : inherited(true) {}
    void TraiterOrdreReseau(int32_t, const TGUID& AIdSource, const TGUID& AIdCible, int32_t AIdEchange, int32_t AAutorisations,
                            const QByteArray& ADonnees, bool& ATraite) override
    {
        constexpr int32_t declaration = int32_t(DrapeauxMessage::Declaration | DrapeauxMessage::ChiffrementConnexion);
        if (AIdCible == GUID_VOISIN && AAutorisations == declaration && AIdEchange == 0) {
            ++Declarations;
            ATraite = true;
            return;
        }
        Inattendus << QStringLiteral("%1 -> %2, échange %3, drapeaux 0x%4, %5 octets")
                          .arg(AIdSource.ToString(), AIdCible.ToString())
                          .arg(AIdEchange)
                          .arg(uint32_t(AAutorisations), 0, 16)
                          .arg(ADonnees.size());
    }
    void TesterIdentAttribue(int32_t, bool&) override {}
    int32_t Declarations = 0;
    QStringList Inattendus;
};

class ClientControleurMDDeuxProcessus : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDossier.isValid());
        Info = InformationEssai({7, 1, 2, 5}, TypeGenreApplicationVelloria::GAV_AdminControleur);
        // the identification is weighed against the running program's identity
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IInformationApplication>(Info.Get());
        Client = RefPtr<TVwClient>(NewObject<TVwClient>(Info.Get()));
        Client->SetGenreApplication(TypeGenreApplicationVelloria::GAV_AdminControleur);
        Client->SetGenreProduit(TypeProduitVelloriaWorks::PVW_MD);
        Client->SetAdresseDistant(QStringLiteral("127.0.0.1"));
        Client->GetGestionnaireEvenements()->GetInvocateur<IIntermediaireReseau>()->Abonner(Muet.Get(), false);
        Entite = RefPtr<TEntiteDeuxProcessus>(NewObject<TEntiteDeuxProcessus>());
        Informations = RefPtr<TInformationsMachineAEtats>(NewObject<TInformationsMachineAEtats>(false));
        Informations->SetHorloge([this] { return TickCourantMs() + Decalage; });
        Module = RefPtr<TModuleClientControleurMD>(NewObject<TModuleClientControleurMD>(Info.Get(), Entite.Get(), Client.Get()));
        Machine = RefPtr<TMachineAEtatsClientControleurMD>(NewObject<TMachineAEtatsClientControleurMD>(
            Entite.Get(), nullptr, Client.Get(), Informations.Get(), nullptr, nullptr, nullptr));
        Machine->SetServiceActif(false);
        Module->SetMachine(Machine.Get());
        Machine->Activer();
    }
    void TearDown() override
    {
        EXPECT_TRUE(Muet->Inattendus.isEmpty()) << qPrintable(Muet->Inattendus.join(u'\n'));
        Machine->Desactiver();
        Client->Desactiver(TypeContexteDesactivation(), true);
        Machine = nullptr;
        Module = nullptr;
        QCoreApplication::processEvents();
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->SupprimerExtensionObjet(Info.Get());
    }
    // Steps and the socket's events until the condition holds or 30 s pass (a sanitized controller
    // among a full run's tests once took more than 10 s to answer the identification).
    bool Jusqua(const std::function<bool()>& AFin)
    {
        QElapsedTimer t;
        t.start();
        while (!AFin()) {
            if (t.elapsed() > 30000) return false;
            Machine->Executer();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }

    QTemporaryDir FDossier;
    uint64_t Decalage = 0;
    RefPtr<IInformationApplication> Info;
    RefPtr<TIntermediaireMuet> Muet{NewObject<TIntermediaireMuet>()};
    RefPtr<TVwClient> Client;
    RefPtr<TEntiteDeuxProcessus> Entite;
    RefPtr<TInformationsMachineAEtats> Informations;
    RefPtr<TModuleClientControleurMD> Module;
    RefPtr<TMachineAEtatsClientControleurMD> Machine;
};

TEST_F(ClientControleurMDDeuxProcessus, AControllerOfTheConsolesVersionIsIdentifiedAndLookedForAgainWhenItGoes)
{
    auto controleur = std::make_unique<TControleurEssai>(FDossier, QStringList{QStringLiteral("version=7.1.2.5")});
    ASSERT_TRUE(controleur->Processus.Pret);
    Client->SetPortDistant(controleur->Port());
    ASSERT_TRUE(Jusqua([&] { return Machine->GetEtat() == ECC::ECC_ConnexionPrete; })) << NomValeur(Machine->GetEtat()).toStdString();
    EXPECT_EQ(Module->IdentServeurDonnees(), 17u);
    EXPECT_TRUE(Entite->Messages.isEmpty()) << qPrintable(Entite->Messages.join(u'\n'));
    EXPECT_GE(Muet->Declarations, 1);
    controleur->Processus.Tuer();
    ASSERT_TRUE(Jusqua([&] { return Machine->GetEtat() == ECC::ECC_ControleurTrouveOuDeconnecteDuServeur; }));
    EXPECT_FALSE(Machine->GetReconnexionBloquee());
    // the next attempt, 15 s later, finds nobody and says so
    Decalage += 15001;
    ASSERT_TRUE(Jusqua([&] { return !Entite->Messages.isEmpty(); }));
    EXPECT_TRUE(Entite->Messages[0].contains(QStringLiteral("Vérifiez les paramètres de communication")));
}

TEST_F(ClientControleurMDDeuxProcessus, ADataServerOrAnotherVersionIsRefusedWithoutRetry)
{
    struct Cas {
        QStringList Options;
        const char* Titre;
    };
    const Cas cas[] = {
        {{QStringLiteral("version=7.1.2.5"), QStringLiteral("genre=serveur")}, "Paramètres de connexion incorrects|"},
        {{QStringLiteral("version=7.2.0.1")}, "Télécharger la version compatible|"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Titre);
        Entite->Messages.clear();
        TControleurEssai controleur(FDossier, c.Options);
        ASSERT_TRUE(controleur.Processus.Pret);
        Client->SetPortDistant(controleur.Port());
        // the administrator's click, as the connection object makes it
        Machine->SetReconnexionBloquee(false);
        Informations->SetTentativesActives(true);
        Machine->SetEtat(ECC::ECC_DeconnecteDuControleur);
        ASSERT_TRUE(Jusqua([&] { return Machine->GetEtat() == ECC::ECC_RechercheSuspendue && !Entite->Messages.isEmpty(); }))
            << NomValeur(Machine->GetEtat()).toStdString();
        EXPECT_TRUE(Entite->Messages[0].startsWith(QString::fromUtf8(c.Titre))) << qPrintable(Entite->Messages[0]);
        EXPECT_TRUE(Machine->GetReconnexionBloquee());
        Decalage += 15001;
        for (int i = 0; i < 10; ++i) Machine->Executer();
        EXPECT_EQ(Machine->GetEtat(), ECC::ECC_RechercheSuspendue);
    }
}

}   // namespace
