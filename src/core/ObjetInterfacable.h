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

// Answers the listed interfaces, then the parent class's.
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

namespace DetailInterfaces {
template <typename Parent, typename... I>
struct Chaine;
template <typename Parent>
struct Chaine<Parent>
{
    using Type = Parent;
};
template <typename Parent, typename I, typename... Reste>
struct Chaine<Parent, I, Reste...>
{
    using Type = typename I::template VwImplementation<typename Chaine<Parent, Reste...>::Type>;
};
}   // namespace DetailInterfaces

// The one place a class states its interfaces: it derives from them through this base, and the
// same list is what GetInterface and ClasseImplemente answer, on top of the parent's.
//     class TExemple : public TAvecInterfaces<TObjetInterfacable, IExemple, IAutre>
//     {
//         VW_CLASS(TExemple, TObjetInterfacable)
//     public:
//         TExemple() : inherited(true) {}
//     };
// A parent that is TObject itself makes a root: it answers IInterface too.
template <typename Parent, typename... I>
class TAvecInterfaces : public DetailInterfaces::Chaine<Parent, I...>::Type
{
    using VwChaine = typename DetailInterfaces::Chaine<Parent, I...>::Type;
    static constexpr bool Racine = std::is_same_v<Parent, TObject>;

public:
    using VwBaseDirecte = TAvecInterfaces;
    using VwChaine::VwChaine;
    TAvecInterfaces() = default;

    static bool ClasseImplemente(const TGUID& AIid)
    {
        if (EstUneDesInterfaces<I...>(AIid)) return true;
        if constexpr (Racine) return AIid == IInterface::IID;
        else return Parent::ClasseImplemente(AIid);
    }

protected:
    virtual bool GetInterface(const TGUID& AIid, void** AObj)
    {
        if (ChercherInterfaces<TAvecInterfaces, I...>(this, AIid, AObj)) return true;
        if constexpr (Racine) {
            if (AIid != IInterface::IID) return false;
            IInterface* i = static_cast<IInterface*>(this);
            i->AddRef();
            *AObj = i;
            return true;
        } else {
            return Parent::GetInterface(AIid, AObj);
        }
    }
};

class TObjetInterfacableExtensible;

class TObjetInterfacable : public TAvecInterfaces<TObject, IAvecConteneur>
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

    int32_t NbReferences() const { return FNbReferences.load(std::memory_order_relaxed); }
    bool LiberationAuto() const { return FLiberationAuto; }
    bool EnDestruction() const { return FEnDestruction; }

private:
    friend class TObjetInterfacableExtensible;

    std::atomic<int32_t> FNbReferences{0};
    IInterface* FConteneur = nullptr;   // weak: never counted
    bool FDelegationQI = false;
    bool FLiberationAuto;
    bool FConstruit = false;            // no self-destruction while the constructor runs
    bool FEnDestruction = false;
};

class TObjetInterfacableExtensible : public TAvecInterfaces<TObjetInterfacable, IInterfaceExtensible>
{
    VW_CLASS(TObjetInterfacableExtensible, TObjetInterfacable)
public:
    using inherited::inherited;
    ~TObjetInterfacableExtensible() override;

    bool AjouterExtension(const TGUID& AGuid, IAvecConteneur* AExtension) override;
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
