// The keys of the grid: moves of the current cell and of the selection, group rows opened and
// closed with Left and Right, and the typed search that jumps to the row whose sort-column cell
// matches the characters typed.
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"

#include "CommunProduits/Affichage/controles/UtilitairesControles.h"
#include "database/CustomXi.h"
#include "database/IndexXi.h"
#include "database/XiClientServeur.h"
#include "serialisation/options/OptionsLibrairies.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QScopeGuard>
#include <algorithm>

// ---------------------------------------------------------------- Qt's keys

uint16_t TVelloriaListe::ToucheVirtuelle(int AQtKey, Qt::KeyboardModifiers AModifiers)
{
    // Pad keys are tried first because their digits and operators have codes of their own: 7 on
    // the pad gives vkPaveNum0 + 7, while 7 on the main row falls through to the digit test
    // further down and keeps Qt's value, 55.
    if (AModifiers.testFlag(Qt::KeypadModifier)) {
        if (AQtKey >= Qt::Key_0 && AQtKey <= Qt::Key_9) return uint16_t(vkPaveNum0 + (AQtKey - Qt::Key_0));
        switch (AQtKey) {
        case Qt::Key_Asterisk: return 106;
        case Qt::Key_Plus: return 107;
        case Qt::Key_Minus: return 109;
        case Qt::Key_Period:
        case Qt::Key_Comma: return 110;
        case Qt::Key_Slash: return 111;
        default: break;   // the pad's navigation keys are the ordinary ones
        }
    }
    switch (AQtKey) {
    case Qt::Key_Backspace: return vkRetourArriere;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return vkTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vkEntree;
    case Qt::Key_Shift: return vkShift;
    case Qt::Key_Control: return vkControl;
    case Qt::Key_Alt: return vkMenu;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return vkEchap;
    case Qt::Key_Space: return vkEspace;
    case Qt::Key_PageUp: return vkPageHaut;
    case Qt::Key_PageDown: return vkPageBas;
    case Qt::Key_End: return vkFin;
    case Qt::Key_Home: return vkDebut;
    case Qt::Key_Left: return vkGauche;
    case Qt::Key_Up: return vkHaut;
    case Qt::Key_Right: return vkDroite;
    case Qt::Key_Down: return vkBas;
    case Qt::Key_Print: return 44;
    case Qt::Key_Insert: return vkInser;
    case Qt::Key_Delete: return vkSuppr;
    case Qt::Key_Meta: return 91;
    case Qt::Key_Menu: return 93;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    default: break;
    }
    // Qt numbers digits and letters by their ASCII capitals, so Key_A is already 65 with or
    // without Shift and needs no table.
    if ((AQtKey >= Qt::Key_0 && AQtKey <= Qt::Key_9) || (AQtKey >= Qt::Key_A && AQtKey <= Qt::Key_Z))
        return uint16_t(AQtKey);
    if (AQtKey >= Qt::Key_F1 && AQtKey <= Qt::Key_F24) return uint16_t(vkF1 + (AQtKey - Qt::Key_F1));
    // Zero means the key has no code: keyPressEvent then skips KeyDown but still sends the key's
    // characters to KeyPress.
    return 0;
}

// One Qt press becomes one KeyDown, then one KeyPress for each character of its text. Both take
// their argument by reference and zero it to say that the key is used up; the event is accepted as
// soon as one of them has done so, and otherwise may go on to the parent widget.
void TVelloriaListe::keyPressEvent(QKeyEvent* AEvent)
{
    FModificateurs = AEvent->modifiers();
    // Repeats are left out so that the modifiers stay those of the first press: if Ctrl is let go
    // while C is still held, the repeated C no longer carries Ctrl and would erase it here.
    if (!AEvent->isAutoRepeat()) {
        FToucheEnfoncee = AEvent->key();
        FModificateursEnfoncee = AEvent->modifiers();
    }
    // Shift+F10 asks for the context menu as the menu key does.
    if (AEvent->key() == Qt::Key_F10 && (AEvent->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier) {
        const QRect r = rect();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, r.center(), mapToGlobal(r.center()), AEvent->modifiers());
        QCoreApplication::sendEvent(this, &menu);
        AEvent->accept();
        return;
    }
    const Qt::KeyboardModifiers shift = AEvent->modifiers() & ~Qt::KeypadModifier;
    // The pad modifier is needed to choose the code but is stripped from what KeyDown receives, so
    // a pad key and its ordinary twin show the same modifiers.
    uint16_t touche = ToucheVirtuelle(AEvent->key(), AEvent->modifiers());
    bool prise = false;
    if (touche != 0) {
        KeyDown(touche, shift);
        prise = touche == 0;
    }
    // The characters follow the key, as their own message would.
    for (const QChar c : AEvent->text()) {
        QChar k = c;
        KeyPress(k);
        prise = prise || k.isNull();
    }
    AEvent->setAccepted(prise);
}

