// The viewer's mouse interaction: selection, form fields edited in place, links, node events,
// cursor and hint.
#include "CommunProduits/Affichage/visionneuse/VWHTMLViewer.h"

#include "network/UrlDecomposee.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleHints>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstdlib>

namespace {

enum : int32_t { ScriptClic = 0, ScriptOver = 1, ScriptOut = 2 };

bool EstChamp(const THtmlContent* N)
{
    return THtmlDocument::TestInLineType(N, {TypeHtmlInLine::hiInput, TypeHtmlInLine::hiSelect, TypeHtmlInLine::hiTextArea});
}

bool EstTexte(const THtmlContent* N) { return THtmlDocument::TestInLineType(N, {TypeHtmlInLine::hiText}); }

bool EstBouton(const THtmlInLine* N)
{
    return N->InLineType() == TypeHtmlInLine::hiInput
        && (N->InputType() == TypeInputAttribute::iaSubmit || N->InputType() == TypeInputAttribute::iaButton
            || N->InputType() == TypeInputAttribute::iaFlat);
}

// In pixels: how far a release may lie from the press on each axis and still count as a click. The
// platform's double-click distance is borrowed for it.
int32_t ToleranceClic() { return QGuiApplication::styleHints()->mouseDoubleClickDistance(); }

} // namespace

// ---- Selection ----

void TVWCustomHTMLViewer::ReinitialiserSelection()
{
    // The point (0, 0) stands for no drag in progress; the hover and drag code below tests FAncre
    // against it. Nothing is redrawn here, so a caller that wants the screen to follow calls
    // DessinerSurcouche itself.
    FAncre = {0, 0};
    FSelection.clear();
    FLienSurvole = nullptr;
    FChampSurvole = nullptr;
}

void TVWCustomHTMLViewer::SelectionnerTout()
{
    if (!FDocument->DocumentReady()) return;
    ReinitialiserSelection();
    // The document's own rectangle, or the zone when the layout left none.
    const auto& rects = FDocument->Rects();
    const TRect r = rects.empty() ? Rect(0, 0, Zone()->width(), Zone()->height()) : rects[0];
    CalculerSelection(*FDocument, Zone()->width(), {r.Left, r.Top}, {r.Right, r.Bottom}, FSelection);
    DessinerSurcouche();
}

// ---- Hit tests, cursor, hint ----

void TVWCustomHTMLViewer::DeclencherHitTest(Qt::KeyboardModifiers AShift, int32_t AX, int32_t AY, const TVWHTMLViewerHitTestEvent& AEvent)
{
    // Collecting the nodes under the point is skipped when nobody listens, which counts because
    // ZoneMouseMove comes here too.
    if (!AEvent) return;
    std::vector<THtmlBlock*> blocs;
    std::vector<THtmlInLine*> inlines;
    FDocument->GetContentsAt({AX, AY}, blocs, inlines);
    AEvent(this, AShift, blocs, inlines);
}

void TVWCustomHTMLViewer::DefinirCurseur(Qt::CursorShape ACursor, int32_t AX, int32_t AY)
{
    Qt::CursorShape c = ACursor;
    if (NodeOnCustomCursor) {
        std::vector<THtmlBlock*> blocs;
        std::vector<THtmlInLine*> inlines;
        FDocument->GetContentsAt({AX, AY}, blocs, inlines);
        c = NodeOnCustomCursor(this, ACursor, blocs, inlines);
    }
    Zone()->setCursor(c);
}

// Walks the flat node list backwards, so later nodes come first in sous and the first non-empty
// title in that order becomes the hint. OnHint gets the same list and may rewrite the text. Right
// and bottom edges are outside: a node from 10 to 50 holds x = 49 but not x = 50.
void TVWCustomHTMLViewer::ZoneHint(int32_t AX, int32_t AY, QString& AHint)
{
    std::vector<THtmlContent*> sous;
    const auto& noeuds = FDocument->FlatChildNodes();
    for (auto it = noeuds.rbegin(); it != noeuds.rend(); ++it) {
        const TRect r = (*it)->ZoneRect();
        if (AX >= r.Left && AX < r.Right && AY >= r.Top && AY < r.Bottom) sous.push_back(*it);
    }
    AHint.clear();
    for (THtmlContent* n : sous)
        if (!n->Title().isEmpty()) {
            AHint = n->Title();
            break;
        }
    if (OnHint) OnHint(this, sous, AHint);
}

