/*
 * Gives an administered server its life in the console: its labels and state texts, its periodic
 * refresh, its sessions and its lock. The base entity holds the registered objects and a refresh
 * service, and announces its end so that deferred jobs drop their pointer to it. Those jobs go
 * through the deferred queue and put a successor there until a deadline passes. The server model
 * adds a session manager, a login token and enciphered credentials, which locking clears together.
 */
#include "servers/EntiteAdministrable.h"
#include "CommunProduits/Affichage/saisie/CollectionAffichage.h"
#include "core/DictionnaireExtensions.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/TempsUtc.h"
#include "core/text/EntitesSgml.h"
#include "serialisation/invocation/ProxyServiceInvocable.h"
#include "sessions/sessions/DroitsSession.h"
#include "sessions/sessions/RemplisseursSessionAdministratif.h"
#include <QCoreApplication>

VW_RESOURCESTRING(SDroitsInsuffisantsArret, "Droits insuffisants");
VW_RESOURCESTRING(SServiceNonRecenseServeurAdministre, "Service non recensé %s");
VW_RESOURCESTRING(SEtatEteint, "Eteint");
VW_RESOURCESTRING(SEtatInaccessible, "Inaccessible");
VW_RESOURCESTRING(SEtatArrete, "Arrêté");
VW_RESOURCESTRING(SEtatEnService, "En service");
VW_RESOURCESTRING(SServiceWindowsArrete, "Le service Windows associé à ce serveur est arrêté, vous devez le redémarrer pour pouvoir piloter votre serveur");
// GetMessageInaccessible splits this text at its line breaks and uses the seven lines by position,
// 0 to 6. A translation must keep their number and order.
VW_RESOURCESTRING(SVerifications, "Veuillez vérifier :\r\nque le serveur est démarré,\r\nque le serveur est administrable à distance,\r\nque votre adresse IP est autorisée sur le serveur,\r\nque cet applicatif est compatible avec le serveur,\r\nles paramètres de connexion\r\nVoir la dernière erreur");
VW_RESOURCESTRING(SServeurInaccessible, "Le serveur est inaccessible.");

namespace {
std::function<uint64_t()>& Horloge()
{
    static std::function<uint64_t()> h;   // NOLINT: a test hook, empty in the program
    return h;
}
} // namespace

uint64_t TickServeursAdministres()
{
    // An installed clock replaces the system tick, so delays and deadlines can be driven without
    // waiting. All the times of this code must come from here to stay comparable.
    return Horloge() ? Horloge()() : TickCourantMs();
}

void DefinirHorlogeServeursAdministres(std::function<uint64_t()> AHorloge)
{
    Horloge() = std::move(AHorloge);
}

RefPtr<IEtatServicesSysteme> GetEtatServicesSysteme() { return ExtensionProcessus<IEtatServicesSysteme>(); }
RefPtr<IFenetrePrincipaleConsole> GetFenetrePrincipaleConsole() { return ExtensionProcessus<IFenetrePrincipaleConsole>(); }
RefPtr<ILectureInformationApplicationPair> GetLectureInformationApplicationPair()
{
    return ExtensionProcessus<ILectureInformationApplicationPair>();
}

// --- TEntiteAdministrable ---

TEntiteAdministrable::TEntiteAdministrable(IVerrouillageAdministrationAuthentification* AVerrouillage,
                                           IGestionTraitementDiffere* AGestionTraitementDiffere,
                                           const QString& ANomIcone, const QString& ANomIcone64)
    : inherited(false),
      NomIcone(ANomIcone),
      NomIcone64(ANomIcone64),
      Verrouillage(AVerrouillage),
      FGestionTraitementDiffere(AGestionTraitementDiffere),
      FObjets(std::make_unique<TDictionnaireObjetParClasse>(true)),
      FActualisation(NewObject<TServiceVelloriaActualisation>(10)),
      FInvocateurDemandesAction(TInvocateurMultiple::CreerPourType<TEvenementDemandeActionEntite>()),
      FInvocateurAvantDestruction(TInvocateurMultiple::CreerPourType<TEvenementAvantDestructionEntite>(
          TypeGestionExceptionInvocationMultiple::geiPoursuivre))
{
}