void TVelloriaListe::keyReleaseEvent(QKeyEvent* AEvent)
{
    FModificateurs = AEvent->modifiers();
    // A held key repeats its release: each shortcut acts once, when the key is let go.
    if (AEvent->isAutoRepeat()) {
        AEvent->ignore();
        return;
    }
    // The modifiers of the key's press: Ctrl let go first still makes Ctrl+C a copy.
    Qt::KeyboardModifiers modificateurs = AEvent->modifiers();
    // Only the last key pressed is remembered. After Ctrl then C, the release of Ctrl does not
    // match and leaves the memory intact for the release of C.
    if (AEvent->key() == FToucheEnfoncee) {
        modificateurs |= FModificateursEnfoncee;
        FToucheEnfoncee = 0;
    }
    uint16_t touche = ToucheVirtuelle(AEvent->key(), modificateurs);
    KeyUp(touche, modificateurs & ~Qt::KeypadModifier);
    AEvent->setAccepted(touche == 0);
}

// ---------------------------------------------------------------- selectable rows

bool TVelloriaListe::LigneSelectionnableSuivante(TListCoord& ACell) const
{
    const int32_t depart = ACell.Y;
    // The loop stops on the last row without testing it, so the condition below tests it, and also
    // refuses a start that was already the last row. A selectable row of zero height ends the
    // search without success; it is not stepped over.
    int32_t y = ACell.Y + 1;
    while (y < FRowCount - 1 && !LigneSelectionnable({ACell.X, y}, false)) ++y;
    if (y >= FRowCount || RowHeight(y) == 0 || !LigneSelectionnable({ACell.X, y}, false)) {
        ACell.Y = depart;
        return false;
    }
    ACell.Y = y;
    return true;
}

// Mirror of LigneSelectionnableSuivante: the scan goes up and stops at FFixedRows, so a title row
// is never returned. On failure ACell keeps its row and the result is false.
bool TVelloriaListe::LigneSelectionnablePrecedente(TListCoord& ACell) const
{
    const int32_t depart = ACell.Y;
    int32_t y = ACell.Y - 1;
    while (y > FFixedRows && !LigneSelectionnable({ACell.X, y}, false)) --y;
    if (y < FFixedRows || RowHeight(y) == 0 || !LigneSelectionnable({ACell.X, y}, false)) {
        ACell.Y = depart;
        return false;
    }
    ACell.Y = y;
    return true;
}

// The typed search works on the column of the first sort criterion, whatever the current column.
// Without a sort, or with an unnamed sort column, the result is null and KeyPress gives up its
// automatic search.
TAbstractInfoColonne* TVelloriaListe::GetColonneRechercheFrappe() const
{
    if (FOwner->NombreTris() <= 0) return nullptr;
    const QString nom = FOwner->NomColonneTri(1);
    return nom.isEmpty() ? nullptr : GetInfoColonneAfficheeParNom(nom);
}

bool TVelloriaListe::TriDecroissant() const
{
    return FInterfaceurListe && FInterfaceurListe->GetSensTri()[0] == -1;
}

// ---------------------------------------------------------------- key down

bool TVelloriaListe::CibleCumul(uint16_t AKey, TListCoord& ACible)
{
    // Left closes an open group, and from any other row goes to the parent. Right opens a closed
    // group, and otherwise goes to the first child. ACible changes only for a move to another row;
    // opening or closing leaves it alone. A row without a record or group information does
    // nothing.
    uint32_t article = 0;
    if (!GetNumeroArticle(ACible.Y, article, true)) return false;
    TypeInfoCumul info;
    if (!GetInfoCumulLigne(ACible.Y, info)) return false;
    TIndexXi* index = FInterfaceurListe->GetIndexTri();
    const bool ouvrable = info.EstDeployable();
    if (AKey == vkGauche) {
        if (ouvrable && info.FEstDeploye) return BasculerCumul(info, false);
        const uint32_t parent = FInterfaceurListe->GetNumeroParent(article);
        if (parent == 0) return false;
        // Index positions count from 1 and rows from 0 with the titles included: with two title
        // rows, position 5 is row 5 + 2 - 1 = 6. A position of zero or less leaves the target
        // where it is.
        const int32_t p = index->PositionDeNumero(parent);
        if (p > 0) ACible.Y = p + FFixedRows - 1;
        return true;
    }
    if (ouvrable && !info.FEstDeploye) return BasculerCumul(info, true);
    const QList<uint32_t> fils = FInterfaceurListe->GetListeFils(article, true, true);
    if (fils.isEmpty()) return false;
    const int32_t p = index->PositionDeNumero(fils.first());
    if (p > 0) ACible.Y = p + FFixedRows - 1;
    return true;
}

