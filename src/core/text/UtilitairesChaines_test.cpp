/*
 * Runs the string functions against fixed inputs and compares results exactly, mostly through
 * small tables of cases whose failure messages print the input or limit at fault. The tests share
 * no mutable state and can run in any order. Word wrapping gets the heaviest treatment:
 * hand-written cases, then pseudo-random texts compared with a recursive reference kept here, then
 * a ten-mebibyte text that the reference's recursion could not handle. Error paths are checked by
 * catching Exception, with its message compared where callers could depend on it.
 */
#include "core/Exception.h"
#include "core/text/Encoding.h"
#include "core/text/UtilitairesChaines.h"
#include <gtest/gtest.h>
#include <QStringList>
#include <vector>

namespace {
// Copies into a QStringList so that EXPECT_EQ compares a whole result at once, count and order
// included.
QStringList Liste(const TArray<QString>& ATableau)
{
    return QStringList(ATableau.begin(), ATableau.end());
}
const QString Echap = QStringLiteral("\\");
} // namespace

TEST(UtilitairesChaines, RecherchesEtPositions)
{
    EXPECT_TRUE(CaractereDansChaine(u'b', u"abc"));
    EXPECT_FALSE(CaractereDansChaine(u'B', u"abc"));
    EXPECT_TRUE(EstChiffre(u'7'));
    EXPECT_FALSE(EstChiffre(QChar(0x0663)));   // an Arabic-Indic digit is not "0" to "9"

    // A limit inside the string hides later matches: in "a;b;c" limit 3 starts at "b" and finds
    // position 2, while limit 1 sees only "a" and gives 0. Limits 0, -5 and 99 all search the
    // whole string.
    struct Cas { const char16_t* chaine; int32_t limite; int32_t attendu; };
    for (const Cas& c : std::vector<Cas>{{u"a;b;c", 0, 4}, {u"a;b;c", 3, 2}, {u"a;b;c", 99, 4}, {u"a;b;c", -5, 4},
                                         {u"a;b;c", 1, 0}, {u"", 0, 0}})
        EXPECT_EQ(DernierePositionCaractere(u';', c.chaine, c.limite), c.attendu) << c.limite;

    // The limit bounds where a match begins, not where it ends. In "abxab" the highest possible
    // start is 5 - 2 + 1 = 4; limit 4 therefore accepts the match covering positions 4 and 5, and
    // limit 3 falls back to position 1.
    struct CasChaine { const char16_t* sous; const char16_t* chaine; int32_t limite; int32_t attendu; };
    for (const CasChaine& c : std::vector<CasChaine>{{u"ab", u"abxab", 0, 4}, {u"ab", u"abxab", 3, 1},
                                                     {u"ab", u"abxab", 4, 4}, {u"abc", u"ab", 0, 0},
                                                     {u"zz", u"abxab", 0, 0}})
        EXPECT_EQ(DernierePositionChaine(c.sous, c.chaine, c.limite), c.attendu) << QString::fromUtf16(c.chaine).toStdString();

    EXPECT_EQ(NombreOccurrences(u'a', u"banana"), 3);
    // The prefix keeps the first argument's capital "É" although the second has "é".
    EXPECT_EQ(PrefixeCommun(QStringLiteral("ÉcoleA"), QStringLiteral("écoleB"), false), QStringLiteral("École"));
    EXPECT_EQ(PrefixeCommun(QStringLiteral("ÉcoleA"), QStringLiteral("écoleB"), true), QString());
}

