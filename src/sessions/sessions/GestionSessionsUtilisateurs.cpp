/*
 * Keeps the registry of user sessions: creates them, makes one of them current, ties them to the
 * interlocutor that brought them and closes them. A session to be found by id is built by Faire,
 * gets the extension of its genre, has its id freed by LibererCle, is announced, and then enters
 * FSessions and FOrdre, which must hold the same ids. The current session is changed through
 * SetSessionCourante, which also completes a close that Fermer had to postpone. Instantiators must
 * be declared before the first session is created, because they supply its TQui. Two subscriber
 * classes forward outside events to the manager until its destructor detaches them.
 */
#include "sessions/sessions/GestionSessionsUtilisateurs.h"
#include "communication/DeclarationsInterlocuteur.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/execution/TraceSimple.h"
#include "network/UrlDecomposee.h"
#include "security/Hachage.h"
#include "sessions/sessions/DroitsSession.h"
#include <QDir>

VW_RESOURCESTRING(SSessionApplicativeUsurpee, "Erreur interne ! Session applicative usurpée ?");
VW_RESOURCESTRING(SAucunQuiTrouve, "Aucun Qui trouvé pour cette session !");
VW_RESOURCESTRING(SSessionApplicativeInvalide, "Erreur. Session applicative invalide");
VW_RESOURCESTRING(SSessionUtilisateurInvalide, "Erreur. Session utilisateur invalide");
// The %s in this text and the two below receives the result of EmpreinteCourteSession, so a reason
// for taking or releasing a hold on an interlocutor names the session by its fingerprint.
VW_RESOURCESTRING(SRaisonFermetureSession, "pour TGestionSessionsUtilisateurs suite à la fermeture de la session %s");
VW_RESOURCESTRING(SRaisonCreationSession, "pour TGestionSessionsUtilisateurs (suite à une création de la session %s)");
VW_RESOURCESTRING(SRaisonPartageJeton, "pour TGestionSessionsUtilisateurs (suite au partage du jeton %s)");

namespace {

// What the manager tells the instantiators of a session that the program opens for itself.
class TOrigineSessionProgramme : public TAvecInterfaces<TObjetInterfacable, IOrigineSessionProgramme>
{
    VW_CLASS(TOrigineSessionProgramme, TObjetInterfacable)
public:
    TOrigineSessionProgramme() : inherited(true) {}
};

// Stands between the event notifier and the manager. The notifier may keep its reference to this
// object longer than the manager lives, so each call checks FGestion, and after Detacher it does
// nothing and leaves the impersonation context it was given as it was.
class TAbonneEventImpactantSession : public TAvecInterfaces<TObjetInterfacable, INotifImpactSessionsUtilisateur>
{
    VW_CLASS(TAbonneEventImpactantSession, TObjetInterfacable)
public:
    explicit TAbonneEventImpactantSession(TGestionSessionsUtilisateurs* AGestion) : inherited(true), FGestion(AGestion) {}
    void SurEvenementImpactantSessions(TypeEventImpactantSession AEvenement) override
    {
        if (FGestion) FGestion->SurEvenementImpactantSessions(AEvenement);
    }
    void EntrerSectionImpersonnalisationEnTantQueApp(TypeContexteImpersonnalisation& AContexte) override
    {
        if (FGestion) FGestion->EntrerSectionImpersonnalisationEnTantQueApp(AContexte);
    }
    void EntrerSectionImpersonnalisationEnTantQueClientLocale(TypeContexteImpersonnalisation& AContexte) override
    {
        if (FGestion) FGestion->EntrerSectionImpersonnalisationEnTantQueClientLocale(AContexte);
    }
    void SortirSectionImpersonnalisation(const TypeContexteImpersonnalisation& AContexte) override
    {
        if (FGestion) FGestion->SortirSectionImpersonnalisation(AContexte);
    }
    void BasculerSurLaSessionApplicative() override
    {
        if (FGestion) FGestion->BasculerSurLaSessionApplicative();
    }
    // Called from the manager's destructor after unsubscribing; from then on no forwarded call can
    // reach the destroyed manager.
    void Detacher() { FGestion = nullptr; }

private:
    // Plain pointer, not a counted reference: the manager holds this subscriber, and a counted
    // reference back would form a cycle.
    TGestionSessionsUtilisateurs* FGestion;
};

// Same arrangement for disconnections: the loss of a client image closes that interlocutor's
// sessions, the loss of a server image closes those of every genre but gsApplicative. Calls are
// ignored once Detacher has run.
class TAbonneDeconnexions : public TAvecInterfaces<TObjetInterfacable, IAbonneDeconnexions>
{
    VW_CLASS(TAbonneDeconnexions, TObjetInterfacable)
public:
    explicit TAbonneDeconnexions(TGestionSessionsUtilisateurs* AGestion) : inherited(true), FGestion(AGestion) {}
    void SurSuppressionIdentifiantImageClient(const TGUID& AIdInterlocuteur, RefPtr<IInterlocuteur> AInterlocuteur) override
    {
        if (FGestion) FGestion->SurSuppressionIdentifiantImageClient(AIdInterlocuteur, AInterlocuteur.Get());
    }
    void SurSuppressionIdentifiantImageServeur(const TGUID& AIdInterlocuteur) override
    {
        if (FGestion) FGestion->SurSuppressionIdentifiantImageServeur(AIdInterlocuteur);
    }
    void Detacher() { FGestion = nullptr; }

private:
    TGestionSessionsUtilisateurs* FGestion;
};

// Looks the extension up by interface type. The counting and display methods use the result
// without testing it, so a session must receive the extension of its genre before it is announced
// or registered.
template <typename I>
RefPtr<I> ExtensionPermanente(ISessionUtilisateur* ASession)
{
    return ASession->GetExtensions()->Get<I>();
}

// Selects the genres that are closed along with their interlocutor. Sessions of genre gsApi or
// gsApplicative are left out and have their own closing methods.
bool EstClientOuWeb(TypeGenreSession AGenre)
{
    return AGenre == TypeGenreSession::gsClientExecutable || AGenre == TypeGenreSession::gsClientHttp;
}

// The same six application genres have a counter in GetDecompteSessions. A new genre has to be
// added in both places to be counted as well as listed; until then the default branch leaves it
// out.
bool GenreApplicationAffiche(TypeGenreApplicationVelloria AGenre)
{
    switch (AGenre) {
    case TypeGenreApplicationVelloria::GAV_Client:
    case TypeGenreApplicationVelloria::GAV_ServeurDonnees:
    case TypeGenreApplicationVelloria::GAV_Relais:
    case TypeGenreApplicationVelloria::GAV_ServeurHttp:
    case TypeGenreApplicationVelloria::GAV_ServiceWeb:
    case TypeGenreApplicationVelloria::GAV_ClientEchangeData: return true;
    default: return false;
    }
}

} // namespace