// The target cell is worked out first without moving anything; then the selection, the scrolling
// and the current cell follow in that order. AKey is zeroed once the move is made, and keeps its
// code when the target is the current cell.
void TVelloriaListe::KeyDown(uint16_t& AKey, Qt::KeyboardModifiers AShift)
{
    // The owner sees the key before the grid and works on a wider copy that is written back, so it
    // can replace the key or cancel it with zero.
    int32_t touche = AKey;
    FOwner->DoOnKeyDown(touche, AShift);
    AKey = uint16_t(touche);
    // A grid with no data row uses up the key here. The code below counts on at least one data
    // row: its row limits run from FFixedRows to FRowCount - 1 and would otherwise be inverted.
    if (!AccepterTouche(AKey, AShift) || FFixedRows >= FRowCount) {
        AKey = 0;
        return;
    }
    // The Ctrl key alone shows the locator of the hovered cell.
    if (AKey == vkControl && AfficherLocalisateurSouris()) return;

    TListCoord cible = FCourante;
    TListCoord coin = FTopLeft;
    TInfoDessinListe info;
    CalcDrawInfo(info);
    const TListCoord page = NombreVisibles(info);
    const bool ctrl = AShift.testFlag(Qt::ControlModifier), shift = AShift.testFlag(Qt::ShiftModifier);
    const bool modeCellule = FOptions.Contient(TListOption::goCellSelect);
    // The range test takes in the four arrows because their codes follow one another from vkGauche
    // to vkBas. Home and End are not part of it.
    if (shift && (AKey == vkPageHaut || AKey == vkPageBas || (AKey >= vkGauche && AKey <= vkBas))) FEtatListe = 5;

    if (ctrl) {
        switch (AKey) {
        // With Ctrl the page keys stay within the view: they go to its top row and to its last
        // complete row, where the plain keys move by a page.
        case vkPageHaut: cible.Y = FTopLeft.Y; break;
        case vkPageBas: cible.Y = info.DerniereLigneComplete; break;
        case vkFin: cible = {FColCount - 1, FRowCount - 1}; break;
        case vkDebut: cible = {FFixedCols, FFixedRows}; break;
        case vkHaut: {
            // Computed for the top row, but nothing moves.
            TListCoord haut = FTopLeft;
            LigneSelectionnablePrecedente(haut);
            break;
        }
        case vkBas: {
            TListCoord bas = FTopLeft;
            LigneSelectionnableSuivante(bas);
            break;
        }
        default: break;
        }
    } else {
        switch (AKey) {
        case vkEchap:
            if (AvecEdition() && FEtatSaisie == 4) FOwner->SelectionChangee();
            break;
        // With one title row and pages of 12 rows, Page Up from row 30 gives 18, and from row 8
        // gives max(1, -4) = 1.
        case vkPageHaut: cible.Y = std::max(FFixedRows, cible.Y - page.Y); break;
        case vkPageBas: cible.Y = std::min(FRowCount - 1, cible.Y + page.Y); break;
        case vkFin:
            // End and Home travel along the row when cells are selected, and through the whole
            // list when rows are.
            if (modeCellule) cible.X = FColCount - 1;
            else cible.Y = FRowCount - 1;
            break;
        case vkDebut:
            if (modeCellule) cible.X = FFixedCols;
            else cible.Y = FFixedRows;
            break;
        case vkGauche:
            if (modeCellule) {
                // One column to the left, then the start of the span found there: a wide span
                // on the right must not make the step pass over narrower cells.
                const int32_t x = std::clamp(cible.X - 1, FFixedCols, std::max(FFixedCols, FColCount - 1));
                // With columns 2 to 4 merged, Left from column 5 looks at column 4 and lands on 2,
                // the start of the span. The second clamp keeps a span that starts among the fixed
                // columns from leading there.
                cible.X = std::clamp(DebutFusion({x, cible.Y}).X, FFixedCols, std::max(FFixedCols, FColCount - 1));
            } else {
                CibleCumul(AKey, cible);
            }
            break;
        case vkHaut:
            if (cible.Y > FFixedRows) LigneSelectionnablePrecedente(cible);
            break;
        case vkDroite:
            if (modeCellule) {
                TypeFusionCellule fusion;
                // Right must clear the whole span it starts from: from column 2 with a ColSpan of
                // 3 it goes to 5. A step of one would land inside the same merged cell. The
                // minimum of 1 guards against an empty span.
                const int32_t pas = GetFusionCellule(FCourante, fusion, true) ? std::max(1, fusion.ColSpan) : 1;
                cible.X = std::clamp(cible.X + pas, FFixedCols, std::max(FFixedCols, FColCount - 1));
            } else {
                CibleCumul(AKey, cible);
            }
            break;
        case vkBas:
            if (cible.Y < FRowCount - 1) LigneSelectionnableSuivante(cible);
            break;
        case vkSuppr: SupprimerSelection(); break;
        default: break;
        }
    }

    // Nothing moves, for instance on Up from the first data row. AKey keeps its code, so the press
    // is not counted as used, but the grid still asks for the focus.
    if (cible == FCourante) {
        SetFocusSiPossible(this);
        return;
    }
    // The target is brought back among the data cells, then compared again, since clamping may
    // land it on the current cell, which is no move.
    Restreindre(cible, FFixedCols, FFixedRows, FColCount - 1, FRowCount - 1);
    if (cible == FCourante) {
        SetFocusSiPossible(this);
        return;
    }
    // A row that cannot be selected can still become current: the view and the current row go
    // there, while the selection and the text typed so far stay as they are.
    if (!LigneSelectionnable(cible, true)) {
        DeplacerTopLeft(FFixedCols, cible.Y);
        DeplacerCourante(FCourante.X, cible.Y, true);
        AKey = 0;
        return;
    }
    // A real move ends the typed search, so the next character begins a new text and does not
    // lengthen the old one.
    ReinitialiserRechercheFrappe();
    const bool multi = FOkTOptions.Contient(TOkTOption::AvecMultiSelec);
    if (modeCellule) {
        // The first selected cell is the anchor of the block: Shift extends from it to the target.
        // With nothing selected there is no anchor, and the target is selected alone.
        if (shift && multi && FCellulesSelectionnees.Count() > 0) SelectionnerBloc(FCellulesSelectionnees[0], cible);
        else SelectionnerCellule(cible);
    } else {
        if (shift && multi && FLignesSelectionnees.Count() > 0) EtendreSelectionLignes(cible);
        else SelectionnerLigneSeule(cible);
    }
    // The view scrolls only when the target lies outside it. With the top at row 10 and 5 visible
    // rows, rows 10 to 14 need no scrolling, while row 15 becomes the new top before the limits
    // below apply.
    if (cible.Y < FTopLeft.Y || cible.Y > FTopLeft.Y + page.Y - 1) coin.Y = cible.Y;
    if (cible.X < FTopLeft.X || cible.X > FTopLeft.X + page.X) coin.X = cible.X;
    if (!(coin == FTopLeft)) {
        const TListCoord max = CalcMaxTopLeft({FColCount - 1, FRowCount - 1}, info);
        // CalcMaxTopLeft bounds the scrolling at the end of the list; the two maxima keep that
        // bound from falling below the first data cell.
        Restreindre(coin, FFixedCols, FFixedRows, std::max(FFixedCols, max.X), std::max(FFixedRows, max.Y));
        DeplacerTopLeft(coin.X, coin.Y);
    }
    DeplacerCourante(cible.X, cible.Y, false);
    AKey = 0;
    SetFocusSiPossible(this);
}

