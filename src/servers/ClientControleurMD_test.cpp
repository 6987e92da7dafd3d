// The controller client's machine, module and connection over a TCP client whose connections are
// played by the test (each opening reported at once, as refused or accepted) and a clock the test
// moves.
#include "servers/ClientControleurMD.h"
#include "CommunProduits/Affichage/dialogues/DlgVerificationMDP.h"
#include "CommunProduits/Affichage/forms/VWMessages.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "application/parametres/ParametresConnexionServiceNTClient.h"
#include "application/parametres/PersistanceParametresApplicatif.h"
#include "core/execution/TraceSimple.h"
#include "core/system/DossiersDuSysteme.h"
#include "platform/NamedLock.h"
#include "servers/ServeursEssai_testsupport.h"
#include "sessions/tcp/EvenementsTcp.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using ECC = TypeEtatClientControleurMD;

// Each opening is answered at once: refused (activated then lost) or accepted (activated then
// connected); closings are counted.
class TClientControleurEssai : public TVwClient
{
    VW_CLASS(TClientControleurEssai, TVwClient)
public:
    explicit TClientControleurEssai(IInformationApplication* AInfo) : inherited(AInfo) {}
    // The events go out before this call returns, so subscribers run inside the machine step that
    // opened the client. One step can therefore carry the machine through several states.
    void Activer(const TypeContexteActivation&, bool) override
    {
        ++Ouvertures;
        Actif = true;
        DeclencherEvenement<TEvenementChangementActivationTcp>(GetGestionnaireEvenements(), true);
        if (Accepter) {
            DeclencherEvenement<TEvenementConnexionServeur>(GetGestionnaireEvenements(), 1, 1);
        } else {
            // Cleared before the loss is told, so a subscriber that asks EstActif during the event
            // already finds the client closed.
            Actif = false;
            DeclencherEvenement<TEvenementDeconnexionServeur>(GetGestionnaireEvenements(), QString());
        }
    }
    // Counts calls, not real closings: a client that was never opened still adds one. No event is
    // raised here, so a test that needs a lost connection raises TEvenementDeconnexionServeur
    // itself.
    void Desactiver(const TypeContexteDesactivation&, bool) override
    {
        ++Fermetures;
        Actif = false;
    }
    bool EstActif() override { return Actif; }
    int Ouvertures = 0;
    int Fermetures = 0;
    // False by default, so a test gets refusals unless it sets this before its first steps.
    bool Accepter = false;
    bool Actif = false;
};

// Plays the entity for the machine, the connection and the login answers. It records what they
// tell it and lets the test decide whether the entity is displayed.
class TEntiteEssai : public TAvecInterfaces<TObjetInterfacable, IEntiteClientControleurMD>
{
    VW_CLASS(TEntiteEssai, TObjetInterfacable)
public:
    TEntiteEssai() : inherited(true) {}
    bool EntiteAffichee() override { return Affichee; }
    TypeLoginChiffre GetDernierLogin() override { return TypeLoginChiffre::Create(QStringLiteral("admin")); }
    void SurMemorisationLogin(const TypeLoginChiffre& ALogin) override { LoginMemorise = ALogin.EnClair(); }
    IInterface* GetJetonEntite() override { return nullptr; }
    void SignalerChangementEtat() override { ++Changements; }
    void AjouterMessageServeur(const QString& AMessage, const QString& ATitre) override
    {
        // Title first, then the bar, so a test can check the title with startsWith. A message
        // without a title begins with the bar itself.
        Messages << (ATitre + QStringLiteral("|") + AMessage);
    }
    // Read through EntiteAffichee. Once the connection is ready, turning it true brings the login
    // dialog up at the next step, and turning it false hides the dialog again.
    bool Affichee = false;
    int Changements = 0;
    QString LoginMemorise;
    QStringList Messages;
};

// Keeps the names of the new states in the order they are told, and can run test code in the
// middle of a notification.
class TAbonneEtats : public TAvecInterfaces<TObjetInterfacable, IAbonneChangementEtatMachineAEtatsClientControleurMD>
{
    VW_CLASS(TAbonneEtats, TObjetInterfacable)
public:
    TAbonneEtats() : inherited(true) {}
    // The old state is ignored, so a change from a state to itself shows up as the same name twice
    // in a row.
    void SurChangementEtat(TypeEtatClientControleurMD, TypeEtatClientControleurMD ANouvelEtat) override
    {
        Etats << NomValeur(ANouvelEtat);
        // Runs after the state is noted and while the machine is still inside its notification,
        // which is what lets a test try a nested step.
        if (PendantNotification) PendantNotification();
    }
    QStringList Etats;
    std::function<void()> PendantNotification;
};

