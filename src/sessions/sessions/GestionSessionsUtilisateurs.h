#pragma once
// The sessions of one server: every user, client program or application that works with the
// server's data does so inside a session, keyed by its identifier (a GUID, which is also the
// bearer's login token: it is never written in clear into a trace or a hold reason). The manager
// makes each session's identity through its instantiators, gives it its rights through its
// fillers, knows the current session and the impersonation sections, ties each client session
// to the interlocutor it came through, and counts and lists the sessions.
#include "application/identite/InformationsSession.h"
#include "network/ProxiesHttp.h"
#include "sessions/sessions/NotifieurChangementSession.h"
#include "sessions/types/ServicesApplicatifs.h"
#include <QHash>
#include <functional>

// communication/DeclarationsInterlocuteur.h
struct IGestionDeconnexions;
struct IAbonneDeconnexions;

// The application session's key.
inline constexpr TGUID IdSessionApplicative{};

struct IInformationsSessionApi : virtual IInterface
{
    VW_INTERFACE(IInformationsSessionApi, "{D2C1951F-616C-46F5-A230-ACFB7EE466B1}")
    virtual TypeProduitVelloriaWorks GetProduit() = 0;
};

class TInformationsSessionApi : public TAvecInterfaces<TObjetInterfacable, IInformationsSessionApi>
{
    VW_CLASS(TInformationsSessionApi, TObjetInterfacable)
public:
    explicit TInformationsSessionApi(TypeProduitVelloriaWorks AProduit) : inherited(true), FProduit(AProduit) {}
    TypeProduitVelloriaWorks GetProduit() override { return FProduit; }

private:
    TypeProduitVelloriaWorks FProduit;
};

// The session-information extensions, from a session's permanent extensions (raise when absent).
RefPtr<IInformationsSessionApplicative> GetInformationsSessionApplicative(ISessionUtilisateur* ASession);
RefPtr<IInformationsSessionClientExecutable> GetInformationsSessionClientExecutable(ISessionUtilisateur* ASession);
RefPtr<IInformationsSessionClientHttp> GetInformationsSessionClientHttp(ISessionUtilisateur* ASession);
RefPtr<IInformationsSessionApi> GetInformationsSessionApi(ISessionUtilisateur* ASession);

// A short, stable digest of a session identifier for traces and hold reasons: the identifier
// itself is the bearer's token.
QString EmpreinteCourteSession(const TGUID& AIdSession);

struct IAbonneGestionCachesSessions;

struct IGestionCachesSessionsUtilisateurs : virtual IInterface
{
    VW_INTERFACE(IGestionCachesSessionsUtilisateurs, "{E4B02A6F-3C81-4D95-9F27-5A60C8D1B372}")
    // Every session's identity forgets what it cached.
    virtual void ViderCaches() = 0;
};

struct IAbonneGestionCachesSessions : virtual IInterface
{
    VW_INTERFACE(IAbonneGestionCachesSessions, "{1F6C8D30-B2A7-4E59-8C14-D9E3F07A6B25}")
    virtual void SetGestionCaches(IGestionCachesSessionsUtilisateurs* AGestion) = 0;
    virtual void SetActif(bool AActif) = 0;
};

// The folder under which the session trace goes.
struct IFournisseurDossierTraces : virtual IInterface
{
    VW_INTERFACE(IFournisseurDossierTraces, "{8D27E5B4-1A9C-4F03-B6E8-2C5F91D47A60}")
    virtual QString GetDossier() = 0;
};

class TGestionSessionsUtilisateurs;
class TTraceSimple;

class TGestionCachesSessionsUtilisateurs : public TAvecInterfaces<TObjetInterfacable, IGestionCachesSessionsUtilisateurs>
{
    VW_CLASS(TGestionCachesSessionsUtilisateurs, TObjetInterfacable)
public:
    TGestionCachesSessionsUtilisateurs(TGestionSessionsUtilisateurs* AGestion,
                                       const QList<RefPtr<IAbonneGestionCachesSessions>>& AAbonnes);
    ~TGestionCachesSessionsUtilisateurs() override;
    void ViderCaches() override;

private:
    TGestionSessionsUtilisateurs* FGestion;   // the owner
    QList<RefPtr<IAbonneGestionCachesSessions>> FAbonnes;
};

