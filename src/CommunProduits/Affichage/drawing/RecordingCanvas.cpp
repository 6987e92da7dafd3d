/*
 * Implements each drawing call by appending a record to the log instead of painting. Ajouter
 * creates the record and copies the canvas state of that moment, then the calling method fills in
 * the fields its kind of primitive uses; the other fields keep their defaults. The log grows in
 * call order until Vider empties it.
 */
#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"

#include "CommunProduits/Affichage/drawing/Graphic.h"

using Genre = TRecordedPrimitive::Genre;

// Returns copies, so the result stays valid after further drawing or after Vider, unlike the
// reference given by Primitives.
std::vector<TRecordedPrimitive> TRecordingCanvas::DuGenre(Genre AGenre) const
{
    std::vector<TRecordedPrimitive> r;
    for (const TRecordedPrimitive& p : FPrimitives)
        if (p.Type == AGenre)
            r.push_back(p);
    return r;
}

// The reference points into the vector and may dangle once another record is appended, so callers
// finish filling it before anything else is drawn.
TRecordedPrimitive& TRecordingCanvas::Ajouter(Genre AGenre)
{
    TRecordedPrimitive& p = FPrimitives.emplace_back();
    p.Type = AGenre;
    p.Pen = Pen;
    p.Brush = Brush;
    p.Font = Font;
    p.BkMode = GetBkMode();
    p.Clip = Clip();
    return p;
}

void TRecordingCanvas::FillRect(const TRect& ARect) { Ajouter(Genre::FillRect).Rect = ARect; }
void TRecordingCanvas::FrameRect(const TRect& ARect) { Ajouter(Genre::FrameRect).Rect = ARect; }
void TRecordingCanvas::Rectangle(const TRect& ARect) { Ajouter(Genre::Rectangle).Rect = ARect; }
void TRecordingCanvas::Ellipse(const TRect& ARect) { Ajouter(Genre::Ellipse).Rect = ARect; }
void TRecordingCanvas::Polygon(const TPointArr& APoints) { Ajouter(Genre::Polygon).Points = APoints; }
void TRecordingCanvas::Polyline(const TPointArr& APoints) { Ajouter(Genre::Polyline).Points = APoints; }
void TRecordingCanvas::Line(TPoint ADe, TPoint AA) { Ajouter(Genre::Line).Points = {ADe, AA}; }

void TRecordingCanvas::TextOut(int32_t AX, int32_t AY, const QString& ATexte)
{
    TRecordedPrimitive& p = Ajouter(Genre::TextOut);
    // The call gives only a position, so the rectangle's size is taken from the measured text.
    const TSize taille = TextExtent(ATexte);
    p.Rect = Bounds(AX, AY, taille.cx, taille.cy);
    p.Texte = ATexte;
}

void TRecordingCanvas::TextRect(const TRect& ARect, int32_t AX, int32_t AY, const QString& ATexte)
{
    TRecordedPrimitive& p = Ajouter(Genre::TextRect);
    p.Rect = ARect;
    // The text origin is kept apart from the rectangle, as the two are independent arguments.
    p.Points = {Point(AX, AY)};
    p.Texte = ATexte;
}

void TRecordingCanvas::Draw(int32_t AX, int32_t AY, const TGraphic& AGraphic)
{
    TRecordedPrimitive& p = Ajouter(Genre::Draw);
    p.Rect = Bounds(AX, AY, AGraphic.Width(), AGraphic.Height());
    // Only the address is stored, so the graphic must still exist when a reader follows this
    // pointer.
    p.Graphique = &AGraphic;
}

void TRecordingCanvas::StretchDraw(const TRect& ARect, const TGraphic& AGraphic)
{
    TRecordedPrimitive& p = Ajouter(Genre::StretchDraw);
    p.Rect = ARect;
    p.Graphique = &AGraphic;
}

void TRecordingCanvas::AlphaBlend(const TRect& ARect, const TGraphic&, uint8_t AOpacite)
{
    TRecordedPrimitive& p = Ajouter(Genre::AlphaBlend);
    p.Rect = ARect;
    p.Opacite = AOpacite;
}

void TRecordingCanvas::FillPathGP(const TReglagesGP& AReglages, const TBrosseGP& ABrosse, const TCheminGP& AChemin)
{
    TRecordedPrimitive& p = Ajouter(Genre::FillPathGP);
    // The settings are copied, so a later change of offset mode leaves this record as it was.
    p.Reglages = AReglages;
    p.Brosse = ABrosse;
    p.Chemin = AChemin;
}

void TRecordingCanvas::DrawPathGP(const TReglagesGP& AReglages, const TPlumeGP& APlume, const TCheminGP& AChemin)
{
    TRecordedPrimitive& p = Ajouter(Genre::DrawPathGP);
    p.Reglages = AReglages;
    p.Plume = APlume;
    p.Chemin = AChemin;
}
