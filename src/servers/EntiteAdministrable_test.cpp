/*
 * Checks the administered server model over fakes for its deferred queue, its lock and the system
 * services, then the object that passes disconnection notices from connected peers to a receiver.
 * The fixture owns the fakes and builds a new model on request; a test then sets fields or fake
 * answers, calls the model, and reads back its answers and the events the fixture recorded. Order
 * counts in three places: the refresh test moves its clock before it runs the queue, the session
 * test memorises a token before it opens a session, and the last test creates the forwarding
 * object before the peers connect.
 */
#include "servers/EntiteAdministrable.h"
#include "servers/GestionNotificationsDeconnexion.h"
#include "servers/ServeursEssai_testsupport.h"
#include "communication/Interlocuteur.h"
#include "sessions/sessions/RemplisseursSessionAdministratif.h"
#include "baseutilisateurs/BaseUTIEssai_testsupport.h"
#include "testing/MessageException.h"
#include <gtest/gtest.h>

namespace {

using E = TypeEtatServeurAdministre;

// Puts the modes of both kinds of notice into one list, in order of arrival, so that a single
// comparison shows what came and that nothing else did.
class TRecepteurDeconnexionsEssai : public TAvecInterfaces<TObjetInterfacable, INotifCSDeconnexion>
{
    VW_CLASS(TRecepteurDeconnexionsEssai, TObjetInterfacable)
public:
    TRecepteurDeconnexionsEssai() : inherited(true) {}
    void SurDeconnexionImminente(TypeModeDeconnexionApplicatif aMode) override { Modes.append(int(aMode)); }
    void SurDeconnecteClient(int32_t, int32_t, TypeModeDeconnexionApplicatif aMode, int64_t) override { Modes.append(int(aMode)); }
    QList<int> Modes;
};

// Counts the refreshes that really reach a registered object, which tells a job that was merely
// queued from one that ran.
class TCompteurActualisations : public TAvecInterfaces<TObjetInterfacable, IActualisable>
{
    VW_CLASS(TCompteurActualisations, TObjetInterfacable)
public:
    TCompteurActualisations() : inherited(true) {}
    void Actualiser() override { ++Nombre; }
    int Nombre = 0;
};

// One server model without an end point, over its own deferred queue and fakes.
struct ServeurModele : ::testing::Test
{
    ServeurModele()
        : Queue(NewObject<TGestionTraitementDiffere>()),
          Verrou(NewObject<TVerrouillageEssai>()),
          Services(NewObject<TEtatServicesEssai>()),
          ExtServices(Services.Get())
    {
    }
    // The caller owns the model. Without an instantiator the model has no end point, so its state
    // can only come from the fake system services.
    std::unique_ptr<TServeurEssai, FreeObjectDeleter> Creer(IInstanciateurPointDAttache* AInstanciateur = nullptr)
    {
        const RefPtr<IInformationApplication> console = InformationEssai({7, 1, 2, 5});
        std::unique_ptr<TServeurEssai, FreeObjectDeleter> s(NewObject<TServeurEssai>(
            AInstanciateur, 0, QStringLiteral("Serveur1"), Verrou.Get(), Queue.Get(), console.Get(), nullptr, false,
            QStringLiteral("IconeServeur"), QStringLiteral("IconeServeur64"), TypeGenreApplicationVelloria::GAV_ServeurDonnees,
            nullptr));
        // Subscribed once the model is built, so events raised during construction are not
        // recorded. The model holds a pointer to the fixture from here on and must be destroyed
        // before it, which a local variable of the test guarantees.
        s->GetInvocateurAbonnes()->Abonner(Methode<&ServeurModele::Evenement>(this), false);
        return s;
    }
    // Keeps the events as integers in the order they came. A test clears the list before the step
    // it wants to observe.
    void Evenement(TGestionServeurAdministre*, TypeEvenementServeurAdministre AEvenement) { Evenements << int(AEvenement); }

    RefPtr<TGestionTraitementDiffere> Queue;
    RefPtr<TVerrouillageEssai> Verrou;
    RefPtr<TEtatServicesEssai> Services;
    // Built from Services, so it must stay declared after it: members are constructed in order of
    // declaration and destroyed in reverse.
    TExtensionEssai<IEtatServicesSysteme> ExtServices;
    QList<int> Evenements;
};

} // namespace

