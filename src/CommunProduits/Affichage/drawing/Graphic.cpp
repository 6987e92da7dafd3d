/*
 * Moves pictures between encoded bytes and QImage, and keeps the PNG colour type in step with
 * them. Loading decodes first, then takes the colour type from the PNG header, or from the pixel
 * format when the bytes are not PNG. A separate helper turns one colour transparent in place.
 */
#include "CommunProduits/Affichage/drawing/Graphic.h"

#include "CommunProduits/Affichage/drawing/LectureImage.h"

#include <QBuffer>
#include <QImageWriter>

bool LireTypeCouleurPng(const QByteArray& AOctets, TypeCouleurPng& AType)
{
    // Signature, then the IHDR chunk: length, "IHDR", width, height, depth, colour type.
    static const QByteArray signature = QByteArrayLiteral("\x89PNG\r\n\x1a\n");
    // 8 bytes of signature, 4 of length, 4 of chunk name, 4 of width, 4 of height and 1 of depth
    // come before it: 8 + 4 + 4 + 4 + 4 + 1 = 25.
    constexpr qsizetype positionType = 25;
    if (AOctets.size() <= positionType || !AOctets.startsWith(signature) || AOctets.mid(12, 4) != "IHDR")
        return false;
    const uint8_t type = uint8_t(AOctets.at(positionType));
    switch (type) {
    // The other values, such as 1 and 5, are not PNG colour types; they leave AType untouched.
    case 0: case 2: case 3: case 4: case 6: AType = TypeCouleurPng(type); return true;
    default: return false;
    }
}

TypeCouleurPng TypeCouleurPngDeFormat(const QImage& AImage)
{
    // Never gives tcpGrisAlpha, which can only come from a PNG header or the setter.
    switch (AImage.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Indexed8: return TypeCouleurPng::tcpPalette;
    case QImage::Format_Grayscale8:
    case QImage::Format_Grayscale16: return TypeCouleurPng::tcpGris;
    default: return AImage.hasAlphaChannel() ? TypeCouleurPng::tcpRVBA : TypeCouleurPng::tcpRVB;
    }
}

TGraphic::TGraphic(const QImage& AImage, const QByteArray& AFormat)
    : FImage(AImage), FFormat(AFormat), FTypeCouleurPng(TypeCouleurPngDeFormat(AImage))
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
    if (!LireImageBornee(AOctets, FFormat, FImage))
        return false;
    if (!LireTypeCouleurPng(AOctets, FTypeCouleurPng))
        FTypeCouleurPng = TypeCouleurPngDeFormat(FImage);
    return true;
}

void RendreCouleurTransparente(QImage& AImage, QRgb ACouleur)
{
    // The loop below reads each row as 32-bit QRgb values, so any other layout must be converted
    // first; this format also has the alpha channel the result needs.
    if (AImage.format() != QImage::Format_ARGB32)
        AImage = AImage.convertToFormat(QImage::Format_ARGB32);
    // Alpha is forced to opaque: 0x00FF0000 searches for 0xFFFF0000. Half-transparent pixels of
    // the same colour do not match and are kept.
    const QRgb cible = ACouleur | 0xFF000000u;
    for (int y = 0; y < AImage.height(); ++y) {
        auto* ligne = reinterpret_cast<QRgb*>(AImage.scanLine(y));
        for (int x = 0; x < AImage.width(); ++x)
            if (ligne[x] == cible)
                ligne[x] = 0;
    }
}
