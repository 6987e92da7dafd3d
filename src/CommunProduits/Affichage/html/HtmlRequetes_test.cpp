#include "CommunProduits/Affichage/html/HtmlRequetes.h"

#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "CommunProduits/Affichage/html/HtmlDocument.h"
#include "CommunProduits/Affichage/html/LecteurNoeudHtml_test.h"
#include "core/text/UtilitairesChaines.h"

#include <gtest/gtest.h>

namespace {

using Ss = THtmlDocument::TypeSearchSensitive;

QString Q(const char* s) { return QString::fromUtf8(s); }

struct TDocRequetes
{
    THtmlDocument d;
    TRecordingCanvas c{{0, 0, 2000, 2000}};

    explicit TDocRequetes(const char* AHtml)
    {
        d.SetHTMLString(Q(AHtml));
        d.SetDefaultFont(QStringLiteral("Arial"), 10, {});
        d.SetPPICanvas(96);
    }
    void Dessiner(int32_t ALargeur)
    {
        THtmlDocument::TypeDrawErrors e;
        d.Draw(c, {0, 0, ALargeur, 1000}, {}, e);
    }
    THtmlContent* Noeud(const char* ATag, int n = 0) const
    {
        for (THtmlContent* x : d.FlatChildNodes())
            if (x->TypeToString() == QLatin1StringView(ATag) && n-- == 0) return x;
        return nullptr;
    }
    std::vector<QString> Marques(const std::vector<QString>& AMots, THtmlDocument::TypeSearchSensitives ASens)
    {
        std::vector<QString> r;
        for (THtmlContent* n : d.SearchWords(AMots, ASens)) r.push_back(static_cast<THtmlInLine*>(n)->ClearText());
        return r;
    }
};

} // namespace

// Fields win over the link and the text around them; between two lines of a paragraph the
// paragraph's outer box answers; nothing answers on an empty document.
TEST(HtmlRequetes, HitTest)
{
    TDocRequetes t("<a href=\"x\">voir <input type=\"checkbox\"> ici</a>");
    t.Dessiner(300);
    THtmlContent* texte = t.d.FlatChildNodes().at(1);
    THtmlContent* case_ = t.Noeud("input");
    ASSERT_TRUE(case_);
    // The field routine places the box over the link's line; here by hand.
    const TRect r = texte->Rects().at(0);
    TLecteurNoeudHtml::PoserRects(case_, {{r.Left + 2, r.Top, r.Left + 14, r.Bottom}});
    THtmlContent* trouve = nullptr;
    ASSERT_TRUE(t.d.HitTest(r.Left + 5, r.Top + 2, trouve));
    EXPECT_EQ(trouve, case_);
    // A field wins over text after it in the document too, and a text area over a later inline.
    THtmlContent* suite = t.d.FlatChildNodes().back();
    ASSERT_TRUE(THtmlDocument::TestInLineType(suite, {TypeHtmlInLine::hiText}));
    TLecteurNoeudHtml::PoserRects(suite, {{r.Left, r.Top, r.Left + 20, r.Bottom}});
    ASSERT_TRUE(t.d.HitTest(r.Left + 5, r.Top + 2, trouve));
    EXPECT_EQ(trouve, case_);
    TDocRequetes z("<textarea>a</textarea> b");
    z.Dessiner(300);
    THtmlContent* zone = z.Noeud("textarea");
    ASSERT_TRUE(zone);
    const TRect rz = zone->Rects().at(0);
    TLecteurNoeudHtml::PoserRects(z.d.FlatChildNodes().back(), {rz});
    ASSERT_TRUE(z.d.HitTest(rz.Left + 1, rz.Top + 1, trouve));
    EXPECT_EQ(trouve, zone);
    EXPECT_EQ(THtmlDocument::GetAHrefParent(case_), t.Noeud("a"));
    EXPECT_EQ(THtmlDocument::GetAHrefParent(t.d.FlatChildNodes().at(1)), t.Noeud("a"));

    TDocRequetes p("<p>un deux trois quatre cinq six sept huit neuf dix</p><a href=\"y\">lien</a>");
    p.Dessiner(120);
    THtmlContent* para = p.Noeud("p");
    THtmlContent* mots = para->ChildNodes().at(0).get();
    ASSERT_GE(mots->Rects().size(), 2u);
    const TRect l1 = mots->Rects()[0];
    const auto suivante = std::find_if(mots->Rects().begin(), mots->Rects().end(), [&](const TRect& r) { return r.Top >= l1.Bottom; });
    ASSERT_NE(suivante, mots->Rects().end());
    const TRect l2 = *suivante;
    ASSERT_LT(l1.Bottom, l2.Top);
    const int32_t y = (l1.Bottom + l2.Top) / 2;
    ASSERT_TRUE(p.d.HitTest(l1.Left + 2, y, trouve));
    EXPECT_EQ(trouve, para);
    ASSERT_TRUE(p.d.HitTest(l1.Left + 2, l1.Top + 1, trouve));
    EXPECT_EQ(trouve, mots);
    EXPECT_EQ(THtmlDocument::GetAHrefParent(mots), nullptr);   // a block stops the walk
    THtmlBlock* bloc = nullptr;
    EXPECT_TRUE(p.d.HitTestBlock(l1.Left + 2, y, {TypeHtmlBlock::hbP}, bloc));
    EXPECT_EQ(bloc, para);
    EXPECT_FALSE(p.d.HitTestBlock(l1.Left + 2, y, {TypeHtmlBlock::hbDiv}, bloc));
    THtmlInLine* lien = nullptr;
    const TRect zl = p.Noeud("a")->ZoneRect();
    EXPECT_TRUE(p.d.HitTestInline(zl.Left + 1, zl.Top + 1, {TypeHtmlInLine::hiA}, lien));
    EXPECT_EQ(lien, p.Noeud("a"));
    std::vector<THtmlBlock*> blocs;
    std::vector<THtmlInLine*> inlines;
    p.d.GetContentsAt({zl.Left + 1, zl.Top + 1}, blocs, inlines);
    EXPECT_TRUE(blocs.empty());
    EXPECT_EQ(inlines, (std::vector<THtmlInLine*>{static_cast<THtmlInLine*>(p.Noeud("a")), static_cast<THtmlInLine*>(p.Noeud("a")->ChildNodes()[0].get())}));

    THtmlDocument vide;
    EXPECT_FALSE(vide.HitTest(1, 1, trouve));
    EXPECT_EQ(trouve, nullptr);
    EXPECT_TRUE(vide.SearchWords({Q("x")}, {}).empty());
    EXPECT_EQ(vide.ToPlainText(Q(" ")), QString());
}

