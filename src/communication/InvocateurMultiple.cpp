/*
 * Keeps the subscriptions of multicast invokers and delivers calls to them. A call enters through
 * the fan-out interface, is matched to a declared method, then goes to
 * TAbonnesInvocateur::Diffuser, which either calls the subscribers at once or queues one delivery
 * each. Queued deliveries point into the caller's stack, so the queue is emptied before the call
 * returns. Because a subscriber may subscribe, unsubscribe or call again while being called, lists
 * are detached before anything is released, and ranks tell which subscriptions a running call
 * still holds.
 */
#include "communication/InvocateurMultiple.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include <algorithm>
#include <cstdlib>
#include <new>

VW_RESOURCESTRING(SInterfaceSansDeclaration, "Le service %s n'est pas déclaré dans ce programme : pas d'invocateur multiple.");
VW_RESOURCESTRING(SInterfaceNonDecrite, "L'invocateur multiple du service %s ne peut pas servir l'interface %s.");
VW_RESOURCESTRING(SAbonneSansInterface, "L'abonné n'implémente pas l'interface %s.");

// --- deliveries ---

namespace {
// Blocks of every delivery class, kept for reuse on their thread.
constexpr std::size_t TailleBloc = 64;
// At most 1024 blocks of 64 bytes, so 64 KiB, stay in stock per thread; further ones go back to
// the heap.
constexpr int32_t BlocsGardes = 1024;

struct TStockBlocs
{
    void* Premier = nullptr;   // each free block holds the next one's address
    int32_t Nombre = 0;
    // std::exchange receives the next address before free is called, so the link is never read
    // from a freed block.
    ~TStockBlocs()
    {
        while (Premier) std::free(std::exchange(Premier, *static_cast<void**>(Premier)));
    }
};
thread_local TStockBlocs GStock;
} // namespace

void* TInvocationMultiple::operator new(std::size_t ATaille)
{
    if (ATaille <= TailleBloc && GStock.Premier) {
        --GStock.Nombre;
        return std::exchange(GStock.Premier, *static_cast<void**>(GStock.Premier));
    }
    // Small requests are rounded up to a full block, so whatever enters the stock fits any later
    // small request: a block allocated for 40 bytes can later serve 56.
    void* p = std::malloc(std::max(ATaille, TailleBloc));
    if (!p) throw std::bad_alloc();
    return p;
}

void TInvocationMultiple::operator delete(void* APointeur, std::size_t ATaille)
{
    // The size test must match the one in operator new: a larger block is not rounded, never comes
    // from the stock and goes straight to free.
    if (ATaille <= TailleBloc && GStock.Nombre < BlocsGardes) {
        *static_cast<void**>(APointeur) = GStock.Premier;
        GStock.Premier = APointeur;
        ++GStock.Nombre;
        return;
    }
    std::free(APointeur);
}

void TInvocationMultiple::Traiter()
{
    // Both conditions are read when the delivery's turn comes, not when it was queued, so an
    // earlier subscriber's exception or an unsubscription made meanwhile still stops it.
    if (FAppel->Sauter() || !FAbonne->Abonne) return;
    try {
        Livrer();
    } catch (...) {
        // Under geiPoursuivre the call discards the exception, so Sauter stays false and the
        // following deliveries run.
        FAppel->Noter(std::current_exception());
    }
}

TPileInvocationsMultiples::~TPileInvocationsMultiples()
{
    Traiter();
}

void TPileInvocationsMultiples::Traiter()
{
    TObjetEmpilable* o = nullptr;
    // Each delivery leaves the queue before it runs. A subscriber that calls again can thus run
    // the rest from a nested Traiter without meeting this one twice.
    while (TryDepiler(o)) {
        static_cast<TInvocationMultiple*>(o)->Traiter();
        // Freed only after the delivery: its reference keeps the subscription, and so an interface
        // subscriber, alive during the call.
        FreeObject(o);
    }
}