RefPtr<IInformationsSessionApplicative> GetInformationsSessionApplicative(ISessionUtilisateur* ASession)
{
    return ExtensionPermanente<IInformationsSessionApplicative>(ASession);
}

RefPtr<IInformationsSessionClientExecutable> GetInformationsSessionClientExecutable(ISessionUtilisateur* ASession)
{
    return ExtensionPermanente<IInformationsSessionClientExecutable>(ASession);
}

RefPtr<IInformationsSessionClientHttp> GetInformationsSessionClientHttp(ISessionUtilisateur* ASession)
{
    return ExtensionPermanente<IInformationsSessionClientHttp>(ASession);
}

RefPtr<IInformationsSessionApi> GetInformationsSessionApi(ISessionUtilisateur* ASession)
{
    return ExtensionPermanente<IInformationsSessionApi>(ASession);
}

// Gives the same short label for the same id: "#" and the first 12 hexadecimal digits of the
// SHA-256 of the id's bytes, 13 characters in all. Twelve digits cover 48 bits, enough to tell
// sessions apart in a message but not meant as a lookup key.
QString EmpreinteCourteSession(const TGUID& AIdSession)
{
    return QStringLiteral("#") + CalculerEmpreinteSha256Octets(AIdSession.ToBytes()).EnHexa().left(12);
}

// --- TGestionCachesSessionsUtilisateurs ---

TGestionCachesSessionsUtilisateurs::TGestionCachesSessionsUtilisateurs(
    TGestionSessionsUtilisateurs* AGestion, const QList<RefPtr<IAbonneGestionCachesSessions>>& AAbonnes)
    : inherited(false), FGestion(AGestion), FAbonnes(AAbonnes)
{
}

// Undoes what the manager's constructor did to each subscriber, so that none keeps a pointer to
// this object once it is gone.
TGestionCachesSessionsUtilisateurs::~TGestionCachesSessionsUtilisateurs()
{
    for (const RefPtr<IAbonneGestionCachesSessions>& a : FAbonnes) {
        a->SetActif(false);
        a->SetGestionCaches(nullptr);
    }
}

// Has every registered session reset its TQui. Sessions made by DupliquerSession are not in the
// registry and are not reached.
void TGestionCachesSessionsUtilisateurs::ViderCaches()
{
    FGestion->PourChaqueSession([](ISessionUtilisateur* s) { s->ReinitialiserQui(); });
}

// --- TGestionSessionsUtilisateurs ---

TGestionSessionsUtilisateurs::TGestionSessionsUtilisateurs(
    IInformationApplication* AInformationApplication, IAccesseurSessionCourante* AAccesseur,
    INotifieurChangementSession* ANotifieur, INotifieurEventImpactantSession* ANotifieurEvent,
    const QList<RefPtr<IAbonneGestionCachesSessions>>& AAbonnesCaches, IGestionDeconnexions* AGestionDeconnexions,
    IFournisseurDossierTraces* AFournisseurDossier)
    : inherited(true), FInformationApplication(AInformationApplication), FNotifieur(ANotifieur),
      FNotifieurEvent(ANotifieurEvent), FGestionDeconnexions(AGestionDeconnexions), FAccesseur(AAccesseur)
{
    // Kept so that CreerSessionClientExecutable can recognise a client running on this same
    // machine.
    FNomServeur = GetNomDNSCompletMachine();
    // The trace folder, the disconnection manager and the event notifier are each optional.
    // FTrace, FAbonneDeconnexions and FAbonneEvenements stay empty without them, and the
    // destructor tests the two subscribers before undoing anything.
    if (AFournisseurDossier) {
        const QString fichier = QDir(AFournisseurDossier->GetDossier())
                                    .filePath(QStringLiteral("Journaux/SessionsUtilisateurs/Sessions.traces"));
        FTrace.reset(NewObject<TTraceSimple>(QStringLiteral("DebugSessions"), fichier, true, 1, true));
    }
    if (FGestionDeconnexions) {
        FAbonneDeconnexions = RefPtr<IAbonneDeconnexions>(NewObject<TAbonneDeconnexions>(this));
        FGestionDeconnexions->Abonner(FAbonneDeconnexions.Get());
    }
    if (FNotifieurEvent) {
        FAbonneEvenements = RefPtr<INotifImpactSessionsUtilisateur>(NewObject<TAbonneEventImpactantSession>(this));
        FNotifieurEvent->GetInvocateur()->Abonner(FAbonneEvenements.Get(), false);
    }
    // The cache manager has to exist before the loop below can hand it to the subscribers.
    // FGestionCaches owns it, and its destructor withdraws it from the same list.
    FGestionCaches.reset(NewObject<TGestionCachesSessionsUtilisateurs>(this, AAbonnesCaches));
    for (const RefPtr<IAbonneGestionCachesSessions>& a : AAbonnesCaches) {
        a->SetActif(true);
        a->SetGestionCaches(FGestionCaches.get());
    }
}

// Stops incoming events first, so that no notification can open or switch a session while the
// registry is being emptied. Sessions are dropped without going through Fermer: listeners get no
// FermetureSession and Invalider is not called.
TGestionSessionsUtilisateurs::~TGestionSessionsUtilisateurs()
{
    if (FAbonneEvenements) {
        FNotifieurEvent->GetInvocateur()->Desabonner(FAbonneEvenements.Get());
        if (auto* a = dynamic_cast<TAbonneEventImpactantSession*>(FAbonneEvenements.Get())) a->Detacher();
    }
    FRemplisseurs.clear();
    FInstanciateurs.clear();
    // A hold outlives nothing it was taken for.
    LibererToutesRetenues();
    // The postponed session is let go here too, otherwise this reference would keep it alive after
    // the registry is emptied.
    FFermetureEnAttente = nullptr;
    FSessions.clear();
    FOrdre.clear();
    // Comes after the holds are released, since LibererToutesRetenues still calls
    // FGestionDeconnexions.
    if (FAbonneDeconnexions) {
        FGestionDeconnexions->Desabonner(FAbonneDeconnexions.Get());
        if (auto* a = dynamic_cast<TAbonneDeconnexions*>(FAbonneDeconnexions.Get())) a->Detacher();
    }
    FGestionCaches.reset();
}

RefPtr<IAccesseurLectureSessionCourante> TGestionSessionsUtilisateurs::GetAccesseurSessionCourante()
{
    return RefPtr<IAccesseurLectureSessionCourante>(FAccesseur.Get());
}

RefPtr<IGestionCachesSessionsUtilisateurs> TGestionSessionsUtilisateurs::GetGestionCaches() const
{
    return RefPtr<IGestionCachesSessionsUtilisateurs>(FGestionCaches.get());
}

