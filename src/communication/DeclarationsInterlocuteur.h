#pragma once
// Interfaces declared beside the interlocutor for the channel layers and the users of
// disconnection and reconnection notices; their implementations live with those layers.
#include "communication/InterfacesInterlocuteur.h"
#include "core/EnumSet.h"

class TGestionnaireInvocateursMultiples;

// A connection identifier that a framed TCP server gives each direct or relayed connection;
// 0 means none.
using TypeIdentConnexion = int32_t;


#define VW_SERVICE_IAbonneDeconnexions(METHODE)                                                          \
    METHODE(void, SurSuppressionIdentifiantImageClient, (const TGUID&, AIdInterlocuteur),               \
            (RefPtr<IInterlocuteur>, AInterlocuteur))                                                    \
    METHODE(void, SurSuppressionIdentifiantImageServeur, (const TGUID&, AIdInterlocuteur))
VW_SERVICE_INVOCABLE(IAbonneDeconnexions, "{116812E6-6801-4EFB-9877-9D00C3BC14E9}", VW_SERVICE_IAbonneDeconnexions)

// Nothing implements it in this program.
struct IGestionDeconnexions : virtual IInterface
{
    VW_INTERFACE(IGestionDeconnexions, "{8F10641A-F5DF-46BA-BAC2-35453C1256CB}")
    virtual void Abonner(IAbonneDeconnexions* AAbonne) = 0;
    virtual void Desabonner(IAbonneDeconnexions* AAbonne) = 0;
    virtual void AjouterIdentifiantImageClient(const TGUID& AIdInterlocuteur, IInterlocuteur* AInterlocuteur) = 0;
    virtual void SupprimerIdentifiantImageClient(const TGUID& AIdInterlocuteur) = 0;
    virtual void AjouterIdentifiantImageServeur(const TGUID& AIdInterlocuteur) = 0;
    virtual void SupprimerIdentifiantImageServeur(const TGUID& AIdInterlocuteur) = 0;
    // The caller now holds that interlocutor (peer image) and keeps it alive until it lets it go.
    virtual void RetenirInterlocuteur(const TGUID& AIdInterlocuteur, IInterlocuteur* AInterlocuteur,
                                      const QString& ARaison) = 0;
    // AIdentifiantPropre: the interlocutor's own identifier.
    virtual void LibererInterlocuteur(const TGUID& AIdInterlocuteur, const TGUID& AIdentifiantPropre,
                                      const QString& ARaison) = 0;
};

struct IInfosRetablissementConnexion : virtual IInterface
{
    VW_INTERFACE(IInfosRetablissementConnexion, "{740D4C7A-3961-4E96-A3A5-6364137EB913}")
};

VW_ENUM(TypeRaisonSortieModeRetablissementConnexion, uint8_t, RSMRC_Connecte, RSMRC_ReconnexionImpossible,
        RSMRC_AbandonUtilisateur);

#define VW_SERVICE_IAbonneGestionRetablissementConnexion_(METHODE)                                       \
    METHODE(void, SurEntreeModeRetablissementConnexion,                                                  \
            (RefPtr<IInfosRetablissementConnexion>, AInfosRetablissementConnexion), (int32_t, ANbMaxSecondes)) \
    METHODE(void, SurSortieModeRetablissementConnexion, (TypeRaisonSortieModeRetablissementConnexion, ARaison), \
            (RefPtr<IInfosRetablissementConnexion>, AInfosRetablissementConnexion))
VW_SERVICE_INVOCABLE(IAbonneGestionRetablissementConnexion_, "{6F08245F-C64A-4945-979A-0F06F4506120}",
                     VW_SERVICE_IAbonneGestionRetablissementConnexion_)

VW_ENUM(TypeInformationFermetureCanal, uint8_t, IFC_ErreurFormatRoutes, IFC_RoutageImpossible,
        IFC_SurDestructionConnecteur, IFC_SurDemandeFermeture);
using TypeInformationsFermetureCanal = EnumSet<TypeInformationFermetureCanal>;

// The framed TCP layer's client/server object, as its connectors and intermediaries see it.
struct ICommuniquantReseau : virtual IInterface
{
    VW_INTERFACE(ICommuniquantReseau, "{9ED433DF-DEEB-47A2-A762-50FB163D5590}")
    virtual bool EstActif() = 0;
    virtual void SetActif(bool AActif) = 0;
    virtual TGestionnaireInvocateursMultiples* GetGestionnaireEvenements() = 0;
    virtual void EnvoyerMessageIntermediaire(int32_t AIdentConnexion, const TGUID& AIdSource, const TGUID& AIdCible,
                                             int32_t AIdEchange, int32_t AAutorisations, const QByteArray& ADonnees) = 0;
    virtual void FermerAvecMessage(int32_t AIdentConnexion, TypeInformationsFermetureCanal AInformationsFermeture,
                                   const QString& AMessage) = 0;
};

// The connector of an interlocutor whose messages travel in framed TCP network orders.
struct IConnecteurReseau : virtual IConnecteurInterlocuteur
{
    VW_INTERFACE(IConnecteurReseau, "{9E40F909-A02D-4200-8C84-57E15CC3C5C3}")
    virtual RefPtr<ICommuniquantReseau> GetCommuniquant() = 0;
    virtual TGestionnaireInvocateursMultiples* GetGestionnaireEvenements() = 0;
    // EAbort "Tentative d'envoi sur connexion close" on a closed connection, but for
    // notifications and callbacks, which are dropped.
    virtual void EnvoyerMessageIntermediaire(int32_t AIdentConnexion, const TGUID& AIdSource, const TGUID& AIdCible,
                                             int32_t AIdEchange, int32_t AAutorisations, const QByteArray& ADonnees) = 0;
    virtual void FermerAvecMessage(int32_t AIdentConnexion, TypeInformationsFermetureCanal AInformationsFermeture,
                                   const QString& AMessage) = 0;
};

// The intermediaries over TCP subscribe to this on the client/server object's event manager.
#define VW_SERVICE_IIntermediaireReseau(METHODE)                                                          \
    METHODE(void, TraiterOrdreReseau, (TypeIdentConnexion, AIdentConnexion), (const TGUID&, AIdSource),    \
            (const TGUID&, AIdCible), (int32_t, AIdEchange), (int32_t, AAutorisations),                    \
            (const QByteArray&, ADonnees), (bool&, ATraite))                                              \
    METHODE(void, TesterIdentAttribue, (TypeIdentConnexion, AIdentConnexion), (bool&, AAttribue))
VW_SERVICE_INVOCABLE(IIntermediaireReseau, "{6F984F90-DBD4-45A4-B980-1BA631743400}", VW_SERVICE_IIntermediaireReseau)

