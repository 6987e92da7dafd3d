#pragma once
// Multicast invokers, the program's event mechanism: one call made on an invoker reaches every
// subscriber. The subscriber type is either an interface declared once as an invocable service
// (docs/declarer-services.md; the same declaration gives the fan-out interface and the dispatch
// onto each subscriber) or a method type (TMethode, core/Methode.h).
//
//     RefPtr<IInvocateurMultiple<IAbonneExemple>> i = TInvocateurMultiple::CreerPourType<IAbonneExemple>();
//     i->Abonner(abonne.Get(), false);
//     i->Invoquer()->SurChangement(3);        // every subscriber's SurChangement(3)
//
// A call queues one delivery per subscriber and runs the queue oldest first, so that a
// subscriber that calls again (this invoker or another on the same queue) never makes a
// notification overtake an earlier one. A subscriber removed while a call is being delivered
// does not receive it any more, and an interface subscriber stays alive while it is being called.
// Main thread only; a queue shared by several invokers belongs to one thread.
#include "core/Exception.h"
#include "core/Methode.h"
#include "core/ObjetInterfacable.h"
#include "core/TypeInfo.h"
#include "core/containers/PileObjetsEmpilables.h"
#include "serialisation/invocation/ConcentrateurDInterface.h"
#include "serialisation/invocation/DeclarationService.h"
#include <algorithm>
#include <exception>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

enum class TypeGestionExceptionInvocationMultiple : uint8_t {
    // A subscriber's exception cancels the deliveries of that call not yet made and reaches the
    // caller once the queue is empty.
    geiAbandonner = 0,
    // Subscribers' exceptions are swallowed: every subscriber is called.
    geiPoursuivre = 1,
};

// What a subscriber of type T is passed as, and what the fan-out value is.
template <typename T>
struct TraitsAbonne
{
    static_assert(std::is_base_of_v<IInterface, T>, "un abonné est une interface ou un type de méthode");
    using Abonne = T*;
    using Diffuseur = RefPtr<T>;
};
template <typename S>
struct TraitsAbonne<TMethode<S>>
{
    using Abonne = const TMethode<S>&;
    using Diffuseur = TMethode<S>;
};

// The invoker of subscriber type T. No GUID of its own: it is obtained typed from
// TInvocateurMultiple or from a TGestionnaireInvocateursMultiples.
template <typename T>
struct IInvocateurMultiple : virtual IInterface
{
    // The value whose calls are fanned out: the fan-out interface, or a method.
    virtual typename TraitsAbonne<T>::Diffuseur Invoquer() = 0;
    virtual int32_t NombreAbonnes() = 0;
    // False, and nothing changed, when it is subscribed already; otherwise appended, or put first.
    virtual bool Abonner(typename TraitsAbonne<T>::Abonne AAbonne, bool AEnPremier) = 0;
    // True when it was subscribed.
    virtual bool Desabonner(typename TraitsAbonne<T>::Abonne AAbonne) = 0;
    virtual void DesabonnerTout() = 0;
    // While suspended (a counter), calls are dropped, not kept for later.
    virtual void Suspendre() = 0;
    virtual void Reprendre() = 0;
};

// --- deliveries and their queue ---

// One subscription, shared by the deliveries queued for it: its subscriber is compared on Cle
// ((code, data) of a method; the interface's pointer as data) and held by Reference.
struct TAbonneInvocateur
{
    TypePtrMethode Cle;
    RefPtr<IInterface> Reference;
    bool Abonne = true;          // false once unsubscribed: its pending deliveries are dropped
    int32_t NbReferences = 1;    // the list's, then one per pending delivery; main thread only
    uint64_t Rang = 0;           // its invoker's count of subscriptions when it was made

    static void Liberer(TAbonneInvocateur* AAbonne)
    {
        if (--AAbonne->NbReferences == 0) delete AAbonne;
    }
};

// What one call shares with its deliveries, on the caller's stack.
struct TAppelMultiple
{
    explicit TAppelMultiple(TypeGestionExceptionInvocationMultiple AMode)
        : AvecEmplacement(AMode == TypeGestionExceptionInvocationMultiple::geiAbandonner) {}

    bool AvecEmplacement;        // the call keeps its first exception (geiAbandonner)
    bool Annule = false;         // queuing failed: no delivery of this call runs
    std::exception_ptr Exception;

    bool Sauter() const { return Annule || Exception; }
    void Noter(std::exception_ptr AException)
    {
        if (AvecEmplacement && !Exception) Exception = std::move(AException);
    }
};

