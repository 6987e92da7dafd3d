/*
 * Runs the console's actions on one administered server against test doubles: stopping its
 * application, driving its Windows service, choosing files, and reacting to calls that come from
 * the server. The doubles write calls down as short text lines in a Journal, and an Echec text
 * makes some of them throw after the call is recorded. The ActionsServeur fixture registers the
 * doubles as extensions and then builds the entity with Creer. A test sets the state, runs an
 * action or a subscriber method, and compares the journals, the message boxes and the deferred
 * queue. That queue is shared, so tests empty it between steps.
 */
#include "application/update/ClientSvcMajEssai_testsupport.h"
#include "servers/GestionServeurAdministreSignaleActions.h"
#include "CommunProduits/Affichage/boutons/Action.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "communication/Interlocuteur.h"
#include "network/PointDAttacheTubesNommes.h"
#include "servers/ServeursEssai_testsupport.h"
#include "sessions/sessions/RemplisseursSessionAdministratif.h"
#include "testing/BoitesRelevees.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Replaces the control of Windows services. Nothing is started or stopped: a call becomes one
// journal line, which tells a test which operation the action chose and for which service name.
class TPilotageServicesEssai : public TAvecInterfaces<TObjetInterfacable, IPilotageServicesSysteme>
{
    VW_CLASS(TPilotageServicesEssai, TObjetInterfacable)
public:
    TPilotageServicesEssai() : inherited(true) {}
    void CreerServiceWindows(IParametresServicesNT*, const QString& ANom, bool ADemarrer, bool, bool) override
    {
        // The boolean is written as 0 or 1, so an install that also starts the service reads
        // "creer srv-planning 1". The other parameters are left out of the line.
        Noter(QStringLiteral("creer %1 %2").arg(ANom).arg(ADemarrer));
    }
    void DemarrerServiceWindows(const QString& ANom) override { Noter("demarrer " + ANom); }
    void ArreterServiceWindows(const QString& ANom) override { Noter("arreter " + ANom); }
    void Noter(const QString& A)
    {
        // Recorded before the throw, so a call that fails still leaves its line in the journal.
        Journal << A;
        if (!Echec.isEmpty()) throw Exception(Echec);
    }
    QStringList Journal;
    // Empty means success; any other text is thrown as the message of the exception, which a test
    // then expects in a message box.
    QString Echec;
};

// Replaces the server's own administration service. Only the stop does something here; the
// remaining methods satisfy the interface.
class TAdministrationApplicatifEssai : public TAvecInterfaces<TObjetInterfacable, IServiceAdministrationApplicatifServeur>
{
    VW_CLASS(TAdministrationApplicatifEssai, TObjetInterfacable)
public:
    TAdministrationApplicatifEssai() : inherited(true) {}
    void StopperApplication() override
    {
        // Counted before the throw: a refused stop still gives Arrets 1, which shows that the
        // order reached the server.
        ++Arrets;
        if (!Echec.isEmpty()) throw Exception(Echec);
    }
    void AffecterLibelles(const QString&, const QString&) override {}
    bool GetConfigRapportErreur() override { return false; }
    void SetConfigRapportErreur(bool) override {}
    void GenererException() override {}
    int Arrets = 0;
    QString Echec;
};

