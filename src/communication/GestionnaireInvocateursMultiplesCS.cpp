/*
 * Binds notification proxies to the multicast invokers of their interfaces and undoes those
 * bindings. An incoming call goes from the registered proxy to its implementation, the invoker's
 * fan-out object; in the other direction the proxy is one more subscriber of the invoker. The
 * direction is not stored: it is read back from whether the proxy has an implementation. Relays
 * subscribe another multicaster's fan-out object to the invoker that a proxy reaches, and are
 * recorded per destination so that they can be withdrawn.
 */
#include "communication/GestionnaireInvocateursMultiplesCS.h"
#include "core/Format.h"
#include "core/ResourceString.h"

VW_RESOURCESTRING(SProxyNotificationSansDescription, "Le proxy de notification du service %s n'a pas de description.");

TGestionnaireInvocateursMultiplesCS::TGestionnaireInvocateursMultiplesCS()
    : TGestionnaireInvocateursMultiples(TypeGestionExceptionInvocationMultiple::geiAbandonner)
{
}

TGestionnaireInvocateursMultiplesCS::~TGestionnaireInvocateursMultiplesCS()
{
    // Must happen in the destructor body: unbinding may need the invoker cache, which belongs to
    // the base class and is destroyed afterwards.
    ViderListeProxies();
}

TObjInvocateurMultipleInterface* TGestionnaireInvocateursMultiplesCS::InvocateurDe(IProxyServiceInvocable* AProxy)
{
    const RefPtr<IAvecInfoServiceInvocable> avecInfo = Interroger<IAvecInfoServiceInvocable>(AProxy);
    const RefPtr<IInfoServiceInvocable> info = avecInfo ? avecInfo->GetInfoService() : nullptr;
    // The description supplies the GUID under which the invoker is cached, so a proxy without one
    // cannot be bound in either direction.
    if (!info) throw EIntfCastError(Format(LoadResString(SProxyNotificationSansDescription), AProxy->GetService().ToString()));
    // the cache keeps the invoker alive: a raw pointer is enough here
    return dynamic_cast<TObjInvocateurMultipleInterface*>(GetInvocateurPourInfoService(info.Get()).Get());
}

void TGestionnaireInvocateursMultiplesCS::Lier(IProxyServiceInvocable* AProxy, TypeAssocProxyInvocateurMultiple AAssoc)
{
    TObjInvocateurMultipleInterface* invocateur = InvocateurDe(AProxy);
    if (AAssoc == TypeAssocProxyInvocateurMultiple::apiProxyDelencheInvocateur) {
        // A proxy holds one implementation, so binding it this way a second time, from another
        // multicaster, redirects its calls to that one's invoker.
        AProxy->SetImplementation(invocateur->InvoquerInterface().Get());
    } else {
        // subscribed as its service interface, which the proxy gives by the service's GUID
        invocateur->AbonnerInterface(AProxy, false);
    }
}

void TGestionnaireInvocateursMultiplesCS::Delier(IProxyServiceInvocable* AProxy)
{
    // An implementation means the proxy was bound to trigger an invoker, and clearing it is
    // enough, whichever multicaster had set it. Without one, the proxy is taken off the
    // subscribers of this multicaster's own invoker.
    if (AProxy->GetImplementation()) {
        AProxy->SetImplementation(nullptr);
        return;
    }
    TObjInvocateurMultipleInterface* invocateur = InvocateurDe(AProxy);
    invocateur->DesabonnerInterface(AProxy);
}

void TGestionnaireInvocateursMultiplesCS::AjouterProxy(IProxyServiceInvocable* AProxy, TypeAssocProxyInvocateurMultiple AAssoc)
{
    FListeProxies.AjouterProxy(AProxy);
    Lier(AProxy, AAssoc);
}

QByteArray TGestionnaireInvocateursMultiplesCS::InvoquerService(const TGUID& AGuidService, int32_t AIndiceMethode,
                                                                const QByteArray& AParametres, const QByteArray& ADonneesAnnexes,
                                                                IGestionDonneesAnnexes* AGestionDonneesAnnexes,
                                                                IContexteSerialisation* AContexteSerialisation,
                                                                uint32_t AAutorisations)
{
    return FListeProxies.InvoquerService(AGuidService, AIndiceMethode, AParametres, ADonneesAnnexes, AGestionDonneesAnnexes,
                                         AContexteSerialisation, AAutorisations);
}

