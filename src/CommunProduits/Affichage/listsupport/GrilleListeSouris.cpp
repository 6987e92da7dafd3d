// The mouse on the grid: selection by click and by dragging, rows and columns resized and
// moved, group rows opened and their buttons pressed, drawn controls clicked, links followed
// (those of HTML cells too).
// Qt's implicit grab keeps the moves and the release with the grid while a button is down.
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"

#include "CommunProduits/Affichage/controles/UtilitairesControles.h"
#include "CommunProduits/Affichage/html/HtmlDocument.h"
#include "CommunProduits/Affichage/listsupport/DrawControl.h"
#include "database/IndexXi.h"
#include "network/CourrierElectronique.h"
#include "network/UrlDecomposee.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QPointer>
#include <QUrl>
#include <algorithm>

namespace {

// The panel's bottom-row controls lie under the panel's points, never under the grid's.
const TZonesControle ToutesZones{TypeDrawCtrlKind::dckInnerCells, TypeDrawCtrlKind::dckInnerCellsOverlay,
                                 TypeDrawCtrlKind::dckFixedRightCells};

// The link of the document under the point: the enclosing "a" with an address (one without is
// an anchor, not a link).
THtmlContent* LienDuDocument(const THtmlDocument& ADocument, int32_t X, int32_t Y)
{
    THtmlContent* noeud = nullptr;
    // A hit may come without a node, so both are tested before the parents are searched.
    if (!ADocument.HitTest(X, Y, noeud) || !noeud) return nullptr;
    THtmlContent* lien = THtmlDocument::GetAHrefParent(noeud);
    return lien && !lien->URL().isEmpty() ? lien : nullptr;
}

}   // namespace

// ---------------------------------------------------------------- Qt's events

void TVelloriaListe::mousePressEvent(QMouseEvent* AEvent)
{
    FModificateurs = AEvent->modifiers();
    const QPoint p = AEvent->position().toPoint();
    MouseDown(AEvent->button(), AEvent->modifiers(), p.x(), p.y());
}

void TVelloriaListe::mouseMoveEvent(QMouseEvent* AEvent)
{
    FModificateurs = AEvent->modifiers();
    const QPoint p = AEvent->position().toPoint();
    MouseMove(AEvent->buttons(), AEvent->modifiers(), p.x(), p.y());
    // Runs after MouseMove, so the border's cursor is settled after those of links and controls.
    SuivreCurseurSeparateur(p.x(), p.y());
}

void TVelloriaListe::mouseReleaseEvent(QMouseEvent* AEvent)
{
    FModificateurs = AEvent->modifiers();
    const QPoint p = AEvent->position().toPoint();
    MouseUp(AEvent->button(), AEvent->modifiers(), p.x(), p.y());
}

void TVelloriaListe::mouseDoubleClickEvent(QMouseEvent* AEvent)
{
    FModificateurs = AEvent->modifiers();
    // A double click on a column's border fits the column to its content.
    const QPoint p = AEvent->position().toPoint();
    // State 1 is a row border and state 2 a column border; the same codes go into FEtatListe when
    // a drag begins.
    int32_t etat = 0, index = -1, pos = 0, decalage = 0;
    TInfoDessinListe info;
    EtatRedimensionnement(p.x(), p.y(), etat, index, pos, decalage, info);
    if (etat == 2 && index >= 0) {
        // Posted: the width is computed once the double click's own handling is over.
        FIndexRedim = index;
        // Columns may disappear before the queued call runs, hence the second test of the index;
        // with the grid as context, Qt drops the call if the grid has gone.
        QMetaObject::invokeMethod(
            this, [this, index] { if (index < FColCount) CalculerLargeurAuto(index, true); }, Qt::QueuedConnection);
        // The release that ends this double click is not passed to the owner; MouseUp lowers the
        // flag again.
        FSansRelaisMouseUp = true;
        return;
    }
    MouseDown(AEvent->button(), AEvent->modifiers(), p.x(), p.y(), true);
}

// ---------------------------------------------------------------- helpers

QSize TVelloriaListe::ToleranceClic() const
{
    // A tolerance set on the grid takes precedence. Otherwise Qt's double-click distance is used,
    // at least 1, because with 0 the strict comparison in DansToleranceClic would reject even the
    // pressed point.
    if (FToleranceClic.isValid() && !FToleranceClic.isEmpty()) return FToleranceClic;
    const int d = std::max(1, QGuiApplication::styleHints()->mouseDoubleClickDistance());
    return {d, d};
}

// A press point of (-1, -1) means no press is known, and nothing is then within tolerance. The
// limit itself is outside: with a tolerance of 5, an offset of 4 is still a click and 5 is a drag.
bool TVelloriaListe::DansToleranceClic(int32_t X, int32_t Y) const
{
    if (FPointAppui.X == -1 && FPointAppui.Y == -1) return false;
    const QSize t = ToleranceClic();
    return std::abs(X - FPointAppui.X) < t.width() && std::abs(Y - FPointAppui.Y) < t.height();
}

