#pragma once
// The client-server notification multicaster that every interlocutor owns: one multicast invoker
// per notification interface, and the notification proxies, each bound to the invoker of its
// interface in one direction: a notification that arrives on the proxy reaches every local
// subscriber, or one raised here reaches the proxy, which sends it to the other side.
#include "communication/GestionnaireInvocateursMultiples.h"
#include "serialisation/invocation/ProxyServiceInvocable.h"
#include <QList>
#include <map>

enum class TypeAssocProxyInvocateurMultiple : uint8_t {
    apiProxyDelencheInvocateur,   // calls executed on the proxy go to the invoker's fan-out object
    apiInvocateurDelencheProxy,   // the proxy is a subscriber of the invoker
};

class TGestionnaireInvocateursMultiplesCS : public TGestionnaireInvocateursMultiples
{
public:
    TGestionnaireInvocateursMultiplesCS();
    ~TGestionnaireInvocateursMultiplesCS() override;

    // Registers the proxy under its service GUID, then binds it.
    void AjouterProxy(IProxyServiceInvocable* AProxy, TypeAssocProxyInvocateurMultiple AAssoc);
    TypeTableauProxies TableauProxies(uint32_t ATypeDeClient) const { return FListeProxies.TableauProxies(ATypeDeClient); }
    // One incoming notification, executed on the proxy of its GUID.
    QByteArray InvoquerService(const TGUID& AGuidService, int32_t AIndiceMethode, const QByteArray& AParametres,
                               const QByteArray& ADonneesAnnexes, IGestionDonneesAnnexes* AGestionDonneesAnnexes,
                               IContexteSerialisation* AContexteSerialisation, uint32_t AAutorisations);
    // Unbinds every registered proxy, then forgets them.
    void ViderListeProxies();
    // Binds here the proxies registered in the other multicaster, without registering them.
    void AbonnerProxies(TGestionnaireInvocateursMultiplesCS* AGestInvocateursCS, TypeAssocProxyInvocateurMultiple AAssoc);
    void DesabonnerProxies(TGestionnaireInvocateursMultiplesCS* AGestInvocateursCS);
    // The notifications arriving on this multicaster's proxies also reach the invokers of
    // ADestination, beside this one's subscribers: the proxies stay bound here.
    void Relayer(TGestionnaireInvocateursMultiplesCS* ADestination);
    void CesserRelais(TGestionnaireInvocateursMultiplesCS* ADestination);

private:
    // One relay of a proxy's notifications: the invoker the proxy's calls reach, and the
    // destination's fan-out interface subscribed to it.
    struct TypeRelais
    {
        RefPtr<IAvecInfoServiceInvocable> Source;
        RefPtr<IInterface> Destination;
    };
    TObjInvocateurMultipleInterface* InvocateurDe(IProxyServiceInvocable* AProxy);
    // The invoker that a notification arriving on AProxy calls: this multicaster's own, or the one
    // of the multicaster that bound the proxy to itself (AbonnerProxies).
    TObjInvocateurMultipleInterface* InvocateurDeclenche(IProxyServiceInvocable* AProxy);
    void Lier(IProxyServiceInvocable* AProxy, TypeAssocProxyInvocateurMultiple AAssoc);
    void Delier(IProxyServiceInvocable* AProxy);

    TListeProxiesServicesInvocables FListeProxies;
    std::map<TGestionnaireInvocateursMultiplesCS*, QList<TypeRelais>> FRelais;
};