// Without sensitivity capitals without accents find every form; diacritics-sensitive keeps the
// accents apart; case-sensitive keeps the lower case only, accented or not.
TEST(HtmlRequetes, Sensibilites)
{
    const char* html = "<p>Élève eleve ÉLÈVE élève</p>";
    struct Cas
    {
        const char* Mot;
        THtmlDocument::TypeSearchSensitives Sens;
        std::vector<QString> Marques;
    };
    const Cas cas[] = {
        // The list comes reversed: the last found first.
        {"ELEVE", {}, {Q("élève"), Q("ÉLÈVE"), Q("eleve"), Q("Élève")}},
        {"ELEVE", {Ss::ssDiacriticsSensitive}, {Q("eleve")}},
        {"élève", {Ss::ssCaseSensitive}, {Q("élève"), Q("eleve")}},
        {"élève", {Ss::ssCaseSensitive, Ss::ssDiacriticsSensitive}, {Q("élève")}},
    };
    for (const Cas& k : cas) {
        TDocRequetes t(html);
        EXPECT_EQ(t.Marques({Q(k.Mot)}, k.Sens), k.Marques) << k.Mot;
        EXPECT_TRUE(t.d.WordsSelected());
    }
}

// A word found twice splits its text into three around two highlight spans; a new search starts
// from the HTML text again.
TEST(HtmlRequetes, DecoupageDesTextes)
{
    TDocRequetes t("<p>un mot puis un mot fin</p>");
    EXPECT_EQ(t.Marques({Q("mot")}, {}), (std::vector<QString>{Q("mot"), Q("mot")}));
    EXPECT_EQ(TLecteurNoeudHtml::Arbre(&t.d), Q("p[\"un \" span[\"mot\"] \" puis un \" span[\"mot\"] \" fin\"]"));
    const auto* span = static_cast<THtmlInLine*>(t.Noeud("span"));
    EXPECT_EQ(TLecteurNoeudHtml::Colors(span)[TypeFontColorStyle::fcsBkg], clHighlight);
    EXPECT_EQ(TLecteurNoeudHtml::Colors(span)[TypeFontColorStyle::fcsFont], clHighlightText);
    // Text starting with the word, and two words: the second searches what the first made.
    auto marques = t.Marques({Q("un"), Q("mot")}, {});
    std::sort(marques.begin(), marques.end());
    EXPECT_EQ(marques, (std::vector<QString>{Q("mot"), Q("mot"), Q("un"), Q("un")}));
    EXPECT_EQ(TLecteurNoeudHtml::Arbre(&t.d),
              Q("p[span[\"un\"] \" \" span[\"mot\"] \" puis \" span[\"un\"] \" \" span[\"mot\"] \" fin\"]"));
    // The document still draws the marks.
    t.Dessiner(400);
    EXPECT_FALSE(t.c.DuGenre(TRecordedPrimitive::Genre::TextOut).empty());
    EXPECT_TRUE(t.Marques({Q("absent")}, {}).empty());
    EXPECT_FALSE(t.d.WordsSelected());
    EXPECT_EQ(TLecteurNoeudHtml::Arbre(&t.d), Q("p[\"un mot puis un mot fin\"]"));
}

