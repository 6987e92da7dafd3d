#include "CommunProduits/Affichage/html/HtmlDocument.h"

#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "CommunProduits/Affichage/html/LecteurNoeudHtml_test.h"

#include <gtest/gtest.h>

namespace {

using G = TRecordedPrimitive::Genre;
using Opt = THtmlDocument::TypeDrawOption;
using Err = THtmlDocument::TypeDrawError;

// A document in Liberation Sans 10 (through "Arial") on a recording canvas at 96 DPI.
struct TMiseEnPage
{
    THtmlDocument d;
    TRecordingCanvas c{{0, 0, 2000, 2000}};
    THtmlDocument::TypeDrawErrors erreurs;

    explicit TMiseEnPage(const char* AHtml, float AZoom = 1.0f)
    {
        d.SetHTMLString(QString::fromUtf8(AHtml));
        d.SetDefaultFont(QStringLiteral("Arial"), 10, {});
        d.SetPPICanvas(96);
        d.SetZoomFactor(AZoom);
    }
    TRect Dessiner(const TRect& ARect, THtmlDocument::TypeDrawOptions AOptions = {})
    {
        return d.Draw(c, ARect, AOptions, erreurs);
    }
    THtmlContent* N(std::size_t i) const { return d.FlatChildNodes().at(i); }
    std::vector<QString> Textes() const
    {
        std::vector<QString> r;
        for (const auto& p : c.DuGenre(G::TextOut)) r.push_back(p.Texte);
        return r;
    }
};

QString R(const TRect& r) { return QStringLiteral("%1,%2,%3,%4").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom); }

} // namespace

TEST(HtmlMiseEnPage, Exploration)
{
    for (const char* h : {"Bonjour le monde", "<p>Un paragraphe</p><p>Deux</p>", "<div style=\"margin:4px;padding:3px;border:1px solid red\">x</div>",
                          "<div style=\"text-align: justify\">un deux trois quatre cinq six sept huit neuf dix onze douze</div>",
                          "<span style=\"border:1px solid red\">un deux trois quatre cinq six sept huit</span>", "<div style=\"text-align: right\">un deux<br>trois</div>"}) {
        TMiseEnPage t(h);
        const TRect r = t.Dessiner({0, 0, 150, 500});
        QString s = R(r);
        for (auto* n : t.d.FlatChildNodes()) { s += "\n  " + n->TypeToString() + ":"; for (auto& x : n->Rects()) s += " [" + R(x) + "]"; }
        for (auto& p : t.c.DuGenre(G::TextOut)) s += "\n  T " + p.Texte + QStringLiteral(" @%1,%2").arg(p.Rect.Left).arg(p.Rect.Top);
        std::printf("%s\n%s\n", h, qPrintable(s));
    }
}
