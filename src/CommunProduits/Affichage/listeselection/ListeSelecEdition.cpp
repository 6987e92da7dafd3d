// Editing cells and lines, creating a line from the creation line, deleting the target lines
// and moving a line with the arrow buttons: each asks the content, lets it work, and tells the
// container what changed.
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"

#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "core/Exception.h"

#include <QPointer>
#include <QScopeGuard>
#include <limits>

namespace {

// Stands in for a line number in the change reports of a deletion and of a move, where no single
// line is named; a creation passes -1 and an edit passes the line.
constexpr int32_t MinInt = std::numeric_limits<int32_t>::min();

}   // namespace

// ---------------------------------------------------------------- notifications

void TListeSelec::NotifierEtatEdition(bool AEdition)
{
    // the content first, so that the container finds the lines in their final order
    if (!AEdition && FContenu) FContenu->SurFinEditionListe(this);
    if (FContainer) FContainer->SurEtatEdition(this, AEdition);
}

// The container is optional: without one the report is dropped and the caller carries on.
void TListeSelec::NotifierModificationContenu(int32_t AGenre, int32_t AValeur)
{
    if (FContainer) FContainer->SurModificationContenu(this, AGenre, AValeur);
}

// ---------------------------------------------------------------- editing

bool TListeSelec::EstCelluleEditable(int32_t AColonne, int32_t ALigne)
{
    using O = TypeOptionListeSelec;
    // These tests come first because the content is asked next: a missing content must be ruled
    // out before the call.
    if (!isEnabled() || FOptions.Contient(O::cSelecLectureSeule) || !FContenu) return false;
    // Three conditions hold together: the content does not lock the cell, at least one of the two
    // editing options is set, and the column is in FColonnesEditables.
    return !FContenu->EstLectureSeule(this, AColonne, ALigne) &&
           (FOptions.Contient(O::cSelecEditableDoubleClic) || FOptions.Contient(O::cSelecEditableCrayon)) &&
           FColonnesEditables.contains(AColonne);
}

// ALigne goes in as the line to edit and comes out as the line where the content has put the
// record. The result tells whether the content accepted the edit. With AFinEdition false the end
// of the sequence is not told here, so the caller has to tell it.
bool TListeSelec::EditerCellule(int32_t& ALigne, int32_t AColonne, const TRect&, bool AFinEdition)
{
    // 1
    if (EstLigneNouveau(ALigne) || !FColonnesEditables.contains(AColonne) || !FContenu) return false;
    // the content's editor runs a loop in which the frame may go
    const QPointer<TListeSelec> moi(this);
    // 5
    const auto fin = qScopeGuard([moi, AFinEdition] {
        // The guard runs on every way out, exceptions included, so a sequence that was opened is
        // also closed. The QPointer turns null when the frame is destroyed, and then nothing is
        // called on it.
        if (AFinEdition && moi) moi->NotifierEtatEdition(false);
    });
    // 2
    NotifierEtatEdition(true);
    // Stamped before the editor opens, so the time is that of the start of the edit and not of its
    // end.
    FTickDernierClic = MaintenantMs();
    // Editer may change ALigne through its reference; the starting line is kept for the report and
    // for measuring the move.
    const int32_t L = ALigne;
    bool r = false;
    try {
        // 3
        r = FContenu->Editer(this, TypeModeEditionSelec::cEditSelecCellule, AColonne, ALigne);
        // The frame was destroyed inside the editor: from here only locals may be used.
        if (!moi) return r;
        if (r) {
            // The report names the line as it was before the edit, even when the record has moved.
            NotifierModificationContenu(cModificationEdition, L);
            if (ALigne > L + 1) {
                FLignesAjoutees.Clear();
                FLignesAjoutees.Add(ALigne);
                FLignesRetirees.Clear();
            }
            // A hidden frame is not refilled here.
            if (isVisible()) Actualiser(true);
            // The bounds are tested after the refresh, against the line count it leaves, since the
            // content chose ALigne.
            if (moi && ALigne >= 0 && ALigne < FNbLignes) AdapterHauteurLigne(ALigne, false, true);
        }
    } catch (const Exception& e) {
        // 4
        r = false;
        // The bare throw passes the same exception on when the frame or its content has gone, or
        // when the content does not take it. An exception it takes turns into a plain refusal,
        // false.
        if (!moi || !FContenu || !FContenu->TraiterException(int32_t(TypeModeEditionSelec::cEditSelecCellule), e))
            throw;
    }
    return r;
}