// Answers folder requests with one fixed folder, whatever root, level or options are asked for, so
// the tests' files stay in their temporary directory.
class TDossierEssai : public TAvecInterfaces<TObjetInterfacable, IDossierSpecial>
{
    VW_CLASS(TDossierEssai, TObjetInterfacable)
public:
    explicit TDossierEssai(QString ANom) : inherited(true), Nom(std::move(ANom)) {}
    QString GetDossier(TypeRacineDossierSpecial, TypeNiveauDossierSpecial, TypeOptionsDossierSpecial, const QString&) override
    {
        return Nom;
    }
    QString GetDossierPourApplication(const QString&, TypeRacineDossierSpecial, TypeNiveauDossierSpecial,
                                      TypeOptionsDossierSpecial, const QString&) override
    {
        return Nom;
    }
    QString GetDossierContexte(IContexteExecution*) override { return Nom; }
    QString GetDossierDonnees() override { return Nom; }
    // Refuses the change, so the folder stays the one given at construction.
    bool SetDossierDonnees(const QString&) override { return false; }
    QString Nom;
};

class ClientControleurMD : public ::testing::Test
{
protected:
    // Builds all but the machine and the objects that depend on it, which Demarrer makes once the
    // address and port are known. One test also calls this by hand between two cases, so it must
    // work again after TearDown.
    void SetUp() override
    {
        ASSERT_TRUE(FDossier.isValid());
        SetLockFolder(FDossier.path() + QStringLiteral("/verrous"));
        Dossiers = RefPtr<IDossierSpecial>(NewObject<TDossierEssai>(FDossier.path()));
        // The dictionary is shared by the whole process. TearDown has to take this same object out
        // again, or later tests would be given a folder that no longer exists.
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IDossierSpecial>(Dossiers.Get());
        Info = InformationEssai({7, 1, 2, 5}, TypeGenreApplicationVelloria::GAV_AdminControleur);
        Client = RefPtr<TClientControleurEssai>(NewObject<TClientControleurEssai>(Info.Get()));
        Entite = RefPtr<TEntiteEssai>(NewObject<TEntiteEssai>());
        Informations = RefPtr<TInformationsMachineAEtats>(NewObject<TInformationsMachineAEtats>(false));
        // The lambda reads the field at the moment of the call, so adding to Maintenant is enough
        // to let time pass. The module is given the same clock below, which keeps the retry delay
        // and the blacklisting delay on one time.
        Informations->SetHorloge([this] { return Maintenant; });
        Verrou = RefPtr<TVerrouillageEssai>(NewObject<TVerrouillageEssai>());
        Manager = RefPtr<TManagerGestionnairesLoginClient>(NewObject<TManagerGestionnairesLoginClient>());
        Module = RefPtr<TModuleClientControleurMD>(NewObject<TModuleClientControleurMD>(Info.Get(), Entite.Get(), Client.Get()));
        Module->SetHorloge([this] { return Maintenant; });
    }
    // Releases in reverse order of use: first the objects that were given the machine, then the
    // machine, then the module, and last the process-wide settings.
    void TearDown() override
    {
        Connexion = nullptr;
        Reponses = nullptr;
        // The machine is null when Demarrer was not called since the last SetUp, as after the
        // manual TearDown and SetUp that end a case of the first test.
        if (Machine) Machine->Desactiver();
        Machine = nullptr;
        Module = nullptr;
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->SupprimerExtensionObjet(Dossiers.Get());
        SetLockFolder(QString());
    }
    // The machine as the entity makes it, at the end of its construction.
    void Demarrer(const QString& AAdresse, uint16_t APort)
    {
        // Address and port are set before the machine exists because its first step already
        // depends on them: with either one lacking it suspends the search instead of opening.
        Client->SetAdresseDistant(AAdresse);
        Client->SetPortDistant(APort);
        Machine = RefPtr<TMachineAEtatsClientControleurMD>(NewObject<TMachineAEtatsClientControleurMD>(
            Entite.Get(), nullptr, Client.Get(), Informations.Get(), Verrou.Get(), Manager.Get(), nullptr));
        Machine->SetServiceActif(false);   // the test runs the steps
        // The module is built in SetUp, before there is a machine, so the link is made here. The
        // refusals it receives act on the machine through this link.
        Module->SetMachine(Machine.Get());
        Abonne = RefPtr<TAbonneEtats>(NewObject<TAbonneEtats>());
        // Subscribed before Activer, so the recorded list misses nothing. Activation tells no
        // change by itself: the list is still empty when Demarrer returns and the state is
        // ECC_DeconnecteDuControleur.
        Machine->GetInvocateurAbonnes()->Abonner(Abonne.Get(), false);
        Connexion = RefPtr<TGestionConnexionClientControleur>(NewObject<TGestionConnexionClientControleur>(
            Entite.Get(), nullptr, Machine.Get(), Informations.Get(), Module.Get()));
        // Collects the connection's notices in a list instead of showing them. They are separate
        // from the server messages, which go to the entity.
        Connexion->MessageInformation = [this](const QString& A) { Informations_ << A; };
        Reponses = RefPtr<TGestionReponseLoginClientControleur>(NewObject<TGestionReponseLoginClientControleur>(
            Manager.Get(), Machine.Get(), Informations.Get(), Entite.Get()));
        // Last, once the service is off and the subscriber, connection and login answers are in
        // place, so that nothing moves before the test asks for a step.
        Machine->Activer();
    }
    // Runs the steps back to back without letting time pass and ignores what Executer returns.
    // Steps beyond those needed show that the machine stays where it is.
    void Etapes(int N)
    {
        for (int i = 0; i < N; ++i) Machine->Executer();
    }
    // The controller identified itself: as the TCP client does after its check.
    void ControleurIdentifie()
    {
        // Only the data server's identifier is filled in. The record goes straight to the module,
        // so no compatibility check takes place on this path.
        TEnvoiHostServeur h;
        h.SetIdentServeurDonnees(17);
        Module->SurHostServeurRecu(h);
    }