bool TVelloriaListe::DebuterAppui(int32_t X, int32_t Y)
{
    // During an edit the click merely brings the focus back to the grid; the false result makes
    // MouseDown stop there.
    if (FEditionEnCours) {
        SetFocusSiPossible(this);
        return false;
    }
    ReinitialiserRechercheFrappe();
    // (-1, -1) means that no cell has been dragged over since this press.
    FCelluleGlissee = {-1, -1};
    FPointAppui = {X, Y};
    // Without the focus the grab is given back at once (Qt ends it at the release).
    return SetFocusSiPossible(this);
}

void TVelloriaListe::RelacherControlesDessines()
{
    for (TDrawControl* c : FControlesDessines) c->Relacher();
}

void TVelloriaListe::ClicControleDessine(TDrawControl* AControle, int32_t X, int32_t Y)
{
    // The control acts first, whether or not a handler is set for the grid.
    AControle->Click(X, Y);
    if (!OnDrawControlClick) return;
    const TListCoord cell = MouseCoord(X, Y);
    uint32_t article = 0;
    // Outside the rows the handler receives article 0, and outside the columns a null column.
    if (cell.Y >= 0) GetNumeroArticle(cell.Y, article, false);
    OnDrawControlClick(AControle, article, cell.X >= 0 ? ColonneAffichee(cell.X) : nullptr);
}

void TVelloriaListe::Click()
{
    FOwner->DoOnClick();
}

// ---------------------------------------------------------------- HTML cells

bool TVelloriaListe::TesterNoeudHtml(THtmlDocument* ADocument, int32_t X, int32_t Y, TRelaisNoeudHtml AEvenement)
{
    // Returns true when the document has content under the point, which means that the owner has
    // been told; callers use this to stop looking.
    if (!ADocument) return false;
    std::vector<THtmlBlock*> blocs;
    std::vector<THtmlInLine*> inlines;
    ADocument->GetContentsAt({X, Y}, blocs, inlines);
    if (blocs.empty() && inlines.empty()) return false;
    const TListCoord cell = MouseCoord(X, Y);
    (FOwner->*AEvenement)(cell.X, cell.Y, cell.X >= 0 ? ColonneAffichee(cell.X) : nullptr, blocs, inlines);
    return true;
}

bool TVelloriaListe::TesterNoeudsHtml(int32_t X, int32_t Y, TRelaisNoeudHtml AEvenement)
{
    // A copy: the owner's handler may paint, which makes the list again.
    const QList<THtmlDocument*> documents = FDessin->DocumentsHTML();
    for (THtmlDocument* d : documents)
        if (TesterNoeudHtml(d, X, Y, AEvenement)) return true;
    return false;
}

bool TVelloriaListe::BoutonHtmlSous(int32_t X, int32_t Y, THtmlInLine*& AInline)
{
    AInline = nullptr;
    std::vector<THtmlBlock*> blocs;
    std::vector<THtmlInLine*> inlines;
    for (THtmlDocument* d : FDessin->DocumentsHTML()) {
        d->GetContentsAt({X, Y}, blocs, inlines);
        // A document with no inline content under the point is passed over. The first one that has
        // some decides: without an input field among it, the answer is no.
        if (inlines.empty()) continue;
        for (THtmlInLine* i : inlines)
            if (i->InLineType() == TypeHtmlInLine::hiInput) {
                AInline = i;
                return true;
            }
        return false;
    }
    return false;
}

THtmlContent* TVelloriaListe::LienHtmlSous(int32_t X, int32_t Y) const
{
    for (const THtmlDocument* d : FDessin->DocumentsHTML())
        if (THtmlContent* lien = LienDuDocument(*d, X, Y)) return lien;
    return nullptr;
}

// ---------------------------------------------------------------- mouse-down

