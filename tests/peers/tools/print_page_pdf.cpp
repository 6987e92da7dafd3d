// Writes an A4 page through QPdfWriter at 600 dots per inch with the printing helpers and the
// converter on that device: a rule 2 cm from the top between the 1 cm margins, a frame from 3 to
// 6 cm on both axes and a header text. Prints the resolution and what it drew, in millimetres.
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "printing/ConvertisseurUnitesImp.h"
#include "printing/DessinImp.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) return 2;
    QPdfWriter pdf(QString::fromLocal8Bit(argv[1]));
    pdf.setResolution(600);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    TConvertisseurUnitesImp c(TypeGenreHandleConvertisseur::ghcSpecifique, &pdf);
    std::printf("Resolution=%dx%d\n", c.PixelsPerInchPrinter().cx, c.PixelsPerInchPrinter().cy);
    {
        TPainterCanvas canvas(&pdf);
        const TRect page = canvas.Surface();
        std::printf("Page=%dx%d\n", page.Width(), page.Height());
        canvas.Pen.Color = clBlack;
        canvas.Pen.Width = c.Convert10eMillimetresEnPixelsY(5);   // half a millimetre
        const int32_t y = c.CentimetresEnPixelsY(2);
        TDessinImp::TracerTrait(canvas, c.CentimetresEnPixelsX(1), y, page.Width() - c.CentimetresEnPixelsX(1), y);
        const TRect cadre = Rect(c.CentimetresEnPixelsX(3), c.CentimetresEnPixelsY(3), c.CentimetresEnPixelsX(6),
                                 c.CentimetresEnPixelsY(6));
        TDessinImp::EncadrerRect(canvas, cadre, {TypeTraitCellule::impTraitCadre});
        canvas.Font.Color = clBlack;
        TDessinImp::FixerPolice(canvas.Font, QStringLiteral("Arial"), 12, c);
        TDessinImp::EcrireTexte(canvas, Rect(c.CentimetresEnPixelsX(1), c.CentimetresEnPixelsY(1), page.Width(), y),
                                QStringLiteral("Emploi du temps de la 2nde B"), AlignHorizGauche, AlignVertHaut, true,
                                QStringLiteral("."));
    }
    std::printf("Trait=%.2f mm\nCadre=%.2f,%.2f mm\nMarge=%.2f mm\n", c.PixelsEnMillimetresY(c.CentimetresEnPixelsY(2)) / 10,
                c.PixelsEnMillimetresX(c.CentimetresEnPixelsX(3)) / 10, c.PixelsEnMillimetresX(c.CentimetresEnPixelsX(6)) / 10,
                c.PixelsEnMillimetresX(c.CentimetresEnPixelsX(1)) / 10);
    return 0;
}
