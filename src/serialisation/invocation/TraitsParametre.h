/*
 * Maps a C++ parameter type, at compile time, to what is needed to send it. DecrireParametre is
 * where the two families of traits meet: TTraitsParametre<P> gives the passing modes and the type
 * actually stored, and TTraitsSerialisation of that stored type creates the serialiser. Containers
 * create the serialiser of their elements in the same way, so nested types resolve by recursion.
 * Around a call, Adresse turns an argument into an untyped pointer to its storage, and Argument
 * turns such a pointer back into what the method expects; the two must agree on Stockage.
 */
#pragma once
// What a local declaration learns from a parameter's C++ type: the ways it is passed, the type
// its containers hold, and its serialiser (as the description builder of the original took
// them from run-time type information).
//
//   T                 by value          {mpEntrant}
//   const T&          const             {mpEntrant, mpParReference} ({mpEntrant} for floats, open arrays)
//   T&                var               {mpEntrant, mpSortant, mpParReference}
//   TSortie<T>        out               {mpSortant, mpParReference}
//   TEnPlace<T>       address only      {mpEntrant, mpSortant}: the object's state comes back into it
// EnumSet types add mpRegles32En64, whatever the way they are passed.
#include "core/EnumSet.h"
#include "core/Guid.h"
#include "serialisation/invocation/SerialisateurParametreRecord.h"
#include "serialisation/invocation/SerialisateurParametreScalaire.h"
#include "serialisation/invocation/SerialisateurParametreTableau.h"
#include <QByteArray>
#include <array>
#include <type_traits>

// An out parameter: the callee assigns it, its value on entry is not sent.
template <typename T>
class TSortie
{
public:
    // Implicit, so that a caller can pass a plain variable. Only its address is kept: the variable
    // must outlive the wrapper.
    TSortie(T& AVariable) : FVariable(&AVariable) {}
    // Writes through to the variable. Assigning one TSortie to another is different: that copies
    // the pointer and leaves both variables untouched.
    TSortie& operator=(const T& AValeur) { *FVariable = AValeur; return *this; }
    TSortie& operator=(T&& AValeur) { *FVariable = std::move(AValeur); return *this; }
    T& operator*() const { return *FVariable; }
    T* operator->() const { return FVariable; }
    T* Adresse() const { return FVariable; }

private:
    T* FVariable;
};

// An object passed by its address only: sent with its state, whose new state comes back into
// the same object.
template <typename T>
class TEnPlace
{
    // Evaluating this needs the full definition of T, a forward declaration is not enough.
    static_assert(std::is_base_of_v<TObject, T>, "TEnPlace s'applique aux objets");

public:
    TEnPlace(T* AObjet) : FObjet(AObjet) {}
    operator T*() const { return FObjet; }
    T* operator->() const { return FObjet; }
    T* Get() const { return FObjet; }
    // The address of the wrapper's own pointer, unlike TSortie::Adresse, which gives the caller's
    // variable. It is valid as long as the wrapper lives, and a different pointer written there
    // would not reach the caller.
    T** Adresse() { return &FObjet; }

private:
    T* FObjet;
};

// A tick count that travels as a delay from now or as an absolute UTC time.
template <TypeGenreConversionTickCountRel G, int64_t P = 0>
struct TTickCountTransmis
{
    // The sole member: the kind of conversion is in the type, not in the value, which keeps the
    // structure at 8 bytes.
    uint64_t Valeur = 0;
};
using TTickCountRelatif = TTickCountTransmis<TypeGenreConversionTickCountRel::gctRelatifAMaintenant>;
using TTickCountAbsolu = TTickCountTransmis<TypeGenreConversionTickCountRel::gctTickCountAbsolu>;

// The serialiser of a value type. A record type gets one by VW_RECORD_INVOCABLE.
template <typename T, typename = void>
struct TTraitsSerialisation
{
    // The fallback for a type without a specialisation. It has no Creer, so such a type is refused
    // by the static_assert of TTraitsParametre rather than deep inside a serialiser.
    static constexpr bool Defini = false;
};

// Containers take their Defini from their element, so a QList<QList<X>> is serialisable exactly
// when X is.
template <typename T>
concept TypeSerialisable = TTraitsSerialisation<T>::Defini;

