/*
 * Keeps the console's copy of a data server's user base in step with the entity's logins, through
 * handlers called by the entity and jobs run from its deferred queue. A successful login fetches
 * the base through the entity's interlocutor, then opens the console's session on it; without such
 * an interlocutor an anonymous administrator's session is opened. When the server announces its
 * base ready, a session job polls it, logs in again and queues a load job, which goes back through
 * the login handler. Logouts and locks close the session at once but leave the remote logout and
 * the unload to jobs. The jobs outlive neither the client nor the entity in effect: they test
 * their pointer to it before acting. Failures end up in DerniereErreur.
 */
#include "console/dataservers/GestionASBaseUTI.h"
#include "application/ApplicationVelloria.h"
#include "baseutilisateurs/InstanciateurBaseUTI.h"
#include "communication/GestionChiffrementAsymSecretChiffrementSymetriqueClient.h"
#include "communication/Interlocuteur.h"
#include "core/Exception.h"
#include "serialisation/Resultat.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "servers/GestionServeurAdministreSignale.h"
#include "sessions/sessions/GestionSessionsUtilisateurs.h"
#include "sessions/sessions/RemplisseursSessionAdministratif.h"

VW_RESOURCESTRING(SBaseUTINonChargee, "Base des utilisateurs non chargée : %s");
VW_RESOURCESTRING(SSessionAbandonneeDeconnexion, "Le serveur s'est déconnecté avant que sa base des utilisateurs soit prête.");
VW_RESOURCESTRING(SSessionAbandonneeSansService, "Le serveur n'offre pas le service d'authentification.");
VW_RESOURCESTRING(SSessionAbandonneeNonConnecte, "Le serveur n'a pas de base des utilisateurs (non connecté).");
// The number is the count of failed questions in a row, the text that of the last failure.
VW_RESOURCESTRING(SSessionAbandonneeEchecs, "Le serveur n'a pas répondu après %d essais : %s");

namespace {

// The interlocutor of the entity's user base: the server's own, or one connected to it.
constexpr int32_t MasqueServeurBaseUtilisateurs = 8;
// The target of the base's modification commands.
constexpr int32_t MasqueCibleCommandesBase = 8192;

} // namespace

// The objects are built in the order they depend on each other: the interlocutor provider, the
// encryption, the instantiator, the base manager, then the rights. The manager is handed to the
// entity last, once it is complete.
TGestionASBaseUTI::TGestionASBaseUTI(TGestionServeurAdministreSignale* AEntite)
    : inherited(false), FEntite(AEntite),
      FAbonnes(TInvocateurMultiple::CreerPourType<TEvenementDestructionGestionASBaseUTI>(
          TypeGestionExceptionInvocationMultiple::geiPoursuivre))
{
    AEntite->EnregistrerObjet(StaticClass(), this, false, false, true);
    // Each of these four subscriptions has its counterpart in BeforeDestruction; one added here
    // must be removed there too, or the entity would call a destroyed client.
    AEntite->GetInvocateurMemorisationLogin()->Abonner(TEvenementMemorisationLogin::De<&TGestionASBaseUTI::SurMemorisationLogin>(this), false);
    AEntite->GetInvocateurReussiteLogin()->Abonner(TEvenementReussiteLogin::De<&TGestionASBaseUTI::SurReussiteLogin>(this), false);
    AEntite->GetInvocateurLogin()->Abonner(TEvenementDeLogin::De<&TGestionASBaseUTI::SurDeLogin>(this), false);
    AEntite->GetInvocateurServeurBaseUtilisateursPret()->Abonner(
        TEvenementServeurBaseUtilisateursPret::De<&TGestionASBaseUTI::SurServeurBaseUtilisateursPret>(this), false);

    // the base's encryption and its published interlocutor go through the entity's interlocutor
    const RefPtr<IFournisseurInterlocuteur> fournisseur(
        NewObject<TFournisseurInterlocuteur>(static_cast<IInterlocuteur*>(AEntite->Interlocuteur.Get())));
    const RefPtr<IGestionChiffrementAsymSecretChiffrementSymetrique> chiffrement(
        NewObject<TGestionChiffrementAsymSecretChiffrementSymetriqueClient>(fournisseur.Get(), MasqueServeurBaseUtilisateurs));
    IInformationApplication* information = AEntite->GetInformationConsole();
    const RefPtr<TInstanciateurBaseUTIMDClient> instanciateur(NewObject<TInstanciateurBaseUTIMDClient>(
        information, nullptr, nullptr, chiffrement.Get(), uint8_t(2), uint8_t(2), fournisseur.Get(), MasqueServeurBaseUtilisateurs));
    // the base's screens (the users list, the password rules) ask it who the logged-in operator is
    instanciateur->SetFournisseurSession(static_cast<IGestionSessionsUtilisateurs*>(AEntite->GetGestionSessions()));
    // The process's own invoker manager is preferred. FInvocateurs only points to it;
    // FInvocateursPropres stays empty in that case and owns a manager only when the process offers
    // none.
    if (const RefPtr<IGestionGlobaleEvenements> globale = ExtensionProcessus<IGestionGlobaleEvenements>())
        FInvocateurs = globale->GetGestionnaireInvocateurs();
    if (!FInvocateurs) {
        FInvocateursPropres = std::make_unique<TGestionnaireInvocateursMultiples>(TypeGestionExceptionInvocationMultiple::geiAbandonner);
        FInvocateurs = FInvocateursPropres.get();
    }
    FGestion = NewObject<TGestionBaseUtilisateurs>(information, instanciateur.Get(), FInvocateurs, nullptr, QString(), QString(), uint8_t(0));
    FDroits = RefPtr<IGestionDroitsFonctionnelsAdmin>(NewObject<TGestionDroitsFonctionnelsAdmin>(FGestion.Get()));
    AEntite->SetGestionBaseUtilisateurs(FGestion.Get());
}

