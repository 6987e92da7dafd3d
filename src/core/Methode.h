#pragma once
// A method type: a procedure bound to an object (code and data), the type of the program's events.
//
//     using TNotifFermeture = TMethode<void()>;
//     TNotifFermeture n = Methode<&TFenetre::SurFermeture>(fenetre);
//     n();                                   // fenetre->SurFermeture()
//
// Two values are equal when they bind the same code to the same object.
#include <type_traits>
#include <utility>

// The (code, data) pair of a method value, whatever its signature.
struct TypePtrMethode
{
    void (*Code)() = nullptr;
    void* Data = nullptr;

    friend bool operator==(const TypePtrMethode& A, const TypePtrMethode& B) { return A.Code == B.Code && A.Data == B.Data; }
};

template <typename Signature>
class TMethode;

template <typename... A>
class TMethode<void(A...)>
{
    static_assert((!std::is_rvalue_reference_v<A> && ...), "un paramètre d'événement est une valeur ou une référence");

public:
    using Signature = void(A...);
    using TypeCode = void (*)(void* AObjet, A... AArguments);

    TMethode() = default;
    TMethode(TypeCode ACode, void* AData) : FCode(ACode), FData(AData) {}

    // The method PMF of AObjet.
    template <auto PMF, typename C>
    static TMethode De(C* AObjet)
    {
        return TMethode(&Appeler<PMF, C>, static_cast<void*>(AObjet));
    }

    void operator()(A... AArguments) const { FCode(FData, std::forward<A>(AArguments)...); }

    explicit operator bool() const { return FCode != nullptr; }
    TypeCode Code() const { return FCode; }
    void* Data() const { return FData; }
    TypePtrMethode PtrMethode() const { return {reinterpret_cast<void (*)()>(FCode), FData}; }
    static TMethode DePtrMethode(const TypePtrMethode& APtr)
    {
        return TMethode(reinterpret_cast<TypeCode>(APtr.Code), APtr.Data);
    }

    friend bool operator==(const TMethode& X, const TMethode& Y) { return X.FCode == Y.FCode && X.FData == Y.FData; }

private:
    template <auto PMF, typename C>
    static void Appeler(void* AObjet, A... AArguments)
    {
        (static_cast<C*>(AObjet)->*PMF)(std::forward<A>(AArguments)...);
    }

    TypeCode FCode = nullptr;
    void* FData = nullptr;
};

namespace DetailMethode {
template <typename PMF>
struct Traits;
template <typename C, typename... A>
struct Traits<void (C::*)(A...)>
{
    using Classe = C;
    using Type = TMethode<void(A...)>;
};
} // namespace DetailMethode

// The method PMF of AObjet, typed after PMF's signature.
template <auto PMF>
typename DetailMethode::Traits<decltype(PMF)>::Type Methode(typename DetailMethode::Traits<decltype(PMF)>::Classe* AObjet)
{
    return DetailMethode::Traits<decltype(PMF)>::Type::template De<PMF>(AObjet);
}
