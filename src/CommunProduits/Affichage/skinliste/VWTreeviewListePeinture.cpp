// The tree list's drawing: its column paints each node row (check mark, glyphs and icons,
// caption, counts) and the path title and renames nodes; DoPaint draws the dotted tree lines
// over the painted grid and the expand buttons again on top of them.
#include "CommunProduits/Affichage/skinliste/VWTreeviewListe.h"

#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/Marques.h"
#include "CommunProduits/Affichage/drawing/PrimitivesGP.h"
#include "CommunProduits/Affichage/html/HtmlDocument.h"
#include "CommunProduits/Affichage/html/VWHTMLUtils.h"
#include "CommunProduits/Affichage/listsupport/EditeursEnPlace.h"

#include <QHash>
#include <QStack>

namespace {

// Handed to SaisirDansCellule as the longest text a rename accepts.
constexpr int32_t LongueurMaxLibelle = 255;
// Ancestors' texts longer than this are cut to their first CoupeChemin characters and "...".
constexpr int32_t LongueurMaxChemin = 12, CoupeChemin = 9;
constexpr TColor CouleurPointilles = 0x808080;

} // namespace

// ---------------------------------------------------------------- the column

TInfoColonneTreeList::TInfoColonneTreeList(TVWTreeviewListe* AListe)
    : TAbstractInfoColonne(QStringLiteral("0"), 0, QString()), FTreeview(AListe)
{
}

// Sets what the user may do with a node's row: the tree's own settings decide on unfolding,
// dragging and editing, and OnNodeChanging may refuse the selection. With no handler, or a number
// that can't be read, accepter keeps its true value and the row stays selectable.
bool TInfoColonneTreeList::CompleterInfosCumul(uint32_t ANumero, TypeInfoCumul& AInfosCumul, TypeInfosCell&)
{
    TypeOptionsCumul o;
    if (!FTreeview->FLockButtons) o.Inclure(TypeOptionCumul::ocDeployable);
    const TOkTOptions options = FTreeview->GetOkTOptions();
    if (options.Contient(TOkTOption::AvecDragDrop)) o.Inclure(TypeOptionCumul::ocDraggable);
    if (options.Contient(TOkTOption::AvecModification)) o.Inclure(TypeOptionCumul::ocEditable);
    bool accepter = true;
    if (FTreeview->OnNodeChanging) {
        TypeTreeNode t;
        if (FTreeview->FArbre->LireNoeud(ANumero, t)) FTreeview->OnNodeChanging(FTreeview, ANumero, t, accepter);
    }
    if (accepter) o.Inclure(TypeOptionCumul::ocSelectionnable);
    AInfosCumul.OptionsCumul = o;
    AInfosCumul.GestionFlecheSansFils = TypeGestionFlecheSansFils::gfssInvisible;
    return true;
}

// AX is both input and result: it comes in as the left edge for the first image and goes out as
// the place for whatever follows. The same indexes are looked up first in FGlyphes, then in
// FIcones, so the two lists share one numbering, and an index outside a list draws nothing from
// it.
void TInfoColonneTreeList::DessinerImages(const QList<int32_t>& AIndex, int32_t& AX, const TRect& ARow,
                                          TListOkTDrawState AState)
{
    TDessinCellules& d = FTreeview->Liste()->Dessin();
    const int32_t m = d.GetCellPadding();
    const int32_t cote = std::max(ARow.Height() - 2, 0);
    const int32_t debut = AX;
    for (int32_t i : AIndex) {
        if (i < 0 || i >= FTreeview->FGlyphes.size()) continue;
        TRect r;
        d.DrawOrnaFontType(r, Rect(AX, ARow.Top + 1, AX + cote, ARow.Bottom - 1), FTreeview->FGlyphes[i], AState,
                           TAlignment::taCenter, TVerticalAlignment::taVerticalCenter, clNone);
        // Advances by what was really drawn; the max keeps AX from moving back when the returned
        // rectangle ends further left.
        AX = std::max(r.Right, AX) + m / 2;
    }
    // With variable spacing, only a non-empty list adds this gap. With fixed spacing AX is then
    // set afresh from debut: for a side of 18, a padding of 4 and at most 2 images, it becomes
    // debut + (18 + 2) * 2 + 2, or debut + 42, even for a node with no image.
    if (!AIndex.isEmpty()) AX += m / 2;
    // Captions line up whatever the number of glyphs of each node.
    if (!FTreeview->FVariableIconSpacing)
        AX = debut + (cote + m / 2) * FTreeview->FArbre->NombreImagesMax() + m / 2;
    for (int32_t i : AIndex) {
        if (i < 0 || i >= FTreeview->FIcones.size()) continue;
        TypeResultatImageTexte r;
        d.DrawPicCell(r, Rect(AX, ARow.Top + 1, AX + cote, ARow.Bottom - 1), FTreeview->FIcones[i], AState,
                      TAlignment::taLeftJustify, TVerticalAlignment::taVerticalCenter, QString(),
                      TAlignment::taLeftJustify, {}, clNone, TBrushStyle::bsClear);
        AX = std::max(r.FRectImage.Right, AX) + m / 2;
    }
}

