#pragma once
// Interfaces, their GUIDs and the one intrusive counted pointer used everywhere.
//
// An interface is an abstract struct that derives *virtually* from IInterface (or from another
// interface, also virtually) and names its GUID with VW_INTERFACE:
//
//     struct IExemple : virtual IInterface
//     {
//         VW_INTERFACE(IExemple, "{8A1C0E44-5E2B-4C35-9D7B-0E4C2A1F3B61}")
//         virtual int32_t Valeur() = 0;
//     };
//
// Virtual inheritance gives every object exactly one IInterface, so one implementation of
// QueryInterface / AddRef / Release (TObjetInterfacable's) serves all its interfaces.
// QueryInterface writes the pointer *of the requested interface type* into its out parameter.
#include "core/Guid.h"
#include <cstdint>
#include <utility>

using HRESULT = int32_t;
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_NOINTERFACE = int32_t(0x80004002u);

// Besides the GUID, an interface declares a hook that only TAvecInterfaces implements (through
// VwImplementation): a class that derives from the interface without listing it there stays
// abstract, so the compiler refuses to create it instead of QueryInterface answering nil.
#define VW_INTERFACE(Name, GuidText)                                                       \
    static constexpr TGUID IID = TGUID::Parse(GuidText);                                   \
    static constexpr const char* NomInterface = #Name;                                     \
    virtual void Name##_AbsenteDeTAvecInterfaces() = 0;                                    \
    template <typename VwBase, typename VwInterface = Name>                                \
    struct VwImplementation : VwBase, virtual VwInterface                                  \
    {                                                                                      \
        using VwBase::VwBase;                                                              \
        void Name##_AbsenteDeTAvecInterfaces() override {}                                 \
    };

struct IInterface
{
    // Written out: every object answers IInterface, so it needs no hook.
    static constexpr TGUID IID = TGUID::Parse("{00000000-0000-0000-C000-000000000046}");
    static constexpr const char* NomInterface = "IInterface";

    virtual HRESULT QueryInterface(const TGUID& AIid, void** AObj) = 0;
    virtual int32_t AddRef() = 0;
    virtual int32_t Release() = 0;

protected:
    virtual ~IInterface() = default;   // objects are never deleted through an interface
};

// The GUID of an interface type.
template <typename I>
constexpr const TGUID& GuidDInterface()
{
    return I::IID;
}

// Intrusive counted pointer over anything with AddRef/Release (interfaces and objects).
template <typename T>
class RefPtr
{
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : FP(p) { if (FP) FP->AddRef(); }
    RefPtr(const RefPtr& o) : FP(o.FP) { if (FP) FP->AddRef(); }
    RefPtr(RefPtr&& o) noexcept : FP(std::exchange(o.FP, nullptr)) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    RefPtr(const RefPtr<U>& o) : FP(o.Get()) { if (FP) FP->AddRef(); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    RefPtr(RefPtr<U>&& o) noexcept : FP(o.Detacher()) {}
    ~RefPtr() { if (FP) FP->Release(); }

    RefPtr& operator=(const RefPtr& o) { RefPtr(o).Echanger(*this); return *this; }
    RefPtr& operator=(RefPtr&& o) noexcept { RefPtr(std::move(o)).Echanger(*this); return *this; }
    RefPtr& operator=(std::nullptr_t) { RefPtr().Echanger(*this); return *this; }

    // Takes over a reference already counted for us (as QueryInterface gives).
    static RefPtr Adopter(T* p) { RefPtr r; r.FP = p; return r; }
    T* Detacher() { return std::exchange(FP, nullptr); }

    T* Get() const { return FP; }
    T* operator->() const { return FP; }
    T& operator*() const { return *FP; }
    explicit operator bool() const { return FP != nullptr; }
    void Echanger(RefPtr& o) noexcept { std::swap(FP, o.FP); }

    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.FP == b.FP; }
    friend bool operator==(const RefPtr& a, std::nullptr_t) { return a.FP == nullptr; }

private:
    T* FP = nullptr;
};

// QueryInterface through the object's IInterface; nil when not supported.
template <typename I, typename U>
RefPtr<I> Interroger(U* AObj)
{
    if (!AObj) return {};
    void* p = nullptr;
    if (static_cast<IInterface*>(AObj)->QueryInterface(I::IID, &p) != S_OK || !p) return {};
    return RefPtr<I>::Adopter(static_cast<I*>(p));
}

template <typename I, typename U>
RefPtr<I> Interroger(const RefPtr<U>& AObj)
{
    return Interroger<I>(AObj.Get());
}

template <typename I, typename U>
bool Supporte(U* AObj, RefPtr<I>& AOut)
{
    AOut = Interroger<I>(AObj);
    return bool(AOut);
}
