/*
 * Lays out HTML snippets on a canvas as a grid, one row per snippet and one column per zoom.
 * PageHtml hands the built-in table to PageExtraitsHtml, which places the cells and calls
 * DessinerExtraitHtml for each. That function measures, paints and frames one snippet, and the
 * bottom it returns decides where the next row starts.
 */
#include "CommunProduits/Affichage/html/GalerieHtml.h"

#include "CommunProduits/Affichage/html/HtmlDocument.h"

namespace {

// Adjacent literals join into one snippet and the comma ends it, so losing a comma merges two
// rows. The text must be UTF-8, as DessinerExtraitHtml decodes it that way.
const char* const Extraits[] = {
    "<div style=\"margin:4px;padding:6px;border:1px solid #1452D2\">Marges, bordure et retraits d'un bloc</div>",
    "<div style=\"background-color:#FFF0C8;border:2px solid #C08000;padding:4px\">Un bloc coloré avec "
    "<span style=\"background-color:#C8E6FF\">un passage surligné</span> au milieu.</div>",
    "Des bordures en ligne : <span style=\"border:1px solid red\">cadre simple</span>, "
    "<span style=\"border:1px solid #008000;border-radius:6px\">arrondi</span>, "
    "<span style=\"border:1px solid blue;border-left:3px solid red\">côtés différents</span>, "
    "<span style=\"outline:1px dotted #808080;border:1px solid #404040\">avec contour</span>, "
    "et un long passage encadré qui passe sur deux lignes sans s'interrompre.",
    "<div style=\"text-align: justify\">Le conseil de classe du deuxième trimestre aura lieu jeudi à dix-sept heures "
    "en salle B104 ; les délégués y présenteront le bilan de la classe.<br>Ligne finie par un saut.</div>",
    "<div style=\"text-align: right\">Aligné à droite,<br>ligne par ligne.</div>"
    "<div style=\"text-align: center\">Centré au milieu de la cellule.</div>",
    "<b>Gras</b>, <i>italique</i>, <ins>souligné</ins>, <del>barré</del>, x<sup>2</sup> et H<sub>2</sub>O : "
    "anticonstitutionnellementanticonstitutionnellement",
};

} // namespace

int32_t DessinerExtraitHtml(TCanvas& ACanvas, const char* AHtml, int32_t AX, int32_t AY, int32_t ALargeur, float AZoom)
{
    THtmlDocument d;
    d.SetHTMLString(QString::fromUtf8(AHtml));
    d.SetDefaultFont(QStringLiteral("Arial"), 9, {});
    d.SetZoomFactor(AZoom);
    THtmlDocument::TypeDrawErrors erreurs;
    // With doCalcSize this pass measures in a rectangle 600 high, and just its Bottom is kept: the
    // painting and the frame then use the height of the content.
    const TRect mesure = d.Draw(ACanvas, {AX, AY, AX + ALargeur, AY + 600}, {THtmlDocument::TypeDrawOption::doCalcSize}, erreurs);
    const TRect r{AX, AY, AX + ALargeur, mesure.Bottom};
    d.Draw(ACanvas, r, {}, erreurs);
    // A solid brush would fill the rectangle over the snippet just painted.
    ACanvas.Brush.Style = TBrushStyle::bsClear;
    ACanvas.Pen = {clGray, 1, TPenStyle::psDot};
    ACanvas.Rectangle(r);
    return r.Bottom;
}

// The span views a static array, so it stays valid after the call.
std::span<const char* const> ExtraitsHtml() { return Extraits; }

void PageHtml(TCanvas& ACanvas) { PageExtraitsHtml(ACanvas, Extraits); }

void PageExtraitsHtml(TCanvas& ACanvas, std::span<const char* const> AExtraits)
{
    int32_t y = 10;
    for (const char* extrait : AExtraits) {
        int32_t bas = y;
        int32_t x = 10;
        for (const float zoom : {1.0f, 2.0f}) {
            const int32_t largeur = zoom == 1.0f ? 260 : 520;
            bas = std::max(bas, DessinerExtraitHtml(ACanvas, extrait, x, y, largeur, zoom));
            // The zoom 2 column starts at 10 + 260 + 20 = 290 and ends at 810.
            x += largeur + 20;
        }
        // The taller of the two cells sets the next row, which keeps rows from overlapping.
        y = bas + 10;
    }
}