// One delivery of one call to one subscriber.
class TInvocationMultiple : public TObjetEmpilable
{
    VW_CLASS(TInvocationMultiple, TObjetEmpilable)
public:
    TInvocationMultiple(TAbonneInvocateur* AAbonne, TAppelMultiple* AAppel) : FAbonne(AAbonne), FAppel(AAppel)
    {
        ++FAbonne->NbReferences;
    }
    ~TInvocationMultiple() override { TAbonneInvocateur::Liberer(FAbonne); }

    // Never raises: the subscriber's exception goes to the call.
    void Traiter();

    // Deliveries come and go by the million: a small per-thread stock serves them.
    static void* operator new(std::size_t ATaille);
    static void operator delete(void* APointeur, std::size_t ATaille);

protected:
    virtual void Livrer() = 0;

    TAbonneInvocateur* FAbonne;
    TAppelMultiple* FAppel;
};

// Calls a method of the subscriber interface with the caller's frame, through the interface's
// declared dispatch.
class TInvocationMultipleInterface : public TInvocationMultiple
{
    VW_CLASS(TInvocationMultipleInterface, TInvocationMultiple)
public:
    TInvocationMultipleInterface(TAbonneInvocateur* AAbonne, TAppelMultiple* AAppel,
                                 const TDeclarationMethodeService* AMethode, const TInfoMethodeServiceInvocable* AInfo,
                                 TContexteAppel* AContexte)
        : inherited(AAbonne, AAppel), FMethode(AMethode), FInfo(AInfo), FContexte(AContexte) {}

protected:
    void Livrer() override { FMethode->Transmettre(FAbonne->Cle.Data, FInfo, *FContexte); }

private:
    const TDeclarationMethodeService* FMethode;
    const TInfoMethodeServiceInvocable* FInfo;
    TContexteAppel* FContexte;
};

// The same with the values' addresses the caller gave, without a frame.
class TInvocationMultipleAdresses : public TInvocationMultiple
{
    VW_CLASS(TInvocationMultipleAdresses, TInvocationMultiple)
public:
    TInvocationMultipleAdresses(TAbonneInvocateur* AAbonne, TAppelMultiple* AAppel,
                                const TDeclarationMethodeService* AMethode, void* const* AAdresses)
        : inherited(AAbonne, AAppel), FMethode(AMethode), FAdresses(AAdresses) {}

protected:
    void Livrer() override { FMethode->TransmettreAdresses(FAbonne->Cle.Data, FAdresses); }

private:
    const TDeclarationMethodeService* FMethode;
    void* const* FAdresses;
};

// Calls a subscribed method again with the caller's arguments (values copied afresh, references
// shared: a subscriber may change a var argument that the next one and the caller see).
class TInvocationMultiplePtrMethode : public TInvocationMultiple
{
    VW_CLASS(TInvocationMultiplePtrMethode, TInvocationMultiple)
public:
    using TypeRejouer = void (*)(const TypePtrMethode& AMethode, void* AArguments);
    TInvocationMultiplePtrMethode(TAbonneInvocateur* AAbonne, TAppelMultiple* AAppel, TypeRejouer ARejouer,
                                  void* AArguments)
        : inherited(AAbonne, AAppel), FRejouer(ARejouer), FArguments(AArguments) {}

protected:
    void Livrer() override { FRejouer(FAbonne->Cle, FArguments); }

private:
    TypeRejouer FRejouer;
    void* FArguments;
};

// A call delivered without the queue, which was empty when it started: a call made meanwhile on
// the same queue first has this call's remaining deliveries queued, so that it never overtakes them.
class TLivraisonDirecte
{
public:
    virtual void Deverser() = 0;

protected:
    ~TLivraisonDirecte() = default;
};

// A first-in first-out queue of deliveries, which one invoker owns or several share.
class TPileInvocationsMultiples : public TPileObjetsEmpilables
{
public:
    // Runs what is left first.
    ~TPileInvocationsMultiples();
    // Runs the queued deliveries, oldest first, until the queue is empty.
    void Traiter();

    TLivraisonDirecte* Directe() const { return FDirecte; }
    void SetDirecte(TLivraisonDirecte* ADirecte) { FDirecte = ADirecte; }
    // The call being delivered directly, if any, queues what it has left.
    void DeverserDirecte()
    {
        if (TLivraisonDirecte* d = std::exchange(FDirecte, nullptr)) d->Deverser();
    }

private:
    TLivraisonDirecte* FDirecte = nullptr;
};