TEST(UtilitairesChaines, ConstructionEtExtraction)
{
    QString s = QStringLiteral("a-b+c-d");
    SupprimerCaracteres(s, u"-+");
    EXPECT_EQ(s, QStringLiteral("abcd"));
    s = QStringLiteral("Tél. : 01 23-45");
    GarderChiffres(s);
    EXPECT_EQ(s, QStringLiteral("012345"));

    // The next calls consume the same string, so their order matters: each starts from what the
    // previous one left.
    s = QStringLiteral("clé=valeur=x");
    EXPECT_EQ(ExtraireJusquACaractere(s, u'='), QStringLiteral("clé"));
    EXPECT_EQ(s, QStringLiteral("valeur=x"));
    EXPECT_EQ(ExtraireJusquACaractere(s, u';'), QStringLiteral("valeur=x"));
    EXPECT_TRUE(s.isEmpty());
    // Extracting from an exhausted string gives an empty result, not an error. QString's == treats
    // null and empty alike, so this does not tell which of the two is returned.
    EXPECT_EQ(ExtraireJusquACaractere(s, u';'), QString());
    s = QStringLiteral("a::b::c");
    EXPECT_EQ(ExtraireJusquAChaine(s, u"::"), QStringLiteral("a"));
    EXPECT_EQ(s, QStringLiteral("b::c"));

    // The break goes between lines: none before the first, none after the last.
    QString lignes;
    AjouterLigne(lignes, u"un");
    AjouterLigne(lignes, u"deux");
    EXPECT_EQ(lignes, QStringLiteral("un\r\ndeux"));
    EXPECT_EQ(PremiereLettreMajuscule(QStringLiteral("élève")), QStringLiteral("Élève"));
}

