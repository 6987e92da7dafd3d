#include "CommunProduits/Affichage/html/HtmlDocument.h"

#include "CommunProduits/Affichage/html/DocumentEssai_test.h"
#include "core/Diagnostic.h"
#include "serialisation/options/DebuggerListeImage.h"
#include "serialisation/options/OptionsLibrairies.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

using G = TRecordedPrimitive::Genre;
using Opt = THtmlDocument::TypeDrawOption;

// A canvas whose pictures cannot be drawn.
class TCanvasSansImages : public TRecordingCanvas
{
public:
    using TRecordingCanvas::TRecordingCanvas;
    void Draw(int32_t, int32_t, const TGraphic&) override { throw Exception(QStringLiteral("image illisible")); }
    void StretchDraw(const TRect&, const TGraphic&) override { throw Exception(QStringLiteral("image illisible")); }
};

template <class Canvas = TRecordingCanvas>
using TEnLigne = TDocumentEssai<Canvas>;

// A 4 x 2 red picture as an embedded PNG address.
QString ImagePng()
{
    QImage image(4, 2, QImage::Format_ARGB32);
    image.fill(qRgb(255, 0, 0));
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(octets.toBase64());
}

QString GIgnoree;
void NoterIgnoree(const QString& AContexte, const QString& AMessage) { GIgnoree = AContexte + QStringLiteral(" : ") + AMessage; }

} // namespace

// Where the lines of a text break: the rectangle is one pixel narrower than the first line
// with the character that follows; a word never leaves its break characters behind, even when
// they start the next node.
TEST(HtmlEnLigne, CoupuresDeLignes)
{
    struct Cas
    {
        const char* Html;
        const char* Tient;   // what just does not fit on the first line
        std::vector<QString> Lignes;
    };
    const Cas cas[] = {
        {"un porte-monnaie", "un porte-m", {"un porte-", "monnaie"}},
        {"voici la fin. Suite", "voici la fin", {"voici la ", "fin. Suite"}},
        {"il dit \u00ABoui\u00BB alors", "il dit \u00ABoui", {"il dit ", "\u00ABoui\u00BB ", "alors"}},
        // Between two nodes, a line breaks only where the text allows it: the comma, the end of
        // the word and the hyphen go with what comes before them.
        {"Aujourd'hui <span>cours</span>, puis", "Aujourd'hui cours,", {"Aujourd'hui ", "cours, puis"}},
        {"un <span>mot</span>s", "un mots", {"un ", "mots"}},
        {"un <span><span>porte</span></span>-monnaie", "un porte-", {"un ", "porte-", "monnaie"}},
        {"un <span>mot</span> suite", "un mot s", {"un mot ", "suite"}},
    };
    for (const Cas& k : cas) {
        TEnLigne<> mesure(QString::fromUtf8(k.Html));
        mesure.Dessiner({0, 0, 3000, 300});
        mesure.c.Font = mesure.c.DuGenre(G::TextOut).at(0).Font;
        const int32_t largeur = 6 + mesure.c.TextWidth(QString::fromUtf8(k.Tient)) - 1;
        TEnLigne<> t(QString::fromUtf8(k.Html));
        t.Dessiner({0, 0, largeur, 300});
        std::vector<QString> lignes;
        int32_t haut = -1;
        for (const auto& p : t.c.DuGenre(G::TextOut)) {
            if (p.Rect.Top != haut) lignes.emplace_back();
            haut = p.Rect.Top;
            lignes.back() += p.Texte;
        }
        EXPECT_EQ(lignes, k.Lignes) << k.Html;
    }
}

