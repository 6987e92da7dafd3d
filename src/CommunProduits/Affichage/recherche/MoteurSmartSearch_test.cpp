#include "CommunProduits/Affichage/recherche/MoteurSmartSearch.h"

#include "core/containers/CollationService.h"
#include "core/text/UtilitairesChaines.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

TSourcesSmartSearch Sources(const QStringList& ATextes)
{
    TSourcesSmartSearch s;
    s.Textes = ATextes;
    for (qsizetype i = 0; i < ATextes.size(); ++i) s.Objets.append(reinterpret_cast<TObject*>(quintptr(i + 1)));
    return s;
}

QString Masque(const TResultInfo& R)
{
    QString m;
    for (int32_t i = 0; i < R.FWordMask.Count(); ++i) m += QChar(u'0' + R.FWordMask[i]);
    return m;
}

} // namespace

TEST(MoteurSmartSearch, RanksWholeContiguousAndScatteredMatches)
{
    auto s = Sources({QStringLiteral("Marne"), QStringLiteral("MARNE"), QStringLiteral("Haute Marne"),
                      QStringLiteral("Mayenne")});
    TSearchResults r;
    ChercherResultats(s, QStringLiteral("marne"), TypeSearchDepth::sdPosIndependant, 8, r);
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0].FString, QStringLiteral("MARNE"));
    EXPECT_EQ(r[0].FMatchType, TMatchType::mtPerfect);
    EXPECT_EQ(r[0].FMatchLevel, 100);
    EXPECT_EQ(Masque(r[0]), QStringLiteral("11111"));
    EXPECT_EQ(r[1].FString, QStringLiteral("Marne"));
    EXPECT_EQ(r[1].FMatchLevel, 99);
    EXPECT_EQ(r[1].FObject, reinterpret_cast<TObject*>(quintptr(1)));
    EXPECT_EQ(r[2].FString, QStringLiteral("Haute Marne"));
    EXPECT_EQ(r[2].FMatchType, TMatchType::mtMediumPos);
    EXPECT_EQ(r[2].FMatchLevel, 43);
    EXPECT_EQ(Masque(r[2]), QStringLiteral("00000011111"));
}

TEST(MoteurSmartSearch, WordsOutOfOrderOnlyAtTheIndependentDepth)
{
    auto s = Sources({QStringLiteral("Haute Marne")});
    TSearchResults r;
    ChercherResultats(s, QStringLiteral("marne haute"), TypeSearchDepth::sdPosIndependant, 8, r);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].FMatchLevel, -58);
    EXPECT_EQ(r[0].FMatchType, TMatchType::mtLow);
    EXPECT_EQ(Masque(r[0]), QStringLiteral("11111011111"));
    for (const TypeSearchDepth d : {TypeSearchDepth::sdPosDependant, TypeSearchDepth::sdExactContains}) {
        ChercherResultats(s, QStringLiteral("marne haute"), d, 8, r);
        EXPECT_TRUE(r.isEmpty());
    }
    // in order, separated by other words: found at both depths that run the second pass
    auto t = Sources({QStringLiteral("Saint Jean de Luz")});
    ChercherResultats(t, QStringLiteral("saint luz"), TypeSearchDepth::sdPosDependant, 8, r);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].FMatchLevel, -(1 + 15));
    // a word used twice needs two occurrences
    auto u = Sources({QStringLiteral("Le Mans"), QStringLiteral("Mans le Mans")});
    ChercherResultats(u, QStringLiteral("mans le mans"), TypeSearchDepth::sdPosIndependant, 8, r);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].FString, QStringLiteral("Mans le Mans"));
}

