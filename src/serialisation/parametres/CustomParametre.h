#pragma once
// Typed parameters: small serialisable objects carrying one named value of a basic type, handed
// around as interfaces. They are the unit of a named change (a setter that reports its new value
// under its argument's name) and the carrier of an element value for the typed arrays.
//
//     RefPtr<IParametreInteger> p = CreerParametreInteger(5, QStringLiteral("ATailleMinMotDePasse"));
//
// Written in the elements format (and those derived from it) a parameter is its value alone; in
// the trace format three elements "Nom", "LibererValeur" and "Valeur"; in every other format the
// name, the release flag, then the value.
#include "serialisation/CustomFormateur.h"
#include "serialisation/ObjetSerialisable.h"
#include "serialisation/parametres/LienMetaInfoType.h"

struct ICustomParametre : virtual IInterface
{
    VW_INTERFACE(ICustomParametre, "{1E1B3732-7B06-4F59-AEFD-42FB1C176AE6}")
    virtual QString GetNom() = 0;
    virtual void SetNom(const QString& ANom) = 0;
    virtual bool GetLibererValeur() = 0;
    virtual void SetLibererValeur(bool ALibererValeur) = 0;
    // The name and the flag, then the value; EIntfCastError "Interface non supportée" from a
    // parameter of another value type, after the name and the flag were copied.
    virtual void Assign(ICustomParametre* ASource) = 0;
};

// On a parameter class's description: its data type's description.
struct IAvecMetaInfoTypeDonnee : virtual IInterface
{
    VW_INTERFACE(IAvecMetaInfoTypeDonnee, "{562E19EB-E9DE-4043-8C4C-C79148289B61}")
    virtual RefPtr<IMetaInfo> GetMetaInfoTypeDonnee() = 0;
    virtual void SetMetaInfoTypeDonnee(IMetaInfo* AMetaInfo) = 0;
};

// On a data type's description: the first parameter class linked to it.
struct IAvecClasseParametre : virtual IInterface
{
    VW_INTERFACE(IAvecClasseParametre, "{C4474EA3-44F0-4A50-B99A-5DFF3744F4F9}")
    virtual RefPtr<IMetaInfoClasse> GetMetaInfoClasse() = 0;
    virtual void SetMetaInfoClasse(IMetaInfoClasse* AMetaInfoClasse) = 0;
};

class TAvecClasseParametre : public DetailLienMetaInfoType::TLienVersClasse<IAvecClasseParametre>
{
    VW_CLASS(TAvecClasseParametre, TObjetInterfacable)
};

class TAvecMetaInfoTypeDonnee
    : public DetailLienMetaInfoType::TLienVersType<IAvecMetaInfoTypeDonnee, IAvecClasseParametre, TAvecClasseParametre>
{
    VW_CLASS(TAvecMetaInfoTypeDonnee, TObjetInterfacable)
public:
    using inherited::inherited;
    RefPtr<IMetaInfo> GetMetaInfoTypeDonnee() override { return FMetaInfoType; }
    void SetMetaInfoTypeDonnee(IMetaInfo* AMetaInfo) override { FMetaInfoType = AMetaInfo; }
};

// The source as the interface I; EIntfCastError "Interface non supportée" when it lacks it.
template <typename I>
RefPtr<I> ParametreComme(IInterface* ASource)
{
    RefPtr<I> r = Interroger<I>(ASource);
    if (!r) throw EIntfCastError(LoadResString(SInterfaceNonSupportee));
    return r;
}

class TCustomParametre : public TAvecInterfaces<TObjetSerialisable, IFSPourTrace, IFSElements, ICustomParametre>
{
    VW_OBJET_SERIALISABLE(TCustomParametre, TObjetSerialisable)
public:
    // Freed by its last interface reference: callers hold parameters through interfaces only.
    TCustomParametre() : inherited(true) {}

    QString GetNom() override { return Nom; }
    void SetNom(const QString& ANom) override { Nom = ANom; }
    bool GetLibererValeur() override { return LibererValeur; }
    void SetLibererValeur(bool ALibererValeur) override { LibererValeur = ALibererValeur; }
    void Assign(ICustomParametre* ASource) override;

    // The value alone.
    virtual void SerialiserValeur(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) = 0;
    virtual void DeserialiserValeur(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) = 0;

    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

    // Instantiators, then the links between the class and its data type (C::MetaInfoTypeDonnee).
    template <class C>
    static void CompleterMetaInfoClasse(IMetaInfoClasse* AMetaInfo)
    {
        TObjetSerialisable::CompleterMetaInfoClasse<C>(AMetaInfo);
        if constexpr (!std::is_abstract_v<C>)
            LierClasseEtType<TAvecMetaInfoTypeDonnee, IAvecMetaInfoTypeDonnee, TAvecClasseParametre, IAvecClasseParametre>(
                AMetaInfo, C::MetaInfoTypeDonnee());
    }

protected:
    QString Nom;
    bool    LibererValeur = false;   // handed to the type's Vider when the value is discarded
};

// A parameter of the value type of the method table TTable, answering its typed interface I.
template <typename I, typename TTable>
class TParametreType : public TAvecInterfaces<TCustomParametre, I>
{
    VW_CLASSE_INTERMEDIAIRE(TParametreType)
public:
    using T = typename TTable::TypeValeur;

    ~TParametreType() override { TTable::Vider(Valeur, this->LibererValeur); }

    T GetValeur() override { return Valeur; }
    void SetValeur(const T& AValeur) override
    {
        TTable::Vider(Valeur, this->LibererValeur);
        Valeur = AValeur;
    }
    void Assign(ICustomParametre* ASource) override
    {
        TCustomParametre::Assign(ASource);
        SetValeur(ParametreComme<I>(ASource)->GetValeur());
    }
    void SerialiserValeur(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override
    {
        TTable::Serialiser(Valeur, AFormateur, AFormat);
    }
    void DeserialiserValeur(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override
    {
        Valeur = TTable::Deserialiser(AFormateur, AFormat);
    }

    static RefPtr<IMetaInfo> MetaInfoTypeDonnee() { return TTable::DeclarerMetaInfo(); }

protected:
    T Valeur{};
};

// The typed interface of a parameter: ICustomParametre, then GetValeur and SetValeur.
#define VW_INTERFACE_PARAMETRE(Name, Type, GuidText)                 \
    struct Name : virtual ICustomParametre                           \
    {                                                                \
        VW_INTERFACE(Name, GuidText)                                 \
        virtual Type GetValeur() = 0;                                \
        virtual void SetValeur(const Type& AValeur) = 0;             \
    }

// Registers the descriptions of this module's link interfaces, of every parameter class with
// its data type, and of the typed interfaces, before any parameter is read by class name.
void DeclarerClassesParametres();