void TEntiteAdministrable::AfterConstruction()
{
    inherited::AfterConstruction();
    // Created after the constructors have run, so that the fields of a derived class are ready by
    // then.
    CollectionAffichage = CreerCollectionAffichage();
}

bool TEntiteAdministrable::BeforeDestruction()
{
    // Deleted before the base class's part of the destruction. The pointer is then cleared,
    // because the display refresh tests it before use.
    delete CollectionAffichage;
    CollectionAffichage = nullptr;
    return inherited::BeforeDestruction();
}

// The order matters: the jobs let go of the entity, the refresh stops, and only then are the
// registered objects destroyed, so no refresh can reach one that is gone. The service itself is
// released last.
TEntiteAdministrable::~TEntiteAdministrable()
{
    // deferred jobs bound to the entity cancel themselves first
    FInvocateurAvantDestruction->Invoquer()(this);
    FInvocateurAvantDestruction->DesabonnerTout();
    FActualisation->Arreter();
    FObjets.reset();
    FActualisation->Liberer();
}

QString TEntiteAdministrable::GetLibelleComplet()
{
    // With a description, the name, an empty line and the description; without one, the name
    // alone, with no trailing breaks.
    return Descriptif.isEmpty() ? Nom : Nom + QStringLiteral("\r\n\r\n") + Descriptif;
}

QString TEntiteAdministrable::GetTitre()
{
    return InformationApplication ? InformationApplication->GetNomAvecVersion(4, 2) : QString();
}

void TEntiteAdministrable::EnregistrerObjet(TClass AClasse, TObject* AObjet, bool AActualiser, bool APeriodique, bool ATenir)
{
    // The object is registered in every case. The refresh is added only if it is asked for and the
    // object offers IActualisable; otherwise that step is passed over without an error.
    FObjets->EnregistrerObjet(AClasse, AObjet, ATenir);
    if (AActualiser)
        if (const RefPtr<IActualisable> a = Interroger<IActualisable>(dynamic_cast<TObjetInterfacable*>(AObjet)))
            AjouterActualisable(a.Get(), APeriodique);
}

void TEntiteAdministrable::AjouterActualisable(IActualisable* AObjet, bool APeriodique)
{
    FActualisation->AjouterActualisable(AObjet, APeriodique);
}

void TEntiteAdministrable::RetirerActualisable(IActualisable* AObjet, bool APeriodique)
{
    FActualisation->RetirerActualisable(AObjet, APeriodique);
}

void TEntiteAdministrable::ActiverActualisation(bool AActif)
{
    FActualisation->SetActif(AActif);
}

// Refreshes nothing itself: it queues a job, and does nothing at all when the entity was given no
// queue. A deadline of 0 means a single run, a delay of 0 a run as soon as the queue gets to it.
void TEntiteAdministrable::ForcerActualisation(bool APeriodique, uint64_t AEcheance, uint32_t ADelaiMs)
{
    if (!FGestionTraitementDiffere) return;
    const RefPtr<ITraitementDiffere> t(
        NewObject<TTraitementDiffereForcerActualisation>(this, APeriodique, AEcheance, ADelaiMs));
    FGestionTraitementDiffere->Ajouter(t.Get(), true);
}

void TEntiteAdministrable::ForcerActualisationPendant(uint32_t ADureeMs, uint32_t ADelaiMs)
{
    // Turns the duration into an absolute deadline. Called at tick 10000 with 3000 and 500, it
    // gives the deadline 13000: the first run is due at 10500, and each run before 13000 queues
    // another 500 ms later.
    ForcerActualisation(true, TickServeursAdministres() + ADureeMs, ADelaiMs);
}

// --- deferred jobs ---

TTraitementDiffereAbonneEntiteAdministrable::TTraitementDiffereAbonneEntiteAdministrable(TEntiteAdministrable* AEntite)
    : FEntite(AEntite)
{
    // The job holds a plain pointer, which does not keep the entity alive; this subscription is
    // what tells it that the entity is going away.
    if (FEntite)
        FEntite->GetInvocateurAvantDestruction()->Abonner(
            Methode<&TTraitementDiffereAbonneEntiteAdministrable::AvantDestruction>(this), false);
}

