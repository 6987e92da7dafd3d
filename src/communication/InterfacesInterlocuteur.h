#pragma once
// Interlocutors and intermediaries: the endpoints of remote calls, each known by a GUID, and
// whatever passes a message one step further (a channel end, or an interlocutor of the same
// process). Interfaces, the flags word of messages, the routing records and the exceptions that
// travel between interlocutors.
#include "communication/InvocateurMultiple.h"
#include "serialisation/ExceptionSerialisable.h"
#include "serialisation/invocation/GestionnaireReponsesServicesInvocables.h"
#include "serialisation/invocation/ProxyServiceInvocable.h"
#include <QByteArray>
#include <QList>
#include <QString>

class TGestionnaireInvocateursMultiplesCS;

// The flags word that goes with every message.
namespace DrapeauxMessage {
constexpr uint32_t Declaration = 0x1;              // the block declares reachable interlocutors
constexpr uint32_t Retrait = 0x2;                  // the block withdraws them
constexpr uint32_t Requete = 0x4;                  // a request block
constexpr uint32_t Reponse = 0x8;                  // a response block
constexpr uint32_t NotificationCS = 0x10;          // a request executed by the notification multicaster
constexpr uint32_t Echo = 0x40;                    // a response turned back toward its source
constexpr uint32_t ChiffrementConnexion = 0x100;   // the channel uses its connection cipher
constexpr uint32_t RoutageSilencieux = 0x1000;     // routing failures are silent ones
constexpr uint32_t NotificationCiblee = 0x2000;    // only the interlocutor's notification target
constexpr uint32_t Sondage = 0x4000;               // a route probe
constexpr uint32_t SansDonneesAnnexes = 0x8000;
constexpr uint32_t SansReponse = 0x80000;          // executed, never answered
constexpr uint32_t Callback = 0x100000;            // a call of a callback object on the target's side
constexpr uint32_t CleSession = 0x200000;          // a session-key block
constexpr uint32_t FermetureCanal = 0x400000;      // a closing block
constexpr uint32_t AttenteNonInterruptible = 0x40000000;
} // namespace DrapeauxMessage

// The target of declarations, removals and probes: the interlocutor at the other end of the
// channel, whoever it is. Never a key of a routing table.
constexpr TGUID GUID_VOISIN = TGUID::Parse("{9610F1A5-4631-47BF-9BE7-4295802E5F43}");

class ERoutageImpossible : public EExceptionSerialisable
{
    VW_EXCEPTION_SERIALISABLE(ERoutageImpossible, EExceptionSerialisable)
public:
    using EExceptionSerialisable::EExceptionSerialisable;
};

class ERoutageImpossibleSilencieux : public ERoutageImpossible
{
    VW_EXCEPTION_SERIALISABLE(ERoutageImpossibleSilencieux, ERoutageImpossible)
public:
    using ERoutageImpossible::ERoutageImpossible;
};

class EInterruptionAttenteReponse : public EExceptionSerialisable
{
    VW_EXCEPTION_SERIALISABLE(EInterruptionAttenteReponse, EExceptionSerialisable)
public:
    using EExceptionSerialisable::EExceptionSerialisable;
};

class EExceptionMauvaisFormatInfoRoutage : public EExceptionSerialisable
{
    VW_EXCEPTION_SERIALISABLE(EExceptionMauvaisFormatInfoRoutage, EExceptionSerialisable)
public:
    using EExceptionSerialisable::EExceptionSerialisable;
};

// Marker of the exceptions that must stop the communication instead of becoming an error
// response: an exception class derives from it beside its own parent.
struct IArretCommunicationNecessaire
{
    virtual ~IArretCommunicationNecessaire() = default;
};

struct IInterlocuteur;
struct IAbonneInterlocuteur;
struct IFabriqueInvocateursInterlocuteurs;

