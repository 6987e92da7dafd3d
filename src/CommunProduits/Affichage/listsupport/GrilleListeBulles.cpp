// The grid's window messages beside painting and direct input: focus, mouse enter and leave,
// the cursor over separators, the automatic width of a double-clicked separator, the hint of
// the point under the mouse, the context menu, where an editor goes next, and the HTML source
// view of a cell.
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"

#include "CommunProduits/Affichage/boutons/VWPopupMenu.h"
#include "CommunProduits/Affichage/html/HtmlDocument.h"
#include "CommunProduits/Affichage/saisie/GestionSaisies.h"
#include "CommunProduits/Affichage/visionneuse/VWHTMLViewer.h"
#include "core/DictionnaireExtensions.h"
#include "core/Format.h"
#include "core/ResourceString.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QPointer>
#include <QToolTip>

// Turns a tooltip request, mouse tracking, a context menu call and a source button click into
// answers built from what the grid last drew, its selection and its owner. A tooltip passes from
// event to HintEnPoint, which asks one source after another until a hint is found; the hint is
// either plain text or a string marked as HTML. FEtatListe links the parts: while it is non-zero
// the cursor follows it without a hit test, values 1 to 4 hold back the owner's cell hint, and
// opening the menu resets it to 0. The menu and the source editor can run other code before they
// return, so the state they need is settled beforehand.
VW_RESOURCESTRING(SMaintenirCtrlNaviguer, "Maintenir la touche ctrl enfoncée, et cliquer pour naviguer");

namespace {

// Where the source editor of a cell was left: one rectangle for the whole process.
TRect GBornesSourceCellule{};

const QString CouleurLienHint = QStringLiteral("#1452D2");

}   // namespace

QString PhraseNavigationCtrl() { return LoadResString(SMaintenirCtrlNaviguer); }

// ---------------------------------------------------------------- hint HTML

QString TVelloriaListe::HintHtmlBrut(const QString& AText, const TColorsArray& AColors, TFontStyles AStyle,
                                     int32_t ANumero) const
{
    // Blank text stays an empty string instead of becoming an empty styled div, so a caller
    // testing isEmpty still sees that there is no hint.
    if (AText.trimmed().isEmpty()) return {};
    QString style;
    if (!AStyle.EstVide()) style = StylePoliceVersCSS(AStyle);
    style += CouleursVersCSS(AColors);
    const QString attribut = Format(QStringLiteral("style=\"%s font-size: %dpt;\" overrideftsize"),
                                    {style, FDessin->GetCanvas().Font.Size()});
    // AText goes into the div as it is, so it must already be HTML; HintHtml converts plain text
    // before calling. ANumero goes into the new marker.
    return MarquerChaineHTML(Format(QStringLiteral("<div %s>%s</div>"), {attribut, AText}), ANumero);
}

QString TVelloriaListe::HintHtml(const QString& AText, const TColorsArray& AColors, TFontStyles AStyle) const
{
    if (AText.trimmed().isEmpty()) return {};
    // Text already marked as HTML has its marker read from a copy, and its number is put back
    // around the new div. Converting it like plain text would show its tags to the user.
    if (EstChaineHTML(AText)) {
        QString contenu = AText;
        int32_t numero = 0;
        LireMarqueChaineHTML(contenu, numero, 0);
        return HintHtmlBrut(contenu, AColors, AStyle, numero);
    }
    return HintHtmlBrut(TexteVersHTMLAvecSauts(AText), AColors, AStyle, 0);
}

// ---------------------------------------------------------------- the hint under the mouse

QString TVelloriaListe::TexteHintDessin(TPoint APoint) const
{
    const QList<TypeDrawHint>& hints = FDessin->HintsDessin();
    QString texte;
    bool trouve = false;
    // Walks from the last recorded hint to the first, so what was drawn later wins, except that a
    // picto under the point wins over plain areas. With text A, picto B and text C recorded in
    // that order under the point, C is kept first, then B is returned; without B the answer is C.
    for (qsizetype i = hints.size() - 1; i >= 0; --i) {
        const TypeDrawHint& h = hints[i];
        if (!h.FRect.Contains(APoint)) continue;
        if (h.FPicto) return h.FTexte;
        if (!trouve) {
            texte = h.FTexte;
            trouve = true;
        }
    }
    return texte;
}