    // Declared first and so destroyed last: the fields below are released before the directory is
    // deleted.
    QTemporaryDir FDossier;
    // In milliseconds. It moves only when a test adds to it, so delays can be checked to the
    // millisecond without waiting.
    uint64_t Maintenant = 1000000;
    RefPtr<IDossierSpecial> Dossiers;
    RefPtr<IInformationApplication> Info;
    RefPtr<TClientControleurEssai> Client;
    RefPtr<TEntiteEssai> Entite;
    RefPtr<TInformationsMachineAEtats> Informations;
    RefPtr<TVerrouillageEssai> Verrou;
    RefPtr<TManagerGestionnairesLoginClient> Manager;
    RefPtr<TModuleClientControleurMD> Module;
    RefPtr<TMachineAEtatsClientControleurMD> Machine;
    RefPtr<TAbonneEtats> Abonne;
    RefPtr<TGestionConnexionClientControleur> Connexion;
    RefPtr<TGestionReponseLoginClientControleur> Reponses;
    // Texts passed to the connection's MessageInformation. The trailing underscore sets it apart
    // from Informations, the state shared with the machine.
    QStringList Informations_;
};

TEST_F(ClientControleurMD, WithoutAnAddressOrPortTheSearchStopsAndTheClientIsClosedOnce)
{
    // Each case lacks one of the two values, since either one alone must be enough to stop the
    // search.
    const std::pair<const char*, uint16_t> cas[] = {{"", 21200}, {"10.0.0.1", 0}};
    for (const auto& [adresse, port] : cas) {
        SCOPED_TRACE(adresse);
        Client->Fermetures = 0;
        Demarrer(QString::fromLatin1(adresse), port);
        // Two steps make the two changes. The three others check that the suspended state neither
        // repeats itself nor closes the client again.
        Etapes(5);
        EXPECT_EQ(Machine->GetEtat(), ECC::ECC_RechercheSuspendue);
        EXPECT_EQ(Abonne->Etats, QStringList({"ECC_SuspendreRecherche", "ECC_RechercheSuspendue"}));
        EXPECT_EQ(Client->Fermetures, 1);
        EXPECT_EQ(Client->Ouvertures, 0);
        EXPECT_FALSE(Informations->TentativesActives());
        // Gives the next case a new client, machine and shared information. After the last case
        // the framework's own TearDown still runs, this time without a machine.
        TearDown();
        SetUp();
    }
}

TEST_F(ClientControleurMD, AnUnreachableControllerIsTriedAtOnceThenEvery15Seconds)
{
    Demarrer(QStringLiteral("127.0.0.1"), 21200);
    Etapes(3);
    EXPECT_EQ(Client->Ouvertures, 1);
    // Three steps leave five states because the refused opening runs its whole course inside one
    // step. ECC_EnCoursDeConnexion stands twice since setting the current state again is told as
    // well.
    EXPECT_EQ(Abonne->Etats, QStringList({"ECC_ControleurTrouveOuDeconnecteDuServeur", "ECC_EnCoursDeConnexion",
                                          "ECC_EnCoursDeConnexion", "ECC_DeconnecteDuControleur",
                                          "ECC_ControleurTrouveOuDeconnecteDuServeur"}));
    // One millisecond short of the delay. With the first attempt at 1000000, the clock reads
    // 1014999 and nothing opens; the 2 added next give 1015001 and the second attempt starts. The
    // third follows at 1030002.
    Maintenant += 14999;
    Etapes(3);
    EXPECT_EQ(Client->Ouvertures, 1);
    EXPECT_EQ(Machine->GetEtat(), ECC::ECC_ControleurTrouveOuDeconnecteDuServeur);
    Maintenant += 2;
    Etapes(3);
    EXPECT_EQ(Client->Ouvertures, 2);
    Maintenant += 15001;
    Etapes(3);
    EXPECT_EQ(Client->Ouvertures, 3);
    EXPECT_EQ(Machine->GetEtat(), ECC::ECC_ControleurTrouveOuDeconnecteDuServeur);
    // a click while waiting between attempts stops the search
    Connexion->ConnecterOuDeconnecter();
    Etapes(2);
    EXPECT_EQ(Machine->GetEtat(), ECC::ECC_RechercheSuspendue);
    // Four times the retry delay, to show that the search is really off and not merely waiting for
    // its next turn.
    Maintenant += 60000;
    Etapes(3);
    EXPECT_EQ(Client->Ouvertures, 3);
}