// Edits the given columns of one line in order and returns the state that EditerLigne hands to the
// closing EditerPlusieurs: 3 when at least one column was edited and none refused, 2 otherwise. An
// exception from the editor goes through to the caller.
int32_t TListeSelec::EditerColonnesLigne(TypeModeEditionSelec AMode, int32_t ALigne, const QList<int32_t>& AColonnes)
{
    if (!FContenu) return 2;
    const QPointer<TListeSelec> moi(this);
    // Repaints on every exit, also after an exception, provided the frame still exists.
    const auto repeindre = qScopeGuard([moi] {
        if (moi) moi->Redessiner();
    });
    int32_t r = 2;
    for (const int32_t c : AColonnes) {
        if (!EstColonneVisible(c)) continue;
        // EstCelluleEditable already refuses a read-only frame
        const bool editable =
            EstLigneNouveau(ALigne) || (!FContenu->EstLectureSeule(this, -1, ALigne) && EstCelluleEditable(c, ALigne));
        // A locked column is passed over without touching r: if column 1 was accepted and column 2
        // is locked, the result stays 3.
        if (!editable) continue;
        // The editor gets a copy, so a line changed during one column does not shift the next
        // ones: all are asked for ALigne.
        int32_t ligne = ALigne;
        const bool editee = FContenu->Editer(this, AMode, c, ligne);
        if (!moi || !FContenu) return 2;
        // A refusal stops the remaining columns and brings the state back to 2, even after
        // accepted columns, whose changes have already been reported.
        if (!editee) {
            r = 2;
            break;
        }
        r = 3;
        NotifierModificationContenu(cModificationEdition, ALigne);
        Redessiner();
    }
    return r;
}

// The content is called around the column edits: EditerPlusieurs with 0 opens the line, then it is
// called again with the state reached, 2 or 3. If the opening is refused nobody is notified and no
// closing call follows. Either call may change ALigne, which the caller reads back.
bool TListeSelec::EditerLigne(int32_t& ALigne)
{
    // 1
    if (!FContenu || !FContenu->EditerPlusieurs(this, 0, ALigne)) return false;
    const QPointer<TListeSelec> moi(this);
    // 6
    const auto fin = qScopeGuard([moi] {
        if (moi) moi->NotifierEtatEdition(false);
    });
    // 2
    NotifierEtatEdition(true);
    // Stays 2 if the column edits throw, because the assignment below is then never made; the
    // closing call sees the line as not edited.
    int32_t etat = 2;
    // 4
    const auto terminer = [&]() {
        // Taken before the closing call, which may move the line; the report names the line before
        // that move.
        const int32_t L = ALigne;
        const bool r = moi && FContenu && FContenu->EditerPlusieurs(this, etat, ALigne);
        if (r && moi && etat == 3) NotifierModificationContenu(cModificationEdition, L);
        return r;
    };
    try {
        // 3
        etat = EditerColonnesLigne(TypeModeEditionSelec::cEditSelecLigne, ALigne, FColonnesEditables);
    } catch (const Exception& e) {
        // 5
        const bool r = terminer();
        // The closing call has been made by now, so the content closes its line before it is
        // offered the exception, even if the exception then goes on.
        if (!moi || !FContenu || !FContenu->TraiterException(int32_t(TypeModeEditionSelec::cEditSelecLigne), e)) throw;
        return r;
    }
    return terminer();
}

void TListeSelec::BoutonCrayonClick(QObject*)
{
    // 1
    if (ListeChoix->Liste()->EditionRectEnCours()) return;
    // The targets are read once; the refreshes between two edits do not change the list being
    // walked.
    const TypeLignesSelec T = GetLignesCiblees();
    if (T.isEmpty()) return;
    // 2
    const bool suivreLigne = T.size() == 1 || EstListeAvecCoche();
    int32_t index = 0;
    int32_t ligne = T[0];
    const QPointer<TListeSelec> moi(this);
    for (;;) {
        // The edit works on a copy so that the line before and the line after can be compared.
        int32_t editee = ligne;
        // A refused line ends the whole run, and so does the loss of the frame, which must be
        // tested before isVisible is called.
        if (!EditerLigne(editee) || !moi) break;
        if (!isVisible()) break;
        Actualiser(true);
        if (suivreLigne) {
            // The loop stops once an edit leaves the line in place: 2 moved to 4 is edited again
            // at 4, and if it stays at 4 the run is over.
            if (editee == ligne) break;
            ligne = editee;
        } else {
            if (++index >= T.size()) break;
            ligne = T[index];
        }
    }
}