// A null id is treated as an internal error and throws, whereas an id that is merely unknown gives
// an empty reference. Callers therefore still have to test the result.
RefPtr<ISessionUtilisateur> TGestionSessionsUtilisateurs::GetSession(const TGUID& AIdSession)
{
    if (AIdSession.EstNul()) throw Exception(LoadResString(SSessionApplicativeUsurpee));
    return FSessions.value(AIdSession);
}

// Order of declaration matters: Faire uses the first instantiator that accepts, so a general one
// declared early hides a more specific one declared later.
void TGestionSessionsUtilisateurs::DeclarerInstanciateurQui(IInstanciateurQui* AInstanciateur)
{
    FInstanciateurs.append(RefPtr<IInstanciateurQui>(AInstanciateur));
}

// The list is handed to each session when it is built, so a filler should be declared before the
// sessions that need it.
void TGestionSessionsUtilisateurs::DeclarerRemplisseurSession(IRemplisseurSessionUtilisateur* ARemplisseur)
{
    FRemplisseurs.append(RefPtr<IRemplisseurSessionUtilisateur>(ARemplisseur));
}

// Empties the registry without closing the sessions one by one, so listeners are not told.
// Instantiators go too: until new ones are declared, Faire throws for every genre.
void TGestionSessionsUtilisateurs::ToutVider()
{
    LibererToutesRetenues();
    FFermetureEnAttente = nullptr;
    FSessions.clear();
    FOrdre.clear();
    FInstanciateurs.clear();
    FRemplisseurs.clear();
}

// Works on a copy of the order and looks each id up again, so the action may close sessions. With
// ids A, B, C, if the action on A closes B, the lookup of B gives nothing and the loop moves on to
// C. Sessions registered meanwhile are not visited.
void TGestionSessionsUtilisateurs::PourChaqueSession(const std::function<void(ISessionUtilisateur*)>& AAction) const
{
    const QList<TGUID> ordre = FOrdre;
    for (const TGUID& id : ordre)
        if (const RefPtr<ISessionUtilisateur> s = FSessions.value(id)) AAction(s.Get());
}

// Returns counted references in order of registration. Closing methods collect first and close
// afterwards, because Fermer removes entries from FOrdre. The test itself runs on the live list
// and must not open or close sessions.
QList<RefPtr<ISessionUtilisateur>> TGestionSessionsUtilisateurs::Collecter(
    const std::function<bool(ISessionUtilisateur*)>& ATest) const
{
    QList<RefPtr<ISessionUtilisateur>> r;
    for (const TGUID& id : FOrdre) {
        const RefPtr<ISessionUtilisateur>& s = FSessions[id];
        if (ATest(s.Get())) r.append(s);
    }
    return r;
}

// Empty until CreerSessionApplicative has run, and again once the application session is closed,
// so callers that need it must check.
RefPtr<ISessionUtilisateur> TGestionSessionsUtilisateurs::SessionApplicative() const
{
    return FSessions.value(IdSessionApplicative);
}

RefPtr<ISessionUtilisateur> TGestionSessionsUtilisateurs::SessionCourante() const
{
    return FAccesseur->GetSessionCourante();
}

bool TGestionSessionsUtilisateurs::EstClientLocal(ISessionUtilisateur* ASession) const
{
    // Without the null test, a session with a null id, such as one from DupliquerSession, would
    // pass for the local client whenever none is remembered.
    return !FSessionClientLocal.EstNul() && ASession->GetIdSession() == FSessionClientLocal;
}

// --- making, registering, closing ---

RefPtr<ISessionUtilisateur> TGestionSessionsUtilisateurs::Faire(TypeGenreSession AGenre, const TGUID& AIdSession,
                                                              const TGUID& AIdInterlocuteur, IInterface* AValeur,
                                                              const TypeInfosConnexionSession& AInfos,
                                                              const QList<RefPtr<IInterface>>& AObjetsAssocies)
{
    // The TQui side works with a signed identifier. A value above 2147483647 turns negative here,
    // for instance 4294967295 becomes -1, and the cast to uint32_t in GetAffichageSessions turns
    // it back.
    const int32_t ident = int32_t(AInfos.Ident);
    // The loop runs over a copy of the list, so an instantiator that declares another one while it
    // is being called does not disturb it.
    for (const RefPtr<IInstanciateurQui>& i : QList(FInstanciateurs)) {
        // Accepte and Instancier must be given the same arguments: the first decides on exactly
        // what the second will build from.
        if (!i->Accepte(AGenre, AIdSession, AValeur, AInfos.GenreUtilisateur, ident)) continue;
        TQui* qui = i->Instancier(AGenre, AIdSession, AValeur, AInfos.GenreUtilisateur, ident);
        return RefPtr<ISessionUtilisateur>(NewObject<TSessionUtilisateur>(AGenre, AIdSession, AObjetsAssocies,
                                                                          AIdInterlocuteur, qui, AInfos, FRemplisseurs));
    }
    // No session exists without a TQui. The exception leaves before anything is announced or
    // registered, so the registry is unchanged.
    throw Exception(LoadResString(SAucunQuiTrouve));
}

// Called before Enregistrer, so a listener that looks the new id up in the manager does not find
// it yet and has to use the session it is given.
void TGestionSessionsUtilisateurs::Annoncer(ISessionUtilisateur* ASession)
{
    FNotifieur->GetInvocateur()->Invoquer()->NouvelleSession(RefPtr<ISessionUtilisateur>(ASession));
}

// A session already registered under the key is closed for good before the new one is announced:
// when it is the current session, the current session first goes back to the application
// session, so that it does not linger as a pending close that nothing completes.
void TGestionSessionsUtilisateurs::LibererCle(const TGUID& AIdSession)
{
    // This reference keeps the old session alive through the switch, and lets the last test tell
    // it from another session registered under the same id in the meantime.
    const RefPtr<ISessionUtilisateur> ancienne = FSessions.value(AIdSession);
    if (!ancienne) return;
    if (SessionCourante() == ancienne) {
        RefPtr<ISessionUtilisateur> app = SessionApplicative();
        // When the application session itself is being replaced there is nothing to fall back on,
        // so the current session becomes empty for a moment.
        if (app == ancienne) app = nullptr;
        SetSessionCourante(app.Get(), 0);
    }
    // the switch may have completed its close already
    if (FSessions.value(AIdSession) == ancienne) FermerEtLiberer(ancienne.Get());
}

// Frees the key again although the creation methods have done so before announcing, because a
// listener may have registered a session under it since. Without this the id would appear twice in
// FOrdre and iterations would visit the session twice.
void TGestionSessionsUtilisateurs::Enregistrer(ISessionUtilisateur* ASession)
{
    const TGUID id = ASession->GetIdSession();
    LibererCle(id);
    FSessions.insert(id, RefPtr<ISessionUtilisateur>(ASession));
    FOrdre.append(id);
}