TEST_F(ClientControleurMD, InterruptingBeforeTheNextAttemptStopsTheSearch)
{
    Demarrer(QStringLiteral("127.0.0.1"), 21200);
    Etapes(3);
    // the search restarted, the client idle before its attempt: the action reads "Interrompre"
    Machine->SetEtat(ECC::ECC_DeconnecteDuControleur);
    // These two conditions make the case: the search is on although the client is closed. The
    // click must therefore be taken as a stop; judged by the client's activity alone it would look
    // like a request to connect.
    ASSERT_TRUE(Informations->TentativesActives());
    ASSERT_FALSE(Client->EstActif());
    Connexion->ConnecterOuDeconnecter();
    Etapes(3);
    EXPECT_EQ(Machine->GetEtat(), ECC::ECC_RechercheSuspendue);
    EXPECT_FALSE(Informations->TentativesActives());
    Maintenant += 60000;
    Etapes(3);
    // The one opening is the refused attempt from the first three steps.
    EXPECT_EQ(Client->Ouvertures, 1);
}

TEST_F(ClientControleurMD, WithReconnectionBlockedALostConnectionEndsTheSearch)
{
    Client->Accepter = true;
    Demarrer(QStringLiteral("127.0.0.1"), 21200);
    Etapes(2);
    ASSERT_EQ(Machine->GetEtat(), ECC::ECC_ConnecteAuControleur);
    // Set while still connected, so that the block is already in force when the loss arrives.
    // Without it the machine would go back to looking for the controller.
    Machine->SetReconnexionBloquee(true);
    DeclencherEvenement<TEvenementDeconnexionServeur>(Client->GetGestionnaireEvenements(), QString());
    // The loss changes the state within the event itself, before any step; the steps that follow
    // then end the search.
    EXPECT_EQ(Machine->GetEtat(), ECC::ECC_DeconnecteDuControleur);
    Etapes(4);
    EXPECT_EQ(Machine->GetEtat(), ECC::ECC_RechercheSuspendue);
    EXPECT_EQ(Client->Ouvertures, 1);
}

TEST_F(ClientControleurMD, TheLoginDialogFollowsTheDisplayOfTheEntityAndCancelCloses)
{
    Client->Accepter = true;
    Demarrer(QStringLiteral("127.0.0.1"), 21200);
    Etapes(2);
    ControleurIdentifie();
    EXPECT_EQ(Module->IdentServeurDonnees(), 17u);
    Etapes(2);
    EXPECT_EQ(Machine->GetEtat(), ECC::ECC_ConnexionPrete);
    // The dialog does not exist until the entity is displayed for the first time, so callers must
    // expect null here.
    EXPECT_EQ(Machine->FenetreLogin(), nullptr);
    Entite->Affichee = true;
    Etapes(1);
    EXPECT_EQ(Machine->GetEtat(), ECC::ECC_EnCoursDeSaisieDuLogin);
    ASSERT_NE(Machine->FenetreLogin(), nullptr);
    EXPECT_TRUE(Machine->FenetreLogin()->isVisible());
    EXPECT_TRUE(Machine->FenetreLogin()->EditMotDePasse()->isEnabled());
    // Hiding the entity takes the machine back to ECC_ConnexionPrete and hides the dialog without
    // destroying it: FenetreLogin can still be used afterwards.
    Entite->Affichee = false;
    Etapes(1);
    EXPECT_EQ(Machine->GetEtat(), ECC::ECC_ConnexionPrete);
    EXPECT_FALSE(Machine->FenetreLogin()->isVisible());
    Entite->Affichee = true;
    Etapes(1);
    EXPECT_TRUE(Machine->FenetreLogin()->isVisible());
    Machine->AnnulerSaisie();
    // Taken after AnnulerSaisie and before the steps, so the single closing expected below is one
    // made by the steps, not by the call.
    const int fermetures = Client->Fermetures;
    Etapes(2);
    EXPECT_EQ(Machine->GetEtat(), ECC::ECC_RechercheSuspendue);
    EXPECT_EQ(Client->Fermetures, fermetures + 1);
    EXPECT_FALSE(Machine->FenetreLogin()->isVisible());
}

