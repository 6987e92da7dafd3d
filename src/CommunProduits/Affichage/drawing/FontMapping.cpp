/*
 * Converts the drawing code's font descriptions to Qt fonts and computes the ink box of a text.
 * Callers first go through the shared font measures; when those give nothing, the font is built
 * here from its mapped family, pixel size and styles. Positive heights need a measurement of the
 * family, which is kept in a table guarded by a mutex and can be emptied on request.
 */
#include "CommunProduits/Affichage/drawing/FontMapping.h"

#include "CommunProduits/Affichage/drawing/MesuresPolice.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QHash>
#include <QMutex>
#include <cmath>

namespace {

constexpr qsizetype MaxCellulesGardees = 256;

QMutex GVerrouCellules;
QHash<QString, double> GCellules;

// The cell height (ascent + descent) of a 100-pixel em, measured once per family: a
// positive font height is a cell height, brought back to the em size with it.
double CellulePourCentPixels(const QFont& AFont)
{
    // The families alone make the key: the caller asks for the cell before it sets bold or italic,
    // so styles cannot alter the stored value.
    const QString cle = AFont.families().join(QLatin1Char(','));
    // Held through the measurement as well, so two threads cannot measure the same family at once.
    // The mutex is not recursive: nothing called under it may come back to this table.
    const QMutexLocker garde(&GVerrouCellules);
    const auto it = GCellules.constFind(cle);
    if (it != GCellules.constEnd())
        return *it;
    QFont mesure = AFont;
    mesure.setPixelSize(100);
    const QFontMetricsF fm(mesure);
    const double cellule = fm.ascent() + fm.descent();
    // family names come from documents (an HTML face): forgotten all at once past a bound,
    // as the font measures are
    if (GCellules.size() >= MaxCellulesGardees) GCellules.clear();
    GCellules.insert(cle, cellule);
    return cellule;
}

} // namespace

void OublierCellulesPolices()
{
    const QMutexLocker garde(&GVerrouCellules);
    GCellules.clear();
}

// Names are compared whole and without regard to case; an unlisted name passes through unchanged.
QString FamillePolice(const QString& ANom)
{
    if (ANom.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (ANom.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Mono");
    if (ANom.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Serif");
    return ANom;
}

// Prefers the font held by the shared measures, so that drawing and measuring use the same one,
// and builds a new one when there are none.
QFont QFontDepuisPolice(const TFont& APolice)
{
    if (TMesuresPolice* m = MesuresPolice(APolice))
        return m->Police();
    return ConstruirePolice(APolice);
}

QFont ConstruirePolice(const TFont& APolice)
{
    const QString famille = FamillePolice(APolice.Name);
    QFont f;
    const bool chasseFixe = famille == QLatin1String("Liberation Mono");
    f.setFamilies({famille, chasseFixe ? QStringLiteral("DejaVu Sans Mono") : QStringLiteral("DejaVu Sans")});
    f.setStyleHint(chasseFixe ? QFont::Monospace : QFont::SansSerif);
    int32_t pixels = APolice.Height;
    if (pixels > 0) {
        // With a cell of 115 pixels for a 100-pixel em, a height of 20 gives 20 * 100 / 115 =
        // 17.4, so 17 pixels. A cell of 0 would divide by zero, and the height is then used as it
        // is.
        const double cellule = CellulePourCentPixels(f);
        pixels = cellule > 0 ? int32_t(std::lround(pixels * 100.0 / cellule)) : pixels;
    } else if (pixels < 0) {
        // A negative height already is an em size, so -15 gives 15 pixels without any measurement.
        pixels = -pixels;
    } else {
        pixels = 11;   // height 0 asks for the default size: 8 points
    }
    // Qt requires a pixel size above zero, and a tiny cell height can round to 0.
    f.setPixelSize(std::max(1, pixels));
    f.setBold(APolice.Style.Contient(TFontStyle::fsBold));
    f.setItalic(APolice.Style.Contient(TFontStyle::fsItalic));
    f.setUnderline(APolice.Style.Contient(TFontStyle::fsUnderline));
    f.setStrikeOut(APolice.Style.Contient(TFontStyle::fsStrikeOut));
    return f;
}

TRect EncreTexte(const TFont& APolice, const QString& ATexte)
{
    if (TMesuresPolice* m = MesuresPolice(APolice))
        return m->Encre(ATexte);
    return EncreTexteQFont(ConstruirePolice(APolice), ATexte);
}

TRect EncreTexteQFont(const QFont& APolice, const QString& ATexte)
{
    if (ATexte.isEmpty())
        return {};
    const QFont& police = APolice;
    QPainterPath chemin;
    // addText places the baseline, so it is lowered by the ascent to put the top of the text at y
    // = 0.
    chemin.addText(0, QFontMetrics(police).ascent(), police, ATexte);
    // The first point seen seeds the four bounds. Starting from zeros instead would stretch the
    // box to the origin.
    bool premier = true;
    double gauche = 0, haut = 0, droite = 0, bas = 0;
    for (const QPolygonF& figure : chemin.toSubpathPolygons()) {
        for (qsizetype i = 1; i < figure.size(); ++i) {
            const QPointF& p = figure.at(i);
            if (premier) {
                gauche = droite = p.x();
                haut = bas = p.y();
                premier = false;
            }
            gauche = std::min(gauche, p.x());
            droite = std::max(droite, p.x());
            haut = std::min(haut, p.y());
            bas = std::max(bas, p.y());
        }
    }
    if (premier)
        return {};
    // Rounds outwards so that partly covered pixels are inside: ink from -0.3 to 12.2 gives edges
    // -1 and 13.
    const int32_t l = int32_t(std::floor(gauche)), t = int32_t(std::floor(haut));
    return {l, t, int32_t(std::ceil(droite)), int32_t(std::ceil(bas))};
}