namespace DetailInvocation {

// Gives a new serialiser its first owner and hides its concrete class behind the interface.
template <typename T>
RefPtr<ISerialisateurParametre> Adopter(T* AS)
{
    return RefPtr<ISerialisateurParametre>(AS);
}

// Creates a serialiser for a value copied as its bytes in memory. S chooses the class and the size
// comes from T: an int32_t gives 4.
template <typename T, typename S>
RefPtr<ISerialisateurParametre> CreerRaw(int32_t AAlignement)
{
    // Stops a type of 3 bytes, for instance, at compile time: the rounded size would no longer be
    // the size of the variable, and a copy would run past it.
    static_assert(ArrondirTailleEnsemble(int32_t(sizeof(T))) == int32_t(sizeof(T)),
                  "une valeur brute a une taille de 1, 2, 4 ou au moins 8 octets");
    auto* s = NewObject<S>(int32_t(sizeof(T)), AAlignement);
    return Adopter(s);
}

} // namespace DetailInvocation

namespace DetailInvocation {
// Scoped enumerations have a fixed underlying type: every value of it is one of theirs (those
// declared with their values are checked on reading, below).
template <typename T, bool = std::is_enum_v<T>>
struct TEnumerationPortee : std::false_type {};
// A scoped enumeration does not convert implicitly to its underlying type, an unscoped one does.
// The bool parameter keeps underlying_type_t away from types that are not enumerations, for which
// it cannot be formed: int stops at the false case above.
template <typename T>
struct TEnumerationPortee<T, true> : std::bool_constant<!std::is_convertible_v<T, std::underlying_type_t<T>>> {};
template <typename T>
constexpr bool EstEnumerationPortee = TEnumerationPortee<T>::value;

// Does not return, so a refused value never gets back to the code that was reading it.
[[noreturn]] void ErreurLectureEnumeration();

// A peer may send any number for an enumeration declared with its values: one that names none of
// them is a read error, never a value out of its range.
template <typename E>
void VerifierEnumeration(void* AValeur)
{
    // Read as a plain number, since it is not yet known to name a value of E.
    const auto o = *static_cast<const std::underlying_type_t<E>*>(AValeur);
    // With values declared as 0, 1 and 2, a received 7 ends in the read error, while a 2 is left
    // as it is.
    if (!TraitsEnum<E>::Info.Contient(int64_t(o))) ErreurLectureEnumeration();
}
} // namespace DetailInvocation

// Unscoped enumerations are left out and thus have no serialiser. A type such as long, whose size
// depends on the platform, is described with its local size.
template <typename T>
struct TTraitsSerialisation<T, std::enable_if_t<(std::is_integral_v<T> || DetailInvocation::EstEnumerationPortee<T>)>>
{
    static constexpr bool Defini = true;
    static constexpr bool Flottant = false;
    static constexpr bool Ensemble = false;
    static RefPtr<ISerialisateurParametre> Creer()
    {
        // The casts below cannot fail, since CreerRaw has just created this very class. The
        // Boolean is rewritten through uint8_t because reading a bool whose byte is neither 0 nor
        // 1 is undefined: a received 2 becomes 1 before it is used as a bool.
        RefPtr<ISerialisateurParametre> s = DetailInvocation::CreerRaw<T, TSerialisateurParametreRaw>(-1);
        // A peer may send any byte for a Boolean: anything but 0 is true.
        if constexpr (std::is_same_v<T, bool>)
            dynamic_cast<TSerialisateurParametreRaw*>(s.Get())->DefinirNormalisation(
                [](void* a) { *static_cast<uint8_t*>(a) = *static_cast<uint8_t*>(a) != 0; });
        // Concerns enumerations declared with their values; others accept the full range of their
        // underlying type. T cannot be both bool and an enumeration, so at most one normalisation
        // is set.
        if constexpr (EnumDeclaree<T>)
            dynamic_cast<TSerialisateurParametreRaw*>(s.Get())->DefinirNormalisation(
                &DetailInvocation::VerifierEnumeration<T>);
        return s;
    }
};

