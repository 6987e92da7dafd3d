#include "application/IdentiteEssai_testsupport.h"

RefPtr<IInterface> NouvelleInformationEssai()
{
    return RefPtr<IInterface>(static_cast<IInterface*>(NewObject<TInformationEssai>()));
}