// ---- Node events ----

THtmlContent* TVWCustomHTMLViewer::ChercherScriptNoeud(THtmlContent* ANode, int32_t AKind)
{
    // The search starts at ANode itself and climbs, so the nearest owner wins: with a script on
    // both a cell and its table, a point in the cell gives the cell. The result is null when no
    // node on the way has one, or when ANode is null.
    for (THtmlContent* n = ANode; n; n = n->Parent()) {
        const QString& s = AKind == ScriptClic ? n->OnClick() : AKind == ScriptOver ? n->OnMouseOver() : n->OnMouseOut();
        if (!s.isEmpty()) return n;
    }
    return nullptr;
}

// Raises an event only when a handler is assigned and ANode itself carries the matching script. It
// does not climb, so callers pass what ChercherScriptNoeud returned.
void TVWCustomHTMLViewer::DeclencherEvenementNoeud(Qt::KeyboardModifiers AShift, THtmlContent* ANode, int32_t AKind)
{
    if (!ANode) return;
    switch (AKind) {
    case ScriptClic:
        if (NodeOnMouseClick && !ANode->OnClick().isEmpty()) NodeOnMouseClick(this, AShift, ANode->OnClick(), ANode);
        break;
    case ScriptOver:
        if (NodeOnMouseOver && !ANode->OnMouseOver().isEmpty()) {
            // Emptied first so that the handler fills a fresh set and an effect of the previous
            // node cannot survive. A handler that leaves it empty gets no effect node and starts
            // no timer.
            FEffetSurvol = {};
            NodeOnMouseOver(this, AShift, ANode->OnMouseOver(), ANode, FEffetSurvol);
            FNoeudEffet = FEffetSurvol.EstVide() ? nullptr : ANode;
            // The effect is part of the overlay: it is drawn with it, and watched from there.
            DessinerSurcouche();
            if (!FEffetSurvol.EstVide()) DemarrerMinuterie(tmSurvol, 200);
        }
        break;
    case ScriptOut:
        if (NodeOnMouseOut && !ANode->OnMouseOut().isEmpty()) {
            NodeOnMouseOut(this, AShift, ANode->OnMouseOut(), ANode);
            DemarrerMinuterie(tmSurvol, 200);
        }
        break;
    default: break;
    }
}

// Finds out that the mouse has left the viewer by asking for the global cursor position, since no
// move arrives from outside. While the cursor is inside it returns and leaves the timer running;
// once outside it drops the hover state, raises the pending out event and stops the timer.
void TVWCustomHTMLViewer::SurveillerSurvol()
{
    const QPoint p = mapFromGlobal(QCursor::pos());
    if (rect().contains(p)) return;
    FDernierSurvole = nullptr;
    FProprioOver = nullptr;
    FEffetSurvol = {};
    FNoeudEffet = nullptr;
    if (FProprioOut) {
        THtmlContent* o = FProprioOut;
        // Cleared before the call, so a handler that comes back into the hover code does not find
        // the same owner and raise its out event twice.
        FProprioOut = nullptr;
        DeclencherEvenementNoeud({}, o, ScriptOut);
    }
    // Must come after the out event: DeclencherEvenementNoeud starts tmSurvol again for ScriptOut,
    // and stopping it earlier would leave the timer ticking.
    ArreterMinuterie(tmSurvol);
    // QuitterLien and QuitterChamp draw the overlay themselves. The last branch draws it when
    // neither applies, or the effect cleared above would stay on screen.
    if (FLienSurvole)
        QuitterLien();
    else if (FChampSurvole)
        QuitterChamp();
    else
        DessinerSurcouche();
}

void TVWCustomHTMLViewer::QuitterLien()
{
    if (!FLienSurvole) return;
    FLienSurvole = nullptr;
    DessinerSurcouche();
}

void TVWCustomHTMLViewer::QuitterChamp()
{
    if (!FChampSurvole) return;
    THtmlInLine* n = FChampSurvole;
    FChampSurvole = nullptr;
    ChangerChamps({n}, [n] { n->SetOver(false); });
    DessinerSurcouche();
}

// Returns true when ANoeud is now the hovered link, which tells the caller to show the link
// cursor. During a drag it changes nothing, so selecting across a link does not light it. A null
// node just leaves the current link.
bool TVWCustomHTMLViewer::SurvolerLien(THtmlInLine* ANoeud)
{
    if (!(FAncre == TPoint{0, 0})) return false;
    if (!ANoeud) {
        QuitterLien();
        return false;
    }
    if (ANoeud != FLienSurvole) {
        QuitterLien();
        FLienSurvole = ANoeud;
        DessinerSurcouche();
    }
    return true;
}