TEST_F(ServeurModele, LabelsAndTheirNotification)
{
    auto s = Creer();
    // Name, description and service are separated by an empty line, and an empty part leaves no
    // separator behind: with only a name the label is just "Lycée".
    struct Cas { const char* nom; const char* descriptif; const char* service; const char* attendu; };
    const Cas cas[] = {
        {"Lycée", "", "", "Lycée"},
        {"Lycée", "Site nord", "", "Lycée\r\n\r\nSite nord"},
        {"Lycée", "", "SrvLycee", "Lycée\r\n\r\nService Windows associé : SrvLycee"},
    };
    for (const Cas& c : cas) {
        s->Nom = QString::fromUtf8(c.nom);
        s->Descriptif = QString::fromUtf8(c.descriptif);
        s->NomServiceWindows = QString::fromUtf8(c.service);
        EXPECT_EQ(s->GetLibelleComplet(), QString::fromUtf8(c.attendu)) << c.descriptif << "/" << c.service;
    }
    Evenements.clear();
    // Labels equal to the current ones raise no event. Of the next two calls only the first
    // changes something, so exactly one event is expected.
    s->SetLibelles(s->Nom, s->Descriptif);
    EXPECT_TRUE(Evenements.isEmpty());
    s->SetLibelles(s->Nom, QStringLiteral("autre"));
    s->SetLibelles(s->Nom, QStringLiteral("autre"));
    EXPECT_EQ(Evenements, QList<int>{int(TypeEvenementServeurAdministre::ESAd_SurModificationLibelles)});
}

TEST_F(ServeurModele, WithoutEndPointTheStateComesFromTheSystemService)
{
    auto s = Creer();
    EXPECT_FALSE(s->EstLocal);
    EXPECT_FALSE(s->EstConnecte());
    s->NomServiceWindows = QStringLiteral("SrvLycee");
    struct Cas { bool local; bool installe; E etat; const char* libelle; };
    // The two flags act separately: installe alone decides the state, local alone decides the
    // caption. A remote server with an installed service is thus ESA_EteintAvecService and still
    // reads "Inaccessible".
    const Cas cas[] = {
        {true, false, E::ESA_EteintSansService, "Eteint"},
        {true, true, E::ESA_EteintAvecService, "Eteint"},
        {false, true, E::ESA_EteintAvecService, "Inaccessible"},
        {false, false, E::ESA_EteintSansService, "Inaccessible"},
    };
    for (const Cas& c : cas) {
        s->EstLocal = c.local;
        Services->Installe = c.installe;
        Evenements.clear();
        QString image, libelle;
        s->GetImageEtLibelleEtat(image, libelle);
        EXPECT_EQ(s->GetEtat(), c.etat);
        // Both switched-off states leave the image empty; only the caption tells the user
        // something.
        EXPECT_TRUE(image.isEmpty());
        EXPECT_EQ(libelle, QString::fromUtf8(c.libelle));
        EXPECT_TRUE(s->EstEteint());
        EXPECT_FALSE(s->EstAccessible());
    }
    // a change of state is told once, when it is seen
    Services->Installe = true;
    // The last case left the state at ESA_EteintSansService, so installing the service makes one
    // real change. The first call sees it and notifies, the second finds the same state and stays
    // silent.
    Evenements.clear();
    (void)s->GetEtat();
    (void)s->GetEtat();
    EXPECT_EQ(Evenements, QList<int>{int(TypeEvenementServeurAdministre::ESAd_SurChangementEtat)});
    // nothing knocks anywhere
    s->Reconnecter();
    EXPECT_FALSE(s->EstConnecte());
}

TEST_F(ServeurModele, UnreachableMessages)
{
    auto s = Creer();
    s->EstLocal = true;
    EXPECT_EQ(s->GetMessageInaccessible(),
              QStringLiteral("Le service Windows associé à ce serveur est arrêté, vous devez le redémarrer pour pouvoir piloter votre serveur"));
    s->EstLocal = false;
    // Holds the four characters that HTML must escape. The identifier goes into an href and a
    // title, where a raw quote would end the attribute early.
    s->IdentifiantUnique = QStringLiteral("a\"b<c>&d");
    const QString html = s->GetMessageInaccessible();
    const QString id = QStringLiteral("a&quot;b&lt;c&gt;&amp;d");
    EXPECT_EQ(html, QStringLiteral(
        "<div style=\"font-size: 12px;\"><p style=\"font-weight: bold;\">Le serveur est inaccessible.</p>"
        "<div>Veuillez vérifier :</div><ul><li>que le serveur est démarré,</li>"
        "<li>que le serveur est administrable à distance,</li><li>que votre adresse IP est autorisée sur le serveur,</li>"
        "<li>que cet applicatif est compatible avec le serveur,</li><li><a href=\"") + id +
        QStringLiteral("\">les paramètres de connexion</a></li></ul><div style=\"color: red;\" id=\"IDErreurConnexion\" title=\"") +
        id + QStringLiteral("\">Voir la dernière erreur</div></div>"));
    EXPECT_FALSE(html.contains(QStringLiteral("<c>")));
}

