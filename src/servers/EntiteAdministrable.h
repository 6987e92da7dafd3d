#pragma once
// Everything the console administers: an entity with its labels, pages, auxiliary objects,
// refresh service and subscribers; and the administered server, which adds its state, the lock
// of its administration and the memory of its login token.
#include "application/ServiceVelloriaActualisation.h"
#include "application/TraitementDiffere.h"
#include "application/identite/InformationApplication.h"
#include "core/execution/Progression.h"
#include "communication/InvocateurMultiple.h"
#include "core/DictionnaireExtensions.h"
#include "core/Guid.h"
#include "core/containers/DictionnaireObjetParClasse.h"
#include "security/TypeLoginChiffre.h"
#include "servers/InterfacesConsoleServeurs.h"
#include "sessions/login/JetonsLogin.h"
#include "sessions/sessions/GestionSessionsUtilisateurs.h"
#include <QHash>
#include <memory>

class TCollectionAffichage;
class TGestionOptionsDynamiques;
class TGestionServeurAdministre;

VW_ENUM(TypeEtatServeurAdministre, uint8_t, ESA_EteintSansService, ESA_EteintAvecService, ESA_Arrete, ESA_EnService);

// Fired before an entity goes, so that what is bound to it lets it go.
using TEvenementAvantDestructionEntite = TMethode<void(TEntiteAdministrable* AEntite)>;
// An entity's subscribers are asked to show another entity or to refresh one.
VW_ENUM(TypeDemandeActionEntite, uint8_t, DAE_BasculerVers, DAE_Actualiser);
using TEvenementDemandeActionEntite = TMethode<void(TypeDemandeActionEntite ADemande, const QString& AIdentifiantUnique)>;
// What an administered server tells its subscribers.
VW_ENUM(TypeEvenementServeurAdministre, uint8_t, ESAd_SurSignalement, ESAd_SurChangementEtat, ESAd_SurModificationLibelles);
using TEvenementServeurAdministre =
    TMethode<void(TGestionServeurAdministre* AServeur, TypeEvenementServeurAdministre AEvenement)>;
// Login subscribers: a logout, ASurVerrouillage when locking caused it.
using TEvenementDeLogin = TMethode<void(bool ASurVerrouillage)>;
// A login succeeded (the login empty after a silent one); a login is to be proposed next time.
using TEvenementReussiteLogin =
    TMethode<void(const TypeLoginChiffre& ALoginChiffre, const TypeJetonLogin& AIdSession, uint32_t AIdentUtilisateur)>;
using TEvenementMemorisationLogin = TMethode<void(const TypeLoginChiffre& ALoginChiffre)>;
// The server's user base is ready (its interlocutor just connected).
using TEvenementServeurBaseUtilisateursPret = TMethode<void()>;

// The process-wide extension of interface I; nil when none is registered.
template <typename I>
RefPtr<I> ExtensionProcessus()
{
    RefPtr<I> r;
    if (TDictionnaireExtensions* d = TSingletonDictionnaireExtensions::GetDictionnaireExtensions()) d->TryGet(r);
    return r;
}

class TEntiteAdministrable : public TObjetInterfacable
{
    VW_CLASS(TEntiteAdministrable, TObjetInterfacable)
public:
    TEntiteAdministrable(IVerrouillageAdministrationAuthentification* AVerrouillage,
                         IGestionTraitementDiffere* AGestionTraitementDiffere, const QString& ANomIcone,
                         const QString& ANomIcone64);
    ~TEntiteAdministrable() override;
    void AfterConstruction() override;
    bool BeforeDestruction() override;

    virtual TCollectionAffichage* CreerCollectionAffichage() = 0;
    virtual void SetVerrouille(bool AVerrouille) = 0;
    virtual bool EstConnecte() { return false; }
    // 1 controller or list of remote servers, 2 remote server, 3 local server.
    virtual uint8_t GetGenreEntite() = 0;
    virtual QString GetLibelleComplet();
    virtual QString GetTitre();
    virtual bool EstAccessible() = 0;
    virtual void Actualiser() { ForcerActualisation(true, 0, 0); }
    // HTML.
    virtual QString GetMessageInaccessible() = 0;
    virtual bool Deverrouiller() = 0;
    virtual bool EstDisponible() { return EstAccessible(); }

