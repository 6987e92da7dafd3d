// Arbitrary bytes given to the picture reader as PNG, JPEG, BMP or a format found from the
// bytes. The first byte picks the format. A picture read must lie within the size bounds.
#include "CommunProduits/Affichage/drawing/LectureImage.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    if (ATaille < 1 || ATaille > 65536) return 0;
    static const QByteArray Formats[] = {QByteArrayLiteral("PNG"), QByteArrayLiteral("JPEG"), QByteArrayLiteral("BMP"),
                                         QByteArray()};
    const QByteArray octets(reinterpret_cast<const char*>(AData + 1), qsizetype(ATaille - 1));
    QImage image;
    if (LireImageBornee(octets, Formats[AData[0] & 3], image) &&
        (image.isNull() || !TailleImageAcceptable(image.width(), image.height())))
        __builtin_trap();
    return 0;
}
