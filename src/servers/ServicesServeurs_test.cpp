// The servers' remote services as the screens reach them: the table of the eighteen, a service
// the server does not offer, and the start and stop refusals raised by the test data server in
// another process, as its script says, through the console's calling loop.
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "application/identite/SignalementServeurs.h"
#include "baseutilisateurs/ServicesBaseUtilisateurs.h"
#include "communication/PosteCanalEssai_testsupport.h"
#include "network/PointDAttacheTubesNommes.h"
#include "platform/UserIds.h"
#include "servers/MiseEnServiceServeur.h"
#include "servers/ServeursEssai_testsupport.h"
#include "sessions/types/IPPosteConnecte.h"
#include "sessions/types/SecuriteMotDePasse.h"
#include "sessions/types/ServeurScripteEssai_testsupport.h"
#include "sessions/types/ServicesApplicatifs.h"
#include "testing/BoitesRelevees.h"
#include "testing/CheminsEssai.h"
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The eighteen services the servers' screens call, as a table: name, GUID, who holds it, and
// their method count. Each is found by its GUID among the declarations the start-up registers.
TEST(ServicesServeurs, TheEighteenServicesOfTheServers)
{
    DeclarerServicesApplicatifs();
    struct Ligne
    {
        RefPtr<TInfoServiceInvocable> Description;
        const char* Nom;
        const char* Guid;
        const char* Detenteur;
        int32_t Methodes;
    };
#define VW_LIGNE(I, GUID, DETENTEUR, N) Ligne{DescriptionDe<I>(), #I, GUID, DETENTEUR, N}
    const Ligne table[] = {
        VW_LIGNE(IServiceAdministrationApplicatifServeur, "{FC1D84A2-E778-405E-9634-58BD2834E883}", "serveur", 5),
        VW_LIGNE(IServiceASAdministrationDistance, "{4CEA81F9-F8FC-43DB-8CB4-2288F56B4762}", "serveur", 4),
        VW_LIGNE(IServiceASArchivageEtSauvegarde, "{480B501E-4896-46EC-8E40-656196ED1BA8}", "serveur", 16),
        VW_LIGNE(IServiceASConfigMaj, "{142AC0E3-9632-46A9-A82F-A212121C106A}", "serveur", 15),
        VW_LIGNE(IServiceASFichierBase, "{C7714E31-2762-4C78-8365-C2D92EA53273}", "serveur", 24),
        VW_LIGNE(IServiceASGestionHebergement, "{28B68E71-B61B-456E-B286-548CD706C904}", "serveur", 1),
        VW_LIGNE(IServiceASPublicationServeurMD, "{C125F692-EE05-4B12-8EAA-49411DC34D55}", "serveur", 4),
        VW_LIGNE(IServiceASRapportImport, "{C5D6FFF6-8DF7-43D9-B601-197865BF442A}", "serveur", 2),
        VW_LIGNE(IServiceConfigurationSMTPServeur, "{5400FB27-6D37-4465-AAFE-06A16B6F376A}", "serveur", 21),
        VW_LIGNE(IServiceFournisseurJournalEvenements, "{5631F680-77E0-45A2-BD3A-6F8AC326EC38}", "serveur", 2),
        VW_LIGNE(IServiceInfosServeur, "{515466C2-8F10-4456-A893-DC85B95C1558}", "serveur", 6),
        VW_LIGNE(IServiceNotifSystemeFichierADistance, "{A0E23607-E647-4CBA-A67B-DAA75F29A560}", "serveur", 25),
        VW_LIGNE(IServiceSecuriteServeurTCP, "{40F51CBA-5ED6-4DF6-8A5E-F9C779446FA2}", "serveur", -1),
        VW_LIGNE(IServiceServeurDonnees, "{BDA51CA6-C2B0-4474-AC85-D051EC15A47E}", "controleur", -1),
        VW_LIGNE(IServiceServeurSecondaire, "{F8ACB6FC-5761-41FD-ABA9-C9E725C5EE16}", "controleur", 16),
        VW_LIGNE(IServiceParametresSaisieMotsDePasse, "{FAA18F8B-3357-494D-8C4F-84F3627B1B9A}", "controleur", -1),
        VW_LIGNE(IServiceIdSourceIdentifiant, "{4A09C6B6-451F-46AF-92FD-534AD7B3D35D}", "controleur", -1),
        VW_LIGNE(IServiceSignalerServeurAdministrable, "{9A611487-5134-4B32-A455-E130266D5DEA}", "console", -1),
    };
#undef VW_LIGNE
    QSet<QString> guids;
    for (const Ligne& l : table) {
        SCOPED_TRACE(l.Nom);
        EXPECT_EQ(l.Description->GetNom(), QString::fromLatin1(l.Nom));
        EXPECT_EQ(l.Description->GetGuid().ToString(), QString::fromLatin1(l.Guid));
        // the three methods of every interface come first
        if (l.Methodes >= 0) {
            EXPECT_EQ(l.Description->GetNombreMethodes() - 3, l.Methodes);
        }
        guids.insert(QString::fromLatin1(l.Guid));
    }
    EXPECT_EQ(guids.size(), 18);
}


