// The frame's handlers of its list panel's events: each event's grid cell becomes a content
// line, column and title level, the content is asked, and the frame acts on its answer. Clicks
// toggle checks, double clicks validate or edit, keys delete and edit, drops and the arrow
// buttons move lines, typed text finds a line, and lazily made in-cell controls are dropped while
// the list scrolls.
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"

#include "CommunProduits/Affichage/drawing/DessinTexte.h"
#include "CommunProduits/Affichage/editions/VWComboBox.h"
#include "CommunProduits/Affichage/html/VWHTMLUtils.h"
#include "CommunProduits/Affichage/listsupport/ControleParesseux.h"
#include "CommunProduits/Affichage/listsupport/DragControlVelloria.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "core/ResourceString.h"
#include "core/TempsUtc.h"
#include "serialisation/options/OptionsLibrairies.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QStyleHints>
#include <QThread>
#include <QTimer>
#include <limits>

VW_RESOURCESTRING(STitreGlisserSelection, "Sélection");

namespace {

// Goes with cModificationDeplacement as the reported value when lines are moved. It lies outside
// the range of line numbers, so it cannot be mistaken for a line.
constexpr int32_t MinInt = std::numeric_limits<int32_t>::min();
// These are Windows virtual-key numbers (46 for Delete, 113 for F2), not Qt::Key values, so AKey
// must reach ListeChoixKeyDown in that numbering.
constexpr int32_t ToucheSuppr = 46;
constexpr int32_t ToucheF2 = 113;
// Both intervals are in milliseconds. The long one runs from the start of a scroll or from a
// further scroll notice, the short one takes over once the grid's top left cell changes.
constexpr int32_t IntervalleDebutDefilement = 500;
constexpr int32_t IntervalleFinDefilement = 50;

}   // namespace

// ---------------------------------------------------------------- wiring

void TListeSelec::AccrocherEvenementsListe()
{
    // The lambdas below hold a bare pointer to the frame, so they may not outlive it: a hook added
    // here must also be cleared in DecrocherEvenementsListe.
    TVWSkinListe* p = ListeChoix;
    p->OnMouseDown = [this](QObject* s, Qt::MouseButton b, Qt::KeyboardModifiers m, int32_t x, int32_t y) {
        ListeChoixMouseDown(s, b, m, x, y);
    };
    p->OnKeyDown = [this](QObject* s, int32_t& k, Qt::KeyboardModifiers m) { ListeChoixKeyDown(s, k, m); };
    p->OnHintTitre = [this](QObject* s, int32_t c, int32_t r) { return ListeChoixHintTitre(s, c, r); };
    p->SurAccederHint = [this](QObject* s, int32_t c, int32_t r, const QString& n, int32_t& w) {
        return ListeChoixSurAccederHint(s, c, r, n, w);
    };
    p->SurForcerHint = [this](QObject* s, int32_t r, const QString& n) { return ListeChoixSurForcerHint(s, r, n); };
    p->Liste()->OnBoutonCumulHint = [this](uint32_t n, TypeBoutonCumul b) { return ListeChoixBoutonCumulHint(n, b); };
    p->Liste()->OnBoutonCumulClick = [this](QObject* s, uint32_t n, TypeBoutonCumul b, TRect r) {
        ListeChoixBoutonCumulClick(s, n, b, r);
    };
    p->OnBoutonDeploiementClick = [this](QObject* s) { ListeChoixBoutonDeploiementClick(s); };
    p->SurDeploiement = [this](QObject* s, bool d) { ListeChoixSurDeploiement(s, d); };
    p->SurAfficherInfos = [this](QObject* s) { ListeChoixSurAfficherInfos(s); };
    p->SurParseur = [this](QObject* s, const QString& t) { return ListeChoixSurParseur(s, t); };
    p->OnSelectKind = [this](QObject* s, int32_t c, int32_t r, TypeCellSelectKind& k) { ListeChoixSelectKind(s, c, r, k); };
    p->SurRequeteSelection = [this](QObject* s, TListCoord c) { return ListeChoixSurRequeteSelection(s, c); };
    p->SurSelection = [this](QObject* s) { ListeChoixSurSelection(s); };
    p->SurRequeteModification = [this](QObject* s, TListCoord c) { return ListeChoixSurRequeteModification(s, c); };
    p->SurRequeteCreation = [this](QObject* s, TListCoord c) { return ListeChoixSurRequeteCreation(s, c); };
    p->SurRequeteSuppression = [this](QObject* s, TListCoord c) { return ListeChoixSurRequeteSuppression(s, c); };
    p->SurSuppression = [this](QObject* s) { ListeChoixSurSuppression(s); };
    p->SurTerminerEdition = [this](QObject* s) { ListeChoixSurTerminerEdition(s); };
    p->OnDragCreate = [this](QWidget* s, TListCoord o, TDragControlVelloria* d) { return ListeChoixDragCreate(s, o, d); };
    p->OnDragInfos = [this](QObject* s, TDragControlVelloria* d, TDragState e, TListCoord o, TListCoord de) {
        ListeChoixDragInfos(s, d, e, o, de);
    };
    p->OnDragTitle = [this](QObject* s, int32_t c, int32_t r) { return ListeChoixDragTitle(s, c, r); };
    p->OnDropInfos = [this](QObject* s, TDragControlVelloria* d, TDropTargetInfo k, TListCoord o, TListCoord de) {
        ListeChoixOnDropInfos(s, d, k, o, de);
    };
    p->SurUpdateEtatBoutonsFleches = [this](QObject* s, bool& b, bool& h) { ListeChoixSurUpdateEtatBoutonsFleches(s, b, h); };
    p->OnBoutonFlecheClick = [this](QObject* s, int32_t d) { BoutonFlecheClick(s, d); };
    p->OnBoutonCrayonClick = [this](QObject* s) { BoutonCrayonClick(s); };
    p->OnBoutonPoubelleClick = [this](QObject* s) { BoutonPoubelleClick(s); };
    p->OnRowHeightsChanged = [this](QObject* s) { ListeChoixRowHeightsChanged(s); };
    p->OnBeginScroll = [this](QObject* s) { ListeChoixOnBeforeScroll(s); };
    p->OnPreTopLeftChanged = [this](QObject* s, TListCoord a, TListCoord n) { ListeChoixPreTopLeftChanged(s, a, n); };
    p->OnEndScroll = [this](QObject* s) { ListeChoixScrollBarMouseUp(s); };
    // The frame is given as the connection's context object, which lets DecrocherEvenementsListe
    // cut the connection by naming the timer and the frame, without keeping a connection handle.
    QObject::connect(FTimerScroll, &QTimer::timeout, this, [this] { OnTimeoutScroll(); });
    // the grid's double clicks and the panel's size
    p->Liste()->installEventFilter(this);
    // One filter serves two objects; eventFilter tells them apart by address, taking mouse buttons
    // from the inner grid and resizes from the panel.
    p->installEventFilter(this);
}