template <typename T>
struct TTraitsSerialisation<T, std::enable_if_t<std::is_floating_point_v<T>>>
{
    static constexpr bool Defini = true;
    // Read by the const T& case of TTraitsParametre, which then leaves out mpParReference.
    static constexpr bool Flottant = true;
    static constexpr bool Ensemble = false;
    static RefPtr<ISerialisateurParametre> Creer()
    {
        return DetailInvocation::CreerRaw<T, TSerialisateurParametreFlottant>(-1);
    }
};

template <>
struct TTraitsSerialisation<QChar>
{
    static constexpr bool Defini = true;
    static constexpr bool Flottant = false;
    static constexpr bool Ensemble = false;
    static RefPtr<ISerialisateurParametre> Creer() { return DetailInvocation::CreerRaw<QChar, TSerialisateurParametreRaw>(-1); }
};

template <>
struct TTraitsSerialisation<TGUID>
{
    static constexpr bool Defini = true;
    static constexpr bool Flottant = false;
    static constexpr bool Ensemble = false;
    // An alignment of 4 is given explicitly, not the size of the identifier.
    static RefPtr<ISerialisateurParametre> Creer() { return DetailInvocation::CreerRaw<TGUID, TSerialisateurParametreRaw>(4); }
};

// The set travels as its raw bytes, aligned on 1. Its size must pass the check of CreerRaw, so a
// set stored in 3 bytes does not compile.
template <typename E>
struct TTraitsSerialisation<EnumSet<E>>
{
    static constexpr bool Defini = true;
    static constexpr bool Flottant = false;
    // Makes ModesSelonType add mpRegles32En64 to whatever modes the parameter has.
    static constexpr bool Ensemble = true;
    static RefPtr<ISerialisateurParametre> Creer()
    {
        return DetailInvocation::CreerRaw<EnumSet<E>, TSerialisateurParametreRaw>(1);
    }
};

template <TypeGenreConversionTickCountRel G, int64_t P>
struct TTraitsSerialisation<TTickCountTransmis<G, P>>
{
    static constexpr bool Defini = true;
    static constexpr bool Flottant = false;
    static constexpr bool Ensemble = false;
    static RefPtr<ISerialisateurParametre> Creer()
    {
        // The serialiser receives G and P but no size, so a field added to the structure has to be
        // caught here.
        static_assert(sizeof(TTickCountTransmis<G, P>) == 8);
        return DetailInvocation::Adopter(NewObject<TSerialisateurParametreTickCountRel>(G, P));
    }
};

template <>
struct TTraitsSerialisation<QString>
{
    static constexpr bool Defini = true;
    static constexpr bool Flottant = false;
    static constexpr bool Ensemble = false;
    static RefPtr<ISerialisateurParametre> Creer() { return DetailInvocation::Adopter(NewObject<TSerialisateurParametreString>()); }
};

template <typename I>
struct TTraitsSerialisation<RefPtr<I>>
{
    static constexpr bool Defini = true;
    static constexpr bool Flottant = false;
    static constexpr bool Ensemble = false;
    static RefPtr<ISerialisateurParametre> Creer()
    {
        return DetailInvocation::Adopter(NewObject<TSerialisateurParametreInterface>(I::IID, TypeStockageInterface<I>()));
    }
};

// Covers pointers to TObject and its descendants, whose definition must be visible here; other
// pointers fall back to the undefined case. The class given to the serialiser is the declared T,
// known at compile time.
template <typename T>
struct TTraitsSerialisation<T*, std::enable_if_t<std::is_base_of_v<TObject, T>>>
{
    static constexpr bool Defini = true;
    static constexpr bool Flottant = false;
    static constexpr bool Ensemble = false;
    static RefPtr<ISerialisateurParametre> Creer()
    {
        return DetailInvocation::Adopter(NewObject<TSerialisateurParametreObject>(TypeStockageObjet<T>(), T::StaticClass()));
    }
};

