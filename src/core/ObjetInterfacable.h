#pragma once
// Reference-counted base of every object handed around as an interface, with aggregation
// into a container and run-time extensions.
#include "core/Interface.h"
#include "core/Object.h"
#include <QHash>
#include <atomic>
#include <memory>

struct IAvecConteneur : virtual IInterface
{
    VW_INTERFACE(IAvecConteneur, "{9F05F894-1D75-4419-9290-49726A62FAA8}")
    virtual RefPtr<IInterface> GetConteneur() = 0;
    // AConteneur must not be nil; false when a container is already set.
    virtual bool SetConteneur(IInterface* AConteneur, bool ADelegationQI) = 0;
};

struct IInterfaceExtensible : virtual IInterface
{
    VW_INTERFACE(IInterfaceExtensible, "{E9500582-8844-43F5-AF12-3923B0E5892D}")
    virtual bool AjouterExtension(const TGUID& AGuid, IAvecConteneur* AExtension) = 0;
};

// Answers the listed interfaces, then the parent class's. Place after VW_CLASS:
//     VW_INTERFACES(IExemple, IAutre)
template <typename Self, typename... I>
bool ChercherInterfaces(Self* ASelf, const TGUID& AIid, void** AObj)
{
    bool trouve = false;
    (void)((AIid == I::IID ? (*AObj = static_cast<I*>(ASelf), static_cast<I*>(ASelf)->AddRef(), trouve = true)
                           : false) || ...);
    return trouve;
}

// Class-level answer, without an object: does the class declare the interface?
template <typename... I>
constexpr bool EstUneDesInterfaces(const TGUID& AIid)
{
    return ((AIid == I::IID) || ...);
}

#define VW_INTERFACES(...)                                                                         \
public:                                                                                            \
    static bool ClasseImplemente(const TGUID& AIid)                                                \
    {                                                                                              \
        return EstUneDesInterfaces<__VA_ARGS__>(AIid) || inherited::ClasseImplemente(AIid);        \
    }                                                                                              \
                                                                                                   \
protected:                                                                                         \
    bool GetInterface(const TGUID& AIid, void** AObj) override                                     \
    {                                                                                              \
        if (ChercherInterfaces<std::remove_pointer_t<decltype(this)>, __VA_ARGS__>(this, AIid, AObj)) \
            return true;                                                                           \
        return inherited::GetInterface(AIid, AObj);                                                \
    }                                                                                              \
                                                                                                   \
private:

class TObjetInterfacableExtensible;

class TObjetInterfacable : public TObject, public virtual IAvecConteneur
{
    VW_CLASS(TObjetInterfacable, TObject)
public:
    explicit TObjetInterfacable(bool ALiberationAuto);
    ~TObjetInterfacable() override;

    HRESULT QueryInterface(const TGUID& AIid, void** AObj) final;
    int32_t AddRef() override;
    int32_t Release() override;

    RefPtr<IInterface> GetConteneur() final;
    bool SetConteneur(IInterface* AConteneur, bool ADelegationQI) final;

    // Explicit release by an owner: at once when nothing references the object, else by the
    // last Release.
    void Liberer();

    void AfterConstruction() override;
    bool BeforeDestruction() override;

    // The interfaces declared by the class (VW_INTERFACES adds its own to its parent's).
    static bool ClasseImplemente(const TGUID& AIid)
    {
        return AIid == IInterface::IID || AIid == IAvecConteneur::IID;
    }

    int32_t NbReferences() const { return FNbReferences.load(std::memory_order_relaxed); }
    bool LiberationAuto() const { return FLiberationAuto; }
    bool EnDestruction() const { return FEnDestruction; }

protected:
    virtual bool GetInterface(const TGUID& AIid, void** AObj);

private:
    friend class TObjetInterfacableExtensible;

    std::atomic<int32_t> FNbReferences{0};
    IInterface* FConteneur = nullptr;   // weak: never counted
    bool FDelegationQI = false;
    bool FLiberationAuto;
    bool FConstruit = false;            // no self-destruction while the constructor runs
    bool FEnDestruction = false;
};

class TObjetInterfacableExtensible : public TObjetInterfacable, public virtual IInterfaceExtensible
{
    VW_CLASS(TObjetInterfacableExtensible, TObjetInterfacable)
public:
    using TObjetInterfacable::TObjetInterfacable;
    ~TObjetInterfacableExtensible() override;

    bool AjouterExtension(const TGUID& AGuid, IAvecConteneur* AExtension) override;
    static bool ClasseImplemente(const TGUID& AIid)
    {
        return AIid == IInterfaceExtensible::IID || TObjetInterfacable::ClasseImplemente(AIid);
    }
    int32_t NbExtensions() const { return FExtensionsAgregees ? int32_t(FExtensionsAgregees->size()) : 0; }

protected:
    // Declared interfaces first, then the aggregated extensions.
    bool GetInterface(const TGUID& AIid, void** AObj) override;

private:
    friend class TObjetInterfacable;

    struct Extension
    {
        void*              Interface;   // the pointer of the aggregated GUID's type, uncounted
        IInterface*        Identite;    // the extension's IInterface, uncounted
        TObjetInterfacable* Objet;      // nil for an extension that is not one of ours
    };
    // An extension about to destroy itself leaves the table first, so the aggregate's
    // destructor never touches it.
    void OublierExtension(TObjetInterfacable* AObjet);

    std::unique_ptr<QHash<TGUID, Extension>> FExtensionsAgregees;
};
