#pragma once
// Value types of anti-aliased drawing (pens, brushes, paths and the settings of a graphics
// object), kept in the terms the drawing code is written in: integer rectangles
// (x, y, width, height), angles in degrees clockwise from the x axis, hatch numbers 0..52
// and pixel-offset modes. Only the painter backend turns them into Qt's terms.
#include "CommunProduits/Affichage/drawing/Geometry.h"

#include <cstdint>
#include <vector>

class TCanvas;

using TCouleurARGB = uint32_t;   // 0xAARRGGBB

constexpr TCouleurARGB ARGB(uint8_t A, uint8_t R, uint8_t G, uint8_t B)
{
    return (TCouleurARGB(A) << 24) | (TCouleurARGB(R) << 16) | (TCouleurARGB(G) << 8) | B;
}

struct TRectGP
{
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Width = 0;
    int32_t Height = 0;

    friend constexpr bool operator==(const TRectGP&, const TRectGP&) = default;
};

enum class TypeDashStyleGP : uint8_t { Solid, Dash, Dot, DashDot, DashDotDot, Custom };

struct TPlumeGP
{
    TCouleurARGB    Couleur = 0xFF000000;
    float           Largeur = 1;
    TypeDashStyleGP Style = TypeDashStyleGP::Solid;

    friend bool operator==(const TPlumeGP&, const TPlumeGP&) = default;
};

// Number of hatch styles; as a hatch value it means "no hatch" (a solid brush).
constexpr int32_t HatchStyleTotal = 53;
constexpr int32_t HatchStyleDarkUpwardDiagonal = 21;

struct TBrosseGP
{
    TCouleurARGB Couleur = 0xFF000000;        // solid colour, or background of a hatch
    int32_t      Hachure = HatchStyleTotal;   // 0..52, or HatchStyleTotal for none
    TCouleurARGB CouleurHachure = 0xFF000000;  // foreground of a hatch

    bool EstHachuree() const { return Hachure >= 0 && Hachure < HatchStyleTotal; }
    friend bool operator==(const TBrosseGP&, const TBrosseGP&) = default;
};

enum class TypeSmoothingMode : int32_t {
    Default = 0, HighSpeed = 1, HighQuality = 2, None = 3, AntiAlias = 4, AntiAlias8x8 = 5
};
enum class TypeCompositingQuality : int32_t {
    Default = 0, HighSpeed = 1, HighQuality = 2, GammaCorrected = 3, AssumeLinear = 4
};
enum class TypePixelOffsetMode : int32_t {
    Default = 0, HighSpeed = 1, HighQuality = 2, None = 3, Half = 4
};

struct TReglagesGP
{
    TypeSmoothingMode      Lissage = TypeSmoothingMode::Default;
    TypeCompositingQuality Composition = TypeCompositingQuality::Default;
    TypePixelOffsetMode    DecalagePixels = TypePixelOffsetMode::Default;

    bool EstAntiCrenele() const
    {
        return Lissage == TypeSmoothingMode::HighQuality || Lissage == TypeSmoothingMode::AntiAlias
            || Lissage == TypeSmoothingMode::AntiAlias8x8;
    }
    // Half and high-quality offsets put pixel centres on half coordinates.
    bool EstDecaleDemiPixel() const
    {
        return DecalagePixels == TypePixelOffsetMode::Half || DecalagePixels == TypePixelOffsetMode::HighQuality;
    }
    friend bool operator==(const TReglagesGP&, const TReglagesGP&) = default;
};

// One piece of a path. Lines, Line and Arc continue the current figure; Polygon, Ellipse,
// Pie and Rectangle are closed figures of their own; Close ends the current figure.
struct TElementCheminGP
{
    enum class Genre : uint8_t { Lines, Line, Arc, Polygon, Ellipse, Pie, Rectangle, Close };

    Genre     Type = Genre::Close;
    TRectGP   Rect;           // Arc, Ellipse, Pie, Rectangle
    float     Debut = 0;      // Arc, Pie: start angle
    float     Balayage = 0;   // Arc, Pie: sweep angle
    TPointArr Points;         // Lines, Polygon; Line holds its two ends

    friend bool operator==(const TElementCheminGP&, const TElementCheminGP&) = default;
};

class TCheminGP
{
public:
    void AddLines(const TPointArr& APoints);
    void AddLine(TPoint A, TPoint B);
    void AddArc(int32_t AX, int32_t AY, int32_t AW, int32_t AH, float ADebut, float ABalayage);
    void AddArc(const TRectGP& ARect, float ADebut, float ABalayage) { AddArc(ARect.X, ARect.Y, ARect.Width, ARect.Height, ADebut, ABalayage); }
    void AddPolygon(const TPointArr& APoints);
    void AddEllipse(const TRectGP& ARect);
    void AddPie(const TRectGP& ARect, float ADebut, float ABalayage);
    void AddRectangle(const TRectGP& ARect);
    void CloseFigure();

    const std::vector<TElementCheminGP>& Elements() const { return FElements; }
    bool EstVide() const { return FElements.empty(); }
    friend bool operator==(const TCheminGP&, const TCheminGP&) = default;

private:
    std::vector<TElementCheminGP> FElements;
};

// The graphics object of anti-aliased drawing on a canvas: it carries the smoothing,
// compositing and pixel-offset settings and hands each path to the canvas with them.
class TGraphicsGP
{
public:
    explicit TGraphicsGP(TCanvas& ACanvas) : FCanvas(ACanvas) {}

    TCanvas& Canvas() const { return FCanvas; }
    const TReglagesGP& Reglages() const { return FReglages; }
    void SetSmoothingMode(TypeSmoothingMode AMode) { FReglages.Lissage = AMode; }
    void SetCompositingQuality(TypeCompositingQuality AQualite) { FReglages.Composition = AQualite; }
    TypePixelOffsetMode GetPixelOffsetMode() const { return FReglages.DecalagePixels; }
    void SetPixelOffsetMode(TypePixelOffsetMode AMode) { FReglages.DecalagePixels = AMode; }

    void FillPath(const TBrosseGP& ABrosse, const TCheminGP& AChemin);
    void DrawPath(const TPlumeGP& APlume, const TCheminGP& AChemin);

private:
    TCanvas&    FCanvas;
    TReglagesGP FReglages;
};