namespace {

void EcrireScript(const QString& AChemin, const QString& ATexte)
{
    QFile f(AChemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ATexte.toUtf8());
}

} // namespace

// A server that offers only its publication: another service raises "Service non recensé" with
// its GUID, nothing reaches the server, and the non-raising lookup answers False.
TEST(ServicesServeurs, AServiceTheServerDoesNotOfferIsRefusedBeforeAnyCall)
{
    QTemporaryDir dossier;
    const QString nom = QStringLiteral("srv-services");
    DefinirDossierSocketsLocaux(dossier.path());
    PreparerCanalEssai();
    DeclarerServicesApplicatifs();
    const RefPtr<TAttenteServicesEssai> attente(NewObject<TAttenteServicesEssai>());
    const RefPtr<TGestionTraitementDiffere> queue(NewObject<TGestionTraitementDiffere>());
    const RefPtr<TVerrouillageEssai> verrou(NewObject<TVerrouillageEssai>());
    {
        TProcessusEssai serveur(CheminEssai(SERVEUR_ADMINISTRE_ESSAI),
                                {dossier.path(), nom, QStringLiteral("services=IServiceASPublicationServeurMD")});
        ASSERT_TRUE(serveur.Pret);
        const RefPtr<IInformationApplication> console = InformationEssai({7, 1, 2, 5});
        std::unique_ptr<TServeurEssai, FreeObjectDeleter> modele(NewObject<TServeurEssai>(
            RefPtr<IInstanciateurPointDAttache>(NewObject<TInstanciateurPointDAttacheTubeNomme>(nom, CurrentUser())).Get(), 0,
            QStringLiteral("Serveur1"), verrou.Get(), queue.Get(), console.Get(), nullptr, false, QString(), QString(),
            TypeGenreApplicationVelloria::GAV_ServeurDonnees, attente.Get()));
        ASSERT_TRUE(AttendreQue(attente.Get(), [&] { return modele->EstConnecte(); }, 5000));
        RefPtr<IInterface> proxy;
        EXPECT_TRUE(modele->TryGetService(GuidDInterface<IServiceASPublicationServeurMD>(), proxy));
        EXPECT_FALSE(modele->TryGetService(GuidDInterface<IServiceASConfigMaj>(), proxy));
        const TGUID guid = GuidDInterface<IServiceASConfigMaj>();
        try {
            modele->GetServiceDeGuid(guid);
            ADD_FAILURE();
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Service non recensé ") + guid.ToString());
        }
        EXPECT_TRUE(LireJournalEssai(dossier.filePath(nom + QStringLiteral(".journal"))).isEmpty());
        modele.reset();
        AttendreQue(attente.Get(), [] { return false; }, 100);
    }
    DefinirDossierSocketsLocaux(QString());
}