// The entity under test, with its unlock, its service lookup and its connection put under the
// test's control, so that the actions run without a network or a login dialog.
class TServeurActionsEssai : public TServeurEssai
{
    VW_CLASS(TServeurActionsEssai, TServeurEssai)
public:
    using inherited::inherited;
    // The unlock has its own tests: here an entity is unlocked unless locked.
    bool Deverrouiller() override { return !Verrouille; }
    bool TryGetService(const TGUID& AGuid, RefPtr<IInterface>& AProxy) override
    {
        // Cleared first, so a lookup that fails leaves a null proxy and returns false.
        AProxy = nullptr;
        // Answers for the one interface these tests need, and only while Administration is set.
        // Any other identifier is reported as missing.
        if (Administration && AGuid == GuidDInterface<IServiceAdministrationApplicatifServeur>())
            AProxy = RefPtr<IInterface>(Administration.Get());
        return bool(AProxy);
    }
    void Connecter(bool AConnecte)
    {
        // The entity counts as connected when it holds an interlocutor, so giving it one or
        // removing it is enough to switch between the two states.
        InterlocuteurServeur = AConnecte ? RefPtr<IInterlocuteur>(NewObject<TInterlocuteur>(AttributServeur)) : nullptr;
    }
    // Puts the entity in the state where the stop passes its check of rights: a token is
    // memorised, then an anonymous administrator session is opened. Tests that skip this call get
    // "Droits insuffisants".
    void DonnerDroitArret()
    {
        GetMemorisationJeton()->Memoriser(TGUID::Creer());
        OuvrirSessionAdministrateurAnonyme();
    }
    // Left null, it makes TryGetService fail, which is how a test plays a server that lacks this
    // service.
    RefPtr<TAdministrationApplicatifEssai> Administration;
};

// Records which of the four choosers was asked for. The choosers returned are null, because the
// tests look at the choice and not at the chooser.
class TFabriqueChoixFichiersEssai : public TAvecInterfaces<TObjetInterfacable, IFabriqueChoixSystemeFichiers>
{
    VW_CLASS(TFabriqueChoixFichiersEssai, TObjetInterfacable)
public:
    TFabriqueChoixFichiersEssai() : inherited(true) {}
    RefPtr<IGUIChoixFichier> CreerChoixFichierLocal(bool) override { return Noter("fichier local"); }
    RefPtr<IGUIChoixRepertoire> CreerChoixRepertoireLocal(bool) override { return Noter("dossier local"); }
    RefPtr<IGUIChoixFichier> CreerChoixFichierADistance(TGestionServeurAdministreSignale*, bool) override
    {
        return Noter("fichier distant");
    }
    RefPtr<IGUIChoixRepertoire> CreerChoixRepertoireADistance(TGestionServeurAdministreSignale*, bool) override
    {
        return Noter("dossier distant");
    }
    // The return type is nullptr_t so that one helper can serve overrides returning different
    // RefPtr types, each built from null.
    std::nullptr_t Noter(const char* A)
    {
        Journal << QString::fromUtf8(A);
        return nullptr;
    }
    QStringList Journal;
};

// Records the offers of installation instead of carrying them out.
class TClientMajActionsEssai : public TClientSvcMajSecondaireEssai
{
    VW_CLASS(TClientMajActionsEssai, TClientSvcMajSecondaireEssai)
public:
    bool InstallerVersion(const TypeVersion& A, bool AOptionnelle, bool ASilencieux) override
    {
        Installations << QStringLiteral("%1 %2 %3").arg(A.EnChaine()).arg(AOptionnelle).arg(ASilencieux);
        return false;
    }
    QStringList Installations;
};