class TGestionSessionsUtilisateurs : public TAvecInterfaces<TObjetInterfacable, IGestionSessionsUtilisateurs>
{
    VW_CLASS(TGestionSessionsUtilisateurs, TObjetInterfacable)
public:
    TGestionSessionsUtilisateurs(IInformationApplication* AInformationApplication, IAccesseurSessionCourante* AAccesseur,
                                 INotifieurChangementSession* ANotifieur, INotifieurEventImpactantSession* ANotifieurEvent,
                                 const QList<RefPtr<IAbonneGestionCachesSessions>>& AAbonnesCaches,
                                 IGestionDeconnexions* AGestionDeconnexions, IFournisseurDossierTraces* AFournisseurDossier);
    ~TGestionSessionsUtilisateurs() override;

    RefPtr<IAccesseurLectureSessionCourante> GetAccesseurSessionCourante() override;
    RefPtr<ISessionUtilisateur> GetSession(const TGUID& AIdSession) override;
    void DeclarerInstanciateurQui(IInstanciateurQui* AInstanciateur) override;
    void DeclarerRemplisseurSession(IRemplisseurSessionUtilisateur* ARemplisseur) override;
    void ToutVider() override;
    void CreerSessionApplicative() override;
    RefPtr<ISessionUtilisateur> CreerSessionClientExecutable(
        TypeProduitVelloriaWorks AProduit, TypeGenreApplicationVelloria AGenreApplication, const TypeVersion& AVersion,
        const QString& ANomPoste, bool AConnexionDirecte, const TGUID& AIdentifiantPasserelle,
        bool AMemoriserCommeClientLocal, const TGUID& AIdSession, const TGUID& AIdInterlocuteur,
        IInterlocuteur* AInterlocuteur, TypeStatutConnexion AStatutDemande, TypeStatutConnexion AStatut,
        uint8_t AGenreUtilisateur, uint32_t AIdent, TypeProtocoleLogin AProtocole, TypeModeDeLogin AModeDeLogin,
        bool ARendreCourante) override;
    RefPtr<ISessionUtilisateur> CreerSessionClientHttp(const TGUID& AIdSession, const TGUID& AIdInterlocuteur,
                                                       IInterlocuteur* AInterlocuteur, TypeStatutConnexion AStatutDemande,
                                                       TypeStatutConnexion AStatut, uint8_t AGenreUtilisateur,
                                                       uint32_t AIdent, TypeProtocoleLogin AProtocole,
                                                       bool ARendreCourante, const QString& ANomEspace) override;
    RefPtr<ISessionUtilisateur> CreerSessionApi(const TGUID& AIdSession, uint8_t AGenreUtilisateur, uint32_t AIdent,
                                                const QStringList& ADroits) override;
    RefPtr<ISessionUtilisateur> DupliquerSession(ISessionUtilisateur* ASession) override;
    RefPtr<ISessionUtilisateur> DupliquerSessionCourante() override;
    void FermerSessionCourante() override;
    QList<TGUID> FermerSessionsInterlocuteur(const TGUID& AIdInterlocuteur, IInterlocuteur* AInterlocuteur,
                                             const QList<RefPtr<IActionSurSession>>& AActions) override;
    void FermerSessionClient(const TGUID& AIdSession, const TGUID& AIdInterlocuteur, IInterlocuteur* AInterlocuteur) override;
    void FermerSessionApi(const TGUID& AIdSession) override;
    RefPtr<ISessionUtilisateur> ActiverSession(const TGUID& AIdSession, bool AExceptionSiAbsente) override;
    void SetSessionCourante(ISessionUtilisateur* ASession, int32_t ANiveau) override;
    void TransfererSession(const TGUID& AIdInterlocuteurCourant, const TGUID& AIdNouvelInterlocuteur,
                           IInterlocuteur* ANouvelInterlocuteur, const TGUID& AIdSession) override;
    TypeContexteSessionCourante GetContexteSessionCourante() override;
    void RestaurerContexteSessionCourante(const TypeContexteSessionCourante& AContexte) override;
    void CompleterRemplissageSessions() override;
    void FermerSessionApplicative() override;
    bool ExisteSession(TypeGenreSession AGenre, TypeProduitVelloriaWorks AProduit,
                       TypeGenreApplicationVelloria AGenreApplication, uint8_t AGenreIndividu,
                       int32_t AIdentUtilisateur) override;
    TypeDecompteSessions GetDecompteSessions() override;
    QList<RefPtr<ISessionUtilisateur>> GetSessions(uint8_t AGenres) override;
    QList<TypeAffichageSession> GetAffichageSessions(const EnumSet<TypeFiltreAffSession>& AFiltres) override;
    QList<TypeDecompteSurveillanceSessions> GetDecompteSurveillanceSessions() override;