// Moves the hover look from the last field to ANoeud; nothing changes while a drag is anchored or
// when the field is already hovered. tmSurvol is started because leaving the viewer brings no move
// that could end the hover.
void TVWCustomHTMLViewer::SurvolerChamp(THtmlInLine* ANoeud)
{
    if (!(FAncre == TPoint{0, 0})) return;
    if (!ANoeud) {
        QuitterChamp();
        return;
    }
    if (ANoeud == FChampSurvole) return;
    QuitterChamp();
    FChampSurvole = ANoeud;
    ChangerChamps({ANoeud}, [ANoeud] { ANoeud->SetOver(true); });
    DessinerSurcouche();
    DemarrerMinuterie(tmSurvol, 200);
}

// ---- Mouse ----

void TVWCustomHTMLViewer::ZoneMouseDown(Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, int32_t AX, int32_t AY)
{
    // An open editor is closed first, which stores its text before the press is handled. The outer
    // catch raises the two press events and rethrows, so the program hears of the press even when
    // handling it failed.
    try {
        FermerEditeur();
        try {
            setFocus(Qt::MouseFocusReason);
        } catch (...) {
        }
        FBoutonEnfonce = nullptr;
        if (AButton == Qt::LeftButton) {
            if (!(FAncre == TPoint{0, 0})) Zone()->update();
            // FAncre may be reset before the release comes, by a move without the button for
            // instance; FPointAppui keeps the press point for the click test in ZoneMouseUp.
            FAncre = {AX, AY};
            FPointAppui = {AX, AY};
            // A new drag starts from no rectangle: one that stays in the word where the last
            // drag ended still computes its own selection.
            FRectGlisse = {};
            FEditeurActif = nullptr;
            FChampSurvole = nullptr;
            THtmlInLine* n = nullptr;
            if (FDocument->HitTestInline(AX, AY, {TypeHtmlInLine::hiInput}, n) && n && !n->Disabled() && EstBouton(n)) {
                FBoutonEnfonce = n;
                ChangerChamps({n}, [n] { n->SetDown(true); });
                DessinerSurcouche();
            }
        }
    } catch (...) {
        if (OnMouseDown) OnMouseDown(this, AButton, AShift, AX, AY);
        DeclencherHitTest(AShift, AX, AY, OnHitTestMouseDown);
        throw;
    }
    if (OnMouseDown) OnMouseDown(this, AButton, AShift, AX, AY);
    DeclencherHitTest(AShift, AX, AY, OnHitTestMouseDown);
}