QString TVelloriaListe::HintEnPoint(TPoint APoint, int32_t& AReshow)
{
    // Starts from the delay left by the previous call. The group button exit further down returns
    // with this value, without updating FDelaiHint.
    AReshow = FDelaiHint;
    QString hint;
    bool trouve = false;

    // Links and titles of the HTML drawn from cache: the first document hit decides.
    for (THtmlDocument* doc : FDessin->DocumentsHTML()) {
        THtmlContent* noeud = nullptr;
        if (!doc->HitTest(APoint.X, APoint.Y, noeud) || !noeud) continue;
        // Climbs from the node hit to its nearest ancestor with a title, the node itself included.
        // If that one is an anchor with a URL, the URL and the Ctrl phrase are shown in place of
        // the title, both converted because they are inserted into markup.
        for (THtmlContent* n = noeud; n; n = n->Parent()) {
            const QString titre = n->Title();
            if (titre.isEmpty()) continue;
            if (THtmlDocument::TestInLineType(n, {TypeHtmlInLine::hiA}) && !n->URL().isEmpty())
                hint = MarquerChaineHTML(Format(QStringLiteral("<span style=\"text-decoration: underline; color: %s;\">%s</span>"
                                                               "<br /><i>%s</i>"),
                                                {CouleurLienHint, TexteVersHTML(n->URL()), TexteVersHTML(PhraseNavigationCtrl())}),
                                         0);
            else
                hint = titre;
            break;
        }
        break;
    }
    // A document hit without any title leaves the hint empty, so the search goes on with the
    // controls and the drawn areas.
    trouve = !hint.isEmpty();

    if (!trouve) {
        if (TDrawControl* c = ControleEnPoint(APoint.X, APoint.Y,
                                              TZonesControle{TypeDrawCtrlKind::dckInnerCells, TypeDrawCtrlKind::dckInnerCellsOverlay},
                                              true)) {
            TColorsArray couleurs;
            couleurs.Init();
            hint = HintHtml(c->GetHintComplet(APoint.X, APoint.Y), couleurs, {});
        }
    }
    if (hint.isEmpty()) hint = TexteHintDessin(APoint);
    trouve = !hint.isEmpty();

    if (!trouve) {
        // A group button's hint is the screen's, and ends the search.
        const TListCoord cell = MouseCoord(APoint.X, APoint.Y);
        TypeInfoCumul cumul;
        // Group buttons are looked for on data rows that carry group information below the deepest
        // level, and only when a handler is set.
        if (OnBoutonCumulHint && cell.X >= 0 && cell.Y >= FFixedRows && GetInfoCumulLigne(cell.Y, cumul)
            && cumul.FLevel < cumul.FLevelMax) {
            TypeBoutonCumul bouton{};
            if (BoutonCumulSous(cumul, APoint.X, bouton) >= 0) return OnBoutonCumulHint(cumul.NumeroArticle, bouton);
        }
        // In states 1 to 4 the owner is not asked; in state 0 or 5, for instance, it is.
        if (FEtatListe < 1 || FEtatListe > 4) FOwner->CalculerHintCellule(APoint, hint);
    }

    if (EspionPeinturesActif()) {
        const TListCoord cell = MouseCoord(APoint.X, APoint.Y);
        if (cell.X >= 0 && cell.Y >= 0) {
            // Repaints the cell into the capture canvas, which must come before the labels are
            // read since they describe that painting.
            CollecterProcPeinture(cell);
            const QStringList labels = FDessin->LabelsCellule();
            if (!labels.isEmpty()) {
                QString r;
                // The list of procedures is HTML, so the hint before it must be HTML too: a marked
                // one has its marker read first, a plain one is converted into a paragraph. The
                // joined string is then marked once, as a whole.
                if (EstChaineHTML(hint)) {
                    int32_t n = 0;
                    LireMarqueChaineHTML(hint, n, 0);
                    r = hint + QStringLiteral("<br/>");
                } else if (!hint.isEmpty()) {
                    r = Format(QStringLiteral("<p>%s</p>"), {TexteVersHTMLAvecSauts(hint)});
                }
                r += QStringLiteral("<b><u>Liste des proc peinture</u></b><ol>");
                for (const QString& l : labels) r += Format(QStringLiteral("<li>%s</li>"), {TexteVersHTML(l)});
                r += QStringLiteral("</ol>");
                hint = MarquerChaineHTML(r, 0);
            }
        }
    }
    if (EspionPeinturesActif() || FOwner->VisuTableAffOuverte()) hint = HintDebugCellule(hint, APoint.X, APoint.Y);

    // An empty hint resets the delay to 0, and the value is kept as the starting point of the next
    // call.
    FDelaiHint = hint.isEmpty() ? 0 : DelaiReaffichageHint;
    AReshow = FDelaiHint;
    return hint;
}

