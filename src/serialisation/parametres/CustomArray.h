#pragma once
// Typed arrays: serialisable, growable arrays of values of one basic type, with an optional
// sorted mode (elements kept in the type's order, binary search, duplicates allowed or not).
// TCustomArray holds the settings and serialises them; each concrete class holds its elements.
//
// An array is not freed by its last interface release: its creator frees it (FreeObject), or
// takes ownership of the array a formatter returns (DeserialiserObjet).
#include "serialisation/parametres/CustomParametre.h"

class TCustomArray;

struct IInstanciateurArray : virtual IInterface
{
    VW_INTERFACE(IInstanciateurArray, "{B9AD983F-083C-4B52-9A4A-45B3A69D1595}")
    // A new empty array of the class, owned by the caller.
    virtual TCustomArray* InstancierArray(int32_t ATaille, int32_t AIncrementTaille) = 0;
};

// On an array class's description: its element type's description.
struct IAvecMetaInfoTypeElements : virtual IInterface
{
    VW_INTERFACE(IAvecMetaInfoTypeElements, "{34FF173C-9476-45CB-9B80-4FC4BFC1BC8F}")
    virtual RefPtr<IMetaInfo> GetMetaInfoTypeElements() = 0;
    virtual void SetMetaInfoTypeElements(IMetaInfo* AMetaInfo) = 0;
};

// On an element type's description: the first array class linked to it.
struct IAvecClasseArray : virtual IInterface
{
    VW_INTERFACE(IAvecClasseArray, "{E00FA0F8-A1A0-4D1A-BE95-3F803C92F015}")
    virtual RefPtr<IMetaInfoClasse> GetMetaInfoClasse() = 0;
    virtual void SetMetaInfoClasse(IMetaInfoClasse* AMetaInfoClasse) = 0;
};

class TAvecClasseArray : public DetailLienMetaInfoType::TLienVersClasse<IAvecClasseArray>
{
    VW_CLASS(TAvecClasseArray, TObjetInterfacable)
};

class TAvecMetaInfoTypeElements
    : public DetailLienMetaInfoType::TLienVersType<IAvecMetaInfoTypeElements, IAvecClasseArray, TAvecClasseArray>
{
    VW_CLASS(TAvecMetaInfoTypeElements, TObjetInterfacable)
public:
    using inherited::inherited;
    RefPtr<IMetaInfo> GetMetaInfoTypeElements() override { return FMetaInfoType; }
    void SetMetaInfoTypeElements(IMetaInfo* AMetaInfo) override { FMetaInfoType = AMetaInfo; }
};

// Re-creates an array class: Instancier gives an empty array of size 0 and growth step 100.
class TInstanciateurArray : public TAvecInterfaces<TCustomInstanciateurSerialisation, IInstanciateurArray>
{
    VW_CLASS(TInstanciateurArray, TCustomInstanciateurSerialisation)
public:
    using TFabrique = TCustomArray* (*)(int32_t ATaille, int32_t AIncrementTaille);
    TInstanciateurArray(TClass AClasse, TFabrique AFabrique, TInterfacesDeClasse AInterfaces)
        : inherited(AClasse, AInterfaces), FFabrique(AFabrique) {}

    TObject* Instancier() override;
    TCustomArray* InstancierArray(int32_t ATaille, int32_t AIncrementTaille) override;

private:
    TFabrique FFabrique;
};

template <class C>
TCustomArray* CreerTableau(int32_t ATaille, int32_t AIncrementTaille)
{
    return NewObject<C>(ATaille, AIncrementTaille);
}

class TCustomArray : public TAvecInterfaces<TObjetSerialisable, IFSPourTrace>
{
    VW_OBJET_SERIALISABLE(TCustomArray, TObjetSerialisable)
public:
    // Empty and sorted; duplicates allowed. The concrete class sets the storage size.
    explicit TCustomArray(int32_t AIncrementTaille);

    // Releases every element, then the count becomes 0.
    void Vider();

