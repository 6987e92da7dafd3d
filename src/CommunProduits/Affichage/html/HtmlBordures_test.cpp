#include "CommunProduits/Affichage/html/HtmlContent.h"

#include "CommunProduits/Affichage/drawing/GestionThemes.h"
#include "testing/ModeAffichage.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "CommunProduits/Affichage/html/HtmlDocument.h"
#include "CommunProduits/Affichage/html/LecteurNoeudHtml_test.h"

#include <gtest/gtest.h>
#include <string_view>

namespace {

using I = TLecteurNoeudHtml;
using G = TRecordedPrimitive::Genre;
using Opt = THtmlDocument::TypeDrawOption;

struct TDoc
{
    THtmlDocument d;
    TRecordingCanvas c;
    explicit TDoc(const char* AHtml)
    {
        d.SetPPICanvas(96);
        d.UpdateFontRatio();
        d.SetHTMLString(QString::fromUtf8(AHtml));
        d.PrepareDocument();
        for (THtmlContent* n : d.FlatChildNodes()) n->HeriterStyles();
    }
    THtmlContent* N(std::size_t i) const { return d.FlatChildNodes().at(i); }
    std::vector<TRect> Rectangles() const
    {
        std::vector<TRect> r;
        for (const auto& p : c.DuGenre(G::Rectangle)) r.push_back(p.Rect);
        return r;
    }
};

TEST(HtmlBordures, NoeudsQuiSeCadrent)
{
    struct Cas
    {
        const char* Html;
        bool Bordures;
    };
    // Every node here is given a one-pixel border: only some of them draw it.
    const Cas cas[] = {
        {"<span>x</span>", true},
        {"<a href=\"x\">x</a>", true},
        {"<code>x</code>", true},
        {"<strong>x</strong>", false},
        {"<b>x</b>", false},
        {"<input>", false},
        {"<div>x</div>", true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Html);
        TDoc t(c.Html);
        THtmlContent* n = t.N(0);
        n->SetEpaisseurBordure(1);
        I::PoserRects(n, {{0, 0, 50, 20}, {2, 2, 48, 18}});
        if (t.d.FlatChildNodes().size() > 1) I::PoserRects(t.N(1), {{2, 2, 48, 18}});
        EXPECT_EQ(n->ADesBordures(), c.Bordures);
        TPoint plume{50, 0};
        int32_t maxDroite = 10;
        EXPECT_EQ(n->TracerBorduresSiBesoin(t.c, plume, maxDroite), c.Bordures);
        EXPECT_EQ(t.c.Primitives().empty(), !c.Bordures);
        // A framed inline leaves two pixels after its frame.
        const int32_t attendu = c.Bordures && n->EstInLine() ? 52 : 50;
        EXPECT_EQ(plume.X, attendu);
        EXPECT_EQ(maxDroite, std::max(10, attendu == 52 ? 52 : 10));
    }
}

TEST(HtmlBordures, MesurerNeDessineRien)
{
    TDoc t("<span style=\"border: 1px solid red\">x</span>");
    I::PoserRects(t.N(1), {{0, 0, 10, 10}});
    t.d.SetDrawOptions({Opt::doCalcSize});
    TPoint plume{30, 0};
    int32_t maxDroite = 0;
    EXPECT_TRUE(t.N(0)->TracerBorduresSiBesoin(t.c, plume, maxDroite));
    EXPECT_TRUE(t.c.Primitives().empty());
    EXPECT_EQ(plume.X, 32);
    EXPECT_EQ(maxDroite, 32);
}

TEST(HtmlBordures, InLineSurDeuxLignes)
{
    // The span wraps: its text lies on two lines, and its bold part continues the first line.
    TDoc t("<p><span style=\"border: 1px solid red; padding: 2px\">un <b>deux</b> trois</span></p>");
    THtmlContent* span = t.N(1);
    I::PoserRectDessin(span, {0, 0, 200, 100});
    I::PoserRects(t.N(2), {{10, 0, 30, 15}});
    I::PoserRects(t.N(4), {{30, 0, 60, 16}});
    I::PoserRects(t.N(5), {{0, 20, 40, 35}});
    span->DrawBorders(t.c);
    // Each line is grown by half the border plus one, and by the paddings.
    EXPECT_EQ(t.Rectangles(), (std::vector<TRect>{{7, -3, 63, 19}, {-3, 17, 43, 38}}));
    const auto r = t.c.DuGenre(G::Rectangle);
    EXPECT_EQ(r.front().Pen.Color, clRed);
    EXPECT_EQ(r.front().Pen.Width, 1);
    EXPECT_EQ(r.front().Brush.Style, TBrushStyle::bsClear);
}

TEST(HtmlBordures, RectangleArrondiOuQuatreCotes)
{
    const TRect boite{5, 5, 95, 45};
    {
        TDoc t("<div style=\"border: 2px solid red; border-radius: 4px\">x</div>");
        I::PoserRects(t.N(0), {{0, 0, 100, 50}, boite});
        t.N(0)->DrawBorders(t.c);
        EXPECT_FALSE(t.c.DuGenre(G::DrawPathGP).empty());
        EXPECT_TRUE(t.Rectangles().empty());
        EXPECT_TRUE(t.c.DuGenre(G::Line).empty());
    }
    {
        TDoc t("<div style=\"border: 2px solid red\">x</div>");
        I::PoserRects(t.N(0), {{0, 0, 100, 50}, boite});
        t.N(0)->DrawBorders(t.c);
        EXPECT_EQ(t.Rectangles(), std::vector<TRect>{boite});
        EXPECT_EQ(t.c.DuGenre(G::Rectangle).front().Pen.Width, 2);
    }
    {
        // Different sides are four lines, the radius ignored.
        TDoc t("<div style=\"border: 1px solid red; border-left: 3px solid blue; border-radius: 4px\">x</div>");
        I::PoserRects(t.N(0), {{0, 0, 100, 50}, boite});
        t.N(0)->DrawBorders(t.c);
        const auto lignes = t.c.DuGenre(G::Line);
        ASSERT_EQ(lignes.size(), 4u);
        EXPECT_TRUE(t.c.DuGenre(G::DrawPathGP).empty());
        EXPECT_EQ(lignes[0].Points, (TPointArr{{5, 5}, {5, 44}}));
        EXPECT_EQ(lignes[0].Pen.Color, clBlue);
        EXPECT_EQ(lignes[0].Pen.Width, 3);
        EXPECT_EQ(lignes[1].Points, (TPointArr{{5, 5}, {94, 5}}));
        EXPECT_EQ(lignes[2].Points, (TPointArr{{94, 44}, {94, 5}}));
        EXPECT_EQ(lignes[3].Points, (TPointArr{{94, 44}, {5, 44}}));
        EXPECT_EQ(lignes[3].Pen.Color, clRed);
    }
    {
        // Without a border box nothing is framed.
        TDoc t("<div style=\"border: 2px solid red\">x</div>");
        I::PoserRects(t.N(0), {{0, 0, 100, 50}});
        t.N(0)->DrawBorders(t.c);
        EXPECT_TRUE(t.c.Primitives().empty());
    }
}

TEST(HtmlBordures, ContourSeulementAvecBordure)
{
    const TRect boite{10, 10, 90, 40};
    {
        // The frame is drawn only for nodes with a border, and the outline with it.
        TDoc t("<div style=\"outline: 4px solid red\">x</div>");
        I::PoserRects(t.N(0), {{0, 0, 100, 50}, boite});
        TPoint plume{};
        int32_t maxDroite = 0;
        EXPECT_FALSE(t.N(0)->TracerBorduresSiBesoin(t.c, plume, maxDroite));
        EXPECT_TRUE(t.c.Primitives().empty());
    }
    {
        TDoc t("<div style=\"border: 1px solid blue; outline: 4px solid red\">x</div>");
        I::PoserRects(t.N(0), {{0, 0, 100, 50}, boite});
        TPoint plume{};
        int32_t maxDroite = 0;
        EXPECT_TRUE(t.N(0)->TracerBorduresSiBesoin(t.c, plume, maxDroite));
        const auto r = t.c.DuGenre(G::Rectangle);
        ASSERT_EQ(r.size(), 2u);
        EXPECT_EQ(r[1].Rect, (TRect{8, 8, 92, 42}));
        EXPECT_EQ(r[1].Pen.Color, clRed);
        EXPECT_EQ(r[1].Pen.Width, 4);
    }
}

// A side that took the theme's border colour (no colour given) paints in the mode of the paint,
// not of the mode the text was read in; a colour the author gave stays, even the light mode's grey.
TEST(HtmlBordures, LaCouleurDuThemeSuitLeMode)
{
    const ModeAffichage mode(false);
    const TColor clair = CouleurBordure();
    GestionThemesVCL().ModeSombre = true;
    const TColor sombre = CouleurBordure();
    ASSERT_NE(clair, sombre);
    struct TCas
    {
        const char* Html;
        TColor Premiere, Derniere;   // of the first and last edge painted, in dark mode
    };
    const TCas cas[] = {
        {"<div style=\"border: 1px solid\">x</div>", sombre, sombre},
        {"<table border=\"1\"><tr><td>x</td></tr></table>", sombre, sombre},
        {"<fieldset>x</fieldset>", sombre, sombre},
        {"<div style=\"border: 1px solid #c5c5c5\">x</div>", clair, clair},
        {"<div style=\"border: 1px solid; border-color: blue\">x</div>", clBlue, clBlue},
        {"<div style=\"border: 1px solid red; border-color: nimporte\">x</div>", sombre, sombre},
        {"<div style=\"border: 1px solid blue; border-color: red; border-color: nimporte\">x</div>", sombre, sombre},
        // Left, then top, right and bottom: only the left side took the theme's colour.
        {"<div style=\"border: 1px solid red; border-left: 3px solid\">x</div>", sombre, clRed},
        {"<div style=\"border: 1px solid; border-left: 3px solid blue\">x</div>", clBlue, sombre},
        // The frame, then the outline.
        {"<div style=\"border: 1px solid blue; outline: 4px solid\">x</div>", clBlue, sombre},
        {"<div style=\"border: 1px solid blue; outline: 4px solid; outline-color: red\">x</div>", clBlue, clRed},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Html);
        GestionThemesVCL().ModeSombre = false;
        TDoc t(c.Html);
        I::PoserRects(t.N(0), {{0, 0, 100, 50}, {5, 5, 95, 45}});
        GestionThemesVCL().ModeSombre = true;
        t.N(0)->DrawBorders(t.c);
        std::vector<TColor> couleurs;
        for (const auto& p : t.c.Primitives()) {
            if (p.Type == G::Rectangle || p.Type == G::Line) couleurs.push_back(p.Pen.Color);
            if (p.Type == G::FrameRect) couleurs.push_back(p.Brush.Color);
        }
        ASSERT_FALSE(couleurs.empty());
        EXPECT_EQ(couleurs.front(), c.Premiere);
        // A fieldset ends on a line in the window's colour.
        if (std::string_view(c.Html).starts_with("<fieldset")) continue;
        EXPECT_EQ(couleurs.back(), c.Derniere);
    }
}