// The order of the fields matters. They are built from top to bottom, so the doubles exist before
// the extensions that take their raw pointers, and destroyed from bottom to top, so the entity
// goes before what it uses.
struct ActionsServeur : ::testing::Test
{
    ActionsServeur()
        : Queue(NewObject<TGestionTraitementDiffere>()),
          Verrou(NewObject<TVerrouillageEssai>()),
          Services(NewObject<TEtatServicesEssai>()),
          Fenetre(NewObject<TFenetreEssai>()),
          Pilotage(NewObject<TPilotageServicesEssai>()),
          Progressions(NewObject<TFabriqueProgressionsEssai>()),
          Boites(NewObject<TBoitesRelevees>()),
          Pile(NewObject<TPileGestionMessageSimple>(Boites.Get())),
          ExtServices(Services.Get()),
          ExtFenetre(Fenetre.Get()),
          ExtPilotage(Pilotage.Get()),
          ExtProgressions(Progressions.Get()),
          ExtPile(Pile.Get())
    {
        // Done in the body, once all the extensions above are registered, so the entity finds them
        // from its construction on.
        Serveur = Creer(nullptr);
    }
    // Builds an unlocked entity on the fixture's shared lock and queue. A null attachment-point
    // factory gives the ordinary entity; the update test passes a named-pipe one to obtain a
    // second entity.
    std::unique_ptr<TServeurActionsEssai, FreeObjectDeleter> Creer(IInstanciateurPointDAttache* AInstanciateur)
    {
        const RefPtr<IInformationApplication> console = InformationEssai({7, 1, 2, 5});
        std::unique_ptr<TServeurActionsEssai, FreeObjectDeleter> s(NewObject<TServeurActionsEssai>(
            AInstanciateur, 0, QStringLiteral("Serveur1"), Verrou.Get(), Queue.Get(), console.Get(), nullptr, false, QString(),
            QString(), TypeGenreApplicationVelloria::GAV_ServeurDonnees, nullptr));
        s->Nom = QStringLiteral("Planning");
        s->NomServiceWindows = QStringLiteral("srv-planning");
        // Deverrouiller returns the opposite of this flag, so actions pass the unlock step unless
        // a test locks the entity again.
        s->Verrouille = false;
        return s;
    }
    // Whether a refresh of the entity waits in the queue (and empties it).
    bool RafraichissementEnAttente()
    {
        // Read before the queue is emptied, otherwise the answer would be false each time. A
        // second call in a row returns false unless new work was queued in between.
        const bool r = Queue->ContientTraitements();
        Queue->Vider();
        return r;
    }

    // The clock the tests move by hand through Maintenant, so delays are checked without waiting.
    THorlogeEssai Horloge;
    RefPtr<TGestionTraitementDiffere> Queue;
    RefPtr<TVerrouillageEssai> Verrou;
    RefPtr<TEtatServicesEssai> Services;
    RefPtr<TFenetreEssai> Fenetre;
    RefPtr<TPilotageServicesEssai> Pilotage;
    RefPtr<TFabriqueProgressionsEssai> Progressions;
    RefPtr<TBoitesRelevees> Boites;
    RefPtr<TPileGestionMessageSimple> Pile;
    TExtensionEssai<IEtatServicesSysteme> ExtServices;
    TExtensionEssai<IFenetrePrincipaleConsole> ExtFenetre;
    TExtensionEssai<IPilotageServicesSysteme> ExtPilotage;
    TExtensionEssai<IFabriqueProgressionsServeur> ExtProgressions;
    TExtensionEssai<IPileGestionMessageSimple> ExtPile;
    // Declared last and so destroyed first, while the queue, the lock and the extensions are still
    // there.
    std::unique_ptr<TServeurActionsEssai, FreeObjectDeleter> Serveur;
};

} // namespace

