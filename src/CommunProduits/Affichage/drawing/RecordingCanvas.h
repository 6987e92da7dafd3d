#pragma once
// A canvas that draws nothing and keeps every primitive asked of it, with the drawing
// state of that moment: text exports, measurements and geometry checks read the log.
#include "CommunProduits/Affichage/drawing/Canvas.h"

#include <vector>

struct TRecordedPrimitive
{
    enum class Genre : uint8_t {
        FillRect, FrameRect, Rectangle, Ellipse, Polygon, Polyline, Line, TextOut, TextRect,
        Draw, StretchDraw, AlphaBlend, FillPathGP, DrawPathGP
    };

    Genre     Type = Genre::FillRect;
    TRect     Rect;       // rectangle of the primitive; Draw: the picture's place
    TPointArr Points;     // Polygon, Polyline; Line: its two ends
    QString   Texte;      // TextOut, TextRect
    int32_t   Opacite = 255;
    const TGraphic* Graphique = nullptr;   // Draw, StretchDraw, AlphaBlend: the picture drawn
    TPen      Pen;
    TBrush    Brush;
    TFont     Font;
    TBkMode   BkMode = TBkMode::OPAQUE;
    std::optional<TRect> Clip;
    TReglagesGP Reglages;  // paths
    TPlumeGP    Plume;
    TBrosseGP   Brosse;
    TCheminGP   Chemin;
};

class TRecordingCanvas : public TCanvas
{
public:
    explicit TRecordingCanvas(const TRect& ASurface = {0, 0, 1000, 1000}, bool AAvecContexte = true)
        : FSurface(ASurface), FAvecContexte(AAvecContexte)
    {
    }

    const std::vector<TRecordedPrimitive>& Primitives() const { return FPrimitives; }
    void Vider() { FPrimitives.clear(); }
    // The primitives of one kind, in drawing order.
    std::vector<TRecordedPrimitive> DuGenre(TRecordedPrimitive::Genre AGenre) const;

    TRect Surface() const override { return FSurface; }
    bool HandleAllocated() const override { return FAvecContexte; }
    void FillRect(const TRect& ARect) override;
    void FrameRect(const TRect& ARect) override;
    void Rectangle(const TRect& ARect) override;
    void Ellipse(const TRect& ARect) override;
    void Polygon(const TPointArr& APoints) override;
    void Polyline(const TPointArr& APoints) override;
    void TextOut(int32_t AX, int32_t AY, const QString& ATexte) override;
    void TextRect(const TRect& ARect, int32_t AX, int32_t AY, const QString& ATexte) override;
    void Draw(int32_t AX, int32_t AY, const TGraphic& AGraphic) override;
    void StretchDraw(const TRect& ARect, const TGraphic& AGraphic) override;
    void AlphaBlend(const TRect& ARect, const TGraphic& AGraphic, uint8_t AOpacite) override;
    void FillPathGP(const TReglagesGP& AReglages, const TBrosseGP& ABrosse, const TCheminGP& AChemin) override;
    void DrawPathGP(const TReglagesGP& AReglages, const TPlumeGP& APlume, const TCheminGP& AChemin) override;

    using TCanvas::Rectangle;
    using TCanvas::Ellipse;

protected:
    void Line(TPoint ADe, TPoint AA) override;

private:
    TRecordedPrimitive& Ajouter(TRecordedPrimitive::Genre AGenre);

    TRect FSurface;
    bool  FAvecContexte;
    std::vector<TRecordedPrimitive> FPrimitives;
};
