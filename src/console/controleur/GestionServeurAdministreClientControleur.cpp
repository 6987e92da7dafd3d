/*
 * Links the console to the controller and derives from that link the login, the console's user
 * base and the access to the administration pages. The constructor builds the client, the
 * interlocutor and the module; AfterConstruction adds the base, the login manager and the state
 * machine, which it activates near the end. Peer losses, the lock and the user's action then move
 * the machine, and GetEtatConnexionControleur reduces its state to one number read by the title,
 * the action and the pages. BeforeDestruction takes the whole apart, users before what they use.
 * The leaf brings the connection parameters and the pages, whose screens are looked up by key in a
 * table shared by the process.
 */
#include "console/controleur/GestionServeurAdministreClientControleur.h"
#include "CommunProduits/Affichage/boutons/Action.h"
#include "application/ApplicationVelloria.h"
#include "application/parametres/InstanciateursCommuns.h"
#include "application/parametres/ParametresConnexionServiceNTClient.h"
#include "application/parametres/PersistanceParametresApplicatif.h"
#include "baseutilisateurs/DroitsFonctionnelsAdmin.h"
#include "baseutilisateurs/GestionBaseUtilisateurs.h"
#include "baseutilisateurs/InstanciateurBaseUTI.h"
#include "baseutilisateurs/Utilisateur.h"
#include "baseutilisateurs/BaseXiUTI.h"
#include "communication/AbonneurInterlocuteur.h"
#include "communication/AttenteMaxInterlocuteur.h"
#include "communication/GestionChiffrementAsymSecretChiffrementSymetriqueClient.h"
#include "communication/Interlocuteur.h"
#include "communication/InvocateursInterlocuteur.h"
#include "core/DictionnaireExtensions.h"
#include "console/users/GestionASParametresAffichage.h"
#include "database/base/SerialisateursArticles.h"
#include "database/base/SessionDeTravail.h"
#include "core/system/DossiersDuSysteme.h"
#include "core/system/LigneDeCommande.h"
#include "core/system/Path.h"
#include "serialisation/ContexteSerialisation.h"
#include "servers/GestionNotificationsDeconnexion.h"
#include "servers/GestionnaireLoginClientVelloria.h"
#include "servers/MessagesServeur.h"
#include "sessions/login/ServicesLoginVelloria.h"
#include "sessions/sessions/RemplisseursSessionAdministratif.h"
#include "sessions/sessions/SessionUtilisateur.h"
#include "sessions/tcp/ConnecteurReseau.h"
#include "sessions/tcp/InterlocuteurReseau.h"
#include <QCoreApplication>
#include <QHash>
#include <QLoggingCategory>

namespace {

// "console.controleur.info=true" in QT_LOGGING_RULES shows the user base read at each login.
Q_LOGGING_CATEGORY(LogControleur, "console.controleur", QtWarningMsg)

using ECC = TypeEtatClientControleurMD;

// The controller serves the user base and its secret to the peer of these attributes.
constexpr int32_t MasqueServeurBaseUtilisateurs = 8;
// The console's copy of the base is published beside the controller's peer, whose commands it
// then receives.
constexpr int32_t GenreInterlocuteurBase = 8;

// The table is created at the first call, so a screen can register itself during static
// initialisation, whatever the order in which the source files are initialised.
QHash<QString, TFabriqueInstanciateurPageControleur>& InstanciateursPages()
{
    static QHash<QString, TFabriqueInstanciateurPageControleur> table;
    return table;
}

// Both bounds are included, and the test relies on the order of the enumerators: inserting or
// moving a state changes what SetVerrouille and EstConnecte accept.
bool EntreEtats(ECC AEtat, ECC ADebut, ECC AFin)
{
    return Ordinal(AEtat) >= Ordinal(ADebut) && Ordinal(AEtat) <= Ordinal(AFin);
}

// A page's frame comes from the screen registered under its key when the page is shown; none:
// the main window shows the page's caption.
class TInstanciateurFramePageControleur : public TInstanciateurFrameAS
{
    VW_CLASS(TInstanciateurFramePageControleur, TInstanciateurFrameAS)
public:
    TInstanciateurFramePageControleur(TEntiteAdministrable* AEntite, const QString& ACle) : inherited(AEntite), FCle(ACle) {}
    QWidget* CreerFrame(QWidget* AOwner) override
    {
        const auto i = InstanciateursPages().constFind(FCle);
        if (i == InstanciateursPages().constEnd() || !*i) return nullptr;
        // The cast holds because CreerCollectionAffichage of the leaf is what creates this object,
        // with itself as entity. The registered function runs at each request for a frame, so a
        // screen registered after the pages were built is still found.
        const RefPtr<IInstanciateurFrameAS> instanciateur =
            (*i)(static_cast<TGestionServeurAdministreClientControleurServeurMD*>(FEntite));
        return instanciateur ? instanciateur->CreerFrame(AOwner) : nullptr;
    }

private:
    QString FCle;
};

} // namespace