// With the left button held, extends the selection; otherwise updates link, field and script
// hover. While an editor is visible it returns before all of that, and neither OnMouseMove nor the
// hit test event is raised.
void TVWCustomHTMLViewer::ZoneMouseMove(Qt::MouseButtons AButtons, Qt::KeyboardModifiers AShift, int32_t AX, int32_t AY)
{
    if (FEditeurActif && FEditeurActif->isVisible()) return;
    if (AButtons.testFlag(Qt::LeftButton)) {
        THtmlInLine* t = nullptr;
        // Stays true over anything that is not text, so the selection is still recomputed there.
        // Over text it turns false when the pointer is in the same rectangle as on the previous
        // move, and the computation is skipped.
        bool autre = true;
        if (FDocument->HitTestInline(AX, AY, {TypeHtmlInLine::hiText}, t) && t) {
            for (const TRect& r : t->Rects())
                if (AX >= r.Left && AX < r.Right && AY >= r.Top && AY < r.Bottom) {
                    if (r == FRectGlisse)
                        autre = false;
                    else
                        FRectGlisse = r;
                    break;
                }
        }
        if (autre && FSelectText && !(FAncre == TPoint{0, 0}) && !(FAncre == TPoint{AX, AY})) {
            TListTxtInfo liste = TListTxtInfo::CreateSort();
            CalculerSelection(*FDocument, Zone()->width(), FAncre, {AX, AY}, liste);
            if (!liste.MemesRectangles(FSelection)) {
                FSelection = std::move(liste);
                DessinerSurcouche();
            }
        }
    } else {
        // A drag that selected text leaves FAncre set after its release. It is reset here, since
        // SurvolerLien and SurvolerChamp below do nothing while an anchor is set.
        FAncre = {0, 0};
        FRectGlisse = {};
        THtmlContent* N = nullptr;
        if (FDocument->HitTest(AX, AY, N) && N) {
            if (N == FChampSurvole) {
                DemarrerMinuterie(tmSurvol, 200);
                goto evenements;
            }
            if (FChampSurvole)
                QuitterChamp();
            else if ((!N->URL().isEmpty() && N != FLienSurvole) || (N->URL().isEmpty() && FLienSurvole))
                QuitterLien();
            if (!N->URL().isEmpty() && N->EstInLine()) {
                if (SurvolerLien(static_cast<THtmlInLine*>(N))) DefinirCurseur(FCursorEdit, AX, AY);
                goto evenements;
            }
            if (EstTexte(N)) {
                if (FSelectText) DefinirCurseur(Qt::IBeamCursor, AX, AY);
            } else if (EstChamp(N) && FEditable && !static_cast<THtmlInLine*>(N)->Disabled()
                       && !static_cast<THtmlInLine*>(N)->IsReadOnly()) {
                DefinirCurseur(FCursorEdit, AX, AY);
                SurvolerChamp(static_cast<THtmlInLine*>(N));
                goto evenements;
            } else
                DefinirCurseur(Qt::ArrowCursor, AX, AY);
            if (FDebugger) {
                EncadrerNoeud(N);
                if (ElementCoche(mnuNavigationAuto)) FDebugger->AfficherNoeud(N);
            }
            // A text node stands for its element, so moving between a text and the rest of its
            // parent does not count as a new node and the scripts are not looked up again.
            if (EstTexte(N) && N->Parent()) N = N->Parent();
            if (N != FDernierSurvole) {
                FDernierSurvole = N;
                THtmlContent* O = ChercherScriptNoeud(N, ScriptOver);
                if (O != FProprioOver) {
                    FProprioOver = O;
                    // The previous owner's effect goes before the new event is raised, whose
                    // handler may put its own in place; in the reverse order the new one would be
                    // wiped.
                    if (!FEffetSurvol.EstVide()) {
                        FEffetSurvol = {};
                        FNoeudEffet = nullptr;
                        DessinerSurcouche();
                    }
                    if (O) DeclencherEvenementNoeud(AShift, O, ScriptOver);
                }
                // Looked up separately, since the over and out scripts may sit on different
                // ancestors. When the owner changes, the old one hears of it after the new node's
                // over event.
                THtmlContent* P = ChercherScriptNoeud(N, ScriptOut);
                if (FProprioOut && FProprioOut != P) DeclencherEvenementNoeud(AShift, FProprioOut, ScriptOut);
                FProprioOut = P;
            }
        } else {
            if (FChampSurvole)
                QuitterChamp();
            else
                QuitterLien();
            FDernierSurvole = nullptr;
            FProprioOver = nullptr;
            if (!FEffetSurvol.EstVide()) {
                FEffetSurvol = {};
                FNoeudEffet = nullptr;
                DessinerSurcouche();
            }
            if (FProprioOut) {
                THtmlContent* o = FProprioOut;
                FProprioOut = nullptr;
                DeclencherEvenementNoeud({}, o, ScriptOut);
            }
            DefinirCurseur(Qt::ArrowCursor, AX, AY);
        }
    }
evenements:
    DeclencherHitTest(AShift, AX, AY, OnHitTestMove);
    if (OnMouseMove) OnMouseMove(this, AShift, AX, AY);
}