// The subscribers are told first, while the client is still whole: a pending load job then forgets
// its pointer and will not touch the client from its own destructor.
bool TGestionASBaseUTI::BeforeDestruction()
{
    FAbonnes->Invoquer()(this);
    FAbonnes->DesabonnerTout();
    if (FEntite) {
        FEntite->GetInvocateurMemorisationLogin()->Desabonner(TEvenementMemorisationLogin::De<&TGestionASBaseUTI::SurMemorisationLogin>(this));
        FEntite->GetInvocateurReussiteLogin()->Desabonner(TEvenementReussiteLogin::De<&TGestionASBaseUTI::SurReussiteLogin>(this));
        FEntite->GetInvocateurLogin()->Desabonner(TEvenementDeLogin::De<&TGestionASBaseUTI::SurDeLogin>(this));
        FEntite->GetInvocateurServeurBaseUtilisateursPret()->Desabonner(
            TEvenementServeurBaseUtilisateursPret::De<&TGestionASBaseUTI::SurServeurBaseUtilisateursPret>(this));
        // The session goes before the base it was opened on, which is freed below.
        FEntite->GetGestionSessions()->FermerSessionCourante();
        // The entity's manager is cleared only if it is still this client's; one set since by
        // someone else stays.
        if (FEntite->GetGestionBaseUtilisateurs() == FGestion.Get()) FEntite->SetGestionBaseUtilisateurs(nullptr);
    }
    // The rights were built on the manager's raw pointer, so they are released before it.
    FDroits = nullptr;
    if (FGestion) FGestion->LibererBase();
    FGestion = nullptr;
    FEntite = nullptr;
    return inherited::BeforeDestruction();
}

void TGestionASBaseUTI::Ajouter(ITraitementDiffere* ATraitement)
{
    // The reference is taken before the test, so that a job just made by the caller is released
    // even when no queue takes it.
    const RefPtr<ITraitementDiffere> t(ATraitement);
    if (FEntite && FEntite->GetGestionTraitementDiffere()) FEntite->GetGestionTraitementDiffere()->Ajouter(t.Get(), true);
}

void TGestionASBaseUTI::SurMemorisationLogin(const TypeLoginChiffre& ALoginChiffre)
{
    // Kept for the load job, which hands it back to SurReussiteLogin; a lock empties it.
    FLoginMemorise = ALoginChiffre;
}

