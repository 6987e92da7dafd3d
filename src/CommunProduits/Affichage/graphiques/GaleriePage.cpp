/*
 * Draws one sample page of charts, a legend and an animated gauge onto the canvas it is given.
 * Each chart is a temporary control that is never shown: it is coloured for the current display
 * mode, filled, set up by a lambda, traced onto an image of its own and copied to its place in a
 * grid. The legend and the gauge need a longer set-up and are written out at the end. The gauge
 * runs on a frozen clock, so its frames depend only on the positions set by hand.
 */
#include "CommunProduits/Affichage/graphiques/GaleriePage.h"

#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/graphiques/GaugeInfinie.h"
#include "CommunProduits/Affichage/graphiques/PieGraph.h"
#include "CommunProduits/Affichage/graphiques/PieLegend.h"

#include <QImage>
#include <functional>

namespace {

constexpr int32_t LargeurCase = 300;
constexpr int32_t HauteurCase = 220;

// The loops below take their colours modulo 8, which must stay the number of entries here.
const TColor Palette[] = {HtmlColor(0x3273B5), HtmlColor(0xDC001E), HtmlColor(0x0A9B6A), HtmlColor(0xF39C12),
                          HtmlColor(0x8E44AD), HtmlColor(0x16A085), HtmlColor(0xC0392B), HtmlColor(0x7F8C8D)};

void Habiller(TVWDoubleBufferedCtrl& AControle)
{
    AControle.Color = CouleurFond();
    AControle.Font.Color = CouleurTexte(true);
}

void Habiller(TVWPieGraph& AGraphe)
{
    // The cast selects the overload for the base class; without it this function would call itself
    // without end.
    Habiller(static_cast<TVWDoubleBufferedCtrl&>(AGraphe));
    AGraphe.FCouleurFondTitre = CouleurFondPanneau();
    AGraphe.FCouleurTexteTitre = CouleurTexte(true);
}

void Remplir(TVWPieGraph& AGraphe, std::initializer_list<std::pair<const char*, double>> AValeurs)
{
    int i = 0;
    for (const auto& [nom, valeur] : AValeurs)
        AGraphe.Valeurs().AddValue(QString::fromUtf8(nom), valeur, Palette[i++ % 8]);
}

void Dessiner(TCanvas& C, int32_t AX, int32_t AY, TVWDoubleBufferedCtrl& AControle, int32_t AW, int32_t AH)
{
    // An image for each control keeps its drawing within its own rectangle, whatever it does to
    // the canvas.
    QImage image(AW, AH, QImage::Format_ARGB32);
    {
        // The inner block destroys the canvas, and so ends the painting, before the image is read.
        TPainterCanvas canvas(&image);
        AControle.TracerSur(canvas, AW, AH);
    }
    C.Draw(AX, AY, TGraphic(image));
}

void Case(TCanvas& C, int32_t ALigne, int32_t AColonne, const QString& ATitre,
          const std::function<void(TVWPieGraph&)>& APreparer)
{
    TVWPieGraph g;
    // The common colours come first, so that the preparation of a case can still change them.
    Habiller(g);
    APreparer(g);
    // A column is 308 wide and a row 248 high: 20 for the title, 220 for the chart and 8 of gap.
    // Row 1, column 2 starts at (624, 256).
    const int32_t x = 8 + AColonne * (LargeurCase + 8), y = 8 + ALigne * (HauteurCase + 28);
    TitreGalerie(C, x, y, ATitre);
    Dessiner(C, x, y + 20, g, LargeurCase, HauteurCase);
}

} // namespace