// Undoes AccrocherEvenementsListe hook by hook. Should the panel survive the frame, or raise an
// event while the frame is being taken apart, a hook left in place would call into a dead object.
void TListeSelec::DecrocherEvenementsListe()
{
    TVWSkinListe* p = ListeChoix;
    p->Liste()->removeEventFilter(this);
    p->removeEventFilter(this);
    p->OnMouseDown = nullptr;
    p->OnKeyDown = nullptr;
    p->OnHintTitre = nullptr;
    p->SurAccederHint = nullptr;
    p->SurForcerHint = nullptr;
    p->Liste()->OnBoutonCumulHint = nullptr;
    p->Liste()->OnBoutonCumulClick = nullptr;
    p->OnBoutonDeploiementClick = nullptr;
    p->SurDeploiement = nullptr;
    p->SurAfficherInfos = nullptr;
    p->SurParseur = nullptr;
    p->OnSelectKind = nullptr;
    p->SurRequeteSelection = nullptr;
    p->SurSelection = nullptr;
    p->SurRequeteModification = nullptr;
    p->SurRequeteCreation = nullptr;
    p->SurRequeteSuppression = nullptr;
    p->SurSuppression = nullptr;
    p->SurTerminerEdition = nullptr;
    p->OnDragCreate = nullptr;
    p->OnDragInfos = nullptr;
    p->OnDragTitle = nullptr;
    p->OnDropInfos = nullptr;
    p->SurUpdateEtatBoutonsFleches = nullptr;
    p->OnBoutonFlecheClick = nullptr;
    p->OnBoutonCrayonClick = nullptr;
    p->OnBoutonPoubelleClick = nullptr;
    p->OnRowHeightsChanged = nullptr;
    p->OnBeginScroll = nullptr;
    p->OnPreTopLeftChanged = nullptr;
    p->OnEndScroll = nullptr;
    // The timer is stopped before the disconnection, so no scroll end stays pending for a list
    // that is no longer wired.
    FTimerScroll->stop();
    QObject::disconnect(FTimerScroll, nullptr, this, nullptr);
}

bool TListeSelec::eventFilter(QObject* AObjet, QEvent* AEvent)
{
    if (ListeChoix && AObjet == ListeChoix->Liste()) {
        switch (AEvent->type()) {
        case QEvent::MouseButtonPress:
            // A plain press drops a double flag left by an earlier double click whose release did
            // not come through here.
            FAppuiDouble = false;
            FModificateursSouris = static_cast<QMouseEvent*>(AEvent)->modifiers();
            break;
        case QEvent::MouseButtonDblClick: {
            // Qt gives a widget press, release, double click, release: the double click is the
            // second mouse-down
            const auto* m = static_cast<QMouseEvent*>(AEvent);
            // Set before the event is handed to the grid, because ListeChoixMouseDown runs inside
            // that handling and reads the flag to know it is looking at the second press.
            FAppuiDouble = true;
            FModificateursSouris = m->modifiers();
            FPointDoubleClic = m->position().toPoint();
            // The grid's own handling (the mouse-down with the double flag) comes first, then
            // the list's double-click event.
            QPointer<TListeSelec> moi(this);
            // Validating from the mouse-down handler can close and destroy the frame, or the grid
            // with it. Both are watched, and no member is touched afterwards until the frame is
            // known to be alive.
            QPointer<QObject> grille(AObjet);
            // A direct call to event() does not go through the event filters, so this function is
            // not entered again for the same double click.
            static_cast<QObject*>(AObjet)->event(AEvent);
            if (!moi) return true;
            FAppuiDouble = false;
            if (grille && m->button() == Qt::LeftButton) ListeChoixDblClick(ListeChoix);
            // The grid has already handled the event above; letting it through would make the grid
            // treat the same double click twice.
            return true;
        }
        case QEvent::MouseButtonRelease:
            FAppuiDouble = false;
            break;
        default:
            break;
        }
    } else if (ListeChoix && AObjet == ListeChoix && AEvent->type() == QEvent::Resize) {
        // The resize is not consumed: it goes on to the inherited filter and then to the panel.
        ListeChoixResize();
    }
    return inherited::eventFilter(AObjet, AEvent);
}

// An installed FHorloge replaces the system tick count, so the time between two clicks can be
// controlled from outside. FDelaiDoubleClic does the same for the platform's double click
// interval.
uint64_t TListeSelec::MaintenantMs() const { return FHorloge ? FHorloge() : TickCourantMs(); }