// Closes at once, unless the session is current. In that case it is only noted in
// FFermetureEnAttente and stays registered and valid until SetSessionCourante moves to another
// session. Example: Fermer(X) while X is current returns at once; SetSessionCourante(app, 0) then
// calls Fermer(X) again, which this time notifies, unregisters and invalidates. A null argument is
// ignored.
void TGestionSessionsUtilisateurs::Fermer(ISessionUtilisateur* ASession)
{
    if (!ASession) return;
    const RefPtr<ISessionUtilisateur> s(ASession);   // alive until the end
    if (SessionCourante() == s) {
        FFermetureEnAttente = s;
        return;
    }
    // Listeners are told while the session is still registered and valid, so they can still read
    // it and find it by id.
    FNotifieur->GetInvocateur()->Invoquer()->FermetureSession(s);
    const TGUID id = s->GetIdSession();
    // Forgetting the local client here keeps EstClientLocal from matching a later session opened
    // under the same id.
    if (s->GetGenre() == TypeGenreSession::gsClientExecutable && id == FSessionClientLocal) FSessionClientLocal = TGUID();
    // The entry is removed only if it is this very session. A duplicate has a null id and is not
    // registered, and the id may by now belong to another session, whose entry and hold must stay.
    if (FSessions.value(id) == s) {
        FSessions.remove(id);
        FOrdre.removeOne(id);
        // The interlocutor is held for the session as long as it is registered; a pending close
        // lets it go only now.
        Liberer(id, Format(LoadResString(SRaisonFermetureSession), {EmpreinteCourteSession(id)}));
    }
    // Comes last, since the notification and the reads of genre and id above need a valid session.
    s->Invalider();
    if (FFermetureEnAttente == s) FFermetureEnAttente = nullptr;
}

void TGestionSessionsUtilisateurs::FermerEtLiberer(ISessionUtilisateur* ASession)
{
    Fermer(ASession);
}

// Keeps at most one hold per session, remembering in FRetenues what must be released later.
// Nothing is held when there is no disconnection manager or no interlocutor, as for a session the
// program opens for itself.
void TGestionSessionsUtilisateurs::Retenir(const TGUID& AIdSession, const TGUID& AIdInterlocuteur,
                                           IInterlocuteur* AInterlocuteur, const QString& ARaison)
{
    if (!FGestionDeconnexions || !AInterlocuteur) return;
    FGestionDeconnexions->RetenirInterlocuteur(AIdInterlocuteur, AInterlocuteur, ARaison);
    auto ancienne = FRetenues.constFind(AIdSession);
    if (ancienne != FRetenues.constEnd()) {
        // the former hold goes once the new one is taken
        const TypeRetenue r = *ancienne;
        FRetenues.insert(AIdSession, {AIdInterlocuteur, RefPtr<IInterlocuteur>(AInterlocuteur)});
        FGestionDeconnexions->LibererInterlocuteur(r.IdInterlocuteur, r.Interlocuteur->GetIdentifiant(), ARaison);
        return;
    }
    FRetenues.insert(AIdSession, {AIdInterlocuteur, RefPtr<IInterlocuteur>(AInterlocuteur)});
}

// Does nothing when the session has no hold, so it can be called for any closed session.
void TGestionSessionsUtilisateurs::Liberer(const TGUID& AIdSession, const QString& ARaison)
{
    auto it = FRetenues.find(AIdSession);
    if (it == FRetenues.end()) return;
    const TypeRetenue r = *it;
    // The entry is erased before the disconnection manager is called. If that call leads back here
    // for the same session, no entry is found and the hold is not released twice.
    FRetenues.erase(it);
    if (FGestionDeconnexions) FGestionDeconnexions->LibererInterlocuteur(r.IdInterlocuteur, r.Interlocuteur->GetIdentifiant(), ARaison);
}

void TGestionSessionsUtilisateurs::LibererToutesRetenues()
{
    // The ids are copied first, because Liberer erases from FRetenues and would invalidate an
    // iteration over it.
    const QList<TGUID> ids = FRetenues.keys();
    for (const TGUID& id : ids) Liberer(id, Format(LoadResString(SRaisonFermetureSession), {EmpreinteCourteSession(id)}));
}

// --- opening ---

RefPtr<ISessionUtilisateur> TGestionSessionsUtilisateurs::OuvrirSessionClient(
    TypeGenreSession AGenre, const TGUID& AIdSession, const TGUID& AIdInterlocuteur, IInterlocuteur* AInterlocuteur,
    const TypeInfosConnexionSession& AInfos, bool AMemoriserCommeClientLocal, bool ARendreCourante,
    const std::function<void(ISessionUtilisateur*)>& AAjouterInformations)
{
    // No interlocutor brought it: the program opens it for itself.
    RefPtr<IInterface> origine;
    // The marker object lets instantiators tell this case from a session brought by an
    // interlocutor, for which they receive a null value. Both the id and the interlocutor must be
    // missing.
    if (AIdInterlocuteur.EstNul() && !AInterlocuteur)
        origine = RefPtr<IInterface>(static_cast<IInterface*>(NewObject<TOrigineSessionProgramme>()));
    const RefPtr<ISessionUtilisateur> s = Faire(AGenre, AIdSession, AIdInterlocuteur, origine.Get(), AInfos, {});
    // The extension is added before the announcement, so that listeners can already read it.
    AAjouterInformations(s.Get());
    LibererCle(AIdSession);
    Annoncer(s.Get());
    // Must follow LibererCle: closing an older client session with the same id clears
    // FSessionClientLocal, and a value set earlier would be lost.
    if (AMemoriserCommeClientLocal) FSessionClientLocal = AIdSession;
    Enregistrer(s.Get());
    // Taken after the old session's close, which releases the hold stored under this id. Taken
    // earlier, the new hold would be the one released.
    Retenir(AIdSession, AIdInterlocuteur, AInterlocuteur,
            Format(LoadResString(SRaisonCreationSession), {EmpreinteCourteSession(AIdSession)}));
    // Done last, so that listeners to the change find a session that is registered and whose
    // interlocutor is held.
    if (ARendreCourante) SetSessionCourante(s.Get(), 0);
    return s;
}