TypeLignesSelec TListeSelec::GetLignesEditables(int32_t AColonne)
{
    // A real column in a check list whose checks go with the selection takes the selected lines;
    // every other case takes the chosen ones.
    const TypeLignesSelec source = AColonne != -1 && EstListeAvecCoche() && FCocheAvecSelection
                                       ? GetLignesSelectionnees()
                                       : GetLignesChoisies();
    TypeLignesSelec r;
    for (const int32_t l : source)
        if (EstCelluleEditable(AColonne, l)) r.append(l);
    return r;
}

// Works by side effect too: the grid may be scrolled to show the cell. ARect and the result are
// the same rectangle, in the frame's coordinates.
TRect TListeSelec::GetRectCelluleEdition(TRect& ARect, int32_t AColonneGrille, int32_t ARangGrille)
{
    TVelloriaListe* g = ListeChoix->Liste();
    const int32_t derniere = std::max(g->RowCount() - 1, g->FixedRows());
    int32_t haut = g->TopRow();
    // a row above the top one shows from the top
    if (ARangGrille >= g->FixedRows() && ARangGrille < haut) g->SetTopRow(haut = ARangGrille);
    TRect r = g->CellRect(AColonneGrille, ARangGrille);
    // An empty rectangle is taken as a cell out of view. The top row goes down one at a time until
    // the cell has a rectangle; the bound on derniere ends the loop if it never gets one.
    while (r.IsEmpty() && haut < derniere) {
        g->SetTopRow(++haut);
        r = g->CellRect(AColonneGrille, ARangGrille);
    }
    // The cell shows but is cut at the bottom. Scrolling stops at the latest when its own row is
    // the top one, so a row taller than the grid is not pushed out of view.
    while (!r.IsEmpty() && r.Bottom > g->height() && haut < std::min(ARangGrille, derniere)) {
        g->SetTopRow(++haut);
        r = g->CellRect(AColonneGrille, ARangGrille);
    }
    const QPoint coin = mapFromGlobal(g->mapToGlobal(QPoint(r.Left, r.Top)));
    ARect = TRect{coin.x(), coin.y(), coin.x() + r.Width(), coin.y() + r.Height()};
    return ARect;
}

// ---------------------------------------------------------------- creation

bool TListeSelec::CreerDepuisLigneNouveau(int32_t AColonne, const TRect&, bool AFinEdition)
{
    // 1
    if (ListeChoix->Liste()->EditionRectEnCours() || !FContenu) return false;
    // 2
    if (EstListeAvecCoche() && !FCocheAvecSelection && ListeChoix->GetNombreLignesSelectionnees() > 0) {
        QList<int32_t> rangs;
        for (const uint32_t rang : ListeChoix->GetLignesSelectionnees().Vue()) rangs.append(int32_t(rang));
        SelectionnerRangsGrille(rangs);
        MettreAJourBoutons();
        if (FContainer) FContainer->SurChangementSelection(this);
    }
    const QPointer<TListeSelec> moi(this);
    // 8
    const auto fin = qScopeGuard([moi, AFinEdition] {
        if (AFinEdition && moi) moi->NotifierEtatEdition(false);
    });
    bool r = false;
    try {
        // 3
        NotifierEtatEdition(true);
        // State 1 means an earlier column was accepted and the creation goes on; any other state
        // starts again from 0.
        if (FEtatCreation != 1) FEtatCreation = 0;
        FContenu->Creer(this, FEtatCreation);
        if (!FColonnesEditablesNouveau.contains(AColonne)) {
            // 4
            FEtatCreation = 2;
        } else {
            // 5
            int32_t ligne = -1;
            const bool editee = FContenu->Editer(this, TypeModeEditionSelec::cEditSelecNouveau, AColonne, ligne);
            // FEtatCreation belongs to the frame, so this return comes before it is written.
            if (!moi || !FContenu) return false;
            // With creation columns {1, 3}, an accepted column 1 gives state 1 and more is
            // expected; an accepted column 3, the last, gives 3 and asks for the line to be
            // created.
            if (editee) FEtatCreation = AColonne == FColonnesEditablesNouveau.last() ? 3 : 1;
            else FEtatCreation = 2;
            r = FEtatCreation != 2;
        }
        // 6: a line the content did not create is neither shown nor reported
        const bool cree = FContenu->Creer(this, FEtatCreation);
        if (FEtatCreation == 3) {
            if (cree) {
                r = true;
                // Back at rest before the refresh and the report, so both run with no creation in
                // progress.
                FEtatCreation = 0;
                Actualiser(true);
                NotifierModificationContenu(cModificationCreation, -1);
            } else {
                r = false;
                // State 2 makes the next call start again from 0.
                FEtatCreation = 2;
            }
        }
    } catch (const Exception& e) {
        // 7
        r = false;
        if (!moi || !FContenu || !FContenu->TraiterException(int32_t(TypeModeEditionSelec::cEditSelecNouveau), e))
            throw;
    }
    return r;
}