// What both kinds of invoker share: the subscriptions, the exception mode, the queue and the
// suspension counter, and the course of a call.
class TAbonnesInvocateur
{
public:
    TAbonnesInvocateur(TypeGestionExceptionInvocationMultiple AGestionException, TPileInvocationsMultiples* APile,
                       bool APileAPossession);
    ~TAbonnesInvocateur();
    TAbonnesInvocateur(const TAbonnesInvocateur&) = delete;
    TAbonnesInvocateur& operator=(const TAbonnesInvocateur&) = delete;

    TypeGestionExceptionInvocationMultiple GestionException() const { return FGestionException; }
    int32_t Nombre() const { return int32_t(FAbonnes.size()); }
    bool Abonner(const TypePtrMethode& ACle, RefPtr<IInterface> AReference, bool AEnPremier);
    bool Desabonner(const TypePtrMethode& ACle);
    void DesabonnerTout();
    void Suspendre() { ++FSuspensions; }
    void Reprendre() { --FSuspensions; }

    // A call: dropped while suspended; otherwise one delivery per subscriber (in the list's order
    // now) made by ACreer(subscription, call), then the queue runs, then the call's exception, if
    // it kept one, is raised again. With the queue empty, each subscriber is given the call by
    // ALivrer(subscription) at once instead, in the same order, unless another call comes first.
    template <typename F, typename L>
    void Diffuser(F&& ACreer, L&& ALivrer)
    {
        if (FSuspensions != 0 || FAbonnes.empty()) return;
        TAppelMultiple appel(FGestionException);
        FPile->DeverserDirecte();
        if (FPile->EstVide()) {
            LivrerDirectement(appel, ACreer, ALivrer);
            return;
        }
        try {
            for (TAbonneInvocateur* a : FAbonnes) FPile->Empiler(ACreer(a, &appel));
        } catch (...) {
            // the deliveries queued so far point into this call: let them go unrun
            appel.Annule = true;
            FPile->Traiter();
            throw;
        }
        FPile->Traiter();
        if (appel.Exception) std::rethrow_exception(appel.Exception);
    }

private:
    static constexpr int32_t CapaciteLocale = 16;
    // The subscribers of a call delivered directly, copied from the list when it starts: in the
    // call itself up to CapaciteLocale, beyond in the invoker's buffer, kept from call to call
    // (a call made while another holds it gets its own). Their subscriptions stay alive until
    // the call ends: one removed meanwhile is only marked, and let go when no running call's copy
    // holds it any more (the calls nest: the subscriptions older than the innermost's start).
    template <typename F>
    struct TDirecte final : TLivraisonDirecte
    {
        TDirecte(TAbonnesInvocateur& AAbonnes, TAppelMultiple& AAppel, F& ACreer)
            : Invocateur(AAbonnes), Appel(AAppel), Creer(ACreer), RangLuAvant(AAbonnes.FRangLu)
        {
            Invocateur.FRangLu = Invocateur.FRang;
        }
        ~TDirecte()
        {
            if (!Tampon.empty()) [[unlikely]]
                Invocateur.RendreTampon(Tampon);
            Invocateur.FRangLu = RangLuAvant;
            if (!Invocateur.FRetires.empty()) Invocateur.LibererRetires();
        }
        void Copier(const std::vector<TAbonneInvocateur*>& AListe)
        {
            if (AListe.size() > size_t(CapaciteLocale)) [[unlikely]]
                Suivant = Invocateur.EmprunterTampon(Tampon);
            else std::copy(AListe.begin(), AListe.end(), Locaux);
            Fin = Suivant + AListe.size();
        }
        void Deverser() override
        {
            Deverse = true;
            try {
                for (; Suivant != Fin; ++Suivant) Invocateur.FPile->Empiler(Creer(*Suivant, &Appel));
            } catch (...) {
                Appel.Annule = true;
                throw;
            }
        }

        TAbonnesInvocateur& Invocateur;
        TAppelMultiple& Appel;
        F& Creer;
        const uint64_t RangLuAvant;   // the enclosing direct call's, 0 without one
        TAbonneInvocateur* Locaux[CapaciteLocale];
        std::vector<TAbonneInvocateur*> Tampon;
        TAbonneInvocateur** Suivant = Locaux;   // the first not delivered yet, for Deverser
        TAbonneInvocateur** Fin = Locaux;
        bool Deverse = false;
    };

