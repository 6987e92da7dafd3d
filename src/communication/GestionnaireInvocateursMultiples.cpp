/*
 * Creates multicast invokers on demand and caches them by type description and by interface GUID,
 * so an invoker made through one lookup can be found by the other. The exception mode chosen at
 * construction is passed to each invoker made here.
 */
#include "communication/GestionnaireInvocateursMultiples.h"

TGestionnaireInvocateursMultiples::TGestionnaireInvocateursMultiples(TypeGestionExceptionInvocationMultiple AGestionException)
    : FGestionException(AGestionException)
{
}

TGestionnaireInvocateursMultiples::~TGestionnaireInvocateursMultiples() = default;

RefPtr<IInterface> TGestionnaireInvocateursMultiples::GetInvocateur(const TInfoTypeAbonne* ATypeInfo)
{
    const auto trouve = FDictParTypeInfo.constFind(ATypeInfo);
    if (trouve != FDictParTypeInfo.constEnd()) return trouve.value();
    RefPtr<IInterface> invocateur;
    if (ATypeInfo && ATypeInfo->Genre == TTypeKind::tkInterface) {
        invocateur = FDictParGuid.value(ATypeInfo->Guid);
        if (!invocateur) {
            invocateur = TInvocateurMultiple::CreerPourType(ATypeInfo, FGestionException);
            // Interfaces without a GUID are cached by type description only; under a common
            // default key, unrelated ones would share an invoker.
            if (!(ATypeInfo->Guid == TGUID{})) FDictParGuid.insert(ATypeInfo->Guid, invocateur);
        }
    } else {
        invocateur = TInvocateurMultiple::CreerPourType(ATypeInfo, FGestionException);
    }
    // Also done when the invoker came from the GUID cache, so the next request for this type
    // description stops at the first lookup.
    FDictParTypeInfo.insert(ATypeInfo, invocateur);
    return invocateur;
}

RefPtr<IInterface> TGestionnaireInvocateursMultiples::GetInvocateurPourInfoService(IInfoServiceInvocable* AInfo)
{
    const TGUID guid = AInfo->GetGuid();
    RefPtr<IInterface> invocateur = FDictParGuid.value(guid);
    if (!invocateur) {
        invocateur = TInvocateurMultiple::CreerPourInfoService(AInfo, FGestionException);
        FDictParGuid.insert(guid, invocateur);
    }
    return invocateur;
}