// Paints from left to right with x as the running edge: check mark, left images, caption, right
// images, then the count. Each step starts where the one before ended, so their order is also the
// layout.
void TInfoColonneTreeList::DessinerCumulPersonnalise(uint32_t ANumero, const TRect& ACellRect, const TRect&,
                                                     TListOkTDrawState AState, const TypeInfoCumul&)
{
    TypeTreeNode t;
    if (!FTreeview->FArbre->LireNoeud(ANumero, t)) return;
    TVelloriaListe& g = *FTreeview->Liste();
    TDessinCellules& d = g.Dessin();
    TCanvas& c = d.GetCanvas();
    const int32_t m = d.GetCellPadding();
    const TRect R = ACellRect;
    const bool selectionne = AState.Contient(TOkTDrawState::gdSelected);
    // A locked node looks disabled even when Enabled is true. The mark and the caption, HTML or
    // plain, all take their state from here.
    const bool actif = t.Enabled && !t.LockEnableCheck;
    int32_t x = R.Left;

    // AlignAsCheckType keeps room for a mark without drawing one, so that a node with no mark can
    // line its caption up with neighbours that have one.
    if (t.CheckType != TypeNodeCheck::ncNone || t.AlignAsCheckType != TypeNodeCheck::ncNone) {
        const int32_t h = g.DefaultRowHeight();
        TRect boite = RectAligne(h, h, R, TAlignment::taLeftJustify, TVerticalAlignment::taVerticalCenter);
        boite.Inflate(-(m / 2), -(m / 2));
        // During a capture the mark isn't drawn, but x still moves past its box, so the caption
        // stays in place.
        if (t.CheckType != TypeNodeCheck::ncNone && !d.EstEnCapture()) {
            TypeEtatMarque etat;
            etat.Coche = t.Checked;
            etat.Actif = actif;
            // Lives only for this block, so it is released before the images and caption are drawn
            // on the canvas.
            std::unique_ptr<TGraphicsGP> gp = CreerGraphicsGDIPlus(c);
            switch (t.CheckType) {
            case TypeNodeCheck::ncRadio: TracerBoutonRadio(*gp, c, boite, etat); break;
            case TypeNodeCheck::ncCheck: TracerCaseACocher(*gp, c, boite, etat); break;
            case TypeNodeCheck::ncToggle:
                // The right side is worked out from the old width: a box from 2 to 18 becomes 2 to
                // 34. x is computed from the box afterwards, so it clears the wider switch too.
                boite.Right = boite.Left + 2 * boite.Width();
                TracerInterrupteur(*gp, c, boite, etat, 1);
                break;
            default: break;
            }
        }
        x = boite.Left + boite.Width() + m;
    }

    // An unfolded node with no images of its own for that state falls back on the ordinary ones.
    const QList<int32_t>& gauche =
        !t.LeftImageIndexExpanded.isEmpty() && t.EstDeploye ? t.LeftImageIndexExpanded : t.LeftImageIndex;
    DessinerImages(gauche, x, R, AState);

    TRect r;
    if (t.HtmlDocument) {
        // Colour and state are put on the document before each drawing, so a change to the node
        // shows at the next paint.
        t.HtmlDocument->SetOverrideFontColor(t.FontColor);
        t.HtmlDocument->SetVCLEnabled(actif);
        // The HTML cell has a left margin of its own, so the zone starts one padding earlier to
        // line up with plain captions. A caption of several lines also starts one padding higher.
        TRect zone = Rect(x - m, R.Top, R.Right, R.Bottom);
        if (t.NombreLignes > 1) zone.Top -= m;
        d.DrawStdHTMLCache(r, zone, t.HtmlDocument, AState, nullptr, true);
    } else {
        // A FontColor of 0 means that the node sets no colour; the text then takes the one for its
        // active or inactive state.
        d.DrawStdCell(r, Rect(x, R.Top, R.Right, R.Bottom), t.Caption, AState, TAlignment::taLeftJustify,
                      t.FontStyles, t.FontColor != 0 ? t.FontColor : CouleurTexte(actif), TBrushStyle::bsClear,
                      TVerticalAlignment::taVerticalCenter, 0);
    }
    x = std::max(r.Right, x) + m;

    DessinerImages(t.RightImageIndex, x, R, AState);

    const bool avecFils = !t.NumerosFils.isEmpty();
    const TFontStyles grasItalique{TFontStyle::fsBold, TFontStyle::fsItalic};
    TypeInfosCell compte;
    // Check counts win over child counts: with both options on, only the former are shown, and a
    // leaf then shows nothing at all.
    if (FTreeview->FShowCheckCount) {
        if (!avecFils) return;
        int32_t coches = 0, total = 0;
        FTreeview->CompterCoches(ANumero, coches, total);
        compte = TypeInfosCell::CreateStd(QStringLiteral("(%1/%2)").arg(coches).arg(total), TAlignment::taLeftJustify,
                                          QString());
        compte.SetFontStyle(grasItalique);
        compte.SetFontColor(clNone);
    } else if (FTreeview->FShowChildCount) {
        // The handler is asked before any test for children, so it can put a cell beside a leaf as
        // well; the built-in count is for parents only.
        if (FTreeview->OnNodeCountInfos) {
            compte = FTreeview->OnNodeCountInfos(FTreeview, ANumero, t);
        } else {
            if (!avecFils) return;
            compte = TypeInfosCell::CreateStd(QStringLiteral("(%1)").arg(t.NumerosFils.size()),
                                              TAlignment::taLeftJustify, QString());
            compte.SetFontStyle(grasItalique);
            compte.SetFontColor(clNone);
        }
    } else {
        return;
    }
    // A handler can show nothing for a node by returning a cell that isn't initialised.
    if (!compte.Initialized()) return;
    // clNone stands for a colour to be chosen here, from the selection state. The built-in counts
    // use it, and a handler's cell may too.
    if (compte.FFontColor == clNone) compte.SetFontColor(CouleurGlypheGrisee(selectionne));
    TRect zone = Rect(x, R.Top, R.Right, R.Bottom);
    // The width has to be measured in the cell's own style, and the canvas font is put back at
    // once. For a right edge of 300, a text of 40 and a padding of 4, the zone starts at 300 - 40
    // - 12 = 248.
    if (compte.FTxtHAlign == TAlignment::taRightJustify) {
        const TFontStyles avant = c.Font.Style;
        c.Font.Style = compte.FFontStyle;
        const int32_t largeur = c.TextWidth(compte.FTexte);
        c.Font.Style = avant;
        zone = Rect(R.Right - largeur - 3 * m, R.Top, R.Right, R.Bottom);
    }
    g.DessinerInfosCell(zone, compte, AState, true);
}