// ---------------------------------------------------------------- typed search

void TVelloriaListe::ReinitialiserRechercheFrappe()
{
    // Only the typed text and the last match are forgotten. The described cells in
    // FCellulesRecherche stay, so that the next search can use them again.
    FEtatParseur = TMatchParse{};
    FEtatParseur.Methode = TypeMethodeParseur::apPire;
    FEtatParseur.Index = -1;
    if (!FTexteFrappe.isEmpty()) {
        FTexteFrappe.clear();
        // The mode is 1 after the grid's own search and 2 after one answered by the owner. With 0
        // no search was run for this text, and neither the timer nor the screen is touched.
        if (FModeRechercheFrappe != 0) {
            ArreterMinuterie(MinuterieFrappe);
            RestaurerEcran();
        }
    }
    FModeRechercheFrappe = 0;
}

void TVelloriaListe::OublierCellulesRecherche()
{
    // A search under way reads the cells: they go once it is done.
    if (FRechercheFrappeEnCours) {
        // The guard set in KeyPress reads this flag when the search ends, and calls this method
        // again to do the forgetting.
        FCellulesRecherchePerimees = true;
        return;
    }
    FCellulesRecherchePerimees = false;
    FCellulesRecherche.Vider();
    FCleCellulesRecherche = {};
    FOrdreRecherchePerime = false;
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity
    // of a long list.
    std::vector<uint32_t>().swap(FArticlesAvantTri);
}

// Used around a sort, to keep the described cells and have them follow their rows. It must run
// while the index still gives the old order, since that order is read here and compared with the
// new one by SuivreOrdreCellulesRecherche at the next search.
void TVelloriaListe::OublierOrdreCellulesRecherche()
{
    if (FRechercheFrappeEnCours || FCellulesRecherche.EstVide()) {
        OublierCellulesRecherche();
        return;
    }
    // Sorted again before any search: the cells still follow the order before the first sort.
    if (FOrdreRecherchePerime) return;
    FArticlesAvantTri = ArticlesDesLignes();
    // Without a usable order the cells could not be matched to their rows after the sort, so they
    // are dropped at once.
    if (FArticlesAvantTri.empty()) {
        OublierCellulesRecherche();
        return;
    }
    FOrdreRecherchePerime = true;
}