RefPtr<ISessionUtilisateur> TGestionSessionsUtilisateurs::CreerSessionClientExecutable(
    TypeProduitVelloriaWorks AProduit, TypeGenreApplicationVelloria AGenreApplication, const TypeVersion& AVersion,
    const QString& ANomPoste, bool AConnexionDirecte, const TGUID& AIdentifiantPasserelle, bool AMemoriserCommeClientLocal,
    const TGUID& AIdSession, const TGUID& AIdInterlocuteur, IInterlocuteur* AInterlocuteur,
    TypeStatutConnexion AStatutDemande, TypeStatutConnexion AStatut, uint8_t AGenreUtilisateur, uint32_t AIdent,
    TypeProtocoleLogin AProtocole, TypeModeDeLogin AModeDeLogin, bool ARendreCourante)
{
    // A client on the server's own machine is shown as "localhost". The comparison is exact, so
    // another spelling of the same host name is kept as given.
    const QString poste = ANomPoste == FNomServeur ? QStringLiteral("localhost") : ANomPoste;
    return OuvrirSessionClient(
        TypeGenreSession::gsClientExecutable, AIdSession, AIdInterlocuteur, AInterlocuteur,
        TypeInfosConnexionSession::Create(AStatutDemande, AStatut, AGenreUtilisateur, AIdent, AProtocole),
        AMemoriserCommeClientLocal, ARendreCourante, [&](ISessionUtilisateur* s) {
            // The login mode is stored as a plain code, and GetDecompteSurveillanceSessions
            // converts it back to TypeModeDeLogin to label its entries.
            s->AjouterExtension(IInformationsSessionClientExecutable::IID,
                                NewObject<TInformationsSessionClientExecutable>(AProduit, AGenreApplication, AVersion,
                                                                                uint8_t(AModeDeLogin), poste,
                                                                                AConnexionDirecte, AIdentifiantPasserelle));
        });
}

RefPtr<ISessionUtilisateur> TGestionSessionsUtilisateurs::CreerSessionClientHttp(
    const TGUID& AIdSession, const TGUID& AIdInterlocuteur, IInterlocuteur* AInterlocuteur,
    TypeStatutConnexion AStatutDemande, TypeStatutConnexion AStatut, uint8_t AGenreUtilisateur, uint32_t AIdent,
    TypeProtocoleLogin AProtocole, bool ARendreCourante, const QString& ANomEspace)
{
    // A web session is never remembered as the local client, hence the fixed false.
    return OuvrirSessionClient(
        TypeGenreSession::gsClientHttp, AIdSession, AIdInterlocuteur, AInterlocuteur,
        TypeInfosConnexionSession::Create(AStatutDemande, AStatut, AGenreUtilisateur, AIdent, AProtocole), false,
        ARendreCourante, [&](ISessionUtilisateur* s) {
            s->AjouterExtension(IInformationsSessionClientHttp::IID, NewObject<TInformationsSessionClientHttp>(ANomEspace));
        });
}

RefPtr<ISessionUtilisateur> TGestionSessionsUtilisateurs::CreerSessionApi(const TGUID& AIdSession, uint8_t AGenreUtilisateur,
                                                                         uint32_t AIdent, const QStringList& ADroits)
{
    // The rights travel as an associated object of the session, so DupliquerSession hands them on
    // to a copy through GetObjetsAssocies.
    const QList<RefPtr<IInterface>> associes{RefPtr<IInterface>(CreerDroitsApi(ADroits).Get())};
    const RefPtr<ISessionUtilisateur> s =
        Faire(TypeGenreSession::gsApi, AIdSession, TGUID(), nullptr,
              TypeInfosConnexionSession::Create(TypeStatutConnexion::DemandeModif, TypeStatutConnexion::AutoriseModif,
                                                AGenreUtilisateur, AIdent, TypeProtocoleLogin(0)),
              associes);
    // No interlocutor is attached to this kind of session: no hold is taken, and
    // FermerSessionsInterlocuteur does not close it. It ends by FermerSessionApi, by the loss of a
    // server image or by its id being reused. The current session is not changed either.
    s->AjouterExtension(IInformationsSessionApi::IID, NewObject<TInformationsSessionApi>(FInformationApplication->GetProduit()));
    LibererCle(AIdSession);
    Annoncer(s.Get());
    Enregistrer(s.Get());
    return s;
}

// Can be called again: LibererCle first closes the former application session, leaving no current
// session if that one was current, and the new one becomes current at the end.
void TGestionSessionsUtilisateurs::CreerSessionApplicative()
{
    const RefPtr<ISessionUtilisateur> s =
        Faire(TypeGenreSession::gsApplicative, IdSessionApplicative, TGUID(), nullptr,
              TypeInfosConnexionSession::Create(TypeStatutConnexion::DemandeModif, TypeStatutConnexion::AutoriseModif, 0, 0,
                                                TypeProtocoleLogin(0)),
              {});
    s->AjouterExtension(IInformationsSessionApplicative::IID,
                        NewObject<TInformationsSessionApplicative>(FInformationApplication->GetProduit(),
                                                                   FInformationApplication->GetGenre(),
                                                                   FInformationApplication->GetVersion()));
    LibererCle(IdSessionApplicative);
    Annoncer(s.Get());
    Enregistrer(s.Get());
    SetSessionCourante(s.Get(), 0);
}

// The copy has a null id and no interlocutor. It is announced but not registered, so GetSession
// and the counts do not know it and it lives only as long as someone holds a reference. A TQui is
// made anew by the instantiators, which receive the null id and no value.
RefPtr<ISessionUtilisateur> TGestionSessionsUtilisateurs::DupliquerSession(ISessionUtilisateur* ASession)
{
    const TypeInfosConnexionSession infos = ASession->GetInfosConnexion();
    const TypeGenreSession genre = ASession->GetGenre();
    const RefPtr<ISessionUtilisateur> s = Faire(genre, TGUID(), TGUID(), nullptr, infos, ASession->GetObjetsAssocies());
    // Extensions are rebuilt from the values of the original instead of being shared. A new genre
    // needs a case here, or its copy would lack the extension that the getters look for.
    switch (genre) {
    case TypeGenreSession::gsApplicative: {
        const auto i = GetInformationsSessionApplicative(ASession);
        s->AjouterExtension(IInformationsSessionApplicative::IID,
                            NewObject<TInformationsSessionApplicative>(i->GetProduit(), i->GetGenre(), i->GetVersion()));
        break;
    }
    case TypeGenreSession::gsClientExecutable: {
        const auto i = GetInformationsSessionClientExecutable(ASession);
        s->AjouterExtension(IInformationsSessionClientExecutable::IID,
                            NewObject<TInformationsSessionClientExecutable>(i->GetProduit(), i->GetGenre(), i->GetVersion(),
                                                                            i->GetCode(), i->GetPoste(),
                                                                            i->GetIdentifiantConnu(), i->GetIdentifiant()));
        break;
    }
    case TypeGenreSession::gsClientHttp:
        s->AjouterExtension(IInformationsSessionClientHttp::IID,
                            NewObject<TInformationsSessionClientHttp>(GetInformationsSessionClientHttp(ASession)->GetDescription()));
        break;
    case TypeGenreSession::gsApi:
        s->AjouterExtension(IInformationsSessionApi::IID,
                            NewObject<TInformationsSessionApi>(GetInformationsSessionApi(ASession)->GetProduit()));
        break;
    }
    Annoncer(s.Get());
    return s;
}