void TGestionnaireInvocateursMultiplesCS::ViderListeProxies()
{
    // Unbinding comes before emptying, because the list is what tells which proxies to unbind.
    for (const RefPtr<IProxyServiceInvocable>& p : FListeProxies.TableauProxies(0xFFFFFFFF)) Delier(p.Get());
    FListeProxies.Vider();
}

void TGestionnaireInvocateursMultiplesCS::AbonnerProxies(TGestionnaireInvocateursMultiplesCS* AGestInvocateursCS,
                                                         TypeAssocProxyInvocateurMultiple AAssoc)
{
    // The proxies stay registered only in the other multicaster, so emptying this one's list does
    // not unbind them; DesabonnerProxies does.
    for (const RefPtr<IProxyServiceInvocable>& p : AGestInvocateursCS->FListeProxies.TableauProxies(0xFFFFFFFF))
        Lier(p.Get(), AAssoc);
}

TObjInvocateurMultipleInterface* TGestionnaireInvocateursMultiplesCS::InvocateurDeclenche(IProxyServiceInvocable* AProxy)
{
    // a proxy that the connection's own client bound to its multicaster calls that one's invoker
    if (const RefPtr<IInterface> lie = AProxy->GetImplementation())
        if (auto* i = dynamic_cast<TObjInvocateurMultipleInterface*>(Interroger<IAvecInfoServiceInvocable>(lie).Get())) return i;
    return InvocateurDe(AProxy);
}

void TGestionnaireInvocateursMultiplesCS::Relayer(TGestionnaireInvocateursMultiplesCS* ADestination)
{
    QList<TypeRelais>& relais = FRelais[ADestination];
    // Works on the proxies registered and bound at this moment. One added or rebound later is not
    // followed until the relay is set up again.
    for (const RefPtr<IProxyServiceInvocable>& p : FListeProxies.TableauProxies(0xFFFFFFFF)) {
        // from the invoker the proxy's calls reach, wherever it was bound
        TObjInvocateurMultipleInterface* source = InvocateurDeclenche(p.Get());
        const RefPtr<IInterface> destination = ADestination->InvocateurDe(p.Get())->InvoquerInterface();
        // Only subscriptions reported as made are recorded, so ending the relay withdraws just
        // those.
        if (source->AbonnerInterface(destination.Get(), false))
            relais.append({RefPtr<IAvecInfoServiceInvocable>(static_cast<IAvecInfoServiceInvocable*>(source)), destination});
    }
}

void TGestionnaireInvocateursMultiplesCS::CesserRelais(TGestionnaireInvocateursMultiplesCS* ADestination)
{
    const auto r = FRelais.find(ADestination);
    if (r == FRelais.end()) return;
    // The record is moved out and erased before any unsubscription, and its references keep both
    // ends alive until the loop is over. A second call for the same destination finds nothing and
    // returns.
    const QList<TypeRelais> relais = std::move(r->second);
    FRelais.erase(r);
    // Uses the source recorded when the relay was made, since the proxy may have been bound
    // elsewhere in the meantime.
    for (const TypeRelais& l : relais)
        if (auto* source = dynamic_cast<TObjInvocateurMultipleInterface*>(l.Source.Get())) source->DesabonnerInterface(l.Destination.Get());
}

void TGestionnaireInvocateursMultiplesCS::DesabonnerProxies(TGestionnaireInvocateursMultiplesCS* AGestInvocateursCS)
{
    // For a proxy that triggers an invoker, this clears the implementation even if the other
    // multicaster had set it itself. The proxy stays registered there but no longer has anything
    // to execute its calls.
    for (const RefPtr<IProxyServiceInvocable>& p : AGestInvocateursCS->FListeProxies.TableauProxies(0xFFFFFFFF))
        Delier(p.Get());
}