    // Reached through the event notifier and the disconnection manager.
    void SurEvenementImpactantSessions(TypeEventImpactantSession AEvenement);
    void EntrerSectionImpersonnalisationEnTantQueApp(TypeContexteImpersonnalisation& AContexte);
    void EntrerSectionImpersonnalisationEnTantQueClientLocale(TypeContexteImpersonnalisation& AContexte);
    void SortirSectionImpersonnalisation(const TypeContexteImpersonnalisation& AContexte);
    void BasculerSurLaSessionApplicative();
    void SurSuppressionIdentifiantImageClient(const TGUID& AIdInterlocuteur, IInterlocuteur* AInterlocuteur);
    void SurSuppressionIdentifiantImageServeur(const TGUID& AIdInterlocuteur);

    RefPtr<IGestionCachesSessionsUtilisateurs> GetGestionCaches() const;
    RefPtr<INotifImpactSessionsUtilisateur> GetAbonneEvenements() const { return FAbonneEvenements; }
    const QString& NomServeur() const { return FNomServeur; }
    TGUID IdSessionClientLocal() const { return FSessionClientLocal; }
    int32_t NombreSessions() const { return int32_t(FOrdre.size()); }
    // The sessions whose interlocutor the manager holds, by session identifier.
    int32_t NombreRetenues() const { return int32_t(FRetenues.size()); }
    void PourChaqueSession(const std::function<void(ISessionUtilisateur*)>& AAction) const;

private:
    struct TypeRetenue
    {
        TGUID IdInterlocuteur;
        RefPtr<IInterlocuteur> Interlocuteur;
    };

    RefPtr<ISessionUtilisateur> Faire(TypeGenreSession AGenre, const TGUID& AIdSession, const TGUID& AIdInterlocuteur,
                                      IInterface* AValeur, const TypeInfosConnexionSession& AInfos,
                                      const QList<RefPtr<IInterface>>& AObjetsAssocies);
    void Annoncer(ISessionUtilisateur* ASession);
    void LibererCle(const TGUID& AIdSession);
    void Enregistrer(ISessionUtilisateur* ASession);
    void Fermer(ISessionUtilisateur* ASession);
    void FermerEtLiberer(ISessionUtilisateur* ASession);
    void Retenir(const TGUID& AIdSession, const TGUID& AIdInterlocuteur, IInterlocuteur* AInterlocuteur,
                 const QString& ARaison);
    void Liberer(const TGUID& AIdSession, const QString& ARaison);
    void LibererToutesRetenues();
    RefPtr<ISessionUtilisateur> OuvrirSessionClient(TypeGenreSession AGenre, const TGUID& AIdSession,
                                                    const TGUID& AIdInterlocuteur, IInterlocuteur* AInterlocuteur,
                                                    const TypeInfosConnexionSession& AInfos,
                                                    bool AMemoriserCommeClientLocal, bool ARendreCourante,
                                                    const std::function<void(ISessionUtilisateur*)>& AAjouterInformations);
    RefPtr<ISessionUtilisateur> SessionApplicative() const;
    RefPtr<ISessionUtilisateur> SessionCourante() const;
    bool EstClientLocal(ISessionUtilisateur* ASession) const;
    QList<RefPtr<ISessionUtilisateur>> Collecter(const std::function<bool(ISessionUtilisateur*)>& ATest) const;

    RefPtr<IInformationApplication> FInformationApplication;
    RefPtr<INotifieurChangementSession> FNotifieur;
    RefPtr<INotifieurEventImpactantSession> FNotifieurEvent;
    QList<RefPtr<IInstanciateurQui>> FInstanciateurs;
    QList<RefPtr<IRemplisseurSessionUtilisateur>> FRemplisseurs;
    QHash<TGUID, RefPtr<ISessionUtilisateur>> FSessions;
    QList<TGUID> FOrdre;   // the dictionary's enumeration order: registration order
    RefPtr<INotifImpactSessionsUtilisateur> FAbonneEvenements;
    RefPtr<IAbonneDeconnexions> FAbonneDeconnexions;
    RefPtr<IGestionDeconnexions> FGestionDeconnexions;
    RefPtr<IAccesseurSessionCourante> FAccesseur;
    TGUID FSessionClientLocal;
    std::unique_ptr<TGestionCachesSessionsUtilisateurs, FreeObjectDeleter> FGestionCaches;
    RefPtr<ISessionUtilisateur> FFermetureEnAttente;
    QString FNomServeur;
    QHash<TGUID, TypeRetenue> FRetenues;   // by session identifier
    std::unique_ptr<TTraceSimple, FreeObjectDeleter> FTrace;
};