// Ends a press: restores the pressed button, then for the left button sorts the release into a
// drag or a click and sends a click to an editor, a check field, a button, a link or a node
// script. OnMouseUp and OnHitTestMouseUp follow only if finir stayed false.
void TVWCustomHTMLViewer::ZoneMouseUp(Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, int32_t AX, int32_t AY)
{
    if (FBoutonEnfonce) {
        THtmlInLine* b = FBoutonEnfonce;
        FBoutonEnfonce = nullptr;
        ChangerChamps({b}, [b] { b->SetDown(false); });
        DessinerSurcouche();
    }
    if (AButton == Qt::LeftButton) {
        // Kept because ReinitialiserSelection resets FAncre, while the OnHitTestClick test at the
        // end still needs the anchor.
        const TPoint S = FAncre;
        const int32_t c = ToleranceClic();
        bool finir = false;   // the release events are not raised
        try {
            // With a tolerance of 5, a press at (100, 50) and a release at (104, 47) differ by 4
            // and 3, a click; a release at (106, 50) differs by 6 and is none.
            const bool clic = std::abs(FPointAppui.X - AX) <= c && std::abs(FPointAppui.Y - AY) <= c;
            // A release close to the anchor drops the selection and resets FAncre. A distant one
            // leaves FAncre set, and the next test reads that as a finished drag, which must not
            // click anything.
            if (!(FAncre == TPoint{0, 0}) && FAncre.X >= AX - c && FAncre.X <= AX + c && FAncre.Y >= AY - c
                && FAncre.Y <= AY + c) {
                ReinitialiserSelection();
                DessinerSurcouche();
            }
            THtmlContent* N = nullptr;
            if (!(FAncre == TPoint{0, 0}) || !clic)
                finir = true;
            else if (FDocument->HitTest(AX, AY, N) && N) {
                bool script = true;
                if (EstChamp(N)) {
                    auto* champ = static_cast<THtmlInLine*>(N);
                    FEditeurActif = nullptr;
                    if (champ->Disabled() || !FEditable) {
                        finir = true;
                        script = false;
                    } else {
                        QWidget* ouvert = nullptr;
                        if (champ->InLineType() == TypeHtmlInLine::hiInput) {
                            switch (champ->InputType()) {
                            case TypeInputAttribute::iaText:
                                OuvrirEditeurLigne(champ);
                                ouvert = FEditeurLigne;
                                break;
                            case TypeInputAttribute::iaSubmit:
                            case TypeInputAttribute::iaButton:
                            case TypeInputAttribute::iaFlat:
                                DessinerSurcouche();
                                if (OnButtonClick) OnButtonClick(this, champ);
                                finir = true;
                                script = false;
                                break;
                            case TypeInputAttribute::iaCheckbox:
                            case TypeInputAttribute::iaRadio:
                            case TypeInputAttribute::iaToggleSwitch:
                                // A refused check returns false and the click goes on as on plain
                                // content, to the onclick script and the release events.
                                if (CocherChamp(champ)) {
                                    finir = true;
                                    script = false;
                                }
                                break;
                            default: break;
                            }
                        } else if (champ->InLineType() == TypeHtmlInLine::hiSelect) {
                            OuvrirEditeurListe(champ);
                            ouvert = FEditeurListe;
                        } else {
                            OuvrirEditeurMemo(champ);
                            ouvert = FEditeurMemo;
                        }
                        // An error while giving the focus is swallowed and the timer starts all
                        // the same; VerifierFocusEditeur closes an editor that does not have the
                        // focus.
                        if (ouvert) {
                            try {
                                ouvert->setFocus(Qt::MouseFocusReason);
                            } catch (...) {
                            }
                            DemarrerMinuterie(tmFocusEditeur, 50);
                        }
                    }
                } else if (!N->URL().isEmpty()) {
                    bool executer = true;
                    if (OnBeforeBrowse) {
                        THtmlContent* proprio = THtmlDocument::GetAHrefParent(N);
                        OnBeforeBrowse(this, proprio ? proprio : N, executer);
                    }
                    // Only a web or mail address is opened, never a path or a program.
                    if (executer) OuvrirUrl(N->URL());
                    finir = true;
                    script = false;
                }
                if (script) {
                    if (THtmlContent* proprio = ChercherScriptNoeud(N, ScriptClic))
                        DeclencherEvenementNoeud(AShift, proprio, ScriptClic);
                }
            }
        } catch (...) {
            if (std::abs(S.X - AX) < c && std::abs(S.Y - AY) < c) DeclencherHitTest(AShift, AX, AY, OnHitTestClick);
            throw;
        }
        if (std::abs(S.X - AX) < c && std::abs(S.Y - AY) < c) DeclencherHitTest(AShift, AX, AY, OnHitTestClick);
        if (finir) return;
    }
    if (OnMouseUp) OnMouseUp(this, AButton, AShift, AX, AY);
    DeclencherHitTest(AShift, AX, AY, OnHitTestMouseUp);
}

// ---- Check fields ----