struct IIntermediaire : virtual IInterface
{
    VW_INTERFACE(IIntermediaire, "{F524DF84-1632-4EFC-8012-9BCBD5F45606}")
    virtual QString GetDescription() = 0;
    // Passes one message on: a channel end sends it, an interlocutor dispatches it. The bytes
    // are taken by value: a block moved in, its caller's alone, is framed and enciphered where it
    // lies.
    virtual void RecevoirMessage(IIntermediaire* AIntermediaireSource, const TGUID& AIdSource, const TGUID& AIdCible,
                                 int32_t AIdEchange, uint32_t AAutorisations, QByteArray ADonnees) = 0;
};

struct IIntermediaireCommunication : virtual IIntermediaire
{
    VW_INTERFACE(IIntermediaireCommunication, "{95F924F4-C372-4D35-AAC9-49350272DC39}")
    virtual void SetCleSession(const QByteArray& ABytes) = 0;
    virtual void DemanderFermeture() = 0;
};

struct IConnecteurInterlocuteur : virtual IInterface
{
    VW_INTERFACE(IConnecteurInterlocuteur, "{0481516F-EE93-4486-9FBB-4D8C77DC26AC}")
    virtual bool EstActif() = 0;
    virtual void SetActif(bool AActif) = 0;
    virtual RefPtr<IFabriqueInvocateursInterlocuteurs> GetFabriqueInvocateurs() = 0;
};

struct IFabriqueInvocateursInterlocuteurs : virtual IInterface
{
    VW_INTERFACE(IFabriqueInvocateursInterlocuteurs, "{D1558057-22F9-4E24-86F7-BAFECF3197DF}")
    virtual RefPtr<IInvocateurService> CreerInvocateur(IInterlocuteur* AInterlocuteur, const TGUID& AIdCible,
                                                      int32_t ANumeroCallback, uint32_t AAutorisations) = 0;
};

// --- routing records ---

// One step of the road a declaration travelled.
struct TypeInfoEtapeItineraire
{
    QString Nom;                              // description of an interlocutor or an intermediary
    bool EstInterlocuteur = false;
    TGUID IDInterlocuteur;                    // interlocutor steps only
    RefPtr<IInterlocuteur> Interlocuteur;     // filled locally when known
};
using TypeInfoItineraire = QList<TypeInfoEtapeItineraire>;

// One route: the value of the routing table under an identifier.
struct TypeInfoRoutageInterlocuteur
{
    RefPtr<IInterlocuteur> Cible;             // itself, or an image of the remote one
    TGUID IdIsolation;
    RefPtr<IIntermediaire> Intermediaire;     // nil: the target is here
    TypeInfoItineraire InfoItineraire;
    bool InfoItineraireProvisoire = false;    // not known yet
};

// A route as interlocutors of one process exchange it.
struct TypeInfoInterlocuteurConnecte
{
    TGUID Identifiant;
    RefPtr<IInterlocuteur> Cible;
    TGUID IdIsolation;
    TypeInfoItineraire InfoItineraire;
    bool InfoItineraireProvisoire = false;
};
using TypeInfoInterlocuteursConnectes = QList<TypeInfoInterlocuteurConnecte>;

// A route as it crosses a channel.
struct TypeInfoInterlocuteurConnectePortable
{
    TGUID Identifiant;
    TGUID IdCible;                            // identifier of the target object
    TGUID IdInterlocuteurOrig;                // its identifier of origin
    TGUID IdInterlocuteurDeclarant;           // null for a non-image
    int32_t Fonctions = 0;                    // attribute bits
    QByteArray Reserve;                       // always empty
    TGUID IdIsolation;
    TypeInfoItineraire InfoItineraire;
};
using TypeInfoInterlocuteursConnectesPortable = QList<TypeInfoInterlocuteurConnectePortable>;

struct TypeInfoInterlocuteursConnectesPortableEtDeclarant
{
    TGUID IdInterlocuteurDeclarant;           // the sender of the declaration
    TypeInfoInterlocuteursConnectesPortable InfoConnectes;
};