// The controller's peer going moves the machine; the rest of the interlocutor's news is not ours.
class TAbonneInterlocuteurClientControleur : public TAvecInterfaces<TObjetInterfacable, IAbonneInterlocuteur>
{
    VW_CLASS(TAbonneInterlocuteurClientControleur, TObjetInterfacable)
public:
    explicit TAbonneInterlocuteurClientControleur(TGestionServeurAdministreClientControleur* AEntite)
        : inherited(true), FEntite(AEntite) {}
    // The subscriber is reference counted and may live longer than the entity. Once this is
    // called, a late disconnection finds a null pointer and does nothing.
    void Oublier() { FEntite = nullptr; }
    // the machine reads the peer's services from its idle step
    void SurConnexion(RefPtr<IInterlocuteur>) override {}
    void SurDeconnexion(RefPtr<IInterlocuteur> AInterlocuteur) override
    {
        if (FEntite) FEntite->SurDeconnexionPair(AInterlocuteur.Get());
    }
    void SurVerificationContraintesApplicatives(const TGUID&) override {}
    void SurAjoutIdentifiantImage(const TGUID&) override {}
    void SurSuppressionIdentifiantImage(const TGUID&) override {}
    void SurTrace(const QString&) override {}
    void SurErreur(RefPtr<IInterlocuteur>, const QString&) override {}
    void SurEnvoiNotification(RefPtr<IInterlocuteur>, const TGUID&, int32_t, bool&) override {}

private:
    TGestionServeurAdministreClientControleur* FEntite;
};

// --- the entity

TGestionServeurAdministreClientControleur::TGestionServeurAdministreClientControleur(
    IPersistanceParametresApplicatif* AStockage, IVerrouillageAdministrationAuthentification* AVerrouillage,
    IGestionTraitementDiffere* AGestionTraitementDiffere, IInformationApplication* AInformationConsole,
    const QString& ACheminServeur, ISessionsClientsHttp* ASessionsHttp, IAttente* AAttente)
    : inherited(AVerrouillage, AGestionTraitementDiffere, AInformationConsole, false, QStringLiteral("IconeConsoleChoixPlanning"),
                QStringLiteral("IconeConsoleChoixPlanning64"), TypeGenreApplicationVelloria::GAV_Controleur, AAttente),
      FStockage(AStockage),
      FSessionsHttp(ASessionsHttp),
      FCheminServeur(ACheminServeur),
      FDernierLogin(TypeLoginChiffre::Create(QString()))
{
    Nom = QStringLiteral("Gestion des plannings");
    IdentifiantUnique = QStringLiteral("CONTROLEUR");
    InformationApplication = AInformationConsole;
    // the client and its keep-alive: a controller that vanishes without closing is noticed
    FClient = RefPtr<TVwClient>(NewObject<TVwClient>(AInformationConsole));
    FClient->SetPortDistant(TVwClient::PortControleur);
    // Without console information the client keeps its own default kind and product; the rest of
    // the construction goes on.
    if (AInformationConsole) {
        FClient->SetGenreApplication(AInformationConsole->GetGenre());
        FClient->SetGenreProduit(AInformationConsole->GetProduit());
    }
    FClient->SetKeepAlive(true);
    // the network stack over the client
    FTimeout = RefPtr<IGestionAttenteMaxInterlocuteur>(NewObject<TTimeoutInterlocuteur>());
    const RefPtr<IFabriqueInvocateursInterlocuteurs> fabrique(
        NewObject<TFabriqueInvocateursInterlocuteurs>(MasqueInvocateurs, AAttente, FTimeout.Get()));
    // The layers are stacked from the bottom: the connector takes the client and the factory of
    // invokers, then the interlocutor takes the connector. FTimeout is given to that factory and
    // also kept by the entity.
    const RefPtr<TConnecteurReseau> connecteur(
        NewObject<TConnecteurReseau>(static_cast<ICommuniquantReseau*>(FClient.Get()), fabrique.Get()));
    FConnecteur = RefPtr<IInterface>(static_cast<IConnecteurReseau*>(connecteur.Get()));
    FInterlocuteur = RefPtr<IInterlocuteur>(NewObject<TInterlocuteurReseau>(AttributsInterlocuteur, connecteur.Get()));
    FAbonneur = RefPtr<IAbonneurInterlocuteur>(NewObject<TAbonneurInterlocuteur>(FInterlocuteur.Get()));
    FModule = RefPtr<TModuleClientControleurMD>(NewObject<TModuleClientControleurMD>(AInformationConsole, this, FClient.Get()));
    // The action has no owner here, so BeforeDestruction deletes it. Its initial text is replaced
    // as soon as ActualiserActionConnexion runs, from the connection state.
    ActionConnexion = new TAction();
    ActionConnexion->setText(QStringLiteral("Se connecter"));
    ActionConnexion->OnUpdate = TNotifyEvent::De<&TGestionServeurAdministreClientControleur::ActualiserActionConnexion>(this);
    ActionConnexion->OnExecute = TNotifyEvent::De<&TGestionServeurAdministreClientControleur::ExecuterActionConnexion>(this);
}