    template <typename F, typename L>
    void LivrerDirectement(TAppelMultiple& AAppel, F& ACreer, L& ALivrer)
    {
        TDirecte<F> d(*this, AAppel, ACreer);
        d.Copier(FAbonnes);
        FPile->SetDirecte(&d);
        // the loop keeps its place in a register: Deverser reads it from d, written before each call
        TAbonneInvocateur** const fin = d.Fin;
        for (TAbonneInvocateur** p = d.Suivant; p != fin;) {
            TAbonneInvocateur* a = *p++;
            if (!a->Abonne) continue;
            d.Suivant = p;
            try {
                ALivrer(a);
            } catch (...) {
                AAppel.Noter(std::current_exception());
                if (AAppel.Sauter()) break;
            }
            // a call cancelled or failed otherwise went through Deverser first
            if (d.Deverse) break;
        }
        if (FPile->Directe() == &d) FPile->SetDirecte(nullptr);
        // what a later call made us queue points into this call
        if (d.Deverse) FPile->Traiter();
        if (AAppel.Exception) std::rethrow_exception(AAppel.Exception);
    }

    // The list copied into the invoker's buffer, which ATampon takes; RendreTampon gives it back.
    TAbonneInvocateur** EmprunterTampon(std::vector<TAbonneInvocateur*>& ATampon);
    void RendreTampon(std::vector<TAbonneInvocateur*>& ATampon);
    // A subscription leaves the list: freed unless a running direct call's copy holds it.
    void Retirer(TAbonneInvocateur* AAbonne);
    // Frees those that no running direct call's copy holds any more.
    void LibererRetires();

    TypeGestionExceptionInvocationMultiple FGestionException;
    TPileInvocationsMultiples* FPile;
    bool FPileAPossession;
    std::vector<TAbonneInvocateur*> FAbonnes;
    std::vector<TAbonneInvocateur*> FRetires;   // left the list while a direct call's copy held them
    std::vector<TAbonneInvocateur*> FTampon;    // a long list's copy, for its next direct call
    uint64_t FRang = 0;      // subscriptions made so far
    uint64_t FRangLu = 0;    // FRang when the innermost running direct call copied the list; 0 without one
    int32_t FSuspensions = 0;
};

// --- the invoker of an interface ---

class TConcentrateurInvocateurMultiple;

// The face typed after the interface that an interface invoker gives out.
class TFaceInvocateurMultiple
{
public:
    virtual ~TFaceInvocateurMultiple() = default;
};

class TObjInvocateurMultipleInterface : public TAvecInterfaces<TObjetInterfacable, IAvecInfoServiceInvocable>,
                                        public IInvocateurMethodes
{
    VW_CLASS(TObjInvocateurMultipleInterface, TObjetInterfacable)
public:
    // ADescription: of an interface declared in this program; raises otherwise.
    TObjInvocateurMultipleInterface(IInfoServiceInvocable* ADescription, TypeGestionExceptionInvocationMultiple AGestionException,
                                    TPileInvocationsMultiples* APile, bool APileAPossession);
    ~TObjInvocateurMultipleInterface() override;

    RefPtr<IInfoServiceInvocable> GetInfoService() override { return FDescription; }
    TGUID Guid() const { return FDescription->GetGuid(); }

    // The fan-out interface, as its IInterface.
    RefPtr<IInterface> InvoquerInterface();
    int32_t NombreAbonnes() const { return FAbonnes.Nombre(); }
    // ASubscriber must answer the interface; compared by the interface's pointer.
    bool AbonnerInterface(IInterface* AAbonne, bool AEnPremier);
    bool DesabonnerInterface(IInterface* AAbonne);
    void DesabonnerTout() { FAbonnes.DesabonnerTout(); }
    void Suspendre() { FAbonnes.Suspendre(); }
    void Reprendre() { FAbonnes.Reprendre(); }

    void InvoquerMethode(int32_t AIndice, TContexteAppel& AContexte) override;
    void InvoquerMethodeAdresses(int32_t AIndice, const TInfoMethodeServiceInvocable* AMethode,
                                 void* const* AAdresses) override;

    // The typed face; I must be the described interface.
    template <typename I>
    IInvocateurMultiple<I>* Face();

    // A subscriber already of the interface's type, passed as its pointer of that type.
    bool AbonnerCible(IInterface* AReference, void* ACible, bool AEnPremier);
    bool DesabonnerCible(void* ACible);

protected:
    bool GetInterface(const TGUID& AIid, void** AObj) override;

private:
    RefPtr<IInfoServiceInvocable> FDescription;
    TAbonnesInvocateur FAbonnes;
    std::unique_ptr<TConcentrateurInvocateurMultiple, FreeObjectDeleter> FConcentrateur;
    std::unique_ptr<TFaceInvocateurMultiple> FFace;
};

