/*
 * Maps interface GUIDs to counted objects and hands out pointers obtained through QueryInterface;
 * one object may stand under several GUIDs and leaves them all together. In the strict order a
 * list of GUIDs runs parallel to the table, so whatever adds or removes an entry must update both.
 * The singleton binds one such table to the first thread that asks and registers its finaliser at
 * each creation.
 */
#include "core/DictionnaireExtensions.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include <atomic>
#include <thread>

VW_RESOURCESTRING(SExtensionNonRecensee, "Extension non recensée %s");
VW_RESOURCESTRING(SDoublonsNonAutorises, "Doublons non autorisés");
VW_RESOURCESTRING(SExtensionsPlusieursThreads, "On ne doit pas accéder aux extensions plusieurs threads.");

TDictionnaireExtensions::~TDictionnaireExtensions()
{
    // Emptied here while the members are still alive, so an extension's destructor can still query
    // the table.
    if (FOrdreStrictSuppressions) Vider();
}

void TDictionnaireExtensions::SupprimerExtensionObjet(IInterface* AExtension)
{
    // The GUIDs are collected first, because removing entries during the walk would invalidate the
    // iterator.
    QList<TGUID> guids;
    for (auto it = FExtensions.cbegin(); it != FExtensions.cend(); ++it)
        if (it->Get() == AExtension) guids.append(it.key());
    for (const TGUID& g : guids) {
        FExtensions.remove(g);
        if (FOrdreStrictSuppressions) FOrdre.removeOne(g);
    }
}

void TDictionnaireExtensions::AjouterExtension(const TGUID& AGuid, IInterface* AExtension)
{
    if (!AExtension) return;
    // Tested first because insert would silently replace the entry; it also keeps each GUID at
    // most once in FOrdre.
    if (FExtensions.contains(AGuid)) throw EListError(LoadResString(SDoublonsNonAutorises));
    FExtensions.insert(AGuid, RefPtr<IInterface>(AExtension));
    if (FOrdreStrictSuppressions) FOrdre.append(AGuid);
}

void TDictionnaireExtensions::AjouterExtensions(const QList<TGUID>& AGuids, IInterface* AExtension)
{
    // Added one by one: when a GUID raises, those before it stay registered.
    for (const TGUID& g : AGuids) AjouterExtension(g, AExtension);
}

void TDictionnaireExtensions::SupprimerExtension(const TGUID& AGuid)
{
    auto it = FExtensions.constFind(AGuid);
    if (it == FExtensions.constEnd()) return;
    const RefPtr<IInterface> ext = *it;   // kept alive while its entries go
    SupprimerExtensionObjet(ext.Get());
}

bool TDictionnaireExtensions::Connait(const TGUID& AGuid) const
{
    return FExtensions.contains(AGuid);
}

bool TDictionnaireExtensions::TryGetNonType(const TGUID& AGuid, void** AObj) const
{
    *AObj = nullptr;
    auto it = FExtensions.constFind(AGuid);
    if (it == FExtensions.constEnd()) return false;
    void* p = nullptr;
    // The stored pointer is a plain IInterface, so the object is asked for the one of the
    // requested type. If it refuses, the result is false although Connait answers true.
    if ((*it)->QueryInterface(AGuid, &p) != S_OK || !p) return false;
    *AObj = p;
    return true;
}

void* TDictionnaireExtensions::GetNonType(const TGUID& AGuid) const
{
    void* p = nullptr;
    if (!TryGetNonType(AGuid, &p))
        throw EExtensionNonSupportee_GraveNePasIgnorer(Format(LoadResString(SExtensionNonRecensee), AGuid.ToString()));
    return p;
}

void TDictionnaireExtensions::Vider()
{
    if (FOrdreStrictSuppressions) {
        // one at a time, out of the table before its release: a finaliser that calls back
        // finds the services registered before it, and never one already gone
        while (!FOrdre.isEmpty()) {
            const TGUID g = FOrdre.takeLast();
            // Released at the end of each pass. An object under two GUIDs lives until the one
            // registered first is taken.
            const RefPtr<IInterface> ext = FExtensions.take(g);
        }
        return;
    }
    auto ancien = std::move(FExtensions);
    FExtensions.clear();
    ancien.clear();   // releases outside our own table, in case a finaliser calls back
}

namespace {
TDictionnaireExtensions*     GDictionnaire = nullptr;
std::atomic<std::thread::id> GThreadProprietaire{};
} // namespace

TDictionnaireExtensions* TSingletonDictionnaireExtensions::GetDictionnaireExtensions(bool AOrdreStrictSuppressions)
{
    const std::thread::id moi = std::this_thread::get_id();
    std::thread::id attendu{};
    // A failed exchange writes the current owner into attendu, so the owner's later calls pass the
    // second test and another thread's raise. The owner is never reset, even by Finaliser.
    if (!GThreadProprietaire.compare_exchange_strong(attendu, moi) && attendu != moi)
        throw Exception(LoadResString(SExtensionsPlusieursThreads));
    if (!GDictionnaire) {
        GDictionnaire = NewObject<TDictionnaireExtensions>(AOrdreStrictSuppressions);
        Enregistrer<TSingletonDictionnaireExtensions>(TypeGenreClasseFinalisable::cfFinalisationPrecoce);
    }
    return GDictionnaire;
}

void TSingletonDictionnaireExtensions::AjouterExtensions(const QList<TGUID>& AGuids, IInterface* AExtension)
{
    // Creates the table if there is none, without the strict order; a caller that wants that order
    // must ask for the table first.
    GetDictionnaireExtensions()->AjouterExtensions(AGuids, AExtension);
}

void TSingletonDictionnaireExtensions::SupprimerExtension(const TGUID& AGuid)
{
    GetDictionnaireExtensions()->SupprimerExtension(AGuid);
}

void TSingletonDictionnaireExtensions::Finaliser()
{
    FreeAndNil(GDictionnaire);
}