TEST(MoteurSmartSearch, CaseAndDiacriticsIgnoredLateMatchesInTheSecondPass)
{
    struct Cas
    {
        QString Source, Texte;
        int32_t Niveau;
        TMatchType Type;
    };
    const QString loin = QString(49, u'x') + QStringLiteral(" ABC");   // "ABC" at 51
    const Cas cas[] = {
        {QStringLiteral("École"), QStringLiteral("ecole"), 99, TMatchType::mtPerfect},
        {QStringLiteral("ÉCOLE"), QStringLiteral("école"), 99, TMatchType::mtPerfect},
        {QStringLiteral("Saint-Étienne"), QStringLiteral("etienne"), 50 - 7, TMatchType::mtMediumPos},
        {QStringLiteral("Çà et là"), QStringLiteral("ca et la"), 99, TMatchType::mtPerfect},
        {loin, QStringLiteral("abc"), -51, TMatchType::mtLow},
        // typed runs of spaces: the words are joined by one
        {QStringLiteral("Haute Marne"), QStringLiteral("haute   marne"), 49, TMatchType::mtMediumPos},
    };
    for (const Cas& c : cas) {
        auto s = Sources({c.Source});
        TSearchResults r;
        ChercherResultats(s, c.Texte, TypeSearchDepth::sdPosIndependant, 8, r);
        ASSERT_EQ(r.size(), 1) << c.Source.toStdString();
        EXPECT_EQ(r[0].FMatchLevel, c.Niveau) << c.Source.toStdString();
        EXPECT_EQ(r[0].FMatchType, c.Type) << c.Source.toStdString();
    }
    // no second pass once the first found enough
    auto s = Sources({loin});
    TSearchResults r;
    ChercherResultats(s, QStringLiteral("abc"), TypeSearchDepth::sdPosIndependant, 0, r);
    EXPECT_TRUE(r.isEmpty());
}

TEST(MoteurSmartSearch, WordsAndOrderOfEqualLevels)
{
    EXPECT_EQ(MotsDelimites(QStringLiteral("  un\tdeux  \"trois quatre\" ")),
              QStringList({QStringLiteral("un"), QStringLiteral("deux"), QStringLiteral("trois quatre")}));
    EXPECT_TRUE(MotsDelimites(QStringLiteral("   ")).isEmpty());
    EXPECT_EQ(CompareText(QStringLiteral("abc"), QStringLiteral("ABC")), 0);
    EXPECT_LT(CompareText(QStringLiteral("ABC"), QStringLiteral("abd")), 0);
    // only a to z fold: "é" (U+00E9) comes after "Z"
    EXPECT_GT(CompareText(QStringLiteral("é"), QStringLiteral("z")), 0);
    auto s = Sources({QStringLiteral("b marne"), QStringLiteral("A marne"), QStringLiteral("c marne")});
    TSearchResults r;
    ChercherResultats(s, QStringLiteral("marne"), TypeSearchDepth::sdPosIndependant, 8, r);
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0].FString, QStringLiteral("A marne"));
    EXPECT_EQ(r[1].FString, QStringLiteral("b marne"));
    EXPECT_EQ(r[2].FString, QStringLiteral("c marne"));
}

TEST(MoteurSmartSearch, NormalisedCopyRebuiltOnlyWhenItsCountDiffers)
{
    auto s = Sources({QStringLiteral("Marne")});
    TSearchResults r;
    ChercherResultats(s, QStringLiteral("marne"), TypeSearchDepth::sdPosIndependant, 8, r);
    ASSERT_EQ(s.Normalisees, QStringList{QStringLiteral("MARNE")});
    s.Textes[0] = QStringLiteral("Aisne");   // same count: the stored copy is used
    ChercherResultats(s, QStringLiteral("marne"), TypeSearchDepth::sdPosIndependant, 8, r);
    EXPECT_EQ(r.size(), 1);
    s.Normalisees.clear();
    ChercherResultats(s, QStringLiteral("marne"), TypeSearchDepth::sdPosIndependant, 8, r);
    EXPECT_TRUE(r.isEmpty());
}

// Plain ASCII texts take a short way: it must give what the locale's capitals without accents give.
TEST(MoteurSmartSearch, NormalisationAsciiCommeLaLocale)
{
    QString ascii;
    for (char16_t c = 1; c < 0x80; ++c) ascii += QChar(c);
    const QStringList textes{ascii, QStringLiteral("ville i"), QStringLiteral("Michel 999 u7 \"x\""), QString(),
                             QStringLiteral("été à Noël"), QStringLiteral("MICHEL 12"), QStringLiteral("noël"),
                             QStringLiteral("ABC été"), QStringLiteral("i")};
    for (const char* nom : {"fr_FR", "tr_TR", "lt_LT", "en_US"}) {
        DefinirLocaleUtilisateur(QString::fromLatin1(nom));
        const QLocale locale(NomLocaleUtilisateur());
        for (const QString& t : textes)
            EXPECT_EQ(NormaliserSmartSearch(t), SupprimerAccents(locale.toUpper(t))) << nom << " " << t.toStdString();
    }
    DefinirLocaleUtilisateur(QString());
}