bool TVelloriaListe::event(QEvent* AEvent)
{
    if (AEvent->type() == QEvent::ToolTip) {
        auto* aide = static_cast<QHelpEvent*>(AEvent);
        const TPoint p{aide->pos().x(), aide->pos().y()};
        int32_t delai = 0;
        const QString hint = HintEnPoint(p, delai);
        if (hint.isEmpty()) {
            // Removes a tip still shown for an earlier position.
            QToolTip::hideText();
        } else {
            // Kept to its cell, so that the next cell under the mouse asks again.
            const TListCoord cell = MouseCoord(p.X, p.Y);
            // Without a cell or a delay the rectangle stays empty, and Qt then does not tie the
            // tip to an area.
            const TRect r = cell.X >= 0 && delai > 0 ? CellRect(cell.X, cell.Y, true) : TRect{};
            QToolTip::showText(aide->globalPos(), hint, this, QRect(r.Left, r.Top, r.Width(), r.Height()));
        }
        return true;
    }
    return QWidget::event(AEvent);
}

// ---------------------------------------------------------------- focus, enter, leave, cursor

void TVelloriaListe::focusInEvent(QFocusEvent* AEvent)
{
    QWidget::focusInEvent(AEvent);
    InvaliderListe();   // the selection's colour follows the focus
}

void TVelloriaListe::focusOutEvent(QFocusEvent* AEvent)
{
    QWidget::focusOutEvent(AEvent);
    InvaliderListe();
}

void TVelloriaListe::enterEvent(QEnterEvent* AEvent)
{
    QWidget::enterEvent(AEvent);
    FOwner->DoOnMouseEnter();
}

void TVelloriaListe::leaveEvent(QEvent* AEvent)
{
    QWidget::leaveEvent(AEvent);
    FOwner->DoOnMouseLeave();
}

void TVelloriaListe::SuivreCurseurSeparateur(int32_t X, int32_t Y)
{
    uint8_t etat = FEtatListe;
    // A non-zero state is taken as it stands, so the cursor keeps its shape during a resize even
    // when the mouse strays from the separator. The hit test runs only in state 0.
    if (etat == 0) {
        int32_t e = 0, index = -1, pos = 0, decalage = 0;
        TInfoDessinListe info;
        EtatRedimensionnement(X, Y, e, index, pos, decalage, info);
        etat = uint8_t(e);
    }
    const uint8_t avant = FEtatCurseur;
    FEtatCurseur = etat;
    // The normal cursor comes back only when the previous state was a separator and the current
    // cursor is still one of the two split shapes. A cursor set elsewhere in the meantime is
    // therefore left alone.
    if (etat == 1) DefinirCurseur(crVSplit);
    else if (etat == 2) DefinirCurseur(crHSplit);
    else if ((avant == 1 || avant == 2) && (FCurseur == crVSplit || FCurseur == crHSplit))
        DefinirCurseur(FOwner->NormalCursor());
}

// ---------------------------------------------------------------- context menu

void TVelloriaListe::contextMenuEvent(QContextMenuEvent* AEvent)
{
    // The grid has no menu of its own: its owner's panel answers.
    AEvent->ignore();
}

// Returns true once the menu has been shown, and false when there is no menu, no matching
// selection, or the owner has dealt with the request. AEcran is in screen coordinates; without it,
// or when it lies outside the grid, the menu is placed at the bottom right corner of the first
// selected cell or row.
bool TVelloriaListe::MontrerMenuContextuel(std::optional<QPoint> AEcran, QMenu* AMenu)
{
    if (!AMenu) return false;
    TPoint point{-1, -1};
    const bool celluleSeule = FOptions.Contient(TListOption::goCellSelect);
    bool dehors = !AEcran.has_value();
    if (!dehors) {
        const QPoint local = mapFromGlobal(*AEcran);
        dehors = !rect().contains(local);
        point = {local.x(), local.y()};
    }
    if (dehors) {
        TListCoord cell{-1, -1};
        if (celluleSeule) {
            if (FCellulesSelectionnees.Count() == 0) return false;
            cell = FCellulesSelectionnees[0];
        } else {
            // Selected rows are numbered from 1 at the first data row, while grid rows count from
            // 0 and include the fixed ones. With two fixed rows, selected row 3 is grid row 3 + 2
            // - 1 = 4; the test on a clicked row applies the inverse, 4 - 2 + 1 = 3.
            if (FLignesSelectionnees.Count() == 0) return false;
            // The set is kept in ascending order.
            cell = {0, int32_t(FLignesSelectionnees[0]) + FFixedRows - 1};
        }
        const TRect r = CellRect(cell.X, cell.Y, true);
        point = {r.Right, r.Bottom};
    } else {
        const TListCoord cell = MouseCoord(point.X, point.Y);
        if (cell.X < 0 || cell.Y < 0) return false;
        if (celluleSeule) {
            // A click inside the grid must fall on a selected cell, so the menu never opens for
            // something other than the selection.
            if (!FCellulesSelectionnees.Contains(cell)) return false;
        } else if (cell.Y < FFixedRows || !EstLigneSelectionnee(cell.Y - FFixedRows + 1)) {
            return false;
        }
    }
    // The selection is stored by key while it is still the one just checked, before the owner's
    // handler and the menu's commands can run.
    if (FInterfaceurListe && FInterfaceurListe->AvecCles()) {
        MemoriserSelectionParCles();
        FRestaurationDifferee = true;
    }
    if (FOwner->DoOnContextPopup(point)) return false;
    // Pending drags and the mouse grab end before the menu takes the mouse.
    if (QWidget* w = QWidget::mouseGrabber()) w->releaseMouse();
    // A resize state left here would make the cursor code skip its hit test after the menu closes.
    FEtatListe = 0;
    FPointMenuContextuel = point;
    AMenu->setProperty("PopupComponent", QVariant::fromValue<QObject*>(this));
    const QPoint ecran = mapToGlobal(QPoint(point.X, point.Y));
    if (auto* menu = dynamic_cast<TVWPopupMenu*>(AMenu)) menu->Popup(ecran.x(), ecran.y());
    else AMenu->exec(ecran);
    return true;
}