// The stop of the application is offered for a local server run as an application only; the
// service action is hidden for a remote server and names what it would do.
TEST_F(ActionsServeur, WhichActionShowsForWhichServer)
{
    // Four inputs, then the expected state of both actions. The enabled flag and the label are
    // compared only when the action is expected to be visible.
    struct Cas
    {
        const char* nom;
        bool local, connecte, installe, demarre;
        bool arretVisible, arretActif;
        bool serviceVisible, serviceActif;
        const char* libelleService;
    };
    // For the service action, stopping is enabled only with a connection and starting an installed
    // service only without one. The fifth row is a server already running as an application while
    // its service is stopped: the start is shown but disabled.
    const Cas cas[] = {
        {"distant connecté", false, true, false, false, false, true, false, false, ""},
        {"local connecté, sans service", true, true, false, false, true, true, true, true, "Installer le service Windows de ce serveur"},
        {"local connecté, service démarré", true, true, true, true, false, true, true, true, "Arrêter le service Windows de ce serveur"},
        {"local éteint, service installé", true, false, true, false, false, false, true, true, "Démarrer le service Windows de ce serveur"},
        {"local connecté, service installé arrêté", true, true, true, false, true, true, true, false, "Démarrer le service Windows de ce serveur"},
        {"local éteint, service démarré", true, false, true, true, false, false, true, false, "Arrêter le service Windows de ce serveur"},
    };
    for (const Cas& c : cas) {
        // One entity serves all the rows, so each row sets all four inputs; otherwise a value from
        // the row before would remain.
        Serveur->EstLocal = c.local;
        Serveur->Connecter(c.connecte);
        Services->Installe = c.installe;
        Services->Demarre = c.demarre;
        // The state is changed behind the actions' back, so they must be updated before their
        // visibility, state and label are read.
        Serveur->ActionArretApplication->Update();
        Serveur->ActionServiceWindows->Update();
        EXPECT_EQ(Serveur->ActionArretApplication->isVisible(), c.arretVisible) << c.nom;
        // a hidden action reads as disabled
        if (c.arretVisible) {
            EXPECT_EQ(Serveur->ActionArretApplication->isEnabled(), c.arretActif) << c.nom;
        }
        EXPECT_EQ(Serveur->ActionServiceWindows->isVisible(), c.serviceVisible) << c.nom;
        if (c.serviceVisible) {
            EXPECT_EQ(Serveur->ActionServiceWindows->isEnabled(), c.serviceActif) << c.nom;
            EXPECT_EQ(Serveur->ActionServiceWindows->text(), QString::fromUtf8(c.libelleService)) << c.nom;
        }
    }
    // The label depends on the application's name and not on the row, so one check after the loop
    // is enough.
    EXPECT_EQ(Serveur->ActionArretApplication->text(), QStringLiteral("Arrêter l'application ") +
                                                           Serveur->InformationApplication->GetNomApplication());
}

// Stopping a running service: without the right, "Droits insuffisants" and nothing else; with it,
// the console locks and the service stops; a failure is shown and the entity refreshes again.
TEST_F(ActionsServeur, StoppingTheServiceNeedsTheRight)
{
    Serveur->EstLocal = true;
    Serveur->Connecter(true);
    // Installed and running: this is the state in which the service action means a stop.
    Services->Installe = Services->Demarre = true;
    Serveur->ActiverActualisation(true);

    Serveur->ActionServiceWindows->Execute();
    EXPECT_EQ(Boites->Boites, QStringList{"Droits insuffisants"});
    EXPECT_TRUE(Pilotage->Journal.isEmpty());
    EXPECT_TRUE(Verrou->Journal.isEmpty());
    // Together with the next check, this shows that the refusal comes before the refresh is
    // touched: nothing is queued and the refresh is still active.
    EXPECT_FALSE(RafraichissementEnAttente());
    EXPECT_TRUE(Serveur->GetActualisation()->GetActif());

    Serveur->DonnerDroitArret();
    Boites->Boites.clear();
    Serveur->ActionServiceWindows->Execute();
    EXPECT_EQ(Pilotage->Journal, QStringList{"arreter srv-planning"});
    EXPECT_EQ(Verrou->Journal, QStringList{"console 1"});
    EXPECT_TRUE(Boites->Boites.isEmpty());
    // After a successful stop the refresh stays off, unlike the failure below, which turns it on
    // again and queues one.
    EXPECT_FALSE(Serveur->GetActualisation()->GetActif());

    // refused by the elevation: said, and the refresh is back
    Serveur->Verrouille = false;
    Serveur->DonnerDroitArret();
    // The double records the stop and then throws this text, which must reach the message box
    // unchanged.
    Pilotage->Echec = QStringLiteral("Opération refusée");
    Serveur->ActionServiceWindows->Execute();
    EXPECT_EQ(Boites->Boites, QStringList{"Opération refusée"});
    EXPECT_TRUE(Serveur->GetActualisation()->GetActif());
    EXPECT_TRUE(RafraichissementEnAttente());

    // installed and stopped: started; absent: installed and started, both without a login
    Pilotage->Echec.clear();
    Pilotage->Journal.clear();
    // With the entity locked, Deverrouiller returns false. The start and the install below succeed
    // all the same, which proves that neither goes through the unlock.
    Serveur->Verrouille = true;
    Services->Demarre = false;
    Serveur->ActionServiceWindows->Execute();
    // Demarre is still false from the step above; with the service absent the action becomes an
    // install, and the final 1 in the journal is the request to start it.
    Services->Installe = false;
    Serveur->ActionServiceWindows->Execute();
    EXPECT_EQ(Pilotage->Journal, (QStringList{"demarrer srv-planning", "creer srv-planning 1"}));
}