bool TVWCustomHTMLViewer::CocherChamp(THtmlInLine* ANoeud)
{
    bool accepter = true;
    const bool radio = ANoeud->InputType() == TypeInputAttribute::iaRadio;
    // A click turns a radio on and cannot turn it off; a check box flips.
    const bool etat = radio ? true : !ANoeud->Checked();
    if (OnCanCheck) OnCanCheck(this, ANoeud, accepter, etat);
    if (!accepter) return false;
    // The fields whose look changes: the box, and the other buttons of its group that are on.
    std::vector<THtmlInLine*> champs{ANoeud};
    // Only the buttons that are on are gathered, as the others keep their look: with g1 on and g2
    // clicked, champs holds g2 and g1. The group is the shared name across the whole document.
    if (radio)
        for (THtmlContent* n : FDocument->FlatChildNodes())
            if (n != ANoeud && THtmlDocument::TestInLineType(n, {TypeHtmlInLine::hiInput})
                && static_cast<THtmlInLine*>(n)->Checked() && static_cast<THtmlInLine*>(n)->Name() == ANoeud->Name())
                champs.push_back(static_cast<THtmlInLine*>(n));
    ChangerChamps(champs, [&] {
        // The loop clears the clicked button too, as it has the same name, so ANoeud has to be set
        // after it.
        if (radio)
            for (THtmlContent* n : FDocument->FlatChildNodes())
                if (n->EstInLine() && static_cast<THtmlInLine*>(n)->Name() == ANoeud->Name())
                    static_cast<THtmlInLine*>(n)->SetChecked(false);
        ANoeud->SetChecked(etat);
    });
    DessinerSurcouche();
    if (OnInlineChanged) OnInlineChanged(this, ANoeud);
    return true;
}

// ---- Field editors ----

TFont TVWCustomHTMLViewer::PoliceDuNoeud(const THtmlInLine* ANoeud) const
{
    // Starts from the viewer's own font and overrides only what the node states: an empty name, a
    // zero size or no styles keep the viewer's. The size is cut to a whole number after the zoom,
    // so 9 at a zoom of 1.5 gives 13, and it does not go below 1.
    TFont f = FFont;
    if (!ANoeud->FontName().isEmpty()) f.Name = ANoeud->FontName();
    const double zoom = FDocument->ZoomFactor();
    f.SetSize(std::max(1, int32_t((ANoeud->FontSize() != 0 ? ANoeud->FontSize() : FFont.Size()) * zoom)));
    if (!ANoeud->FontStyles().EstVide()) f.Style = ANoeud->FontStyles();
    return f;
}

namespace {

QFont VersQFont(const TFont& F)
{
    QFont q(F.Name);
    q.setPixelSize(std::max(1, std::abs(F.Height)));
    q.setBold(F.Style.Contient(TFontStyle::fsBold));
    q.setItalic(F.Style.Contient(TFontStyle::fsItalic));
    q.setUnderline(F.Style.Contient(TFontStyle::fsUnderline));
    q.setStrikeOut(F.Style.Contient(TFontStyle::fsStrikeOut));
    return q;
}

} // namespace

// The editor is made on first use as a child of the viewport, which owns it, and filled again for
// each field. The limit is set before the text, as QLineEdit cuts its text to the maximum length
// in force; without a positive limit 32767 applies.
void TVWCustomHTMLViewer::OuvrirEditeurLigne(THtmlInLine* ANoeud)
{
    if (!FEditeurLigne) {
        FEditeurLigne = new QLineEdit(viewport());
        FEditeurLigne->setFrame(false);
        FEditeurLigne->hide();
        FEditeurLigne->installEventFilter(this);
    }
    QLineEdit* e = FEditeurLigne;
    e->setMaxLength(ANoeud->MaxLength() > 0 ? ANoeud->MaxLength() : 32767);
    e->setText(ANoeud->Value());
    e->setCursorPosition(int(e->text().size()));
    e->setReadOnly(ANoeud->IsReadOnly());
    e->setFont(VersQFont(PoliceDuNoeud(ANoeud)));
    TypePrepareEdit prepare = TypePrepareEdit::peSelectEnd;
    if (OnPrepareEdit) OnPrepareEdit(this, ANoeud, e->text(), prepare);
    switch (prepare) {
    case TypePrepareEdit::peEraseAll: e->clear(); break;
    case TypePrepareEdit::peSelectAll: e->selectAll(); break;
    default: e->setCursorPosition(int(e->text().size())); break;
    }
    AfficherEditeur(ANoeud, e);
}

