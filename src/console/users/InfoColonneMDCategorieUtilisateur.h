#pragma once
// The one column of the profiles screen's category list: each row names a rights category. The
// set shown follows the kind of the profile looked at, held once for the whole process: every
// column draws with the kind last given to SetCategorie, and a new column resets it.
#include "console/users/InfoColonneMDCommun.h"
#include "sessions/types/TypesLogin.h"

class TInfoColonneMDCategorieUtilisateur : public TInfoColonneMDCommun
{
public:
    // Named "0", not editable; the shared kind goes back to TUC_Modif.
    explicit TInfoColonneMDCategorieUtilisateur(int32_t ALargeur);

    static void SetCategorie(TypeUtilisateurCategorie ACategorie);
    static TypeUtilisateurCategorie Categorie() { return FCategorie; }
    // 15 for TUC_Admin and TUC_Modif, 10 for TUC_Consult, 0 otherwise.
    static int32_t GetNbElement();
    // The category of that number for the current kind; empty outside the set.
    static QString TexteCategorie(int32_t ANumero);

    void DessinerCellule(int32_t ACol, int32_t ARow, TRect& ARect, TListOkTDrawState AState) override;
    void DessinerCelluleTitre(int32_t ACol, int32_t ARow, TRect& ARect, TListOkTDrawState AState) override;

private:
    static inline TypeUtilisateurCategorie FCategorie = TypeUtilisateurCategorie::TUC_Modif;
};
