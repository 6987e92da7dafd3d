/*
 * Loads the icon font into the process and renders single glyphs of it as PNG pictures. The
 * picture is measured first, then drawn on white, then optionally made transparent; the img tag is
 * built on that same path. The font has to be registered before glyphs are drawn, or a fallback
 * face is used.
 */
#include "CommunProduits/Affichage/html/PoliceIcones.h"
#include "CommunProduits/Affichage/html/HtmlDocument.h"

#include "CommunProduits/Affichage/drawing/DessinGlyphe.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"

#include <QFile>
#include <QFontDatabase>
#include <QImage>

bool ChargerPoliceIcones()
{
    QFile ressource(QStringLiteral(":/OrnaFont"));
    if (!ressource.open(QIODevice::ReadOnly))
        return false;
    const QByteArray octets = ressource.readAll();
    // Qt returns -1 when it can't read the data as a font. The layouts are invalidated only after
    // a successful registration.
    if (octets.isEmpty() || QFontDatabase::addApplicationFontFromData(octets) < 0) return false;
    // Texts in the icon font measure differently now.
    THtmlDocument::InvaliderToutesLesMisesEnPage();
    return true;
}

std::unique_ptr<TGraphic> GlypheVersPng(TSize& ATaille, const TypeInfoChar& AGlyphe, bool ATransparent,
                                        TColor ACouleur)
{
    if (!AGlyphe.Initialized())
        return nullptr;
    // ATaille is overwritten by the measuring, so the requested size is kept for the fallback on
    // the width.
    const TSize demande = ATaille;
    {
        // One pixel is enough: this image only gives the canvas a device to measure on.
        QImage mesure(1, 1, QImage::Format_ARGB32);
        TPainterCanvas c(&mesure);
        c.Font.Name = NomPoliceOrnaFont;
        if (!TailleTexteOrnaFont(c, ATaille, AGlyphe.CharsString()))
            ATaille.cx = demande.cx;
    }
    // An image with a zero side would be null and could not be painted on, hence at least one
    // pixel.
    QImage image(std::max(1, ATaille.cx), std::max(1, ATaille.cy), QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        TPainterCanvas c(&image);
        c.Font.Name = NomPoliceOrnaFont;
        c.Font.Color = ACouleur;
        c.Brush = {clWhite, TBrushStyle::bsSolid};
        TracerInfoCharCouleurs(c, Bounds(0, 0, ATaille.cx, ATaille.cy), AGlyphe, TAlignment::taCenter,
                               TVerticalAlignment::taVerticalCenter, clNone);
    }
    if (ATransparent)
        RendreCouleurTransparente(image, qRgb(255, 255, 255));
    auto png = std::make_unique<TGraphic>(image, QByteArrayLiteral("PNG"));
    png->SetTransparent(ATransparent);
    return png;
}

QString GlypheVersBaliseImg(int32_t ATaille, const TypeInfoChar& AGlyphe, TColor ACouleur)
{
    TSize taille{ATaille, ATaille};
    const std::unique_ptr<TGraphic> png = GlypheVersPng(taille, AGlyphe, true, ACouleur);
    if (!png)
        return QString();
    const QByteArray octets = png->SaveToBytes();
    if (octets.isEmpty())
        return QString();
    // toBase64 puts in no line breaks, so the data URI stays on one line.
    return QStringLiteral("<img src=\"data:image/png;base64,%1\"/>").arg(QString::fromLatin1(octets.toBase64()));
}