// Gives the record number of each data row in index order, element 0 standing for row FFixedRows.
// The result is empty, meaning unusable, for a tree display, a missing interface or index, a grid
// without data rows, or as soon as one row has no record.
std::vector<uint32_t> TVelloriaListe::ArticlesDesLignes() const
{
    const int32_t n = FRowCount - FFixedRows;
    if (!FInterfaceurListe || n <= 0 || FInterfaceurListe->GetAffichageArbre()) return {};
    TIndexXi* index = FInterfaceurListe->GetIndexTri();
    if (!index) return {};
    std::vector<uint32_t> articles(static_cast<size_t>(n));
    const TArray<uint32_t> tous = index->TousLesNumeros();
    // The bulk list serves only if it matches the rows one for one; otherwise each row is asked
    // for by its position, counted from 1.
    if (tous.Length() == n) {
        std::copy(tous.begin(), tous.end(), articles.begin());
    } else {
        for (int32_t i = 0; i < n; ++i) articles[size_t(i)] = index->NumeroAPosition(i + 1);
    }
    if (std::find(articles.begin(), articles.end(), 0u) != articles.end()) return {};
    return articles;
}

// Rearranges the kept cells after a sort so that they need not be described again. It returns
// false as soon as the rows are not exactly the former ones in another order, and KeyPress then
// drops the cells. The saved order is consumed either way, so it serves once.
bool TVelloriaListe::SuivreOrdreCellulesRecherche()
{
    FOrdreRecherchePerime = false;
    const std::vector<uint32_t> avant = std::exchange(FArticlesAvantTri, {});
    const std::vector<uint32_t> apres = ArticlesDesLignes();
    // Equal sizes with a non-empty new order also prove that the old order is not empty, which the
    // max_element below needs.
    if (apres.empty() || apres.size() != avant.size() || FCellulesRecherche.Count() != FRowCount) return false;
    const uint32_t plusGrand = *std::max_element(avant.begin(), avant.end());
    // Numbers far apart: a table by number would cost more than describing the rows again.
    if (plusGrand > 4 * avant.size() + 65536) return false;
    // Indexed by record number, it gives the row held before the sort, -1 for none. With one title
    // row, an old order of 7, 3, 9 and a new one of 9, 7, 3, it holds 1 for 7, 2 for 3 and 3 for
    // 9, and anciennes becomes 0, 3, 1, 2.
    std::vector<int32_t> ligneDe(size_t(plusGrand) + 1, -1);
    for (size_t i = 0; i < avant.size(); ++i) {
        if (ligneDe[avant[i]] >= 0) return false;
        ligneDe[avant[i]] = int32_t(i) + FFixedRows;
    }
    std::vector<int32_t> anciennes(static_cast<size_t>(FRowCount));
    for (int32_t l = 0; l < FFixedRows; ++l) anciennes[size_t(l)] = l;
    for (size_t i = 0; i < apres.size(); ++i) {
        // Only the same rows in another order: each article once, none new.
        const uint32_t a = apres[i];
        if (a > plusGrand || ligneDe[a] < 0) return false;
        anciennes[i + size_t(FFixedRows)] = ligneDe[a];
        // Each old row is struck out once taken, so a record met twice fails the test above. As
        // the sizes are equal, reaching the end proves a true permutation.
        ligneDe[a] = -1;
    }
    if (!FCellulesRecherche.Permuter(anciennes)) return false;
    // The reading direction is separate from the order of the cells and is set again here, since
    // the sort may have turned it round.
    if (TriDecroissant()) FCellulesRecherche.InverserSaufTitres(FFixedRows);
    else FCellulesRecherche.NePlusInverser();
    return true;
}

// A pause in typing ends the text, and the next character starts a new one. The timer is stopped
// here because ReinitialiserRechercheFrappe stops it only if a text was typed and a search was
// run.
void TVelloriaListe::ExpirationFrappe()
{
    ArreterMinuterie(MinuterieFrappe);
    ReinitialiserRechercheFrappe();
    RestaurerEcran();
}

// Describes the whole column at once and keeps the kind of cell that the walk returns. A column
// out of range leaves no cells and the kind dwDefault, which KeyPress does not search.
void TVelloriaListe::RemplirCellulesRecherche(int32_t ACol)
{
    FCellulesRecherche.Vider();
    FTypeCellRecherche = TypeDrawCell::dwDefault;
    if (ACol < 0 || ACol >= FColCount) return;
    FCellulesRecherche.Commencer(FRowCount);
    // One descriptor at a time: only what the matcher compares is kept.
    int32_t ligne = 0;
    // The callback receives no row number: the counter supplies it, so the walk must deliver the
    // cells in row order from row 0.
    FTypeCellRecherche = ParcourirCellulesColonne(ACol, TypeInfoCellExport::iceParseur, [this, &ligne](TypeInfosCell& AInfos) {
        FCellulesRecherche.Placer(ligne++, AInfos);
    });
}