// Gives one line of plain text for the title: HTML is turned into text first, then everything from
// the first CR LF on is dropped.
QString TInfoColonneTreeList::TexteNoeudChemin(const TypeTreeNode& ANode)
{
    QString texte = ANode.HtmlDocument ? HTMLVersTexte(ANode.HtmlDocument->HTMLString()) : ANode.Caption;
    const qsizetype fin = texte.indexOf(QStringLiteral("\r\n"));
    if (fin >= 0) texte.truncate(fin);
    return texte;
}

// The measure is passed in, so the result depends on the arguments alone. The shortened path isn't
// measured again and may still be wider than ALargeur. "Enseignement", at exactly 12 characters,
// is kept whole, while "Sciences expérimentales", at 23, becomes "Sciences ...".
QString TInfoColonneTreeList::TexteChemin(const QStringList& ATextes,
                                          const std::function<int32_t(const QString&)>& AMesure, int32_t ALargeur)
{
    const QString prefixe = QStringLiteral(" \\");
    QString chemin = ATextes.join(QLatin1Char('\\'));
    if (AMesure(prefixe + chemin) <= ALargeur) return prefixe + chemin;
    QStringList coupes = ATextes;
    // The selected node, the last, keeps its whole text.
    for (qsizetype i = 0; i + 1 < coupes.size(); ++i)
        if (coupes[i].size() > LongueurMaxChemin) coupes[i] = coupes[i].left(CoupeChemin) + QStringLiteral("...");
    return prefixe + coupes.join(QLatin1Char('\\'));
}

