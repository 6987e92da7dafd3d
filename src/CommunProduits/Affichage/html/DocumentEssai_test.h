#pragma once
// A document of the tests of the draw routines: Liberation Sans 10 (through "Arial") at 96 DPI,
// drawn on a recording canvas (or one derived from it).
#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "CommunProduits/Affichage/html/HtmlDocument.h"

template <class Canvas = TRecordingCanvas>
struct TDocumentEssai
{
    THtmlDocument d;
    Canvas c{TRect{0, 0, 4000, 10000}};
    THtmlDocument::TypeDrawErrors erreurs;

    explicit TDocumentEssai(const QString& AHtml, float AZoom = 1.0f)
    {
        d.SetHTMLString(AHtml);
        d.SetDefaultFont(QStringLiteral("Arial"), 10, {});
        d.SetPPICanvas(96);
        d.SetZoomFactor(AZoom);
    }
    explicit TDocumentEssai(const char* AHtml, float AZoom = 1.0f) : TDocumentEssai(QString::fromUtf8(AHtml), AZoom) {}
    TRect Dessiner(const TRect& ARect, THtmlDocument::TypeDrawOptions AOptions = {})
    {
        return d.Draw(c, ARect, AOptions, erreurs);
    }
    THtmlContent* N(std::size_t i) const { return d.FlatChildNodes().at(i); }
    std::vector<QString> Textes() const
    {
        std::vector<QString> r;
        for (const auto& p : c.DuGenre(TRecordedPrimitive::Genre::TextOut)) r.push_back(p.Texte);
        return r;
    }
    // The first drawing of that text; one at (-1, -1, -1, -1) when it was not drawn.
    TRecordedPrimitive Texte(const QString& ATexte) const
    {
        for (const auto& p : c.DuGenre(TRecordedPrimitive::Genre::TextOut))
            if (p.Texte == ATexte) return p;
        TRecordedPrimitive absent;
        absent.Rect = {-1, -1, -1, -1};
        return absent;
    }
    TRect RectTexte(const QString& ATexte) const { return Texte(ATexte).Rect; }
};
