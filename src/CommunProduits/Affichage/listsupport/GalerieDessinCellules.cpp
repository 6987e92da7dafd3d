/*
 * Draws a page of sample grid cells at the zoom level asked for, calling each row's drawing twice:
 * not selected, then selected. A grid on a widget that is not shown supplies the row height and
 * zoom, while TDessinCellules draws on the canvas passed in. TPageCellules::Ligne writes the row
 * title, sets the clip and font, calls the row's lambda for each state and moves down. The lambdas
 * run before Ligne returns, so they can capture local variables by reference. Search words set on
 * the drawing object stay in force for the rows that follow, so the order of the last rows
 * matters.
 */
#include "CommunProduits/Affichage/listsupport/GalerieDessinCellules.h"

#include "CommunProduits/Affichage/drawing/GestionPngImage.h"
#include "CommunProduits/Affichage/drawing/OrnaFontCodes.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/html/HtmlDocument.h"
#include "CommunProduits/Affichage/listsupport/DessinCellules.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"

#include <QWidget>
#include <functional>

namespace {

using E = TOkTDrawState;
using TA = TAlignment;
using TV = TVerticalAlignment;
using Etat = TListOkTDrawState;

constexpr int32_t Col0 = 200;   // first column of cells, after the row titles

// One row of the page: its title, then the cell drawn not selected and selected.
struct TPageCellules
{
    TCanvas&         C;
    TDessinCellules& D;
    // The caller gives the width and height already zoomed; Ligne does no scaling of its own.
    int32_t          Largeur;
    int32_t          Hauteur;
    int32_t          Y = 8;

    void Titre(const QString& ATexte)
    {
        TitreGalerie(C, 8, Y + 4, ATexte);
        Y += 24;
    }
    void Ligne(const QString& ATitre, const std::function<void(const TRect&, Etat)>& ADessin, int32_t AHauteur = 0)
    {
        // A height of 0 or less means the common height of the page.
        const int32_t h = AHauteur > 0 ? AHauteur : Hauteur;
        C.Font.Color = CouleurTexte(true);
        C.Font.Style = {};
        C.SetBkMode(TBkMode::TRANSPARENT);
        // Centres a text counted as 14 pixels high: in a row of 22 it starts 4 pixels down.
        C.TextOut(16, Y + (h - 14) / 2, ATitre);
        for (int32_t i = 0; i < 2; ++i) {
            // With a width of 180 the two cells start at 200 and 392.
            const TRect r = Bounds(Col0 + i * (Largeur + 12), Y, Largeur, h);
            // Lives for one pass of the loop, so the clip is undone before the next cell. The two
            // cells do not overlap, and since clips intersect, one left over would hide the second
            // cell entirely.
            TCanvasStateGuard garde(C);
            C.IntersectClipRect(r);
            // Prepared again for each cell, so that a font changed by the title or by the previous
            // cell does not carry over.
            D.PreparerFonteCellule();
            ADessin(r, i == 1 ? Etat{E::gdSelected} : Etat{});
        }
        Y += h + 3;
    }
};

} // namespace