void PageGraphiques(TCanvas& C)
{
    const auto cours = {std::pair{"Mathématiques", 34.0}, {"Français", 28.0}, {"Histoire", 12.0}, {"Anglais", 15.0},
                        {"Physique", 9.0}, {"Musique", 2.0}, {"Latin", 1.0}};
    Case(C, 0, 0, QStringLiteral("Camembert, étiquettes et traits"), [&](TVWPieGraph& g) {
        Remplir(g, cours);
        g.SetCaption(QStringLiteral("Heures par matière"));
    });
    Case(C, 0, 1, QStringLiteral("Regroupement « Autres », sens horaire"), [&](TVWPieGraph& g) {
        Remplir(g, cours);
        // The values add up to 101, so Latin spans about 3.6 degrees and Musique about 7.1: Latin
        // alone is under the threshold of 5.
        g.RegroupAngleLessThan = 5;
        g.Orientation = TVWPieGraph::TOrientation::ClockWise;
        g.SetStartAtAngle(270);
    });
    Case(C, 0, 2, QStringLiteral("Sélection, survol, texte contrasté"), [&](TVWPieGraph& g) {
        Remplir(g, cours);
        g.ContrastedText = true;
        g.DrawLabels = false;
        // Selection and hover take items of the chart, so the values have to be added first.
        g.SelectionnerValeur(g.Valeurs().Items(1), false);
        g.SetValeurSurvolee(g.Valeurs().Items(3));
    });
    Case(C, 1, 0, QStringLiteral("Étiquettes tournées"), [&](TVWPieGraph& g) {
        Remplir(g, cours);
        g.TextStyle = TVWPieGraph::TTextStyle::tsAngular;
        g.DrawValues = false;
    });
    Case(C, 1, 1, QStringLiteral("Beignet, valeur survolée"), [&](TVWPieGraph& g) {
        Remplir(g, cours);
        g.SetDonutMode(true);
        g.SetValeurSurvolee(g.Valeurs().Items(0));
    });
    Case(C, 1, 2, QStringLiteral("Beignet, valeur sélectionnée"), [&](TVWPieGraph& g) {
        Remplir(g, cours);
        g.SetDonutMode(true);
        g.SelectionnerValeur(g.Valeurs().Items(2), false);
    });
    Case(C, 2, 0, QStringLiteral("Nombreuses petites valeurs"), [&](TVWPieGraph& g) {
        // The first 18 values run 1, 2, 3 over and over and the last six are 30, for a total of
        // 216. The smallest slices span under 2 degrees, next to big ones of 50.
        for (int i = 0; i < 24; ++i)
            g.Valeurs().AddValue(QStringLiteral("Salle %1").arg(i + 1), i < 18 ? 1 + i % 3 : 30, Palette[i % 8]);
    });
    Case(C, 2, 1, QStringLiteral("Valeurs inutilisables : graphique vide"), [&](TVWPieGraph& g) {
        // One value is negative, and the two others are finite but overflow a double when added,
        // so no usable total comes out.
        Remplir(g, {{"Négative", -4}, {"Infinie", 1e308}, {"Autre", 1e308}});
        g.SetCaption(QStringLiteral("Données du serveur"));
    });

    // A chart with its legend beside it, sized by the legend's own measure.
    {
        const int32_t x = 8 + 2 * (LargeurCase + 8), y = 8 + 2 * (HauteurCase + 28);
        TitreGalerie(C, x, y, QStringLiteral("Légende"));
        TVWPieGraph g;
        Habiller(g);
        Remplir(g, {{"Lundi", 7}, {"Mardi", 6.5}, {"Mercredi", 3}, {"Jeudi", 0}, {"Vendredi", 0.25}});
        g.RegroupAngleLessThan = 2;
        g.SetDonutMode(true);
        // A throwaway pass: the chart is traced at its final 120 by 120 onto a single pixel, so
        // that whatever it works out while drawing is there before the legend is attached and
        // measured.
        QImage sansDessin(1, 1, QImage::Format_ARGB32);
        {
            TPainterCanvas canvas(&sansDessin);
            g.TracerSur(canvas, 120, 120);
        }
        TVWPieLegend l;
        Habiller(l);
        l.Caption = QStringLiteral("Semaine");
        l.SetEdges({TBevelEdge::beLeft, TBevelEdge::beTop, TBevelEdge::beRight, TBevelEdge::beBottom});
        l.SetEdgeClr(CouleurBordure());
        g.SetLegend(&l);
        l.Repaint();
        Dessiner(C, x, y + 20, g, 120, 120);
        // At least 1 by 1, because a QImage with a zero side is null and cannot be painted on.
        Dessiner(C, x + 125, y + 20, l, std::max(1, l.Sizes().cx), std::max(1, l.Sizes().cy));
        // The legend is declared after the chart and so destroyed before it; detaching it keeps
        // the chart from holding a pointer to a dead object.
        g.SetLegend(nullptr);
    }

    // The gauge at a few moments of one crossing.
    const int32_t y = 8 + 3 * (HauteurCase + 28);
    TitreGalerie(C, 8, y, QStringLiteral("Jauge infinie"));
    TVWGaugeInfinie jauge;
    jauge.resize(160, 20);
    jauge.CouleurFond = CouleurFond();
    jauge.SetCouleur(HtmlColor(0x0E78D5));
    jauge.SetChangeCouleurPicture(true);
    uint64_t maintenant = 0;
    // The clock always answers 0, so no time passes for the animation and it stays where each
    // frame puts it.
    jauge.Horloge = [&maintenant] { return maintenant; };
    auto cadre = [&](int32_t AX, int32_t AY) {
        QImage image(jauge.width(), jauge.height(), QImage::Format_ARGB32);
        {
            TPainterCanvas canvas(&image);
            jauge.Tracer(canvas);
        }
        C.Draw(AX, AY, TGraphic(image));
    };
    cadre(8, y + 22);   // stopped: the frame only
    // The gauge is never shown, so this makes it active without starting its timer.
    jauge.Demarrer();
    int32_t i = 1;
    for (const int32_t position : {-30, 2, 40, 90, 140}) {
        jauge.Animation().SetPosition(position);
        // Cell 0 of the three columns holds the stopped frame, hence the start at 1. The third
        // position has i = 3 and opens the second row, at x = 8 and y + 50.
        cadre(8 + (i % 3) * 180, y + 22 + (i / 3) * 28);
        ++i;
    }
}