// --- subscriptions ---

TAbonnesInvocateur::TAbonnesInvocateur(TypeGestionExceptionInvocationMultiple AGestionException,
                                       TPileInvocationsMultiples* APile, bool APileAPossession)
    : FGestionException(AGestionException), FPile(APile ? APile : new TPileInvocationsMultiples()),
      FPileAPossession(!APile || APileAPossession)
{
}

TAbonnesInvocateur::~TAbonnesInvocateur()
{
    // The owned queue goes first because its destructor still runs pending deliveries. A borrowed
    // queue is left alone; its deliveries keep their own references to the subscriptions.
    if (FPileAPossession) delete FPile;
    DesabonnerTout();
}

bool TAbonnesInvocateur::Abonner(const TypePtrMethode& ACle, RefPtr<IInterface> AReference, bool AEnPremier)
{
    if (std::any_of(FAbonnes.begin(), FAbonnes.end(), [&](const TAbonneInvocateur* a) { return a->Cle == ACle; }))
        return false;
    auto* a = new TAbonneInvocateur{ACle, std::move(AReference)};
    // Ranks start at 1, so with no direct call running (FRangLu at 0) Retirer never has to defer a
    // release.
    a->Rang = ++FRang;
    FAbonnes.insert(AEnPremier ? FAbonnes.begin() : FAbonnes.end(), a);
    return true;
}

bool TAbonnesInvocateur::Desabonner(const TypePtrMethode& ACle)
{
    const auto it = std::find_if(FAbonnes.begin(), FAbonnes.end(), [&](const TAbonneInvocateur* a) { return a->Cle == ACle; });
    if (it == FAbonnes.end()) return false;
    TAbonneInvocateur* a = *it;
    // Out of the list before Retirer, since releasing the subscriber may run a destructor that
    // comes back to this invoker and changes the list.
    FAbonnes.erase(it);
    Retirer(a);
    return true;
}

void TAbonnesInvocateur::DesabonnerTout()
{
    // The loop walks a detached list: a destructor run by Retirer may subscribe or unsubscribe
    // here without disturbing the iteration.
    for (TAbonneInvocateur* a : std::exchange(FAbonnes, {})) Retirer(a);
}

void TAbonnesInvocateur::Retirer(TAbonneInvocateur* AAbonne)
{
    // its queued deliveries hold it (and the subscriber) until they are dropped
    AAbonne->Abonne = false;
    // A direct call that started after three subscriptions sets FRangLu to 3. Removing rank 2
    // during it defers the release, as the call's copy may still point to it; rank 4, added and
    // removed meanwhile, is in no copy and is let go at once.
    if (AAbonne->Rang <= FRangLu) FRetires.push_back(AAbonne);
    else TAbonneInvocateur::Liberer(AAbonne);
}

TAbonneInvocateur** TAbonnesInvocateur::EmprunterTampon(std::vector<TAbonneInvocateur*>& ATampon)
{
    // empty while another direct call holds it: this one then makes its own
    ATampon.swap(FTampon);
    ATampon.assign(FAbonnes.begin(), FAbonnes.end());
    return ATampon.data();
}

void TAbonnesInvocateur::RendreTampon(std::vector<TAbonneInvocateur*>& ATampon)
{
    // After nested calls the larger buffer is the one kept. Its old contents don't matter, since
    // EmprunterTampon overwrites them.
    if (ATampon.capacity() > FTampon.capacity()) FTampon.swap(ATampon);
}

