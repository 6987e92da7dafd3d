// In-place editing of one cell and of the creation line, as the column descriptor drives it.
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"

#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "core/Exception.h"

#include <algorithm>

using O = TypeOptionListeSelec;

// The content is consulted last, once the frame is known to have one, to be enabled and not to be
// read-only.
bool TListeSelec::EstCelluleEditable(int32_t AColonne, int32_t ALigne)
{
    if (!FContenu || !isEnabled() || FOptions.Contient(O::cSelecLectureSeule)) return false;
    return !FContenu->EstLectureSeule(this, AColonne, ALigne)
           && (FOptions.Contient(O::cSelecEditableDoubleClic) || FOptions.Contient(O::cSelecEditableCrayon))
           && FColonnesEditables.contains(AColonne);
}

// Returns true when the content accepted the edit. ALigne may come back changed, as the line where
// the record now is.
bool TListeSelec::EditerCellule(int32_t& ALigne, int32_t AColonne, const TRect&, bool)
{
    if (!FContenu || EstLigneNouveau(ALigne) || !FColonnesEditables.contains(AColonne)) return false;
    const int32_t L = ALigne;
    try {
        if (!FContenu->Editer(this, TypeModeEditionSelec::cEditSelecCellule, AColonne, ALigne)) return false;
        if (ALigne > L + 1) {
            FLignesAjoutees.Clear();
            FLignesAjoutees.Add(ALigne);
            FLignesRetirees.Clear();
        }
        if (isVisible()) Actualiser(true);
        return true;
    } catch (const Exception& e) {
        // An exception the content takes becomes false; otherwise the same exception goes on.
        if (!FContenu->TraiterException(int32_t(TypeModeEditionSelec::cEditSelecCellule), e)) throw;
        return false;
    }
}

// Each call handles one column between two calls to Creer: the first with 0, or 1 when a creation
// goes on, the second with the state the edit led to.
bool TListeSelec::CreerDepuisLigneNouveau(int32_t AColonne, const TRect&, bool)
{
    if (!FContenu) return false;
    try {
        if (FEtatCreation != 1) FEtatCreation = 0;
        FContenu->Creer(this, FEtatCreation);
        if (!FColonnesEditablesNouveau.contains(AColonne)) {
            // A column outside the creation columns opens no editor: the creation is closed with
            // 2.
            FEtatCreation = 2;
            FContenu->Creer(this, FEtatCreation);
            return false;
        }
        int32_t ligne = -1;
        if (FContenu->Editer(this, TypeModeEditionSelec::cEditSelecNouveau, AColonne, ligne))
            FEtatCreation = AColonne == FColonnesEditablesNouveau.last() ? 3 : 1;
        else
            FEtatCreation = 2;
        // Read before the state is put back to 0 below, so it tells how the edit ended.
        const bool resultat = FEtatCreation != 2;
        FContenu->Creer(this, FEtatCreation);
        if (FEtatCreation == 3) {
            Actualiser(true);
            FEtatCreation = 0;
        }
        return resultat;
    } catch (const Exception& e) {
        if (!FContenu->TraiterException(int32_t(TypeModeEditionSelec::cEditSelecNouveau), e)) throw;
        return false;
    }
}

TRect TListeSelec::GetRectCelluleEdition(TRect& ARect, int32_t AColonneGrille, int32_t ARangGrille)
{
    TVelloriaListe* g = ListeChoix->Liste();
    // a row scrolled out, or cut at the bottom, is brought into view by moving the top row down
    int32_t haut = g->TopRow();
    // A row above the top becomes the top one, but never one of the fixed rows.
    if (ARangGrille < haut) haut = std::max(g->FixedRows(), ARangGrille);
    g->SetTopRow(haut);
    while (haut < ARangGrille && g->CellRect(AColonneGrille, ARangGrille, false).Bottom > g->height()) g->SetTopRow(++haut);
    const TRect r = g->CellRect(AColonneGrille, ARangGrille);
    // Goes through screen coordinates, from the grid to the frame.
    const QPoint p = mapFromGlobal(g->mapToGlobal(QPoint(r.Left, r.Top)));
    ARect = Bounds(p.x(), p.y(), r.Width(), r.Height());
    return ARect;
}