void TInfoColonneTreeList::DessinerCelluleTitre(int32_t, int32_t, TRect& ARect, TListOkTDrawState)
{
    TVelloriaListe& g = *FTreeview->Liste();
    const TypeEnsemble<uint32_t> lignes = FTreeview->GetLignesSelectionnees();
    if (lignes.IsEmpty()) return;
    const TTableAffTreeList& arbre = *FTreeview->FArbre;
    QStringList textes;
    // Limits the climb to one step more than the number of nodes, so a loop among parents can't
    // hang the painting.
    int32_t garde = arbre.NombreNoeuds();
    TypeTreeNode t;
    // The step reads the parent from t, filled in the body, which is why t is declared outside the
    // loop. Prepending puts the root first and the selected node last, as TexteChemin expects.
    for (uint32_t n = arbre.PositionEnNumero(int32_t(lignes.GetValue(0))); n != 0 && garde-- >= 0; n = t.NumeroPere) {
        if (!arbre.LireNoeud(n, t)) break;
        textes.prepend(TexteNoeudChemin(t));
    }
    TCanvas& c = g.Dessin().GetCanvas();
    const int32_t m = g.Dessin().GetCellPadding();
    const QString texte =
        TexteChemin(textes, [&c](const QString& S) { return c.TextWidth(S); }, ARect.Width() - 2 * m);
    TRect r;
    g.Dessin().DrawTitleExt(r, ARect, texte, clNone, TAlignment::taLeftJustify, TVerticalAlignment::taVerticalCenter);
}

// Renames a node in place. AContinuerEdition is cleared first, so every way out ends the editing;
// FValeurSaisie turns true only once the editor has accepted a text.
void TInfoColonneTreeList::AppliquerProcedureEdition(int32_t ACol, int32_t ARow, TypeToucheDeValidation& AToucheFinale,
                                                     bool& AContinuerEdition)
{
    AContinuerEdition = false;
    FValeurSaisie = false;
    TTableAffTreeList& arbre = *FTreeview->FArbre;
    // Positions count from 1 and leave out the fixed rows: with one title row, grid row 1 gives 1
    // - 1 + 1 = position 1. A number of 0 means no node.
    const uint32_t n = arbre.PositionEnNumero(ARow - FTreeview->GetFixedRows() + 1);
    TypeTreeNode t;
    if (!n || !arbre.LireNoeud(n, t) || !t.Enabled || t.LockEnableCheck) return;
    bool accepter = true;
    QString texte = t.Caption;
    // Runs before the editor opens: the handler may replace the starting text or refuse the edit.
    if (FTreeview->OnNodeEditing) FTreeview->OnNodeEditing(FTreeview, n, t, texte, accepter);
    if (!accepter) return;
    if (!FTreeview->Liste()->SaisirDansCellule(ACol, ARow, LongueurMaxLibelle, true, false, &ValiderParEntree,
                                               AToucheFinale, texte))
        return;
    FValeurSaisie = true;
    // The node may have gone while the editor ran.
    if (!arbre.LireNoeud(n, t)) return;
    // t has just been read again, so changes made to the node during the edit are kept and only
    // its caption is replaced.
    t.Caption = texte;
    arbre.ModifierNoeud(n, t);
    FTreeview->Invalidate();
    // Raised last, when the tree already holds the new caption.
    if (FTreeview->OnNodeEdited) FTreeview->OnNodeEdited(FTreeview, n, t);
}