// A word found in a text as deep as the tree goes is cut out of it without a span, which would
// take it deeper than the tree keeps and drawn no more; higher up the same word is coloured.
// Whatever the words searched, no node lies deeper than the bound, and every word found is drawn.
TEST(HtmlRequetes, UnMotTrouveAuFondResteDansLArbre)
{
    const QString fond = QStringLiteral("<span>").repeated(THtmlDocument::ProfondeurMax + 10);
    struct Cas
    {
        const char* Html;
        std::vector<QString> Mots;
        int Trouves, Colores;
    };
    const Cas cas[] = {
        {"<p>cible haut</p>%1cible fin", {Q("cible")}, 2, 1},
        {"%1avant cible", {Q("cible")}, 1, 0},
        {"%1cible cible après", {Q("cible")}, 2, 0},
        {"<p>cible</p>%1cible", {Q("cible"), Q("ci")}, 4, 2},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.Html);
        TDocRequetes t("");
        t.d.SetHTMLString(Q(k.Html).arg(fond));
        const std::vector<THtmlContent*> trouves = t.d.SearchWords(k.Mots, {});
        EXPECT_EQ(int(trouves.size()), k.Trouves);
        int colores = 0;
        for (const THtmlContent* n : trouves)
            if (TLecteurNoeudHtml::Colors(n->Parent())[TypeFontColorStyle::fcsBkg] == clHighlight)
                ++colores;
        EXPECT_EQ(colores, k.Colores);
        for (const THtmlContent* n : t.d.FlatChildNodes()) EXPECT_LE(n->Niveau(), THtmlDocument::ProfondeurMax + 1);
        t.Dessiner(2000);
        for (const THtmlContent* n : trouves) EXPECT_FALSE(n->Rects().empty()) << static_cast<const THtmlInLine*>(n)->ClearText().toStdString();
    }
}

// Folding can change a text's length: the marks fall on the stored text all the same.
TEST(HtmlRequetes, PositionsApresNormalisation)
{
    struct Cas
    {
        const char* Texte;
        const char* Mot;
        const char* Marque;
        const char* Apres;
    };
    const Cas cas[] = {
        {"Straße x", "X", "x", ""},
        {"Straße x", "strasse", "Straße", " x"},
        {"ﬁnal x", "FINAL", "ﬁnal", " x"},
        {"Cafe\xCC\x81 noir", "café", "Cafe\xCC\x81", " noir"},
        {"e\xCC\x81t\xCC\x81\xCC\x82 e", "E", "e\xCC\x81", "t\xCC\x81\xCC\x82 "},
    };
    for (const Cas& k : cas) {
        TDocRequetes t((std::string("<p>") + k.Texte + "</p>").c_str());
        const auto m = t.Marques({Q(k.Mot)}, {});
        ASSERT_FALSE(m.empty()) << k.Texte;
        EXPECT_EQ(m.back(), Q(k.Marque)) << k.Texte;   // the first found comes last
        const auto& enfants = t.Noeud("p")->ChildNodes();
        const auto it = std::find_if(enfants.begin(), enfants.end(), [](const auto& e) { return e->TypeToString() == Q("span"); });
        ASSERT_NE(it, enfants.end());
        const QString apres = it + 1 == enfants.end() ? QString() : static_cast<THtmlInLine*>((it + 1)->get())->ClearText();
        EXPECT_EQ(apres, Q(k.Apres)) << k.Texte;
    }
    const auto n = DetailHtmlRequetes::Normaliser(Q("aßÉ"), false, false);
    EXPECT_EQ(n.Texte, Q("ASSE"));
    EXPECT_EQ(n.Debuts, (std::vector<qsizetype>{0, 1, 1, 2}));
    EXPECT_EQ(n.Fins, (std::vector<qsizetype>{1, 2, 2, 3}));
}