void TVelloriaListe::MouseDown(Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, int32_t X, int32_t Y, bool ADouble)
{
    // Forgotten before anything else, so that a control from an earlier press does not receive the
    // moves of this one.
    FControleEnfonce = nullptr;
    FermerMessageTransitoire();
    if (FOwner->ModeTableur() && AButton == Qt::LeftButton) FOwner->SelectionEnCours();
    int32_t etatBord = 0, index = -1, pos = 0, decalage = 0;
    TInfoDessinListe info;
    EtatRedimensionnement(X, Y, etatBord, index, pos, decalage, info);
    // A border goes before the drawn controls, so a column can still be resized where a control
    // touches its edge.
    if (etatBord == 0 && !FOwner->ModeTableur()) {
        // The controls receive the grid's origin on the screen before the hit test and the click
        // that follow.
        const QPoint o = mapToGlobal(QPoint(0, 0));
        for (TDrawControl* c : FControlesDessines) c->SetPointReference({o.x(), o.y()});
        // An inactive control does not stop the press, which goes on to the cell beneath it.
        if (TDrawControl* c = ControleEnPoint(X, Y, ToutesZones, false); c && c->GetActif()) {
            // The left button alone is passed to the control, but a press with another button ends
            // here too.
            if (AButton == Qt::LeftButton) c->MouseDown(EtatTouches(AButton, AShift, ADouble), X, Y);
            if (c->AccepteCapture()) FControleEnfonce = c;
            // Records the press point, without which MouseUp could not tell a click on the control
            // from a drag.
            DebuterAppui(X, Y);
            return;
        }
        // An input field of an HTML cell is the cell's own: the grid leaves it alone.
        THtmlInLine* entree = nullptr;
        if (BoutonHtmlSous(X, Y, entree)) return;
    }
    QString recherche;
    // A quick search left open with no text is closed by the click, and the click does nothing
    // else.
    if (FOwner->RechercheRapideOuverte() && FOwner->TexteRechercheRapide(recherche) && recherche.isEmpty()) {
        FOwner->FermerRechercheRapide();
        return;
    }
    FOwner->BeforeMouseDown(AButton, AShift, X, Y);
    if (!DebuterAppui(X, Y)) return;
    FEtatSaisie = 0;

    if (AButton == Qt::LeftButton) {
        // an edit that the click starts runs a loop in which the grid may go
        QPointer<TVelloriaListe> grille(this);
        // Once this returns, the guard has to be tested before any member is used, since the grid
        // may have been destroyed meanwhile.
        const bool suite = MouseDownGauche(AShift, X, Y, ADouble);
        if (!grille || !suite) return;
    } else if (AButton == Qt::RightButton && FSelectionClicDroit) {
        const TListCoord cell = MouseCoord(X, Y);
        if (cell.X >= 0 && cell.Y >= 0) {
            if (FOptions.Contient(TListOption::goCellSelect)) {
                // A right click inside the selection keeps it, so that an action on several cells
                // still applies to them. For merged cells, the first cell of the merge is the one
                // looked up.
                if (!FCellulesSelectionnees.Contains(DebutFusion(cell))) SelectionnerCellule(cell);
            } else if (cell.Y >= FFixedRows && !EstLigneSelectionnee(cell.Y - FFixedRows + 1)) {
                SelectionnerLigneSeule(cell);
            }
        }
    }
    SetFocusSiPossible(this);
    try {
        FOwner->MouseDownListe(AButton, AShift, X, Y);
    } catch (...) {
        // The owner's handler does not stop the grid.
    }
}