// Common part of the dynamic containers: L is the container, reached through TypeStockageTableau,
// and E its element.
template <typename L, typename E>
struct TTraitsSerialisationListe
{
    static constexpr bool Defini = TypeSerialisable<E>;
    static constexpr bool Flottant = false;
    static constexpr bool Ensemble = false;
    static RefPtr<ISerialisateurParametre> Creer()
    {
        auto* s = NewObject<TSerialisateurParametreTableauDynamique>(TypeStockageTableau<L>());
        // Owns the serialiser before that of the elements is created, so it is released if that
        // creation throws. The raw pointer s stays in use because SetSerialisateurElements is
        // called on the concrete class.
        RefPtr<ISerialisateurParametre> r(s);
        s->SetSerialisateurElements(TTraitsSerialisation<E>::Creer().Get());
        return r;
    }
};

template <typename E>
struct TTraitsSerialisation<QList<E>> : TTraitsSerialisationListe<QList<E>, E> {};
template <typename E>
struct TTraitsSerialisation<std::vector<E>> : TTraitsSerialisationListe<std::vector<E>, E> {};
// A dynamic byte array.
template <>
struct TTraitsSerialisation<QByteArray> : TTraitsSerialisationListe<QByteArray, uint8_t> {};

// The number of elements belongs to the type: std::array<int32_t, 4> gives a count of 4 over 16
// bytes.
template <typename E, std::size_t N>
struct TTraitsSerialisation<std::array<E, N>>
{
    static constexpr bool Defini = TypeSerialisable<E>;
    static constexpr bool Flottant = false;
    static constexpr bool Ensemble = false;
    static RefPtr<ISerialisateurParametre> Creer()
    {
        // Elements must follow one another without padding at the end. This also refuses N = 0, as
        // an empty std::array still has a size of at least 1.
        static_assert(sizeof(std::array<E, N>) == N * sizeof(E));
        auto* s = NewObject<TSerialisateurParametreTableauTailleFixe>(int32_t(N),
                                                                       DetailStockage::DeBase<std::array<E, N>>());
        RefPtr<ISerialisateurParametre> r(s);
        s->SetSerialisateurElements(TTraitsSerialisation<E>::Creer().Get());
        return r;
    }
};

template <typename E>
struct TTraitsSerialisation<TTableauOuvert<E>>
{
    static constexpr bool Defini = TypeSerialisable<E>;
    static constexpr bool Flottant = false;
    static constexpr bool Ensemble = false;
    static constexpr bool TableauOuvert = true;
    static RefPtr<ISerialisateurParametre> Creer()
    {
        // The serialiser is not told E and works on the untyped TypeTableauOuvert, so the typed
        // form must not add any field of its own.
        static_assert(sizeof(TTableauOuvert<E>) == sizeof(TypeTableauOuvert));
        auto* s = NewObject<TSerialisateurParametreTableauOuvert>();
        RefPtr<ISerialisateurParametre> r(s);
        s->SetSerialisateurElements(TTraitsSerialisation<E>::Creer().Get());
        return r;
    }
};

// --- passing modes ---

template <typename P>
struct TTraitsParametre;

namespace DetailInvocation {
// AModes is a copy: the caller's set is not changed. {mpEntrant} becomes {mpEntrant,
// mpRegles32En64} for a set and stays the same for an int32_t.
constexpr TypeModesParametre ModesSelonType(TypeModesParametre AModes, bool AEnsemble)
{
    return AEnsemble ? AModes.Avec(TypeModeParametre::mpRegles32En64) : AModes;
}
template <typename T>
constexpr bool EstTableauOuvert = false;
template <typename E>
constexpr bool EstTableauOuvert<TTableauOuvert<E>> = true;
} // namespace DetailInvocation

// Passing by value, and also the general case: a type that matches none of the specialisations
// below ends here and must then be serialisable itself.
template <typename T>
struct TTraitsParametre
{
    static_assert(TypeSerialisable<T>, "type de paramètre sans sérialisateur");
    using Stockage = T;
    static constexpr TypeModesParametre ModesAPriori =
        DetailInvocation::ModesSelonType({TypeModeParametre::mpEntrant}, TTraitsSerialisation<T>::Ensemble);
    static void* Adresse(T& AValeur) { return &AValeur; }
    // Returns a copy, so what the method does to its parameter does not change the storage.
    static T Argument(void* AAdresse) { return *static_cast<T*>(AAdresse); }
};

