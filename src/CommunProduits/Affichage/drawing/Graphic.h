#pragma once
// A picture and the file format it is kept in ("PNG", "BMP", "JPG"...). Decoding and
// encoding go through this type only; a picture that cannot be decoded leaves the graphic
// as it was.
#include <QByteArray>
#include <QImage>
#include <cstdint>

// The colour type a PNG header gives (its byte values); pictures made in memory get the type
// their pixel format would be written with.
enum class TypeCouleurPng : uint8_t { tcpGris = 0, tcpRVB = 2, tcpPalette = 3, tcpGrisAlpha = 4, tcpRVBA = 6 };

// The colour type of PNG bytes; false for bytes that do not start with a PNG header.
bool LireTypeCouleurPng(const QByteArray& AOctets, TypeCouleurPng& AType);
TypeCouleurPng TypeCouleurPngDeFormat(const QImage& AImage);

class TGraphic
{
public:
    TGraphic() = default;
    explicit TGraphic(const QImage& AImage, const QByteArray& AFormat = QByteArrayLiteral("PNG"));
    // Polymorphic so that a canvas can tell a resource picture among the graphics drawn on it.
    virtual ~TGraphic() = default;
    TGraphic(const TGraphic&) = default;
    TGraphic(TGraphic&&) = default;
    TGraphic& operator=(const TGraphic&) = default;
    TGraphic& operator=(TGraphic&&) = default;

    int32_t Width() const { return FImage.width(); }
    int32_t Height() const { return FImage.height(); }
    bool Empty() const { return FImage.isNull() || FImage.width() <= 0 || FImage.height() <= 0; }

    const QImage& Image() const { return FImage; }
    void SetImage(const QImage& AImage)
    {
        FImage = AImage;
        FTypeCouleurPng = TypeCouleurPngDeFormat(AImage);
    }
    // As read from the PNG bytes last decoded, else from the pixel format.
    TypeCouleurPng GetTypeCouleurPng() const { return FTypeCouleurPng; }
    void SetTypeCouleurPng(TypeCouleurPng AType) { FTypeCouleurPng = AType; }
    const QByteArray& Format() const { return FFormat; }
    void SetFormat(const QByteArray& AFormat) { FFormat = AFormat; }
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool AValeur) { FTransparent = AValeur; }

    // The picture encoded in its own format; empty when it cannot be encoded.
    QByteArray SaveToBytes() const;
    // Decodes bytes of this graphic's format; false (and nothing changed) when they are not
    // a readable picture.
    bool LoadFromBytes(const QByteArray& AOctets);

private:
    QImage     FImage;
    QByteArray FFormat = QByteArrayLiteral("PNG");
    bool       FTransparent = false;
    TypeCouleurPng FTypeCouleurPng = TypeCouleurPng::tcpRVBA;
};

// The pixels of exactly that colour become fully transparent (the picture becomes ARGB).
void RendreCouleurTransparente(QImage& AImage, QRgb ACouleur);