TGestionServeurAdministreClientControleur::~TGestionServeurAdministreClientControleur() = default;

// What calls the leaf's own operations is built once the object is whole.
void TGestionServeurAdministreClientControleur::AfterConstruction()
{
    IInformationApplication* information = GetInformationConsole();
    // This reaches the leaf's override, which a call from the constructor would not do. The leaf
    // reads FParametres as soon as this method returns to it.
    CreerParametresConnexion();
    FAbonneInterlocuteur = NewObject<TAbonneInterlocuteurClientControleur>(this);
    // The subscription precedes SetConnecte(true) below, so that no disconnection of the
    // controller's peer can pass before the entity listens.
    FInterlocuteur->GetAbonnes()->Abonner(FAbonneInterlocuteur.Get(), false);

    // the console's copy of the network user base, read from the controller at each login
    const RefPtr<IFournisseurInterlocuteur> fournisseur(NewObject<TFournisseurInterlocuteur>(FInterlocuteur.Get()));
    const RefPtr<IGestionChiffrementAsymSecretChiffrementSymetrique> chiffrement(
        NewObject<TGestionChiffrementAsymSecretChiffrementSymetriqueClient>(fournisseur.Get(), MasqueServeurBaseUtilisateurs));
    const RefPtr<TInstanciateurBaseUTIMDClient> instanciateur(NewObject<TInstanciateurBaseUTIMDClient>(
        information, nullptr, nullptr, chiffrement.Get(), uint8_t(2), uint8_t(2), fournisseur.Get(), GenreInterlocuteurBase));
    // the base's screens ask it who the logged-in operator is
    instanciateur->SetFournisseurSession(static_cast<IGestionSessionsUtilisateurs*>(GetGestionSessions()));
    // The process's shared invoker manager is used when the extensions offer one. Otherwise the
    // entity makes its own and keeps it in FInvocateursBase, since the user base receives only a
    // bare pointer: that member must stay alive until FGestionBase is released.
    TGestionnaireInvocateursMultiples* invocateurs = nullptr;
    if (const RefPtr<IGestionGlobaleEvenements> globale = ExtensionProcessus<IGestionGlobaleEvenements>())
        invocateurs = globale->GetGestionnaireInvocateurs();
    if (!invocateurs) {
        FInvocateursBase = std::make_unique<TGestionnaireInvocateursMultiples>(TypeGestionExceptionInvocationMultiple::geiAbandonner);
        invocateurs = FInvocateursBase.get();
    }
    FGestionBase = NewObject<TGestionBaseUtilisateurs>(information, instanciateur.Get(), invocateurs, nullptr, QString(), QString(),
                                                       uint8_t(0));
    SetGestionBaseUtilisateurs(FGestionBase.Get());
    FDroits = RefPtr<IGestionDroitsFonctionnelsAdmin>(NewObject<TGestionDroitsFonctionnelsAdmin>(FGestionBase.Get()));
    // the users list's display settings, in the application-level file the data servers share
    if (const RefPtr<IListePersistanceParametresApplicatif> fichiers = ExtensionProcessus<IListePersistanceParametresApplicatif>())
        NewObject<TGestionASParametresAffichage>(this, nullptr, fichiers->GetPersistance(TypeNiveauDossierSpecial::NDS_Application).Get());

    // the login client of the controller's protocol, the one the machine's logins go through
    FManagerLogin = NewObject<TManagerGestionnairesLoginClient>();
    const RefPtr<IInterlocuteur> interlocuteur = FInterlocuteur;
    // The first function holds a bare pointer to the module, so this login client must be released
    // before FModule, as BeforeDestruction does. The second holds a counted reference, which keeps
    // the interlocutor alive as long as the login client exists.
    FGestionnaireLogin = NewObject<TGestionnaireLoginClientVelloria>(
        information, FModule->NotifDeconnexion(), FClient.Get(), 0, GetGestionSessions(),
        [module = FModule.Get()] { return module->IdentServeurDonnees(); }, GetMemorisationJeton(), FGestionBase.Get(), nullptr,
        [interlocuteur](int32_t AMasque) { return TrouverInterlocuteurConnecteAvecAttributs(interlocuteur.Get(), AMasque); });
    FManagerLogin->Ajouter(CleGestionnaireLoginClientVelloria(), FGestionnaireLogin.Get());

    // One information object is shared by the machine, the login answers, the leaf's connection
    // and GetEtatConnexionControleur, which reads from it whether attempts are under way.
    FInformations = NewObject<TInformationsMachineAEtats>(false);
    FMachine = NewObject<TMachineAEtatsClientControleurMD>(this, FInterlocuteur.Get(), FClient.Get(), FInformations.Get(),
                                                           Verrouillage.Get(), FManagerLogin.Get(), FGestionBase.Get());
    // The module exists since the constructor but the machine only from here, so the link is set
    // afterwards; BeforeDestruction clears it before releasing the machine.
    FModule->SetMachine(FMachine.Get());
    FReponseLogin = NewObject<TGestionReponseLoginClientControleur>(FManagerLogin.Get(), FMachine.Get(), FInformations.Get(), this);
    // The entity listens to its own invoker: SurMemorisationLogin only broadcasts, and it is this
    // subscription that brings the login to FDernierLogin.
    GetInvocateurMemorisationLogin()->Abonner(
        TEvenementMemorisationLogin::De<&TGestionServeurAdministreClientControleur::SurMemorisationLoginEntite>(this), false);
    GetInvocateurLogin()->Abonner(TEvenementDeLogin::De<&TGestionServeurAdministreClientControleur::SurDeLogin>(this), false);
    // the messages of the module and the login answers, shown while the entity is displayed
    NewObject<TGestionASMessages>(this);
    NewObject<TAfficheurMessagesServeurAS>(this);
    // what crosses the wire with the controller's base is made again here by its class name
    TSerialisateurArticle::DeclarerMetaInfoClasse();
    TSerialisateurNumeroArticle::DeclarerMetaInfoClasse();
    TSerialisateurNumeroEtGenreArticle::DeclarerMetaInfoClasse();
    TGestionDonneesAnnexesNetBase::DeclarerMetaInfoClasse();
    FNotificationsDeconnexion =
        std::make_unique<TGestionNotificationsDeconnexion>(FInterlocuteur.Get(), FModule->NotifDeconnexion(), AttributsPairControleur);
    // the interlocutor takes the controller's connections; the machine opens and closes the client
    FInterlocuteur->SetConnecte(true);
    // Activated once the login manager, the user base, the login answers and the subscriptions are
    // in place. The leaf's FConnexion does not exist yet, which the null test in
    // ConnecterOuDeconnecter allows for.
    FMachine->Activer();
    inherited::AfterConstruction();
}