// Only the ident is used, and only when an interlocutor serves the user base: without one, ident
// 12 still gives the anonymous session. A failed load is recorded, refreshes the entity and is
// thrown again, so a direct caller must expect an exception.
void TGestionASBaseUTI::SurReussiteLogin(const TypeLoginChiffre&, const TypeJetonLogin&, uint32_t AIdentUtilisateur)
{
    if (!FEntite) return;
    const RefPtr<IInterlocuteur> invocateur = FEntite->GetInvocateur(MasqueServeurBaseUtilisateurs);
    if (invocateur) {
        DerniereErreur.clear();
        try {
            RefPtr<IInterface> proxy;
            // Raised inside the try, so that a missing service is recorded and shown like a failed
            // read.
            if (!invocateur->GetListeProxies() ||
                !invocateur->GetListeProxies()->TryGetServiceDeGuid(GuidDInterface<IServiceRecupBaseUtilisateurs>(), proxy))
                throw EProxyNonRecense_GraveNePasIgnorer(
                    Format(QStringLiteral("Service non recensé %s"), {GuidDInterface<IServiceRecupBaseUtilisateurs>().ToString()}));
            const RefPtr<IServiceRecupBaseUtilisateurs> service = Interroger<IServiceRecupBaseUtilisateurs>(proxy);
            TGestionBaseUtilisateurs* gestion = FGestion.Get();
            // Finds the interlocutor that the base's commands go to. The lambda holds a reference
            // on the entity's interlocutor but only a raw pointer to the manager, which must
            // outlive it.
            const RefPtr<IResultat> r = gestion->ChargerDepuisServeur(service.Get(), [invocateur, gestion]() {
                // the new base's own interlocutor first: a freed base's stays listed until the
                // server has heard of its end
                if (const RefPtr<IInterlocuteur> propre = gestion->GetNetBase() ? gestion->GetNetBase()->GetInterlocuteur() : nullptr)
                    for (const RefPtr<IInterlocuteur>& c : invocateur->GetInterlocuteursConnectes())
                        if (c && c->GetIdentifiant() == propre->GetIdentifiant()) return c;
                // Reached when the new base's own interlocutor is not among the connected ones:
                // another connected one that carries the command attribute will do.
                if (RefPtr<IInterlocuteur> i = TrouverInterlocuteurConnecteAvecAttributs(invocateur.Get(), MasqueCibleCommandesBase))
                    return i;
                // the new base's own interlocutor is the target, once the server knows it
                const RefPtr<IInterlocuteur> base = gestion->GetNetBase() ? gestion->GetNetBase()->GetInterlocuteur() : nullptr;
                // The attributes are bits: 8200 (8192 + 8) passes this test, 8 alone does not.
                if (base && (base->GetAttributs() & MasqueCibleCommandesBase)) return base;
                return GetInterlocuteurConnecteAvecAttributs(invocateur.Get(), MasqueCibleCommandesBase);
            });
            // the manager freed what it could not read: the screens say the base is not loaded
            if (r && r->EstErreur()) throw EResultat(r.Get());
        } catch (const std::exception& E) {
            // a read's first message only says where it failed: its causes come with it
            auto* avecResultat = dynamic_cast<const IExceptionAvecResultat*>(&E);
            const RefPtr<IResultat> resultat = avecResultat ? const_cast<IExceptionAvecResultat*>(avecResultat)->GetResultat() : nullptr;
            // An exception that carries a result gives its whole message, one cause per line;
            // another gives just its own text.
            DerniereErreur = Format(LoadResString(SBaseUTINonChargee),
                                    {resultat ? MessageCompletResultat(resultat.Get(), false, QStringLiteral("\n")) : TexteException(E)});
            FEntite->ForcerActualisation(true, 0, 0);
            // Leaving here skips OuvrirSession: no client session is opened on a base that failed
            // to load.
            throw;
        }
        OuvrirSession(AIdentUtilisateur);
    } else {
        OuvrirSession(uint32_t(IdentAdminServeurAnonyme));
    }
    FEntite->ForcerActualisation(true, 0, 0);
}

void TGestionASBaseUTI::OuvrirSession(uint32_t AIdentUtilisateur)
{
    // FEntite is used unchecked: the caller has tested it.
    if (AIdentUtilisateur == uint32_t(IdentAdminServeurAnonyme)) FEntite->OuvrirSessionAdministrateurAnonyme();
    else FEntite->OuvrirSessionClientConsole(AIdentUtilisateur);
}

