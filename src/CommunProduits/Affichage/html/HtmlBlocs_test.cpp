#include "CommunProduits/Affichage/html/HtmlDocument.h"

#include "CommunProduits/Affichage/html/DocumentEssai_test.h"
#include "serialisation/datetime/Numerotation.h"

#include <gtest/gtest.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include <map>

namespace {

using G = TRecordedPrimitive::Genre;
using Opt = THtmlDocument::TypeDrawOption;

using TBlocs = TDocumentEssai<>;

// The advance of one line of the document's text.
int32_t Ligne()
{
    TBlocs t("a<br>b");
    t.Dessiner({0, 0, 300, 300});
    return t.Texte("b").Rect.Top - t.Texte("a").Rect.Top;
}

// What a list marker drawn on one line looks like, in print mode (plain canvas shapes).
QString GenreMarqueur(const TRecordingCanvas& c, int32_t AHaut, int32_t ABas, int32_t ADroite)
{
    for (const auto& p : c.Primitives()) {
        const TRect r = p.Type == G::Polygon ? TRect{p.Points.at(0).X, p.Points.at(0).Y, p.Points.at(0).X, p.Points.at(0).Y} : p.Rect;
        if (r.Top < AHaut || r.Top >= ABas || r.Left >= ADroite) continue;
        switch (p.Type) {
        case G::Ellipse: return p.Brush.Style == TBrushStyle::bsClear ? "circle" : "disc";
        case G::Rectangle: return r.Height() <= 1 ? "dash" : "square";
        case G::Polygon: return "arrow";
        default: break;
        }
    }
    return "aucun";
}

} // namespace

// Paragraphs: one blank line between two, none in compact mode, where an empty one takes no
// room; a heading at the top still starts one line down; a quote is indented by three lines.
TEST(HtmlBlocs, ParagraphesTitresCitations)
{
    const int32_t ligne = Ligne();
    struct Cas
    {
        const char* Html;
        THtmlDocument::TypeDrawOptions Options;
        int32_t Lignes;   // from the top of "a" to the top of "b"
    };
    const Cas cas[] = {
        {"<p>a</p><p>b</p>", {}, 2},
        {"<p>a</p><p>b</p>", {Opt::doCompactMode}, 1},
        {"<p>a</p><p></p><p>b</p>", {Opt::doCompactMode}, 1},
        {"a<blockquote>b</blockquote>", {}, 2},
    };
    for (const Cas& k : cas) {
        TBlocs t(k.Html);
        t.Dessiner({0, 0, 300, 300}, k.Options);
        EXPECT_EQ(t.Texte("b").Rect.Top - t.Texte("a").Rect.Top, k.Lignes * ligne) << k.Html;
    }
    {
        TBlocs t("<h1>Titre</h1>suite");
        t.Dessiner({0, 0, 300, 300});
        const auto titre = t.Texte("Titre");
        // One line of the heading's own font (its space height and 6 pixels of spacing) down.
        t.c.Font = titre.Font;
        EXPECT_EQ(titre.Rect.Top, 3 + t.c.TextHeight(" ") + 6);
        EXPECT_GT(t.Texte("suite").Rect.Top, titre.Rect.Bottom);
    }
    {
        TBlocs t("<blockquote>b</blockquote>");
        t.Dessiner({0, 0, 300, 300});
        // Three lines of text (the space height) from the left.
        t.c.Font = t.Texte("b").Font;
        EXPECT_EQ(t.Texte("b").Rect.Left, 3 + 3 * t.c.TextHeight(" "));
    }
}

// Nested lists without a style take their bullets by depth; a style names the bullet.
TEST(HtmlBlocs, PucesImbriquees)
{
    TBlocs t("<ul><li>n1<ul><li>n2<ul><li>n3<ul><li>n4<ul><li>n5<ul><li>n6</li></ul></li></ul></li></ul></li></ul></li></ul></li></ul>");
    t.Dessiner({0, 0, 600, 600}, {Opt::doPrintMode});
    const char* attendus[] = {"disc", "square", "circle", "dash", "arrow", "disc"};
    for (int k = 0; k < 6; ++k) {
        const auto& texte = t.Texte(QStringLiteral("n%1").arg(k + 1));
        EXPECT_EQ(GenreMarqueur(t.c, texte.Rect.Top, texte.Rect.Bottom, texte.Rect.Left), attendus[k]) << k + 1;
    }
    TBlocs style("<ul style=\"list-style-type:arrow\"><li>x</li></ul>");
    style.Dessiner({0, 0, 600, 600}, {Opt::doPrintMode});
    const auto& x = style.Texte("x");
    EXPECT_EQ(GenreMarqueur(style.c, x.Rect.Top, x.Rect.Bottom, x.Rect.Left), "arrow");
}