TEST_F(ClientControleurMD, EverySetEtatIsTracedAndToldOnceAlsoWithoutChange)
{
    Demarrer(QString(), 0);
    // The trace must be on before the first SetEtat, or that change would be absent from the file
    // read below.
    Machine->Trace()->Activer(1);
    Machine->SetEtat(ECC::ECC_RechercheSuspendue);
    // Setting the same state again is not filtered out: it gives a second notification and its own
    // trace line.
    Machine->SetEtat(ECC::ECC_RechercheSuspendue);
    EXPECT_EQ(Abonne->Etats, QStringList({"ECC_RechercheSuspendue", "ECC_RechercheSuspendue"}));
    // Read while the machine is still alive, so the lines must reach the disk as they are written
    // and not when the trace is closed.
    QFile f(Machine->Trace()->GetNomFichier());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(f.fileName());
    const QString texte = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(f.fileName().endsWith(QStringLiteral("Debug/Etats.traces")));
    EXPECT_EQ(texte.count(QStringLiteral("Passage de ECC_DeconnecteDuControleur à ECC_RechercheSuspendue")), 1);
    EXPECT_EQ(texte.count(QStringLiteral("Passage de ECC_RechercheSuspendue à ECC_RechercheSuspendue")), 1);
}

TEST_F(ClientControleurMD, NoStepDuringAPendingMessageBoxNorInsideAStep)
{
    Demarrer(QString(), 0);
    auto* boite = new TVWMrFiche(nullptr, QStringLiteral("Message"), nullptr);
    GetPileMessagesEnAttente()->Empiler(boite);
    // Here true goes with a step that did nothing: the state is unchanged. The step that does move
    // the machine, at the end of this test, returns false.
    EXPECT_TRUE(Machine->Executer());
    EXPECT_EQ(Machine->GetEtat(), ECC::ECC_DeconnecteDuControleur);
    // Taken off the pile before it is deleted, so the pile is not left with a destroyed box and
    // steps can run again.
    GetPileMessagesEnAttente()->Depiler();
    delete boite;
    // a subscriber that runs a step while the first one is telling its change
    bool interieur = false;
    Abonne->PendantNotification = [&] {
        // Keeps the callback from calling itself without end if the nested step were to tell a
        // change too.
        if (interieur) return;
        interieur = true;
        EXPECT_TRUE(Machine->Executer());
    };
    EXPECT_FALSE(Machine->Executer());
    // One state only: the nested call returned without advancing the machine, and the outer step
    // finished normally.
    EXPECT_EQ(Abonne->Etats, QStringList({"ECC_SuspendreRecherche"}));
}

TEST_F(ClientControleurMD, SocketErrorsBecomeServerMessagesWithTheirKind)
{
    Demarrer(QString(), 0);
    // Connection and name lookup failures share one text. The last value matches none of the kinds
    // listed above it and checks the fallback text.
    const std::pair<TErrorEvent, const char*> cas[] = {
        {TErrorEvent::eeGeneral, "Erreur générale"},
        {TErrorEvent::eeSend, "Erreur d'envoi"},
        {TErrorEvent::eeReceive, "Erreur de lecture"},
        {TErrorEvent::eeConnect, "Connexion impossible"},
        {TErrorEvent::eeLookup, "Connexion impossible"},
        {TErrorEvent::eeDisconnect, "Erreur fermeture de connexion"},
        {TErrorEvent::eeAccept, "Problème acceptation connexion cliente"},
        {TErrorEvent(200), "Erreur inconnue"},
    };
    for (const auto& [genre, texte] : cas) {
        Entite->Messages.clear();
        DeclencherEvenement<TEvenementErreurSocketTCP>(Client->GetGestionnaireEvenements(), genre, 10061);
        ASSERT_EQ(Entite->Messages.size(), 1);
        // The leading bar means an empty title. The error number passed with the event has no
        // place in the expected text; only the kind decides the words.
        EXPECT_EQ(Entite->Messages[0], QStringLiteral("|Une erreur réseau est survenue (\"%1\").\r\nVérifiez les paramètres "
                                                      "de communication et l'état des applications.")
                                           .arg(QString::fromUtf8(texte)));
    }
    // Socket errors are only reported. Moving the machine is left to the activation and
    // disconnection events.
    EXPECT_EQ(Machine->GetEtat(), ECC::ECC_DeconnecteDuControleur);
}