// The stop of the application: the console locks once the server took the order; any failure is
// shown, and in every case the entity refreshes again while its server is there.
TEST_F(ActionsServeur, StoppingTheApplicationReportsItsErrorsAndRefreshesAgain)
{
    Serveur->EstLocal = true;
    Serveur->Connecter(true);
    Serveur->ActiverActualisation(true);
    // Records when the pages are enabled or disabled and when the tabs are rebuilt, in order, so
    // the sequence itself can be compared.
    auto controle = RefPtr<TControleEssai>(NewObject<TControleEssai>());
    Serveur->ControleAffichage = RefPtr<IControleAffichageEntite>(controle.Get());

    // locked and not unlocked: nothing
    Serveur->Verrouille = true;
    // A failed unlock ends the action without a message, whereas a missing right, tested next,
    // does show one.
    Serveur->ActionArretApplication->Execute();
    EXPECT_TRUE(Boites->Boites.isEmpty());
    Serveur->Verrouille = false;

    // without the right
    Serveur->ActionArretApplication->Execute();
    EXPECT_EQ(Boites->Boites, QStringList{"Droits insuffisants"});
    EXPECT_EQ(controle->Reconstructions, 0);

    // the pages are disabled before their tabs are rebuilt, and come back when the server still runs
    struct Cas { const char* nom; bool service; const char* echec; QStringList boites; QStringList verrou; QStringList controle; };
    const QStringList arret = {"actif 0", "onglets"};
    // The same sequence as a successful stop, plus the pages enabled again, because the server is
    // still running after a failure.
    const QStringList retour = arret + QStringList{"actif 1"};
    // In the two failing rows the lock journal is empty: the console locks after the server has
    // accepted the order, so an order that was not accepted leaves it unlocked.
    const Cas cas[] = {
        {"arrêté", true, "", {}, {"console 1"}, arret},
        {"service absent", false, "", {"Service non recensé {FC1D84A2-E778-405E-9634-58BD2834E883}"}, {}, retour},
        {"refus du serveur", true, "Arrêt impossible", {"Arrêt impossible"}, {}, retour},
    };
    for (const Cas& c : cas) {
        Boites->Boites.clear();
        Verrou->Journal.clear();
        controle->Journal.clear();
        // A new double for each row, so Arrets starts from zero and must be 1 after the action.
        Serveur->Administration = c.service ? NewObject<TAdministrationApplicatifEssai>() : nullptr;
        if (c.service) Serveur->Administration->Echec = QString::fromUtf8(c.echec);
        Serveur->DonnerDroitArret();
        Serveur->ActionArretApplication->Execute();
        if (c.service) {
            EXPECT_EQ(Serveur->Administration->Arrets, 1) << c.nom;
        }
        EXPECT_EQ(Boites->Boites, c.boites) << c.nom;
        EXPECT_EQ(Verrou->Journal, c.verrou) << c.nom;
        EXPECT_EQ(controle->Journal, c.controle) << c.nom;
        EXPECT_TRUE(Serveur->GetActualisation()->GetActif()) << c.nom;
        // This check also empties the queue, so a refresh left by one row cannot satisfy the next.
        EXPECT_TRUE(RafraichissementEnAttente()) << c.nom;
        Serveur->Verrouille = false;
    }
    // One rebuild per row. Unlike the journal, this counter is not cleared in the loop, so it also
    // confirms that the two refused attempts before it added none.
    EXPECT_EQ(controle->Reconstructions, 3);
}