    virtual int32_t GetNombreElements() const = 0;
    // The count alone: elements and storage stay as they are (the storage is made large
    // enough for it).
    virtual void SetNombreElements(int32_t ANombre) = 0;
    virtual int32_t GetTaille() const = 0;
    virtual void SetTaille(int32_t ATaille) = 0;
    virtual void LibererElement(int32_t APosition) = 0;
    // -1, 0 or 1, the element type's comparison.
    virtual int8_t ComparerElements(int32_t APosition1, int32_t APosition2, int32_t AMode) const = 0;
    virtual void SerialiserElement(int32_t APosition, IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) = 0;
    virtual void DeserialiserElement(int32_t APosition, IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) = 0;
    // The virtual constructor: a new empty array of the object's own class, owned by the caller.
    virtual TCustomArray* NouveauTableau(int32_t ATaille, int32_t AIncrementTaille) const = 0;
    virtual void Supprimer(int32_t APosition) = 0;
    virtual bool EstElementNul(int32_t APosition) const = 0;
    // Nothing from the array itself; otherwise Vider, then the settings.
    virtual void Assign(TCustomArray* ASource);
    // Same class, settings and elements; owned by the caller.
    virtual TCustomArray* Cloner();
    virtual void AjouterTableau(TCustomArray* ASource) = 0;
    virtual void RetirerTableau(TCustomArray* ASource) = 0;
    virtual void Echanger(int32_t APosition1, int32_t APosition2) = 0;
    virtual void Deplacer(int32_t ADe, int32_t AVers) = 0;
    // Element values through typed parameters, for callers that do not know the element type;
    // EIntfCastError "Interface non supportée" for a parameter of another type.
    virtual void LireElementParametre(int32_t APosition, ICustomParametre* AParametre) = 0;
    virtual void EcrireElementParametre(int32_t APosition, ICustomParametre* AParametre) = 0;
    virtual void InsererParametre(ICustomParametre* AParametre, int32_t APosition) = 0;
    virtual int32_t AjouterParametre(ICustomParametre* AParametre) = 0;
    virtual int32_t RetirerParametre(ICustomParametre* AParametre, int32_t ANombreMax) = 0;
    virtual bool RechercherParametre(ICustomParametre* AParametre, int32_t AMode, IInterface* AParamComparaison,
                                     int32_t& APosition, int32_t ADebut, bool AVersLaFin) = 0;

    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

    // The array's own instantiators (in place of the serialisable object's), then the links
    // between the class and its element type (C::MetaInfoTypeElements).
    template <class C>
    static void CompleterMetaInfoClasse(IMetaInfoClasse* AMetaInfo)
    {
        if constexpr (!std::is_abstract_v<C>) {
            AMetaInfo->AjouterExtension(IInstanciateur::IID, NewObject<TInstanciateurArray>(
                                                                 C::StaticClass(), &CreerTableau<C>, &C::ClasseImplemente));
            AMetaInfo->AjouterExtension(IInstanciateurArray::IID, NewObject<TInstanciateurArray>(
                                                                      C::StaticClass(), &CreerTableau<C>, &C::ClasseImplemente));
            LierClasseEtType<TAvecMetaInfoTypeElements, IAvecMetaInfoTypeElements, TAvecClasseArray, IAvecClasseArray>(
                AMetaInfo, C::MetaInfoTypeElements());
        }
    }

    // The settings.
    int32_t IncrementTaille;               // slots added when an insertion finds the storage full
    bool    LibererElements = false;       // release flag handed to the type's Vider
    bool    Trie = true;                   // the elements are known to be in ascending order
    int32_t ModeComparaison = 0;           // for strings, 1 reverses the order
    RefPtr<IInterface> ParamComparaison;   // only decides whether the order serves a search
    bool    ToujoursTrie = false;          // additions go to their sorted place; positions are refused
    bool    DoublonsAutorises = true;      // an addition in sorted mode may repeat a value
};

// Registers the descriptions of this module's interfaces and of the array classes.
void DeclarerClassesTableaux();