TTraitementDiffereAbonneEntiteAdministrable::~TTraitementDiffereAbonneEntiteAdministrable()
{
    // The pointer is null if the entity went first, and there is then nothing left to unsubscribe
    // from.
    if (FEntite)
        FEntite->GetInvocateurAvantDestruction()->Desabonner(
            Methode<&TTraitementDiffereAbonneEntiteAdministrable::AvantDestruction>(this));
}

void TTraitementDiffereAbonneEntiteAdministrable::AvantDestruction(TEntiteAdministrable* AEntite)
{
    if (AEntite != FEntite) return;
    // Unsubscribes while the entity's invoker still exists, then clears the pointer, so that the
    // job's own destructor does not touch a destroyed entity.
    FEntite->GetInvocateurAvantDestruction()->Desabonner(
        Methode<&TTraitementDiffereAbonneEntiteAdministrable::AvantDestruction>(this));
    FEntite = nullptr;
}

// The delay counts from the creation of the job, not from the moment the queue first looks at it.
TTraitementDiffereForcerActualisation::TTraitementDiffereForcerActualisation(TEntiteAdministrable* AEntite, bool APeriodique,
                                                                             uint64_t AEcheance, uint32_t ADelaiMs)
    : inherited(AEntite),
      FActualisation(AEntite ? AEntite->GetActualisation() : nullptr),
      FPeriodique(APeriodique),
      FPremiereExecution(ADelaiMs != 0 ? TickServeursAdministres() + ADelaiMs : 0),
      FEcheance(AEcheance),
      FDelaiMs(ADelaiMs)
{
}

TypeEtatTraitementDiffere TTraitementDiffereForcerActualisation::GetEtat(bool AArretApplication)
{
    // Tested before the delay, so a job whose entity is gone or whose refresh is inactive is
    // dropped at once instead of waiting for its time.
    if (AArretApplication || !FActualisation || !FActualisation->GetActif() || !Entite())
        return TypeEtatTraitementDiffere::etdAbandonner;
    if (FPremiereExecution != 0 && TickServeursAdministres() < FPremiereExecution)
        return TypeEtatTraitementDiffere::etdAttendre;
    return TypeEtatTraitementDiffere::etdPret;
}

bool TTraitementDiffereForcerActualisation::Executer()
{
    TEntiteAdministrable* entite = Entite();
    if (!entite) return false;
    FActualisation->Actualiser(FPeriodique);
    // The entity is asked for again because the refresh may have destroyed it, which clears the
    // job's pointer but not the local one. The same deadline is passed on, so the chain of jobs
    // ends: at the deadline itself no successor is queued.
    if (FEcheance != 0 && TickServeursAdministres() < FEcheance && Entite())
        entite->ForcerActualisation(FPeriodique, FEcheance, FDelaiMs);
    return true;
}

void TGestionActualisationMoteurAffichage::Actualiser()
{
    // An entity that is not shown, or whose collection is already deleted, is left alone.
    if (!FEntite->EstAffichee() || !FEntite->CollectionAffichage) return;
    TypeChangementsUpdateCollectionAffichage changements;
    FEntite->CollectionAffichage->Update(nullptr, changements);
    // The tabs are rebuilt only when the update reports a change, which spares the display a
    // rebuild at each refresh.
    if (!changements.EstVide()) FEntite->ControleAffichage->ReconstruireOnglets();
}

// --- TGestionServeurAdministre ---