TEST(UtilitairesChaines, DecouperChaine)
{
    struct Cas { QString texte; const char16_t* separateur; int32_t maximum; bool rogner; QStringList attendu; };
    // With maximum 2, the last part takes the rest uncut, separator included: "a;b;" gives "a" and
    // "b;". Empty text still gives one empty part, except when the separator is empty too, which
    // gives none.
    const std::vector<Cas> cas = {
        {"a;b;", u";", -1, false, {"a", "b", ""}},
        {"a;b;", u";", 2, false, {"a", "b;"}},
        {"a;b;", u";", 0, false, {}},
        {"", u";", -1, false, {""}},
        {"", u"", -1, false, {}},
        {"abc", u"", -1, false, {"abc"}},
        {" a ; b", u";", -1, true, {"a", "b"}},
        {"a<>b<>\tc\n", u"<>", -1, true, {"a", "b", "c"}},
        {"a<>b<>c", u"<>", 1, false, {"a<>b<>c"}},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(Liste(DecouperChaine(c.texte, c.separateur, c.maximum, c.rogner)), c.attendu)
            << c.texte.toStdString() << " max " << c.maximum;
}

TEST(UtilitairesChaines, JoindreEtDecouperAvecEchappement)
{
    const QString a = QStringLiteral("a;b"), c = QStringLiteral("c");
    // The separator after the last element is what distinguishes an empty list, "", from a list
    // holding one empty string, ";".
    EXPECT_EQ(JoindreAvecEchappement(std::vector<QString>{a, c}, u';', u'\\'), QStringLiteral("a\\;b;c;"));
    EXPECT_EQ(JoindreAvecEchappement(std::vector<QString>{}, u';', u'\\'), QString());
    EXPECT_EQ(JoindreAvecEchappement(std::vector<QString>{QString()}, u';', u'\\'), QStringLiteral(";"));

    struct Cas { QString texte; QStringList attendu; };
    // Once C++ escapes are resolved, the last text is \\;;x; and reads as an escaped backslash, an
    // empty element, then "x".
    for (const Cas& cas : std::vector<Cas>{{"a\\;b;", {"a;b"}}, {";", {""}}, {"", {}}, {"\\\\;;x;", {"\\", "", "x"}}})
        EXPECT_EQ(Liste(DecouperAvecEchappement(cas.texte, u';', u'\\')), cas.attendu) << cas.texte.toStdString();

    // Round trip of awkward elements.
    const std::vector<QString> elements = {"", "\\", ";", "a\\;b", "été;"};
    const QString joint = JoindreAvecEchappement(elements, u';', u'\\');
    EXPECT_EQ(Liste(DecouperAvecEchappement(joint, u';', u'\\')), QStringList(elements.begin(), elements.end()));

    // The first and third texts end in a lone escape; the second ends without its separator. All
    // must raise the same message.
    for (const QString& tronque : {QStringLiteral("a;b\\"), QStringLiteral("a;b"), QStringLiteral("\\")}) {
        try {
            DecouperAvecEchappement(tronque, u';', u'\\');
            ADD_FAILURE() << tronque.toStdString();
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Chaîne de caractères tronquée"));
        }
    }
}

TEST(UtilitairesChaines, FinsDeLigne)
{
    // Only CR followed by LF counts as one break. The reverse order, LF then CR, is two, hence the
    // empty line before "e".
    EXPECT_EQ(AjusterFinsDeLigne(u"a\rb\nc\r\nd\n\re", TTextLineBreakStyle::tlbsLF), QStringLiteral("a\nb\nc\nd\n\ne"));
    EXPECT_EQ(AjusterFinsDeLigneDefaut(u"a\nb\r"), QStringLiteral("a\r\nb\r\n"));
}

TEST(UtilitairesChaines, CouperLignes)
{
    struct Cas { QString texte; int32_t largeur; QString attendu; };
    // The space at a cut stays at the end of its line. For "un deux trois quatre" at 9, the first
    // nine characters are "un deux t"; the last space is the eighth, so the line is "un deux " and
    // wrapping resumes at "trois".
    const std::vector<Cas> cas = {
        {"aaaa bbbb", 6, "aaaa \r\nbbbb"},
        {"abcdefgh", 3, "abc\r\ndef\r\ngh"},
        {"court\r\nmot", 20, "court\r\nmot"},                         // not longer than the width: as it is
        {"aa bb cc\r\ndd ee", 5, "aa \r\nbb cc\r\ndd ee"},            // each piece wrapped on its own
        {"un deux trois quatre", 9, "un deux \r\ntrois \r\nquatre"},
        {"abc", 0, "a\r\nb\r\nc"},                                       // below 1 counts as 1
        {"a  b", 1, "a\r\n \r\n \r\nb"},
        {"", 3, ""},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(CouperLignesDefaut(c.texte, c.largeur), c.attendu) << c.texte.toStdString() << " / " << c.largeur;
    EXPECT_EQ(CouperLignesSelonStyle(QStringLiteral("abcd"), 2, TTextLineBreakStyle::tlbsLF), QStringLiteral("ab\ncd"));
}

namespace {
// The wrapping as first written, recursive: the reference for small texts.
QString CouperLignesRecursif(const QString& t, const QString& saut, int largeur)
{
    // This test comes before the search for breaks and counts their characters, so a short text is
    // returned whole even if it contains some. The width must be at least 1: at 0 a non-empty text
    // without breaks would never get shorter and the recursion would not end.
    if (t.size() <= largeur) return t;
    const qsizetype p = saut.isEmpty() ? -1 : t.indexOf(saut);
    if (p >= 0) return CouperLignesRecursif(t.left(p), saut, largeur) + saut + CouperLignesRecursif(t.mid(p + saut.size()), saut, largeur);
    const qsizetype espace = t.left(largeur).lastIndexOf(u' ');
    // Cutting just after the space keeps it on the current line and takes at least one character.
    // "aaaa bbbb" at 6 has its space at index 4, so five characters are taken.
    const qsizetype fin = espace >= 0 ? espace + 1 : largeur;
    return t.left(fin) + saut + CouperLignesRecursif(t.mid(fin), saut, largeur);
}
} // namespace

TEST(UtilitairesChaines, CouperLignesCommeLaFormeRecursive)
{
    uint32_t graine = 12345;
    // The fixed seed and the wrapping unsigned arithmetic make each run draw the same texts. The
    // high bits are used because the low bits of such a generator repeat with short periods.
    auto tirer = [&](uint32_t n) { graine = graine * 1103515245u + 12345u; return (graine >> 16) % n; };
    // The space appears twice to be drawn twice as often. The bound of 6 used below leaves out the
    // array's terminating zero.
    const char16_t alphabet[] = u"ab  \r\n";
    for (int essai = 0; essai < 3000; ++essai) {
        QString t;
        const uint32_t longueur = tirer(40);
        for (uint32_t i = 0; i < longueur; ++i) t += QChar(alphabet[tirer(6)]);
        // Widths run from 1 to 8, which respects the reference's minimum; texts of at most 39
        // characters keep its recursion shallow.
        const int largeur = int(tirer(8)) + 1;
        // With "\n" as the break, a CR is an ordinary character that takes up width.
        const QString saut = tirer(2) ? QStringLiteral("\r\n") : QStringLiteral("\n");
        ASSERT_EQ(CouperLignes(t, saut, largeur), CouperLignesRecursif(t, saut, largeur))
            << QString(t).replace(u'\r', u'R').replace(u'\n', u'N').toStdString() << " / " << largeur;
    }
}

// A large mail body at width 1: one line per character, without deep recursion.
TEST(UtilitairesChaines, CouperLignesDixMegaOctetsLargeurUn)
{
    const qsizetype n = 10 * 1024 * 1024;
    QString texte(n, u'x');
    // Spaces at 7, 20, 33 and so on exercise both the cut after a space and the hard cut.
    for (qsizetype i = 7; i < n; i += 13) texte[i] = u' ';
    const QString r = CouperLignes(texte, u"\n", 1);
    // Each of the n characters, spaces included, has its own line, with n - 1 breaks between them:
    // 2n - 1 in all.
    EXPECT_EQ(r.size(), 2 * n - 1);
    EXPECT_EQ(r.left(6), QStringLiteral("x\nx\nx\n"));
    EXPECT_EQ(r.count(u'\n'), n - 1);
}

TEST(UtilitairesChaines, AccentsEtNormalisation)
{
    struct Cas { QString texte; QString attendu; };
    // "ø" stays because Unicode gives it no decomposition into a letter and a mark. "Ǻ" loses both
    // its marks, and an already decomposed "a" loses its separate accent.
    for (const Cas& c : std::vector<Cas>{{"é", "e"}, {"Ça ôte l'ø", "Ca ote l'ø"}, {"", ""}, {"Ǻ", "A"}, {"a\u0301", "a"}})
        EXPECT_EQ(SupprimerAccents(c.texte), c.attendu) << c.texte.toStdString();

    EXPECT_EQ(DevelopperLigatures(QStringLiteral("Œuvre, æ, ß, ﬁn")), QStringLiteral("OEuvre, ae, ss, fin"));
    EXPECT_EQ(RemplacerITurcs(QStringLiteral("\u0131\u0130x")), QStringLiteral("iIx"));
    using namespace OptionsComparaison;
    EXPECT_EQ(NormaliserChainePourComparaison(QStringLiteral("\u0130stanbul Été"), IgnorerCasse | IgnorerAccents, true),
              QStringLiteral("istanbul ete"));
    EXPECT_EQ(NormaliserChainePourComparaison(QStringLiteral("Été"), IgnorerCasse, false), QStringLiteral("été"));
    // The Turkish flag alone does not replace the dotless i: with no option set, the text comes
    // back unchanged.
    EXPECT_EQ(NormaliserChainePourComparaison(QStringLiteral("\u0131"), 0, true), QStringLiteral("\u0131"));

    using namespace DrapeauxRepliage;
    EXPECT_EQ(ReplierChaine(QStringLiteral("e\u0301"), MAP_PRECOMPOSED), QStringLiteral("é"));
    EXPECT_EQ(ReplierChaine(QStringLiteral("é"), MAP_COMPOSITE), QStringLiteral("e\u0301"));
    EXPECT_EQ(ReplierChaine(QStringLiteral("\u0661\u0662 Ａ"), MAP_FOLDDIGITS | MAP_FOLDCZONE), QStringLiteral("12 A"));
    // Refused are no flag at all, two incompatible pairs, and an unknown bit.
    for (uint32_t refuses : {0u, MAP_PRECOMPOSED | MAP_COMPOSITE, MAP_EXPAND_LIGATURES | MAP_COMPOSITE, 0x8000u}) {
        try {
            ReplierChaine(QStringLiteral("x"), refuses);
            ADD_FAILURE() << refuses;
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("FoldString"))) << e.Message().toStdString();
        }
    }
}