// A MaxLength of 0 makes the memo read-only, whereas the line editor takes 0 as no limit of its
// own. The widget is made and connected once, then reused.
void TVWCustomHTMLViewer::OuvrirEditeurMemo(THtmlInLine* ANoeud)
{
    if (!FEditeurMemo) {
        FEditeurMemo = new QPlainTextEdit(viewport());
        FEditeurMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        FEditeurMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        FEditeurMemo->setTabChangesFocus(true);
        FEditeurMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        FEditeurMemo->hide();
        FEditeurMemo->installEventFilter(this);
        // The limit of the field's length, as the platform's memo keeps it.
        connect(FEditeurMemo, &QPlainTextEdit::textChanged, this, [this] {
            if (!FNoeudEdite || FEditeurActif != FEditeurMemo) return;
            const int32_t max = FNoeudEdite->MaxLength();
            const QString t = FEditeurMemo->toPlainText();
            if (max > 0 && t.size() > max) {
                // With a limit of 5, abcdef becomes abcde and the caret goes to the end. Signals
                // are blocked because setPlainText would raise textChanged again from inside its
                // own handler.
                const QSignalBlocker bloque(FEditeurMemo);
                FEditeurMemo->setPlainText(t.left(max));
                FEditeurMemo->moveCursor(QTextCursor::End);
            }
        });
    }
    QPlainTextEdit* e = FEditeurMemo;
    // Detached before the text is loaded: setPlainText raises textChanged, and the handler above
    // could otherwise cut the new text to the limit of the field edited before.
    FNoeudEdite = nullptr;
    e->setPlainText(ANoeud->ClearText());
    e->setReadOnly(ANoeud->IsReadOnly() || ANoeud->MaxLength() == 0);
    e->setFont(VersQFont(PoliceDuNoeud(ANoeud)));
    TypePrepareEdit prepare = TypePrepareEdit::peSelectEnd;
    if (OnPrepareEdit) OnPrepareEdit(this, ANoeud, e->toPlainText(), prepare);
    AfficherEditeur(ANoeud, e);
    switch (prepare) {
    case TypePrepareEdit::peEraseAll: e->clear(); break;
    case TypePrepareEdit::peSelectAll: e->selectAll(); break;
    default:
        e->moveCursor(QTextCursor::End);
        e->ensureCursorVisible();
        break;
    }
}

// Lists the options found among the direct children. The geometry set here is provisional, at the
// origin: AfficherEditeur reads the width and height from it and computes the real place.
void TVWCustomHTMLViewer::OuvrirEditeurListe(THtmlInLine* ANoeud)
{
    if (!FEditeurListe) {
        FEditeurListe = new QListWidget(viewport());
        FEditeurListe->hide();
        FEditeurListe->installEventFilter(this);
        connect(FEditeurListe, &QListWidget::itemClicked, this, [this] { ChoisirOption(); });
    }
    QListWidget* l = FEditeurListe;
    l->clear();
    l->setFont(VersQFont(PoliceDuNoeud(ANoeud)));
    const QFontMetrics m(l->font());
    int32_t largeur = m.horizontalAdvance(QStringLiteral("   "));
    for (const auto& enfant : ANoeud->ChildNodes())
        if (THtmlDocument::TestInLineType(enfant.get(), {TypeHtmlInLine::hiOption})) {
            const QString t = static_cast<const THtmlInLine*>(enfant.get())->ClearText();
            l->addItem(t);
            largeur = std::max<int32_t>(largeur, m.horizontalAdvance(t));
        }
    // One row more than there are options: two options of 18 pixels give a height of 54. An empty
    // list has no row to measure and takes the font's height.
    const int32_t hauteurElement = l->count() > 0 ? l->sizeHintForRow(0) : m.height();
    l->setGeometry(0, 0, largeur, hauteurElement * (l->count() + 1));
    AfficherEditeur(ANoeud, l);
}

