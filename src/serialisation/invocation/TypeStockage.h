#pragma once
// How a serialiser's containers hold one value in memory. A serialiser built from a local
// declaration holds the exact C++ type of the parameter, so that the frame slots can point at
// its containers' storage and the generated dispatcher use it as it is; a serialiser read from
// a peer's description keeps the canonical storage of its class.
#include "core/Interface.h"
#include "core/Object.h"
#include <QList>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

struct TTypeStockage
{
    int32_t Taille = 0;       // bytes of the C++ value
    int32_t Alignement = 1;
    void (*Construire)(void* AAdresse) = nullptr;   // an empty value
    void (*Detruire)(void* AAdresse) = nullptr;
    void (*Copier)(const void* ASource, void* ADestination) = nullptr;   // assignment

    // Interface references: the object held (uncounted); storing an object keeps it only when
    // it answers the declared interface, and stores nil otherwise.
    IInterface* (*LireInterface)(const void* AAdresse) = nullptr;
    void (*EcrireInterface)(void* AAdresse, IInterface* AObjet) = nullptr;

    // Object references: storing refuses (false, nothing stored) an object of another class.
    TObject* (*LireObjet)(const void* AAdresse) = nullptr;
    bool (*EcrireObjet)(void* AAdresse, TObject* AObjet) = nullptr;

    // Arrays (QList, std::vector): count, first element, new count of empty elements, shared block.
    int64_t (*Longueur)(const void* AAdresse) = nullptr;
    void* (*Elements)(void* AAdresse) = nullptr;
    // The first element to read only: a shared block is read where it lies, not copied first
    // (an archive returned by a service shares the service's own bytes).
    const void* (*ElementsLus)(const void* AAdresse) = nullptr;
    void (*Redimensionner)(void* AAdresse, int64_t ANombre) = nullptr;
    bool (*Partage)(const void* AAdresse) = nullptr;

    // Values whose bytes are not all valid (bool): made valid after the bytes are read.
    void (*Normaliser)(void* AAdresse) = nullptr;

    bool EstDefini() const { return Construire != nullptr; }
};

namespace DetailStockage {

template <typename T>
void Construire(void* a) { new (a) T(); }
template <typename T>
void Detruire(void* a) { static_cast<T*>(a)->~T(); }
template <typename T>
void Copier(const void* s, void* d) { *static_cast<T*>(d) = *static_cast<const T*>(s); }

template <typename T>
TTypeStockage DeBase()
{
    TTypeStockage t;
    t.Taille = int32_t(sizeof(T));
    t.Alignement = int32_t(alignof(T));
    t.Construire = &Construire<T>;
    t.Detruire = &Detruire<T>;
    t.Copier = &Copier<T>;
    return t;
}

} // namespace DetailStockage

// Plain bytes: what a raw serialiser read from a peer holds.
inline TTypeStockage TypeStockageOctets(int32_t ATaille)
{
    TTypeStockage t;
    t.Taille = ATaille;
    t.Alignement = 8;
    t.Construire = [](void*) {};   // the container zero-fills its storage
    t.Detruire = [](void*) {};
    t.Copier = nullptr;            // the serialiser copies its own size
    return t;
}

template <typename T>
TTypeStockage TypeStockageValeur()
{
    return DetailStockage::DeBase<T>();
}

template <typename I>
TTypeStockage TypeStockageInterface()
{
    TTypeStockage t = DetailStockage::DeBase<RefPtr<I>>();
    t.LireInterface = [](const void* a) -> IInterface* { return static_cast<const RefPtr<I>*>(a)->Get(); };
    t.EcrireInterface = [](void* a, IInterface* o) {
        if constexpr (std::is_same_v<I, IInterface>) *static_cast<RefPtr<I>*>(a) = o;
        else *static_cast<RefPtr<I>*>(a) = Interroger<I>(o);
    };
    return t;
}

template <typename T>
TTypeStockage TypeStockageObjet()
{
    TTypeStockage t = DetailStockage::DeBase<T*>();
    t.Construire = [](void* a) { new (a) T*(nullptr); };
    t.LireObjet = [](const void* a) -> TObject* { return *static_cast<T* const*>(a); };
    t.EcrireObjet = [](void* a, TObject* o) {
        if (!o) {
            *static_cast<T**>(a) = nullptr;
            return true;
        }
        T* v = dynamic_cast<T*>(o);
        if (!v) return false;
        *static_cast<T**>(a) = v;
        return true;
    };
    return t;
}

template <typename L>
TTypeStockage TypeStockageTableau()
{
    TTypeStockage t = DetailStockage::DeBase<L>();
    t.Longueur = [](const void* a) -> int64_t { return int64_t(static_cast<const L*>(a)->size()); };
    t.Elements = [](void* a) -> void* { return static_cast<L*>(a)->data(); };
    t.ElementsLus = [](const void* a) -> const void* { return static_cast<const L*>(a)->data(); };
    t.Redimensionner = [](void* a, int64_t n) {
        L& l = *static_cast<L*>(a);
        if (n == 0) l = L();
        else l.resize(decltype(l.size())(n));
    };
    t.Partage = [](const void* a) -> bool {
        if constexpr (requires(const L& l) { l.isDetached(); })
            return !static_cast<const L*>(a)->isDetached() && !static_cast<const L*>(a)->isEmpty();
        else return false;
    };
    return t;
}