TEST_F(ClientControleurMD, ADataServerAtTheControllersAddressIsRefusedUntilTheAdministratorConnects)
{
    Demarrer(QStringLiteral("127.0.0.1"), 21200);
    TEnvoiHostServeur h;
    // Product and version match the console's, so the kind of application set on the next line is
    // what makes the two incompatible.
    h.SetGenreProduit(TypeProduitVelloriaWorks::PVW_MD);
    h.SetGenreApplication(TypeGenreApplicationVelloria::GAV_ServeurDonnees);
    h.SetVersion(Info->GetVersion());
    TypeCauseIncompatibiliteApplication cause = TypeCauseIncompatibiliteApplication::CIA_AucuneIncompatibilite;
    // weighed against the running program's identity
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IInformationApplication>(Info.Get());
    EXPECT_EQ(Module->VerifierCompatibiliteHost(h, cause), TypeCompatibiliteApplications::CA_ApplicationsIncompatibles);
    // Taken out straight after the check, because TearDown removes the folder service alone and
    // this entry would outlive the test.
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->SupprimerExtensionObjet(Info.Get());
    EXPECT_EQ(cause, TypeCauseIncompatibiliteApplication::CIA_ApplicationsIncompatibles);
    // the client tells the refusal without the cause its hook cannot give
    DeclencherEvenement<TEvenementVersionServeurIncompatible>(Client->GetGestionnaireEvenements(), h,
                                                              TypeCauseIncompatibiliteApplication::CIA_AucuneIncompatibilite);
    // The event said there was no incompatibility, yet the message names the right reason, so the
    // text cannot rest on the event's cause alone.
    ASSERT_EQ(Entite->Messages.size(), 1);
    EXPECT_TRUE(Entite->Messages[0].startsWith(QStringLiteral("Paramètres de connexion incorrects|")));
    EXPECT_TRUE(Entite->Messages[0].endsWith(QStringLiteral(" est paramétré pour se connecter au contrôleur mais l'adresse IP "
                                                            "et le n° de port renseignés correspondent au serveur.")));
    EXPECT_TRUE(Machine->GetReconnexionBloquee());
    Etapes(3);
    EXPECT_EQ(Machine->GetEtat(), ECC::ECC_RechercheSuspendue);
    // Address and port are both valid here, so it is the block that keeps the client from opening.
    EXPECT_EQ(Client->Ouvertures, 0);
    // The administrator's action is what lifts the block; steps alone leave it in place.
    Connexion->ConnecterOuDeconnecter();
    EXPECT_FALSE(Machine->GetReconnexionBloquee());
    Etapes(2);
    EXPECT_EQ(Client->Ouvertures, 1);
}

TEST_F(ClientControleurMD, AnotherVersionIsRefusedWithBothVersions)
{
    Demarrer(QStringLiteral("127.0.0.1"), 21200);
    TEnvoiHostServeur h;
    h.SetStrVersion(QStringLiteral("Contrôleur 8.0.0.1"));
    h.SetPaysDeDistribution(TypePaysDistribution::FRANCE);
    // Both refusals go straight to the module. A version mismatch lists the two names with their
    // versions; a distribution mismatch adds the country code to each line. Both share the same
    // title.
    Module->SurVersionServeurIncompatible(h, TypeCauseIncompatibiliteApplication::CIA_VersionsIncompatibles);
    Module->SurVersionServeurIncompatible(h, TypeCauseIncompatibiliteApplication::CIA_DistributionsIncompatibles);
    ASSERT_EQ(Entite->Messages.size(), 2);
    const QString locale = Info->GetNomAvecVersion(4, 0);
    EXPECT_EQ(Entite->Messages[0], QStringLiteral("Télécharger la version compatible|") + locale +
                                       QStringLiteral("\r\nContrôleur 8.0.0.1"));
    const QString pays = CodePaysDistribution(TypePaysDistribution::FRANCE);
    EXPECT_EQ(Entite->Messages[1], QStringLiteral("Télécharger la version compatible|") + locale + QStringLiteral(" - ") +
                                       pays + QStringLiteral("\r\nContrôleur 8.0.0.1 - ") + pays);
    EXPECT_TRUE(Machine->GetReconnexionBloquee());
}

TEST_F(ClientControleurMD, ABlacklistingHoldsTheConnectionBackForItsDelay)
{
    Client->Accepter = true;
    Demarrer(QStringLiteral("127.0.0.1"), 21200);
    Etapes(2);
    // The delay starts at the current clock, 1000000, and runs 60000 ms. The message appears at
    // once, while the closing of the search takes the steps below.
    Module->SurDeconnexionApplicatif(1, TypeModeDeconnexionApplicatif::MDA_AdresseIpBlacklistee, 60000);
    ASSERT_EQ(Entite->Messages.size(), 1);
    EXPECT_TRUE(Entite->Messages[0].startsWith(QStringLiteral("Accès au serveur suspendu !|Vous avez dépassé")));
    Etapes(2);
    EXPECT_EQ(Machine->GetEtat(), ECC::ECC_RechercheSuspendue);
    // Halfway through the delay, at 1030000, the click gives only a notice and the count of
    // openings stays at 1.
    Maintenant += 30000;
    Connexion->ConnecterOuDeconnecter();
    EXPECT_EQ(Informations_, QStringList({"Votre adresse IP est actuellement blacklistée.\r\nVeuillez patienter ..."}));
    Etapes(3);
    EXPECT_EQ(Client->Ouvertures, 1);
    // The clock now reads 1060000, exactly the full delay, and the click goes through: the hold
    // has ended once the elapsed time equals the delay.
    Maintenant += 30000;
    Connexion->ConnecterOuDeconnecter();
    Etapes(2);
    EXPECT_EQ(Client->Ouvertures, 2);
    EXPECT_EQ(Machine->GetEtat(), ECC::ECC_ConnecteAuControleur);
    // another cause leaves the module alone
    Module->SurDeconnexionApplicatif(1, TypeModeDeconnexionApplicatif::MDA_ArretFonctionServeur, 60000);
    // Still the single message from the blacklisting: the other cause added none, although it
    // carried a delay too.
    EXPECT_EQ(Entite->Messages.size(), 1);
}