// Lends the cells a way to be described on demand while AAction runs, so a search pays only for
// the rows it reads. The sources hold references to this method's locals: AAction must do all its
// reading before it returns.
void TVelloriaListe::DecrireCellulesRecherche(int32_t ACol, const std::function<void()>& AAction)
{
    if (FCellulesRecherche.NombreDecrites() >= FCellulesRecherche.Count()) {
        AAction();
        return;
    }
    TInfoDessinListe info;
    // Large enough that no cell is clipped.
    CalcDrawInfoXY(info, 65535, 65535);
    TInfoDessinListe vue;
    CalcDrawInfo(vue);
    std::unique_ptr<TCaptureCellules> capture;
    if (!FDessin->EstEnCaptureInfosCell()) capture = std::make_unique<TCaptureCellules>(*FDessin, TModeExport::meInfosCell);
    // Consecutive rows are one walk for a list fed by its owner's events; any other row starts
    // a walk of its own.
    TMarcheLignes marche(*FOwner);
    // The start is -2 and not -1 because, in a grid without title rows, row 0 would pass for the
    // one following -1.
    int32_t precedente = -2;
    // A row asked twice (its text first, then its descriptor) is one step of the walk.
    const auto marcher = [&](int32_t ALigne) {
        if (ALigne == precedente) return;
        if (ALigne != precedente + 1) marche.Fermer();
        precedente = ALigne;
        marche.Ligne({ACol, ALigne});
    };
    // The first column of its area, fixed or scrolling, has no cell of that area to its left that
    // could span over it, which saves a DebutFusion call for each row.
    const bool premiere = ACol == (ACol < FFixedCols ? 0 : FFixedCols);
    FCellulesRecherche.SetSource([&](int32_t ALigne, TypeInfosCell& AInfos) {
        if (ALigne < FFixedRows) return;
        marcher(ALigne);
        FDessin->PreparerCelluleCapture(Rect(0, 0, GetColWidths(ACol), GetRowHeights(ALigne)));
        GetInfosCellExport(AInfos, info, {ACol, ALigne}, TypeInfoCellExport::iceParseur, &vue, false);
    }, true);
    // A data row's plain text when its column gives it alone; a cell under a span from the left
    // is described, which blanks it.
    // The rows' order, asked once (GetNumeroArticle's, for every row of a long search).
    TIndexXi* ordre = FInterfaceurListe ? FInterfaceurListe->GetIndexTri() : nullptr;
    // Far into a long list, the record some rows ahead is asked of memory while a row is read: in
    // the sort's order records lie anywhere, and each would be waited for in turn.
    TCustomXi* table = nullptr;
    if (ordre && !FInterfaceurListe->GetAffichageArbre())
        if (const RefPtr<IGetCustomXi> xi = Interroger<IGetCustomXi>(FInterfaceurListe)) table = xi->GetCustomXi();
    TArray<uint32_t> numeros;
    int32_t uneParUne = 0;
    // In a descending sort the cells are read backwards, so the records to come lie at lower
    // positions. With one title row, row 500 announces index 483 when descending and 515 when
    // ascending.
    const int32_t devant = TriDecroissant() ? -16 : 16;
    const auto annoncer = [&](int32_t ALigne) {
        if (numeros.Length() == 0) {
            // The first 16383 rows go without prefetching, so a short search never pays for the
            // complete list of numbers, which is fetched once on the next row. If its length does
            // not fit the rows, table is cleared and the announcements stop.
            if (++uneParUne < 16384) return;
            numeros = ordre->TousLesNumeros();
            if (numeros.Length() != FRowCount - FFixedRows) {
                table = nullptr;
                return;
            }
        }
        const int32_t i = ALigne - FFixedRows + devant;
        if (i >= 0 && i < numeros.Length())
            if (const TArticleXi_* a = table->GetArticle(numeros[i], LectureXi::NilSiAbsent)) __builtin_prefetch(a);
    };
    // False means that the plain text cannot stand for the cell, which then needs its full
    // description. This is the case for titles, group rows, rows without a record, columns that
    // give no text alone and cells covered by a span.
    FCellulesRecherche.SetSourceTexte([&](int32_t ALigne, QString& ATampon, QStringView& ATexte) {
        if (ALigne < FFixedRows || !ordre) return false;
        const uint32_t article = ordre->NumeroAPosition(ALigne - FFixedRows + 1);
        TypeInfoCumul cumul;
        if (article == 0 || FInterfaceurListe->GetInfosCumul(article, cumul)) return false;
        if (table) annoncer(ALigne);
        marcher(ALigne);
        // A view of the stored text is tried first to avoid a copy. Otherwise the text is written
        // to the caller's buffer and ATexte points into it, so the buffer must outlive the view.
        if (!GetVueTexteCelluleArticle(article, {ACol, ALigne}, ATexte)) {
            if (!GetTexteCelluleArticle(article, {ACol, ALigne}, ATampon)) return false;
            ATexte = ATampon;
        }
        return premiere || DebutFusion({ACol, ALigne}).X == ACol;
    });
    try {
        AAction();
    } catch (...) {
        // The source refers to locals about to disappear, so it is removed before the exception
        // goes on.
        FCellulesRecherche.SetSource({});
        throw;
    }
    FCellulesRecherche.SetSource({});
    marche.Fermer();
}

