#pragma once
// The interlocutor: an endpoint of remote calls known by a GUID. It publishes services through
// its proxy list and notifications through its multicaster, keeps a table of routes to every
// interlocutor it can reach (itself included), stands for each remote one by a local image, and
// routes requests, responses and route declarations through intermediaries. A plain
// interlocutor serves exchanges inside one process; the channel interlocutors derive from it.
// Main thread only: it takes no lock.
#include "communication/GestionnaireInvocateursMultiplesCS.h"
#include "communication/InterfacesInterlocuteur.h"
#include "core/ResourceString.h"
#include <functional>
#include <map>
#include <memory>
#include <set>

// A client-server notification that arrived before the remote proxies were fetched.
struct TypeNotificationCSEnAttente
{
    TGUID GuidService;
    int32_t IndiceMethode = 0;
    QByteArray Parametres;
    QByteArray DonneesAnnexes;
    uint32_t Autorisations = 0;
};
using TypeNotificationsCSEnAttente = QList<TypeNotificationCSEnAttente>;

// A source whose requests are refused until TickcountMax.
struct TypeBlocageInterlocuteur
{
    TGUID IdSource;
    int64_t TickcountMax = 0;   // ms on the tick counter
    QString Raison;
};
using TypeBlocagesInterlocuteur = QList<TypeBlocageInterlocuteur>;

class TInterlocuteur : public TAvecInterfaces<TObjetInterfacable, IIntermediaire, IInterlocuteur, IAvecGestionDonneesAnnexes>
{
    VW_CLASS(TInterlocuteur, TObjetInterfacable)
public:
    // The tick counter that blocks are measured on (ms).
    using THorloge = std::function<int64_t()>;

    // AClasseFormat nil: TFSTout. An image gets the identifier of origin of the remote
    // interlocutor and the identifier of the one whose declaration made it.
    TInterlocuteur(int32_t AAttributs, IConnecteurInterlocuteur* AConnecteur = nullptr, bool AIsolation = false,
                   const TGUID& AIdIsolation = TGUID(), TypeClasseFormatSerialisation AClasseFormat = nullptr,
                   bool AEstImage = false, const TGUID& AIdentifiantOrigine = TGUID(),
                   const TGUID& AIdentifiantDeclarant = TGUID());
    ~TInterlocuteur() override;
    void AfterConstruction() override;

    // IIntermediaire
    QString GetDescription() override { return FDescription; }
    void RecevoirMessage(IIntermediaire* AIntermediaireSource, const TGUID& AIdSource, const TGUID& AIdCible,
                         int32_t AIdEchange, uint32_t AAutorisations, QByteArray ADonnees) override;

    // IInterlocuteur
    int32_t GetAttributs() override { return FAttributs; }
    TListeProxiesServicesInvocables* GetListeProxies() override { return FListeProxies.get(); }
    TGestionnaireInvocateursMultiplesCS* GetGestionnaireInvocateursMultiplesCS() override { return FGestionnaireNotificationsCS.get(); }
    RefPtr<IGestionDonneesAnnexes> GetGestionDonneesAnnexes() override { return FGestionDonneesAnnexes; }
    void SetGestionDonneesAnnexes(IGestionDonneesAnnexes* AGestion) override { FGestionDonneesAnnexes = AGestion; }
    RefPtr<IContexteSerialisation> GetContexteSerialisation() override { return FContexteSerialisation; }
    void SetContexteSerialisation(IContexteSerialisation* AContexte) override;
    RefPtr<IContexteSerialisation> GetContexteSerialisationInterlocuteur() override;
    bool EstConnecte() override { return !FRoutes.empty(); }
    void SetConnecte(bool AConnecte) override;
    RefPtr<IConnecteurInterlocuteur> GetConnecteur() override;
    bool EstConnecteurActif() override;
    void Activer(bool AActif) override;
    RefPtr<IFabriqueInvocateursInterlocuteurs> GetFabriqueInvocateurs() override;
    bool EstImage() override { return FEstImage; }
    TGUID GetIdentifiant() override { return FIdentifiant; }
    TGUID GetIdentifiantOrigine() override { return FIdentifiantOrigine; }
    TGUID GetIdentifiantDeclarant() override { return FIdentifiantDeclarant; }
    TGUID GetIdSourceAppelCourant() override { return FIdSourceAppelCourant; }
    int32_t GetIdEchangeCourant() override { return FIdEchangeCourant; }
    TGUID GetIdCibleNotification() override { return FIdCibleNotification; }
    void SetIdCibleNotification(const TGUID& AIdCible) override { FIdCibleNotification = AIdCible; }
    QList<RefPtr<IInterlocuteur>> GetInterlocuteursConnectes() override;
    QList<TGUID> GetIdentifiantsImage() override;
    RefPtr<IGestionnaireReponsesServicesInvocables> GetGestionnaireReponses() override { return FGestionnaireReponses; }
    RefPtr<IInvocateurMultiple<IAbonneInterlocuteur>> GetAbonnes() override { return FAbonnes; }

