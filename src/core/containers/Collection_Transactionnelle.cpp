#include "core/containers/Collection_Transactionnelle.h"

bool TEnsemble_Transactionnel::Chercher(uint32_t AVal, int32_t& APos) const
{
    int32_t l = 0;
    int32_t h = FCount - 1;
    while (l <= h) {
        const int32_t m = (l + h) / 2;
        const uint32_t v = FItems[m];
        if (v < AVal) {
            l = m + 1;
        } else if (v == AVal) {
            APos = m;
            return true;
        } else {
            h = m - 1;
        }
    }
    APos = l;
    return false;
}

bool TEnsemble_Transactionnel::Add(uint32_t AVal)
{
    int32_t pos;
    if (Chercher(AVal, pos)) return false;
    Insert(pos, AVal);
    return true;
}

bool TEnsemble_Transactionnel::Remove(uint32_t AVal)
{
    int32_t pos;
    if (FCount == 0 || !Chercher(AVal, pos)) return false;
    Delete(pos);
    return true;
}