TEST(HtmlBordures, CadreDeGroupeEtLegende)
{
    const TRect boite{10, 10, 190, 90};
    {
        TDoc t("<fieldset style=\"border: 2px solid red\"><legend>Titre</legend>x</fieldset>");
        ASSERT_EQ(t.N(1)->TypeToString(), QStringLiteral("legend"));
        I::PoserRects(t.N(0), {{0, 0, 200, 100}, boite});
        I::PoserRects(t.N(1), {{20, 2, 60, 18}});
        t.N(0)->DrawBorders(t.c);
        // The top edge runs through the legend's middle and leaves a gap for it.
        const auto p = t.c.DuGenre(G::Polyline);
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ(p[0].Points, (TPointArr{{18, 8}, {10, 8}, {10, 90}, {190, 90}, {190, 8}, {62, 8}}));
        EXPECT_EQ(p[0].Pen.Color, clRed);
        const auto l = t.c.DuGenre(G::Line);
        ASSERT_EQ(l.size(), 2u);
        EXPECT_EQ(l[0].Points, (TPointArr{{12, 10}, {18, 10}}));
        EXPECT_EQ(l[1].Points, (TPointArr{{62, 10}, {188, 10}}));
        EXPECT_EQ(l[0].Pen.Color, t.d.WindowColor());
    }
    {
        TDoc t("<fieldset style=\"border: 2px solid red\">x<legend>Titre</legend></fieldset>");
        I::PoserRects(t.N(0), {{0, 0, 200, 100}, boite});
        t.N(0)->DrawBorders(t.c);
        EXPECT_TRUE(t.c.DuGenre(G::Polyline).empty());
        const auto f = t.c.DuGenre(G::FrameRect);
        ASSERT_EQ(f.size(), 1u);
        EXPECT_EQ(f[0].Rect, boite);
        EXPECT_EQ(f[0].Brush.Color, clRed);
        EXPECT_EQ(t.c.DuGenre(G::Line).size(), 1u);
    }
}

