#pragma once
// Serialisable objects: interfaced objects that write their own content to a formatter, read it
// back, and can be re-created from the name of their class.
//
//     class TExemple : public TObjetSerialisable
//     {
//         VW_OBJET_SERIALISABLE(TExemple, TObjetSerialisable)
//     public:
//         TExemple() : TObjetSerialisable(true) {}      // re-created objects free themselves
//         void Serialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat) override
//         {
//             inherited::Serialiser(F, AFormat);
//             F->EcrireString(FNom);
//         }
//         void Deserialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat) override { ... }
//     };
//
// The class is re-creatable by name once TExemple::DeclarerMetaInfoClasse() has run (writing an
// object declares its class). Its virtual constructor is its constructor taking
// bool ALiberationAuto when it has one, else its default constructor.
#include "core/MetaInfo.h"
#include "serialisation/Serialisation.h"
#include <type_traits>

struct IInstanciateurObjetSerialisable : virtual IInterface
{
    VW_INTERFACE(IInstanciateurObjetSerialisable, "{A664AAF8-770B-407F-A93F-BDA33DEF5137}")
    virtual TObject* InstancierAvecLiberation(bool ALiberationAuto) = 0;
};

// Base of this module's instantiators: they know, before making anything, which interfaces
// their class declares, so that readers can refuse a class of the wrong kind unmade.
class TCustomInstanciateurSerialisation : public TCustomInstanciateur
{
    VW_CLASS(TCustomInstanciateurSerialisation, TCustomInstanciateur)
public:
    using TInterfacesDeClasse = bool (*)(const TGUID& AIid);
    TCustomInstanciateurSerialisation(TClass AClasse, TInterfacesDeClasse AInterfaces)
        : TCustomInstanciateur(AClasse), FInterfaces(AInterfaces) {}
    bool ClasseDeclare(const TGUID& AIid) const { return FInterfaces(AIid); }

private:
    TInterfacesDeClasse FInterfaces;
};

class TInstanciateurObjetSerialisable : public TAvecInterfaces<TCustomInstanciateurSerialisation, IInstanciateurObjetSerialisable>
{
    VW_CLASS(TInstanciateurObjetSerialisable, TCustomInstanciateurSerialisation)
public:
    using TFabrique = TObject* (*)(bool ALiberationAuto);
    TInstanciateurObjetSerialisable(TClass AClasse, TFabrique AFabrique, TInterfacesDeClasse AInterfaces)
        : inherited(AClasse, AInterfaces), FFabrique(AFabrique) {}

    TObject* Instancier() override { return FFabrique(false); }
    TObject* InstancierAvecLiberation(bool ALiberationAuto) override { return FFabrique(ALiberationAuto); }

private:
    TFabrique FFabrique;
};

// The class description of C, completed with C's instantiators the first time.
template <class C>
RefPtr<IMetaInfoClasse> DeclarerClasse()
{
    // Every object written or read asks for it: each thread keeps the answer for as long as the
    // registry, which holds the description, stays the same.
    struct TCache
    {
        IMetaInfoClasse* Description;
        uint32_t Generation;
    };
    static constinit thread_local TCache cache{nullptr, 0};
    // Read before the look-up: a registry made by the look-up itself is only trusted next time.
    const uint32_t generation = TSingletonMetaInfo::Generation();
    if (cache.Description && cache.Generation == generation) return RefPtr<IMetaInfoClasse>(cache.Description);
    RefPtr<IMetaInfoClasse> d = TSingletonMetaInfo::GetMetaInfoClasse(C::StaticClass());
    if (!Interroger<IInstanciateur>(d)) C::template CompleterMetaInfoClasse<C>(d.Get());
    cache = {d.Get(), generation};
    return d;
}

// The description of an object's actual class. A descendant that lacks its own declaration
// macro still gets its own name, without an instantiator: readers then refuse it by name.
template <class C>
RefPtr<IMetaInfoClasse> MetaInfoClasseDe(const TObject* AObjet)
{
    if (AObjet->ClassType() != C::StaticClass()) return TSingletonMetaInfo::GetMetaInfoClasse(AObjet->ClassType());
    return DeclarerClasse<C>();
}

template <class C>
TObject* CreerObjetSerialisable(bool ALiberationAuto)
{
    if constexpr (std::is_constructible_v<C, bool>) return NewObject<C>(ALiberationAuto);
    else return NewObject<C>();
}

// Declares a serialisable class: its class reference, its re-creation by name and its
// description. Place first in the class body; interfaces are listed with TAvecInterfaces.
#define VW_OBJET_SERIALISABLE(Name, ParentClass)                                            \
    VW_CLASS(Name, ParentClass)                                                             \
public:                                                                                     \
    static RefPtr<IMetaInfoClasse> DeclarerMetaInfoClasse() { return DeclarerClasse<Name>(); } \
    RefPtr<IMetaInfoClasse> GetMetaInfoClasse() override { return MetaInfoClasseDe<Name>(this); } \
                                                                                            \
private:

class TObjetSerialisable : public TAvecInterfaces<TObjetInterfacable, IFSTout, IAvecMetaInfoClasse>
{
    VW_OBJET_SERIALISABLE(TObjetSerialisable, TObjetInterfacable)
public:
    explicit TObjetSerialisable(bool ALiberationAuto) : inherited(ALiberationAuto) {}

    // Own content; descendants call the inherited operation first.
    void Serialiser(IFormatter*, TypeClasseFormatSerialisation) override {}
    void Deserialiser(IFormatter*, TypeClasseFormatSerialisation) override {}

    // Class-level: attaches C's instantiators to its description.
    template <class C>
    static void CompleterMetaInfoClasse(IMetaInfoClasse* AMetaInfo)
    {
        if constexpr (!std::is_abstract_v<C>) {
            AMetaInfo->AjouterExtension(IInstanciateur::IID,
                                        NewObject<TInstanciateurObjetSerialisable>(
                                            C::StaticClass(), &CreerObjetSerialisable<C>, &C::ClasseImplemente));
            AMetaInfo->AjouterExtension(IInstanciateurObjetSerialisable::IID,
                                        NewObject<TInstanciateurObjetSerialisable>(
                                            C::StaticClass(), &CreerObjetSerialisable<C>, &C::ClasseImplemente));
        }
    }
};