namespace {

// The model's user-base manager as it is at each question (nil before the user-base client has one).
class TAccesBaseUtilisateursModele : public TAvecInterfaces<TObjetInterfacable, IGestionBaseUtilisateurs>
{
    VW_CLASS(TAccesBaseUtilisateursModele, TObjetInterfacable)
public:
    // Holds the model by a plain pointer, because the model owns this object and a counted
    // reference back would keep both alive.
    explicit TAccesBaseUtilisateursModele(TGestionServeurAdministre* AModele) : inherited(true), FModele(AModele) {}
    RefPtr<IInformationApplication> GetInformationApplication() override
    {
        IGestionBaseUtilisateurs* g = Gestion();
        return g ? g->GetInformationApplication() : RefPtr<IInformationApplication>();
    }
    TBaseXiUTI* GetBaseXi() override
    {
        IGestionBaseUtilisateurs* g = Gestion();
        return g ? g->GetBaseXi() : nullptr;
    }
    bool GetBaseSecondaireCreee() override
    {
        IGestionBaseUtilisateurs* g = Gestion();
        return g && g->GetBaseSecondaireCreee();
    }
    bool GetOptionCreation() override
    {
        IGestionBaseUtilisateurs* g = Gestion();
        return g && g->GetOptionCreation();
    }
    // Called by the model's destructor. Whoever still holds this object afterwards gets null or
    // false as answers, not a call into a destroyed model.
    void Detacher() { FModele = nullptr; }

private:
    // Looked up at each question and never kept, since the manager may appear or change during the
    // model's life.
    IGestionBaseUtilisateurs* Gestion() const { return FModele ? FModele->GetGestionBaseUtilisateurs() : nullptr; }

    TGestionServeurAdministre* FModele;
};

} // namespace

TGestionServeurAdministre::TGestionServeurAdministre(IVerrouillageAdministrationAuthentification* AVerrouillage,
                                                     IGestionTraitementDiffere* AGestionTraitementDiffere,
                                                     IInformationApplication* AInformationConsole,
                                                     bool AControleSuperAdministrateur, const QString& ANomIcone,
                                                     const QString& ANomIcone64,
                                                     TypeGenreApplicationVelloria AGenreApplication, IAttente* AAttente)
    : inherited(AVerrouillage, AGestionTraitementDiffere, ANomIcone, ANomIcone64),
      VersionConsole(AInformationConsole ? TypeVersion(AInformationConsole->GetVersion(), 2) : TypeVersion()),
      PaysDistributionConsole(AInformationConsole ? AInformationConsole->GetPaysDistribution() : TypePaysDistribution()),
      Attente(AAttente),
      ControleSuperAdministrateur(AControleSuperAdministrateur),
      FMemorisationJeton(NewObject<TMemorisationJetonLogin>()),
      FInvocateurAbonnes(TInvocateurMultiple::CreerPourType<TEvenementServeurAdministre>(
          TypeGestionExceptionInvocationMultiple::geiPoursuivre)),
      FInvocateurLogin(TInvocateurMultiple::CreerPourType<TEvenementDeLogin>(TypeGestionExceptionInvocationMultiple::geiPoursuivre)),
      FInformationConsole(AInformationConsole)
{
    // Set directly and not through SetVerrouille, which closes the current session through a
    // manager that does not exist yet at this point.
    Verrouille = true;
    // The application expected at the other end is the console's own identity with the server's
    // kind in place of the console's. Without console information it stays null, and the title is
    // empty.
    if (AInformationConsole)
        FInformationAttendue = RefPtr<IInformationApplication>(NewObject<TInformationApplication>(
            AInformationConsole->GetNom(), AInformationConsole->GetProduit(), AGenreApplication,
            AInformationConsole->GetVersion(), AInformationConsole->GetPlateforme(),
            AInformationConsole->GetPaysDistribution(), SourceEnvironnement::Aucune));
    InformationApplication = FInformationAttendue;
    // The console's sessions on this server: no cache subscribers, no disconnection manager, no
    // trace folder.
    FSessionCourante = CreerGestionSessionCourante();
    FNotifieurChangementSession = RefPtr<INotifieurChangementSession>(NewObject<TNotifieurChangementSession>());
    FNotifieurEventSession = RefPtr<INotifieurEventImpactantSession>(NewObject<TNotifieurEventImpactantSession>());
    FAccesBaseUtilisateurs = RefPtr<IGestionBaseUtilisateurs>(NewObject<TAccesBaseUtilisateursModele>(this));
    FGestionSessions = RefPtr<TGestionSessionsUtilisateurs>(NewObject<TGestionSessionsUtilisateurs>(
        FInformationAttendue ? FInformationAttendue.Get() : AInformationConsole, FSessionCourante.Get(),
        FNotifieurChangementSession.Get(), FNotifieurEventSession.Get(), QList<RefPtr<IAbonneGestionCachesSessions>>(),
        nullptr, nullptr));
}