void TAbonnesInvocateur::LibererRetires()
{
    // freeing one may free its subscriber, whose destructor may use this invoker again: the list
    // is out of the member meanwhile
    std::vector<TAbonneInvocateur*> retires = std::exchange(FRetires, {});
    // FRangLu is already back to the enclosing call's value here. If the outer call started at 3
    // and the inner one, now ended, at 5, a retired rank 2 stays for the outer call while rank 5
    // is released.
    const auto libres = std::stable_partition(retires.begin(), retires.end(),
                                              [this](const TAbonneInvocateur* a) { return a->Rang <= FRangLu; });
    FRetires.insert(FRetires.end(), retires.begin(), libres);
    for (auto it = libres; it != retires.end(); ++it) TAbonneInvocateur::Liberer(*it);
}

// --- the invoker of an interface ---

TObjInvocateurMultipleInterface::TObjInvocateurMultipleInterface(IInfoServiceInvocable* ADescription,
                                                                 TypeGestionExceptionInvocationMultiple AGestionException,
                                                                 TPileInvocationsMultiples* APile, bool APileAPossession)
    : inherited(true), FDescription(ADescription), FAbonnes(AGestionException, APile, APileAPossession)
{
    FConcentrateur.reset(NewObject<TConcentrateurInvocateurMultiple>(static_cast<IInterface*>(this), this));
    FConcentrateur->GenererCodesInjectes(ADescription);
    if (!FConcentrateur->Declaration())
        throw Exception(Format(LoadResString(SInterfaceSansDeclaration), ADescription ? ADescription->GetNom() : QString()));
}

TObjInvocateurMultipleInterface::~TObjInvocateurMultipleInterface()
{
    // the queue runs what is left while the concentrator is still there
    FAbonnes.DesabonnerTout();
}

RefPtr<IInterface> TObjInvocateurMultipleInterface::InvoquerInterface()
{
    return FConcentrateur->GetInterfaceDynamique();
}

bool TObjInvocateurMultipleInterface::AbonnerInterface(IInterface* AAbonne, bool AEnPremier)
{
    if (!AAbonne) return false;
    void* cible = nullptr;
    if (AAbonne->QueryInterface(Guid(), &cible) != S_OK || !cible)
        throw EIntfCastError(Format(LoadResString(SAbonneSansInterface), FDescription->GetNom()));
    // The key is the pointer QueryInterface returned, while the reference is held through AAbonne.
    // Duplicates are therefore recognised only if the object answers with the same pointer each
    // time.
    const bool nouveau = AbonnerCible(AAbonne, cible, AEnPremier);
    AAbonne->Release();   // the reference QueryInterface gave; the subscription holds its own
    return nouveau;
}

bool TObjInvocateurMultipleInterface::DesabonnerInterface(IInterface* AAbonne)
{
    if (!AAbonne) return false;
    void* cible = nullptr;
    if (AAbonne->QueryInterface(Guid(), &cible) != S_OK || !cible) return false;
    const bool retire = DesabonnerCible(cible);
    // Released last: the subscription's own reference may just have gone, and this one keeps the
    // subscriber alive until then.
    AAbonne->Release();
    return retire;
}

bool TObjInvocateurMultipleInterface::AbonnerCible(IInterface* AReference, void* ACible, bool AEnPremier)
{
    if (!ACible) return false;
    return FAbonnes.Abonner(TypePtrMethode{nullptr, ACible}, RefPtr<IInterface>(AReference), AEnPremier);
}

bool TObjInvocateurMultipleInterface::DesabonnerCible(void* ACible)
{
    return FAbonnes.Desabonner(TypePtrMethode{nullptr, ACible});
}