// A lock with a base loaded queues the server logout, then the unload; a lock without a base
// queues the logout alone; a plain logout queues the unload alone. The logout also needs its
// service to be listed.
void TGestionASBaseUTI::SurDeLogin(bool ASurVerrouillage)
{
    if (!FEntite) return;
    // A plain logout keeps the remembered login; only a lock forgets it.
    if (ASurVerrouillage) FLoginMemorise = TypeLoginChiffre();
    FEntite->GetGestionSessions()->FermerSessionCourante();
    FEntite->GetMemorisationJeton()->Oublier();
    // the logout is told to the server from the main loop: the lock that calls this is a
    // notification, and a remote call waits inside it
    if (ASurVerrouillage && FEntite->ServiceEstRecense(IServiceASAuthentificationAsync::IID))
        Ajouter(NewObject<TTraitementDiffereDeconnexionServeurBaseUTI>(FEntite));
    // The ident 0 is never read, since a job without a session only unloads. After a plain logout
    // the job is queued even with no base, and still refreshes the entity.
    if (BaseChargee() || !ASurVerrouillage)
        Ajouter(NewObject<TTraitementDiffereChargementBaseUtilisateurs>(this, false, 0u));
}

void TGestionASBaseUTI::SurServeurBaseUtilisateursPret()
{
    // A locked entity must not get a session back just because its server became ready.
    if (!FEntite || FEntite->EstEteint() || FEntite->Verrouille) return;
    Ajouter(NewObject<TTraitementDiffereCreerSessionComplete>(FEntite, this, true));
}

void TGestionASBaseUTI::LibererBase()
{
    if (FGestion) FGestion->LibererBase();
    if (FEntite) FEntite->ForcerActualisation(false, 0, 0);
}

// --- the load job

TTraitementDiffereChargementBaseUtilisateurs::TTraitementDiffereChargementBaseUtilisateurs(TGestionASBaseUTI* AGestion,
                                                                                           bool AAvecSession,
                                                                                           uint32_t AIdentUtilisateur)
    : FGestion(AGestion), FAvecSession(AAvecSession), FIdentUtilisateur(AIdentUtilisateur)
{
    // Without this subscription, a job still queued when the client is destroyed would keep a
    // dangling pointer.
    if (FGestion)
        FGestion->GetInvocateurAbonnes()->Abonner(
            TEvenementDestructionGestionASBaseUTI::De<&TTraitementDiffereChargementBaseUtilisateurs::SurDestruction>(this), false);
}

TTraitementDiffereChargementBaseUtilisateurs::~TTraitementDiffereChargementBaseUtilisateurs()
{
    // Null once SurDestruction has run, in which case the client has already dropped its
    // subscribers.
    if (FGestion)
        FGestion->GetInvocateurAbonnes()->Desabonner(
            TEvenementDestructionGestionASBaseUTI::De<&TTraitementDiffereChargementBaseUtilisateurs::SurDestruction>(this));
}

void TTraitementDiffereChargementBaseUtilisateurs::SurDestruction(TGestionASBaseUTI* AGestion)
{
    if (AGestion == FGestion) FGestion = nullptr;
}

bool TTraitementDiffereChargementBaseUtilisateurs::Executer()
{
    // The client may have gone, or have let go of its entity, between queueing and running.
    if (!FGestion || !FGestion->Entite()) return true;
    TGestionServeurAdministreSignale* entite = FGestion->Entite();
    if (!FAvecSession) {
        FGestion->LibererBase();
        return true;
    }
    // SurReussiteLogin would open an anonymous session without this interlocutor; the job gives up
    // instead, so a server that left meanwhile gets no session.
    if (!entite->GetInvocateur(8)) return true;
    try {
        // The same path as a direct login, here with the remembered login and token, and the ident
        // obtained when the job was queued.
        FGestion->SurReussiteLogin(FGestion->LoginMemorise(), entite->GetMemorisationJeton()->GetJeton(), FIdentUtilisateur);
    } catch (const std::exception&) {
        // kept in the client's DerniereErreur
    }
    return true;
}

// --- the logout job

bool TTraitementDiffereDeconnexionServeurBaseUTI::Executer()
{
    auto* serveur = static_cast<TGestionServeurAdministreSignale*>(Entite());
    if (!serveur) return true;
    RefPtr<IServiceASAuthentificationAsync> service;
    // Asked again although SurDeLogin checked it: the service may have gone while the job was
    // queued.
    if (!serveur->TryGetService(service)) return true;
    try {
        service->SeDeloguer();
    } catch (const std::exception&) {
        // a server that went meanwhile has no session left
    }
    return true;
}