// The leaf's version has already released its own objects when this runs. From here listeners are
// cut first, then the traffic is stopped, then the objects are released from the users down to the
// client. Each pointer is cleared as it goes, because several methods test them for null.
bool TGestionServeurAdministreClientControleur::BeforeDestruction()
{
    if (FAbonneur) FAbonneur->Detacher();
    // The token and the session go while the interlocutor and the login subscriptions are still
    // there.
    GetMemorisationJeton()->Oublier();
    GetGestionSessions()->FermerSessionCourante();
    // It was built on the interlocutor and the module's notifications, so it goes before either of
    // them.
    FNotificationsDeconnexion.reset();
    if (FInterlocuteur) {
        FInterlocuteur->Activer(false);
        if (FAbonneInterlocuteur) FInterlocuteur->GetAbonnes()->Desabonner(FAbonneInterlocuteur.Get());
    }
    if (FAbonneInterlocuteur) FAbonneInterlocuteur->Oublier();
    // The machine is stopped before the client is closed below, so that this closing is not taken
    // by it for a lost connection to restore.
    if (FMachine) FMachine->Desactiver();
    GetInvocateurMemorisationLogin()->Desabonner(
        TEvenementMemorisationLogin::De<&TGestionServeurAdministreClientControleur::SurMemorisationLoginEntite>(this));
    GetInvocateurLogin()->Desabonner(TEvenementDeLogin::De<&TGestionServeurAdministreClientControleur::SurDeLogin>(this));
    // A failure to close must not leave this method: the releases that follow have to run whatever
    // the state of the network.
    try {
        FClient->Desactiver(TypeContexteDesactivation::Create(TypeModeDeconnexionApplicatif::MDA_Aucun, false), true);
    } catch (const std::exception&) {
        // going anyway
    }
    if (FInterlocuteur) FInterlocuteur->SetConnecte(false);
    // The login answers refer to the manager, the machine and the information object, so they go
    // first. The manager is then emptied, which drops its entry for the login client before the
    // entity drops its own reference.
    FReponseLogin = nullptr;
    if (FManagerLogin) FManagerLogin->Vider();
    FGestionnaireLogin = nullptr;
    FManagerLogin = nullptr;
    if (FModule) FModule->SetMachine(nullptr);
    FMachine = nullptr;
    FInformations = nullptr;
    // The model is detached from the user base before LibererBase empties it, so that nothing
    // reaches a released base through the model.
    SetGestionBaseUtilisateurs(nullptr);
    FDroits = nullptr;
    if (FGestionBase) FGestionBase->LibererBase();
    FGestionBase = nullptr;
    FModule = nullptr;
    FAbonneur = nullptr;
    FInterlocuteur = nullptr;
    FConnecteur = nullptr;
    FClient = nullptr;
    LibererParametresConnexion();
    delete ActionConnexion;
    // SignalerChangementEtat tests this pointer and skips the action once it is null.
    ActionConnexion = nullptr;
    return inherited::BeforeDestruction();
}