TEST(HtmlBordures, RectanglesDesBlocs)
{
    TDoc t("<table border=\"1\"><tr><td>x</td></tr></table><div style=\"border: 1px solid red\">y</div>");
    std::vector<TRect> r;
    // A table frames its outer box, a div its border box, or the rectangle set for it.
    EXPECT_FALSE(t.N(0)->GetRectsBordures(r));
    I::PoserRects(t.N(0), {{0, 0, 50, 50}});
    EXPECT_TRUE(t.N(0)->GetRectsBordures(r));
    EXPECT_EQ(r, (std::vector<TRect>{TRect{0, 0, 50, 50}}));
    THtmlContent* div = t.N(4);
    I::PoserRects(div, {{0, 0, 50, 50}});
    EXPECT_FALSE(div->GetRectsBordures(r));
    div->SetDrawBorderRect({1, 2, 3, 4});
    EXPECT_TRUE(div->GetRectsBordures(r));
    EXPECT_EQ(r, (std::vector<TRect>{TRect{1, 2, 3, 4}}));
}

TEST(HtmlBordures, ZoneDuNoeud)
{
    TDoc t("<div><p>a</p><p>b</p><p>c</p></div>");
    EXPECT_TRUE(t.N(0)->GetZoneRect().IsEmpty());
    I::PoserRects(t.N(1), {{0, 0, 10, 10}});
    I::PoserRects(t.N(3), {{5, 20, 30, 25}, {}});
    EXPECT_EQ(t.N(0)->ZoneRect(), (TRect{0, 0, 30, 25}));
    // Drawn rectangles of its own hide the children's.
    I::PoserRects(t.N(0), {{40, 40, 50, 50}});
    EXPECT_EQ(t.N(0)->ZoneRect(), (TRect{40, 40, 50, 50}));
}

TEST(HtmlBordures, ImbricationProfonde)
{
    // Deeper than the parser keeps: resolving, framing and the zone stay within its bound.
    std::string html;
    for (int i = 0; i < 500; ++i) html += "<span style=\"border: 1px solid red\">";
    html += "x";
    TDoc t(html.c_str());
    I::PoserRects(t.d.FlatChildNodes().back(), {{0, 0, 10, 10}});
    std::vector<TRect> r;
    EXPECT_TRUE(t.N(0)->GetRectsBordures(r));
    EXPECT_EQ(r.size(), 1u);
    EXPECT_EQ(t.d.GetZoneRect(), (TRect{0, 0, 10, 10}));
}

} // namespace
