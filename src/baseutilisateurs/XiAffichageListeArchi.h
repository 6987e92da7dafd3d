#pragma once
// The rows of the list of a data server's backups and archives, always shown newest first.
#include "database/Xi.h"
#include "sessions/types/TypesDomaine.h"

class TXiAffichageListeArchi : public TXi<TypeAffichageListeArchi>
{
    VW_CLASS(TXiAffichageListeArchi, TCustomXi)
public:
    TXiAffichageListeArchi();
    // The row at display position APosition (0 = first); an empty row past the end.
    TypeAffichageListeArchi ArticleAPosition(int32_t APosition);

private:
    TIndexComparaison<TypeAffichageListeArchi>* FOrdre;   // owned by the table
};