TInterlocuteurReseau* TGestionServeurAdministreClientControleur::Interlocuteur() const
{
    return dynamic_cast<TInterlocuteurReseau*>(FInterlocuteur.Get());
}

QString TGestionServeurAdministreClientControleur::GetLibelleEtatConnexion()
{
    return LibelleEtatConnexionControleur(GetEtatConnexionControleur());
}

// Reading the state is also what publishes it: a value different from the last one published is
// recorded and notified to the entity's observers. The client is asked whether it is connected
// only if it is active, and a missing machine counts as a suspended search, so the call works
// before the machine exists and after it is gone.
uint8_t TGestionServeurAdministreClientControleur::GetEtatConnexionControleur()
{
    const bool actif = FClient && FClient->EstActif();
    const bool tentatives = FInformations && (FInformations->TentativesActives() || FInformations->EstEnModeRetablissementConnexion());
    const uint8_t etat = EtatConnexionControleur(bool(FInterlocuteur), actif, actif && FClient->EstConnecte(),
                                                 FMachine ? FMachine->GetEtat() : ECC::ECC_RechercheSuspendue, tentatives);
    // Observers read the state again from their handlers; the flag lets those nested calls return
    // without notifying. Going from 3 to 4 records 4 and notifies once. If a handler then reads 2,
    // it gets 2 but 4 stays recorded, so the next call from outside still sees a difference and
    // notifies it.
    if (etat != FDernierEtatConnexion && !FEnNotification) {
        FDernierEtatConnexion = etat;
        if (etat == 4 && FGestionBase && FGestionBase->GetBaseXi())
            qCInfo(LogControleur, "Base des utilisateurs du contrôleur chargée : %d utilisateurs",
                   int(FGestionBase->GetBaseXi()->XiUtilisateur()->NbArticles()));
        FEnNotification = true;
        try {
            Notifier(TypeEvenementServeurAdministre::ESAd_SurChangementEtat);
        } catch (...) {
            // Left set after an exception, the flag would silence every later change.
            FEnNotification = false;
            throw;
        }
        FEnNotification = false;
    }
    return etat;
}

void TGestionServeurAdministreClientControleur::SetVerrouille(bool AVerrouille)
{
    inherited::SetVerrouille(AVerrouille);
    // The base class can set the lock while there is no machine; only the inherited part applies
    // then.
    if (!FMachine) return;
    const ECC e = FMachine->GetEtat();
    // Locking brings a logged-in machine back to the connected state without cutting the link, and
    // unlocking moves it on to ConnexionPrete. In any other state, such as a search for the
    // controller, the lock leaves the machine where it is. The state was read once above, so only
    // one of the two moves can happen.
    if (AVerrouille && EntreEtats(e, ECC::ECC_ConnexionPrete, ECC::ECC_EnEdition))
        FMachine->SetEtat(ECC::ECC_ConnecteAuControleur);
    else if (!AVerrouille && e == ECC::ECC_ConnecteAuControleur)
        FMachine->SetEtat(ECC::ECC_ConnexionPrete);
    SignalerChangementEtat();
}