    void EnregistrerObjet(TClass AClasse, TObject* AObjet, bool AActualiser, bool APeriodique, bool ATenir);
    // Stored under T's class; read back with GetObjet<T>.
    template <typename T>
    void EnregistrerObjet(T* AObjet, bool AActualiser, bool APeriodique, bool ATenir)
    {
        EnregistrerObjet(T::StaticClass(), AObjet, AActualiser, APeriodique, ATenir);
    }
    TObject* GetObjet(TClass AClasse) const { return FObjets->Get_(AClasse, true); }
    template <typename T>
    T* GetObjet() const { return static_cast<T*>(GetObjet(T::StaticClass())); }
    void AjouterActualisable(IActualisable* AObjet, bool APeriodique);
    void RetirerActualisable(IActualisable* AObjet, bool APeriodique);
    void ActiverActualisation(bool AActif);
    // ADelaiMs between runs until the deadline tick (0: once).
    void ForcerActualisation(bool APeriodique, uint64_t AEcheance, uint32_t ADelaiMs);
    void ForcerActualisationPendant(uint32_t ADureeMs, uint32_t ADelaiMs);
    bool EstAffichee() const { return bool(ControleAffichage); }

    RefPtr<IInvocateurMultiple<TEvenementDemandeActionEntite>> GetInvocateurDemandesAction() { return FInvocateurDemandesAction; }
    RefPtr<IInvocateurMultiple<TEvenementAvantDestructionEntite>> GetInvocateurAvantDestruction() { return FInvocateurAvantDestruction; }
    TServiceVelloriaActualisation* GetActualisation() const { return FActualisation.Get(); }
    IGestionTraitementDiffere* GetGestionTraitementDiffere() const { return FGestionTraitementDiffere.Get(); }

    QString Nom;
    QString Descriptif;
    QString IdentifiantUnique;
    bool ConsoleAdministrateur = false;
    bool EstLocal = false;
    RefPtr<IInformationApplication> InformationApplication;
    QString NomIcone;
    QString NomIcone64;
    TCollectionAffichage* CollectionAffichage = nullptr;   // owned
    RefPtr<IControleAffichageEntite> ControleAffichage;    // set by the main window while shown
    RefPtr<IVerrouillageAdministrationAuthentification> Verrouillage;
    bool Verrouille = false;

protected:
    RefPtr<IGestionTraitementDiffere> FGestionTraitementDiffere;
    std::unique_ptr<TDictionnaireObjetParClasse> FObjets;
    RefPtr<TServiceVelloriaActualisation> FActualisation;
    RefPtr<IInvocateurMultiple<TEvenementDemandeActionEntite>> FInvocateurDemandesAction;
    RefPtr<IInvocateurMultiple<TEvenementAvantDestructionEntite>> FInvocateurAvantDestruction;
};

// A deferred job bound to an entity: it lets the entity go when the entity goes first.
class TTraitementDiffereAbonneEntiteAdministrable : public TTraitementDiffere
{
    VW_CLASS(TTraitementDiffereAbonneEntiteAdministrable, TTraitementDiffere)
public:
    explicit TTraitementDiffereAbonneEntiteAdministrable(TEntiteAdministrable* AEntite);
    ~TTraitementDiffereAbonneEntiteAdministrable() override;
    bool Executer() override { return FEntite != nullptr; }
    TEntiteAdministrable* Entite() const { return FEntite; }

private:
    void AvantDestruction(TEntiteAdministrable* AEntite);
    TEntiteAdministrable* FEntite;
};

class TTraitementDiffereForcerActualisation : public TTraitementDiffereAbonneEntiteAdministrable
{
    VW_CLASS(TTraitementDiffereForcerActualisation, TTraitementDiffereAbonneEntiteAdministrable)
public:
    TTraitementDiffereForcerActualisation(TEntiteAdministrable* AEntite, bool APeriodique, uint64_t AEcheance,
                                          uint32_t ADelaiMs);
    TypeEtatTraitementDiffere GetEtat(bool AArretApplication) override;
    bool Executer() override;
    // Tells the queue that such a refresh is pending already.
    void DefinirIdentifiant(const QString& AIdentifiant) { FIdentifiant = AIdentifiant; }

private:
    RefPtr<TServiceVelloriaActualisation> FActualisation;
    bool FPeriodique;
    uint64_t FPremiereExecution;
    uint64_t FEcheance;
    uint32_t FDelaiMs;
};

// Rebuilds the tabs of the shown entity when its pages changed.
class TGestionActualisationMoteurAffichage : public TAvecInterfaces<TObjetInterfacable, IActualisable>
{
    VW_CLASS(TGestionActualisationMoteurAffichage, TObjetInterfacable)
public:
    explicit TGestionActualisationMoteurAffichage(TEntiteAdministrable* AEntite) : inherited(false), FEntite(AEntite) {}
    void Actualiser() override;

private:
    TEntiteAdministrable* FEntite;
};

