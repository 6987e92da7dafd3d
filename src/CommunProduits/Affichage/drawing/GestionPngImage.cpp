#include "CommunProduits/Affichage/drawing/GestionPngImage.h"

namespace {

constexpr int32_t CoteImageAbsente = 20;

std::unique_ptr<TGraphic> ChargerGraphicRessource(const QString& ANom, const QString& AChemin, const QByteArray& AFormat)
{
    return std::make_unique<TGraphic>(ChargerImageRessource(AChemin, ANom, AFormat), AFormat);
}

} // namespace

std::unique_ptr<TVWPngImage> ChargerPngRessource(const QString& ANom)
{
    QString nom = ANom;
    if (TVariantesDaltonien::ModeActif() &&
        TVariantesDaltonien::Cles().contains(TVariantesDaltonien::CleImage(QStringLiteral("TVWPngImage"), ANom)))
        nom = QStringLiteral("Daltonien") + ANom;
    auto image = std::make_unique<TVWPngImage>();
    try {
        image->LoadFromResourceName(nom);
    } catch (const Exception&) {
        QImage carre(CoteImageAbsente, CoteImageAbsente, QImage::Format_ARGB32);
        carre.fill(qRgb(0xFF, 0x00, 0x00));
        image->SetImage(carre);
    }
    return image;
}

std::unique_ptr<TGraphic> ChargerJpegRessource(const QString& ANom)
{
    return ChargerGraphicRessource(ANom, CheminRessourceJpeg(ANom), QByteArrayLiteral("JPEG"));
}

std::unique_ptr<TGraphic> ChargerBitmapRessource(const QString& ANom)
{
    return ChargerGraphicRessource(ANom, CheminRessourceBitmap(ANom), QByteArrayLiteral("BMP"));
}
