#include "serialisation/invocation/CreationSerialisateur.h"
#include "core/Exception.h"
#include "core/ResourceString.h"
#include <algorithm>

VW_RESOURCESTRING(STypeInterditDansStructure, "Type interdit dans une structure de ce genre");

namespace {

bool EstInterdit(const TTypeInfo* AInfo, const TypeTypesInterdits& AInterdits)
{
    return AInfo && std::find(AInterdits.begin(), AInterdits.end(), AInfo) != AInterdits.end();
}

void Verifier(const TTypeChamp* AType, const TypeTypesInterdits& AInterdits, int32_t AProfondeur)
{
    if (!AType || AProfondeur > 64) return;
    if (EstInterdit(AType->Info, AInterdits)) throw Exception(LoadResString(STypeInterditDansStructure));
    // the elements of dynamic arrays, as far as their type information goes
    for (const TTypeInfo* e = AType->Info ? AType->Info->ElType : nullptr; e; e = e->ElType)
        if (EstInterdit(e, AInterdits)) throw Exception(LoadResString(STypeInterditDansStructure));
    if (AType->Record)
        for (const TDescriptionChamp& c : AType->Record->Champs) Verifier(c.Type, AInterdits, AProfondeur + 1);
    Verifier(AType->Element, AInterdits, AProfondeur + 1);
}

} // namespace

void VerifierTypesInterdits(const TTypeChamp* AType, const TypeTypesInterdits& AInterdits)
{
    Verifier(AType, AInterdits, 0);
}

TypeInfoEnregistrement InfosEnregistrement(const TDescriptionRecord& ARecord)
{
    TypeInfoEnregistrement r;
    r.Taille = ARecord.Taille;
    for (const TDescriptionChamp& c : ARecord.Champs)
        r.Champs.append({c.Type ? c.Type->Info : nullptr, c.Offset, QString::fromLatin1(c.Nom)});
    return r;
}
