/*
 * Draws gallery pages in both display modes, saves them as PNG and measures how well their texts
 * and glyphs stand out. EcrirePageGalerie sets up a skin for each mode and draws the page, then
 * MesurerContrastes runs the same drawing function again under text filters: the pixels that
 * change between two drawings are the marks to measure. The defects go to VerifierContrastes,
 * which fails the test or writes a report. The skin, the theme options and the text filter are
 * state shared beyond the page, so each is put back after use.
 */
#include "testing/PageGalerie.h"
#include "CommunProduits/Affichage/controles/GestionSkin.h"
#include "CommunProduits/Affichage/drawing/GestionThemes.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/drawing/UtilitairesCouleur.h"
#include "CommunProduits/Affichage/html/PoliceIcones.h"
#include "core/DictionnaireExtensions.h"
#include "testing/CheminsEssai.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QStyle>
#include <QStyleFactory>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

// What the destructor needs to undo the constructor. Ancien holds a reference to the previous skin
// manager while it is not registered.
struct TSkinGalerie::TEtat
{
    TypeGestionThemesVCL Options;
    QString Style;
    QPalette Palette;
    QString Feuille;
    RefPtr<IGestionSkin> Ancien;
    RefPtr<IGestionSkin> Skin;
};

TSkinGalerie::TSkinGalerie(bool ASombre) : FEtat(new TEtat)
{
    // The look is read before the new skin manager is made, because making it replaces the style,
    // palette and style sheet.
    FEtat->Options = GestionThemesVCL();
    FEtat->Style = QApplication::style()->name();
    FEtat->Palette = QApplication::palette();
    FEtat->Feuille = qApp->styleSheet();
    GestionThemesVCL().themeactif = true;
    GestionThemesVCL().chargementdepuisfichier = false;
    GestionThemesVCL().ModeSombre = ASombre;
    TDictionnaireExtensions* d = TSingletonDictionnaireExtensions::GetDictionnaireExtensions();
    // The previous manager leaves the registry before the new one takes the same IID; Ancien stays
    // null when there was none.
    if (d->TryGet(FEtat->Ancien) && FEtat->Ancien) d->SupprimerExtension(IGestionSkin::IID);
    FEtat->Skin = RefPtr<IGestionSkin>(NewObject<TGestionSkin>(nullptr));
    d->AjouterExtension(IGestionSkin::IID, FEtat->Skin.Get());
}

TSkinGalerie::~TSkinGalerie()
{
    // The skin is unregistered and released first, so the saved values are applied last and win.
    // The palette follows the style because setting a style can alter it.
    TDictionnaireExtensions* d = TSingletonDictionnaireExtensions::GetDictionnaireExtensions();
    d->SupprimerExtension(IGestionSkin::IID);
    if (FEtat->Ancien) d->AjouterExtension(IGestionSkin::IID, FEtat->Ancien.Get());
    FEtat->Skin = nullptr;
    qApp->setStyleSheet(FEtat->Feuille);
    if (QStyle* s = QStyleFactory::create(FEtat->Style)) QApplication::setStyle(s);
    QApplication::setPalette(FEtat->Palette);
    GestionThemesVCL() = FEtat->Options;
    delete FEtat;
}