    void GetInfosConnectes(TypeInfoInterlocuteursConnectes& AListe, IIntermediaire* AIntermediaire, bool AAvecEtape) override;
    void AjouterRoutes(const TypeInfoInterlocuteursConnectes& AListe, IIntermediaire* AIntermediaire, bool ASonder) override;
    void SupprimerRoutes(const TypeInfoInterlocuteursConnectes& AListe, IIntermediaire* AIntermediaire) override;
    void GetItineraire(TypeInfoItineraire& AItineraire, const TGUID& AIdentifiant) override;

    void RouterRequete(const TGUID& AIdSource, const TGUID& AIdCible, int32_t AIdEchange, uint32_t AAutorisations,
                       const TGUID& AGuidService, int32_t AIndiceMethode, const QByteArray& AParametres,
                       const QByteArray& ADonneesAnnexes) override;
    void RouterReponse(const TGUID& AIdSource, const TGUID& AIdCible, int32_t AIdEchange, uint32_t AAutorisations,
                       uint8_t AStatut, QByteArray APayload) override;
    void TransmettreCleSession(const TGUID& AIdSource, const TGUID& AIdCible, const TGUID& AIdInterlocuteur,
                               const QByteArray& ACle) override;
    void DemanderFermetureCanal(const TGUID& AIdSource, const TGUID& AIdCible, const TGUID& AIdInterlocuteur) override;
    bool AutoriserNotification(const TGUID& AIdCible, uint32_t AAutorisations) override;
    QByteArray SerialiserException(const std::exception& E) override;
    std::unique_ptr<EExceptionSerialisable> DeserialiserException(const QByteArray& AOctets) override;
    void InterrompreAttente(const TGUID& AIdSource, const TGUID& AIdCible, int32_t AIdEchange, uint32_t AAutorisations,
                            const QString& AMessage) override;
    void Bloquer(const TGUID& AIdSource, int32_t AMinutes, const QString& ARaison) override;
    bool ProxiesRecuperes() override { return FEtatProxies == 2; }
    void ViderNotificationsEnAttente() override { FNotificationsEnAttente.clear(); }
    void VerifierContraintesApplicatives() override;
    void RecupererProxiesDistants(TGestionnaireInvocateursMultiplesCS* AGestionnaire) override;
    void DesabonnerProxies(TGestionnaireInvocateursMultiplesCS* AGestionnaire) override;
    QByteArray GetDonneesAnnexes(uint32_t AAutorisations) override;

    // Called by the channel interlocutors each time a channel opens: declares to the neighbour
    // behind it every interlocutor reachable from here.
    void DeclarerSurNouveauCanal(IIntermediaire* AIntermediaire);

    // The end of a fetch of the remote proxies: the state becomes "fetched" and the notifications
    // that waited for it are executed, once each, in arrival order, each with its own error
    // handling, as a live one: a bad one costs only itself. The fetch itself belongs to the
    // proxy management service.
    void TerminerRecuperationProxies();

