/*
 * A single ordered search settles both membership and position, so edits keep the array ascending.
 */
#include "core/containers/Collection_Transactionnelle.h"
#include "core/containers/ListAlgorithms.h"

bool TEnsemble_Transactionnel::Chercher(uint32_t AVal, int32_t& APos) const
{
    return Conteneurs::ChercherPosition(FItems, 0, FCount, AVal, APos, Conteneurs::TOrdreParDefaut<uint32_t>());
}

bool TEnsemble_Transactionnel::Add(uint32_t AVal)
{
    int32_t pos;
    if (Chercher(AVal, pos)) return false;
    // With {3, 9}, adding 5 gets pos 1, hence {3, 5, 9}.
    Insert(pos, AVal);
    return true;
}

bool TEnsemble_Transactionnel::Remove(uint32_t AVal)
{
    int32_t pos;
    if (FCount == 0 || !Chercher(AVal, pos)) return false;
    // After a failed search, pos would be an insertion point, possibly FCount.
    Delete(pos);
    return true;
}
