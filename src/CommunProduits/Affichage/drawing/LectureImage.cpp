/*
 * Reads a picture through an in-memory buffer, testing its announced size between creating the
 * reader and reading the pixels.
 */
#include "CommunProduits/Affichage/drawing/LectureImage.h"

#include <QBuffer>
#include <QImageReader>

bool TailleImageAcceptable(int64_t ALargeur, int64_t AHauteur)
{
    // Both sides are bounded before the product, so it cannot overflow; 16384 × 4096 equals the
    // surface limit and passes.
    return ALargeur > 0 && AHauteur > 0 && ALargeur <= CoteMaxImage && AHauteur <= CoteMaxImage &&
           ALargeur * AHauteur <= PixelsMaxImage;
}

bool LireImageBornee(const QByteArray& AOctets, const QByteArray& AFormat, QImage& AImage)
{
    if (AOctets.isEmpty())
        return false;
    QBuffer tampon;
    tampon.setData(AOctets);
    tampon.open(QIODevice::ReadOnly);
    QImageReader lecteur(&tampon, AFormat);
    // The size comes from the header alone; a reader that cannot tell it is refused.
    const QSize taille = lecteur.size();
    if (!taille.isValid() || !TailleImageAcceptable(taille.width(), taille.height()))
        return false;
    // Decoding into a local leaves the caller's image alone when reading fails.
    QImage image;
    if (!lecteur.read(&image) || image.isNull())
        return false;
    AImage = std::move(image);
    return true;
}