    int32_t GetEtatProxies() const { return FEtatProxies; }
    const TypeNotificationsCSEnAttente& NotificationsEnAttente() const { return FNotificationsEnAttente; }

    // The route under an identifier, as the table holds it (its target filled in).
    bool TryGetRoute(const TGUID& AIdentifiant, TypeInfoRoutageInterlocuteur& ARoute);

    // Tests run blocks on their own clock; the tick counter otherwise.
    void SetHorloge(THorloge AHorloge) { FHorloge = std::move(AHorloge); }

    // The identification document of the application this interlocutor stands for, sent in its
    // declarations when its attributes hold AttributInformationApplication: given by the
    // process that publishes it, or, for an image, as the peer sent it at connection (empty
    // when none came).
    QByteArray GetDocumentApplication() const { return FDocumentApplication; }
    void SetDocumentApplication(const QByteArray& ADocument) { FDocumentApplication = ADocument; }

private:
    // One destination of the news, with the isolation identifiers it may hear of.
    struct TypeVoisin
    {
        RefPtr<IIntermediaire> Intermediaire;
        bool SansFiltre = false;
        QList<TGUID> Isolations;
    };
    using TypeVoisins = QList<TypeVoisin>;

    // The proxy management service and the constraints verification of a non-image.
    void CreerServicesIntegres();
    TypeInfoEtapeItineraire EtapePropre();
    static TypeInfoEtapeItineraire EtapeIntermediaire(IIntermediaire* AIntermediaire);
    static void AjouterEtape(TypeInfoInterlocuteursConnectes& AListe, const TypeInfoEtapeItineraire& AEtape);
    TypeInfoInterlocuteurConnectePortable Portable(const TypeInfoInterlocuteurConnecte& AEntree);
    void EnvoyerDeclaration(IIntermediaire* AIntermediaire, const TypeInfoInterlocuteursConnectes& AListe,
                            uint32_t AAutorisations);
    TypeVoisins ConstruireVoisins(IIntermediaire* AExclu);
    TypeInfoInterlocuteursConnectes FiltrerPourVoisin(const TypeInfoInterlocuteursConnectes& AListe,
                                                      const TypeVoisin& AVoisin);
    void RecalculerEnsembles();
    void NotifierConnexions();
    void NotifierIdentifiantsImage();
    void NettoyerBlocages();

    void TraiterDeclaration(IIntermediaire* AIntermediaire, const TypeInfoInterlocuteursConnectesPortableEtDeclarant& ADeclaration);
    void TraiterRetrait(IIntermediaire* AIntermediaire, const TypeInfoInterlocuteursConnectesPortableEtDeclarant& ADeclaration);
    void TraiterSondage(IIntermediaire* AIntermediaire, const TGUID& AIdSource, const TGUID& AIdCible, uint32_t AAutorisations);

    // Executes a request whose target is here; false for those that are never answered
    // (notifications, callbacks).
    bool Executer(int32_t AIdEchange, uint32_t AAutorisations, const TGUID& AGuidService, int32_t AIndiceMethode,
                  const QByteArray& AParametres, const QByteArray& ADonneesAnnexes, QByteArray& AResultat);
    void TransmettreControleCanal(const TGUID& AIdSource, const TGUID& AIdCible, const TGUID& AIdInterlocuteur,
                                  const QByteArray* ACle);
    const TypeInfoRoutageInterlocuteur* Route(const TGUID& AIdentifiant) const;
    IInterlocuteur* Soi() { return this; }
    // Routes to itself hold no count (nil): the table must not keep its owner alive.
    RefPtr<IInterlocuteur> CibleDe(const TypeInfoRoutageInterlocuteur& ARoute) { return ARoute.Cible ? ARoute.Cible : RefPtr<IInterlocuteur>(Soi()); }