// Twelve items in upper Roman figures: the markers reserve twice "XII" times 1.5, end on one
// edge, and an outer list numbers on after a nested one.
TEST(HtmlBlocs, ListeNumeroteeEnChiffresRomains)
{
    QString html = "<ol type=\"I\">";
    for (int i = 1; i <= 12; ++i) html += QStringLiteral("<li>e%1</li>").arg(i);
    html += "</ol>";
    TBlocs t("");
    t.d.SetHTMLString(html);
    t.d.SetDefaultFont(QStringLiteral("Arial"), 10, {});
    t.Dessiner({0, 0, 600, 1000});
    t.c.Font = t.Texte("e1").Font;
    const int32_t reserve = int32_t(2 * t.c.TextWidth("XII") * 1.5);
    std::vector<QString> marqueurs;
    std::vector<int32_t> bords;
    for (const auto& p : t.c.DuGenre(G::TextOut))
        if (p.Texte.endsWith(u'.')) {
            marqueurs.push_back(p.Texte);
            bords.push_back(p.Rect.Right);
        }
    const std::vector<QString> romains{"I.", "II.", "III.", "IV.", "V.", "VI.", "VII.", "VIII.", "IX.", "X.", "XI.", "XII."};
    EXPECT_EQ(marqueurs, romains);
    for (const int32_t b : bords) EXPECT_EQ(b, bords.front());
    const int32_t ecart = [&] {
        const int32_t e = t.c.TextHeight("M") / 3;
        return e % 2 ? e : e + 1;
    }();
    // Content left (3), "M" height of indent, the reserve, then one gap.
    EXPECT_EQ(bords.front(), 3 + t.c.TextHeight("M") + reserve + ecart);
    EXPECT_EQ(t.Texte("e1").Rect.Left, bords.front() + ecart);

    TBlocs imbrique("<ol><li>a<ol><li>x</li><li>y</li><li>z</li></ol></li><li>b</li></ol>");
    imbrique.Dessiner({0, 0, 600, 600});
    std::vector<QString> numeros;
    for (const QString& p : imbrique.Textes())
        if (p.endsWith(u'.')) numeros.push_back(p);
    EXPECT_EQ(numeros, (std::vector<QString>{"1.", "2.", "3.", "1.", "2."}));

    // A coloured list is measured, filled, then painted: its items are numbered once from 1.
    TBlocs fond("<ol style=\"background-color:#FFFF00\"><li>a</li><li>b</li></ol>");
    fond.Dessiner({0, 0, 600, 600});
    EXPECT_EQ(fond.Textes(), (std::vector<QString>{"a", "1.", "b", "2."}));
}

// The frame of a field set runs through the middle of its legend and stops behind its text;
// the content starts below the legend.
TEST(HtmlBlocs, CadreDeGroupeAvecLegende)
{
    TBlocs t("<fieldset style=\"border:1px solid red\"><legend>Titre</legend>contenu</fieldset>");
    t.Dessiner({0, 0, 300, 300});
    const THtmlContent* legende = t.d.FlatChildNodes().at(1);
    ASSERT_EQ(legende->Rects().size(), 1u);
    const TRect L = legende->Rects()[0];
    const auto& titre = t.Texte("Titre");
    EXPECT_EQ(L.Left, titre.Rect.Left);
    EXPECT_GE(L.Right, titre.Rect.Right);
    EXPECT_EQ(t.c.DuGenre(G::TextOut).size(), 2u);   // the legend once
    const auto p = t.c.DuGenre(G::Polyline);
    ASSERT_EQ(p.size(), 1u);
    const int32_t y = p[0].Points.front().Y;
    EXPECT_GT(y, L.Top);
    EXPECT_LT(y, L.Bottom);
    EXPECT_EQ(p[0].Points.front().X, L.Left - 1);
    EXPECT_EQ(p[0].Points.back().X, L.Right + 1);
    EXPECT_GE(t.Texte("contenu").Rect.Top, L.Bottom);
}

// A field set whose borders leave its content no room: the drawing says it is not finished
// however its text was split (a search cuts a text run in three), measured or painted.
TEST(HtmlBlocs, CadreDeGroupeSansPlace)
{
    for (const bool chercher : {false, true}) {
        SCOPED_TRACE(chercher);
        TBlocs t("<fieldset style=\"border:33333px\">avant sty après </fieldset>");
        if (chercher) t.d.SearchWords({QStringLiteral("sty")}, {});
        for (const THtmlDocument::TypeDrawOptions o : {THtmlDocument::TypeDrawOptions{THtmlDocument::TypeDrawOption::doCalcSize},
                                                       THtmlDocument::TypeDrawOptions{}}) {
            t.erreurs = {};
            t.Dessiner({0, 0, 300, 400}, o);
            bool toutPlace = true;
            for (const THtmlContent* n : t.d.FlatChildNodes()) {
                const auto* i = dynamic_cast<const THtmlInLine*>(n);
                if (i && i->InLineType() == TypeHtmlInLine::hiText && !i->ClearText().trimmed().isEmpty() && n->Rects().empty())
                    toutPlace = false;
            }
            EXPECT_TRUE(toutPlace || t.erreurs.Contient(THtmlDocument::TypeDrawError::deNotFinished));
        }
    }
}