// The indicators the server drives: shown only while the entity refreshes and the console is
// not minimised; an identifier the entity does not hold is ignored.
TEST_F(ActionsServeur, ServerDrivenIndicators)
{
    TAbonneNotificationsProgression* a = Serveur->AbonneProgressions.Get();
    const TGUID id = TGUID::Creer();
    const TGUID inconnu = TGUID::Creer();
    a->Instancier(id, {}, QStringLiteral("Sauvegarde"));
    ASSERT_TRUE(Serveur->Progressions.contains(id));
    // The entity knows the indicator through its interface; the cast gives access to the double's
    // Affiche flag.
    auto* p = dynamic_cast<TProgressionServeurEssai*>(Serveur->Progressions.value(id).Get());
    ASSERT_TRUE(p);

    a->Afficher(id);   // the refresh is off
    EXPECT_FALSE(p->Affiche);
    Serveur->ActiverActualisation(true);
    Fenetre->Minimisee = true;
    a->Afficher(id);
    EXPECT_FALSE(p->Affiche);
    EXPECT_FALSE(Serveur->ProgressionAffichee());
    // No indicator of the server is displayed at this point, so the wait window of a call is
    // allowed to appear.
    EXPECT_TRUE(Serveur->PatienceInterlocuteur->DoitAfficherPatience());
    Fenetre->Minimisee = false;
    a->Afficher(id);
    EXPECT_TRUE(Serveur->ProgressionAffichee());
    // the wait window of a call does not double the server's indicator
    EXPECT_FALSE(Serveur->PatienceInterlocuteur->DoitAfficherPatience());

    a->SetChangeTitre(id, QStringLiteral("T"));
    a->SetTexteInfo(id, QStringLiteral("I"));
    a->SetValeurMin(id, 1);
    a->SetValeurMax(id, 9);
    a->SetValeur(id, 5);
    a->SetOptions(id, {});
    // None of these calls may reach the indicator that does exist, which the journal confirms
    // below by holding no line for them.
    for (const TGUID& g : {inconnu}) {
        a->Afficher(g);
        a->Masquer(g);
        a->SetValeur(g, 3);
        a->Liberer(g);
    }
    // Checked before the real Masquer: hiding an unknown identifier queues nothing, while hiding a
    // known one queues a refresh.
    EXPECT_FALSE(RafraichissementEnAttente());
    a->Masquer(id);
    EXPECT_TRUE(RafraichissementEnAttente());
    // The single "afficher" comes from the third of the three calls with this identifier; the two
    // refused ones left no line.
    EXPECT_EQ(Progressions->Journal, (QStringList{"creer Sauvegarde 0", "afficher", "titre T", "info I", "min 1", "max 9",
                                                  "valeur 5", "options 0", "masquer"}));
    // Shown again so that MasquerProgressions has something to hide.
    a->Afficher(id);
    Serveur->MasquerProgressions();
    EXPECT_FALSE(p->Affiche);
    a->Liberer(id);
    EXPECT_TRUE(Serveur->Progressions.isEmpty());
}