// The test data server raises each of the seventeen refusals as its script says; the console's
// loop over the real channel shows, retries and names the page as each decides.
TEST(ServicesServeurs, TheStartAndStopRefusalsOfAServerInAnotherProcess)
{
    QTemporaryDir dossier;
    DefinirDossierSocketsLocaux(dossier.path());
    PreparerCanalEssai();
    DeclarerServicesApplicatifs();
    DeclarerExceptionsAdministration();
    InstallerAffichageErreursMiseEnService();
    const RefPtr<TBoitesRelevees> boites(NouvellesBoitesRelevees(&TBoitesRelevees::TitreEtMessage, mrYes));
    const RefPtr<TPileGestionMessageSimple> pile(NewObject<TPileGestionMessageSimple>(boites.Get()));
    TExtensionEssai<IPileGestionMessageSimple> extPile(pile.Get());

    struct Cas
    {
        QString Classe;
        bool Arret;
        int32_t Appels;        // the calls the server received
        QString Page;          // on return, for putting into service
        int32_t Boites;
    };
    std::vector<Cas> cas;
    for (const QString& classe : NomsErreursMiseEnService()) {
        const bool arret = classe.startsWith(QLatin1String("EErreurArret"));
        QString page = QStringLiteral("PARAMETRESCONNEXION");
        if (classe.contains(QLatin1String("LectureSeule"))) page = QStringLiteral("SAUVEGARDEETARCHIVAGE");
        if (classe.contains(QLatin1String("Delegations"))) page = QStringLiteral("DELEGUERAUTHENTIFICATION");
        const bool reprise = classe == QLatin1String("EErreurMiseEnServiceEmplacementBaseInaproprie") ||
                             classe == QLatin1String("EErreurArretMiseEnServiceClientsConnectes");
        cas.push_back({classe, arret, reprise ? 2 : 1, page, 1});
    }
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Classe.toStdString());
        const QString nom = QStringLiteral("srv-refus");
        const QString operation = c.Arret ? QStringLiteral("ArreterMiseEnService") : QStringLiteral("MettreEnService");
        const QString script = dossier.filePath(QStringLiteral("script.txt"));
        EcrireScript(script, QStringLiteral("erreur IServiceASPublicationServeurMD.%1 1 %2 message=\"Refus de %2\" "
                                            "titre=Planning serveur=Lycée clients=2\n")
                                 .arg(operation, c.Classe));
        boites->Boites.clear();
        TProcessusEssai serveur(CheminEssai(SERVEUR_ADMINISTRE_ESSAI),
                                {dossier.path(), nom, QStringLiteral("script=") + script});
        ASSERT_TRUE(serveur.Pret);
        TPosteCanalEssai poste(false, nom, 1024);
        poste.Interlocuteur->Activer(true);
        const RefPtr<IInterlocuteur> image = ImageServeurAdministreEssai(poste);
        ASSERT_TRUE(image);
        const RefPtr<IServiceEssaiCanal> essai = image->GetListeProxies()->GetService<IServiceEssaiCanal>();
        ASSERT_TRUE(essai);
        const QByteArray cle = QByteArrayLiteral("clé de session");
        essai->Authentifier(cle);
        DefinirCleSessionCanal(image.Get(), cle);
        const RefPtr<IServiceASPublicationServeurMD> publication =
            image->GetListeProxies()->GetService<IServiceASPublicationServeurMD>();
        ASSERT_TRUE(publication);
        QString page = QStringLiteral("PARAMETRESCONNEXION");
        bool reussi;
        if (c.Arret)
            reussi = ExecuterArretMiseEnService([&](const TypeContexteDesactivation& x) { publication->ArreterMiseEnService(x); });
        else
            reussi = ExecuterMiseEnService([&](const TypeContexteActivation& x) { publication->MettreEnService(x); }, page);
        EXPECT_EQ(reussi, c.Appels == 2);
        const QStringList journal = LireJournalEssai(dossier.filePath(nom + QStringLiteral(".journal")));
        EXPECT_EQ(journal.size(), c.Appels) << journal.join(u'\n').toStdString();
        if (!c.Arret) {
            EXPECT_EQ(page, c.Page);
        }
        ASSERT_EQ(boites->Boites.size(), c.Boites) << boites->Boites.join(u'\n').toStdString();
        if (c.Classe == QLatin1String("EErreurArretMiseEnServiceClientsConnectes")) {
            // the server's own builders made caption and text, unless the script gave them
            EXPECT_EQ(boites->Boites[0], QStringLiteral("Planning | Refus de ") + c.Classe);
            EXPECT_EQ(journal.value(1), QStringLiteral("IServiceASPublicationServeurMD.ArreterMiseEnService "
                                                       "AContexte={Motif=MDA_ArretFonctionServeur, VerifierClients=False}"));
        } else {
            EXPECT_EQ(boites->Boites[0], QStringLiteral("Planning | Refus de ") + c.Classe);
        }
        EXPECT_TRUE(poste.Erreurs.isEmpty()) << poste.Erreurs.join('\n').toStdString();
        image->DesabonnerProxies(nullptr);
    }
    DefinirDossierSocketsLocaux(QString());
}