RefPtr<ISessionUtilisateur> TGestionSessionsUtilisateurs::DupliquerSessionCourante()
{
    const RefPtr<ISessionUtilisateur> courante = SessionCourante();
    if (!courante) throw Exception(LoadResString(SSessionUtilisateurInvalide));
    return DupliquerSession(courante.Get());
}

// --- current session ---

void TGestionSessionsUtilisateurs::SetSessionCourante(ISessionUtilisateur* ASession, int32_t ANiveau)
{
    // ANiveau is passed on to listeners, and its sign decides what happens to the session being
    // left: 0 or more empties its temporary extensions, -1 keeps them because the caller may come
    // back to it, as with impersonation or ActiverSession. The reference also keeps that session
    // alive if the pending close below drops it from the registry.
    const RefPtr<ISessionUtilisateur> precedente = SessionCourante();
    const RefPtr<ISessionUtilisateur> nouvelle(ASession);
    FAccesseur->AffecterSessionCourante(ASession);
    // Runs after the assignment, otherwise Fermer would still see the session as current and
    // postpone again. Listeners thus receive FermetureSession before ChangementSessionCourante.
    // Choosing the pending session again leaves its close pending.
    if (FFermetureEnAttente && FFermetureEnAttente != nouvelle) Fermer(FFermetureEnAttente.Get());
    FNotifieur->GetInvocateur()->Invoquer()->ChangementSessionCourante(nouvelle, ANiveau);
    if (ANiveau >= 0 && precedente) precedente->ViderExtensionsTemporaires();
}

// Applies to client, web and API sessions; for the application session it does nothing, that one
// has FermerSessionApplicative.
void TGestionSessionsUtilisateurs::FermerSessionCourante()
{
    const RefPtr<ISessionUtilisateur> courante = SessionCourante();
    if (!courante) return;
    const TypeGenreSession g = courante->GetGenre();
    if (g != TypeGenreSession::gsClientExecutable && g != TypeGenreSession::gsClientHttp && g != TypeGenreSession::gsApi) return;
    // Moving away first lets the close below take effect at once instead of being postponed.
    SetSessionCourante(SessionApplicative().Get(), 0);
    Fermer(courante.Get());
}

// Makes a registered session current without emptying the temporary extensions of the one it
// replaces. For an unknown id the current session does not change, and the flag chooses between an
// exception and an empty result. A null id throws whatever the flag says, because GetSession
// refuses it.
RefPtr<ISessionUtilisateur> TGestionSessionsUtilisateurs::ActiverSession(const TGUID& AIdSession, bool AExceptionSiAbsente)
{
    const RefPtr<ISessionUtilisateur> s = GetSession(AIdSession);
    if (s) {
        SetSessionCourante(s.Get(), -1);
        return s;
    }
    if (AExceptionSiAbsente) throw Exception(LoadResString(SSessionUtilisateurInvalide));
    return {};
}

TypeContexteSessionCourante TGestionSessionsUtilisateurs::GetContexteSessionCourante()
{
    const RefPtr<ISessionUtilisateur> s = SessionCourante();
    // With no current session the context names the application session, so restoring it later
    // switches there, and level -1 leaves temporary extensions alone.
    if (!s) return {IdSessionApplicative, -1};
    return {s->GetIdSession(), s->GetNombreSessionsEmpilees()};
}

void TGestionSessionsUtilisateurs::RestaurerContexteSessionCourante(const TypeContexteSessionCourante& AContexte)
{
    // Reads the map directly because GetSession would throw on a null id. If the session has been
    // closed since the context was taken, the lookup gives nothing and there is no current session
    // afterwards.
    SetSessionCourante(FSessions.value(AContexte.IdSession).Get(), AContexte.Niveau);
}

// Moves a session to another interlocutor, but only when AIdInterlocuteurCourant is the one it has
// now. A mismatch or an unknown session is ignored silently, so a caller that needs to know must
// check for itself.
void TGestionSessionsUtilisateurs::TransfererSession(const TGUID& AIdInterlocuteurCourant, const TGUID& AIdNouvelInterlocuteur,
                                                     IInterlocuteur* ANouvelInterlocuteur, const TGUID& AIdSession)
{
    const RefPtr<ISessionUtilisateur> s = GetSession(AIdSession);
    if (!s || s->GetIdInterlocuteur() != AIdInterlocuteurCourant) return;
    // From here on, the loss of the former interlocutor no longer closes this session, since
    // FermerSessionsInterlocuteur compares this id.
    s->SetIdInterlocuteur(AIdNouvelInterlocuteur);
    // The new hold replaces the former one, which is let go.
    Retenir(AIdSession, AIdNouvelInterlocuteur, ANouvelInterlocuteur,
            Format(LoadResString(SRaisonPartageJeton), {EmpreinteCourteSession(AIdSession)}));
}

// --- impersonation ---

void TGestionSessionsUtilisateurs::EntrerSectionImpersonnalisationEnTantQueApp(TypeContexteImpersonnalisation& AContexte)
{
    // The session being left is stacked on the application session, where
    // SortirSectionImpersonnalisation finds it again. Example: X is current and nothing is
    // stacked, so the level is 0 and X is pushed; a nested entry records level 1 and pushes the
    // application session on itself. Leaving twice pops the application session, then X.
    const RefPtr<ISessionUtilisateur> app = SessionApplicative();
    if (!app) throw Exception(LoadResString(SSessionApplicativeInvalide));
    const RefPtr<ISessionUtilisateur> courante = SessionCourante();
    // Read before the push, so it is the depth the stack returns to once this section is left.
    AContexte.NiveauImpersonnalisation = app->GetNombreSessionsEmpilees();
    SetSessionCourante(app.Get(), -1);
    app->EmpilerSession(courante.Get());
}

void TGestionSessionsUtilisateurs::EntrerSectionImpersonnalisationEnTantQueClientLocale(TypeContexteImpersonnalisation& AContexte)
{
    // With no local client remembered the id is null and GetSession throws its own error. The test
    // below covers an id that is remembered but not registered.
    const RefPtr<ISessionUtilisateur> locale = GetSession(FSessionClientLocal);
    if (!locale) throw Exception(LoadResString(SSessionUtilisateurInvalide));
    const RefPtr<ISessionUtilisateur> courante = SessionCourante();
    AContexte.NiveauImpersonnalisation = locale->GetNombreSessionsEmpilees();
    SetSessionCourante(locale.Get(), -1);
    locale->EmpilerSession(courante.Get());
}

// Pops from the current session, so sections must be left in the reverse order of entry, with the
// same session current as right after entering. When nothing is popped, the current session stays.
void TGestionSessionsUtilisateurs::SortirSectionImpersonnalisation(const TypeContexteImpersonnalisation& AContexte)
{
    const RefPtr<ISessionUtilisateur> courante = SessionCourante();
    if (!courante) return;
    // The level recorded on entry is a stack depth, so temporary extensions gathered on the
    // impersonated session are emptied on the way out.
    if (const RefPtr<ISessionUtilisateur> s = courante->DepilerSession()) SetSessionCourante(s.Get(), AContexte.NiveauImpersonnalisation);
}