TEST_F(ServeurModele, StateCaptionsOfAConnectedServer)
{
    // the captions of states 2 and 3 through the base's table
    struct TEtatFixe : TServeurEssai
    {
        using TServeurEssai::TServeurEssai;
        // Replaces the computed state with a chosen one, so the captions can be read without
        // connecting anything.
        TypeEtatServeurAdministre GetEtat() override { return Etat; }
        TypeEtatServeurAdministre Etat = E::ESA_Arrete;
    };
    const RefPtr<IInformationApplication> console = InformationEssai({7, 1, 2, 5});
    std::unique_ptr<TEtatFixe, FreeObjectDeleter> s(NewObject<TEtatFixe>(
        nullptr, 0, QString(), Verrou.Get(), Queue.Get(), console.Get(), nullptr, false, QString(), QString(),
        TypeGenreApplicationVelloria::GAV_ServeurDonnees, nullptr));
    QString image, libelle;
    s->GetImageEtLibelleEtat(image, libelle);
    EXPECT_EQ(image, QStringLiteral("DiodeRouge"));
    EXPECT_EQ(libelle, QStringLiteral("Arrêté"));
    s->Etat = E::ESA_EnService;
    s->GetImageEtLibelleEtat(image, libelle);
    EXPECT_EQ(image, QStringLiteral("DiodeVerte"));
    EXPECT_EQ(libelle, QStringLiteral("En service"));
    // EstAccessible is the negation of EstEteint, so a server in service must count as reachable.
    EXPECT_TRUE(s->EstAccessible());
}

TEST_F(ServeurModele, ForcedRefreshWithDelayAndDeadline)
{
    // Stands in for the real clock, so delays pass without waiting.
    THorlogeEssai horloge;
    auto s = Creer();
    const RefPtr<TCompteurActualisations> compteur(NewObject<TCompteurActualisations>());
    s->AjouterActualisable(compteur.Get(), true);
    s->ActiverActualisation(true);
    // Moves the clock first, then runs the queue until Traiter returns true, then once more.
    // Changing the clock alone would run nothing.
    const auto avancer = [&](uint64_t AMs) {
        horloge.Maintenant += AMs;
        while (!Queue->Traiter(true)) {}
        Queue->Traiter(true);
    };
    // every 300 ms until 1000 ms: at 300, 600, 900 and the one queued at 900 runs at 1200
    s->ForcerActualisationPendant(1000, 300);
    // These two steps bring the clock to 299 ms, one short of the delay: the first refresh must
    // not come at once or early.
    avancer(0);
    avancer(299);
    EXPECT_EQ(compteur->Nombre, 0);
    QList<int> vus;
    for (int i = 0; i < 6; ++i) {
        // The first step adds the missing millisecond, the others a whole delay, so the readings
        // are taken at 300, 600, 900, 1200, 1500 and 1800 ms. The count stays at 4 from 1200 on
        // because nothing is queued again past the deadline.
        avancer(i == 0 ? 1 : 300);
        vus << compteur->Nombre;
    }
    EXPECT_EQ(vus, (QList<int>{1, 2, 3, 4, 4, 4}));
    EXPECT_FALSE(Queue->ContientTraitements());

    // switching the refresh off drops what is queued
    compteur->Nombre = 0;
    // The deadline is far away here, so only switching the refresh off can explain why the count
    // stays at 1.
    s->ForcerActualisationPendant(10000, 300);
    avancer(300);
    EXPECT_EQ(compteur->Nombre, 1);
    s->ActiverActualisation(false);
    avancer(300);
    avancer(300);
    EXPECT_EQ(compteur->Nombre, 1);
    EXPECT_FALSE(Queue->ContientTraitements());

    // a job queued for an entity that goes meanwhile does nothing
    s->ActiverActualisation(true);
    s->ForcerActualisation(true, 0, 300);
    // Destroys the entity while its job is still queued. The queue belongs to the fixture and
    // outlives it, so the job must have dropped its pointer by the time it is run.
    s.reset();
    avancer(300);
    EXPECT_FALSE(Queue->ContientTraitements());
}