// ---------------------------------------------------------------- counts

void TVWTreeviewListe::CalculerComptes()
{
    FComptes.clear();
    // Children before parents: a node's counts add up its children's.
    QList<uint32_t> ordre;
    // An explicit stack, so a deep tree can't exhaust the call stack. Parents enter ordre before
    // their children, and vus keeps a number from being handled twice.
    QStack<uint32_t> pile;
    for (uint32_t n : FArbre->GetRacine().NumerosFils) pile.push(n);
    QSet<uint32_t> vus;
    while (!pile.isEmpty()) {
        const uint32_t n = pile.pop();
        TypeTreeNode t;
        if (vus.contains(n) || !FArbre->LireNoeud(n, t)) continue;
        vus.insert(n);
        ordre.append(n);
        for (uint32_t f : t.NumerosFils) pile.push(f);
    }
    // Read backwards, ordre gives the children first, so their sums are ready. A node's own mark
    // counts for its parent, not for itself: a checked leaf under F gives F (1, 1), and with an
    // unchecked sibling of F their parent gets (1, 2).
    for (qsizetype i = ordre.size() - 1; i >= 0; --i) {
        TypeTreeNode t;
        FArbre->LireNoeud(ordre[i], t);
        QPair<int32_t, int32_t> somme{0, 0};
        for (uint32_t f : t.NumerosFils) {
            TypeTreeNode e;
            if (!FArbre->LireNoeud(f, e)) continue;
            const QPair<int32_t, int32_t> sous = FComptes.value(f);
            somme.first += sous.first;
            somme.second += sous.second;
            if (e.CheckType != TypeNodeCheck::ncNone) {
                ++somme.second;
                if (e.Checked) ++somme.first;
            }
        }
        FComptes.insert(ordre[i], somme);
    }
    FComptesAJour = true;
}

// The first request after FComptesAJour is cleared computes the whole tree; later ones are mere
// look-ups. Whatever changes the nodes or their marks must therefore clear the flag. An unknown
// number gives 0 and 0.
void TVWTreeviewListe::CompterCoches(uint32_t ANumero, int32_t& ACoches, int32_t& ATotal)
{
    if (!FComptesAJour) CalculerComptes();
    const QPair<int32_t, int32_t> c = FComptes.value(ANumero);
    ACoches = c.first;
    ATotal = c.second;
}

// ---------------------------------------------------------------- tree lines

