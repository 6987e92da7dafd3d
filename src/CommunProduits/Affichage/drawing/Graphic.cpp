#include "CommunProduits/Affichage/drawing/Graphic.h"

#include "CommunProduits/Affichage/drawing/LectureImage.h"

#include <QBuffer>
#include <QImageWriter>

TGraphic::TGraphic(const QImage& AImage, const QByteArray& AFormat) : FImage(AImage), FFormat(AFormat)
{
}

QByteArray TGraphic::SaveToBytes() const
{
    if (FImage.isNull())
        return {};
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QImageWriter ecrivain(&tampon, FFormat);
    if (!ecrivain.write(FImage))
        return {};
    return octets;
}

bool TGraphic::LoadFromBytes(const QByteArray& AOctets)
{
    return LireImageBornee(AOctets, FFormat, FImage);
}

void RendreCouleurTransparente(QImage& AImage, QRgb ACouleur)
{
    if (AImage.format() != QImage::Format_ARGB32)
        AImage = AImage.convertToFormat(QImage::Format_ARGB32);
    const QRgb cible = ACouleur | 0xFF000000u;
    for (int y = 0; y < AImage.height(); ++y) {
        auto* ligne = reinterpret_cast<QRgb*>(AImage.scanLine(y));
        for (int x = 0; x < AImage.width(); ++x)
            if (ligne[x] == cible)
                ligne[x] = 0;
    }
}