// The source positions of each case are those Python's unicodedata gives: upper case, NFD,
// marks U+0300 to U+036F dropped, NFC, character by character; a combining mark goes with
// the letter before it.
TEST(MoteurSmartSearch, HighlightLandsOnTheSourceLettersThatMatched)
{
    using P = QList<QPair<int32_t, int32_t>>;
    struct Cas
    {
        const char16_t* Source;
        const char16_t* Recherche;
        P Plages;
    };
    const Cas cas[] = {
        // "ß" is "SS": "Marne" stays under "Marne", not one letter to the left
        {u"Rue de la Straße Marne", u"Straße Marne", {{10, 21}}},
        {u"Rue de la Straße Marne", u"marne", {{17, 21}}},
        {u"Grande Straße", u"strasse", {{7, 12}}},
        {u"Grande Straße", u"stras", {{7, 11}}},
        // the ligature "ﬁ" is "FI": one source letter for two
        {u"Le ﬁchier joint", u"fichier", {{3, 8}}},
        {u"Le ﬁchier joint", u"joint", {{10, 14}}},
        // a decomposed "É": the letter and its accent, then "cole"
        {u"E\u0301cole Jean Moulin", u"école", {{0, 5}}},
        {u"E\u0301cole Jean Moulin", u"moulin", {{12, 17}}},
        {u"Ærø Sud", u"ærø", {{0, 2}}},
        // two words out of order, each under its own letters
        {u"Straße de l'E\u0301cole", u"ecole strasse", {{0, 5}, {12, 17}}},
    };
    for (const Cas& c : cas) {
        const QString source = QString::fromUtf16(c.Source);
        auto s = Sources({source});
        TSearchResults r;
        ChercherResultats(s, QString::fromUtf16(c.Recherche), TypeSearchDepth::sdPosIndependant, 8, r);
        ASSERT_EQ(r.size(), 1) << source.toStdString();
        std::vector<bool> marques;
        for (int32_t k = 0; k < r[0].FWordMask.Count(); ++k) marques.push_back(r[0].FWordMask[k] == 1);
        EXPECT_EQ(PlagesDansSource(source, marques), c.Plages)
            << source.toStdString() << " / " << QString::fromUtf16(c.Recherche).toStdString();
    }
}

// Where a word lies in a line: the first of its places, at the line's very end too, and never
// past it; a word that starts twice over ("mmic" in "mmmic") is found at its second try.
TEST(MoteurSmartSearch, AWordIsFoundAtItsFirstPlaceUpToTheLinesEnd)
{
    struct Cas { const char* ligne; const char* texte; int32_t niveau; const char* masque; };
    const Cas cas[] = {
        {"abc mic", "mic", 45, "0000111"},
        {"mmmic", "mmic", 48, "01111"},
        {"mi", "mic", 0, nullptr},
        {"michel mic", "mic", 49, "1110000000"},
        {"xmimic", "mic", 46, "000111"},
        {"mic", "mic", 99, "111"},
    };
    for (const Cas& c : cas) {
        auto s = Sources({QString::fromUtf8(c.ligne)});
        TSearchResults r;
        ChercherResultats(s, QString::fromUtf8(c.texte), TypeSearchDepth::sdExactContains, 8, r);
        if (!c.masque) {
            EXPECT_TRUE(r.isEmpty()) << c.ligne;
            continue;
        }
        ASSERT_EQ(r.size(), 1) << c.ligne;
        EXPECT_EQ(r[0].FMatchLevel, c.niveau) << c.ligne;
        EXPECT_EQ(Masque(r[0]), QString::fromUtf8(c.masque)) << c.ligne;
    }
}