// The answer comes from the machine's state, not from the client: an open link is not enough while
// the machine is outside this range. Unlike GetEtatConnexionControleur, this call notifies
// nothing.
bool TGestionServeurAdministreClientControleur::EstConnecte()
{
    return FMachine && EntreEtats(FMachine->GetEtat(), ECC::ECC_ConnexionPrete, ECC::ECC_EnEdition);
}

QString TGestionServeurAdministreClientControleur::GetTitre()
{
    IInformationApplication* c = GetInformationConsole();
    QString titre = c ? c->GetNomAvecVersion(4, 2) : QString();
    // the user's name only while logged in: a lost connection leaves the session behind, dead
    if (GetEtatConnexionControleur() != 4) return titre;
    const RefPtr<IAccesseurLectureSessionCourante> accesseur = GetGestionSessions()->GetAccesseurSessionCourante();
    const RefPtr<ISessionUtilisateur> session = accesseur ? accesseur->GetSessionCourante() : nullptr;
    // The title gains " - " and the user's identity only for an operator of the network user base;
    // a session with another kind of identity leaves it as it is.
    if (session)
        if (auto* qui = dynamic_cast<TQuiUTI*>(session->GetQui())) titre += QStringLiteral(" - ") + qui->GetIdentite(5);
    return titre;
}

// A controller that is not logged in shows no administration page, so the console's lock may
// go without a login: the machine then asks for one.
bool TGestionServeurAdministreClientControleur::Deverrouiller()
{
    // True means that the lock is off on return, including when it was off already. When a lock is
    // shared through Verrouillage, it is changed there rather than on this entity alone.
    if (!Verrouille) return true;
    if (GetEtatConnexionControleur() == 4) return false;
    if (Verrouillage) Verrouillage->SetVerrouille(false);
    else SetVerrouille(false);
    return true;
}

bool TGestionServeurAdministreClientControleur::EstDisponible()
{
    // The state is read before the inherited test, so a change is notified even when that test
    // answers no.
    const uint8_t e = GetEtatConnexionControleur();
    return inherited::EstDisponible() && (e == 3 || e == 4);
}

void TGestionServeurAdministreClientControleur::DeclarerInstanciateursSession()
{
    // the administrative identity and the filler, over the network user base (through the model's
    // access, which lets it go before the model does); no anonymous one
    DeclarerInstanciateursSessionAdministratifs(GetGestionSessions(), GetAccesBaseUtilisateurs(), false);
}

// The result is null both without an interlocutor and when no connected one has these attributes,
// so callers must test it, as SurDeLogin does.
RefPtr<IInterlocuteur> TGestionServeurAdministreClientControleur::GetInvocateur(int32_t AAttributs)
{
    return FInterlocuteur ? TrouverInterlocuteurConnecteAvecAttributs(FInterlocuteur.Get(), AAttributs) : nullptr;
}

void TGestionServeurAdministreClientControleur::ActualiserActionConnexion(QObject*)
{
    QString caption;
    bool actif = false;
    LibelleActionConnexionControleur(GetEtatConnexionControleur(), caption, actif);
    ActionConnexion->setText(caption);
    ActionConnexion->setEnabled(actif);
}

void TGestionServeurAdministreClientControleur::ExecuterActionConnexion(QObject*)
{
    // In state 3 the lock has to go before the action continues. Deverrouiller reads the state
    // again, and if it has become 4 in the meantime it refuses and the click has no effect.
    if (GetEtatConnexionControleur() == 3 && !Deverrouiller()) return;
    ConnecterOuDeconnecter();
    SignalerChangementEtat();
}

void TGestionServeurAdministreClientControleur::ActualiserPageAdministration(TObject*, TObjetAffichage*,
                                                                             TypeSetupObjetAffichage& ASetup)
{
    // The page stays visible in every state; only its activation follows the login, so the list of
    // pages does not change shape when the connection is lost.
    ASetup.Visible = true;
    ASetup.Actif = GetEtatConnexionControleur() == 4;
}

