#include "baseutilisateurs/XiAffichageListeArchi.h"

TXiAffichageListeArchi::TXiAffichageListeArchi()
{
    // dates compared exactly, the later first; equal dates keep the index's order of equal rows
    FOrdre = CreerIndexAvecComparaison(false, [](const TypeAffichageListeArchi& A, const TypeAffichageListeArchi& B) {
        return B.DateArchi < A.DateArchi ? -1 : (A.DateArchi < B.DateArchi ? 1 : 0);
    });
}

TypeAffichageListeArchi TXiAffichageListeArchi::ArticleAPosition(int32_t APosition)
{
    TypeAffichageListeArchi r;
    if (APosition < 0 || APosition >= FOrdre->Nombre()) return r;
    TryGetArticle(FOrdre->NumeroAPosition(APosition + 1), r);
    return r;
}