void PageDessinCellules(TCanvas& ACanvas, int32_t ANiveauZoom)
{
    // A QWidget needs an application object, so the caller must have created one. The grid is
    // given pointers to the widget and to the owner, which are declared first and so destroyed
    // after it.
    QWidget hote;
    TProprietaireGrilleListeParDefaut owner;
    TVelloriaListe grille(&owner, &hote);
    grille.SetDefaultRowHeight(22);
    // The zoom is reset first, then raised by the levels above 1: level 3 calls Zoomer(2), while
    // level 1 or less adds nothing.
    grille.ReinitialiserZoom();
    if (ANiveauZoom > 1) grille.Zoomer(ANiveauZoom - 1);
    TDessinCellules d(grille);
    // Given before DebutPeinture, so that the painting starts on the page's canvas.
    d.SetCanvasImage(&ACanvas);
    d.DebutPeinture();
    // A fixed index: the list must hold at least four colour sets, and a change in their order
    // changes the look of the whole page.
    d.SetJeuCouleurs(JeuxCouleursDisponibles()[3]);
    // Built after the zoom is applied, because it reads the cell width and the row height from it.
    // Y keeps its starting value of 8.
    TPageCellules p{ACanvas, d, d.ValeurZoomee(180), grille.DefaultRowHeight()};
    // Handed to the drawing calls as their first argument; nothing on this page reads r or ri
    // afterwards.
    TRect r;
    TypeResultatImageTexte ri;
    // The lambdas pass the bare pointer, so this owner has to stay alive until the last row that
    // draws the picture.
    const std::unique_ptr<TVWPngImage> info = ChargerPngRessource(QStringLiteral("Information"));

    p.Titre(QStringLiteral("Cellules de texte (zoom %1) : non sélectionnée, sélectionnée").arg(ANiveauZoom));
    p.Ligne(QStringLiteral("Standard, alterne 1"), [&](const TRect& c, Etat e) {
        // The flag is added to the state given by Ligne, so the second cell is both alternate and
        // selected.
        d.DrawStdCell(r, c, QStringLiteral("Dupont Jeanne"), e + Etat{E::gdAlternate1}, TA::taLeftJustify, {}, clNone,
                      TBrushStyle::bsSolid, TV::taVerticalCenter, -1);
    });
    p.Ligne(QStringLiteral("Nombre à droite, rouge"), [&](const TRect& c, Etat e) {
        d.DrawStdCell(r, c, QStringLiteral("-1 234,50"), e + Etat{E::gdAlternate2}, TA::taRightJustify, {}, clRed,
                      TBrushStyle::bsSolid, TV::taVerticalCenter, -1);
    });
    p.Ligne(QStringLiteral("Fixe non éditable"), [&](const TRect& c, Etat e) {
        // The added gdNotEditable sets this row apart from the next, which has gdFixed alone.
        d.DrawFixedCell(r, c, QStringLiteral("Classe"), e + Etat{E::gdFixed, E::gdNotEditable}, TA::taCenter,
                        {TFontStyle::fsBold}, clNone, TBrushStyle::bsSolid);
    });
    p.Ligne(QStringLiteral("Fixe éditable"), [&](const TRect& c, Etat e) {
        d.DrawFixedCell(r, c, QStringLiteral("08:30"), e + Etat{E::gdFixed}, TA::taCenter, {}, clNone,
                        TBrushStyle::bsSolid);
    });
    p.Ligne(QStringLiteral("Grisée"), [&](const TRect& c, Etat e) {
        d.DrawShadeCell(r, c, QStringLiteral("Hors période"), e, TA::taLeftJustify, {TFontStyle::fsItalic}, -1);
    });
    // The state is ignored, so both cells come from the same call.
    p.Ligne(QStringLiteral("Désactivée"), [&](const TRect& c, Etat) { d.DrawDeactivatedCell(c); });
    for (int32_t niveau = 1; niveau <= 3; ++niveau)
        p.Ligne(QStringLiteral("Groupe, niveau %1 sur 6").arg(niveau), [&](const TRect& c, Etat e) {
            // The loop variable is used twice, in the text and as the level, out of a fixed 6
            // levels.
            d.DrawStdCumul(r, c, QStringLiteral("Niveau %1").arg(niveau), e, niveau, 6, TA::taLeftJustify,
                           {TFontStyle::fsBold}, 0);
        });
    p.Ligne(QStringLiteral("Groupe éditable"), [&](const TRect& c, Etat e) {
        d.DrawEditableCumul(r, c, QStringLiteral("12,5"), e, TA::taRightJustify, 1, 3, {});
    });
    const char* styles[] = {"Total foncé", "Total clair", "Moyenne"};
    for (int32_t s = 0; s < 3; ++s)
        p.Ligne(QString::fromUtf8(styles[s]), [&](const TRect& c, Etat e) {
            // The style is made from the number s, so the titles in the array must follow the
            // order of the TypeTotalStyle values.
            d.DrawTotalCell(r, c, QStringLiteral("1 024"), e + Etat{E::gdAlternate1}, TA::taRightJustify,
                            TypeTotalStyle(s), {TFontStyle::fsBold}, clNone);
        });
    p.Ligne(QStringLiteral("Total éditable"), [&](const TRect& c, Etat e) {
        d.DrawEditableTotalCell(r, c, QStringLiteral("36"), e, TA::taRightJustify, TypeTotalStyle::tsDarkTotal, {},
                                clNone);
    });

    p.Titre(QStringLiteral("Images, glyphes, formes et coches"));
    p.Ligne(QStringLiteral("Image à gauche"), [&](const TRect& c, Etat e) {
        d.DrawPicCell(ri, c, info.get(), e, TA::taLeftJustify, TV::taVerticalCenter, QStringLiteral("Information"),
                      TA::taLeftJustify, {}, clNone, TBrushStyle::bsSolid);
    });
    p.Ligne(QStringLiteral("Image centrée, texte à droite"), [&](const TRect& c, Etat e) {
        d.DrawPicCell(ri, c, info.get(), e, TA::taCenter, TV::taVerticalCenter, QStringLiteral("Texte"),
                      TA::taRightJustify, {}, clNone, TBrushStyle::bsSolid);
    });
    p.Ligne(QStringLiteral("Image de groupe"), [&](const TRect& c, Etat e) {
        d.DrawPicCumul(ri, c, info.get(), TA::taLeftJustify, TV::taVerticalCenter, e, QStringLiteral("Groupe"), 2, 4,
                       TA::taLeftJustify);
    });
    // Used again below for the hexagon and for the titles with a glyph, so a change here shows in
    // those rows too.
    TypeInfoChar glyphe =
        TypeInfoChar::CreateBasic(C_icon_user, clBlue, TypeOrnaFontState::efsNormal, TypeOrnaFontRatio::rNormal);
    glyphe.BkgColor = clNone;
    p.Ligne(QStringLiteral("Glyphe et texte"), [&](const TRect& c, Etat e) {
        d.DrawOrnaFontCell(ri, c, glyphe, e, TA::taLeftJustify, TV::taVerticalCenter, QStringLiteral("Utilisateur"),
                           TA::taLeftJustify, {}, clNone, TBrushStyle::bsSolid);
    });
    TypeInfoChar glypheFond =
        TypeInfoChar::CreateFull(C_icon_lock, TypeOrnaFontSuperposition::fsCheckAll, TV::taAlignTop,
                                 TypeOrnaFontColor::fcNone, TypeOrnaFontState::efsNormal);
    glypheFond.FontColor = clWhite;
    glypheFond.BkgColor = HtmlColor(0xC0392B);
    glypheFond.FRatio = TypeOrnaFontRatio::rNormal;
    p.Ligne(QStringLiteral("Glyphe avec fond"), [&](const TRect& c, Etat e) {
        // Filled before the glyph is drawn; the other way round, the fill would cover it.
        d.FillStdCell(c, e);
        d.DrawOrnaFontType(r, c, glypheFond, e, TA::taCenter, TV::taVerticalCenter, glypheFond.BkgColor);
    });
    TShapeInfos forme;
    forme.FShape = TypeCharShape::csRoundRect;
    forme.FColors = TCtrlColors::CreateMulti(clWhite, HtmlColor(0x2471A3), HtmlColor(0x1B4F72));
    forme.FSurface = TypeSurface::sRemplie;
    forme.FText = QStringLiteral("CM");
    p.Ligne(QStringLiteral("Forme et texte"), [&](const TRect& c, Etat e) {
        d.DrawShapeCell(ri, c, forme, e, TA::taLeftJustify, TV::taVerticalCenter, QStringLiteral("Cours magistral"),
                        TA::taLeftJustify, {}, clNone, TBrushStyle::bsSolid);
    });
    p.Ligne(QStringLiteral("Texte en forme, glyphe en forme"), [&](const TRect& c, Etat e) {
        d.FillStdCell(c, e);
        d.DrawShapeText(r, c, QStringLiteral("A"), e, TypeCharShape::csRect,
                        TCtrlColors::CreateMulti(clBlack, clWhite, clBlack), TypeSurface::sEncadree,
                        TypePerimetre::pLisere, TA::taLeftJustify, TV::taVerticalCenter);
        // Starts 30 pixels further right to leave room for the first shape. The hexagon after it
        // is aligned to the right of the whole cell, so one cell shows all three.
        d.DrawShapeText(r, Rect(c.Left + 30, c.Top, c.Right, c.Bottom), QStringLiteral("TD"), e,
                        TypeCharShape::csCircle, TCtrlColors::CreateMulti(clWhite, clGreen, clGreen),
                        TypeSurface::sRemplie, TypePerimetre::pSans, TA::taLeftJustify, TV::taVerticalCenter);
        d.DrawShapeOrnaFont(r, c, glyphe, e, TypeCharShape::csHexagon,
                            TCtrlColors::CreateMulti(clBlack, HtmlColor(0xF5B041), clBlack), TypeSurface::sRemplie,
                            TypePerimetre::pLisere, TA::taRightJustify, TV::taVerticalCenter);
    });
    for (bool petite : {false, true})
        p.Ligne(petite ? QStringLiteral("Coches (petites)") : QStringLiteral("Coches"), [&](const TRect& c, Etat e) {
            d.FillStdCell(c, e);
            // Whole division: a cell 180 wide gives seven slots of 25, and the last 5 pixels stay
            // free.
            const int32_t l = c.Width() / 7;
            // k picks both the slot and the check state, so the cell shows the TypeCocheSelec
            // values 0 to 6 from left to right.
            for (int32_t k = 0; k < 7; ++k)
                d.DrawStdCoche(r, Rect(c.Left + k * l, c.Top, c.Left + (k + 1) * l, c.Bottom), TypeCocheSelec(k),
                               petite);
        });

    p.Titre(QStringLiteral("Titres"));
    p.Ligne(QStringLiteral("Titre long ou court"), [&](const TRect& c, Etat) {
        // The left title stops 2 pixels short of the middle: in a cell 180 wide it covers 0 to 88
        // and the other 90 to 180. Each call gets a long and a short wording.
        d.DrawTitle(r, Rect(c.Left, c.Top, c.Left + c.Width() / 2 - 2, c.Bottom), QStringLiteral("Date"),
                    QStringLiteral("D."));
        d.DrawTitle(r, Rect(c.Left + c.Width() / 2, c.Top, c.Right, c.Bottom),
                    QStringLiteral("Date de naissance complète"), QStringLiteral("Naissance"));
    });
    p.Ligne(QStringLiteral("Titre encadré de rouge"), [&](const TRect& c, Etat) {
        d.DrawTitleExt(r, c, QStringLiteral("Encadré"), clRed, TA::taCenter, TV::taVerticalCenter);
    });
    const TPicTextPosition positions[] = {TPicTextPosition::ptpLeftPicCenterTxt, TPicTextPosition::ptpRightPicCenterTxt,
                                          TPicTextPosition::ptpCenterPicLeftTxt, TPicTextPosition::ptpCenterPicRightTxt};
    // Read with the same index as positions, so the two arrays must stay in step.
    const char* nomsPositions[] = {"Image à gauche", "Image à droite", "Titre puis image", "Image puis titre"};
    for (int32_t i = 0; i < 4; ++i)
        p.Ligne(QStringLiteral("Titre : %1").arg(QString::fromUtf8(nomsPositions[i])), [&](const TRect& c, Etat e) {
            // The state chooses what is drawn here: the first column shows the title with a
            // picture, the second the one with a glyph. Neither call receives the state itself.
            if (e.EstVide())
                d.DrawPicTitle(ri, c, info.get(), positions[i], QStringLiteral("Information"), QStringLiteral("Info"));
            else
                d.DrawOrnaFontTitle(ri, c, glyphe, positions[i], QStringLiteral("Utilisateur"), QStringLiteral("Ut."));
        });

    p.Titre(QStringLiteral("HTML et recherche rapide"));
    p.Ligne(QStringLiteral("HTML"), [&](const TRect& c, Etat e) {
        d.DrawStdHTML(r, c, QStringLiteral("<b>Lundi</b> 8h30 <font color=\"#C0392B\">salle 12</font>"), e, false);
    });
    // Lives outside the lambda, so both cells draw from the same document.
    THtmlDocument doc;
    doc.SetHTMLString(QStringLiteral("<span id=\"a\">Maths</span> et <span id=\"b\">physique</span>"));
    p.Ligne(QStringLiteral("HTML gardé, noeud choisi"), [&](const TRect& c, Etat e) {
        THtmlContent* b = nullptr;
        // PrepareDocument runs only when the document is not ready yet. If it fails, the search is
        // skipped and b stays null. The loop does not stop at a match, so the last node with this
        // id would win.
        if (doc.DocumentReady() || doc.PrepareDocument())
            for (THtmlContent* n : doc.FlatChildNodes())
                if (n->Id() == QStringLiteral("b")) b = n;
        d.DrawStdHTMLCache(r, c, &doc, e, b, false);
    });
    // These words stay set on d for the next three rows. The first differs from the text it is
    // tried on in case and accent: ECOLE against École.
    d.SetMotsRecherche({QStringLiteral("ECOLE"), QStringLiteral("du")});
    p.Ligne(QStringLiteral("Mots surlignés"), [&](const TRect& c, Etat e) {
        d.DrawStdCell(r, c, QStringLiteral("École du centre"), e, TA::taLeftJustify, {}, clNone, TBrushStyle::bsSolid,
                      TV::taVerticalCenter, -1);
    });
    // Takes twice the common height and aligns to the top, since its longer text is meant for two
    // lines.
    p.Ligne(QStringLiteral("Mots surlignés, deux lignes"), [&](const TRect& c, Etat e) {
        d.DrawStdCell(r, c, QStringLiteral("Collège et école du quartier nord, bâtiment B"), e, TA::taLeftJustify,
                      {}, clNone, TBrushStyle::bsSolid, TV::taAlignTop, -1);
    }, 2 * p.Hauteur);
    // The word du sits inside a tag here, so this row tries the search on formatted text.
    p.Ligne(QStringLiteral("HTML sous recherche"), [&](const TRect& c, Etat e) {
        d.DrawStdHTML(r, c, QStringLiteral("<i>Cours du</i> <b>lundi</b>"), e, false);
    });
    // Ends the search, so a row added below would be drawn without these words.
    d.SetMotsRecherche({});
}