namespace {

double RapportPixels(QRgb A, QRgb B)
{
    // Alpha is ignored: only the red, green and blue of each pixel count.
    return RapportContraste(RGB(uint8_t(qRed(A)), uint8_t(qGreen(A)), uint8_t(qBlue(A))),
                            RGB(uint8_t(qRed(B)), uint8_t(qGreen(B)), uint8_t(qBlue(B))));
}

bool EstGlyphe(const TFont& APolice)
{
    return APolice.Name == QStringLiteral("Orna-Font");
}

// The colours of disabled texts and glyphs, which the rule leaves out.
bool EstInactive(TColor ACouleur)
{
    const TColor c = ColorToRGB(ACouleur);
    // Both sides go through ColorToRGB so that they are compared as plain RGB values.
    for (const TColor inactive : {CouleurTexte(false), CouleurGlyphe(false), CouleurGlypheGrisee(false)})
        if (c == ColorToRGB(inactive)) return true;
    return false;
}

bool Toutes(const TFont&)
{
    return true;
}

bool SansTextes(const TFont& APolice)
{
    // True keeps a text in the drawing. Disabled texts are kept too, so they look the same in both
    // drawings and are never measured.
    return EstGlyphe(APolice) || EstInactive(APolice.Color);
}

bool SansGlyphes(const TFont& APolice)
{
    return !EstGlyphe(APolice) || EstInactive(APolice.Color);
}

QImage SelonFiltre(TFiltreTextes AFiltre, const std::function<QImage()>& APage)
{
    // The filter must cover the whole drawing and be restored even when APage throws, or later
    // drawings would lose texts.
    const TFiltreTextes ancien = DefinirFiltreTextes(AFiltre);
    QImage image;
    try {
        image = APage();
    } catch (...) {
        DefinirFiltreTextes(ancien);
        throw;
    }
    DefinirFiltreTextes(ancien);
    return image;
}

// The drawn marks of ATelleQuelle absent from ASans, gathered in pieces (marks less than three
// pixels apart: the letters of a word), each measured by its most contrasted pixel against the
// same pixel of ASans: an anti-aliased edge is paler than its letter, a stem is not.
void Comparer(const QImage& ATelleQuelle, const QImage& ASans, bool AGlyphes, QList<TDefautContraste>& ADefauts)
{
    const int w = ATelleQuelle.width(), h = ATelleQuelle.height();
    if (ASans.size() != ATelleQuelle.size()) return;
    // A piece of 12 pixels whose best ratio is 4.2 is a defect as a text (under 4.5) but passes as
    // a glyph (over 3.0).
    const double seuil = AGlyphes ? 3.0 : 4.5;
    std::vector<uint8_t> vu(size_t(w) * size_t(h), 0);
    const auto different = [&](int x, int y) { return ATelleQuelle.pixel(x, y) != ASans.pixel(x, y); };
    std::vector<QPoint> pile;
    for (int y0 = 0; y0 < h; ++y0)
        for (int x0 = 0; x0 < w; ++x0) {
            if (vu[size_t(y0) * w + x0] || !different(x0, y0)) continue;
            // 1 is the ratio of two identical colours, the lowest there is, so a more contrasted
            // pixel replaces it.
            double meilleur = 1;
            QPoint pixel(x0, y0);
            int n = 0;
            QRect zone(x0, y0, 1, 1);
            pile.assign(1, QPoint(x0, y0));
            // Pixels are marked when pushed, not when popped, so none enters the stack twice or is
            // counted twice in n.
            vu[size_t(y0) * w + x0] = 1;
            while (!pile.empty()) {
                const QPoint p = pile.back();
                pile.pop_back();
                ++n;
                zone = zone.united(QRect(p, QSize(1, 1)));
                const double rapport = RapportPixels(ATelleQuelle.pixel(p), ASans.pixel(p));
                if (rapport > meilleur) {
                    meilleur = rapport;
                    pixel = p;
                }
                // A reach of two pixels joins marks across a gap of one: x = 10 and x = 12 share a
                // piece, x = 10 and x = 13 do not unless another pixel links them.
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx) {
                        const int x = p.x() + dx, y = p.y() + dy;
                        // The bounds are tested first, as the index into vu and the pixel reads
                        // are valid only inside the image.
                        if (x < 0 || y < 0 || x >= w || y >= h || vu[size_t(y) * w + x] || !different(x, y)) continue;
                        vu[size_t(y) * w + x] = 1;
                        pile.push_back(QPoint(x, y));
                    }
            }
            // a few pixels are the edge of an anti-aliased shape, not a letter
            if (n >= 10 && meilleur < seuil)
                ADefauts.append({zone, meilleur, AGlyphes, ATelleQuelle.pixel(pixel), ASans.pixel(pixel)});
        }
}

} // namespace

QImage DessinerPage(QSize ATaille, const std::function<void(TCanvas&)>& APage)
{
    QImage image(ATaille, QImage::Format_ARGB32);
    {
        TPainterCanvas c(&image);
        // A new QImage has undefined pixels, so the fill must cover the whole surface before the
        // page draws.
        c.Brush.Color = CouleurFond();
        c.FillRect(c.Surface());
        InitPoliceStandard(&c.Font);
        APage(c);
    }
    // The canvas is destroyed by now, so nothing is still painting on the image when it is
    // returned.
    return image;
}