TEST_F(ServeurModele, LockingForgetsTheTokenAndTheCredentials)
{
    auto s = Creer();
    QList<bool> delogins;
    struct TAbonne
    {
        QList<bool>* Liste;
        void DeLogin(bool A) { Liste->append(A); }
    } abonne{&delogins};
    s->GetInvocateurLogin()->Abonner(Methode<&TAbonne::DeLogin>(&abonne), false);
    // A new model starts locked, so it is unlocked before anything is memorised.
    EXPECT_TRUE(s->Verrouille);
    s->SetVerrouille(false);
    s->GetMemorisationJeton()->Memoriser(TGUID::Creer());
    s->MemoriserIdentifiants(QStringLiteral("admin"), QStringLiteral("secret"));
    s->SetVerrouille(true);
    EXPECT_FALSE(s->GetMemorisationJeton()->EstMemorise());
    EXPECT_FALSE(s->IdentifiantsMemorises());
    // A single entry, true: unlocking announced no logout, and locking announced one with itself
    // as the cause.
    EXPECT_EQ(delogins, QList<bool>{true});

    QString login, mdp;
    // Locking has just emptied the memory, so this failure comes from the empty password alone: a
    // login without one is not given back.
    s->MemoriserIdentifiants(QStringLiteral("admin"), QString());
    EXPECT_FALSE(s->RecupererIdentifiantsMemorises(login, mdp));
    s->MemoriserIdentifiants(QStringLiteral("admin"), QStringLiteral("secret"));
    ASSERT_TRUE(s->RecupererIdentifiantsMemorises(login, mdp));
    EXPECT_EQ(login + mdp, QStringLiteral("adminsecret"));
    EXPECT_FALSE(s->RecupererIdentifiantsMemorises(login, mdp));   // used once
    // abonne is declared after s and so destroyed before it; unsubscribing keeps the model from
    // holding a pointer to it.
    s->GetInvocateurLogin()->Desabonner(Methode<&TAbonne::DeLogin>(&abonne));
}

TEST_F(ServeurModele, AServiceTheServerDoesNotOfferIsNamed)
{
    auto s = Creer();
    const TGUID g = TGUID::FromString(QStringLiteral("{FC1D84A2-E778-405E-9634-58BD2834E883}"));
    EXPECT_FALSE(s->ServiceEstRecense(g));
    try {
        s->GetServiceDeGuid(g);
        FAIL();
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), QStringLiteral("Service non recensé {FC1D84A2-E778-405E-9634-58BD2834E883}"));
    }
}

// The model's sessions: the console's own session under the login token, its identity and rights
// from the fillers the model registered; locking closes it.
TEST_F(ServeurModele, SessionDeLaConsoleEtDroitDArret)
{
    auto s = Creer();
    // With no session open the right is refused: the question answers false, the check raises.
    EXPECT_FALSE(s->PeutArreterServeur());
    EXPECT_EQ(MessageDe([&] { s->VerifierDroitArretServeur(); }), "Exception: Droits insuffisants");

    const TGUID jeton = TGUID::Creer();
    s->GetMemorisationJeton()->Memoriser(jeton);
    // that identity received from the server opens nothing: only the model chooses it
    EXPECT_EQ(s->OuvrirSessionClientConsole(uint32_t(IdentAdminServeurAnonyme)), nullptr);
    EXPECT_EQ(s->GetGestionSessions()->GetAccesseurSessionCourante()->GetSessionCourante(), nullptr);
    EXPECT_FALSE(s->PeutArreterServeur());
    const RefPtr<ISessionUtilisateur> anonyme = s->OuvrirSessionAdministrateurAnonyme();
    // The session takes the memorised token as its identifier, which is why the token has to be
    // there before the session is opened.
    EXPECT_EQ(anonyme->GetIdSession(), jeton);
    EXPECT_EQ(s->GetGestionSessions()->GetAccesseurSessionCourante()->GetSessionCourante(), anonyme);
    EXPECT_EQ(anonyme->GetQui()->GetIdentite(3), "Admin");
    EXPECT_TRUE(s->PeutArreterServeur());
    EXPECT_NO_THROW(s->VerifierDroitArretServeur());
    // The right to stop the server does not bring access to e-mail archiving with it.
    EXPECT_FALSE(ExtensionSession<IDroitAdministrationServeur>(anonyme.Get())->AccesArchivageEmails());

    // A user of the server's base once the model has its manager: rights follow the base.
    TBaseUTIEssai base;
    const uint32_t u = base.Utilisateur(QStringLiteral("chef"), {TypeFonctionUtilisateur::FU_SuperAdministrateur});
    const RefPtr<IGestionBaseUtilisateurs> gestion(NewObject<TGestionBaseUtilisateursEssai>(base.Base.get()));
    s->SetGestionBaseUtilisateurs(gestion.Get());
    // Utilisateur returns a number while the session wants an ident, hence the conversion through
    // the base.
    const RefPtr<ISessionUtilisateur> chef = s->OuvrirSessionClientConsole(base->XiUtilisateur()->IdentDeNumero(u));
    // Opening the new session closed the previous one, whose reference is still held here but no
    // longer answers.
    EXPECT_THROW(anonyme->GetIdSession(), Exception);
    EXPECT_TRUE(s->PeutArreterServeur());
    EXPECT_TRUE(ExtensionSession<IDroitGestionSecuriteUTI>(chef.Get())->EstSuperAdministrateur());

    // The model is still locked at this point, so it is unlocked first to make the next call a
    // real change.
    s->SetVerrouille(false);
    s->SetVerrouille(true);
    EXPECT_EQ(s->GetGestionSessions()->GetAccesseurSessionCourante()->GetSessionCourante(), nullptr);
    EXPECT_THROW(chef->GetIdSession(), Exception);
    EXPECT_FALSE(s->PeutArreterServeur());
    // The manager works on base, which is destroyed before s. Without this release the model would
    // keep a manager over a base that no longer exists.
    s->SetGestionBaseUtilisateurs(nullptr);
}