TEST(UtilitairesChaines, NomsDeFichiersEtEncodages)
{
    EXPECT_EQ(NomFichierAscii(QStringLiteral("Rapport: 2024/03?")), QStringLiteral("Rapport 202403"));
    EXPECT_EQ(NomFichierAsciiSansEspaces(QStringLiteral("Rapport: 2024/03?")), QStringLiteral("Rapport_202403"));
    // Removed characters leave their surrounding spaces, neither merged nor trimmed: "« " vanishes
    // only in part, giving two spaces after "Eleve".
    EXPECT_EQ(NomFichierAscii(QStringLiteral("Élève « Œdipe » 漢*|<>\"~\\,")), QStringLiteral("Eleve  OEdipe  "));

    EXPECT_EQ(ConvertirParEncodage(QStringLiteral("prix 5 € ő"), TEncoding::ANSI()), QStringLiteral("prix 5 € ?"));
    // The euro sign separates the two encodings: it survives the ANSI one above but becomes "?" in
    // Latin-1. The local variable keeps the encoding alive while its raw pointer is in use.
    const auto latin1 = TEncoding::GetEncoding(PagesDeCode::Latin1);
    EXPECT_EQ(ConvertirParEncodage(QStringLiteral("prix 5 € é"), latin1.get()), QStringLiteral("prix 5 ? é"));
    EXPECT_EQ(ConvertirParEncodage(QStringLiteral("漢字 😀"), TEncoding::UTF8()), QStringLiteral("漢字 😀"));
    // Invisible characters a code page lacks are replaced, not dropped.
    EXPECT_EQ(ConvertirParEncodage(QStringLiteral("a\u200Bb\uFEFF"), TEncoding::ANSI()), QStringLiteral("a?b?"));
}