// --- the interlocutor ---

struct IInterlocuteur : virtual IIntermediaire
{
    VW_INTERFACE(IInterlocuteur, "{C9C09F2B-DEB1-4224-B008-D7852952F4A4}")
    virtual int32_t GetAttributs() = 0;
    virtual TListeProxiesServicesInvocables* GetListeProxies() = 0;
    virtual TGestionnaireInvocateursMultiplesCS* GetGestionnaireInvocateursMultiplesCS() = 0;
    virtual RefPtr<IGestionDonneesAnnexes> GetGestionDonneesAnnexes() = 0;
    virtual void SetGestionDonneesAnnexes(IGestionDonneesAnnexes* AGestion) = 0;
    virtual RefPtr<IContexteSerialisation> GetContexteSerialisation() = 0;
    virtual void SetContexteSerialisation(IContexteSerialisation* AContexte) = 0;
    // The owner's context with the entry "Interlocuteur" naming this interlocutor.
    virtual RefPtr<IContexteSerialisation> GetContexteSerialisationInterlocuteur() = 0;
    virtual bool EstConnecte() = 0;
    virtual void SetConnecte(bool AConnecte) = 0;
    virtual RefPtr<IConnecteurInterlocuteur> GetConnecteur() = 0;
    virtual bool EstConnecteurActif() = 0;
    virtual void Activer(bool AActif) = 0;
    virtual RefPtr<IFabriqueInvocateursInterlocuteurs> GetFabriqueInvocateurs() = 0;
    virtual bool EstImage() = 0;
    virtual TGUID GetIdentifiant() = 0;
    virtual TGUID GetIdentifiantOrigine() = 0;
    virtual TGUID GetIdentifiantDeclarant() = 0;
    // Valid while a request is executed here.
    virtual TGUID GetIdSourceAppelCourant() = 0;
    virtual int32_t GetIdEchangeCourant() = 0;
    virtual TGUID GetIdCibleNotification() = 0;
    virtual void SetIdCibleNotification(const TGUID& AIdCible) = 0;
    virtual QList<RefPtr<IInterlocuteur>> GetInterlocuteursConnectes() = 0;
    virtual QList<TGUID> GetIdentifiantsImage() = 0;
    virtual RefPtr<IGestionnaireReponsesServicesInvocables> GetGestionnaireReponses() = 0;
    virtual RefPtr<IInvocateurMultiple<IAbonneInterlocuteur>> GetAbonnes() = 0;

    // Routing table.
    virtual void GetInfosConnectes(TypeInfoInterlocuteursConnectes& AListe, IIntermediaire* AIntermediaire,
                                   bool AAvecEtape) = 0;
    virtual void AjouterRoutes(const TypeInfoInterlocuteursConnectes& AListe, IIntermediaire* AIntermediaire,
                               bool ASonder) = 0;
    virtual void SupprimerRoutes(const TypeInfoInterlocuteursConnectes& AListe, IIntermediaire* AIntermediaire) = 0;
    virtual void GetItineraire(TypeInfoItineraire& AItineraire, const TGUID& AIdentifiant) = 0;

