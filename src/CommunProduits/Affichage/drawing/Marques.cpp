/*
 * Draws the marks from a rectangle and a state, with sizes proportional to the rectangle. The
 * check box, radio button and switch copy the state, force Rond to suit their own shape, then take
 * their three colours from CouleursEtatMarque. The canvas pen and brush act as parameters of the
 * GP helpers, so they are set just before each call, and a changed brush is put back at the end.
 * The plus sign and the three dots take their colour from the caller instead.
 */
#include "CommunProduits/Affichage/drawing/Marques.h"

#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/PrimitivesGP.h"

#include <algorithm>
#include <cmath>

namespace {

// Nearest integer, halves to even.
int32_t Arrondi(double AValeur)
{
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return int32_t(std::nearbyint(AValeur));
}

} // namespace

TypeCouleursMarque CouleursEtatMarque(const TypeEtatMarque& AEtat)
{
    // Tested first, so a disabled mark ignores Accentue and Rond. An indeterminate one takes the
    // border grey for its mark.
    if (!AEtat.Actif)
        return {NuancesGris[5], AEtat.Indetermine ? NuancesGris[5] : NuancesGris[7], NuancesGris[2]};
    const TColor marque = AEtat.Indetermine ? HtmlColor(0x999999) : clBlack;
    // The accent replaces the border only, and wins over the round or square distinction made
    // below.
    if (AEtat.Accentue)
        return {CouleurSelection(), marque, clWhite};
    return {AEtat.Rond ? NuancesGris[7] : HtmlColor(0xB0B0B0), marque, clWhite};
}

void TracerCaseACocher(TGraphicsGP& AGraphics, TCanvas& ACanvas, const TRect& ARect, const TypeEtatMarque& AEtat)
{
    TypeEtatMarque etat = AEtat;
    etat.Rond = false;
    const TypeCouleursMarque c = CouleursEtatMarque(etat);
    const TPen pen = ACanvas.Pen;
    const TBrush brush = ACanvas.Brush;

    const int32_t w = ARect.Height();
    const TRect boite = Bounds(ARect.Left, ARect.Top, w, w);
    ACanvas.Brush = {c.Fond, TBrushStyle::bsSolid};
    ACanvas.Pen.Color = c.Bordure;
    ACanvas.Pen.Style = TPenStyle::psSolid;
    // The border is drawn with the caller's pen width, since only colour and style have been set
    // so far.
    ACanvas.Rectangle(boite);

    // The floor of 2 keeps the tick and its margin visible in small boxes: a height of 10 would
    // otherwise give a stroke of 1.
    const int32_t a = std::max(2, Arrondi(w / 10.0));
    const int32_t b = std::max(2, Arrondi(w * 19 / 100.0));
    // Indeterminate is tested before checked, so a state with both flags shows the hatch and no
    // tick.
    if (etat.Indetermine) {
        TRect interieur = Retreci(boite, a, a);
        --interieur.Right;
        --interieur.Bottom;
        // The clear style suppresses an outline around the hatch. The pen colour is left at the
        // border colour because the hatch is drawn with it.
        ACanvas.Pen.Style = TPenStyle::psClear;
        TracerRectangleGP(AGraphics, ACanvas, interieur, 0, HatchStyleDarkUpwardDiagonal);
        ACanvas.Pen.Style = TPenStyle::psSolid;
    } else if (etat.Coche) {
        ACanvas.Pen.Color = c.Marque;
        ACanvas.Pen.Width = a;
        // Start at mid-height on the left, low point at two fifths of the width, end at the upper
        // right. For a box of 16 at the origin, b is 3 and the points are (3,8), (6,12) and
        // (13,3).
        const TPointArr tick = {
            {boite.Left + b, boite.Bottom - w / 2},
            {boite.Left + int32_t(std::trunc(w * 2 / 5.0)), boite.Bottom - b - 1},
            {boite.Right - b, boite.Top + b},
        };
        TracerPolyligneGP(AGraphics, ACanvas, tick, 2);
    }
    ACanvas.Pen = pen;
    ACanvas.Brush = brush;
}

void TracerBoutonRadio(TGraphicsGP& AGraphics, TCanvas& ACanvas, const TRect& ARect, const TypeEtatMarque& AEtat)
{
    TypeEtatMarque etat = AEtat;
    etat.Rond = true;
    const TypeCouleursMarque c = CouleursEtatMarque(etat);
    const TBrush brush = ACanvas.Brush;
    const int32_t w = ARect.Width();
    ACanvas.Pen.Width = Arrondi(w / 10.0);
    ACanvas.Pen.Color = c.Bordure;
    ACanvas.Pen.Style = TPenStyle::psSolid;
    ACanvas.Brush = {c.Fond, TBrushStyle::bsSolid};
    // The disc is filled before the ring is drawn, otherwise the fill would cover the ring.
    RemplirEllipseGP(AGraphics, ACanvas, ARect, 0, HatchStyleTotal);
    TracerEllipseGP(AGraphics, ACanvas, ARect);
    if (etat.Coche) {
        const int32_t b = std::max(2, Arrondi(w * 19 / 100.0));
        // The dot is measured from the ring's outline and not from ARect, so it stays concentric
        // with the ring; the ring's pen must still be on the canvas here.
        const TRect contour = RectDepuisGP(RectGPContour(ACanvas, ARect));
        ACanvas.Brush.Color = c.Marque;
        RemplirEllipseGP(AGraphics, ACanvas, Retreci(contour, b, b), 0, HatchStyleTotal);
    }
    ACanvas.Brush = brush;
}