    int32_t FAttributs;
    RefPtr<IConnecteurInterlocuteur> FConnecteur;
    bool FEstImage;
    bool FIsolation;
    TGUID FIdIsolation;
    TypeClasseFormatSerialisation FClasseFormat;
    std::unique_ptr<TListeProxiesServicesInvocables> FListeProxies;
    std::unique_ptr<TGestionnaireInvocateursMultiplesCS> FGestionnaireNotificationsCS;
    RefPtr<IGestionDonneesAnnexes> FGestionDonneesAnnexes;
    TGUID FIdentifiant;
    TGUID FIdentifiantOrigine;
    TGUID FIdentifiantDeclarant;
    TGUID FIdSourceAppelCourant;
    TGUID FIdCibleNotification;
    QString FDescription;
    int32_t FEtatProxies = 2;   // 0 not fetched, 1 being fetched, 2 fetched
    TypeNotificationsCSEnAttente FNotificationsEnAttente;
    // The multicasters that hear this image's notifications by a relay (not owned: each leaves
    // by DesabonnerProxies).
    QList<TGestionnaireInvocateursMultiplesCS*> FGestionnairesRelayes;
    RefPtr<IContexteSerialisation> FContexteSerialisation;
    RefPtr<IContexteSerialisation> FContexteInterlocuteur;
    std::map<TGUID, TypeInfoRoutageInterlocuteur> FRoutes;
    std::map<IInterlocuteur*, RefPtr<IInterlocuteur>> FInterlocuteursConnectes;
    std::set<TGUID> FIdentifiantsImage;
    std::map<IInterlocuteur*, RefPtr<IInterlocuteur>> FInterlocuteursConnectesNotifies;
    std::set<TGUID> FIdentifiantsImageNotifies;
    RefPtr<IGestionnaireReponsesServicesInvocables> FGestionnaireReponses;
    RefPtr<IInvocateurMultiple<IAbonneInterlocuteur>> FAbonnes;
    int32_t FIdEchangeCourant = 0;
    uint32_t FFermetures = 0;   // each SetConnecte(false)
    TypeBlocagesInterlocuteur FBlocages;
    THorloge FHorloge;
    QByteArray FDocumentApplication;
};

// Holds one interlocutor and finds, among those it reaches, one serving an application function.
class TFournisseurInterlocuteur : public TAvecInterfaces<TObjetInterfacable, IFournisseurInterlocuteur>
{
    VW_CLASS(TFournisseurInterlocuteur, TObjetInterfacable)
public:
    explicit TFournisseurInterlocuteur(IInterlocuteur* AInterlocuteur) : inherited(true), FInterlocuteur(AInterlocuteur) {}
    // The held one when it serves the mask itself.
    RefPtr<IInterlocuteur> GetInterlocuteur(int32_t AMasque) override;
    // Never the held one.
    RefPtr<IInterlocuteur> TrouverInterlocuteur(int32_t AMasque) override;

private:
    RefPtr<IInterlocuteur> FInterlocuteur;
};

VW_RESOURCESTRING_EXTERNE(SInterlocuteurNonTrouve);
VW_RESOURCESTRING_EXTERNE(SCanalInterlocuteurFerme);

// The first interlocutor reached by AInterlocuteur whose attributes meet the mask; nil when none.
RefPtr<IInterlocuteur> TrouverInterlocuteurConnecteAvecAttributs(IInterlocuteur* AInterlocuteur, int32_t AMasque);
// The same, raising "Interlocuteur non trouvé." when none.
RefPtr<IInterlocuteur> GetInterlocuteurConnecteAvecAttributs(IInterlocuteur* AInterlocuteur, int32_t AMasque);
// Two interlocutors of one process, each the other's intermediary; nothing unless both are connected.
void ConnecterInterlocuteurs(IInterlocuteur* A, IInterlocuteur* B);
void DeconnecterInterlocuteurs(IInterlocuteur* A, IInterlocuteur* B);

// Declares the exceptions that cross between interlocutors, so that a receiver makes them again.
void DeclarerClassesInterlocuteur();