// Unlike the impersonation entry, it stacks nothing, so SortirSectionImpersonnalisation is not its
// counterpart. A caller that wants to come back takes GetContexteSessionCourante beforehand.
void TGestionSessionsUtilisateurs::BasculerSurLaSessionApplicative()
{
    const RefPtr<ISessionUtilisateur> app = SessionApplicative();
    if (!app) throw Exception(LoadResString(SSessionApplicativeInvalide));
    SetSessionCourante(app.Get(), -1);
}

// Reacts only to the loading of the base, which lets sessions opened earlier complete their
// filling; other events are ignored.
void TGestionSessionsUtilisateurs::SurEvenementImpactantSessions(TypeEventImpactantSession AEvenement)
{
    if (AEvenement == TypeEventImpactantSession::EIS_ChargementBase) CompleterRemplissageSessions();
}

void TGestionSessionsUtilisateurs::CompleterRemplissageSessions()
{
    PourChaqueSession([](ISessionUtilisateur* s) { s->CompleterRemplissage(); });
}

// --- closing ---

QList<TGUID> TGestionSessionsUtilisateurs::FermerSessionsInterlocuteur(const TGUID& AIdInterlocuteur, IInterlocuteur*,
                                                                     const QList<RefPtr<IActionSurSession>>& AActions)
{
    // Taken as a list of references before anything is closed, so closing one session does not
    // disturb the loop over the others.
    const QList<RefPtr<ISessionUtilisateur>> a = Collecter([&](ISessionUtilisateur* s) {
        return EstClientOuWeb(s->GetGenre()) && s->GetIdInterlocuteur() == AIdInterlocuteur;
    });
    // The ids are read before actions and closes run. The list includes the current session if it
    // matches, although its close is then only pending when this returns.
    QList<TGUID> ids;
    for (const RefPtr<ISessionUtilisateur>& s : a) ids.append(s->GetIdSession());
    for (const RefPtr<ISessionUtilisateur>& s : a) {
        // All actions run before the close, while the session is still registered and valid.
        for (const RefPtr<IActionSurSession>& action : AActions) action->Executer(s.Get());
        FermerEtLiberer(s.Get());
    }
    return ids;
}

// Ids are unique in the registry, so at most one session matches. The genre test keeps an id
// belonging to an API or application session from being closed by this route.
void TGestionSessionsUtilisateurs::FermerSessionClient(const TGUID& AIdSession, const TGUID&, IInterlocuteur*)
{
    const QList<RefPtr<ISessionUtilisateur>> a = Collecter(
        [&](ISessionUtilisateur* s) { return EstClientOuWeb(s->GetGenre()) && s->GetIdSession() == AIdSession; });
    for (const RefPtr<ISessionUtilisateur>& s : a) FermerEtLiberer(s.Get());
}

void TGestionSessionsUtilisateurs::FermerSessionApi(const TGUID& AIdSession)
{
    const QList<RefPtr<ISessionUtilisateur>> a = Collecter(
        [&](ISessionUtilisateur* s) { return s->GetGenre() == TypeGenreSession::gsApi && s->GetIdSession() == AIdSession; });
    for (const RefPtr<ISessionUtilisateur>& s : a) FermerEtLiberer(s.Get());
}

void TGestionSessionsUtilisateurs::SurSuppressionIdentifiantImageClient(const TGUID& AIdInterlocuteur,
                                                                        IInterlocuteur* AInterlocuteur)
{
    FermerSessionsInterlocuteur(AIdInterlocuteur, AInterlocuteur, {});
}

// Losing the server image concerns all interlocutors at once, hence no use of the id. API sessions
// are closed here too, and the application session stays so that the program still has one to fall
// back on.
void TGestionSessionsUtilisateurs::SurSuppressionIdentifiantImageServeur(const TGUID&)
{
    const QList<RefPtr<ISessionUtilisateur>> a =
        Collecter([](ISessionUtilisateur* s) { return s->GetGenre() != TypeGenreSession::gsApplicative; });
    for (const RefPtr<ISessionUtilisateur>& s : a) FermerEtLiberer(s.Get());
}

// If the application session is current, Fermer only marks it, and the switch to no session is
// what completes the close. Reversing the two calls would close it after the current session had
// already changed. Other sessions stay registered.
void TGestionSessionsUtilisateurs::FermerSessionApplicative()
{
    if (const RefPtr<ISessionUtilisateur> app = SessionApplicative()) {
        Fermer(app.Get());
        SetSessionCourante(nullptr, 0);
    }
    // No session can be created after this until instantiators are declared again.
    FRemplisseurs.clear();
    FInstanciateurs.clear();
}

// --- counts and rows ---

bool TGestionSessionsUtilisateurs::ExisteSession(TypeGenreSession AGenre, TypeProduitVelloriaWorks AProduit,
                                                 TypeGenreApplicationVelloria AGenreApplication, uint8_t AGenreIndividu,
                                                 int32_t AIdentUtilisateur)
{
    // Relies on FOrdre and FSessions holding the same ids: the entry is used without a null test.
    // The user is compared first because that applies to every genre, the product and application
    // only where the genre's extension has them.
    for (const TGUID& id : FOrdre) {
        ISessionUtilisateur* s = FSessions[id].Get();
        if (s->GetGenre() != AGenre) continue;
        TQui* qui = s->GetQui();
        if (qui->GetGenreIndividuGUC() != AGenreIndividu || qui->GetIdentUtilisateur() != AIdentUtilisateur) continue;
        switch (AGenre) {
        case TypeGenreSession::gsApplicative: {
            const auto i = GetInformationsSessionApplicative(s);
            if (i->GetProduit() == AProduit && i->GetGenre() == AGenreApplication) return true;
            break;
        }
        case TypeGenreSession::gsClientExecutable: {
            const auto i = GetInformationsSessionClientExecutable(s);
            if (i->GetProduit() == AProduit && i->GetGenre() == AGenreApplication) return true;
            break;
        }
        // The web extension holds a space name and no product, so the same user is enough for a
        // match and AProduit is not looked at.
        case TypeGenreSession::gsClientHttp: return true;
        case TypeGenreSession::gsApi:
            if (GetInformationsSessionApi(s)->GetProduit() == AProduit) return true;
            break;
        }
    }
    return false;
}