void TGestionServeurAdministreClientControleur::SurMemorisationLogin(const TypeLoginChiffre& ALogin)
{
    GetInvocateurMemorisationLogin()->Invoquer()(ALogin);
}

void TGestionServeurAdministreClientControleur::SurMemorisationLoginEntite(const TypeLoginChiffre& ALogin)
{
    FDernierLogin = ALogin.Dupliquer();
}

IInterface* TGestionServeurAdministreClientControleur::GetJetonEntite()
{
    return static_cast<IMemorisationJetonLogin*>(GetMemorisationJeton());
}

void TGestionServeurAdministreClientControleur::SignalerChangementEtat()
{
    // The result is dropped on purpose: the call is made to notify observers of a change. The
    // action and the display are refreshed afterwards, even when the state is the same, since the
    // lock may have changed alone.
    GetEtatConnexionControleur();
    if (ActionConnexion) ActualiserActionConnexion(nullptr);
    ForcerActualisation(true, 0, 0);
}

void TGestionServeurAdministreClientControleur::AjouterMessageServeur(const QString& AMessage, const QString& ATitre)
{
    // The message object created in AfterConstruction is found again by its type; if there is
    // none, the message is dropped.
    if (auto* messages = GetObjet<TGestionASMessages>()) messages->SurAjoutMessage(AMessage, ATitre, false);
}

void TGestionServeurAdministreClientControleur::SurDeconnexionPair(IInterlocuteur* AInterlocuteur)
{
    // The interlocutor reports other peers too; one that shares no attribute bit with the
    // controller's mask is ignored.
    if (!FMachine || !AInterlocuteur || !(AInterlocuteur->GetAttributs() & AttributsPairControleur)) return;
    // A search being suspended keeps its state: the disconnection it leads to would otherwise
    // replace it.
    if (FMachine->GetEtat() != ECC::ECC_SuspendreRecherche) FMachine->SetEtat(ECC::ECC_DeconnecteDuControleur);
}

// Only a logout caused by the lock is told to the controller, and the session must still be
// current at this point, as its identifier is what the service receives. A missing peer, proxy,
// service or session ends the method quietly, leaving the local logout unaffected.
void TGestionServeurAdministreClientControleur::SurDeLogin(bool ASurVerrouillage)
{
    if (!ASurVerrouillage) return;
    const RefPtr<IInterlocuteur> pair = GetInvocateur(AttributsPairControleur);
    if (!pair || !pair->GetListeProxies()) return;
    RefPtr<IInterface> proxy;
    if (!pair->GetListeProxies()->TryGetServiceDeGuid(GuidDInterface<IServiceLoginVelloria>(), proxy)) return;
    const RefPtr<IServiceLoginVelloria> service = Interroger<IServiceLoginVelloria>(proxy);
    const RefPtr<IAccesseurLectureSessionCourante> accesseur = GetGestionSessions()->GetAccesseurSessionCourante();
    const RefPtr<ISessionUtilisateur> session = accesseur ? accesseur->GetSessionCourante() : nullptr;
    if (!service || !session) return;
    try {
        service->SeDeloguer(session->GetIdSession());
    } catch (const std::exception&) {
        // a controller that does not answer keeps nothing open for a lost connection
    }
}

// --- the leaf

void TGestionServeurAdministreClientControleurServeurMD::AfterConstruction()
{
    // The base part must run first: it creates the parameters, the machine, the information object
    // and the module's link, all handed to the connection below.
    inherited::AfterConstruction();
    FConnexion = NewObject<TGestionConnexionClientControleur>(this, FParametres.Get(), Machine(), Informations(), Module());
    FInstanciateurServiceNT = RefPtr<IInstanciateurParametresServiceNT>(NewObject<TInstanciateurParametresServiceNTServeurMD>(
        InformationApplication.Get(), nullptr, static_cast<IGestionNetBaseUtilisateurs*>(GestionBase()),
        QCoreApplication::applicationFilePath()));
    FConnexion->SetAdresseIP(FParametres->GetAdresseIPServeur());
    FConnexion->SetPortTCP(FParametres->GetPortTCPServeur());
}

bool TGestionServeurAdministreClientControleurServeurMD::BeforeDestruction()
{
    // The connection was given the machine, the module and the parameters, so it is released
    // before the inherited method takes those away.
    FConnexion = nullptr;
    FInstanciateurServiceNT = nullptr;
    return inherited::BeforeDestruction();
}