void TObjInvocateurMultipleInterface::InvoquerMethode(int32_t AIndice, TContexteAppel& AContexte)
{
    const TDeclarationService* declaration = FConcentrateur->Declaration();
    const TInfoMethodeServiceInvocable* info = FConcentrateur->DescriptionLocale()->GetMethode(AIndice);
    // Indices 0 to 2 are IInterface's own methods, so declared ones start at 3. With two declared
    // methods, 3 and 4 map to entries 0 and 1, and 5 is ignored silently.
    if (!declaration || !info || AIndice < 3 || AIndice - 3 >= declaration->NombreMethodes) return;
    const TDeclarationMethodeService* methode = &declaration->Methodes[AIndice - 3];
    const RefPtr<IInterface> garde(static_cast<IInterface*>(this));   // a subscriber may drop the last reference
    FAbonnes.Diffuser(
        [&](TAbonneInvocateur* AAbonne, TAppelMultiple* AAppel) -> TObjetEmpilable* {
            // The delivery keeps only the address of AContexte, which is valid because Diffuser
            // doesn't return while a delivery of this call is still queued.
            return NewObject<TInvocationMultipleInterface>(AAbonne, AAppel, methode, info, &AContexte);
        },
        [&](TAbonneInvocateur* AAbonne) { methode->Transmettre(AAbonne->Cle.Data, info, AContexte); });
}

void TObjInvocateurMultipleInterface::InvoquerMethodeAdresses(int32_t AIndice, const TInfoMethodeServiceInvocable* AMethode,
                                                              void* const* AAdresses)
{
    const TDeclarationService* declaration = FConcentrateur->Declaration();
    if (!declaration || !AMethode || AIndice < 3 || AIndice - 3 >= declaration->NombreMethodes) return;
    const TDeclarationMethodeService* methode = &declaration->Methodes[AIndice - 3];
    // Not every declared method has a dispatch by addresses; without one, the inherited
    // implementation takes the call.
    if (!methode->TransmettreAdresses) {
        IInvocateurMethodes::InvoquerMethodeAdresses(AIndice, AMethode, AAdresses);
        return;
    }
    const RefPtr<IInterface> garde(static_cast<IInterface*>(this));   // a subscriber may drop the last reference
    FAbonnes.Diffuser(
        [&](TAbonneInvocateur* AAbonne, TAppelMultiple* AAppel) -> TObjetEmpilable* {
            return NewObject<TInvocationMultipleAdresses>(AAbonne, AAppel, methode, AAdresses);
        },
        [&](TAbonneInvocateur* AAbonne) { methode->TransmettreAdresses(AAbonne->Cle.Data, AAdresses); });
}

bool TObjInvocateurMultipleInterface::GetInterface(const TGUID& AIid, void** AObj)
{
    // FConcentrateur is still null while the constructor is building it with a pointer to this
    // object, so a query arriving then gets only the inherited interfaces.
    return inherited::GetInterface(AIid, AObj) || (FConcentrateur && FConcentrateur->DonnerInterfaceDynamique(AIid, AObj));
}

void DetailInvocateurs::InterfaceNonDecrite(const char* ANomInterface, const QString& ANomDecrit)
{
    // The message names the invoker's own service first, then the interface asked for: the reverse
    // of the parameter order.
    throw EIntfCastError(Format(LoadResString(SInterfaceNonDecrite), ANomDecrit, QString::fromLatin1(ANomInterface)));
}

// --- making invokers ---

RefPtr<IInterface> TInvocateurMultiple::CreerPourType(const TInfoTypeAbonne* ATypeInfo,
                                                      TypeGestionExceptionInvocationMultiple AGestionException,
                                                      TPileInvocationsMultiples* APile, bool APileAPossession)
{
    if (!ATypeInfo || !ATypeInfo->Creer) return {};
    return ATypeInfo->Creer(AGestionException, APile, APileAPossession);
}

RefPtr<IInterface> TInvocateurMultiple::CreerPourInfoService(IInfoServiceInvocable* AInfo,
                                                             TypeGestionExceptionInvocationMultiple AGestionException,
                                                             TPileInvocationsMultiples* APile, bool APileAPossession)
{
    // Handed out as a plain IInterface; Typer finds the class again by dynamic_cast and asks it
    // for the typed face.
    return RefPtr<IInterface>(static_cast<IInterface*>(
        NewObject<TObjInvocateurMultipleInterface>(AInfo, AGestionException, APile, APileAPossession)));
}