namespace DetailInvocateurs {

// The typed face of an interface invoker: counted, identified and served by the invoker.
template <typename I>
class TFaceInterface final : public TFaceInvocateurMultiple, public IInvocateurMultiple<I>
{
public:
    explicit TFaceInterface(TObjInvocateurMultipleInterface* AInvocateur) : FInvocateur(AInvocateur) {}

    HRESULT QueryInterface(const TGUID& AIid, void** AObj) override { return FInvocateur->QueryInterface(AIid, AObj); }
    int32_t AddRef() override { return FInvocateur->AddRef(); }
    int32_t Release() override { return FInvocateur->Release(); }

    RefPtr<I> Invoquer() override { return Interroger<I>(FInvocateur->InvoquerInterface()); }
    int32_t NombreAbonnes() override { return FInvocateur->NombreAbonnes(); }
    bool Abonner(I* AAbonne, bool AEnPremier) override { return FInvocateur->AbonnerCible(AAbonne, AAbonne, AEnPremier); }
    bool Desabonner(I* AAbonne) override { return FInvocateur->DesabonnerCible(AAbonne); }
    void DesabonnerTout() override { FInvocateur->DesabonnerTout(); }
    void Suspendre() override { FInvocateur->Suspendre(); }
    void Reprendre() override { FInvocateur->Reprendre(); }

private:
    TObjInvocateurMultipleInterface* FInvocateur;   // owns us
};

[[noreturn]] void InterfaceNonDecrite(const char* ANomInterface, const QString& ANomDecrit);

} // namespace DetailInvocateurs

template <typename I>
IInvocateurMultiple<I>* TObjInvocateurMultipleInterface::Face()
{
    if (!(I::IID == Guid())) DetailInvocateurs::InterfaceNonDecrite(I::NomInterface, FDescription->GetNom());
    if (!FFace) FFace = std::make_unique<DetailInvocateurs::TFaceInterface<I>>(this);
    return dynamic_cast<IInvocateurMultiple<I>*>(FFace.get());
}

// --- the invoker of a method type ---

class TObjInvocateurMultiplePtrMethode : public TObjetInterfacable
{
    VW_CLASS(TObjInvocateurMultiplePtrMethode, TObjetInterfacable)
public:
    TObjInvocateurMultiplePtrMethode(TypeGestionExceptionInvocationMultiple AGestionException,
                                     TPileInvocationsMultiples* APile, bool APileAPossession)
        : inherited(true), FAbonnes(AGestionException, APile, APileAPossession) {}

protected:
    TAbonnesInvocateur FAbonnes;
};

namespace DetailInvocateurs {

template <typename S>
class TInvocateurMethode;

template <typename... A>
class TInvocateurMethode<void(A...)> final : public TObjInvocateurMultiplePtrMethode,
                                             public IInvocateurMultiple<TMethode<void(A...)>>
{
    VW_CLASSE_INTERMEDIAIRE(TInvocateurMethode)
    using TypeMethode = TMethode<void(A...)>;
    // The caller's arguments, by reference: a delivery copies the values afresh.
    using TypeArguments = std::tuple<A&...>;

public:
    using TObjInvocateurMultiplePtrMethode::TObjInvocateurMultiplePtrMethode;

    TypeMethode Invoquer() override { return TypeMethode(&SurAppel, static_cast<void*>(this)); }
    int32_t NombreAbonnes() override { return FAbonnes.Nombre(); }
    bool Abonner(const TypeMethode& AAbonne, bool AEnPremier) override
    {
        return FAbonnes.Abonner(AAbonne.PtrMethode(), nullptr, AEnPremier);
    }
    bool Desabonner(const TypeMethode& AAbonne) override { return FAbonnes.Desabonner(AAbonne.PtrMethode()); }
    void DesabonnerTout() override { FAbonnes.DesabonnerTout(); }
    void Suspendre() override { FAbonnes.Suspendre(); }
    void Reprendre() override { FAbonnes.Reprendre(); }

private:
    static void SurAppel(void* AInvocateur, A... AArguments)
    {
        auto* self = static_cast<TInvocateurMethode*>(AInvocateur);
        const RefPtr<TInvocateurMethode> garde(self);   // a subscriber may drop the last reference
        TypeArguments arguments(AArguments...);
        self->FAbonnes.Diffuser(
            [&](TAbonneInvocateur* AAbonne, TAppelMultiple* AAppel) -> TObjetEmpilable* {
                return new TInvocationMultiplePtrMethode(AAbonne, AAppel, &Rejouer, &arguments);
            },
            [&](TAbonneInvocateur* AAbonne) { Rejouer(AAbonne->Cle, &arguments); });
    }

    static void Rejouer(const TypePtrMethode& AMethode, void* AArguments)
    {
        const TypeMethode methode = TypeMethode::DePtrMethode(AMethode);
        std::apply([&](auto&... AValeurs) { methode(AValeurs...); }, *static_cast<TypeArguments*>(AArguments));
    }
};

} // namespace DetailInvocateurs