    // Messages.
    virtual void RouterRequete(const TGUID& AIdSource, const TGUID& AIdCible, int32_t AIdEchange, uint32_t AAutorisations,
                               const TGUID& AGuidService, int32_t AIndiceMethode, const QByteArray& AParametres,
                               const QByteArray& ADonneesAnnexes) = 0;
    // The payload by value: an answer moved in, with room before its bytes, takes its head there.
    virtual void RouterReponse(const TGUID& AIdSource, const TGUID& AIdCible, int32_t AIdEchange,
                               uint32_t AAutorisations, uint8_t AStatut, QByteArray APayload) = 0;
    virtual void TransmettreCleSession(const TGUID& AIdSource, const TGUID& AIdCible, const TGUID& AIdInterlocuteur,
                                       const QByteArray& ACle) = 0;
    virtual void DemanderFermetureCanal(const TGUID& AIdSource, const TGUID& AIdCible,
                                        const TGUID& AIdInterlocuteur) = 0;
    virtual bool AutoriserNotification(const TGUID& AIdCible, uint32_t AAutorisations) = 0;
    virtual QByteArray SerialiserException(const std::exception& E) = 0;
    // Only exception classes are made from the bytes; anything else is refused unmade.
    virtual std::unique_ptr<EExceptionSerialisable> DeserialiserException(const QByteArray& AOctets) = 0;
    virtual void InterrompreAttente(const TGUID& AIdSource, const TGUID& AIdCible, int32_t AIdEchange,
                                    uint32_t AAutorisations, const QString& AMessage) = 0;
    // AMinutes 0: without end.
    virtual void Bloquer(const TGUID& AIdSource, int32_t AMinutes, const QString& ARaison) = 0;

    virtual bool ProxiesRecuperes() = 0;
    virtual void ViderNotificationsEnAttente() = 0;
    virtual void VerifierContraintesApplicatives() = 0;
    // An image fetches the remote side's proxies once, subscribing its notification proxies into
    // AGestionnaire when given; DesabonnerProxies lets them go.
    virtual void RecupererProxiesDistants(TGestionnaireInvocateursMultiplesCS* AGestionnaire) = 0;
    virtual void DesabonnerProxies(TGestionnaireInvocateursMultiplesCS* AGestionnaire) = 0;
    // Annex data of an outgoing call.
    virtual QByteArray GetDonneesAnnexes(uint32_t AAutorisations) = 0;
};

struct IAvecGestionDonneesAnnexes : virtual IInterface
{
    VW_INTERFACE(IAvecGestionDonneesAnnexes, "{0E7EF08D-1473-495A-B618-CFEE88611C80}")
    virtual RefPtr<IGestionDonneesAnnexes> GetGestionDonneesAnnexes() = 0;
};

// The subscribers of an interlocutor. The interlocutor raises all but SurTrace and SurErreur.
#define VW_SERVICE_IAbonneInterlocuteur(METHODE)                                                          \
    METHODE(void, SurConnexion, (RefPtr<IInterlocuteur>, AInterlocuteur))                                \
    METHODE(void, SurDeconnexion, (RefPtr<IInterlocuteur>, AInterlocuteur))                              \
    METHODE(void, SurVerificationContraintesApplicatives, (const TGUID&, AIdInterlocuteurImage))          \
    METHODE(void, SurAjoutIdentifiantImage, (const TGUID&, AIdentifiant))                                 \
    METHODE(void, SurSuppressionIdentifiantImage, (const TGUID&, AIdentifiant))                           \
    METHODE(void, SurTrace, (const QString&, AMessage))                                                   \
    METHODE(void, SurErreur, (RefPtr<IInterlocuteur>, AInterlocuteur), (const QString&, AMessage))        \
    METHODE(void, SurEnvoiNotification, (RefPtr<IInterlocuteur>, AInterlocuteur), (const TGUID&, AIdCible), \
            (int32_t, AAutorisations), (bool&, AAutoriserEnvoi))
VW_SERVICE_INVOCABLE(IAbonneInterlocuteur, "{9E81C8CE-FD73-4EB6-B124-7D4A04DD4EAD}", VW_SERVICE_IAbonneInterlocuteur)

struct IFournisseurInterlocuteur : virtual IInterface
{
    VW_INTERFACE(IFournisseurInterlocuteur, "{DDE5A166-768B-4C8D-BD32-E1C247D9630F}")
    // Raises "Interlocuteur non trouvé." when none.
    virtual RefPtr<IInterlocuteur> GetInterlocuteur(int32_t AMasque) = 0;
    // nil when none.
    virtual RefPtr<IInterlocuteur> TrouverInterlocuteur(int32_t AMasque) = 0;
};
