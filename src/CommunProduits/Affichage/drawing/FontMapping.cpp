#include "CommunProduits/Affichage/drawing/FontMapping.h"

#include <QFontMetricsF>
#include <cmath>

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

QFont QFontDepuisPolice(const TFont& APolice)
{
    const QString famille = FamillePolice(APolice.Name);
    QFont f;
    const bool chasseFixe = famille == QLatin1String("Liberation Mono");
    f.setFamilies({famille, chasseFixe ? QStringLiteral("DejaVu Sans Mono") : QStringLiteral("DejaVu Sans")});
    f.setStyleHint(chasseFixe ? QFont::Monospace : QFont::SansSerif);
    int32_t pixels = APolice.Height;
    if (pixels > 0) {
        // A positive height counts the internal leading: bring it back to the em size.
        QFont mesure = f;
        mesure.setPixelSize(100);
        const QFontMetricsF fm(mesure);
        const double cellule = fm.ascent() + fm.descent();
        pixels = cellule > 0 ? int32_t(std::lround(pixels * 100.0 / cellule)) : pixels;
    } else if (pixels < 0) {
        pixels = -pixels;
    } else {
        pixels = 11;   // height 0 asks for the default size: 8 points
    }
    f.setPixelSize(std::max(1, pixels));
    f.setBold(APolice.Style.Contient(TFontStyle::fsBold));
    f.setItalic(APolice.Style.Contient(TFontStyle::fsItalic));
    f.setUnderline(APolice.Style.Contient(TFontStyle::fsUnderline));
    f.setStrikeOut(APolice.Style.Contient(TFontStyle::fsStrikeOut));
    return f;
}