// False: the handler ends here (what ran has already run).
bool TVelloriaListe::MouseDownGauche(Qt::KeyboardModifiers AShift, int32_t X, int32_t Y, bool ADouble)
{
    int32_t etat = 0, index = -1, pos = 0, decalage = 0;
    TInfoDessinListe info;
    EtatRedimensionnement(X, Y, etat, index, pos, decalage, info);
    // The press only prepares the resize; MouseMove starts it once the pointer leaves the
    // tolerance. Returning false keeps MouseDown from taking the press further, so the owner does
    // not hear of it.
    if (etat == 1 || etat == 2) {
        FEtatListe = uint8_t(etat);
        FIndexRedim = index;
        FPosRedim = pos;
        FDecalageRedim = decalage;
        FRedimCommence = false;
        return false;
    }
    const TListCoord cell = CalcCoordFromPoint(X, Y, info);
    if (cell.X < 0 || cell.Y < 0) return false;

    // In-place editing: the check column edits its row at once; an edit click edits the cell.
    const bool ligneCreation = FOkTOptions.Contient(TOkTOption::AvecCreation) && cell.Y == FFixedRows - 1;
    if (AvecColonneCoche && cell.X == 0 && !ligneCreation && EditerLigne(cell)) return false;
    // Clicks with Shift, Ctrl or Alt are left to the selection and do not start an edit.
    if (FOkTOptions.Contient(TOkTOption::AvecModification) && Editable && cell.Y >= FFixedRows
        && !(AShift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        TAbstractInfoColonne* colonne = ColonneAffichee(cell.X);
        uint32_t article = 0;
        TypeInfoCumul cumulEdition;
        if (colonne) GetNumeroArticle(cell.Y, article, false);
        // Group rows are excluded here because they have their own edit rules further down.
        if (colonne && !GetInfoCumulLigne(cell.Y, cumulEdition)) {
            const TypeActionEdition action = colonne->GetActionEdition(article, cell.X + 1);
            // The column's action has to match the kind of press: a column edited by double click
            // ignores the single click that comes before it.
            if (action == (ADouble ? TypeActionEdition::aeDblClick : TypeActionEdition::aeClick)) {
                // The row or cell is selected before the edit starts, and a row already selected
                // keeps the others selected with it.
                if (FOptions.Contient(TListOption::goCellSelect)) SelectionnerCellule(cell);
                else if (!EstLigneSelectionnee(cell.Y - FFixedRows + 1)) SelectionnerLigneSeule(cell);
                EditerLigne(cell);
                // No member is touched after the edit, which may have destroyed the grid; the
                // caller tests for that.
                return true;
            }
        }
    }

    // Group rows.
    TypeInfoCumul cumul;
    if (cell.Y >= FFixedRows && GetInfoCumulLigne(cell.Y, cumul)) {
        // Tells the owner and returns false, so that MouseDown does not tell it a second time.
        auto relais = [&] {
            try {
                FOwner->MouseDownListe(Qt::LeftButton, AShift, X, Y);
            } catch (...) {
            }
            return false;
        };
        TypeBoutonCumul bouton{};
        if (BoutonCumulSous(cumul, X, bouton) >= 0) return relais();   // the button acts on mouse-up
        const bool fleche = SurZoneFleche(cumul, X);
        // The arrow is left out because MouseUpNormal gives it to ClicFlecheCumul on the release.
        // An editable group keeps its double click for the edit below.
        if (ADouble && cumul.EstDeployable() && !cumul.OptionsCumul.Contient(TypeOptionCumul::ocEditable) && !fleche) {
            BasculerCumul(cumul, !cumul.FEstDeploye);
            return relais();
        }
        // An edit click: a group of the deepest level edits like a data row, except on a cell
        // that repeats the group's text; a group above it only when its options say so.
        TAbstractInfoColonne* colonne = ColonneAffichee(cell.X);
        if (!fleche && colonne && Editable && !(AShift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
            && colonne->GetActionEdition(cumul.NumeroArticle, cell.X + 1)
                   == (ADouble ? TypeActionEdition::aeDblClick : TypeActionEdition::aeClick)) {
            TypeInfoCumul cumulCellule;
            TypeInfosCell infosCellule;
            GetInfoCumulCellule(cell.X, cell.Y, cumulCellule, infosCellule);
            const bool repetee = cumulCellule.FCelluleCumul == TypeCelluleCumul::ccRepetition;
            // With a deepest level of 2, a level 2 group is edited unless the cell repeats its
            // text, while a level 1 group needs ocEditable.
            if ((cumul.FLevel >= cumul.FLevelMax && !repetee) || cumul.OptionsCumul.Contient(TypeOptionCumul::ocEditable)) {
                QPointer<TVelloriaListe> grille(this);
                EditerLigne(cell);
                // The owner is told after the edit, and only if the grid outlived it.
                return grille ? relais() : false;
            }
            // An edit click that the group does not allow ends here, without selecting it or
            // telling the owner.
            return false;
        }
        // The owner hears of the press, but a group that cannot be selected, or a press on its
        // arrow, leaves the selection unchanged.
        if (!cumul.OptionsCumul.Contient(TypeOptionCumul::ocSelectionnable) || fleche) return relais();
    }

    if (SelectionnerSurClic(cell, AShift)) {
        // When both options are set, dragging takes precedence over deletion.
        if (FOkTOptions.Contient(TOkTOption::AvecDragDrop)) FEtatSaisie = 64;
        else if (Editable && FOkTOptions.Contient(TOkTOption::AvecSuppression)) FEtatSaisie = 8;
        return true;
    }
    // Reached when the click has not been taken as a selection; presses to the left of the label's
    // first column do not open the creation row.
    if (ligneCreation && Editable && cell.X >= FColonneDebutLibelleCreation) {
        SaisirLigneCreation(cell.X);
        return true;
    } else if (cell.X < FFixedCols && cell.Y >= FFixedRows && FOptions.Contient(TListOption::goRowMoving)) {
        FEtatListe = 3;
        // Source and target start equal, and MouseUp moves nothing while they stay so.
        FIndexDeplacement = FPosDeplacement = cell.Y;
        FDeplacementCommence = false;
        RepeindreSynchrone();
        TRect r = BoxRect(info, 0, cell.Y, 0, cell.Y, true, false);
        // The marker spans the whole width of the grid and is widened by the thickness of a line,
        // so that it covers the row's borders as well.
        r.Left = 0;
        r.Right = width();
        r.Inflate(0, info.LargeurLigneH);
        FRectDeplacement = r;
    } else if (cell.Y < FFixedRows && cell.X >= FFixedCols && FOptions.Contient(TListOption::goColMoving)
               && FOwner->DoSurAutoriserDeplacementColonne(cell.X, cell.X)) {
        // State 4 mirrors state 3 for a column. The owner was first asked with the column as both
        // source and target, that is, whether it may be moved at all.
        FEtatListe = 4;
        FIndexDeplacement = FPosDeplacement = cell.X;
        FDeplacementCommence = false;
        TRect r = CellRect(cell.X, cell.Y, false);
        r.Top = 0;
        r.Bottom = height();
        r.Inflate(info.LargeurLigneV, 0);
        FRectDeplacement = r;
    }
    // A press that only prepares a move still returns true, so the focus is taken and the owner is
    // told.
    return true;
}

// ---------------------------------------------------------------- mouse-move

void TVelloriaListe::MouseMove(Qt::MouseButtons AButtons, Qt::KeyboardModifiers AShift, int32_t X, int32_t Y)
{
    FPositionSouris = {X, Y};
    TInfoDessinListe info;
    CalcDrawInfo(info);
    const TListCoord cell = CalcCoordFromPoint(X, Y, info);
    const bool gauche = AButtons.testFlag(Qt::LeftButton);

    // While a control is held the grid does nothing with the moves. The control itself hears of
    // those inside its bounds, but it stays held when the pointer leaves and can come back.
    if (gauche && FControleEnfonce) {
        if (FControleEnfonce->ContientPoint({X, Y})) {
            FControleEnfonce->MouseMove(EtatTouches(AButtons, AShift), X, Y);
            DemarrerMinuterie(MinuterieSurvol, DelaiMinuterie(MinuterieSurvol));
            if (FSurvolAffiche) update();
        }
        return;
    }

    const QSize tolerance = ToleranceClic();
    const bool dansTolerance = DansToleranceClic(X, Y);
    // Dragging selects a range only from state 0 or 5, so a resize or a move under way is not
    // disturbed.
    if (gauche && FOptions.Contient(TListOption::goRangeSelect) && !FEditionEnCours
        && FOkTOptions.Contient(TOkTOption::AvecMultiSelec) && !dansTolerance && cell.X >= 0 && cell.Y >= FFixedRows
        && (FEtatListe == 0 || FEtatListe == 5)) {
        if (FOptions.Contient(TListOption::goCellSelect)) {
            // The first cell reached is merely recorded; a block is selected once the pointer gets
            // to a different one. Recording (2, 3) and then reaching (4, 6) selects from the first
            // selected cell to (4, 6).
            if (FCelluleGlissee.X != -1 && !(FCelluleGlissee == cell) && FCellulesSelectionnees.Count() > 0) {
                SelectionnerBloc(FCellulesSelectionnees[0], cell);
                FEtatListe = 5;
            }
            FCelluleGlissee = cell;
        } else if (!FOkTOptions.Contient(TOkTOption::AvecSuppression) && !FOkTOptions.Contient(TOkTOption::AvecDragDrop)
                   && cell.Y != FCelluleGlissee.Y) {
            // Only the row is compared, so moving along the same row does not extend the selection
            // again.
            FCelluleGlissee = cell;
            if (FLignesSelectionnees.Count() > 0) EtendreSelectionLignes(cell);
            FEtatListe = 5;
        }
    }

    const bool appuiConnu = FPointAppui.X != -1 || FPointAppui.Y != -1;
    switch (FEtatListe) {
    case 1:
    case 2: {
        const bool ligne = FEtatListe == 1;
        // Only the axis being resized counts: a column does not start to resize because the
        // pointer drifted up or down.
        const bool horsAxe = appuiConnu && (ligne ? std::abs(Y - FPointAppui.Y) >= tolerance.height()
                                                  : std::abs(X - FPointAppui.X) >= tolerance.width());
        if (FRedimCommence || horsAxe) {
            // Once started, the resize follows the pointer even back inside the tolerance, so the
            // size can be brought close to the old one.
            FRedimCommence = true;
            FPosRedim = ligne ? Y : X;
            DessinerRedimensionnement();
            update();
        }
        break;
    }
    case 3:
    case 4: {
        const bool ligne = FEtatListe == 3;
        // A pointer outside the grid is brought back to its edge: with a width of 300, X = 340
        // becomes 299. The inner max keeps the upper bound from falling below the lower, which
        // std::clamp does not allow.
        const int32_t cx = std::clamp(X, 0, std::max(0, width() - 1)), cy = std::clamp(Y, 0, std::max(0, height() - 1));
        const TListCoord sous = CalcCoordFromPoint(cx, cy, info);
        if (sous.X >= 0 && sous.Y >= 0 && FOwner->DoSurAutoriserDeplacementColonne(FIndexDeplacement, sous.X)) {
            const int32_t candidat = ligne ? sous.Y : sous.X;
            const bool dansAxe = !appuiConnu || (ligne ? std::abs(Y - FPointAppui.Y) < tolerance.height()
                                                       : std::abs(X - FPointAppui.X) < tolerance.width());
            // Fixed cells are not targets. An unchanged target is ignored too, except for the
            // first time the pointer leaves the tolerance along the axis: that starts the move
            // while the target is still the source.
            const bool ignore = candidat < (ligne ? FFixedRows : FFixedCols)
                                || (candidat == FPosDeplacement && (FDeplacementCommence || dansAxe));
            if (!ignore) {
                if (FCellulesSelectionnees.Count() > 0) {
                    // The selected cells are held by coordinates, which the move would leave on
                    // other data.
                    FCellulesSelectionnees.Clear();
                    FOwner->SelectionChangee();
                }
                FDeplacementCommence = true;
                FPosDeplacement = candidat;
                update();
            }
        }
        break;
    }
    case 0:
        // A drag of rows from the mouse-down cell: once it starts, the drag manager has the mouse.
        if (gauche && appuiConnu && !dansTolerance && !FOptions.Contient(TListOption::goRangeSelect)
            && PreparerGlisser())
            return;
        break;
    default: break;
    }

    // HTML cells: a link shows the hand while Ctrl is held, as Ctrl+click follows it; the owner
    // is not told of moves over links.
    const bool ctrl = AShift.testFlag(Qt::ControlModifier);
    const QList<THtmlDocument*> documents = FDessin->DocumentsHTML();   // the owner's handler may paint
    for (THtmlDocument* d : documents) {
        if (THtmlContent* lien = LienDuDocument(*d, X, Y)) {
            // Without Ctrl no link is kept, so one remembered from an earlier move is dropped.
            FLienSurvole = ctrl ? lien : nullptr;
            // The hover still lights the link.
            SurvolSouris(AButtons, AShift, X, Y);
            // A drawn control under the pointer keeps its own cursor.
            if (!FControleSurvole) DefinirCurseur(ctrl ? crHandPoint : FOwner->NormalCursor());
            return;
        }
        // Stops at the first document with content under the point, so the owner receives one
        // event even where documents overlap.
        if (TesterNoeudHtml(d, X, Y, &TProprietaireGrilleListe::DoOnHtmlNodeMouseMove)) break;
    }
    // The pointer has left the link, or it would have returned above: the hand is taken away.
    if (FLienSurvole) {
        FLienSurvole = nullptr;
        DefinirCurseur(FOwner->NormalCursor());
    }

    FOwner->MouseMoveListe(AShift, X, Y);
    SurvolSouris(AButtons, AShift, X, Y);

    // Links and mail addresses show the hand while Ctrl is held.
    if (cell.X >= 0 && cell.Y >= FFixedRows && (AShift.testFlag(Qt::ControlModifier) || FCurseur == crHandPoint)) {
        // Worked out only with Ctrl held or the hand showing, which spares an ordinary move the
        // cost of reading the cell.
        TypeInfosCell infos;
        const bool lien = GetInfosCellule(cell.X, cell.Y, CellRect(cell.X, cell.Y), infos)
                          && (infos.FDrawCell == TypeDrawCell::dwMail || infos.FDrawCell == TypeDrawCell::dwLink);
        if (lien && AShift.testFlag(Qt::ControlModifier)) DefinirCurseur(crHandPoint);
        else if (FCurseur == crHandPoint) DefinirCurseur(FOwner->NormalCursor());
    }
}

// ---------------------------------------------------------------- mouse-up

void TVelloriaListe::DeplacerColonneAffichee(int32_t ADe, int32_t AVers)
{
    TAbstractInfoColonne* colonne = FColonnesAffichees.Items(ADe);
    if (!colonne || AVers < 0 || AVers >= FColonnesAffichees.Count()) return;
    // The target index is meant for the list without the column. Moving A from 0 to 2 in A B C D
    // gives B C D, then B C A D.
    FColonnesAffichees.Extract(colonne);
    FColonnesAffichees.Insert(AVers, colonne);
    // Among all the columns, it goes next to the shown column it now follows or precedes.
    FToutesColonnes.Extract(colonne);
    // Hidden columns are in this list alone, so the shown neighbour gives the place. With h hidden
    // in A h B C D, moving A before D gives h B C A D. The next shown column is tried first, then
    // the previous one, then the end of the list.
    if (TAbstractInfoColonne* suivante = FColonnesAffichees.Items(AVers + 1))
        FToutesColonnes.Insert(std::max(0, FToutesColonnes.IndexOf(suivante)), colonne);
    else if (TAbstractInfoColonne* precedente = FColonnesAffichees.Items(AVers - 1))
        FToutesColonnes.Insert(FToutesColonnes.IndexOf(precedente) + 1, colonne);
    else
        FToutesColonnes.Add(colonne);
}

// Gives the pixel where a column or row starts, as scrolled now. Fixed or scrolled-out indexes are
// counted from 0; the others start after the fixed part, from the first one showing.
int32_t TVelloriaListe::DebutEcran(bool AColonne, int32_t AIndex) const
{
    TInfoDessinListe info;
    CalcDrawInfo(info);
    const int32_t fixes = AColonne ? FFixedCols : FFixedRows;
    const int32_t premier = AColonne ? FTopLeft.X : FTopLeft.Y;
    const int32_t ligne = AColonne ? info.LargeurLigneV : info.LargeurLigneH;
    auto taille = [&](int32_t i) { return AColonne ? ColWidth(i) : RowHeight(i); };
    int32_t x = 0, debut = 0;
    if (AIndex < premier || AIndex < fixes) {
        debut = 0;
    } else {
        x = AColonne ? info.LimiteFixeX : info.LimiteFixeY;
        debut = premier;
    }
    // A hidden one adds neither its size nor a line. With the fixed part ending at 30, the first
    // index at 4, sizes 50 and 80 and lines of 1, index 6 starts at 30 + 51 + 81 = 162.
    for (int32_t i = debut; i < AIndex; ++i)
        if (taille(i) > 0) x += taille(i) + ligne;
    return x;
}

void TVelloriaListe::MouseUp(Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, int32_t X, int32_t Y)
{
    // Read before anything is reset: the title test runs after the press point has been forgotten
    // and relies on this value.
    const bool dansTolerance = DansToleranceClic(X, Y);
    const uint8_t etat = FEtatListe;
    // States 3 and 4 count only if the move really began, so a plain click on the title of a
    // movable column still sorts.
    const bool finRedimOuDeplacement = etat == 1 || etat == 2 || ((etat == 3 || etat == 4) && FDeplacementCommence);

    auto testTitre = [&] {
        if (finRedimOuDeplacement || AButton != Qt::LeftButton || !dansTolerance || FOwner->NombreTris() <= 0) return;
        TInfoDessinListe info;
        CalcDrawInfo(info);
        // With a creation row, which is also fixed, only the titles' height counts; a click in
        // that row must not sort.
        const int32_t limite = FOkTOptions.Contient(TOkTOption::AvecCreation) ? HauteurTitres(info) : info.LimiteFixeY;
        if (Y < 0 || Y >= limite) return;
        const TListCoord cell = CalcCoordFromPoint(X, std::max(0, std::min(Y, info.LimiteFixeY - 1)), info);
        if (TAbstractInfoColonne* c = cell.X >= 0 ? ColonneAffichee(cell.X) : nullptr) FOwner->ClicTitreTri(c->Nom, X, Y);
    };
    // Resets the state before the title test, so a sort started by the click finds the grid idle.
    auto finCalme = [&](bool ATitre) {
        FSansRelaisMouseUp = false;
        FEtatListe = 0;
        OublierPointAppui();
        RelacherControlesDessines();
        if (ATitre) testTitre();
    };
    auto finComplete = [&] {
        // The owner is told before the reset, unless the double click on a border asked for
        // silence.
        if (!FSansRelaisMouseUp) FOwner->MouseUpListe(AButton, AShift, X, Y);
        finCalme(true);
    };

    // In spreadsheet mode the release sends the figures of the selection and handles titles;
    // controls, links and resizing are not looked at.
    if (FOwner->ModeTableur()) {
        EnvoyerSelectionStats();
        finCalme(true);
        return;
    }
    if (dansTolerance) {
        // A release near the press point is a click on the control under it, even if that control
        // did not ask for the capture.
        if (TDrawControl* c = ControleEnPoint(X, Y, ToutesZones, false)) {
            ClicControleDessine(c, X, Y);
            FControleEnfonce = nullptr;
            // No title test here, so a click on a control drawn in a title does not sort the
            // column as well.
            finCalme(false);
            return;
        }
    } else if (FControleEnfonce) {
        // After a drag, the held control gets the release wherever the pointer is, so that it can
        // finish what it began.
        if (AButton == Qt::LeftButton) FControleEnfonce->MouseUp(EtatTouches(AButton, AShift), X, Y);
        FControleEnfonce = nullptr;
        update();
        finCalme(false);
        return;
    }
    FControleEnfonce = nullptr;

    if (etat == 1 || etat == 2) {
        // The border was pressed but not dragged: the size stays the same and the owner is not
        // told.
        if ((FPointAppui.X == -1 && FPointAppui.Y == -1) || !FRedimCommence) {
            FRedimCommence = false;
            EffacerSurcouche();
            update();
            finCalme(true);
            return;
        }
        const bool colonne = etat == 2;
        // The size is the distance from the start of the column or row to the last dragged
        // position: a start at 162 and a position of 250 give 88.
        const int32_t etendue = FPosRedim - DebutEcran(colonne, FIndexRedim);
        // A width of 1 pixel or less keeps the old one: the column would be lost to the eye.
        if (etendue > 1) {
            if (colonne) SetColWidths(FIndexRedim, etendue);
            else SetRowHeights(FIndexRedim, etendue);
        }
        FRedimCommence = false;
        EffacerSurcouche();
        update();
        finComplete();
        return;
    }
    if (etat == 3 || etat == 4) {
        if (FIndexDeplacement != FPosDeplacement && FDeplacementCommence) {
            const int32_t de = FIndexDeplacement, vers = FPosDeplacement;
            // The current index moves with the moved one; those in between shift towards the source.
            auto renumeroter = [&](int32_t ACourant) {
                // For a move from 1 to 3: 1 becomes 3, 2 becomes 1, 3 becomes 2, and the others
                // keep their number.
                if (ACourant == de) return vers;
                if (de < vers && ACourant > de && ACourant <= vers) return ACourant - 1;
                if (de > vers && ACourant >= vers && ACourant < de) return ACourant + 1;
                return ACourant;
            };
            if (etat == 4) {
                // The widths are held by index, apart from the columns, so both have to make the
                // same move or the columns would take each other's widths.
                FColWidths.DeplacerTaille(de, vers);
                DeplacerCourante(renumeroter(FCourante.X), FCourante.Y, true);
                DeplacerColonneAffichee(de, vers);
                // Told last, when the widths, the current cell and the column order already agree.
                FOwner->DoOnColumnMoved(de, vers);
            } else {
                FRowHeights.DeplacerTaille(de, vers);
                RowHeightsChanged();
                DeplacerCourante(FCourante.X, renumeroter(FCourante.Y), true);
                FOwner->DoOnRowMoved(de, vers);
            }
            InvaliderListe();
            RepeindreSynchrone();
        }
        // Lowered even when nothing was moved, so that the next press starts afresh.
        FDeplacementCommence = false;
        finComplete();
        return;
    }
    MouseUpNormal(AButton, AShift, X, Y);
    finComplete();
}

void TVelloriaListe::MouseUpNormal(Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, int32_t X, int32_t Y)
{
    const TListCoord cell = MouseCoord(X, Y);
    const bool shift = AShift.testFlag(Qt::ShiftModifier), ctrl = AShift.testFlag(Qt::ControlModifier);
    // A plain click inside a multiple selection reduces it to the clicked row or cell. Waiting for
    // the release lets a press followed by a drag beyond the tolerance keep the whole selection.
    if (FOkTOptions.Contient(TOkTOption::AvecMultiSelec) && FOkTOptions.Contient(TOkTOption::AvecDragMulti) && !shift
        && !ctrl && !FOptions.Contient(TListOption::goRangeSelect) && AButton == Qt::LeftButton
        && DansToleranceClic(X, Y) && cell.X >= 0 && cell.Y >= FFixedRows) {
        if (FOptions.Contient(TListOption::goCellSelect)) {
            const TListCoord debut = DebutFusion(cell);
            if (!(FCellulesSelectionnees.Count() == 1 && FCellulesSelectionnees[0] == debut)) SelectionnerCellule(debut);
        } else if (!(FLignesSelectionnees.Count() == 1 && EstLigneSelectionnee(cell.Y - FFixedRows + 1))) {
            SelectionnerLigneSeule(cell);
        }
    }
    if (AButton != Qt::LeftButton) {
        // Other buttons reach the HTML content, but do not open links or act on groups.
        TesterNoeudsHtml(X, Y, &TProprietaireGrilleListe::DoOnHtmlNodeMouseUp);
        return;
    }
    TypeInfoCumul cumul;
    if (cell.Y >= FFixedRows && GetInfoCumulLigne(cell.Y, cumul)) {
        // The arrow is tried before the buttons, and once it takes the click nothing else does.
        if (ClicFlecheCumul(cumul, X)) return;
        TypeBoutonCumul bouton{};
        const int32_t place = BoutonCumulSous(cumul, X, bouton);
        if (OnBoutonCumulClick && place >= 0) {
            const TRect cellule = CellRect(0, cell.Y, false);
            const int32_t taille = LargeurBoutonCumul();
            const int32_t x = XBoutonCumul(cumul, place);
            // Centres the button in the row: a top of 100, a height of 30 and a size of 16 give
            // 107. The handler receives this rectangle in the grid's own coordinates.
            const int32_t y = cellule.Top + (cellule.Height() - taille) / 2;
            OnBoutonCumulClick(this, cumul.NumeroArticle, bouton, Rect(x, y, x + taille, y + taille));
            FEditionEnCours = false;
        }
        // A click on a group row ends here even if it hit no button, so the links of its cells are
        // not followed.
        return;
    }
    // The link under the pointer now: Ctrl may have been pressed since the last move.
    FLienSurvole = ctrl ? LienHtmlSous(X, Y) : nullptr;
    if (!FLienSurvole) {
        // HTML content under the point takes the click first; the link or mail address of an
        // ordinary cell needs Ctrl and no such content.
        if (!TesterNoeudsHtml(X, Y, &TProprietaireGrilleListe::DoOnHtmlNodeMouseUp) && ctrl) OuvrirLienCellule(X, Y);
        return;
    }
    // Addresses from the data: the open service takes web and mail addresses only.
    const QString adresse = FLienSurvole->URL();
    // The owner may refuse by setting this to false. The address was copied beforehand, so what
    // the handler does to the document does not change what is opened.
    bool executer = true;
    FOwner->DoOnHtmlBeforeBrowse(cell.X, cell.Y, FLienSurvole, executer);
    if (executer) OuvrirUrl(adresse);
}

void TVelloriaListe::OuvrirLienCellule(int32_t X, int32_t Y)
{
    const TListCoord cell = MouseCoord(X, Y);
    if (cell.X < 0 || cell.Y < FFixedRows) return;
    TypeInfosCell infos;
    // A cell without information or text has nothing to open.
    if (!GetInfosCellule(cell.X, cell.Y, CellRect(cell.X, cell.Y), infos) || infos.FTexte.isEmpty()) return;
    if (infos.FDrawCell == TypeDrawCell::dwMail) {
        // Only addresses go to the mail program: a text from the data could carry parameters
        // ("?attach=...") after them.
        const QString texte = infos.FTexte.trimmed();
        // The text is accepted or refused as a whole: one malformed address in the list and
        // nothing is opened.
        if (!TOutilsAdresseMail::SontCorrectementFormees(texte)) return;
        QStringList adresses;
        // Addresses separated by semicolons in the cell are joined by commas, as mailto expects.
        // Each is percent-encoded except for "@", so a "?" becomes %3F and cannot start the
        // parameters.
        for (const QString& a : texte.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            adresses.append(QString::fromLatin1(QUrl::toPercentEncoding(a.trimmed(), "@")));
        OuvrirUrl(QStringLiteral("mailto:") + adresses.join(QLatin1Char(',')));
    } else if (infos.FDrawCell == TypeDrawCell::dwLink) {
        // Stays 0 if the row has no article, and the procedure is then called with 0.
        uint32_t article = 0;
        GetNumeroArticle(cell.Y, article, false);
        // A procedure supplied with the cell takes the link over; otherwise the text itself is
        // opened as an address.
        if (infos.FLinkProc) infos.FLinkProc(article, infos.FTexte);
        else OuvrirUrl(infos.FTexte);
    }
}