// Equal stretches are passed several characters at a time: the order must stay the one of
// each character's capital, wherever the first difference falls.
TEST(MoteurSmartSearch, CompareTextWhereverTheFirstDifferenceFalls)
{
    struct Cas { const char* a; const char* b; int32_t signe; };
    const Cas cas[] = {
        {"abcdefgh", "ABCDEFGH", 0}, {"abcdEFGh", "ABCDefgi", -1}, {"abcdefgz", "abcdefga", 1},
        {"abcd", "abcde", -1},       {"abcdefghi", "abcdefgh", 1}, {"abc", "abd", -1},
        // '_' and '[' come after the capitals, before the small letters.
        {"abcd_", "abcda", 1},       {"", "", 0},                   {"abcdefgh[", "ABCDEFGHa", 1},
    };
    for (const Cas& c : cas) {
        const int32_t r = CompareText(QString::fromUtf8(c.a), QString::fromUtf8(c.b));
        EXPECT_EQ((r > 0) - (r < 0), c.signe) << c.a << " " << c.b;
        const int32_t inverse = CompareText(QString::fromUtf8(c.b), QString::fromUtf8(c.a));
        EXPECT_EQ((inverse > 0) - (inverse < 0), -c.signe) << c.b << " " << c.a;
    }
}

// A plain ASCII line is searched in place, its small letters read as capitals: each line must
// match where its normalised form does, at the same level and on the same characters, the
// characters next to the letters' ranges (@ [ ` {) included, a line of any length (the reads
// go several characters at a time) and lines that are not ASCII beside them.
TEST(MoteurSmartSearch, AsciiLinesMatchWhereTheirNormalisedFormDoes)
{
    const QStringList lignes{QStringLiteral("Dupont 12"), QStringLiteral("dUPONT"), QStringLiteral("a@b"),
                             QStringLiteral("a`b"), QStringLiteral("[x] {y}"), QStringLiteral("xxxxxxxxxxxxm"),
                             QStringLiteral("xxxxxxxxxxxM"), QStringLiteral("mxxxxxxx"), QStringLiteral("Émile m"),
                             QStringLiteral("MICHEL 9"), QStringLiteral("zzzzmic zzzzmic"), QStringLiteral("m"),
                             QString(), QStringLiteral("\"Michel 9\" 12/03/2020")};
    const QStringList textes{QStringLiteral("dup"),  QStringLiteral("DUPONT"), QStringLiteral("@"),
                             QStringLiteral("`"),    QStringLiteral("["),      QStringLiteral("{y"),
                             QStringLiteral("a@b"),  QStringLiteral("m"),      QStringLiteral("xm"),
                             QStringLiteral("emile"), QStringLiteral("mic"),   QStringLiteral("michel 9"),
                             QStringLiteral("2/0"),  QStringLiteral("\"m")};
    for (const QString& texte : textes) {
        const QString T = NormaliserSmartSearch(texte);
        const QString J = MotsDelimites(T).join(u' ');
        auto s = Sources(lignes);
        TSearchResults r;
        ChercherResultats(s, texte, TypeSearchDepth::sdExactContains, 100, r);
        // What the definition gives from each line's normalised form.
        QStringList attendus, obtenus;
        for (qsizetype i = 0; i < lignes.size(); ++i) {
            const QString N = NormaliserSmartSearch(lignes[i]);
            const qsizetype p = N.indexOf(J) + 1;
            if (N == T) attendus << QStringLiteral("%1:%2:%3").arg(i).arg(lignes[i] == T ? 100 : 99).arg(QString(N.size(), u'1'));
            else if (p > 0 && p < 50)
                attendus << QStringLiteral("%1:%2:%3").arg(i).arg(50 - p).arg(QString(p - 1, u'0') + QString(J.size(), u'1')
                                                                           + QString(N.size() - p + 1 - J.size(), u'0'));
        }
        for (const TResultInfo& x : r)
            obtenus << QStringLiteral("%1:%2:%3").arg(quintptr(x.FObject) - 1).arg(x.FMatchLevel).arg(Masque(x));
        attendus.sort();
        obtenus.sort();
        EXPECT_EQ(obtenus.join(u' ').toStdString(), attendus.join(u' ').toStdString()) << texte.toStdString();
    }
}