QList<TDefautContraste> MesurerContrastes(const QImage& ATelleQuelle, const std::function<QImage()>& APage)
{
    // the letters drawn in their exact colour against the same page without them
    QList<TDefautContraste> defauts;
    // ATelleQuelle serves only for its size; the ratios come from this drawing, made under a
    // filter that keeps every text.
    const QImage nette = SelonFiltre(&Toutes, APage);
    if (nette.size() != ATelleQuelle.size()) return defauts;
    // Each pass removes one kind of mark only, so what differs from nette is that kind and takes
    // its threshold.
    Comparer(nette, SelonFiltre(&SansTextes, APage), false, defauts);
    Comparer(nette, SelonFiltre(&SansGlyphes, APage), true, defauts);
    // Worst contrast first, so a shortened description keeps the most serious defects; equal
    // ratios stay in the order found, texts before glyphs.
    std::stable_sort(defauts.begin(), defauts.end(),
                     [](const TDefautContraste& A, const TDefautContraste& B) { return A.Rapport < B.Rapport; });
    return defauts;
}

QString DecrireDefauts(const QList<TDefautContraste>& ADefauts, int AMax)
{
    QStringList lignes;
    // With 15 defects and AMax 12, 12 lines are written, then "... 15 in all"; a negative AMax
    // makes n the full size, so no closing line follows.
    const qsizetype n = AMax < 0 ? ADefauts.size() : std::min<qsizetype>(AMax, ADefauts.size());
    for (const TDefautContraste& d : ADefauts.mid(0, n))
        lignes << QStringLiteral("%1 at (%2, %3) %4 × %5: %6, %7 on %8")
                      .arg(d.Glyphe ? QStringLiteral("glyph") : QStringLiteral("text"))
                      .arg(d.Zone.x())
                      .arg(d.Zone.y())
                      .arg(d.Zone.width())
                      .arg(d.Zone.height())
                      .arg(d.Rapport, 0, 'f', 2)
                      .arg(QColor(d.Couleur).name(), QColor(d.Fond).name());
    if (ADefauts.size() > n) lignes << QStringLiteral("... %1 in all").arg(ADefauts.size());
    return lignes.join(u'\n');
}

bool ContrasteARevoir(const QString& ANomFichier)
{
    static const QSet<QString> pages = {
#include "testing/PagesContrasteARevoir.inc"
    };
    // The match is on the full file name, so the light and dark pictures of a page are listed
    // separately.
    return pages.contains(ANomFichier);
}

void VerifierContrastes(const QString& ANomFichier, const QList<TDefautContraste>& ADefauts)
{
    const QString rapport = QDir(CheminEssai(".")).filePath(QString(ANomFichier).replace(QStringLiteral(".png"), QStringLiteral(".contrastes.txt")));
    // An earlier run's report is removed first, so one is found afterwards only if this run wrote
    // it.
    QFile::remove(rapport);
    if (!ContrasteARevoir(ANomFichier)) {
        EXPECT_TRUE(ADefauts.isEmpty()) << ANomFichier.toStdString() << "\n" << DecrireDefauts(ADefauts).toStdString();
        return;
    }
    QFile f(rapport);
    if (!ADefauts.isEmpty() && f.open(QIODevice::WriteOnly | QIODevice::Text)) f.write(DecrireDefauts(ADefauts, -1).toUtf8() + '\n');
}

void EcrirePageGalerie(const QString& ANom, QSize ATaille, const std::function<void(TCanvas&)>& APage,
                       int AMinCouleurs)
{
    // the glyphs are the icon font's, which the console loads at start
    ChargerPoliceIcones();
    // The skin lives for one turn of the loop, so the light look is undone before the dark one is
    // set up.
    for (const bool sombre : {false, true}) {
        const TSkinGalerie skin(sombre);
        // APage runs four times per mode, once for the picture and three times for the measure, so
        // it must draw the same thing each time: any other change would be taken for a mark.
        const auto dessiner = [&] { return DessinerPage(ATaille, APage); };
        const QImage image = dessiner();
        const QString nom = QStringLiteral("%1_%2.png").arg(ANom, sombre ? "sombre" : "claire");
        const QString chemin = QDir(CheminEssai(".")).filePath(nom);
        // A failed save leaves the function at once, skipping the remaining checks and modes; the
        // skin's destructor still runs.
        ASSERT_TRUE(image.save(chemin)) << chemin.toStdString();
        // Every second pixel of every second row is read: 2000 reads for a 100 x 80 page. The
        // count must exceed AMinCouleurs, so reaching it exactly fails.
        QSet<QRgb> couleurs;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2) couleurs.insert(image.pixel(x, y));
        EXPECT_GT(couleurs.size(), AMinCouleurs) << nom.toStdString();
        VerifierContrastes(nom, MesurerContrastes(image, dessiner));
    }
}