void TVWTreeviewListe::TracerLigneNiveau(TCanvas& ACanvas, int32_t ALevel, int32_t A, int32_t B,
                                         const TInfoDessinListe& AInfo)
{
    TVelloriaListe& g = *Liste();
    // A and B are grid rows, both included. Callers rely on an end before the start drawing
    // nothing.
    if (B < A) return;
    const int32_t T = g.TopRow(), V = AInfo.DerniereLigneComplete, fixes = g.FixedRows();
    const int32_t derniere = g.RowCount() - 1;
    // Cuts the line to the visible rows plus one, so that a line going on below can be told from
    // one that ends in view. The inner max keeps the upper bound from falling below T, which
    // std::clamp requires. With T = 20, V = 40 and a last row of 60, rows 1 to 60 become 20 to 41.
    const int32_t a = std::clamp(A, T, std::max(T, std::min(V + 1, derniere)));
    const int32_t b = std::clamp(B, T, std::max(T, std::min(V + 1, derniere)));
    const auto haut = [&g](int32_t R) { return g.CellRect(0, R, false).Top; };
    const auto milieu = [&g](int32_t R) {
        const TRect r = g.CellRect(0, R, false);
        return r.Top + r.Height() / 2;
    };
    // Nothing stands above the first node row, so its line starts at the middle; elsewhere it
    // starts at the row's top, to join the row above.
    int32_t y0 = a == fixes ? milieu(a) : haut(a);
    // A line whose last row is in full view stops at that row's middle, where the branch leaves;
    // one that goes past the last full row runs to the bottom of the grid.
    const int32_t y1 = b <= V || V == derniere ? milieu(b) : g.height();
    // Every row keeps the dots on the same phase.
    if (a > fixes && (y1 - y0) % 2 != 0) --y0;
    const TDessinCellules& d = g.Dessin();
    // The middle of the expand arrow at this level, each level being two character widths further
    // right. DoPaint's X must give the same value, or the branches would no longer meet the lines.
    const int32_t x = d.GetCellPadding() + 2 * g.TailleCar().cx * (ALevel - 1)
                      + (TVelloriaListe::TailleFleche(g.TailleCar().cy, false) - 1) / 2;
    // Away from the first row, y0 now has the parity of y1, so the last dot falls exactly on y1:
    // from 17 to 42, the dots start at 16.
    for (int32_t y = y0; y <= y1; y += 2) {
        ACanvas.MoveTo(x, y);
        ACanvas.LineTo(x, y + 1);
    }
}