// Line breaks and rules: each br makes a line; a rule takes a line of its own below the text
// before it, drawn as a dark line over a light one.
TEST(HtmlEnLigne, SautsEtRegles)
{
    TEnLigne<> br("a<br><br><br>b");
    br.Dessiner({0, 0, 300, 300});
    TEnLigne<> un("a<br>b");
    un.Dessiner({0, 0, 300, 300});
    const int32_t ligne = un.RectTexte("b").Top - un.RectTexte("a").Top;
    EXPECT_EQ(br.RectTexte("b").Top - br.RectTexte("a").Top, 3 * ligne);

    TEnLigne<> hr("texte<hr>suite");
    hr.Dessiner({0, 0, 300, 300});
    const TRect regle = hr.N(1)->Rects().at(0);
    EXPECT_GE(regle.Top, hr.RectTexte("texte").Bottom);
    EXPECT_GE(hr.RectTexte("suite").Top, regle.Top);
    EXPECT_EQ(regle.Left, 3);
    EXPECT_EQ(regle.Right, 297);
    const auto l = hr.c.DuGenre(G::Line);
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].Pen.Color, cl3DDkShadow);
    EXPECT_EQ(l[2].Pen.Color, cl3DLight);
    EXPECT_EQ(l[1].Points[0].Y, l[0].Points[0].Y + 1);
    // With a width and no margin the rule is centred.
    TEnLigne<> centre("<hr style=\"width:100px\">");
    centre.Dessiner({0, 0, 306, 300});
    EXPECT_EQ(centre.N(0)->Rects().at(0).Left, 3 + 100);
}

// Form fields: a hidden input takes no room, a check box is 11 pixels scaled by the zoom, an
// edit frames its value, a button writes its value centred, a chip is a filled capsule.
TEST(HtmlEnLigne, ChampsDeFormulaire)
{
    {
        TEnLigne<> sans("a b"), cache("a <input type=\"hidden\" value=\"x\">b");
        sans.Dessiner({0, 0, 300, 300});
        cache.Dessiner({0, 0, 300, 300});
        EXPECT_EQ(cache.RectTexte("b"), sans.RectTexte("b"));
        EXPECT_TRUE(cache.N(1)->Rects().empty());
    }
    {
        TEnLigne<> z1("<input type=\"checkbox\" checked>"), z2("<input type=\"checkbox\" checked>", 2.0f);
        z1.Dessiner({0, 0, 300, 300});
        z2.Dessiner({0, 0, 300, 300});
        EXPECT_EQ(z1.N(0)->Rects().at(0).Width(), 11);
        EXPECT_EQ(z2.N(0)->Rects().at(0).Width(), 22);
        EXPECT_FALSE(z2.c.DuGenre(G::DrawPathGP).empty());
        // Printing draws with plain shapes.
        TEnLigne<> p("<input type=\"checkbox\" checked><input type=\"radio\">");
        p.Dessiner({0, 0, 300, 300}, {Opt::doPrintMode});
        EXPECT_TRUE(p.c.DuGenre(G::DrawPathGP).empty());
        EXPECT_FALSE(p.c.DuGenre(G::Rectangle).empty());
        EXPECT_FALSE(p.c.DuGenre(G::Ellipse).empty());
    }
    {
        TEnLigne<> t("<input type=\"text\" value=\"Bonjour\">");
        t.Dessiner({0, 0, 300, 300});
        const TRect boite = t.N(0)->Rects().at(0);
        const auto cadres = t.c.DuGenre(G::Rectangle);
        ASSERT_EQ(cadres.size(), 1u);
        EXPECT_EQ(cadres[0].Rect, boite);
        EXPECT_GE(boite.Width(), 5 * t.c.TextWidth("M"));
        const auto textes = t.c.DuGenre(G::TextOut);
        ASSERT_EQ(textes.size(), 1u);
        EXPECT_EQ(textes[0].Texte, "Bonjour");
        EXPECT_GT(textes[0].Rect.Left, boite.Left);
    }
    {
        TEnLigne<> t("<input type=\"button\" value=\"Valider\">");
        t.Dessiner({0, 0, 300, 300});
        const TRect boite = t.N(0)->Rects().at(0);
        const TRect texte = t.RectTexte("Valider");
        ASSERT_GE(texte.Left, 0);
        EXPECT_NEAR(texte.Left - boite.Left, boite.Right - texte.Right, 1);
    }
    {
        TEnLigne<> t("<input type=\"chips\" value=\"Étiquette\">"), p("<input type=\"chips\" value=\"Étiquette\">");
        t.Dessiner({0, 0, 300, 300});
        p.Dessiner({0, 0, 300, 300}, {Opt::doPrintMode});
        EXPECT_FALSE(t.c.DuGenre(G::FillPathGP).empty());
        EXPECT_NE(t.RectTexte("Étiquette").Left, -1);
        EXPECT_EQ(p.RectTexte("Étiquette").Left, -1);   // not drawn in print
        EXPECT_EQ(t.N(0)->Rects().at(0), p.N(0)->Rects().at(0));
    }
    {
        TEnLigne<> t("<select><option>un</option><option>deux trois</option></select>");
        t.Dessiner({0, 0, 300, 300});
        ASSERT_EQ(t.N(0)->Rects().size(), 2u);
        EXPECT_EQ(t.Textes(), (std::vector<QString>{"un"}));
        EXPECT_GE(t.N(0)->Rects()[0].Width(), t.c.TextWidth("deux trois"));
    }
    {
        TEnLigne<> t("<textarea rows=\"3\" cols=\"10\">ligne</textarea>");
        t.Dessiner({0, 0, 300, 300});
        const TRect boite = t.N(0)->Rects().at(0);
        EXPECT_EQ(t.c.DuGenre(G::Rectangle).at(0).Rect, boite);
        const TRect texte = t.RectTexte("ligne");
        EXPECT_EQ(texte.Left, boite.Left + 6);
        EXPECT_EQ(texte.Top, boite.Top + 3);
    }
}