template <typename T>
struct TTraitsParametre<const T&>
{
    static_assert(TypeSerialisable<T>, "type de paramètre sans sérialisateur");
    using Stockage = T;
    // The condition covers both tests before the "?": const double& gives {mpEntrant}, const
    // QString& adds mpParReference, and a const reference to an EnumSet has mpRegles32En64 as
    // well.
    static constexpr TypeModesParametre ModesAPriori =
        TTraitsSerialisation<T>::Flottant || DetailInvocation::EstTableauOuvert<T>
            ? TypeModesParametre{TypeModeParametre::mpEntrant}
            : DetailInvocation::ModesSelonType({TypeModeParametre::mpEntrant, TypeModeParametre::mpParReference},
                                            TTraitsSerialisation<T>::Ensemble);
    // The const is removed only to fit the common void* signature. The modes hold no mpSortant, so
    // nothing is meant to be written back through this address.
    static void* Adresse(const T& AValeur) { return const_cast<T*>(&AValeur); }
    static const T& Argument(void* AAdresse) { return *static_cast<const T*>(AAdresse); }
};

// A const T& also matches this form, but the specialisation above is more specific and wins;
// without it, constant references would be described as in and out.
template <typename T>
struct TTraitsParametre<T&>
{
    static_assert(TypeSerialisable<T>, "type de paramètre sans sérialisateur");
    using Stockage = T;
    static constexpr TypeModesParametre ModesAPriori = DetailInvocation::ModesSelonType(
        {TypeModeParametre::mpEntrant, TypeModeParametre::mpSortant, TypeModeParametre::mpParReference},
        TTraitsSerialisation<T>::Ensemble);
    static void* Adresse(T& AValeur) { return &AValeur; }
    // A reference to the storage itself: what the method assigns is there to be sent back, without
    // a further copy.
    static T& Argument(void* AAdresse) { return *static_cast<T*>(AAdresse); }
};

// TSortie is passed by value in C++, yet must not reach the general case: the stored type is T,
// not the wrapper.
template <typename T>
struct TTraitsParametre<TSortie<T>>
{
    static_assert(TypeSerialisable<T>, "type de paramètre sans sérialisateur");
    using Stockage = T;
    static constexpr TypeModesParametre ModesAPriori = DetailInvocation::ModesSelonType(
        {TypeModeParametre::mpSortant, TypeModeParametre::mpParReference}, TTraitsSerialisation<T>::Ensemble);
    static void* Adresse(TSortie<T>& AValeur) { return AValeur.Adresse(); }
    // Wraps the storage for the callee, which assigns through it. The storage must already hold a
    // constructed T, since TSortie assigns and does not construct.
    static TSortie<T> Argument(void* AAdresse) { return TSortie<T>(*static_cast<T*>(AAdresse)); }
};

// No check of its own is needed: TEnPlace requires a TObject, and pointers to those have a
// serialiser.
template <typename T>
struct TTraitsParametre<TEnPlace<T>>
{
    using Stockage = T*;
    // Without mpParReference, since it is the object's state that comes back and not another
    // pointer.
    static constexpr TypeModesParametre ModesAPriori = {TypeModeParametre::mpEntrant, TypeModeParametre::mpSortant};
    static void* Adresse(TEnPlace<T>& AValeur) { return AValeur.Adresse(); }
    // AAdresse points to the stored pointer, hence the T** and one dereference to reach the
    // object.
    static TEnPlace<T> Argument(void* AAdresse) { return TEnPlace<T>(*static_cast<T**>(AAdresse)); }
};

// The description of one parameter of a declared method.
template <typename P>
void DecrireParametre(TInfoParametreServiceInvocable* AParametre, const char* ANom)
{
    using Stockage = typename TTraitsParametre<P>::Stockage;
    // Copies the name, so ANom need not outlive the call.
    AParametre->Nom = QString::fromLatin1(ANom);
    AParametre->ModesAPriori = TTraitsParametre<P>::ModesAPriori;
    // Chosen by the stored type, not by P: int32_t, int32_t& and TSortie<int32_t> get the same
    // kind of serialiser and differ only by their modes. The temporary RefPtr lasts until the end
    // of this statement, so a later use depends on the reference held by AParametre.
    AParametre->SetSerialisateur(TTraitsSerialisation<Stockage>::Creer().Get());
}