// ---------------------------------------------------------------- deletion

void TListeSelec::SupprimerSelection()
{
    if (!FContenu) return;
    // An empty target list is still submitted for authorisation, but nothing is deleted. Refused,
    // empty or done, the end notice is sent from inside the try, so an exception raised there is
    // offered to the content as well.
    try {
        // 1
        const TypeLignesSelec T = GetLignesCiblees();
        // 2
        QString message;
        if (!FContenu->AutoriserSuppression(this, T, message)) {
            FContenu->SignalerSuppressionImpossible(this, T);
        } else if (!T.isEmpty() && FContenu->Supprimer(this, T)) {
            // 3
            FContenu->ApresSuppression(this, T);
            NotifierModificationContenu(cModificationSuppression, MinInt);
            // The row numbers held in the selection date from before the deletion, so they are
            // dropped before the refill.
            if (EstListeAvecCoche() && FCocheAvecSelection && ListeChoix->GetNombreLignesSelectionnees() > 0)
                SelectionnerLignesGrille({});
            Actualiser(true);
        }
        // 4
        NotifierEtatEdition(false);
    } catch (const Exception& e) {
        // 5
        if (!FContenu || !FContenu->TraiterException(cModeSuppressionSelec, e)) throw;
    }
}

void TListeSelec::BoutonPoubelleClick(QObject*)
{
    // The read-only option is tested here and not in SupprimerSelection: any other caller has to
    // test it itself.
    if (!FOptions.Contient(TypeOptionListeSelec::cSelecLectureSeule)) SupprimerSelection();
}

// ---------------------------------------------------------------- moving lines

void TListeSelec::EchangerDansEnsemble(TEnsembleLignes& S, int32_t A, int32_t B)
{
    const bool a = S.Contains(A), b = S.Contains(B);
    // When both or neither are members, exchanging them changes nothing. With A = 2 and B = 5, {2}
    // becomes {5} and {2, 5} stays.
    if (a == b) return;
    S.Remove(a ? A : B);
    S.Add(a ? B : A);
}

// Zero or a negative direction means up, a positive one means down.
void TListeSelec::BoutonFlecheClick(QObject*, int32_t ADirection)
{
    if (GetNbColonnesVisibles() == 0 || !FContenu || ListeChoix->GetNombreLignesSelectionnees() == 0) return;
    // 1
    const int32_t C = FInfosColonnes.RangsColonnesVisibles[0];
    const int32_t L = RangEnLigne(int32_t(ListeChoix->GetLigneSelectionnee(1)));
    // 2
    int32_t precedente = -1, suivante = -1;
    // A neighbour the content does not fill in stays -1, and that -1 is still passed to
    // DeplacerLignes, which decides what to do.
    FContenu->GetLignesVoisines(this, L, precedente, suivante);
    const int32_t cible = ADirection <= 0 ? precedente : suivante;
    // 3
    const int32_t N = FContenu->DeplacerLignes(this, TypeCoordListeSelec::Create(C, L), TypeCoordListeSelec::Create(C, cible));
    // 4
    if (N >= 0) {
        // The two lines have changed places, so their membership in each set is exchanged to keep
        // following the records.
        EchangerDansEnsemble(FLignesAjoutees, L, N);
        EchangerDansEnsemble(FLignesRetirees, L, N);
        SelectionnerLigneGrille(N + 1);
    }
    // 5
    Actualiser(true);
    NotifierModificationContenu(cModificationDeplacement, MinInt);
}