class TGestionServeurAdministre : public TEntiteAdministrable
{
    VW_CLASS(TGestionServeurAdministre, TEntiteAdministrable)
public:
    TGestionServeurAdministre(IVerrouillageAdministrationAuthentification* AVerrouillage,
                              IGestionTraitementDiffere* AGestionTraitementDiffere,
                              IInformationApplication* AInformationConsole, bool AControleSuperAdministrateur,
                              const QString& ANomIcone, const QString& ANomIcone64,
                              TypeGenreApplicationVelloria AGenreApplication, IAttente* AAttente);
    ~TGestionServeurAdministre() override;
    void AfterConstruction() override;

    // The identity instantiators and session fillers of the server's sessions manager.
    virtual void DeclarerInstanciateursSession() {}
    virtual TypeEtatServeurAdministre GetEtatServeurConnecte() { return TypeEtatServeurAdministre::ESA_Arrete; }
    virtual TypeEtatServeurAdministre GetEtat() = 0;
    virtual void GetImageEtLibelleEtat(QString& AImage, QString& ALibelle);
    virtual bool ServiceEstRecense(const TGUID& AGuid) = 0;
    virtual bool TryGetService(const TGUID& AGuid, RefPtr<IInterface>& AProxy) = 0;

    void SetVerrouille(bool AVerrouille) override;
    bool EstAccessible() override { return !EstEteint(); }
    QString GetMessageInaccessible() override;

    // Raises "Service non recensé %s" when the server offers none.
    RefPtr<IInterface> GetServiceDeGuid(const TGUID& AGuid);
    // The remote service I; raises "Service non recensé %s" with I's GUID when not offered.
    template <typename I>
    RefPtr<I> GetService()
    {
        return Interroger<I>(GetServiceDeGuid(GuidDInterface<I>()));
    }
    // False, and nil, when the server does not offer I.
    template <typename I>
    bool TryGetService(RefPtr<I>& AService)
    {
        AService = nullptr;
        RefPtr<IInterface> p;
        if (!TryGetService(GuidDInterface<I>(), p)) return false;
        AService = Interroger<I>(p);
        return bool(AService);
    }
    bool EstEteint();
    void SetLibelles(const QString& ANom, const QString& ADescriptif);
    void MemoriserIdentifiants(const QString& ALogin, const QString& AMotDePasse);
    bool RecupererIdentifiantsMemorises(QString& ALogin, QString& AMotDePasse);

    RefPtr<IInvocateurMultiple<TEvenementServeurAdministre>> GetInvocateurAbonnes() { return FInvocateurAbonnes; }
    RefPtr<IInvocateurMultiple<TEvenementDeLogin>> GetInvocateurLogin() { return FInvocateurLogin; }
    RefPtr<IInvocateurMultiple<TEvenementReussiteLogin>> GetInvocateurReussiteLogin() { return FInvocateurReussiteLogin; }
    RefPtr<IInvocateurMultiple<TEvenementMemorisationLogin>> GetInvocateurMemorisationLogin() { return FInvocateurMemorisationLogin; }
    RefPtr<IInvocateurMultiple<TEvenementServeurBaseUtilisateursPret>> GetInvocateurServeurBaseUtilisateursPret()
    {
        return FInvocateurServeurBaseUtilisateursPret;
    }
    TMemorisationJetonLogin* GetMemorisationJeton() const { return FMemorisationJeton.Get(); }
    IInformationApplication* GetInformationConsole() const { return FInformationConsole.Get(); }
    IInformationApplication* GetInformationAttendue() const { return FInformationAttendue.Get(); }
    bool IdentifiantsMemorises() const { return !FLoginMemorise.FValeurChiffree.isEmpty(); }