int32_t TListeSelec::DelaiDoubleClicMs() const
{
    return FDelaiDoubleClic ? FDelaiDoubleClic() : QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

// ---------------------------------------------------------------- coordinates

bool TListeSelec::CelluleSousSouris(int32_t AX, int32_t AY, int32_t& AColonne, int32_t& ALigne, int32_t& ANiveau)
{
    // The outputs get neutral values before the test, so they are defined even when the point is
    // outside the cells and the result is false. Column -1 with a true result means the cell
    // belongs to no content column, as with the check box column.
    const TListCoord cellule = ListeChoix->MouseCoord(AX, AY);
    AColonne = -1;
    ALigne = 0;
    ANiveau = 0;
    if (cellule.X < 0 || cellule.Y < 0) return false;
    ALigne = cellule.Y - ListeChoix->GetFixedRows();
    AColonne = ColonneListeEnColonneContenu(cellule.X);
    // Rows above the data give negative lines, and the level counts titles upwards from -1. With
    // two fixed rows, rows 0 and 1 give lines -2 and -1 and the same levels. With
    // cSelecAvecLigneNouveau the lowest fixed row is not a title: the levels become -1 and 0.
    if (ALigne < 0) ANiveau = AvecOption(TypeOptionListeSelec::cSelecAvecLigneNouveau) ? ALigne + 1 : ALigne;
    return true;
}

TypeCoordListeSelec TListeSelec::CoordListeEnCoordContenu(TListCoord ACoord) const
{
    // The cell (-1, -1) stands for a place after the last line. With 11 rows of which 1 is fixed,
    // the lines are 0 to 9 and the result is column 0, rank 10, so a caller must not use that rank
    // as an existing line.
    if (ACoord.X == -1 && ACoord.Y == -1)
        return TypeCoordListeSelec::Create(0, ListeChoix->GetRowCount() - ListeChoix->GetFixedRows());
    return TypeCoordListeSelec::Create(ColonneListeEnColonneContenu(ACoord.X), ACoord.Y - ListeChoix->GetFixedRows());
}

bool TListeSelec::ExtensionSelectionEnCours() const
{
    // The selection request carries no modifiers, so Shift is read from the grid's own keyboard
    // state. Lists with check boxes are excluded: their ranges are handled in MouseDownCoche.
    return !EstListeAvecCoche() && AvecOption(TypeOptionListeSelec::cSelecAvecMultiSelection) &&
           ListeChoix->Liste()->EtatClavier().testFlag(Qt::ShiftModifier);
}

bool TListeSelec::EstSelectionSimple() const
{
    return !AvecOption(TypeOptionListeSelec::cSelecAvecCheck) && !AvecOption(TypeOptionListeSelec::cSelecAvecMultiSelection);
}

void TListeSelec::SelectionnerRangsGrille(const QList<int32_t>& ARangs)
{
    // the rows are given, not requested: the content is not asked
    TVWSkinListe* p = ListeChoix;
    // The request hook is taken out for the duration of the call and put back by the guard on
    // whatever way out, an exception included. It is set to null explicitly because a moved-from
    // std::function has an unspecified state. SurSelection stays hooked.
    auto requete = std::move(p->SurRequeteSelection);
    p->SurRequeteSelection = nullptr;
    const auto remettre = qScopeGuard([p, &requete] { p->SurRequeteSelection = std::move(requete); });
    TypeEnsemble<uint32_t> rangs;
    for (const int32_t r : ARangs)
        if (r > 0) rangs.Add(uint32_t(r));
    ListeChoix->Liste()->AffecterLignesSelectionnees(rangs);
}

void TListeSelec::SelectionnerLigneGrille(int32_t ARang) { SelectionnerRangsGrille({ARang}); }

void TListeSelec::SelectionnerLignesGrille(const TypeLignesSelec& ALignes)
{
    QList<int32_t> rangs;
    for (const int32_t l : ALignes) rangs.append(l + 1);
    SelectionnerRangsGrille(rangs);
    MettreAJourBoutons();
    if (FContainer) FContainer->SurChangementSelection(this);
}

// ---------------------------------------------------------------- mouse

bool TListeSelec::EditeSurDoubleClic(int32_t AColonne) const
{
    // Column -1 is ruled out first because it is no content column. MouseDownCoche relies on this
    // answer to choose between editing and toggling, so both presses of a double click must get
    // the same one.
    return AvecOption(TypeOptionListeSelec::cSelecEditableDoubleClic) && AColonne != -1 &&
           FColonnesEditables.contains(AColonne);
}

void TListeSelec::EditerCelluleSousPoint(int32_t ALigne, int32_t AColonne, QPoint APoint)
{
    // The rectangle is computed from grid coordinates while EditerCellule takes the content's line
    // and column, so the point is turned back into a grid cell instead of converting ALigne and
    // AColonne.
    const TListCoord cellule = ListeChoix->MouseCoord(APoint.x(), APoint.y());
    TRect rect{};
    GetRectCelluleEdition(rect, cellule.X, cellule.Y);
    int32_t ligne = ALigne;
    EditerCellule(ligne, AColonne, rect, true);
}

void TListeSelec::ListeChoixMouseDown(QObject*, Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, int32_t X,
                                      int32_t Y)
{
    using O = TypeOptionListeSelec;
    // a right click opens the menu and changes no check
    if (AButton != Qt::LeftButton || !FContenu) return;
    // Copied before the content is called: if its handler ran an event loop, a press or release
    // arriving there would reset the flag in eventFilter.
    const bool double_ = FAppuiDouble;
    // 1
    int32_t c, l, t;
    if (!CelluleSousSouris(X, Y, c, l, t)) return;
    const QPoint point(X, Y);
    // 2
    const bool shift = AShift.testFlag(Qt::ShiftModifier);
    bool ancreParClic = false;
    if (!shift || (FLigneAncre < 0 && t == 0)) {
        FLigneAncre = l;
        ancreParClic = shift;
    }
    // 3
    if (t < 0) FContenu->SurMouseDownTitre(this, t, c, point);
    else FContenu->SurMouseDown(this, l, c, AShift, point);
    // The content's own mouse handler may have detached it from the frame, so the pointer is
    // tested again before the steps that use it.
    if (!FContenu) return;
    // 4
    if (!EstListeAvecCoche()) {
        // With this option ListeChoixSurRequeteSelection accepts at once without asking the
        // content, so the content hears of the click here. Its answer is not used, since nothing
        // will be coloured.
        if (AvecOption(O::cSelecSansColorierSelection) && l >= 0) {
            bool accepte = true;
            FContenu->SurRequeteSelection(this, l, c, accepte);
        }
        return;
    }
    MouseDownCoche(c, l, t, AShift, double_, ancreParClic, point);
}

// Decides what a left click does in a list with check boxes: validate or edit on the second press,
// extend a range with Shift, toggle one line, or toggle them all from the title. Branches that
// deal with the click return; what reaches the end forgets it, so that it cannot count as the
// first half of a validating double click.
void TListeSelec::MouseDownCoche(int32_t AColonne, int32_t ALigne, int32_t ANiveau, Qt::KeyboardModifiers AShift,
                                 bool ADouble, bool AAncreParClic, QPoint APoint)
{
    const int32_t c = AColonne, t = ANiveau;
    int32_t l = ALigne;
    using E = TypeEtatCoche;
    using O = TypeOptionListeSelec;
    // 5
    if (EstLigneNouveau(l)) return;
    const uint64_t maintenant = MaintenantMs();
    const bool editeSurDouble = EditeSurDoubleClic(c);
    // 6
    if (ADouble) {
        // The time of the first press is taken and cleared at once, so a third quick press cannot
        // pair with it again.
        const uint64_t dernier = FTickDernierClic;
        FTickDernierClic = 0;
        if (l < 0) return;
        if (!editeSurDouble) {
            // The first press must have started from an unchanged selection and left exactly one
            // added line, none removed. With a 500 ms interval, presses at ticks 1000 and 1300
            // validate, presses at 1000 and 1600 do not. Testing maintenant >= dernier first keeps
            // the unsigned subtraction from wrapping if the clock went back.
            if (dernier != 0 && FValidationParDoubleClic && FLignesAjoutees.Count() == 1 && FLignesRetirees.IsEmpty() &&
                maintenant >= dernier && maintenant - dernier <= uint64_t(std::max(DelaiDoubleClicMs(), 0)) &&
                EstValidable())
                Valider(true);
        } else {
            EditerCelluleSousPoint(l, c, APoint);
        }
        return;
    }
    // 7
    bool etape8 = (t >= 0 && c != -1 && FContenu->EstLigneCumul(this, l)) || (FCocheAvecSelection && c != -1);
    if (!etape8) {
        // 7.3
        if (t < 0 && AvecOption(O::cSelecAvecLigneNouveau)) ++l;
        // 7.4
        if (AShift.testFlag(Qt::ShiftModifier)) {
            // Shift on a title has no range to extend and must not fall through to the general
            // toggle either.
            if (l < 0) return;
            // In a column edited by double click, or when this very click set the anchor, Shift is
            // ignored and the line is treated as for a plain click below.
            if (!editeSurDouble && FLigneAncre >= 0 && !AAncreParClic) {
                FValidationParDoubleClic = false;
                E e = GetEtatCoche(FLigneAncre);
                const bool avecAncre = e == E::cEtatMixte || e == E::cEtatPseudoMixte;
                TypeLignesSelec lignes;
                for (int32_t i = std::min(FLigneAncre, l); i <= std::max(FLigneAncre, l); ++i)
                    if (i != FLigneAncre || avecAncre) lignes.append(i);
                // Mixed and pseudo states are not given to other lines as such: they are turned
                // into a plain check. An unchecked anchor stays as it is, so the range is
                // unchecked.
                if (e == E::cEtatMixte || e == E::cEtatPseudoCoche || e == E::cEtatPseudoMixte) e = E::cEtatCoche;
                bool suiteDifferee = false;
                {
                    // The batch closes at the end of this block, so the deferred flag is read and
                    // cleared while it is still open.
                    TLotCoches lot(this);
                    FContenu->CocherLignes(this, int32_t(e), lignes);
                    // followed up below, once
                    suiteDifferee = FSuiteCocheDifferee;
                    FSuiteCocheDifferee = false;
                }
                // ApresModificationSelection stands first in the condition so that it runs even
                // when nothing was deferred. The full refresh needs both answers; when it is not
                // wanted, a deferred change still gets a redraw.
                if (ApresModificationSelection(true, true) && suiteDifferee) Actualiser(true);
                else if (suiteDifferee) Redessiner();
                return;
            }
        }
        // 7.5
        const E e = GetEtatCoche(l);
        // AutoriserSelection gives the starting answer, which SurRequeteSelection receives and may
        // overturn. The state e was read before both, so that a change made by the content itself
        // can be recognised in 7.8.
        bool accepte = FContenu->AutoriserSelection(this, l, c);
        {
            // what the content changes for the click (a propagation) is followed up once
            TLotCoches lot(this);
            FContenu->SurRequeteSelection(this, l, c, accepte);
        }
        if (accepte && l < 0) {
            // 7.6
            if (c == -1) {
                if (!AvecOption(O::cSelecSansCocheGenerale)) BasculerCocheGenerale();
            } else {
                FContenu->SurMouseDownTitre(this, t, c, APoint);
            }
            return;
        }
        if (accepte) {
            // 7.7
            FTickDernierClic = maintenant;
            if (!editeSurDouble) {
                // Worked out before BasculerCoche, which alters both sets. Starting with nothing
                // added or removed, a click on an unchecked line allows the next press to
                // validate; a click after other changes does not, so a fast pair of clicks then
                // cannot close a selection in progress.
                FValidationParDoubleClic = FLignesAjoutees.IsEmpty() && FLignesRetirees.IsEmpty() &&
                                           !AvecOption(O::cSelecEditionPure);
                BasculerCoche(l, 0);
            } else if (FColonnesEditionUnClic.contains(c)) {
                EditerCelluleSousPoint(l, c, APoint);
                // Cleared after the editing has been started, so that the click which opened the
                // editor is not remembered as a toggle.
                FTickDernierClic = 0;
            }
            return;
        }
        // 7.8
        if (e == E::cEtatDecoche && l >= 0) {
            // A refusal may mean that the content changed the line itself during the request. If
            // the line went from unchecked to one of the pseudo states, the lines incompatible
            // with it are unchecked here, since BasculerCoche was not called.
            const E apres = GetEtatCoche(l);
            if (apres == E::cEtatPseudoCoche || apres == E::cEtatPseudoMixte) DecocherIncompatibles(l);
        }
    }
    // 8
    FTickDernierClic = 0;
    FValidationParDoubleClic = false;
}

void TListeSelec::ListeChoixDblClick(QObject*)
{
    // 1: the mouse-down handler dealt with it
    if (FTickDernierClic != 0) {
        FTickDernierClic = 0;
        return;
    }
    // 2
    int32_t c, l, t;
    if (!FContenu || !CelluleSousSouris(FPointDoubleClic.x(), FPointDoubleClic.y(), c, l, t)) return;
    const auto& visibles = FInfosColonnes.RangsColonnesVisibles;
    // FColonneCourante is a position among the visible columns while FColonnesEditables holds
    // content columns, hence the lookup, done after both bounds are checked. An invalid position
    // counts as not editable.
    const bool colonneEditable = FColonneCourante >= 0 && FColonneCourante < visibles.size() &&
                                 FColonnesEditables.contains(visibles[FColonneCourante]);
    // Validation is for lists without check boxes, on a line that the preceding selection has put
    // among the added ones. Shift and Ctrl modify a selection, so they rule it out; the modifiers
    // come from eventFilter because this event carries none. In a column edited by double click,
    // the double click belongs to the editing.
    if (l >= 0 && FLignesAjoutees.Contains(l) && !FLignesRetirees.Contains(l) && !EstListeAvecCoche() && EstValidable() &&
        FDoubleClicValide && !(FModificateursSouris & (Qt::ShiftModifier | Qt::ControlModifier)) &&
        (!AvecOption(TypeOptionListeSelec::cSelecEditableDoubleClic) || !colonneEditable))
        Valider(true);
}

// ---------------------------------------------------------------- keys

void TListeSelec::ListeChoixKeyDown(QObject*, int32_t& AKey, Qt::KeyboardModifiers AShift)
{
    using O = TypeOptionListeSelec;
    // Deleting or editing can lead to the frame being destroyed, so its survival is checked before
    // FContenu is read. The content then receives the key after the frame's own action, Delete and
    // F2 included.
    QPointer<TListeSelec> moi(this);
    if (AKey == ToucheSuppr) {
        if (AvecOption(O::cSelecSupprSansInfoFantome) && !AvecOption(O::cSelecLectureSeule)) SupprimerSelection();
    } else if (AKey == ToucheF2) {
        if (AvecOption(O::cSelecEditableCrayon)) BoutonCrayonClick(ListeChoix);
    }
    if (moi && FContenu) FContenu->SurKeyDown(this, AKey, AShift);
}

// ---------------------------------------------------------------- hints

QString TListeSelec::ListeChoixHintTitre(QObject*, int32_t ACol, int32_t ARow)
{
    const int32_t c = ColonneListeEnColonneContenu(ACol);
    if (c < 0 || !FContenu) return {};
    const int32_t l = ARow - ListeChoix->GetFixedRows();
    // Same numbering as in CelluleSousSouris: line -2 is level -2, or level -1 when the lowest
    // fixed row is the new line.
    const int32_t niveau = l < 0 ? (AvecOption(TypeOptionListeSelec::cSelecAvecLigneNouveau) ? l + 1 : l) : 0;
    return FContenu->GetHintTitre(this, c, niveau);
}

QString TListeSelec::ListeChoixSurAccederHint(QObject*, int32_t ACol, int32_t ARow, const QString&,
                                              int32_t& ALargeurSup)
{
    if (!FContenu) return {};
    const int32_t l = ARow - 1;
    const int32_t p = ColonneListeEnPosition(ACol) - 1;
    const auto& visibles = FInfosColonnes.RangsColonnesVisibles;
    if (p >= visibles.size()) return {};
    bool force = false;
    // Position -1 lies before the visible columns; the content is asked with column -1 and its
    // text is returned without being measured.
    if (p == -1) return FContenu->GetHintCellule(this, -1, l, force);
    if (p < 0) return {};
    const int32_t c = visibles[p];
    QString texte = FContenu->GetHintCellule(this, c, l, force);
    TypeOptionsAffichageCellule options = TypeOptionsAffichageCellule::Create(ListeChoix->Liste(), l, false);
    // The text is measured only when the content supplies display options for the cell. Otherwise
    // it is returned as it came, whether or not it fits.
    if (FContenu->GetOptionsAffichageCellule(this, c, l, options)) {
        const int32_t w = GetLargeurCourante(c);
        // merged cells lend their neighbours' width
        int32_t fusion = w;
        // With merged columns of 80, 120 and 100, a hint asked on the first gives a merged width
        // of 300 and so an extra 220. Without merging, the extra is 0.
        if (options.FusionLigneEntiere) {
            fusion = 0;
            for (const int32_t v : visibles) fusion += GetLargeurCourante(v);
        } else if (options.ColsContenuAFusionner.contains(c)) {
            fusion = 0;
            for (const int32_t v : options.ColsContenuAFusionner) fusion += GetLargeurCourante(v);
        }
        ALargeurSup = fusion - w;
        int32_t mesure;
        if (options.FAfficherEnHtml) {
            // The width is read back from the marked text on a copy, so the text returned keeps
            // its marks.
            texte = MarquerChaineHTML(texte, w + ALargeurSup);
            QString lu = texte;
            LireMarqueChaineHTML(lu, mesure, 0);
        } else {
            // The ellipsis is switched off because a shortened text would measure as fitting and
            // its hint would be lost.
            mesure = TracerTexteEnPosition(ListeChoix->GetCanvas(), 0, 0, w + ALargeurSup, texte, 0, {},
                                           TypeOptionsTexte{TypeOptionTexte::otSansEllipse})
                         .Width();
        }
        // A text narrower than its cell needs no hint, so it is emptied unless the content forces
        // it. For a width of 100, a text of 99 is dropped and one of 100 is kept.
        if (!force && mesure < w + ALargeurSup) texte.clear();
    }
    return texte;
}

bool TListeSelec::ListeChoixSurForcerHint(QObject*, int32_t ARow, const QString& ANomCol)
{
    if (!FContenu) return false;
    const int32_t l = ARow - 1;
    // The panel's rank of the named column is brought to an index into all the columns, hidden
    // ones included. With check boxes, rank 2 gives 0 and rank 1 gives -1; without them, rank 1
    // gives 0. Index -1 asks about column -1, and other values outside the list leave the hint
    // unforced.
    const int32_t i = ListeChoix->GetRangColonne(ANomCol) - (EstListeAvecCoche() ? 1 : 0) - 1;
    bool force = false;
    // The hint's text is discarded here; the call is made for the value left in force.
    if (i >= 0 && i < FInfosColonnes.RangsColonnes.size()) FContenu->GetHintCellule(this, FInfosColonnes.RangsColonnes[i], l, force);
    else if (i == -1) FContenu->GetHintCellule(this, -1, l, force);
    return force;
}

QString TListeSelec::ListeChoixBoutonCumulHint(uint32_t ANumero, TypeBoutonCumul ABouton)
{
    if (!FContenu) return {};
    int32_t ligne = 0;
    FContenu->NumeroEnLigne(ANumero, ligne);
    return FContenu->GetHintBoutonCumul(this, ligne, int32_t(ABouton));
}

void TListeSelec::ListeChoixBoutonCumulClick(QObject*, uint32_t ANumero, TypeBoutonCumul ABouton, TRect ARect)
{
    if (!FContenu) return;
    int32_t ligne = 0;
    FContenu->NumeroEnLigne(ANumero, ligne);
    FContenu->SurClicBoutonCumul(this, ligne, int32_t(ABouton), ARect);
    SauverColonnes();
}

// ---------------------------------------------------------------- expansion and labels

void TListeSelec::ListeChoixBoutonDeploiementClick(QObject*)
{
    if (!FContenu) return;
    // When the panel has no such button, the state kept by the frame is passed instead.
    TVWSkinListeBoutonImage* b = ListeChoix->GetBouton(TypeBoutonInterne::bDeploiement);
    FContenu->SurBoutonDeploiement(this, b ? b->Down() : FBoutonDeploiementEnfonce);
}

void TListeSelec::ListeChoixSurDeploiement(QObject*, bool ADeploye)
{
    if (!FContenu) return;
    // the event names no row: the grid's current one was expanded or collapsed
    const int32_t ligne = ListeChoix->Liste()->Courante().Y - ListeChoix->GetFixedRows();
    // Read before the content changes its lines, because the refresh below can move the view.
    const int32_t haut = ListeChoix->GetTopRow();
    FContenu->SurDeploiement(this, ligne, ADeploye);
    if (!FContenu) return;
    // The number of lines has to be taken again before the size and the heights are adjusted, as
    // both depend on it. A negative answer counts as an empty list.
    FNbLignes = std::max(FContenu->GetNbLignes(this), 0);
    AjusterTaille();
    AdapterHauteursLignes();
    // Restores the view within the new bounds: top row 40 in a list collapsed to 25 rows becomes
    // 24, and the result is not above the first data row unless the list has no row there.
    ListeChoix->SetTopRow(std::min(haut, std::max(ListeChoix->GetRowCount() - 1, ListeChoix->GetFixedRows())));
}

void TListeSelec::ListeChoixSurAfficherInfos(QObject*)
{
    TInfosLibelle* extraction = ListeChoix->GetLibelleExtraction();
    TInfosLibelle* selection = ListeChoix->GetLibelleSelection();
    // 1
    if (FContenu && extraction->Visible() && extraction->Automatique()) {
        // Automatique doubles as the mark that no function has been chosen yet. Once the content
        // provides one, the flag goes off and the choice is kept for later calls; while it
        // provides none, the question is asked again at each refresh.
        FFonctionLibelleExtraction = FContenu->FTexteLibelleExtraction;
        if (FFonctionLibelleExtraction) extraction->SetAutomatique(false);
    }
    // 2
    if (FContenu && selection->Visible() && selection->Automatique()) {
        FFonctionLibelleSelection = FContenu->FTexteLibelleSelection;
        if (FFonctionLibelleSelection) {
            selection->SetAutomatique(false);
        } else if (EstListeAvecCoche()) {
            // Check lists get a default text when the content has none. The lambda holds the
            // frame's pointer, so the function must not be used after the frame is gone.
            FFonctionLibelleSelection = [this] { return GetLibelleSelectionAvecCheck(); };
            selection->SetAutomatique(false);
        }
    }
    // 3
    if (FFonctionLibelleExtraction) {
        // The functions are called at each refresh, since the texts depend on the current lines
        // and checks.
        extraction->SetCaption(FFonctionLibelleExtraction());
        if (FFonctionHintExtraction) extraction->SetHint(FFonctionHintExtraction());
    }
    if (FFonctionZoneLibre) ListeChoix->GetZoneLibre()->SetCaption(FFonctionZoneLibre());
    if (FFonctionLibelleSelection) selection->SetCaption(FFonctionLibelleSelection());
    // 4
    if (EstListeAvecCoche()) selection->SetFontColor(AvecLigneCochee() ? ListeChoix->GetCouleurSelection() : clGray);
}

bool TListeSelec::AvecLigneCochee()
{
    if (!FContenu) return false;
    // the labels follow every click: the added lines and the lines initially checked answer
    // without a pass over a long list
    for (const int32_t l : FLignesAjoutees.Vue())
        if (l < FNbLignes && FContenu->AvecCoche(l)) return true;
    // When the initial state of all the lines is known, three sets are enough: the added lines,
    // those not unchecked at the start and not removed since, and those with a computed state.
    // Lines at or past FNbLignes are skipped, as a set may still hold lines that a shorter content
    // no longer has.
    if (FNbEtatsCocheInitiaux == FNbLignes) {
        for (const int32_t l : FLignesNonDecocheesInitiales.Vue())
            if (l < FNbLignes && !FLignesRetirees.Contains(l) && FContenu->AvecCoche(l)) return true;
        for (const int32_t l : FLignesCochesCalculees.Vue())
            if (l < FNbLignes && GetEtatCoche(l) != TypeEtatCoche::cEtatDecoche) return true;
        return false;
    }
    // Some initial states are still unknown, so the lines are asked one by one up to the first
    // that is not unchecked.
    for (int32_t l = 0; l < FNbLignes; ++l)
        if (FContenu->AvecCoche(l) && GetEtatCoche(l) != TypeEtatCoche::cEtatDecoche) return true;
    return false;
}

void TListeSelec::ReinitialiserLibelles()
{
    // Turning Automatique back on is what makes ListeChoixSurAfficherInfos choose the functions
    // again; clearing them alone would leave the last captions in place. The function of the free
    // zone is left as it is.
    ListeChoix->GetLibelleSelection()->SetAutomatique(true);
    ListeChoix->GetLibelleExtraction()->SetAutomatique(true);
    FFonctionLibelleExtraction = nullptr;
    FFonctionLibelleSelection = nullptr;
    FFonctionHintExtraction = nullptr;
}

// ---------------------------------------------------------------- typed search

int32_t TListeSelec::ListeChoixSurParseur(QObject*, const QString& ATexte)
{
    // 1
    if (AvecOption(TypeOptionListeSelec::cSelecSansParseur) || FNbLignes <= 0 || ATexte.isEmpty() || !FContenu) return -1;
    // 2
    int32_t l = ChercherLigne(ATexte);
    // The value -2 means that the line has not been looked for yet, and the frame then compares
    // the cells' texts itself. Other negative values are a final "not found" and are returned as
    // they are.
    if (l == -2) {
        int32_t colonne = FColonneRecherche;
        // The search column is the one set explicitly, else the first sort column, else the first
        // visible column, else 0 when none is visible.
        if (colonne < 0) colonne = AvecTri() ? FColonneTri1 : (GetNbColonnesVisibles() > 0 ? FInfosColonnes.RangsColonnesVisibles[0] : 0);
        l = ChercherLigneParTexte(ATexte, FRechercheTriee, FLigneDebutRecherche, colonne,
                                  [](TListeSelec* AListe, int32_t ALigne) {
                                      return AListe->GetContenu()->EstCliquable(AListe, ALigne);
                                  });
    }
    // 3: the grid reads a data row from 1, with or without checks
    if (l < 0) return l;
    if (EstListeAvecCoche() && FContenu) FContenu->SurRecherche(this, l);
    return l + 1;
}

// ---------------------------------------------------------------- selection

void TListeSelec::ListeChoixSelectKind(QObject*, int32_t ACol, int32_t ARow, TypeCellSelectKind& AKind)
{
    if (!AvecOption(TypeOptionListeSelec::cSelecSelectionCellule) || !FContenu) return;
    const int32_t c = ColonneListeEnColonneContenu(ACol);
    const int32_t rang = ARow - ListeChoix->GetFixedRows();
    if (c < 0 || rang <= 0) return;
    int32_t genre = int32_t(AKind);
    FContenu->GetModeSelectionCellule(this, c, rang, genre);
    // The content answers with a plain integer; a value outside the enumeration is ignored and the
    // grid's own kind is kept.
    if (genre >= 0 && genre <= int32_t(TypeCellSelectKind::ctkNoSelection)) AKind = TypeCellSelectKind(genre);
}

bool TListeSelec::ListeChoixSurRequeteSelection(QObject*, TListCoord ACellule)
{
    // 1
    if (AvecOption(TypeOptionListeSelec::cSelecSansColorierSelection)) return true;
    // 2
    FLigneCourante = ACellule.Y - ListeChoix->GetFixedRows();
    // Stored before the content is asked, so the current cell is known even if the selection is
    // then refused. ListeChoixDblClick reads this column.
    FColonneCourante = ColonneListeEnPosition(ACellule.X);
    // 3
    if (FColonneCourante < 0 || FColonneCourante >= GetNbColonnesVisibles() || !FContenu) return true;
    const int32_t c = FInfosColonnes.RangsColonnesVisibles[FColonneCourante];
    bool reponse = FContenu->AutoriserSelection(this, FLigneCourante, c);
    // While Shift extends a selection, the content is asked for its authorisation but not sent the
    // request, which it may treat as a click.
    if (!ExtensionSelectionEnCours()) FContenu->SurRequeteSelection(this, FLigneCourante, c, reponse);
    return reponse;
}

void TListeSelec::ListeChoixSurSelection(QObject*)
{
    // emptying the grid's selection below comes back here
    if (FDansSurSelection || !FContenu) return;
    // The flag is reset by the guard on all the ways out below, exceptions included. Left set, it
    // would make the frame deaf to later selections.
    FDansSurSelection = true;
    const auto fin = qScopeGuard([this] { FDansSurSelection = false; });
    // 1
    FContenu->SurSelection(this);
    // 2
    if (AvecOption(TypeOptionListeSelec::cSelecSansColorierSelection)) {
        ListeChoix->ViderSelection();
        return;
    }
    // 3
    if (FCocheAvecSelection) {
        // In this mode the checks hold the choice, so the grid's selection is reported but the
        // added and removed lines are left untouched.
        MettreAJourBoutons();
        if (FContainer) FContainer->SurChangementSelection(this);
        return;
    }
    // 4
    const TVelloriaListe* g = ListeChoix->Liste();
    const bool cellules = g->Options().Contient(TListOption::goCellSelect);
    if (cellules) {
        FCellulesSelectionnees.Clear();
        for (const TListCoord& cc : g->CellulesSelectionnees().Items()) FCellulesSelectionnees.Append(CoordListeEnCoordContenu(cc));
    }
    // A copy, because the set is emptied just below and the old content is needed to tell whether
    // the selection moved.
    const TypeEnsemble<int32_t> precedentes = FLignesAjoutees.Ensemble();
    FLignesAjoutees.Clear();
    FLignesRetirees.Clear();
    if (!(cellules && !FCellulesSelectionnees.IsEmpty()))
        for (const uint32_t rang : g->LignesSelectionnees().Vue())
            if (rang >= 1 && int64_t(rang) <= FNbLignes) FLignesAjoutees.Add(int32_t(rang) - 1);
    // For a single line, what counts is whether it was already selected: from 3 to 4 is true, from
    // 3 to 3 is false. Otherwise the number of lines is compared: from two lines to three is true,
    // from three to two is false.
    bool change;
    if (FLignesAjoutees.Count() == 1) change = !precedentes.Contains(FLignesAjoutees[0]);
    else change = FLignesAjoutees.Count() >= precedentes.Count();
    if (ApresModificationSelection(change, false)) {
        // A plain wait, not a timer: the second click of a double click must find the list
        // refreshed.
        const uint32_t delai = GOptionsLibrairies.GuiVelloria.DelaiEditabiliteDoubleClicMultilignes;
        if (delai > 0) QThread::msleep(delai);
        Actualiser(true);
    }
}

bool TListeSelec::ListeChoixSurRequeteModification(QObject*, TListCoord ACellule)
{
    const int32_t c = ColonneListeEnColonneContenu(ACellule.X);
    if (c < 0) return true;
    return EstCelluleEditable(c, ACellule.Y - ListeChoix->GetFixedRows());
}

bool TListeSelec::ListeChoixSurRequeteCreation(QObject*, TListCoord)
{
    if (AvecOption(TypeOptionListeSelec::cSelecLectureSeule) || !FContenu) return false;
    return FContenu->AutoriserCreation(this);
}

bool TListeSelec::ListeChoixSurRequeteSuppression(QObject*, TListCoord)
{
    if (AvecOption(TypeOptionListeSelec::cSelecLectureSeule) || !FContenu) return false;
    // Emptied first so that a message from an earlier request does not linger: ListeChoixDragTitle
    // shows this text when the content gives no title.
    FMessageSuppression.clear();
    return FContenu->AutoriserSuppression(this, GetLignesCiblees(), FMessageSuppression);
}

void TListeSelec::ListeChoixSurSuppression(QObject*)
{
    if (!AvecOption(TypeOptionListeSelec::cSelecLectureSeule)) SupprimerSelection();
}

void TListeSelec::ListeChoixSurTerminerEdition(QObject*)
{
    NotifierEtatEdition(false);
    ListeChoix->RendreSelectionVisible();
}

// ---------------------------------------------------------------- drags

bool TListeSelec::ListeChoixDragCreate(QWidget*, TListCoord AOrigine, TDragControlVelloria*)
{
    using O = TypeOptionListeSelec;
    // With both options the lines are moved by the frame, so the drag starts without asking the
    // content and is announced as an edition. A drop that exchanges positions announces its end.
    if (AvecOption(O::cSelecDropAvecInfoFantome) && AvecOption(O::cSelecAvecBoutonsFleches)) {
        NotifierEtatEdition(true);
        return true;
    }
    return FContenu && FContenu->AutoriserDebutGlisser(this, 0, CoordListeEnCoordContenu(AOrigine));
}

void TListeSelec::ListeChoixDragInfos(QObject*, TDragControlVelloria* ADrag, TDragState AEtat, TListCoord AOrigine,
                                      TListCoord ADestination)
{
    using O = TypeOptionListeSelec;
    if (!FContenu || !ADrag) return;
    const TypeCoordListeSelec o = CoordListeEnCoordContenu(AOrigine), d = CoordListeEnCoordContenu(ADestination);
    ADrag->SetAcceptDrag(FContenu->AutoriserDepot(this, o, d, true));
    if (AvecOption(O::cSelecDropAvecInfoFantome) && AvecOption(O::cSelecAvecBoutonsFleches)) {
        ADrag->SetLookDragAction(TDragAction::dlaChangerPosition);
        ADrag->OverlayLine = d.Rang < o.Rang ? TDragControlVelloria::TDropLinePosition::dlpTop
                                             : TDragControlVelloria::TDropLinePosition::dlpBottom;
    }
    // Called after the frame has set the drag's look, so the content can still change it.
    FContenu->SurInfosGlisser(this, ADrag, AEtat, o, d);
}

QString TListeSelec::ListeChoixDragTitle(QObject*, int32_t ACol, int32_t ARow)
{
    QString titre;
    if (FContenu) titre = FContenu->GetTitreGlisser(this, CoordListeEnCoordContenu(TListCoord::Create(ACol, ARow)));
    // The order of preference is the content's title, then the message of the last deletion
    // request, then the general text.
    if (titre.isEmpty()) titre = FMessageSuppression;
    if (titre.isEmpty()) titre = LoadResString(STitreGlisserSelection);
    return titre;
}

void TListeSelec::ListeChoixOnDropInfos(QObject*, TDragControlVelloria* ADrag, TDropTargetInfo ACible,
                                        TListCoord AOrigine, TListCoord ADestination)
{
    if (!FContenu) return;
    const TypeCoordListeSelec o = CoordListeEnCoordContenu(AOrigine), d = CoordListeEnCoordContenu(ADestination);
    if (ACible == TDropTargetInfo::dtiExchangePos && FContenu->AutoriserDepot(this, o, d, true)) {
        const int32_t n = FContenu->DeplacerLignes(this, o, d);
        if (n >= 0) {
            EchangerDansEnsemble(FLignesAjoutees, o.Rang, n);
            EchangerDansEnsemble(FLignesRetirees, o.Rang, n);
            SelectionnerRangsGrille({n + 1});
        }
        NotifierEtatEdition(false);
        // The refresh comes after the sets and the selection have been brought to the new order,
        // and before the modification is announced, so that listeners find the list up to date.
        Actualiser(true);
        NotifierModificationContenu(cModificationDeplacement, MinInt);
    }
    // The content is told of the drop whether or not the frame moved anything. It is tested again
    // because the notifications above run outside code.
    if (FContenu) FContenu->SurDeposer(this, ADrag, ACible, o, d);
}

// ---------------------------------------------------------------- arrow buttons

void TListeSelec::ListeChoixSurUpdateEtatBoutonsFleches(QObject*, bool& ABasEnabled, bool& AHautEnabled)
{
    // Both answers start as false, so the early return leaves both arrows disabled: a move needs
    // exactly one selected line.
    ABasEnabled = false;
    AHautEnabled = false;
    if (GetNbColonnesVisibles() == 0 || !FContenu || !AvecOption(TypeOptionListeSelec::cSelecAvecBoutonsFleches) ||
        ListeChoix->GetNombreLignesSelectionnees() != 1)
        return;
    const int32_t l = RangEnLigne(int32_t(ListeChoix->GetLigneSelectionnee(1)));
    const int32_t c = FInfosColonnes.RangsColonnesVisibles[0];
    int32_t precedente = -1, suivante = -1;
    // The neighbours are asked of the content instead of taken as l - 1 and l + 1; -1 means there
    // is none on that side.
    FContenu->GetLignesVoisines(this, l, precedente, suivante);
    const bool recherche = ListeChoix->RechercheVisible();
    const auto ici = TypeCoordListeSelec::Create(c, l);
    // AutoriserDepot stands last so that it is not asked about a neighbour that does not exist.
    // While the search is shown, moves are disabled in both directions.
    ABasEnabled = !recherche && l < FNbLignes - 1 && suivante != -1 &&
                  FContenu->AutoriserDepot(this, ici, TypeCoordListeSelec::Create(c, suivante), false);
    AHautEnabled = !recherche && l > 0 && precedente != -1 &&
                   FContenu->AutoriserDepot(this, ici, TypeCoordListeSelec::Create(c, precedente), false);
}

// ---------------------------------------------------------------- size, scrolling and lazy controls

void TListeSelec::ListeChoixResize()
{
    if (!FControlesParesseux.isEmpty()) {
        ListeChoix->Invalidate();
        LibererControlesParesseux();
    }
    // The sort box takes its ideal width up to the panel's edge: placed at 300 with an ideal of
    // 150, it gets 100 in a panel of 400 and 150 in one of 600. When the panel ends before the box
    // starts, its size is left alone, which avoids a zero or negative width.
    if (ListeChoix->width() > ComboBoxTri->x())
        ComboBoxTri->resize(std::min(ListeChoix->width() - ComboBoxTri->x(), ComboBoxTri->GetLargeurIdeale()),
                            ComboBoxTri->height());
    AdapterHauteursLignes();
}

void TListeSelec::ListeChoixRowHeightsChanged(QObject*) { LibererControlesParesseux(); }

void TListeSelec::ListeChoixOnBeforeScroll(QObject*)
{
    // The controls are released at the first notice of a scroll; those that follow merely push
    // back its end.
    if (!FScrollEnCours) {
        LibererControlesParesseux();
        FScrollEnCours = true;
        FTimerScroll->start(IntervalleDebutDefilement);
    }
    // a new interval restarts the count
    FTimerScroll->setInterval(IntervalleDebutDefilement);
}

void TListeSelec::ListeChoixPreTopLeftChanged(QObject* ASender, TListCoord, TListCoord)
{
    ListeChoixOnBeforeScroll(ASender);
    // Must come after the call above, which sets the long interval. Once the top left cell moves,
    // the scroll is considered finished 50 ms after the last move instead of 500.
    FTimerScroll->setInterval(IntervalleFinDefilement);
}

void TListeSelec::ListeChoixScrollBarMouseUp(QObject*) { OnTimeoutScroll(); }

void TListeSelec::OnTimeoutScroll()
{
    // Also reached directly when the scroll bar is released, so the timer is stopped here to
    // prevent a second end later. The flag drops last: the controls are released while the list
    // still counts as scrolling.
    ListeChoix->Invalidate();
    LibererControlesParesseux();
    FTimerScroll->stop();
    FScrollEnCours = false;
}

void TListeSelec::LibererControlesParesseux()
{
    // A hidden frame keeps its controls and the content is not notified.
    if (!isVisible()) return;
    // The controls are first taken out of the list, then released, so that a release which changes
    // the list cannot upset the loop. Going backwards keeps removeAt from shifting entries still
    // to be seen, and prepend restores their order: from A, B, C with B still busy, A then C are
    // released and B stays. The guarded pointers skip a control destroyed by an earlier release.
    QList<QPointer<TControleParesseuxBase>> liberes;
    for (qsizetype i = FControlesParesseux.size() - 1; i >= 0; --i) {
        TControleParesseuxBase* c = FControlesParesseux[i];
        if (c && !c->PeutEtreLibere()) continue;
        FControlesParesseux.removeAt(i);
        if (c) liberes.prepend(c);
    }
    for (const QPointer<TControleParesseuxBase>& c : liberes)
        if (c) c->Liberer();
    if (FContenu) FContenu->ApresLiberationControles(this);
}

QEvent::Type TListeSelec::TypeEvenementControle(int32_t AMessage)
{
    return TEvenementControleParesseux::TypeDuMessage(AMessage);
}

void TListeSelec::RecevoirControleParesseux(QEvent* AEvent)
{
    auto* e = dynamic_cast<TEvenementControleParesseux*>(AEvent);
    if (!e || !e->Controle) return;
    if (AEvent->type() == TypeEvenementControle(cMessageEnregistrementControle)) {
        // A control that registers during a scroll is told so at once; the other message merely
        // refreshes that state for a control already known.
        e->Controle->Attacher(ListeChoix->Liste(), e->Parametre, FScrollEnCours);
        FControlesParesseux.append(e->Controle);
    } else {
        e->Controle->SetScrollEnCours(FScrollEnCours);
    }
}

bool TListeSelec::event(QEvent* AEvent)
{
    if (AEvent->type() == TypeEvenementControle(cMessageEnregistrementControle) ||
        AEvent->type() == TypeEvenementControle(cMessageEtatControle)) {
        // Both messages are consumed here, even when RecevoirControleParesseux finds no control in
        // them.
        RecevoirControleParesseux(AEvent);
        return true;
    }
    return inherited::event(AEvent);
}

void TListeSelec::showEvent(QShowEvent* AEvent)
{
    inherited::showEvent(AEvent);
    // The columns are stretched once the frame is shown, when its width is the real one, and not
    // before the options are set, since one of them forbids it.
    if (FOptionsDefinies && !AvecOption(TypeOptionListeSelec::cSansAjusterLargeurAuto)) EtirerColonnes(width(), false, 0);
}