// Pictures: the own size, a width alone keeps the proportions; a picture that cannot be drawn
// is reported and the layout goes on.
TEST(HtmlEnLigne, Images)
{
    const QString src = ImagePng();
    {
        TEnLigne<> t(QStringLiteral("<img src=\"%1\">x").arg(src));
        t.Dessiner({0, 0, 300, 300});
        EXPECT_EQ(t.N(0)->Rects().at(0), (TRect{3, 3, 7, 5}));
        ASSERT_EQ(t.c.DuGenre(G::Draw).size(), 1u);
        EXPECT_EQ(t.RectTexte("x").Left, 7);
    }
    {
        TEnLigne<> t(QStringLiteral("<img src=\"%1\" style=\"width:40px\">").arg(src));
        t.Dessiner({0, 0, 300, 300});
        EXPECT_EQ(t.N(0)->Rects().at(0), (TRect{3, 3, 43, 23}));
        EXPECT_EQ(t.c.DuGenre(G::StretchDraw).size(), 1u);
    }
    {
        GIgnoree.clear();
        const auto precedent = DefinirGestionnaireExceptionIgnoree(NoterIgnoree);
        TEnLigne<TCanvasSansImages> t(QStringLiteral("<img src=\"%1\">apres").arg(src));
        t.Dessiner({0, 0, 300, 300});
        DefinirGestionnaireExceptionIgnoree(precedent);
        EXPECT_EQ(GIgnoree, QStringLiteral("Dessin d'une image HTML : image illisible"));
        EXPECT_EQ(t.RectTexte("apres").Left, 7);
        EXPECT_TRUE(t.erreurs.EstVide());
    }
    {
        // Wider than the rectangle: nothing more is placed.
        TEnLigne<> t(QStringLiteral("<img src=\"%1\" style=\"width:500px\">").arg(src));
        t.Dessiner({0, 0, 300, 300});
        EXPECT_TRUE(t.c.DuGenre(G::StretchDraw).empty());
    }
}