// A label change from the server renames the entity and tells its subscribers once.
TEST_F(ActionsServeur, LabelChangesFromTheServer)
{
    QStringList evenements;
    // A subscriber that keeps each event as its number, so both the kind and the count of events
    // can be compared.
    struct TAbonne
    {
        QStringList* Journal;
        void Sur(TGestionServeurAdministre*, TypeEvenementServeurAdministre AEvenement) { *Journal << QString::number(int(AEvenement)); }
    } abonne{&evenements};
    Serveur->GetInvocateurAbonnes()->Abonner(Methode<&TAbonne::Sur>(&abonne), false);
    Serveur->AbonneAdministrationApplicatif->SurChangementsLibelles(QStringLiteral("Lycée"), QStringLiteral("Salle 2"));
    // The same labels a second time: nothing changes, so no second event may be sent.
    Serveur->AbonneAdministrationApplicatif->SurChangementsLibelles(QStringLiteral("Lycée"), QStringLiteral("Salle 2"));
    EXPECT_EQ(Serveur->Nom, QStringLiteral("Lycée"));
    EXPECT_EQ(Serveur->Descriptif, QStringLiteral("Salle 2"));
    EXPECT_EQ(evenements, QStringList{QString::number(int(TypeEvenementServeurAdministre::ESAd_SurModificationLibelles))});
    // The subscriber is a local variable and the entity outlives this function, so it must be
    // unsubscribed before it disappears.
    Serveur->GetInvocateurAbonnes()->Desabonner(Methode<&TAbonne::Sur>(&abonne));
}

// The update service's stop request ends the console at once only over this machine's checked
// socket; from anywhere else the administrator is asked.
TEST_F(ActionsServeur, AStopForUpdateEndsTheConsoleOnlyFromTheLocalCheckedSocket)
{
    int terminaisons = 0;
    // Replaces the real end of the console, which would end the test program too, with a counter.
    DefinirTerminaisonConsole([&] { ++terminaisons; });
    QTemporaryDir dossier;
    DefinirDossierSocketsLocaux(dossier.path());
    const auto local = Creer(RefPtr<IInstanciateurPointDAttache>(
                                 NewObject<TInstanciateurPointDAttacheTubeNomme>(QStringLiteral("srv-absent"), 0u)).Get());
    struct Cas { const char* nom; TServeurActionsEssai* serveur; bool connecte; int32_t reponse; bool question; bool termine; };
    // The second row shows that the local kind of attachment is not enough: without a connection
    // the question is asked, and a refusal keeps the console open.
    const Cas cas[] = {
        {"local connecté", local.get(), true, mrNo, false, true},
        {"local déconnecté", local.get(), false, mrNo, true, false},
        {"distant, refusé", Serveur.get(), true, mrNo, true, false},
        {"distant, accepté", Serveur.get(), true, mrYes, true, true},
    };
    for (const Cas& c : cas) {
        terminaisons = 0;
        Boites->Boites.clear();
        // Both answers are set, so the reply is the same whichever of the two the message box
        // uses.
        Boites->Reponse = Boites->ReponseAutre = c.reponse;
        c.serveur->Connecter(c.connecte);
        c.serveur->AbonneSvcMaj->SurArretPourMaj();
        EXPECT_EQ(!Boites->Boites.isEmpty(), c.question) << c.nom;
        if (c.question) {
            EXPECT_TRUE(Boites->Boites[0].contains(QStringLiteral("« Planning »"))) << c.nom;
        }
        EXPECT_EQ(terminaisons, c.termine ? 1 : 0) << c.nom;
        c.serveur->Connecter(false);
    }
    // These settings are global and outlast the test; the function installed above refers to a
    // local counter, so it has to be removed before returning.
    DefinirTerminaisonConsole({});
    DefinirDossierSocketsLocaux(QString());
}