void TGestionServeurAdministreClientControleurServeurMD::CreerParametresConnexion()
{
    FParametres = RefPtr<IParametresConnexionServiceNTClient>(NewObject<TParametresConnexionServiceNTClient>(FStockage.Get()));
}

void TGestionServeurAdministreClientControleurServeurMD::LibererParametresConnexion()
{
    FParametres = nullptr;
}

void TGestionServeurAdministreClientControleurServeurMD::ConnecterOuDeconnecter()
{
    if (FConnexion) FConnexion->ConnecterOuDeconnecter();
}

// Builds one tab for each row of the table, in its order. The labels are read as UTF-8 because of
// their accents, the keys and image names as Latin-1. A new page needs a row here and a screen
// registered under the same key.
TCollectionAffichage* TGestionServeurAdministreClientControleurServeurMD::CreerCollectionAffichage()
{
    struct TypePage
    {
        const char* Cle;
        const char* Libelle;
        const char* Image;
        bool Administration;
    };
    static const TypePage pages[] = {
        {PageConnexionControleur, "Connexion au contrôleur", "ConsoleConnexionControleur", false},
        {PageListePlannings, "Liste des plannings", "ConsoleListeServeur", true},
        {PageUtilisateursReseau, "Utilisateurs du réseau", "ConsoleUtilisateursReseau", true},
    };
    auto* collection = new TCollectionAffichage();
    for (const TypePage& p : pages) {
        const QString cle = QString::fromLatin1(p.Cle);
        auto* onglet = NewObject<TOngletAS>(collection, cle, this);
        onglet->SetLibelle(QString::fromUtf8(p.Libelle));
        onglet->SetImage(QString::fromLatin1(p.Image));
        onglet->Instanciateur = RefPtr<IInstanciateurFrameAS>(NewObject<TInstanciateurFramePageControleur>(this, cle));
        // Only the administration pages get an update handler, so the connection page stays usable
        // whatever the state. The handler is a method of the parent class, hence the conversion of
        // the pointer.
        if (p.Administration)
            onglet->SurMiseAJour = TSurMiseAJourObjetAffichage::De<&TGestionServeurAdministreClientControleur::ActualiserPageAdministration>(
                static_cast<TGestionServeurAdministreClientControleur*>(this));
        // The connection page is the one shown at the start, as the others are inactive until the
        // login.
        if (cle == QLatin1String(PageConnexionControleur)) ActiverObjetAffichage(onglet, false, ActivationProgramme);
    }
    return collection;
}

// A second registration under the same key replaces the first. Frames already created are not
// touched; the next one asked for comes from the new function.
void EnregistrerInstanciateurPageControleur(const QString& ACle, TFabriqueInstanciateurPageControleur AFabrique)
{
    InstanciateursPages().insert(ACle, std::move(AFabrique));
}

void RetirerInstanciateurPageControleur(const QString& ACle)
{
    InstanciateursPages().remove(ACle);
}

// An unknown key and an empty function give the same null result, so the caller has one case to
// test.
RefPtr<IInstanciateurFrameAS> InstanciateurPageControleur(const QString& ACle, TGestionServeurAdministreClientControleurServeurMD* AEntite)
{
    const auto i = InstanciateursPages().constFind(ACle);
    return i == InstanciateursPages().constEnd() || !*i ? RefPtr<IInstanciateurFrameAS>() : (*i)(AEntite);
}

// Without a suffix the name is ParametresControleur.xcfg; with the suffix B it is
// ParametresControleur_B.xcfg. When the dictionary has no special folders, the folder passed to
// Make is empty.
QString FichierParametresControleur()
{
    QString dossier;
    RefPtr<IDossierSpecial> dossiers;
    if (TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(dossiers) && dossiers)
        dossier = dossiers->GetDossierDonnees();
    // the console's own parameter file's suffix, so that a console run under another one keeps
    // its controller apart (the application refused a suffix leading out of the folder)
    QString nom = QStringLiteral("ParametresControleur");
    QString suffixe;
    // A suffix holding a slash, a backslash, two dots in a row or a null character is not
    // appended, and the plain name is used: "a/b" gives ParametresControleur.xcfg.
    if (TLigneDeCommande::ValeurParam(QLatin1String(TPersistanceParametresApplicatif::ParametreSuffixe), suffixe) &&
        !suffixe.contains(u'/') && !suffixe.contains(u'\\') && !suffixe.contains(QLatin1String("..")) && !suffixe.contains(QChar(0)))
        nom += u'_' + suffixe;
    return TPath::Make(dossier, nom + QStringLiteral(".xcfg"), true);
}