// --- the session job

TTraitementDiffereCreerSessionComplete::TTraitementDiffereCreerSessionComplete(TGestionServeurAdministreSignale* AEntite,
                                                                               TGestionASBaseUTI*, bool AAvecSession)
    : inherited(AEntite), FAvecSession(AAvecSession)
{
}

TGestionServeurAdministreSignale* TTraitementDiffereCreerSessionComplete::Serveur() const
{
    // The cast holds because the constructor accepts only this type of entity; it does not test
    // for null, so callers check Entite() first.
    return static_cast<TGestionServeurAdministreSignale*>(Entite());
}

TypeEtatTraitementDiffere TTraitementDiffereCreerSessionComplete::Abandonner(const QString& ARaison)
{
    // The client is looked up through the entity at this moment; if it has none, the job is
    // dropped all the same and the reason is lost.
    if (TGestionASBaseUTI* g = GetGestionASBaseUTI(Entite())) g->DerniereErreur = ARaison;
    return TypeEtatTraitementDiffere::etdAbandonner;
}

TypeEtatTraitementDiffere TTraitementDiffereCreerSessionComplete::GetEtat(bool AArretApplication)
{
    // An application stop comes before all else, even a ready base, and leaves no reason behind.
    if (AArretApplication || !Entite()) return TypeEtatTraitementDiffere::etdAbandonner;
    TGestionServeurAdministreSignale* serveur = Serveur();
    if (!serveur->EstConnecte()) return Abandonner(LoadResString(SSessionAbandonneeDeconnexion));
    RefPtr<IServiceASAuthentification> service;
    if (!serveur->TryGetService(service)) return Abandonner(LoadResString(SSessionAbandonneeSansService));
    TypeEtatBaseUtilisateurPrete etat;
    try {
        etat = service->BaseUtilisateursPrete();
    } catch (const std::exception& E) {
        // Counted before the comparison: failures 1 to 19 wait, the 20th drops the job and its
        // message says 20.
        if (++FEchecs >= EchecsMaximum) return Abandonner(Format(LoadResString(SSessionAbandonneeEchecs), {FEchecs, TexteException(E)}));
        return TypeEtatTraitementDiffere::etdAttendre;
    }
    // Any answer restarts the count, even "not yet": 15 failures, an answer and 15 more failures
    // still wait. A server that keeps answering that its base is coming is therefore waited for
    // without limit.
    FEchecs = 0;
    switch (etat) {
    case TypeEtatBaseUtilisateurPrete::EBUP_Prete: return TypeEtatTraitementDiffere::etdPret;
    case TypeEtatBaseUtilisateurPrete::EBUP_EnAttente: return TypeEtatTraitementDiffere::etdAttendre;
    default: return Abandonner(LoadResString(SSessionAbandonneeNonConnecte));
    }
}

bool TTraitementDiffereCreerSessionComplete::Executer()
{
    if (!Entite()) return true;
    TGestionServeurAdministreSignale* serveur = Serveur();
    uint32_t ident = 0;
    // a failed login queues nothing: its ident would be one the login never set
    if (!serveur->ReauthentifierAvecIdentifiantsMemorises(ident, false)) return true;
    // The lock is tested again because the entity may have been locked since the job was queued.
    if (serveur->Verrouille) return true;
    // The load is a job of its own, queued with the ident the login has just set. FAvecSession
    // goes with it: false would turn that job into an unload.
    if (TGestionASBaseUTI* g = GetGestionASBaseUTI(serveur); g && serveur->GetGestionTraitementDiffere())
        serveur->GetGestionTraitementDiffere()->Ajouter(
            RefPtr<ITraitementDiffere>(NewObject<TTraitementDiffereChargementBaseUtilisateurs>(g, FAvecSession, ident)).Get(), true);
    return true;
}

TGestionASBaseUTI* GetGestionASBaseUTI(TEntiteAdministrable* AEntite)
{
    // Finds the client by its class, under which its constructor registered it.
    return AEntite ? AEntite->GetObjet<TGestionASBaseUTI>() : nullptr;
}