// ---------------------------------------------------------------- editing and columns

TPoint TVelloriaListe::DirectionSuiteEdition(TypeToucheDeValidation AKey) const
{
    using T = TypeToucheDeValidation;
    // Steps are given as column, then row. While a new line is being entered, Enter and Tab both
    // move one column right and the other keys stay put; otherwise Enter goes one row down.
    if (FSaisieNouvelleLigne) return AKey == T::tvRetour || AKey == T::tvTabulationAvant ? TPoint{1, 0} : TPoint{0, 0};
    switch (AKey) {
    case T::tvRetour:
    case T::tvFlecheBas:
    case T::tvPageBas: return {0, 1};
    case T::tvTabulationAvant:
    case T::tvFin:
    case T::tvFlecheDroite: return {1, 0};
    case T::tvFlecheHaut:
    case T::tvPageHaut: return {0, -1};
    case T::tvTabulationArriere:
    case T::tvDebut:
    case T::tvFlecheGauche: return {-1, 0};
    default: return {0, 0};
    }
}

QStringList TVelloriaListe::NomsColonnesAffichees() const
{
    QStringList noms;
    for (int32_t i = 0; i < FColonnesAffichees.Count(); ++i) noms.append(FColonnesAffichees.Items(i)->Nom);
    return noms;
}

// ---------------------------------------------------------------- HTML source of a cell

void TVelloriaListe::OnShowSourceButtonClick(TDrawControl* ASender)
{
    auto* bouton = dynamic_cast<THtmlDebugButton*>(ASender);
    if (!bouton || !bouton->Document) return;
    RefPtr<IInstanciateurMemoDebugger> instanciateur;
    // Without a registered factory for the source editor the click does nothing.
    if (!TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(instanciateur) || !instanciateur) return;
    THtmlDocument* doc = bouton->Document;
    // The editor's loop keeps timers and notifications running: the grid or the document may
    // be gone when it returns, and then the edit is applied to nothing.
    QPointer<TVelloriaListe> grille(this);
    // The grid is followed by the QPointer, the document by this flag. It is shared because the
    // hook on the document can outlive this call.
    auto docVivant = std::make_shared<bool>(true);
    THtmlDocument::TNotifyEvent precedent = std::move(doc->OnDestroy);
    // The earlier handler is chained, so whoever installed it still learns of the destruction.
    doc->OnDestroy = [docVivant, precedent](THtmlDocument* d) {
        *docVivant = false;
        if (precedent) precedent(d);
    };
    const RefPtr<IHTMLMemoDebug> memo = instanciateur->CreerMemoDebugger(this);
    if (!memo) return;
    TRect bornes = GBornesSourceCellule;
    // The callback checks both lifetimes before touching anything. The new text is set first, then
    // the layout is invalidated, and the repaint is requested last so that it works from the new
    // content.
    memo->AfficherSource(doc->HTMLString(), bornes, [grille, doc, docVivant](const QString& ATexte) {
        if (!grille || !*docVivant) return;
        doc->SetHTMLString(ATexte);
        doc->InvaliderMiseEnPage();
        grille->InvaliderListe();
    });
    // Uses a local and a global, no member, because the grid may have been destroyed while the
    // editor was open.
    GBornesSourceCellule = bornes;
}