TGestionServeurAdministre::~TGestionServeurAdministre()
{
    // Progress displays and the current session are closed here, while the members they use still
    // exist.
    MasquerProgressions();
    Progressions.clear();
    FGestionSessions->FermerSessionCourante();
    // a right kept past the model answers as without a base
    if (auto* a = dynamic_cast<TAccesBaseUtilisateursModele*>(FAccesBaseUtilisateurs.Get())) a->Detacher();
}

// Opens a session for an identity received from a client, and returns null for the anonymous
// administrator's. That one has its own method below, so that it is chosen by the calling code and
// never by a number passed in.
RefPtr<ISessionUtilisateur> TGestionServeurAdministre::OuvrirSessionClientConsole(uint32_t AIdent)
{
    // that identity holds the right to stop the server with no credential
    if (int32_t(AIdent) == IdentAdminServeurAnonyme) return {};
    return OuvrirSessionConsole(AIdent);
}

RefPtr<ISessionUtilisateur> TGestionServeurAdministre::OuvrirSessionAdministrateurAnonyme()
{
    return OuvrirSessionConsole(uint32_t(IdentAdminServeurAnonyme));
}

RefPtr<ISessionUtilisateur> TGestionServeurAdministre::OuvrirSessionConsole(uint32_t AIdent)
{
    const TypeProduitVelloriaWorks produit = FInformationConsole ? FInformationConsole->GetProduit() : TypeProduitVelloriaWorks{};
    // The session is an administrative one and carries the login token as it is at this moment, so
    // a token memorised later does not reach it through this call.
    return FGestionSessions->CreerSessionClientExecutable(
        produit, TypeGenreApplicationVelloria::GAV_AdminControleur, TypeVersion(), QString(), false, TGUID(), true,
        FMemorisationJeton->GetJeton(), TGUID(), nullptr, TypeStatutConnexion::DemandeModif, TypeStatutConnexion::AutoriseModif,
        uint8_t(TypeGenreUtilisateur::GU_BaseUti), AIdent, TypeProtocoleLogin(0), TypeModeDeLogin::ML_ModeAdministratif, true);
}

bool TGestionServeurAdministre::PeutArreterServeur()
{
    // The right is read from the current session at each question. Without a session that gives
    // this right, the answer is no.
    const RefPtr<IDroitAdministrationServeur> d =
        ExtensionSession<IDroitAdministrationServeur>(FSessionCourante->GetSessionCourante().Get());
    return d && d->PeutArreterServeur();
}

void TGestionServeurAdministre::VerifierDroitArretServeur()
{
    if (!PeutArreterServeur()) throw Exception(LoadResString(SDroitsInsuffisantsArret));
}

void TGestionServeurAdministre::AfterConstruction()
{
    // The base class goes first, as it creates the display collection that the object registered
    // below keeps up to date.
    inherited::AfterConstruction();
    DeclarerInstanciateursSession();
    // Registered as an object to refresh, but not a periodic one.
    EnregistrerObjet(TGestionActualisationMoteurAffichage::StaticClass(),
                     NewObject<TGestionActualisationMoteurAffichage>(this), true, false, true);
}

// Both outputs are emptied first, so the two switched-off states return a label and no image. For
// a server that is off, a local one reads "Eteint" and a remote one "Inaccessible".
void TGestionServeurAdministre::GetImageEtLibelleEtat(QString& AImage, QString& ALibelle)
{
    AImage.clear();
    ALibelle.clear();
    switch (GetEtat()) {
    case TypeEtatServeurAdministre::ESA_EteintSansService:
    case TypeEtatServeurAdministre::ESA_EteintAvecService:
        ALibelle = LoadResString(EstLocal ? SEtatEteint : SEtatInaccessible);
        break;
    case TypeEtatServeurAdministre::ESA_Arrete:
        AImage = QStringLiteral("DiodeRouge");
        ALibelle = LoadResString(SEtatArrete);
        break;
    case TypeEtatServeurAdministre::ESA_EnService:
        AImage = QStringLiteral("DiodeVerte");
        ALibelle = LoadResString(SEtatEnService);
        break;
    }
}