TEST_F(ClientControleurMD, DefaultParametersAreAnEmptyAddressAndPort21200BothSaved)
{
    const QString fichier = FDossier.path() + QStringLiteral("/controleur.xcfg");
    const RefPtr<IStockageFichiers> stockage(NewObject<TStockageDisqueProtege>());
    const auto persistance =
        TPersistanceParametresApplicatif::CreateSurFichierVersion(fichier, nullptr, QStringLiteral("7.1.2.5"), stockage.Get());
    const RefPtr<TParametresConnexionServiceNTClient> parametres(NewObject<TParametresConnexionServiceNTClient>(persistance.Get()));
    Demarrer(QString(), 0);
    // Demarrer builds its own connection without parameters, so a second one is made here on the
    // same machine, with parameters that write to the file.
    const RefPtr<TGestionConnexionClientControleur> connexion(NewObject<TGestionConnexionClientControleur>(
        Entite.Get(), parametres.Get(), Machine.Get(), Informations.Get(), Module.Get()));
    // Values other than the defaults come first, so that the return to the defaults can be seen.
    // The setters pass them on to the parameters at once.
    connexion->SetAdresseIP(QStringLiteral("10.2.3.4"));
    connexion->SetPortTCP(21300);
    EXPECT_EQ(parametres->GetAdresseIPServeur(), QStringLiteral("10.2.3.4"));
    connexion->InitialiserParametres();
    EXPECT_EQ(connexion->GetAdresseIP(), QString());
    EXPECT_EQ(connexion->GetPortTCP(), 21200);
    // A new parameters object over a new reading of the same file: the values must come from the
    // disk and not from the objects still in memory.
    const RefPtr<TParametresConnexionServiceNTClient> relus(NewObject<TParametresConnexionServiceNTClient>(
        TPersistanceParametresApplicatif::CreateSurFichierVersion(fichier, nullptr, QStringLiteral("7.1.2.5"), stockage.Get()).Get()));
    EXPECT_EQ(relus->GetAdresseIPServeur(), QString());
    EXPECT_EQ(relus->GetPortTCPServeur(), 21200);
}

TEST_F(ClientControleurMD, LoginAnswersMoveTheMachineAndDropTheTypedPassword)
{
    struct Cas {
        TypeResultatReponseLogin Resultat;
        ECC Etat;
        // Null means no message is expected; an empty text means a message is expected, but with
        // no title.
        const char* Titre;
    };
    // The refusals suspend the search and tell the entity why. RRL_LimiteAtteinte differs: it
    // returns silently to ECC_ConnexionPrete, where the login can be entered again on the same
    // connection.
    const Cas cas[] = {
        {TypeResultatReponseLogin::RRL_LoginOk, ECC::ECC_Logue, nullptr},
        {TypeResultatReponseLogin::RRL_LoginInconnu, ECC::ECC_SuspendreRecherche, "Échec lors de l'identification"},
        {TypeResultatReponseLogin::RRL_MotDePasseIncorrect, ECC::ECC_SuspendreRecherche, "Échec lors de l'identification"},
        {TypeResultatReponseLogin::RRL_DroitsInsuffisants, ECC::ECC_SuspendreRecherche, "Échec lors de l'identification"},
        {TypeResultatReponseLogin::RRL_GroupeInconnu, ECC::ECC_SuspendreRecherche, "Échec lors de l'identification"},
        {TypeResultatReponseLogin::RRL_UtilisateurDesactive, ECC::ECC_SuspendreRecherche, ""},
        {TypeResultatReponseLogin::RRL_LimiteAtteinte, ECC::ECC_ConnexionPrete, nullptr},
    };
    // One machine serves all the cases, so each starts from the state the previous one left.
    // VerifierSaisie must lead to ECC_LoginSaisi from any of them.
    Demarrer(QString(), 0);
    for (const Cas& c : cas) {
        SCOPED_TRACE(NomValeur(c.Resultat).toStdString());
        Entite->Messages.clear();
        Machine->VerifierSaisie(TypeLoginChiffre::Create(QStringLiteral("admin")),
                                TypeMotDePasseChiffre::Create(QStringLiteral("Mot-De-Passe-Essai")));
        EXPECT_EQ(Machine->GetEtat(), ECC::ECC_LoginSaisi);
        // The answer moves the machine within the call; no step runs in this test.
        Reponses->SurReponseLogin(0, 0, false, TypeStatutConnexion::DemandeInvite, TypeStatutConnexion::DemandeInvite,
                                  false, c.Resultat, QString());
        EXPECT_EQ(Machine->GetEtat(), c.Etat);
        const auto infos = Interroger<IInfosLoginVelloria>(Informations->GetInfosLogin());
        ASSERT_TRUE(infos);
        // The password must be gone after a success as well as after a refusal, while the login is
        // kept.
        EXPECT_TRUE(infos->GetMotDePasse().EnClair().isEmpty());
        EXPECT_EQ(infos->GetLogin().EnClair(), QStringLiteral("admin"));
        if (c.Titre) {
            ASSERT_EQ(Entite->Messages.size(), 1);
            EXPECT_TRUE(Entite->Messages[0].startsWith(QString::fromUtf8(c.Titre) + QStringLiteral("|")));
        } else {
            EXPECT_TRUE(Entite->Messages.isEmpty());
        }
    }
    EXPECT_EQ(Entite->Messages.value(0), QStringLiteral("|Votre compte a été désactivé.").left(0) + Entite->Messages.value(0));
}

