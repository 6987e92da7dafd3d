#pragma once
// The serialiser of a type chosen from its declaration, for callers that name a type rather than
// declare a parameter: record tables serialise their records with it, and a caller may forbid
// types anywhere inside the structure (a file record must not hold an enciphered string).
#include "serialisation/invocation/TraitsParametre.h"
#include "serialisation/types/DeclarationRecord.h"
#include <initializer_list>
#include <vector>

using TypeTypesInterdits = std::vector<const TTypeInfo*>;

// Raises "Type interdit dans une structure de ce genre" when AType, one of its fields at any
// depth or the elements of its arrays is one of AInterdits.
void VerifierTypesInterdits(const TTypeChamp* AType, const TypeTypesInterdits& AInterdits);

// The serialiser of T (nil when T has none), after the check of the forbidden types.
template <typename T>
RefPtr<ISerialisateurParametre> CreerSerialisateurParametre(const TypeTypesInterdits& AInterdits = {})
{
    if (!AInterdits.empty()) VerifierTypesInterdits(TypeChampDe<T>(), AInterdits);
    if constexpr (TypeSerialisable<T>)
        return TTraitsSerialisation<T>::Creer();
    else
        return {};
}

// An open array of E over E's serialiser.
template <typename E>
RefPtr<ISerialisateurParametre> CreerSerialisateurTableauOuvert()
{
    return TTraitsSerialisation<TTableauOuvert<E>>::Creer();
}

struct TypeInfoChampsEnregistement
{
    const TTypeInfo* Type;   // nil: a field type without information
    int32_t Offset;
    QString Nom;
};

struct TypeInfoEnregistrement
{
    int32_t Taille = 0;
    QList<TypeInfoChampsEnregistement> Champs;
};

TypeInfoEnregistrement InfosEnregistrement(const TDescriptionRecord& ARecord);

// The size and the fields, in declaration order, of a record declared with VW_RECORD.
template <typename R>
TypeInfoEnregistrement InfosEnregistrement()
{
    static_assert(TTraitsRecord<R>::Defini, "enregistrement non déclaré");
    return InfosEnregistrement(TTraitsRecord<R>::Description());
}