// Adds the character to the typed text, asks the owner for a match, then searches the sort column
// itself if the owner found none, and selects the row found. AKey is cleared only for Escape, and
// for Enter when the grid can be edited.
void TVelloriaListe::KeyPress(QChar& AKey)
{
    const Qt::KeyboardModifiers etat = EtatClavier();
    if (etat.testFlag(Qt::AltModifier) || etat.testFlag(Qt::ControlModifier)) return;
    const char16_t k = AKey.unicode();
    if (k == 13) {
        if (AvecEdition()) AKey = QChar();
        ReinitialiserRechercheFrappe();
        return;
    }
    // Backspace, Escape, the space and the soft hyphen are neither letters, digits, punctuation
    // nor symbols, so they are let in by code.
    const bool accepte = AKey.isLetterOrNumber() || AKey.isPunct() || k == 0x00AD || AKey.isSymbol() || k == 8
                         || k == 27 || k == 32;
    if (!accepte || FFixedRows >= FRowCount) return;
    // Backspace shortens the text and goes on to the search below, so the match is looked for
    // again with what remains.
    if (k == 8) {
        if (!FTexteFrappe.isEmpty()) FTexteFrappe.chop(1);
    } else if (k == 27) {
        ArreterPointillesAnimes();
        if (!FTexteFrappe.isEmpty()) ReinitialiserRechercheFrappe();
        AKey = QChar();
        return;
    } else {
        FTexteFrappe += AKey;
    }

    ArreterMinuterie(MinuterieFrappe);
    FPremiereLigneRecherche = FFixedRows;
    FDerniereLigneRecherche = FRowCount - 1;
    const bool modeCellule = FOptions.Contient(TListOption::goCellSelect);
    int32_t depart = FCourante.Y;
    // The search starts from the first selected row or cell, and from the current one only if
    // nothing is selected. Selected rows count from 1: with two title rows, the value 5 is row 6.
    if (modeCellule && FCellulesSelectionnees.Count() > 0) depart = FCellulesSelectionnees[0].Y;
    else if (!modeCellule && FLignesSelectionnees.Count() > 0) depart = int32_t(FLignesSelectionnees[0]) + FFixedRows - 1;
    int32_t colonne = FCourante.X;
    int32_t trouve = -1;
    TMatchParse correspondance;

    if (!GOptionsLibrairies.ForcerParseurListeAutomatique) {
        int32_t resultat = -1;
        // The owner's answer counts data rows from 1. If it handles the text but returns a
        // negative number, trouve stays at -1 and the automatic search may still run.
        if (FOwner->DoSurParseur(FTexteFrappe, resultat)) {
            FModeRechercheFrappe = 2;
            if (resultat >= 0) {
                trouve = resultat + FFixedRows - 1;
                correspondance.Index = trouve;
            }
        }
    }

    if (GOptionsLibrairies.AutoriserParseurListeAutomatique && !FOwner->SansRechercheFrappe() && trouve < 0) {
        TAbstractInfoColonne* col = GetColonneRechercheFrappe();
        if (!col) return;
        uint32_t article = 0;
        if (GetNumeroArticle(depart, article, true)) {
            TypeInfoCumul cumul;
            TIndexXi* index = FInterfaceurListe->GetIndexTri();
            // In a grouped list the search keeps to one group: the children of the current group
            // row, or the siblings of the current row. With a group on row 4 and six children,
            // both cases give rows 5 to 10: 5 + 6 - 1 from the first child, 4 + 6 from the parent.
            const bool groupe = FInterfaceurListe->GetInfosCumul(article, cumul) && cumul.FLevel < cumul.FLevelMax;
            if (groupe) {
                TListCoord premier{FCourante.X, depart};
                if (!LigneSelectionnableSuivante(premier)) return;
                FPremiereLigneRecherche = premier.Y;
                FDerniereLigneRecherche = premier.Y + int32_t(FInterfaceurListe->GetListeFils(article, true, false).size()) - 1;
            } else if (const uint32_t parent = FInterfaceurListe->GetNumeroParent(article); parent != 0) {
                const int32_t ligneParent = index->PositionDeNumero(parent) + FFixedRows - 1;
                FPremiereLigneRecherche = ligneParent + 1;
                FDerniereLigneRecherche =
                    ligneParent + int32_t(FInterfaceurListe->GetListeFils(parent, true, false).size());
            }
        }
        colonne = std::max(0, int32_t(FColonnesAffichees.IndexOf(col)));
        // The kind most cells draw decides how the column is searched. A column that promises
        // its cells' kind has that kind once one of its cells shows it; otherwise, or when a
        // cell breaks the promise, every row is described first and the kinds counted.
        const auto preparer = [&](TypeDrawCell APromis) {
            if (APromis == TypeDrawCell::dwDefault) {
                RemplirCellulesRecherche(colonne);
            } else {
                // With a promised kind, only the room for the rows is made here; cells are
                // described as they are read, until one shows or contradicts the kind.
                FCellulesRecherche.Commencer(FRowCount);
                FCellulesRecherche.SetGenreAttendu(APromis);
                FTypeCellRecherche = APromis;
            }
            if (TriDecroissant()) FCellulesRecherche.InverserSaufTitres(FFixedRows);
            if (APromis == TypeDrawCell::dwDefault) return;
            DecrireCellulesRecherche(colonne, [this] {
                for (int32_t i = FFixedRows; i < FCellulesRecherche.Count(); ++i) {
                    FCellulesRecherche.Remplir(i);
                    if (FCellulesRecherche.GenreVu() || FCellulesRecherche.GenreContredit()) break;
                }
            });
            // No cell has shown the promised kind, so the column counts as having none and the
            // loop below does not search it.
            if (!FCellulesRecherche.GenreVu()) FTypeCellRecherche = TypeDrawCell::dwDefault;
        };
        // The cells of an earlier search serve while the rows and the column are the same.
        const TCleCellulesRecherche cle{col, colonne, FRowCount, FFixedRows, TriDecroissant(), FInterfaceurListe.Get()};
        // After a sort the same rows' cells serve in the new order, in either direction.
        bool suivies = !FOrdreRecherchePerime;
        if (FOrdreRecherchePerime && !FCellulesRecherchePerimees) {
            TCleCellulesRecherche avant = FCleCellulesRecherche;
            // A sort may change the direction, so that field is made equal before the keys are
            // compared. Any other difference, such as a new row count, means that the cells cannot
            // be followed.
            avant.Decroissant = cle.Decroissant;
            suivies = avant == cle && SuivreOrdreCellulesRecherche();
            if (suivies) FCleCellulesRecherche = cle;
        }
        if (!suivies || FCellulesRecherchePerimees || !(cle == FCleCellulesRecherche)) OublierCellulesRecherche();
        // Describing cells may call code that asks for them to be forgotten. While this is set,
        // OublierCellulesRecherche only takes note, and the guard does the work on every way out,
        // including the return inside the loop.
        FRechercheFrappeEnCours = true;
        const auto finir = qScopeGuard([this] {
            FRechercheFrappeEnCours = false;
            if (FCellulesRecherchePerimees) OublierCellulesRecherche();
        });
        if (FCellulesRecherche.EstVide()) {
            preparer(col->GenreCellules());
            if (FCellulesRecherche.GenreContredit()) preparer(TypeDrawCell::dwDefault);
            FCleCellulesRecherche = cle;
        }
        for (;;) {
            // Such a column is not searched, on the first key or later.
            switch (FTypeCellRecherche) {
            case TypeDrawCell::dwDefault:
            case TypeDrawCell::dwImage:
            case TypeDrawCell::dwOrnaFont:
            case TypeDrawCell::dwCoche: return;
            default: break;
            }
            if (FCellulesRecherche.Count() <= FPremiereLigneRecherche) break;
            const int32_t derniere = std::min(FDerniereLigneRecherche, FCellulesRecherche.Count() - 1);
            TParseurListe parseur;
            DecrireCellulesRecherche(colonne, [&] {
                parseur.ChercherCorrespondance(correspondance, FTexteFrappe, FCellulesRecherche, FPremiereLigneRecherche,
                                               derniere, FTypeCellRecherche);
            });
            // A cell met during the search broke the promise, so the match was made under the
            // wrong kind. The whole column is described, its kinds are counted, and the search
            // starts again.
            if (FCellulesRecherche.GenreContredit()) {
                preparer(TypeDrawCell::dwDefault);
                continue;
            }
            FDerniereLigneRecherche = derniere;
            FModeRechercheFrappe = 1;
            trouve = correspondance.Index;
            break;
        }
    }

    // Nothing found stays nothing found, in either sort direction.
    if (FModeRechercheFrappe != 2 && TriDecroissant() && trouve >= 0) trouve = FRowCount + FFixedRows - trouve - 1;
    if (trouve >= 0) {
        FEtatParseur = correspondance;
        trouve = std::clamp(trouve, FFixedRows, FRowCount - 1);
        const bool aucune = modeCellule ? FCellulesSelectionnees.Count() == 0 : FLignesSelectionnees.Count() == 0;
        // If the match is the starting row and something is already selected, nothing is selected
        // or clicked again, so typing more letters of the same word does not repeat the Click.
        if (trouve != depart || aucune) {
            if (modeCellule) SelectionnerCellule({colonne, trouve});
            else SelectionnerLigneSeule({FCourante.X, trouve});
            const int32_t x = modeCellule ? colonne : FCourante.X;
            ClampInView({x, trouve});
            DeplacerCourante(x, trouve, true);
            Click();
            SetFocusSiPossible(this);
        }
    }
    // The delay is restarted after each search, found or not, and depends on the length of the
    // text, so an unmatched text expires too.
    DemarrerMinuterie(MinuterieFrappe, DelaiMinuterie(MinuterieFrappe, int32_t(FTexteFrappe.size())));
    RestaurerEcran();
}
