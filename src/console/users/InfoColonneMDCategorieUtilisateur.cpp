/*
 * Names the rights categories of a profile from two fixed tables of resource strings, one read for
 * TUC_Admin and TUC_Modif, the other for TUC_Consult. To draw a cell, the grid row is turned into
 * a category number, the number is checked against the count for the current kind, and the text is
 * loaded from the table of that kind. Count and text both read the static FCategorie, so the bound
 * and the table agree as long as both are changed together.
 */
#include "console/users/InfoColonneMDCategorieUtilisateur.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include "core/ResourceString.h"

VW_RESOURCESTRING(SCategorieTitre, "Catégorie");
VW_RESOURCESTRING(SCategorieGroupesTravail, "Groupes de travail");
VW_RESOURCESTRING(SCategorieAdministration, "Administration");
VW_RESOURCESTRING(SCategorieImportExport, "Import / Export");
VW_RESOURCESTRING(SCategorieMatieres, "Matières");
VW_RESOURCESTRING(SCategorieEnseignantsPersonnels, "Enseignants / Personnels");
VW_RESOURCESTRING(SCategoriePromotions, "Promotions / TD / Options");
VW_RESOURCESTRING(SCategorieEtudiantsParents, "Étudiants / Parents");
VW_RESOURCESTRING(SCategorieSalles, "Salles");
VW_RESOURCESTRING(SCategorieCoursServices, "Cours et services");
VW_RESOURCESTRING(SCategorieAutresDonnees, "Autres données");
VW_RESOURCESTRING(SCategorieGestionHoraire, "Gestion horaire");
VW_RESOURCESTRING(SCategorieNotation, "Notation");
VW_RESOURCESTRING(SCategorieCompetences, "Compétences");
VW_RESOURCESTRING(SCategorieAssiduite, "Assiduité");
VW_RESOURCESTRING(SCategorieCommunication, "Communication");
VW_RESOURCESTRING(SCategorieEnseignants, "Enseignants");
VW_RESOURCESTRING(SCategorieEtudiants, "Étudiants");
VW_RESOURCESTRING(SCategorieCours, "Cours");

namespace {

// The position in the table is the category number given to TexteCategorie, so inserting or moving
// an entry renumbers those after it.
const TResourceString* const CategoriesCompletes[] = {
    &SCategorieGroupesTravail, &SCategorieAdministration, &SCategorieImportExport, &SCategorieMatieres,
    &SCategorieEnseignantsPersonnels, &SCategoriePromotions, &SCategorieEtudiantsParents, &SCategorieSalles,
    &SCategorieCoursServices, &SCategorieAutresDonnees, &SCategorieGestionHoraire, &SCategorieNotation,
    &SCategorieCompetences, &SCategorieAssiduite, &SCategorieCommunication};
// A number has a meaning only with its kind: "Notation" is number 7 here and 11 in the complete
// table.
const TResourceString* const CategoriesConsultation[] = {
    &SCategorieGroupesTravail, &SCategorieImportExport, &SCategorieEnseignants, &SCategorieEtudiants,
    &SCategorieSalles, &SCategorieCours, &SCategorieGestionHoraire, &SCategorieNotation,
    &SCategorieCompetences, &SCategorieCommunication};

} // namespace

TInfoColonneMDCategorieUtilisateur::TInfoColonneMDCategorieUtilisateur(int32_t ALargeur)
    : TInfoColonneMDCommun(ParNom{}, nullptr, {}, QStringLiteral("0"), ALargeur, QString())
{
    SetEditable(false);
    // The field is static, so building a column discards a kind chosen before: call SetCategorie
    // after construction.
    FCategorie = TypeUtilisateurCategorie::TUC_Modif;
}

void TInfoColonneMDCategorieUtilisateur::SetCategorie(TypeUtilisateurCategorie ACategorie)
{
    FCategorie = ACategorie;
}

int32_t TInfoColonneMDCategorieUtilisateur::GetNbElement()
{
    switch (FCategorie) {
    case TypeUtilisateurCategorie::TUC_Admin:
    case TypeUtilisateurCategorie::TUC_Modif: return int32_t(std::size(CategoriesCompletes));
    case TypeUtilisateurCategorie::TUC_Consult: return int32_t(std::size(CategoriesConsultation));
    }
    // A kind outside the three cases counts no category, which makes TexteCategorie refuse every
    // number.
    return 0;
}

QString TInfoColonneMDCategorieUtilisateur::TexteCategorie(int32_t ANumero)
{
    if (ANumero < 0 || ANumero >= GetNbElement()) return {};
    const bool consultation = FCategorie == TypeUtilisateurCategorie::TUC_Consult;
    // The complete table is the fallback, but only TUC_Admin and TUC_Modif reach it: for other
    // kinds the count of 0 has already returned an empty text.
    return LoadResString(*(consultation ? CategoriesConsultation : CategoriesCompletes)[ANumero]);
}

void TInfoColonneMDCategorieUtilisateur::DessinerCellule(int32_t, int32_t ARow, TRect& ARect, TListOkTDrawState AState)
{
    if (!Liste()) return;
    TRect r;
    // Category 0 is on the first row below the fixed ones: with one fixed row, grid row 3 shows
    // category 2.
    Liste()->Dessin().DrawStdCell(r, ARect, TexteCategorie(ARow - Liste()->FixedRows()), AState, TAlignment::taLeftJustify, {},
                                  clNone, TBrushStyle::bsSolid, TVerticalAlignment::taVerticalCenter, -1);
}

void TInfoColonneMDCategorieUtilisateur::DessinerCelluleTitre(int32_t, int32_t, TRect& ARect, TListOkTDrawState)
{
    if (!Liste()) return;
    TRect r;
    Liste()->Dessin().DrawTitle(r, ARect, LoadResString(SCategorieTitre), QString());
}
