/*
 * Puts the chosen columns into a correspondence, reusing the caller's object when there is one, so
 * pointers to it stay valid.
 */
#include "baseutilisateurs/import/SourceImportAvecSelection.h"

void TSourceImportAvecSelection::InitialiserCorrespondance(std::unique_ptr<TCorrespondanceImport>& ACorrespondance)
{
    if (ACorrespondance) ACorrespondance->Vider();
    else ACorrespondance = std::make_unique<TCorrespondanceImport>(true);
    ACorrespondance->AjouterColonnesSansChamp(FChampSource);
}