    // The sessions of the server's user base: the console's own client session, its identity and
    // the rights that the screens and the actions ask before offering anything.
    TGestionSessionsUtilisateurs* GetGestionSessions() const { return FGestionSessions.Get(); }
    INotifieurChangementSession* GetNotifieurChangementSession() const { return FNotifieurChangementSession.Get(); }
    INotifieurEventImpactantSession* GetNotifieurEventSession() const { return FNotifieurEventSession.Get(); }
    // The manager of the server's user base, once the user-base client has one (nil before).
    void SetGestionBaseUtilisateurs(IGestionBaseUtilisateurs* AGestion) { FGestionBaseUtilisateurs = AGestion; }
    IGestionBaseUtilisateurs* GetGestionBaseUtilisateurs() const { return FGestionBaseUtilisateurs.Get(); }
    // What the instantiators and rights of this model are made with: it forwards to the user-base
    // manager the model has at each question, so that they follow it when it comes or changes.
    IGestionBaseUtilisateurs* GetAccesBaseUtilisateurs() const { return FAccesBaseUtilisateurs.Get(); }
    // Opens the console's own client session on the server's user base under the login token's
    // identifier and makes it current. AIdent comes from the server: the anonymous administrator's
    // ident is refused there (nil, nothing opened), as only the model itself may choose it.
    RefPtr<ISessionUtilisateur> OuvrirSessionClientConsole(uint32_t AIdent);
    // The same session as the anonymous administrator, when the model has no connected
    // interlocutor serving that base.
    RefPtr<ISessionUtilisateur> OuvrirSessionAdministrateurAnonyme();
    // The right of the current session to stop the server: raises "Droits insuffisants" without it.
    bool PeutArreterServeur();
    void VerifierDroitArretServeur();

    // The editor of the server's dynamic options (OptionsDynamiques.h); nil when it has none.
    virtual TGestionOptionsDynamiques* CreerGestionOptionsDynamiques() { return nullptr; }
    // The progress indicators the server drives, by identifier (GestionServeurAdministreSignaleActions.cpp).
    void AjouterProgression(const TGUID& AIdentifiant, IProgression* AProgression);
    void RetirerProgression(const TGUID& AIdentifiant);
    bool TryGetProgression(const TGUID& AIdentifiant, RefPtr<IProgression>& AProgression) const;
    bool ProgressionAffichee() const;
    void MasquerProgressions();
    QHash<TGUID, RefPtr<IProgression>> Progressions;

    TypeVersion VersionConsole;
    TypePaysDistribution PaysDistributionConsole;
    RefPtr<IAttente> Attente;
    bool EstSignale = false;
    QString DerniereErreur;
    bool ControleSuperAdministrateur;
    TypeEtatServeurAdministre DernierEtat = TypeEtatServeurAdministre::ESA_EteintSansService;
    QString ParametreServiceWindows;
    QString DernierLogin;

protected:
    void Notifier(TypeEvenementServeurAdministre AEvenement);
    RefPtr<ISessionUtilisateur> OuvrirSessionConsole(uint32_t AIdent);

    // Kept enciphered.
    TypeLoginChiffre FLoginMemorise;
    TypeMotDePasseChiffre FMotDePasseMemorise;
    RefPtr<TMemorisationJetonLogin> FMemorisationJeton;
    RefPtr<IInvocateurMultiple<TEvenementServeurAdministre>> FInvocateurAbonnes;
    RefPtr<IInvocateurMultiple<TEvenementDeLogin>> FInvocateurLogin;
    RefPtr<IInvocateurMultiple<TEvenementReussiteLogin>> FInvocateurReussiteLogin =
        TInvocateurMultiple::CreerPourType<TEvenementReussiteLogin>(TypeGestionExceptionInvocationMultiple::geiPoursuivre);
    RefPtr<IInvocateurMultiple<TEvenementMemorisationLogin>> FInvocateurMemorisationLogin =
        TInvocateurMultiple::CreerPourType<TEvenementMemorisationLogin>(TypeGestionExceptionInvocationMultiple::geiPoursuivre);
    RefPtr<IInvocateurMultiple<TEvenementServeurBaseUtilisateursPret>> FInvocateurServeurBaseUtilisateursPret =
        TInvocateurMultiple::CreerPourType<TEvenementServeurBaseUtilisateursPret>(TypeGestionExceptionInvocationMultiple::geiPoursuivre);
    RefPtr<IInformationApplication> FInformationConsole;
    RefPtr<IInformationApplication> FInformationAttendue;
    RefPtr<IAccesseurSessionCourante> FSessionCourante;
    RefPtr<INotifieurChangementSession> FNotifieurChangementSession;
    RefPtr<INotifieurEventImpactantSession> FNotifieurEventSession;
    RefPtr<TGestionSessionsUtilisateurs> FGestionSessions;
    RefPtr<IGestionBaseUtilisateurs> FGestionBaseUtilisateurs;
    RefPtr<IGestionBaseUtilisateurs> FAccesBaseUtilisateurs;
};
