/*
 * Records drawing paths as a list of elements and hands them to a canvas. Each Add method appends
 * one element, in call order, and nothing is drawn until FillPath or DrawPath passes the whole
 * path on with the current settings. The path is only read, so it can be filled and then outlined.
 */
#include "CommunProduits/Affichage/drawing/GraphicsGP.h"

#include "CommunProduits/Affichage/drawing/Canvas.h"

void TCheminGP::AddLines(const TPointArr& APoints)
{
    // Fields a kind does not use keep their defaults, here Rect and the angles. Paths are compared
    // field by field, so stray values there would make equal paths differ.
    TElementCheminGP e;
    e.Type = TElementCheminGP::Genre::Lines;
    e.Points = APoints;
    FElements.push_back(std::move(e));
}

void TCheminGP::AddLine(TPoint A, TPoint B)
{
    TElementCheminGP e;
    e.Type = TElementCheminGP::Genre::Line;
    // The two ends go into Points, so a Line is read like a Lines element of two points.
    e.Points = {A, B};
    FElements.push_back(std::move(e));
}

void TCheminGP::AddArc(int32_t AX, int32_t AY, int32_t AW, int32_t AH, float ADebut, float ABalayage)
{
    TElementCheminGP e;
    e.Type = TElementCheminGP::Genre::Arc;
    e.Rect = {AX, AY, AW, AH};
    e.Debut = ADebut;
    e.Balayage = ABalayage;
    FElements.push_back(std::move(e));
}

void TCheminGP::AddPolygon(const TPointArr& APoints)
{
    TElementCheminGP e;
    e.Type = TElementCheminGP::Genre::Polygon;
    e.Points = APoints;
    FElements.push_back(std::move(e));
}

void TCheminGP::AddEllipse(const TRectGP& ARect)
{
    TElementCheminGP e;
    e.Type = TElementCheminGP::Genre::Ellipse;
    e.Rect = ARect;
    FElements.push_back(std::move(e));
}

void TCheminGP::AddPie(const TRectGP& ARect, float ADebut, float ABalayage)
{
    TElementCheminGP e;
    e.Type = TElementCheminGP::Genre::Pie;
    e.Rect = ARect;
    e.Debut = ADebut;
    e.Balayage = ABalayage;
    FElements.push_back(std::move(e));
}

void TCheminGP::AddRectangle(const TRectGP& ARect)
{
    TElementCheminGP e;
    e.Type = TElementCheminGP::Genre::Rectangle;
    e.Rect = ARect;
    FElements.push_back(std::move(e));
}

void TCheminGP::CloseFigure()
{
    // Carries no geometry; its place in the list matters, as it ends the figure built by the
    // elements before it.
    TElementCheminGP e;
    e.Type = TElementCheminGP::Genre::Close;
    FElements.push_back(std::move(e));
}

void TGraphicsGP::FillPath(const TBrosseGP& ABrosse, const TCheminGP& AChemin)
{
    // The settings are those in force at this call, not those set when the path was built.
    FCanvas.FillPathGP(FReglages, ABrosse, AChemin);
}

void TGraphicsGP::DrawPath(const TPlumeGP& APlume, const TCheminGP& AChemin)
{
    FCanvas.DrawPathGP(FReglages, APlume, AChemin);
}