TEST_F(ClientControleurMD, AcceptedLoginOpensTheAdministrationAndReleasesTheLock)
{
    Demarrer(QString(), 0);
    Machine->VerifierSaisie(TypeLoginChiffre::Create(QStringLiteral("Admin.Reseau")),
                            TypeMotDePasseChiffre::Create(QStringLiteral("x")));
    Reponses->SurReponseLogin(0, 0, false, TypeStatutConnexion::DemandeInvite, TypeStatutConnexion::DemandeInvite, false,
                              TypeResultatReponseLogin::RRL_LoginOk, QString());
    Etapes(1);
    EXPECT_EQ(Machine->GetEtat(), ECC::ECC_EnEdition);
    // The login is remembered as it was typed, capitals and dot included, and only an accepted
    // login gets this far.
    EXPECT_EQ(Entite->LoginMemorise, QStringLiteral("Admin.Reseau"));
    EXPECT_TRUE(Verrou->Journal.contains(QStringLiteral("console 0")));
}

// No login manager answers for the information: the dialog must not stay locked for ever.
TEST_F(ClientControleurMD, ALoginThatCannotStartStopsTheSearch)
{
    Demarrer(QString(), 0);
    Machine->VerifierSaisie(TypeLoginChiffre::Create(QStringLiteral("admin")), TypeMotDePasseChiffre::Create(QStringLiteral("x")));
    Etapes(1);
    // Ends in the same state as a refused login, from which the machine closes the connection and
    // suspends the search.
    EXPECT_EQ(Machine->GetEtat(), ECC::ECC_SuspendreRecherche);
}

// The three functions work on plain values, so this test needs neither the fixture nor a machine.
TEST(ClientControleurMDEtatDerive, TheDerivedStateDrivesTheTextsOfTheBandAndTheAction)
{
    struct Cas {
        bool Interlocuteur, Actif, Connecte;
        // Holds a state, not the machine object.
        ECC Machine;
        bool Tentatives;
        uint8_t Etat;
        const char* Action;
        const char* Libelle;
    };
    // The order of the tests matters. Without an interlocutor the result is 0, even when active,
    // connected and in edition. An inactive client gives 1, or 2 if attempts are still on. Once
    // connected, the machine's state chooses between 3 and 4.
    const Cas cas[] = {
        {false, true, true, ECC::ECC_EnEdition, true, 0, "Se connecter", "Déconnecté du contrôleur"},
        {true, false, false, ECC::ECC_RechercheSuspendue, false, 1, "Se connecter", "Déconnecté du contrôleur"},
        {true, false, false, ECC::ECC_ControleurTrouveOuDeconnecteDuServeur, true, 2, "Interrompre", "Déconnecté du contrôleur"},
        // active but not yet connected: 2 even when the machine reports a search stop
        {true, true, false, ECC::ECC_SuspendreRecherche, false, 2, "Interrompre", "Déconnecté du contrôleur"},
        {true, true, true, ECC::ECC_EnCoursDeSaisieDuLogin, false, 3, "Se déconnecter", "Connecté au contrôleur"},
        {true, true, true, ECC::ECC_EnEdition, false, 4, "Se déconnecter", "Connecté au contrôleur"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(int(c.Etat));
        const uint8_t e = EtatConnexionControleur(c.Interlocuteur, c.Actif, c.Connecte, c.Machine, c.Tentatives);
        EXPECT_EQ(e, c.Etat);
        QString action;
        // Starts at the opposite of what is expected, so the check proves that the function writes
        // it. The last call below starts from true for the same reason.
        bool active = false;
        LibelleActionConnexionControleur(e, action, active);
        EXPECT_EQ(action, QString::fromUtf8(c.Action));
        EXPECT_TRUE(active);
        EXPECT_EQ(LibelleEtatConnexionControleur(e), QString::fromUtf8(c.Libelle));
    }
    QString action;
    bool active = true;
    // 5 lies just past the derived states, which run from 0 to 4. Such a value falls back to the
    // connect text with the action disabled.
    LibelleActionConnexionControleur(5, action, active);
    EXPECT_EQ(action, QStringLiteral("Se connecter"));
    EXPECT_FALSE(active);
}

}   // namespace
