#pragma once
// A dictionary from a class to an object, with optional ownership.
#include "core/Object.h"
#include "core/containers/HashMap.h"
#include "core/containers/TypeListe.h"

class TDictionnaireObjetParClasse : public TObject
{
    VW_CLASS(TDictionnaireObjetParClasse, TObject)
public:
    explicit TDictionnaireObjetParClasse(bool AGetPermissif = false);
    ~TDictionnaireObjetParClasse() override;

    // Adds the pair (a registered class raises EListError "Doublons non autorisés"); with
    // ATenirObjet the dictionary owns the object.
    void EnregistrerObjet(TClass AClasse, TObject* AObjet, bool ATenirObjet);
    // The object of exactly that class. Absent: nil when the dictionary or the call is
    // permissive, else the general exception "Classe non recensée %s".
    TObject* Get_(TClass AClassType, bool AGetPermissif = false) const;
    template <typename T>
    T* Get(bool AGetPermissif = false) const
    {
        return static_cast<T*>(Get_(T::StaticClass(), AGetPermissif));
    }
    // Forgets the class; an owned object is freed when asked.
    void DeEnregistrerObjet(TClass AClasse, bool ALibererSiProprietaire);
    // Frees the owned objects, the last registered first, then forgets everything.
    void Vider();
    int32_t Count() const { return FDictionnaire.Count(); }

private:
    THashMap<TClass, TObject*> FDictionnaire;
    TypeListe<TClass>          FLiberationListeClass;   // classes whose objects are owned, in registration order
    bool                       FGetPermissif;
};

// The same, under its own name.
class TDictionnaireObjetParClasseEx : public TDictionnaireObjetParClasse
{
    VW_CLASS(TDictionnaireObjetParClasseEx, TDictionnaireObjetParClasse)
public:
    using TDictionnaireObjetParClasse::TDictionnaireObjetParClasse;
};