void TVWTreeviewListe::DoPaint(QObject*, int32_t APhase, bool&)
{
    // Phase 0 does nothing but this, even with the lines off; all the drawing waits for phase 2.
    if (APhase == 0 && FArbre) FArbre->Rattraper();
    if (APhase != 2 || !FShowLines || !FArbre || FArbre->NombreLignes() == 0
        || FArbre->GetRacine().NumerosFils.isEmpty())
        return;
    TVelloriaListe& g = *Liste();
    TDessinCellules& d = g.Dessin();
    TCanvas& c = d.GetCanvas();
    TInfoDessinListe info;
    g.CalcDrawInfo(info);
    const int32_t T = g.TopRow(), V = info.DerniereLigneComplete, fixes = g.FixedRows();
    const int32_t derniere = g.RowCount() - 1;
    const int32_t m = d.GetCellPadding();
    const int32_t B = TVelloriaListe::TailleFleche(g.TailleCar().cy, false) - 1;
    const auto X = [&](int32_t L) { return m + 2 * g.TailleCar().cx * (L - 1) + B / 2; };
    // The canvas is shared, so its pen colour is put back after the last line; a return added in
    // between would leave it grey.
    const TColor couleur = c.Pen.Color;
    c.Pen.Color = CouleurPointilles;

    // A vertical line whose end hasn't been met yet: the row of its first child, its level, and
    // the parent whose last child will end it.
    struct TLevelLine
    {
        int32_t  RowStart = 0;
        int32_t  Level = 0;
        uint32_t NumeroPere = 0;
    };
    // Used as a stack, the deepest level last. Level 1 never enters it and is drawn apart at the
    // end.
    QList<TLevelLine> ouvertes;
    int32_t precedent = -1;
    const int32_t fin = std::min(V + 1, derniere);
    for (int32_t r = T; r <= fin; ++r) {
        if (g.RowHeight(r) <= 0) continue;
        TypeTreeNode t;
        if (!FArbre->LireNoeud(FArbre->PositionEnNumero(r - fixes + 1), t)) continue;
        // The first row may be deep in a scrolled tree, so the lines of its ancestors' levels are
        // opened from the first node row, and TracerLigneNiveau cuts them to the view. For a row
        // at level 4, levels 4, 3 and 2 get its parent, grandparent and great-grandparent in turn.
        if (precedent == -1) {
            for (int32_t L = 2; L <= t.Level; ++L) ouvertes.append({fixes, L, 0});
            uint32_t pere = t.NumeroPere;
            for (qsizetype i = ouvertes.size() - 1; i >= 0; --i) {
                ouvertes[i].NumeroPere = pere;
                pere = FArbre->GetNumeroParent(pere);
            }
        } else if (t.Level < precedent) {
            // The deepest line ends on the row above; each outer one ends on the row just before
            // the inner line's start, its own last child. With levels 2, 3, 3, 1 on rows 5 to 8,
            // level 3 runs from 6 to 7 and level 2 ends on 5. If that child has scrolled out of
            // view, the end falls before the start and nothing is drawn.
            int32_t bout = r - 1;
            while (!ouvertes.isEmpty() && ouvertes.last().Level > t.Level) {
                const TLevelLine l = ouvertes.takeLast();
                TracerLigneNiveau(c, l.Level, l.RowStart, bout, info);
                bout = l.RowStart - 1;
            }
        } else if (t.Level > precedent) {
            ouvertes.append({r, t.Level, t.NumeroPere});
        }
        const int32_t y = g.CellRect(0, r, false).Top + g.RowHeight(r) / 2;
        // The branch starts two pixels right of the vertical line, so the dots keep their spacing
        // across the corner: with B = 8 they fall at 2, 4 and 6.
        for (int32_t x = X(t.Level) + 2; x < X(t.Level) + B; x += 2) {
            c.MoveTo(x, y);
            c.LineTo(x, y + 1);
        }
        precedent = t.Level;
    }
    // These lines were still open at the last row looked at, so their end comes from the parent's
    // last child, which may lie well below the view.
    for (qsizetype i = ouvertes.size() - 1; i >= 0; --i) {
        TypeTreeNode pere;
        if (!FArbre->LireNoeud(ouvertes[i].NumeroPere, pere)) continue;
        const uint32_t dernierFils = FArbre->DernierFils(ouvertes[i].NumeroPere);
        TracerLigneNiveau(c, ouvertes[i].Level, ouvertes[i].RowStart,
                          FArbre->NumeroEnPosition(dernierFils) + fixes - 1, info);
    }
    const uint32_t dernierHaut = FArbre->DernierFils(0);
    // A last root without children is the tree's last row, so the line ends there or runs off the
    // bottom. One with children ends the line on its own row; if that is above the top row, no
    // line is drawn.
    int32_t finNiveau1 = V == derniere ? V : V + 1;
    if (FArbre->NombreFils(dernierHaut) > 0) finNiveau1 = FArbre->NumeroEnPosition(dernierHaut) + fixes - 1;
    TracerLigneNiveau(c, 1, T, finNiveau1, info);
    c.Pen.Color = couleur;

    // The lines pass under the expand buttons.
    int32_t y = fixes > 0 ? g.CellRect(0, 0, false).Bottom : g.CellRect(0, T, false).Top;
    for (int32_t r = T; r <= fin; ++r) {
        const int32_t h = g.RowHeight(r);
        if (h <= 0) continue;
        const uint32_t n = FArbre->PositionEnNumero(r - fixes + 1);
        TypeTreeNode t;
        if (!FArbre->LireNoeud(n, t)) continue;
        TypeInfoCumul cumul;
        if (!t.NumerosFils.isEmpty() && GetInfosCumulNoeud(n, cumul)) {
            TListOkTDrawState etat;
            // Selection is asked for by position, counted from 1 without the fixed rows, whereas
            // RowHeight takes the grid row.
            if (g.EstLigneSelectionnee(r - fixes + 1)) etat.Inclure(TOkTDrawState::gdSelected);
            g.DessinerFlecheCumul(Rect(0, y, width(), y + h), cumul, etat);
        }
        y += h;
    }
}