// A glyph of the icon font takes twice the space height and moves the pen past it.
TEST(HtmlEnLigne, GlypheEtTexteTourne)
{
    TEnLigne<> t(QString::fromUtf8("<ornafont ornacode=\"\uE9F9\"></ornafont>x"));
    t.Dessiner({0, 0, 300, 300});
    const TRect g = t.N(0)->Rects().at(0);
    EXPECT_EQ(g.Left, 3);
    EXPECT_GT(g.Width(), 0);
    EXPECT_GE(t.RectTexte("x").Left, g.Right);

    struct Cas
    {
        int32_t Angle;
        int32_t Orientation;
    };
    for (const Cas k : {Cas{90, -900}, Cas{45, -450}, Cas{270, -2700}}) {
        TEnLigne<> r(QStringLiteral("<div style=\"transform:rotate(%1deg)\">Tourne</div>").arg(k.Angle));
        r.Dessiner({0, 0, 300, 300});
        const auto x = r.c.DuGenre(G::TextOut);
        ASSERT_EQ(x.size(), 1u) << k.Angle;
        EXPECT_EQ(x[0].Font.Orientation, k.Orientation);
        const TRect boite = r.N(1)->Rects().at(0);
        r.c.Font = x[0].Font;
        r.c.Font.Orientation = 0;
        const int32_t H = r.c.TextHeight("Tourne");
        if (k.Angle == 90) {
            EXPECT_EQ(boite.Height(), r.c.TextWidth("Tourne"));
            EXPECT_EQ(boite.Width(), H);
        }
    }
}

// A document taller than the canvas is laid out to its end, but only what can show is painted.
TEST(HtmlEnLigne, SeulLeVisibleEstPeint)
{
    QString html;
    for (int i = 0; i < 1000; ++i) html += QStringLiteral("ligne <ornafont ornacode=\"A\"></ornafont> %1<br>").arg(i);
    TEnLigne<> t(html);
    const TRect r = t.Dessiner({0, 0, 300, 100000});
    EXPECT_GT(r.Bottom, 10000);
    EXPECT_FALSE(t.d.FlatChildNodes().back()->Rects().empty());
    const auto x = t.c.DuGenre(G::TextOut);
    ASSERT_FALSE(x.empty());
    for (const auto& p : x) EXPECT_LT(p.Rect.Top, 10000 + 40) << qPrintable(p.Texte);
    EXPECT_GT(x.back().Rect.Bottom, 10000 - 40);
}

// A box ticked after the drawing is painted again alone, where it was, with its tick.
TEST(HtmlEnLigne, RedessinDUnChamp)
{
    TEnLigne<> t("texte <input type=\"checkbox\">");
    t.Dessiner({0, 0, 300, 300});
    auto* caseACocher = static_cast<THtmlInLine*>(t.N(1));
    const TRect avant = caseACocher->Rects().at(0);
    t.c.Vider();
    t.d.ReDrawNode(caseACocher);
    const std::size_t vide = t.c.Primitives().size();
    caseACocher->SetChecked(true);
    t.c.Vider();
    t.d.ReDrawNode(caseACocher);
    EXPECT_EQ(caseACocher->Rects().at(0), avant);
    EXPECT_GT(t.c.Primitives().size(), vide);
    EXPECT_TRUE(t.c.DuGenre(G::TextOut).empty());
    EXPECT_EQ(t.c.DuGenre(G::FillRect).at(0).Rect, avant);   // its place cleared first
}

// With the control-structure spy on, the pieces written in the icon font are noted as drawn
// pictures, the other text is not; with it off nothing is noted.
TEST(HtmlEnLigne, LesMorceauxEnPoliceIconesSontNotesPourLEspion)
{
    const bool avant = GOptionsLibrairies.EspionStructureVelloria;
    const QString html = QString::fromUtf8("Salle <span style=\"font-family: Orna-Font\">\uE9F9\uE9FA</span> libre");
    for (const bool espion : {false, true}) {
        GOptionsLibrairies.EspionStructureVelloria = espion;
        TDebuggerListeImage::Reset();
        TEnLigne<> t(html);
        t.Dessiner({0, 0, 300, 300});
        const QStringList attendu = espion ? QStringList{QString::fromUtf8("\uE9F9\uE9FA")} : QStringList();
        EXPECT_EQ(TDebuggerListeImage::Liste(TDebuggerListeImage::TDebugType::dtPng), attendu) << espion;
        EXPECT_TRUE(TDebuggerListeImage::Liste(TDebuggerListeImage::TDebugType::dtTextBrut).isEmpty()) << espion;
    }
    GOptionsLibrairies.EspionStructureVelloria = avant;
    TDebuggerListeImage::Reset();
}
