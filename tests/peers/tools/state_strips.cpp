// Cuts each PNG strip named on the command line into the pictures of six button states and
// prints, per state, "<file> <state> <width> <height>" then its pixels as RRGGBBAA, or
// "<file> <state> empty" when the strip yields no picture.
#include "CommunProduits/Affichage/drawing/GestionPngImage.h"

#include <QFile>
#include <cstdio>

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        QFile file(QString::fromLocal8Bit(argv[i]));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 2;
        }
        TVWPngImage strip;
        strip.SetFormat(QByteArrayLiteral("PNG"));
        if (!strip.LoadFromBytes(file.readAll())) {
            std::fprintf(stderr, "cannot decode %s\n", argv[i]);
            return 2;
        }
        TGraphicsEtats states;
        for (int k = 0; k < 6; ++k) {
            TGestionPngImage::AddOrUpdateState(states, &strip, EnumFBITypeImage(k), 6);
            const TVWPngImage* state = states[size_t(k)].get();
            if (!state || state->Empty()) {
                std::printf("%s %d empty\n", argv[i], k);
                continue;
            }
            const QImage image = state->Image().convertToFormat(QImage::Format_ARGB32);
            std::printf("%s %d %d %d", argv[i], k, image.width(), image.height());
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb p = image.pixel(x, y);
                    std::printf(" %02x%02x%02x%02x", qRed(p), qGreen(p), qBlue(p), qAlpha(p));
                }
            std::printf("\n");
        }
    }
    return 0;
}