void TVWCustomHTMLViewer::AfficherEditeur(THtmlInLine* ANoeud, QWidget* AEditeur)
{
    SurvolerChamp(ANoeud);
    FEditeurActif = AEditeur;
    FNoeudEdite = ANoeud;
    const auto& rects = ANoeud->Rects();
    if (!rects.empty()) {
        // Rectangles are in document coordinates and the editor in the viewport's, hence the
        // scroll offset.
        const int32_t defile = PositionDefilement();
        const TRect base = AEditeur == FEditeurLigne && rects.size() > 1 ? rects[1] : rects[0];
        TRect R{base.Left, base.Top - defile, base.Right, base.Bottom - defile};
        if (AEditeur == FEditeurListe) {
            const int32_t p = std::max(1, ANoeud->RealDPISize(1));
            const int32_t client = viewport()->width();
            R.Top = rects[0].Bottom - defile;
            R.Bottom = R.Top + AEditeur->height();
            // At least as wide as the field, but kept off the right edge. With p = 1, a viewport
            // of 400, a field from 300 to 360 and a list 120 wide, the right side comes to 420 and
            // is brought back to 398, which leaves 98.
            R.Right = R.Left + std::min(std::max(AEditeur->width(), rects[0].Right - rects[0].Left), client - 4 * p);
            if (R.Right + 2 * p > client) R.Right = client - 2 * p;
        }
        AEditeur->setGeometry(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
    }
    AEditeur->show();
    AEditeur->raise();
}

// Returns true when the key is used up. Return closes only the line editor, so the memo can take
// it as a line break. Escape closes too, and as FermerEditeur stores the text it does not cancel
// the edit.
bool TVWCustomHTMLViewer::EditeurKeyDown(QWidget* AEditeur, QKeyEvent* AEvent)
{
    const int k = AEvent->key();
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && AEditeur == FEditeurLigne) {
        FermerEditeur();
        return true;
    }
    if (k == Qt::Key_Escape) {
        FermerEditeur();
        return true;
    }
    return false;
}

void TVWCustomHTMLViewer::VerifierFocusEditeur()
{
    if (!FEditeurActif) {
        ArreterMinuterie(tmFocusEditeur);
        return;
    }
    if (!FEditeurActif->hasFocus()) FermerEditeur();
}

// Writes the chosen option into the field at once. FNoeudEdite is cleared so that the next
// FermerEditeur has no field to store into. FEditeurActif still points at the hidden list, which
// is why ZoneMouseMove also asks isVisible.
void TVWCustomHTMLViewer::ChoisirOption()
{
    if (!FEditeurListe || !FEditeurListe->currentItem() || !FNoeudEdite) return;
    QuitterChamp();
    THtmlInLine* n = FNoeudEdite;
    const QString texte = FEditeurListe->currentItem()->text();
    FNoeudEdite = nullptr;
    FEditeurListe->hide();
    ChangerChamps({n}, [n, &texte] { n->SetClearText(texte); });
    DessinerSurcouche();
}

// Stores the open editor's text into its field, then hides the editor. The flag stops a second
// entry, as a handler called from here or the loss of focus may lead back. An editor that is
// already hidden is just forgotten.
void TVWCustomHTMLViewer::FermerEditeur()
{
    if (FFermetureEnCours) return;
    FFermetureEnCours = true;
    QuitterChamp();
    bool miseEnPage = false;
    QWidget* editeur = FEditeurActif;
    if (editeur && editeur->isVisible()) {
        ArreterMinuterie(tmFocusEditeur);
        if (THtmlInLine* n = FNoeudEdite) {
            bool accepter = true;
            QString texte;
            QString actuel;
            if (editeur == FEditeurLigne) {
                texte = FEditeurLigne->text();
                actuel = n->Value();
            } else if (editeur == FEditeurMemo) {
                texte = FEditeurMemo->toPlainText();
                actuel = n->ClearText();
            } else {
                texte = actuel = n->ClearText();
            }
            // The program is asked only about a text that changed. An unchanged one counts as
            // accepted and still raises OnInlineChanged.
            if (OnCanEdit && texte != actuel) OnCanEdit(this, n, accepter, texte);
            if (accepter) {
                const TRect avant = n->ZoneRect();
                if (editeur == FEditeurMemo) {
                    // a text area's text is a new node: laid out again
                    n->SetClearText(texte);
                    RedessinerNoeud(n);
                } else {
                    ChangerChamps({n}, [&] {
                        if (editeur == FEditeurLigne) n->SetValue(texte);
                    });
                }
                // The box is compared with the one before the change: if it is the same, drawing
                // the overlay is enough; a wider field moves its neighbours and needs a new
                // layout.
                if (n->ZoneRect() == avant)
                    DessinerSurcouche();
                else
                    miseEnPage = true;
                if (OnInlineChanged) OnInlineChanged(this, n);
            }
        }
        editeur->hide();
    }
    FEditeurActif = nullptr;
    FNoeudEdite = nullptr;
    FFermetureEnCours = false;
    // Done last, with the editor state already cleared. While the text is being replaced nothing
    // is reloaded, since the layout would be for a page about to go.
    if (miseEnPage && !FTexteRemplace) Recharger();
}