void TracerInterrupteur(TGraphicsGP& AGraphics, TCanvas& ACanvas, const TRect& ARect, const TypeEtatMarque& AEtat,
                        int32_t ALargeurCrayon96)
{
    TypeEtatMarque etat = AEtat;
    etat.Rond = true;
    const TypeCouleursMarque c = CouleursEtatMarque(etat);
    const TRectGP r = RectGPContour(ACanvas, ARect);
    // The outline's height serves as the diameter of both rounded ends.
    const int32_t d = r.Height;

    TCheminGP gelule;
    // The left arc runs from top to bottom and the right one from bottom to top, so the path goes
    // round in one direction and closing it adds the top edge.
    gelule.AddArc(r.X, r.Y, d, d, -90, -180);
    gelule.AddArc(r.X + r.Width - d, r.Y, d, d, 90, -180);
    gelule.CloseFigure();
    TBrosseGP fond;
    fond.Couleur = CouleurGP(c.Fond, 0);
    AGraphics.FillPath(fond, gelule);
    TPlumeGP bord;
    bord.Couleur = CouleurGP(c.Bordure, 0);
    bord.Largeur = float(ScaleSelonDPI(ALargeurCrayon96));
    AGraphics.DrawPath(bord, gelule);

    // The knob is two thirds of the height, with the same gap g above and at the side. With d =
    // 18, f is 12 and g is 3.
    const int32_t f = int32_t(std::trunc(d * 2 / 3.0));
    const int32_t g = (d - f) / 2;
    const int32_t x = etat.Coche ? r.X + r.Width - d + g : r.X + g;
    TCheminGP bouton;
    bouton.AddEllipse({x, r.Y + g, f, f});
    TBrosseGP marque;
    marque.Couleur = CouleurGP(c.Marque, 0);
    AGraphics.FillPath(marque, bouton);
}

void TracerSignePlus(TGraphicsGP& AGraphics, TCanvas& ACanvas, TColor ACouleur, const TRect& ARect)
{
    const TPen pen = ACanvas.Pen;
    const TBrush brush = ACanvas.Brush;
    // Even sides and an even bar thickness leave an even remainder, so both bars are centred
    // exactly: a side of 16 gives an inner square of 10, and a bar of 2 leaves 4 on either side.
    const int32_t s = RendrePair(std::min(ARect.Width(), ARect.Height()), false);
    const TRect carre = Bounds(ARect.Left, ARect.Top, s, s);
    const int32_t c = ScaleSelonDPI(1);
    ACanvas.Pen = {ACouleur, c, TPenStyle::psSolid};
    TracerEllipseGP(AGraphics, ACanvas, carre);
    ACanvas.Pen.Width = 1;

    const TRect in = Retreci(carre, 3 * c, 3 * c);
    const int32_t t = RendrePair(c, true);
    ACanvas.Brush = {ACouleur, TBrushStyle::bsSolid};
    const int32_t haut = in.Top + (in.Height() - t) / 2;
    ACanvas.FillRect({in.Left, haut, in.Right, haut + t});
    const int32_t gauche = in.Left + (in.Width() - t) / 2;
    ACanvas.FillRect({gauche, in.Top, gauche + t, in.Bottom});
    ACanvas.Pen = pen;
    ACanvas.Brush = brush;
}

void TracerTroisPoints(TCanvas& ACanvas, const TRect& ARect, int32_t ATaillePoint, TColor ACouleur)
{
    const TBrush brush = ACanvas.Brush;
    TRect point = RectAligne(ATaillePoint, ATaillePoint, ARect, TAlignment::taLeftJustify,
                             TVerticalAlignment::taVerticalCenter);
    const int32_t c = std::max(1, ATaillePoint / 3);
    // Centres the group of three dots and two gaps. In a width of 30 with dots of 4, the gap is 1
    // and the shift is (30 - 12 - 2) / 2 = 8.
    point.Offset((ARect.Width() - 3 * ATaillePoint - 2 * c) / 2, 0);
    ACanvas.Brush = {ACouleur == clNone ? CouleurTexte(true) : ACouleur, TBrushStyle::bsSolid};
    // One graphics object serves the three dots, as the caller supplies none.
    auto g = CreerGraphicsGDIPlus(ACanvas);
    for (int i = 0; i < 3; ++i) {
        RemplirEllipseGP(*g, ACanvas, point, 0, HatchStyleTotal);
        point.Offset(ATaillePoint + c, 0);
    }
    ACanvas.Brush = brush;
}