QString TGestionServeurAdministre::GetMessageInaccessible()
{
    if (EstLocal) return LoadResString(SServiceWindowsArrete);
    // The lines are escaped one by one after the split, so their text cannot be taken for markup;
    // the tags come only from the format below.
    QStringList lignes = LoadResString(SVerifications).split(QStringLiteral("\r\n"));
    for (QString& l : lignes) l = EchapperXml(l, true);
    // the identifier comes from the registry's sources: it is escaped like the lines
    const QString ident = EchapperXml(IdentifiantUnique, true);
    return Format(QStringLiteral("<div style=\"font-size: 12px;\"><p style=\"font-weight: bold;\">%s</p><div>%s</div><ul>"
                                 "<li>%s</li><li>%s</li><li>%s</li><li>%s</li><li><a href=\"%s\">%s</a></li></ul>"
                                 "<div style=\"color: red;\" id=\"%s\" title=\"%s\">%s</div></div>"),
                  {LoadResString(SServeurInaccessible), lignes.value(0), lignes.value(1), lignes.value(2), lignes.value(3),
                   lignes.value(4), ident, lignes.value(5), QStringLiteral("IDErreurConnexion"), ident, lignes.value(6)});
}

void TGestionServeurAdministre::SetVerrouille(bool AVerrouille)
{
    Verrouille = AVerrouille;
    // Unlocking only records the state. Everything below belongs to locking, and runs again even
    // if the server was already locked.
    if (!AVerrouille) return;
    // The subscribers are called first, while the session, the token and the credentials are still
    // there; these are dropped just after.
    FInvocateurLogin->Invoquer()(true);
    FGestionSessions->FermerSessionCourante();
    FMemorisationJeton->Oublier();
    MemoriserIdentifiants(QString(), QString());
}

RefPtr<IInterface> TGestionServeurAdministre::GetServiceDeGuid(const TGUID& AGuid)
{
    RefPtr<IInterface> proxy;
    // The variant that throws, for callers that cannot go on without the service; TryGetService is
    // for those that can.
    if (!TryGetService(AGuid, proxy))
        throw EProxyNonRecense_GraveNePasIgnorer(Format(LoadResString(SServiceNonRecenseServeurAdministre), {AGuid.ToString()}));
    return proxy;
}

bool TGestionServeurAdministre::EstEteint()
{
    const TypeEtatServeurAdministre e = GetEtat();
    return e == TypeEtatServeurAdministre::ESA_EteintSansService || e == TypeEtatServeurAdministre::ESA_EteintAvecService;
}

void TGestionServeurAdministre::SetLibelles(const QString& ANom, const QString& ADescriptif)
{
    // Labels that have not changed raise no event. Otherwise both are stored before the
    // notification, so a subscriber never reads a new name with the old description.
    if (ANom == Nom && ADescriptif == Descriptif) return;
    Nom = ANom;
    Descriptif = ADescriptif;
    Notifier(TypeEvenementServeurAdministre::ESAd_SurModificationLibelles);
}

void TGestionServeurAdministre::Notifier(TypeEvenementServeurAdministre AEvenement)
{
    FInvocateurAbonnes->Invoquer()(this, AEvenement);
}

void TGestionServeurAdministre::MemoriserIdentifiants(const QString& ALogin, const QString& AMotDePasse)
{
    // An empty text is stored as a default value and not enciphered, so its enciphered form stays
    // empty. This is how the method below tells that nothing is memorised.
    FLoginMemorise = ALogin.isEmpty() ? TypeLoginChiffre() : TypeLoginChiffre::Create(ALogin);
    FMotDePasseMemorise = AMotDePasse.isEmpty() ? TypeMotDePasseChiffre() : TypeMotDePasseChiffre::Create(AMotDePasse);
}

// Gives the credentials back once: they are erased as soon as they are read, so a second call
// returns false. Both are required, and if either is absent the outputs are left as they were.
bool TGestionServeurAdministre::RecupererIdentifiantsMemorises(QString& ALogin, QString& AMotDePasse)
{
    if (FLoginMemorise.FValeurChiffree.isEmpty() || FMotDePasseMemorise.FValeurChiffree.isEmpty()) return false;
    ALogin = FLoginMemorise.EnClair();
    AMotDePasse = FMotDePasseMemorise.EnClair();
    MemoriserIdentifiants(QString(), QString());
    return true;
}