// The local choosers for a server of this machine or when forced, the remote ones otherwise.
TEST_F(ActionsServeur, FileChoosersLocalOrOnTheServer)
{
    // No chooser factory is registered yet, so the request throws instead of returning an empty
    // chooser.
    EXPECT_THROW(Serveur->GetChoixFichier(false, false), Exception);
    const RefPtr<TFabriqueChoixFichiersEssai> f(NewObject<TFabriqueChoixFichiersEssai>());
    // Registers the factory for the rest of the test, through a raw pointer to the object that f
    // keeps alive.
    TExtensionEssai<IFabriqueChoixSystemeFichiers> ext(f.Get());
    Serveur->GetChoixFichier(false, false);
    // The first argument forces the local chooser even though the server is remote.
    Serveur->GetChoixFichier(true, false);
    Serveur->GetChoixRepertoire(false, false);
    Serveur->EstLocal = true;
    Serveur->GetChoixRepertoire(false, false);
    // The first three requests are made with a remote server, the second of them forced. The
    // fourth follows EstLocal = true and is local without being forced.
    EXPECT_EQ(f->Journal, (QStringList{"fichier distant", "fichier local", "dossier distant", "dossier local"}));
}

// The wait before the stop ends at the first pending job, at the deadline or when forced, and
// stays ended.
TEST_F(ActionsServeur, TheWaitBeforeTheStop)
{
    const RefPtr<TConditionAttenteTraitementDiffere> c(NewObject<TConditionAttenteTraitementDiffere>(Queue.Get()));
    EXPECT_FALSE(c->EstAtteinte(false, true));
    // One millisecond before the deadline, with an empty queue: the wait must still go on.
    Horloge.Maintenant += TConditionAttenteTraitementDiffere::DelaiMaxMs - 1;
    EXPECT_FALSE(c->EstAtteinte(false, true));
    // Queues a job in the queue that the condition watches, which ends the wait before its
    // deadline.
    Serveur->ForcerActualisation(false, 0, 0);
    EXPECT_TRUE(c->EstAtteinte(false, true));
    Queue->Vider();
    // The queue is empty again, yet the result stays true: the condition remembers that it was
    // reached.
    EXPECT_TRUE(c->EstAtteinte(false, true));

    // A new condition is needed because the first one stays reached. This one ends by the forced
    // flag alone, with no job and no time elapsed.
    const RefPtr<TConditionAttenteTraitementDiffere> d(NewObject<TConditionAttenteTraitementDiffere>(Queue.Get()));
    EXPECT_TRUE(d->EstAtteinte(true, true));
    const RefPtr<TConditionAttenteTraitementDiffere> e(NewObject<TConditionAttenteTraitementDiffere>(Queue.Get()));
    // The delay counts from the creation of e, not from the earlier moves of the clock, and
    // reaching it exactly is enough.
    Horloge.Maintenant += TConditionAttenteTraitementDiffere::DelaiMaxMs;
    EXPECT_TRUE(e->EstAtteinte(false, true));
}

// The console's update is offered when run, unless the client knows a greater version already;
// the server's compatibility makes it optional, and it is always silent.
TEST(TraitementDiffereMiseAJour, NoOfferWhenAGreaterVersionIsKnown)
{
    struct Cas { const char* nom; TypeVersion connue; bool compatible; QStringList installations; };
    const Cas cas[] = {
        {"rien de connu", {}, false, {"7.1.3.0 0 1"}},
        {"la même", {7, 1, 3, 0}, true, {"7.1.3.0 1 1"}},
        {"une plus ancienne", {7, 1, 2, 9}, false, {"7.1.3.0 0 1"}},
        {"une plus récente", {7, 1, 3, 1}, false, {}},
    };
    for (const Cas& c : cas) {
        const RefPtr<TClientMajActionsEssai> client(NewObject<TClientMajActionsEssai>());
        client->Meilleure = c.connue;
        const RefPtr<TTraitementDiffereMiseAJour> t(NewObject<TTraitementDiffereMiseAJour>(TypeVersion{7, 1, 3, 0}, client.Get(), c.compatible));
        // The job reports itself done in each case, also when it offers nothing or when
        // InstallerVersion returns false.
        EXPECT_TRUE(t->Executer()) << c.nom;
        EXPECT_EQ(client->Installations, c.installations) << c.nom;
    }
}
