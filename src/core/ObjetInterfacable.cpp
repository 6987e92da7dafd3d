/*
 * Counts references, and lets an object join a container so that both live and die as one. Once
 * contained, an object sends its AddRef and Release to the container and, if delegation was asked
 * for, its QueryInterface too. AjouterExtension sets up that link and records the extension in a
 * table that GetInterface consults after the declared interfaces. Destruction passes through
 * FreeObject and BeforeDestruction, and either the last Release or the aggregate's destructor can
 * start it.
 */
#include "core/ObjetInterfacable.h"
#include "core/Diagnostic.h"
#include "core/Format.h"
#include "core/ResourceString.h"

VW_RESOURCESTRING(SDoubleDestruction, "Erreur interne : double destruction d'un objet de classe %s.");
VW_RESOURCESTRING(SDestructionObjetReference,
                  "Erreur interne : tentative de destruction d'un objet de classe %s référencé comme interface.");

TObjetInterfacable::TObjetInterfacable(bool ALiberationAuto) : FLiberationAuto(ALiberationAuto) {}

TObjetInterfacable::~TObjetInterfacable()
{
    FConteneur = nullptr;   // forgotten, not released
}

HRESULT TObjetInterfacable::QueryInterface(const TGUID& AIid, void** AObj)
{
    // The container answers for the whole aggregate, so a contained object's own interfaces are
    // found through the container's table.
    if (FDelegationQI && FConteneur) return FConteneur->QueryInterface(AIid, AObj);
    void* tmp = nullptr;
    if (GetInterface(AIid, &tmp)) {
        *AObj = tmp;
        return S_OK;
    }
    return E_NOINTERFACE;
}

int32_t TObjetInterfacable::AddRef()
{
    if (FConteneur) return FConteneur->AddRef();
    return FNbReferences.fetch_add(1, std::memory_order_relaxed) + 1;
}

int32_t TObjetInterfacable::Release()
{
    if (IInterface* c = FConteneur) {
        c->AddRef();   // keeps the container alive for the duration of the call
        // The extra reference is subtracted again: with one reference left, AddRef gives 2,
        // Release returns 1 and r is 0.
        const int32_t r = c->Release() - 1;
        const bool detruire = r == 0 && FLiberationAuto && FConstruit;
        if (detruire)
            if (auto* ext = dynamic_cast<TObjetInterfacableExtensible*>(c)) ext->OublierExtension(this);
        c->Release();   // may destroy the container, which no longer lists us
        if (detruire) FreeObject(this);
        return r;
    }
    const int32_t r = FNbReferences.fetch_sub(1, std::memory_order_release) - 1;
    if (r == 0) {
        std::atomic_thread_fence(std::memory_order_acquire);   // see every write before the last release
        if (FLiberationAuto && FConstruit) FreeObject(this);
    }
    return r;
}

RefPtr<IInterface> TObjetInterfacable::GetConteneur()
{
    return RefPtr<IInterface>(FConteneur);
}

bool TObjetInterfacable::SetConteneur(IInterface* AConteneur, bool ADelegationQI)
{
    if (FConteneur || !AConteneur) return false;
    FConteneur = AConteneur;
    // Moves the references already held, so that each later Release, now sent to the container,
    // has its matching AddRef there.
    const int32_t n = FNbReferences.exchange(0);
    for (int32_t i = 0; i < n; ++i) AConteneur->AddRef();
    FDelegationQI = ADelegationQI;
    return true;
}

void TObjetInterfacable::Liberer()
{
    if (FEnDestruction) return;
    // A contained object is not freed here even though its own count is 0, since its references
    // are counted by the container.
    if (FConstruit && !FConteneur && FNbReferences.load() == 0) FreeObject(this);
    else FLiberationAuto = true;
}

void TObjetInterfacable::AfterConstruction()
{
    FConstruit = true;
}

bool TObjetInterfacable::BeforeDestruction()
{
    if (FEnDestruction) {
        SignalerErreurInterne(Format(LoadResString(SDoubleDestruction), ClassName()));
        return false;
    }
    if (FNbReferences.load() != 0) {
        SignalerErreurInterne(Format(LoadResString(SDestructionObjetReference), ClassName()));
        return false;
    }
    FEnDestruction = true;
    // The extensible destructor still sends AddRef and Release through this object; with the flag
    // cleared, a count back at 0 does not start a second destruction.
    FLiberationAuto = false;
    return true;
}

TObjetInterfacableExtensible::~TObjetInterfacableExtensible()
{
    if (!FExtensionsAgregees) return;
    // Emptying the member first makes OublierExtension return at once, so an extension that
    // destroys itself cannot erase entries from the table being walked.
    const auto table = std::move(FExtensionsAgregees);
    for (const Extension& e : *table) {
        if (e.Objet && !(e.Objet->FLiberationAuto && e.Objet->FConstruit)) {
            // owned elsewhere: it survives, without a container that is going away
            e.Objet->FConteneur = nullptr;
            e.Objet->FDelegationQI = false;
            continue;
        }
        // its effective count falls to 0 through us: it destroys itself
        e.Identite->AddRef();
        e.Identite->Release();
    }
}

bool TObjetInterfacableExtensible::GetInterface(const TGUID& AIid, void** AObj)
{
    if (inherited::GetInterface(AIid, AObj)) return true;
    if (!FExtensionsAgregees) return false;
    auto it = FExtensionsAgregees->constFind(AIid);
    if (it == FExtensionsAgregees->constEnd()) return false;
    // Counts through the extension's IInterface because the stored interface pointer is untyped;
    // the count lands on this aggregate.
    it->Identite->AddRef();
    *AObj = it->Interface;
    return true;
}

bool TObjetInterfacableExtensible::AjouterExtension(const TGUID& AGuid, IAvecConteneur* AExtension)
{
    if (!FExtensionsAgregees) FExtensionsAgregees = std::make_unique<QHash<TGUID, Extension>>();
    if (!AExtension) return false;
    void* itf = nullptr;
    // Must come before SetConteneur: once delegation is on, the query would come back to this
    // object, which does not list the extension yet.
    if (AExtension->QueryInterface(AGuid, &itf) != S_OK || !itf) return false;
    if (FExtensionsAgregees->contains(AGuid)) {
        // Drops the reference taken by the query, which destroys an auto-freed extension that
        // nobody else holds.
        AExtension->Release();
        return false;
    }
    // The query's reference moves to this object and is released below, so the caller must already
    // hold one on the aggregate; otherwise the count would fall to 0 and start the destruction.
    const bool ok = AExtension->SetConteneur(static_cast<IInterface*>(this), true);
    if (ok)
        FExtensionsAgregees->insert(AGuid, Extension{itf, static_cast<IInterface*>(AExtension),
                                                      dynamic_cast<TObjetInterfacable*>(AExtension)});
    AExtension->Release();   // the step-2 reference; counts on us once aggregated
    return ok;
}

void TObjetInterfacableExtensible::OublierExtension(TObjetInterfacable* AObjet)
{
    if (!FExtensionsAgregees) return;
    for (auto it = FExtensionsAgregees->begin(); it != FExtensionsAgregees->end();) {
        if (it->Objet == AObjet) it = FExtensionsAgregees->erase(it);
        else ++it;
    }
}