// Plain text: a one-space separator between texts unless one is there already, so a space at
// both places stays doubled; a node's text is its texts joined without separator.
TEST(HtmlRequetes, TexteBrut)
{
    const std::pair<const char*, const char*> cas[] = {
        {"<b>un</b><i>deux</i>", "un deux"},
        {"<b>un </b><i>deux</i>", "un deux"},
        {"<b>un</b><i> deux</i>", "un deux"},
        {"<b>un </b><i> deux</i>", "un  deux"},
        {"<p> un</p><p>deux\t</p>", "un deux"},
    };
    for (const auto& [html, attendu] : cas) {
        TDocRequetes t(html);
        EXPECT_EQ(t.d.ToPlainText(Q(" ")), Q(attendu)) << html;
    }
    TDocRequetes t("<b>un </b><i>deux</i>");
    EXPECT_EQ(t.d.ToPlainText(Q(" - ")), Q("un  - deux"));
    TDocRequetes p("<p>un <b>gras</b></p>");
    p.d.PrepareDocument();
    EXPECT_EQ(THtmlDocument::GetNodeText(p.Noeud("p")), Q("un gras"));
    EXPECT_EQ(THtmlDocument::GetNodeText(nullptr), QString());
}

// Every character of the two first planes (lone surrogates among them), between two letters,
// with each sensitivity: each folds as the full rules fold it alone (made into a string,
// decomposed, stripped of U+0300 to U+036F, composed again, then upper-cased), whichever way is
// taken to get there, and a character that folds to nothing belongs to the letter before it.
TEST(HtmlRequetes, ChaqueCaractereSeReplieCommeParLaNormalisation)
{
    for (const bool casse : {false, true})
        for (const bool accents : {false, true}) {
            int32_t ecarts = 0;
            for (char32_t code = 0x80; code < 0x20000 && ecarts < 5; ++code) {
                const QChar paire[] = {QChar(QChar::highSurrogate(code)), QChar(QChar::lowSurrogate(code))};
                const QString car = QChar::requiresSurrogates(code) ? QString(paire, 2) : QString(QChar(char16_t(code)));
                // As one character made into a string (where a byte order mark is dropped).
                QString attendu = QString::fromUcs4(&code, 1);
                if (!accents) attendu = SupprimerAccents(attendu);
                if (!casse) attendu = attendu.toUpper();
                const auto n = DetailHtmlRequetes::Normaliser(QStringLiteral("a") + car + u'b', casse, accents);
                const QString debut = casse ? QStringLiteral("a") : QStringLiteral("A");
                const QString fin = casse ? QStringLiteral("b") : QStringLiteral("B");
                const qsizetype taille = QChar::requiresSurrogates(code) ? 2 : 1;
                std::vector<qsizetype> debuts{0}, fins{attendu.isEmpty() ? 1 + taille : 1};
                for (qsizetype k = 0; k < attendu.size(); ++k) {
                    debuts.push_back(1);
                    fins.push_back(1 + taille);
                }
                debuts.push_back(1 + taille);
                fins.push_back(2 + taille);
                if (n.Texte != debut + attendu + fin || n.Debuts != debuts || n.Fins != fins) {
                    ++ecarts;
                    ADD_FAILURE() << std::hex << "U+" << uint32_t(code) << " casse " << casse << " accents " << accents << ": "
                                  << n.Texte.toStdString() << " au lieu de " << (debut + attendu + fin).toStdString();
                }
            }
        }
}