// Only a peer whose attributes meet the mask (8: bit 3) forwards its disconnection notices to the
// receiver, and none does once the manager is gone.
TEST(GestionNotificationsDeconnexion, MasqueDesAttributs)
{
    const RefPtr<TRecepteurDeconnexionsEssai> recepteur(NewObject<TRecepteurDeconnexionsEssai>());
    const RefPtr<TInterlocuteur> console(NewObject<TInterlocuteur>(1));
    // 8 | 2 is 10, and 10 & 8 is 8, so this peer meets the mask in spite of its extra bit. The
    // next one has 4, and 4 & 8 is 0, so it is left out.
    const RefPtr<TInterlocuteur> base(NewObject<TInterlocuteur>(8 | 2));
    const RefPtr<TInterlocuteur> autre(NewObject<TInterlocuteur>(4));
    auto invocateur = [](TInterlocuteur* AInterlocuteur) {
        return AInterlocuteur->GetGestionnaireInvocateursMultiplesCS()->GetInvocateur<INotifCSDeconnexion>();
    };
    // Created before any peer is connected, so it must subscribe as each one arrives. Held by
    // pointer so that the test can destroy it midway.
    auto gestion = std::make_unique<TGestionNotificationsDeconnexion>(console.Get(), recepteur.Get(), 8);
    ConnecterInterlocuteurs(console.Get(), base.Get());
    ConnecterInterlocuteurs(console.Get(), autre.Get());
    EXPECT_EQ(invocateur(base.Get())->NombreAbonnes(), 1);
    EXPECT_EQ(invocateur(autre.Get())->NombreAbonnes(), 0);
    invocateur(base.Get())->Invoquer()->SurDeconnexionImminente(TypeModeDeconnexionApplicatif::MDA_ArretFonctionServeur);
    // Nobody is subscribed on this peer, so its notice goes nowhere and the list keeps only the
    // mode sent by base.
    invocateur(autre.Get())->Invoquer()->SurDeconnexionImminente(TypeModeDeconnexionApplicatif::MDA_Silencieux);
    EXPECT_EQ(recepteur->Modes, QList<int>{int(TypeModeDeconnexionApplicatif::MDA_ArretFonctionServeur)});

    // the peer leaves and comes back: followed
    DeconnecterInterlocuteurs(console.Get(), base.Get());
    EXPECT_EQ(invocateur(base.Get())->NombreAbonnes(), 0);
    ConnecterInterlocuteurs(console.Get(), base.Get());
    EXPECT_EQ(invocateur(base.Get())->NombreAbonnes(), 1);
    // gone while the peer is still connected: subscribed to nothing
    gestion.reset();
    EXPECT_EQ(invocateur(base.Get())->NombreAbonnes(), 0);
    // The manager also followed the console's own connections, and that subscription must end with
    // it.
    EXPECT_EQ(console->GetAbonnes()->NombreAbonnes(), 0);
    // Both peers are still connected to the console here, so all three are marked disconnected
    // before their references go.
    for (TInterlocuteur* i : {console.Get(), base.Get(), autre.Get()}) i->SetConnecte(false);
}