// --- making invokers ---

// The run-time information of a subscriber type, enough to make its invoker.
struct TInfoTypeAbonne
{
    TTypeKind Genre;      // tkInterface or tkMethod
    TGUID Guid;           // of an interface; null for a method type
    RefPtr<IInterface> (*Creer)(TypeGestionExceptionInvocationMultiple AGestionException,
                                TPileInvocationsMultiples* APile, bool APileAPossession);
};

class TInvocateurMultiple
{
public:
    // A new invoker; nil for a type that is neither an interface nor a method type. Without
    // APile the invoker makes and owns its queue; with one it owns it only when APileAPossession.
    static RefPtr<IInterface> CreerPourType(const TInfoTypeAbonne* ATypeInfo, TypeGestionExceptionInvocationMultiple AGestionException,
                                            TPileInvocationsMultiples* APile = nullptr, bool APileAPossession = false);
    static RefPtr<IInterface> CreerPourInfoService(IInfoServiceInvocable* AInfo,
                                                   TypeGestionExceptionInvocationMultiple AGestionException,
                                                   TPileInvocationsMultiples* APile = nullptr, bool APileAPossession = false);

    template <typename T>
    static RefPtr<IInvocateurMultiple<T>> CreerPourType(
        TypeGestionExceptionInvocationMultiple AGestionException = TypeGestionExceptionInvocationMultiple::geiAbandonner,
        TPileInvocationsMultiples* APile = nullptr, bool APileAPossession = false);

    // The typed face of an invoker made for T.
    template <typename T>
    static RefPtr<IInvocateurMultiple<T>> Typer(const RefPtr<IInterface>& AInvocateur);
};

template <typename T>
const TInfoTypeAbonne* InfoTypeAbonne()
{
    if constexpr (std::is_base_of_v<IInterface, T>) {
        static const TInfoTypeAbonne info{TTypeKind::tkInterface, T::IID,
                                          [](TypeGestionExceptionInvocationMultiple g, TPileInvocationsMultiples* p, bool a) {
                                              return TInvocateurMultiple::CreerPourInfoService(DescriptionDe<T>().Get(), g, p, a);
                                          }};
        return &info;
    } else {
        static const TInfoTypeAbonne info{TTypeKind::tkMethod, TGUID{},
                                          [](TypeGestionExceptionInvocationMultiple g, TPileInvocationsMultiples* p, bool a) {
                                              return RefPtr<IInterface>(static_cast<IInterface*>(
                                                  NewObject<DetailInvocateurs::TInvocateurMethode<typename T::Signature>>(g, p, a)));
                                          }};
        return &info;
    }
}

template <typename T>
RefPtr<IInvocateurMultiple<T>> TInvocateurMultiple::CreerPourType(TypeGestionExceptionInvocationMultiple AGestionException,
                                                                  TPileInvocationsMultiples* APile, bool APileAPossession)
{
    return Typer<T>(CreerPourType(InfoTypeAbonne<T>(), AGestionException, APile, APileAPossession));
}

template <typename T>
RefPtr<IInvocateurMultiple<T>> TInvocateurMultiple::Typer(const RefPtr<IInterface>& AInvocateur)
{
    if (!AInvocateur) return {};
    if constexpr (std::is_base_of_v<IInterface, T>) {
        auto* i = dynamic_cast<TObjInvocateurMultipleInterface*>(AInvocateur.Get());
        return RefPtr<IInvocateurMultiple<T>>(i ? i->template Face<T>() : nullptr);
    } else {
        return RefPtr<IInvocateurMultiple<T>>(dynamic_cast<IInvocateurMultiple<T>*>(AInvocateur.Get()));
    }
}