// The test data server sends, at the call its script names and before answering it, the
// notification the script gives: the console's model of the server hears it as from a real
// server (new labels, here at an unrelated call); a parameter the rule leaves out comes empty.
TEST(ServicesServeurs, TheTestDataServerSendsTheNotificationsOfItsScript)
{
    QTemporaryDir dossier;
    const QString nom = QStringLiteral("srv-notifications");
    DefinirDossierSocketsLocaux(dossier.path());
    PreparerCanalEssai();
    DeclarerServicesApplicatifs();
    const QString script = dossier.filePath(QStringLiteral("script.txt"));
    EcrireScript(script, QStringLiteral(
                             "notification IServiceInfosServeur.GetModeExclusifServeur 1 "
                             "INotifieurCSAdministrationApplicatifServeur.SurChangementsLibelles ANom=\"Lycée du Parc\" ADescriptif=\"Salle B\"\n"
                             "notification IServiceInfosServeur.GetModeExclusifServeur 2 "
                             "INotifieurCSAdministrationApplicatifServeur.SurChangementsLibelles ANom=Annexe\n"));
    const RefPtr<TAttenteServicesEssai> attente(NewObject<TAttenteServicesEssai>());
    const RefPtr<TGestionTraitementDiffere> queue(NewObject<TGestionTraitementDiffere>());
    const RefPtr<TVerrouillageEssai> verrou(NewObject<TVerrouillageEssai>());
    {
        TProcessusEssai serveur(CheminEssai(SERVEUR_ADMINISTRE_ESSAI), {dossier.path(), nom, QStringLiteral("script=") + script});
        ASSERT_TRUE(serveur.Pret);
        const RefPtr<IInformationApplication> console = InformationEssai({7, 1, 2, 5});
        std::unique_ptr<TServeurEssai, FreeObjectDeleter> modele(NewObject<TServeurEssai>(
            RefPtr<IInstanciateurPointDAttache>(NewObject<TInstanciateurPointDAttacheTubeNomme>(nom, CurrentUser())).Get(), 0,
            QStringLiteral("Serveur1"), verrou.Get(), queue.Get(), console.Get(), nullptr, false, QString(), QString(),
            TypeGenreApplicationVelloria::GAV_ServeurDonnees, attente.Get()));
        ASSERT_TRUE(AttendreQue(attente.Get(), [&] { return modele->EstConnecte() && modele->InterlocuteurServeur; }, 5000));
        // the session key a login would set
        const QByteArray cle = QByteArrayLiteral("clé de session");
        modele->GetService<IServiceEssaiCanal>()->Authentifier(cle);
        DefinirCleSessionCanal(modele->InterlocuteurServeur.Get(), cle);
        const RefPtr<IServiceInfosServeur> infos = modele->GetService<IServiceInfosServeur>();
        struct TCas
        {
            const char* Nom;
            const char* Descriptif;
        };
        for (const TCas& c : {TCas{"Lycée du Parc", "Salle B"}, TCas{"Annexe", ""}}) {
            SCOPED_TRACE(c.Nom);
            bool exclusif = true;
            infos->GetModeExclusifServeur(exclusif);
            EXPECT_TRUE(AttendreQue(attente.Get(), [&] { return modele->Nom == QString::fromUtf8(c.Nom); }, 5000)) << modele->Nom.toStdString();
            EXPECT_EQ(modele->Descriptif, QString::fromUtf8(c.Descriptif));
        }
        EXPECT_EQ(LireJournalEssai(dossier.filePath(nom + QStringLiteral(".journal"))).size(), 2);
        modele.reset();
        AttendreQue(attente.Get(), [] { return false; }, 100);
    }
    DefinirDossierSocketsLocaux(QString());
}
