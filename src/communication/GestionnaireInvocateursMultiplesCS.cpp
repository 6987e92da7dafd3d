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
    ViderListeProxies();
}

TObjInvocateurMultipleInterface* TGestionnaireInvocateursMultiplesCS::InvocateurDe(IProxyServiceInvocable* AProxy)
{
    const RefPtr<IAvecInfoServiceInvocable> avecInfo = Interroger<IAvecInfoServiceInvocable>(AProxy);
    const RefPtr<IInfoServiceInvocable> info = avecInfo ? avecInfo->GetInfoService() : nullptr;
    if (!info) throw EIntfCastError(Format(LoadResString(SProxyNotificationSansDescription), AProxy->GetService().ToString()));
    // the cache keeps the invoker alive: a raw pointer is enough here
    return dynamic_cast<TObjInvocateurMultipleInterface*>(GetInvocateurPourInfoService(info.Get()).Get());
}

void TGestionnaireInvocateursMultiplesCS::Lier(IProxyServiceInvocable* AProxy, TypeAssocProxyInvocateurMultiple AAssoc)
{
    TObjInvocateurMultipleInterface* invocateur = InvocateurDe(AProxy);
    if (AAssoc == TypeAssocProxyInvocateurMultiple::apiProxyDelencheInvocateur) {
        AProxy->SetImplementation(invocateur->InvoquerInterface().Get());
    } else {
        // subscribed as its service interface, which the proxy gives by the service's GUID
        invocateur->AbonnerInterface(AProxy, false);
    }
}

void TGestionnaireInvocateursMultiplesCS::Delier(IProxyServiceInvocable* AProxy)
{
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
    for (const RefPtr<IProxyServiceInvocable>& p : FListeProxies.TableauProxies(0xFFFFFFFF)) Delier(p.Get());
    FListeProxies.Vider();
}

void TGestionnaireInvocateursMultiplesCS::AbonnerProxies(TGestionnaireInvocateursMultiplesCS* AGestInvocateursCS,
                                                         TypeAssocProxyInvocateurMultiple AAssoc)
{
    for (const RefPtr<IProxyServiceInvocable>& p : AGestInvocateursCS->FListeProxies.TableauProxies(0xFFFFFFFF))
        Lier(p.Get(), AAssoc);
}

void TGestionnaireInvocateursMultiplesCS::Relayer(TGestionnaireInvocateursMultiplesCS* ADestination)
{
    for (const RefPtr<IProxyServiceInvocable>& p : FListeProxies.TableauProxies(0xFFFFFFFF))
        InvocateurDe(p.Get())->AbonnerInterface(ADestination->InvocateurDe(p.Get())->InvoquerInterface().Get(), false);
}

void TGestionnaireInvocateursMultiplesCS::CesserRelais(TGestionnaireInvocateursMultiplesCS* ADestination)
{
    for (const RefPtr<IProxyServiceInvocable>& p : FListeProxies.TableauProxies(0xFFFFFFFF))
        InvocateurDe(p.Get())->DesabonnerInterface(ADestination->InvocateurDe(p.Get())->InvoquerInterface().Get());
}

void TGestionnaireInvocateursMultiplesCS::DesabonnerProxies(TGestionnaireInvocateursMultiplesCS* AGestInvocateursCS)
{
    for (const RefPtr<IProxyServiceInvocable>& p : AGestInvocateursCS->FListeProxies.TableauProxies(0xFFFFFFFF))
        Delier(p.Get());
}