TEST(UtilitairesChaines, EncoderUrl)
{
    using namespace DrapeauxUrl;
    struct Cas { QString texte; uint32_t drapeaux; QString attendu; };
    // The flags change what happens to the same characters: "?" is escaped with
    // URL_ESCAPE_SEGMENT_ONLY, while with URL_DONT_ESCAPE_EXTRA_INFO it stays and even the space
    // after it is kept.
    const std::vector<Cas> cas = {
        {"a b&c", 0, "a%20b&c"},
        {"a b/c?d#e%", URL_ESCAPE_SEGMENT_ONLY | URL_ESCAPE_PERCENT, "a%20b%2Fc%3Fd#e%25"},
        {"a b?c d", URL_DONT_ESCAPE_EXTRA_INFO, "a%20b?c d"},
        {"a b<c", URL_ESCAPE_SPACES_ONLY, "a%20b<c"},
        {"é~-._", URL_ESCAPE_ASCII_URI_COMPONENT, "%C3%A9~-._"},
    };
    for (const Cas& c : cas) EXPECT_EQ(EncoderUrl(c.texte, c.drapeaux), c.attendu) << c.texte.toStdString();
    EXPECT_EQ(EncoderUrlFormulaire(QStringLiteral("a b&c")), QStringLiteral("a+b%26c"));
    // A literal "+" must become "%2B", since a bare "+" already stands for a space.
    EXPECT_EQ(EncoderUrlFormulaire(QStringLiteral("clé=x y+z")), QStringLiteral("cl%C3%A9%3Dx+y%2Bz"));
    EXPECT_THROW(EncoderUrl(QStringLiteral("x"), 0x1), Exception);
}
