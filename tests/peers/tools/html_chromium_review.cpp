// Writes each gallery snippet of the HTML engine as a small HTML page and as our own drawing,
// 260 pixels wide in Arial 9 (drawn with Liberation Sans) on white:
//   <dir>/snippet_<n>.html and <dir>/ours_<n>.png, then one line per snippet: <n> <height>
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/html/GalerieHtml.h"
#include "CommunProduits/Affichage/html/HtmlDocument.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

// Each snippet is laid out twice: once to learn its height, once to paint it on an image of that
// height. The number n runs on across both galleries, so it ties together the drawing, the page
// and the printed line. The exit code is 1 if a file cannot be written or if there was no snippet.
int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QDir dossier(QString::fromLocal8Bit(argv[1]));
    constexpr int32_t Largeur = 260;
    int n = 0;
    for (const auto extraits : {ExtraitsHtml(), ExtraitsHtmlRoutines()}) {
        for (const char* extrait : extraits) {
            const QString html = QString::fromUtf8(extrait);
            THtmlDocument d;
            d.SetHTMLString(html);
            d.SetDefaultFont(QStringLiteral("Arial"), 9, {});
            // Only lends a canvas to the measuring pass and is never saved, so its height of 10
            // does not limit the result.
            QImage mesure(Largeur, 10, QImage::Format_ARGB32_Premultiplied);
            TPainterCanvas cm(&mesure);
            THtmlDocument::TypeDrawErrors erreurs;
            const TRect r = d.Draw(cm, {0, 0, Largeur, 4000}, {THtmlDocument::TypeDrawOption::doCalcSize}, erreurs);
            // A QImage of height 0 is null and could not be saved, so an empty snippet still gets
            // one row.
            const int32_t hauteur = std::max(1, r.Bottom);
            QImage image(Largeur, hauteur, QImage::Format_ARGB32_Premultiplied);
            // A new QImage has undefined pixels until it is filled.
            image.fill(Qt::white);
            {
                // The canvas lives in its own block so that it is destroyed before the image is
                // saved.
                TPainterCanvas c(&image);
                d.Draw(c, {0, 0, Largeur, hauteur}, {}, erreurs);
            }
            if (!image.save(dossier.filePath(QStringLiteral("ours_%1.png").arg(n)))) return 1;
            QFile page(dossier.filePath(QStringLiteral("snippet_%1.html").arg(n)));
            if (!page.open(QIODevice::WriteOnly)) return 1;
            // The body is 260 - 6 = 254 pixels wide; with its margin of 3 on both sides it fills
            // the same 260 as the drawing. The snippet is substituted last, so a "%1" in its own
            // text is not taken for a marker.
            page.write(QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>body{margin:3px;"
                                      "width:%1px;font-family:Arial;font-size:9pt;background:white}</style></head>"
                                      "<body>%2</body></html>")
                           .arg(Largeur - 6)
                           .arg(html)
                           .toUtf8());
            std::printf("%d %d\n", n, hauteur);
            ++n;
        }
    }
    return n > 0 ? 0 : 1;
}