// Letters and Roman figures of list markers, upper and lower case, against ICU's Roman
// numbering systems and against letters counted like an odometer (A..Z, AA, AB...).
TEST(HtmlBlocs, NumerosDeListe)
{
    struct Ligne
    {
        int32_t N;
        QString RomainIcu, RomainBasIcu, Lettres;
    };
    UErrorCode e = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> haut(icu::NumberFormat::createInstance(icu::Locale("en@numbers=roman"), e));
    std::unique_ptr<icu::NumberFormat> bas(icu::NumberFormat::createInstance(icu::Locale("en@numbers=romanlow"), e));
    ASSERT_TRUE(U_SUCCESS(e)) << u_errorName(e);
    const auto icu = [](icu::NumberFormat& f, int32_t n) {
        icu::UnicodeString s;
        f.setGroupingUsed(false);
        f.format(n, s);
        return QString(reinterpret_cast<const QChar*>(s.getBuffer()), s.length());
    };
    std::vector<Ligne> table;
    QString lettres;
    for (int32_t n = 1; n <= 3999; ++n) {
        // The next letter number: the last letter goes up, Z carrying to the left.
        int k = int(lettres.size()) - 1;
        while (k >= 0 && lettres[k] == u'Z') lettres[k--] = u'A';
        if (k < 0)
            lettres.prepend(u'A');
        else
            lettres[k] = QChar(lettres[k].unicode() + 1);
        table.push_back({n, icu(*haut, n), icu(*bas, n), lettres});
    }
    for (const Ligne& l : table) {
        ASSERT_EQ(DetailHtmlBlocs::NumeroListe(l.N, TypeOlAttribute::RomanUpper), l.RomainIcu) << l.N;
        ASSERT_EQ(DetailHtmlBlocs::NumeroListe(l.N, TypeOlAttribute::RomanLower), l.RomainBasIcu) << l.N;
        ASSERT_EQ(DetailHtmlBlocs::NumeroListe(l.N, TypeOlAttribute::ABCUpper), l.Lettres) << l.N;
        ASSERT_EQ(DetailHtmlBlocs::NumeroListe(l.N, TypeOlAttribute::ABCLower), l.Lettres.toLower()) << l.N;
    }
    EXPECT_EQ(table[26].Lettres, "AA");
    EXPECT_EQ(table[1993].RomainIcu, "MCMXCIV");
}

// Items that a measure lays out before they are painted (a table's cells at several widths,
// a coloured block, a legend) and items that a kept measure skips are numbered once, by
// where they are: a layout after a measure, a redraw and another width draw the same numbers.
TEST(HtmlBlocs, NumerosIndependantsDesPassesDeMesure)
{
    struct Cas
    {
        const char* Html;
        std::vector<QString> Items;
        std::string Numeros;
    };
    const Cas cas[] = {
        {"<ol type=\"I\"><li>a<table><tr><td><li>p</li><li>q</li></td><td>zz zz zz</td></tr></table></li><li>b</li><li>c</li></ol>",
         {"a", "p", "q", "b", "c"}, "I. II. III. IV. V."},
        {"<table style=\"width:200px\"><tr><td><ol type=\"I\"><li>a<table><tr><td><table><tr><td><li>p</li></td></tr></table>"
         "<li>q</li></td></tr></table></li><li>b</li></ol></td><td>zz zz zz zz</td></tr></table>",
         {"a", "p", "q", "b"}, "I. II. III. IV."},
        {"<ol type=\"I\"><li>a</li><div style=\"background-color:#FFFF00\"><li>p</li><li>q</li></div><li>b</li></ol>",
         {"a", "p", "q", "b"}, "I. II. III. IV."},
        {"<ol type=\"I\"><li>a</li><fieldset><legend><li>p</li></legend>x</fieldset><li>b</li></ol>",
         {"a", "p", "b"}, "I. II. III."},
    };
    using O = THtmlDocument::TypeDrawOptions;
    const TRect large{0, 0, 600, 600}, etroit{0, 0, 300, 600};
    struct Etape
    {
        TRect Rect;
        O Options;
        bool Invalider = false;
    };
    const std::vector<std::vector<Etape>> suites = {
        {{large, {}}},
        {{large, {Opt::doCalcSize}}, {large, {}}},
        {{large, {}}, {etroit, {}}, {large, {}}},
        {{large, {}}, {large, {Opt::doCalcSize}, true}, {large, {}}},
    };
    for (const Cas& k : cas) {
        for (std::size_t s = 0; s < suites.size(); ++s) {
            SCOPED_TRACE(testing::Message() << k.Html << " suite " << s);
            TBlocs t(k.Html);
            for (const Etape& e : suites[s]) {
                if (e.Invalider) t.d.InvaliderMiseEnPage();
                t.c.Vider();
                t.Dessiner(e.Rect, e.Options);
            }
            // The marker of an item ends left of its text, on its line.
            QStringList numeros;
            for (const QString& item : k.Items) {
                const auto texte = t.Texte(item);
                QString n = "?";
                for (const auto& p : t.c.DuGenre(G::TextOut))
                    if (p.Texte.endsWith(u'.') && p.Rect.Top == texte.Rect.Top && p.Rect.Right <= texte.Rect.Left) n = p.Texte;
                numeros << n;
            }
            EXPECT_EQ(numeros.join(u' ').toStdString(), k.Numeros);
        }
    }
}
