#include "CommunProduits/Affichage/drawing/Graphic.h"

#include <QBuffer>
#include <QImageReader>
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
    if (AOctets.isEmpty())
        return false;
    QBuffer tampon;
    tampon.setData(AOctets);
    tampon.open(QIODevice::ReadOnly);
    QImageReader lecteur(&tampon, FFormat);
    QImage image;
    if (!lecteur.read(&image) || image.isNull())
        return false;
    FImage = image;
    return true;
}
