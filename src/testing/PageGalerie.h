#pragma once
// A gallery page written as PNG, light and dark, beside the test executable, drawn in the
// program's own look and checked for the contrast of its texts and glyphs.
#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

class TCanvas;

// The program's look in one display mode for the life of the object: the theme options, and a
// skin manager made as the program makes it (which sets the application's style, palette and
// style sheet) and registered where the forms look it up. The previous look is put back.
class TSkinGalerie
{
public:
    explicit TSkinGalerie(bool ASombre);
    ~TSkinGalerie();
    TSkinGalerie(const TSkinGalerie&) = delete;
    TSkinGalerie& operator=(const TSkinGalerie&) = delete;

private:
    struct TEtat;
    TEtat* FEtat;
};

// A text or a glyph of a page that reads less than it must against what is under it: 4.5 for
// a text, 3 for a glyph of the icon font. Texts in the colours of disabled elements are left
// out, as the rule leaves them.
struct TDefautContraste
{
    QRect   Zone;
    double  Rapport = 0;
    bool    Glyphe = false;
    // the most contrasted pixel of the mark and the same pixel without it: the pair to mend
    QRgb    Couleur = 0;
    QRgb    Fond = 0;
};

// The page drawn on ATaille over the display mode's background, in the standard font.
QImage DessinerPage(QSize ATaille, const std::function<void(TCanvas&)>& APage);
// Draws the page three times more (its letters unsmoothed, without its texts, without its
// glyphs) and answers the texts and glyphs of the page (ATelleQuelle, drawn as shown) that are
// under the ratios. A page that draws itself
// on a picture of its own gives that whole drawing as APage.
QList<TDefautContraste> MesurerContrastes(const QImage& ATelleQuelle, const std::function<QImage()>& APage);
// A line per defect, the first AMax of them (all for a negative AMax).
QString DecrireDefauts(const QList<TDefautContraste>& ADefauts, int AMax = 12);

// The pages whose contrast is not yet mended: their defects are written beside them
// ("<name>.contrastes.txt") instead of failing. A mended page leaves the list.
bool ContrasteARevoir(const QString& ANomFichier);
// Checks the defects of a page: fails on them, or writes them down for a page to review.
void VerifierContrastes(const QString& ANomFichier, const QList<TDefautContraste>& ADefauts);

// Draws APage on a canvas of ATaille in each display mode, in the program's look, and writes
// "<ANom>_claire.png" and "<ANom>_sombre.png"; a page of fewer than AMinCouleurs colours (one
// pixel in four read) or with a text or glyph under its contrast ratio fails.
void EcrirePageGalerie(const QString& ANom, QSize ATaille, const std::function<void(TCanvas&)>& APage,
                       int AMinCouleurs);