TypeDecompteSessions TGestionSessionsUtilisateurs::GetDecompteSessions()
{
    TypeDecompteSessions d;
    for (const TGUID& id : FOrdre) {
        ISessionUtilisateur* s = FSessions[id].Get();
        // Counts only executable clients that came through an interlocutor. The program's own
        // local client and sessions it opened for itself would otherwise inflate the figures.
        if (s->GetGenre() != TypeGenreSession::gsClientExecutable || s->GetIdInterlocuteur().EstNul() || EstClientLocal(s))
            continue;
        switch (GetInformationsSessionClientExecutable(s)->GetGenre()) {
        case TypeGenreApplicationVelloria::GAV_Client: ++d.NbClientsLourd; break;
        case TypeGenreApplicationVelloria::GAV_ServeurHttp: ++d.NbServeursHttp; break;
        case TypeGenreApplicationVelloria::GAV_ServiceWeb: ++d.NbServicesWeb; break;
        case TypeGenreApplicationVelloria::GAV_ClientEchangeData: ++d.NbClientsEchangeData; break;
        case TypeGenreApplicationVelloria::GAV_Relais: ++d.NbRelais; break;
        case TypeGenreApplicationVelloria::GAV_ServeurDonnees: ++d.NbServeurs; break;
        default: break;
        }
    }
    return d;
}

QList<RefPtr<ISessionUtilisateur>> TGestionSessionsUtilisateurs::GetSessions(uint8_t AGenres)
{
    // AGenres is a bit mask in which bit n selects the genre of value n; the shift is applied
    // before the &. For example 5, binary 101, selects the genres of values 0 and 2.
    return Collecter([AGenres](ISessionUtilisateur* s) { return (AGenres >> uint8_t(s->GetGenre()) & 1) != 0; });
}

// Builds one row per matching session, in order of registration. The local client never appears,
// and a genre without its filter is skipped, so an empty filter set gives an empty list.
QList<TypeAffichageSession> TGestionSessionsUtilisateurs::GetAffichageSessions(const EnumSet<TypeFiltreAffSession>& AFiltres)
{
    QList<TypeAffichageSession> lignes;
    for (const TGUID& id : FOrdre) {
        ISessionUtilisateur* s = FSessions[id].Get();
        if (EstClientLocal(s)) continue;
        const TypeGenreSession genre = s->GetGenre();
        TQui* qui = s->GetQui();
        if (AFiltres.Contient(TypeFiltreAffSession::FAS_ClientExecutable) && genre == TypeGenreSession::gsClientExecutable &&
            !s->GetIdInterlocuteur().EstNul()) {
            const auto i = GetInformationsSessionClientExecutable(s);
            if (GenreApplicationAffiche(i->GetGenre())) {
                TypeAffichageSession l;
                l.IdSession = s->GetIdSession();
                l.IdInterlocuteur = s->GetIdInterlocuteur();
                l.IdentUtilisateur = uint32_t(qui->GetIdentUtilisateur());
                l.StrIdentite = qui->GetIdentite(3);
                l.GenreProduit = i->GetProduit();
                l.GenreApplication = i->GetGenre();
                l.GetGenreIndividuGUC = qui->GetGenreIndividuGUC();
                l.HeureCreation = s->GetHeureCreation();
                l.Statut = s->GetInfosConnexion().Statut;
                // The version text needs the application's information object; without it the row
                // is still listed, with that field left at its default.
                if (FInformationApplication)
                    l.StrVersion = FInformationApplication->GetNomPourProduitEtGenre(i->GetVersion(), 4, 2, i->GetProduit(), i->GetGenre());
                l.NomPoste = i->GetPoste();
                l.ConnexionDirecte = i->GetIdentifiantConnu();
                l.IdentifiantPasserelle = i->GetIdentifiant();
                lignes.append(l);
            }
        }
        // Only web sessions that logged in through the HTTP server are listed. Their rows carry
        // the space name instead of product, application, version and workstation, which keep
        // their default values.
        if (AFiltres.Contient(TypeFiltreAffSession::FAS_ClientHttp) && genre == TypeGenreSession::gsClientHttp &&
            s->GetInfosConnexion().Protocole == TypeProtocoleLogin::PL_ViaServeurHttp) {
            TypeAffichageSession l;
            l.IdSession = s->GetIdSession();
            l.IdInterlocuteur = s->GetIdInterlocuteur();
            l.IdentUtilisateur = uint32_t(qui->GetIdentUtilisateur());
            l.StrIdentite = qui->GetIdentite(3);
            l.GetGenreIndividuGUC = qui->GetGenreIndividuGUC();
            l.HeureCreation = s->GetHeureCreation();
            l.Statut = s->GetInfosConnexion().Statut;
            l.NomEspace = GetInformationsSessionClientHttp(s)->GetDescription();
            lignes.append(l);
        }
    }
    return lignes;
}

// Groups sessions by product and by login mode or web space, and gives one entry per group in the
// order the groups first appear.
QList<TypeDecompteSurveillanceSessions> TGestionSessionsUtilisateurs::GetDecompteSurveillanceSessions()
{
    QList<TypeDecompteSurveillanceSessions> entrees;
    // Maps a key to an index in entrees. An index stays valid when the list grows, which a pointer
    // or reference to an entry might not.
    QHash<QString, qsizetype> positions;
    auto compter = [&](const QString& AProduit, const QString& AEspace, bool AClientLourd) {
        const QString cle = AProduit + AEspace;
        const auto it = positions.constFind(cle);
        if (it != positions.constEnd()) {
            ++entrees[*it].Nombre;
            return;
        }
        // The size before the append is the index the new entry will get. Three sessions with keys
        // P, P, Q give: P stored at 0 with count 1, then raised to 2, then Q stored at 1 with
        // count 1.
        positions.insert(cle, entrees.size());
        entrees.append({AProduit, AEspace, AClientLourd, 1});
    };
    for (const TGUID& id : FOrdre) {
        ISessionUtilisateur* s = FSessions[id].Get();
        if (EstClientLocal(s)) continue;
        const TypeGenreSession genre = s->GetGenre();
        if (genre == TypeGenreSession::gsClientExecutable && !s->GetIdInterlocuteur().EstNul()) {
            const auto i = GetInformationsSessionClientExecutable(s);
            // Other executable applications, such as relays or servers, are left out here;
            // GetDecompteSessions is where they are counted.
            if (i->GetGenre() == TypeGenreApplicationVelloria::GAV_Client)
                compter(CodeProduit(i->GetProduit()), TexteModeDeLogin(TypeModeDeLogin(i->GetCode())), true);
        } else if (genre == TypeGenreSession::gsClientHttp &&
                   s->GetInfosConnexion().Protocole == TypeProtocoleLogin::PL_ViaServeurHttp) {
            // A web session has no product of its own in its extension, so the product of the
            // running application is used, or an empty text when that is not known.
            compter(FInformationApplication ? CodeProduit(FInformationApplication->GetProduit()) : QString(),
                    GetInformationsSessionClientHttp(s)->GetDescription(), false);
        }
    }
    return entrees;
}
