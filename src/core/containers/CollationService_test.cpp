// The collation service and ICU management: French collation through ICU for the
// string lists and sets, the entry points, the interceptor and the comparers. Tests set the
// French locale themselves.
#include "core/containers/CollationService.h"
#include "core/containers/GestionIcu.h"
#include "core/containers/TypeEnsemble.h"
#include "core/containers/TypeListe.h"
#include <algorithm>
#include <cstdlib>
#include <random>
#include <gtest/gtest.h>
#include <unicode/ucol.h>
#include <vector>

using namespace WinLocale;

namespace {

const char16_t* U(const QString& s)
{
    return reinterpret_cast<const char16_t*>(s.utf16());
}

int32_t Cmp(uint32_t ALocale, uint32_t AFlags, const QString& a, const QString& b)
{
    return CompareStringW(ALocale, AFlags, U(a), int32_t(a.size()), U(b), int32_t(b.size()));
}

class Collation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The French locale, as the environment would give it.
        setenv("LC_ALL", "fr_FR.UTF-8", 1);
        DefinirLocaleUtilisateur(QString());
        ASSERT_EQ(NomLocaleUtilisateur(), QStringLiteral("fr_FR"));
    }
};

TEST_F(Collation, ListesEnOrdreFrancais)
{
    TypeListe<QString> l{QStringLiteral("f"), QStringLiteral("é"), QStringLiteral("e"), QStringLiteral("B"),
                         QStringLiteral("a"), QStringLiteral("É"), QStringLiteral("E"), QStringLiteral("b")};
    l.SortInPlace();
    EXPECT_EQ(std::vector<QString>(l.Vue().begin(), l.Vue().end()),
              (std::vector<QString>{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("e"),
                                    QStringLiteral("E"), QStringLiteral("é"), QStringLiteral("É"), QStringLiteral("f")}));
    EXPECT_FALSE(l.Unsorted());
    EXPECT_EQ(l.IndexOf(QStringLiteral("é")), 5);

    // Accents are weighed from the front in French of France: cote < coté < côte < côté.
    TypeListe<QString> accents{QStringLiteral("côté"), QStringLiteral("côte"), QStringLiteral("coté"),
                               QStringLiteral("cote")};
    accents.SortInPlace();
    EXPECT_TRUE(accents.IsEqual({QStringLiteral("cote"), QStringLiteral("coté"), QStringLiteral("côte"),
                                 QStringLiteral("côté")}));

    TypeListe<QString> ajouts;
    ajouts.Append(QStringLiteral("e"));
    ajouts.Append(QStringLiteral("é"));
    ajouts.Append(QStringLiteral("f"));
    EXPECT_FALSE(ajouts.Unsorted());   // e < é < f
    ajouts.Append(QStringLiteral("E"));
    EXPECT_TRUE(ajouts.Unsorted());
    EXPECT_THROW(TypeListe<QString>::ReassignComparator(nullptr), ENotSupportedException);
}

TEST_F(Collation, PointsDEntree)
{
    struct Cas { const char* a; const char* b; uint32_t flags; int32_t attendu; };
    const Cas cas[] = {
        {"e", "é", 0, CSTR_LESS_THAN},
        {"é", "f", 0, CSTR_LESS_THAN},
        {"a", "B", 0, CSTR_LESS_THAN},
        {"a", "A", 0, CSTR_LESS_THAN},
        {"a", "A", NORM_IGNORECASE, CSTR_EQUAL},
        {"é", "E", NORM_IGNORECASE, CSTR_GREATER_THAN},
        {"é", "E", NORM_IGNORECASE | NORM_IGNORENONSPACE, CSTR_EQUAL},
        {"é", "e", NORM_IGNORENONSPACE, CSTR_EQUAL},
        {"", "a", 0, CSTR_LESS_THAN},
        {"", "", 0, CSTR_EQUAL},
        {"abc", "abc", 0, CSTR_EQUAL},
        {"x2", "x10", SORT_DIGITSASNUMBERS, CSTR_LESS_THAN},
    };
    for (const Cas& c : cas) {
        const QString a = QString::fromUtf8(c.a), b = QString::fromUtf8(c.b);
        EXPECT_EQ(Cmp(LOCALE_USER_DEFAULT, c.flags, a, b), c.attendu) << c.a << " " << c.b << " " << c.flags;
        EXPECT_EQ(CompareStringEx(QString(), c.flags, U(a), int32_t(a.size()), U(b), int32_t(b.size())), c.attendu);
    }
    // A negative length is a zero-terminated buffer.
    EXPECT_EQ(CompareStringW(LOCALE_USER_DEFAULT, 0, u"abc", -1, u"abd", -1), CSTR_LESS_THAN);
    EXPECT_EQ(LCIDUtilisateur(), 0x040Cu);
    EXPECT_EQ(LocaleIcuDeLCID(0x0407), QStringLiteral("de_DE"));
    EXPECT_EQ(LCIDVersNomLocale(0x0407), QStringLiteral("de-DE"));
    EXPECT_EQ(LCIDVersNomLocale(LOCALE_USER_DEFAULT), QStringLiteral("fr-FR"));
    EXPECT_TRUE(EstLocaleInvariante(QStringLiteral("")));
    EXPECT_FALSE(EstLocaleInvariante(QString()));
    // Swedish puts ä after z; the French user's locale does not.
    const QString z = QStringLiteral("z"), ae = QStringLiteral("ä");
    EXPECT_EQ(CompareStringEx(QStringLiteral("sv-SE"), 0, U(ae), 1, U(z), 1), CSTR_GREATER_THAN);
    EXPECT_EQ(Cmp(LOCALE_USER_DEFAULT, 0, ae, z), CSTR_LESS_THAN);
    // the collators kept at hand for the user's locale follow a change of it, with flags or without
    EXPECT_EQ(Cmp(LOCALE_USER_DEFAULT, NORM_IGNORECASE, ae, z), CSTR_LESS_THAN);
    DefinirLocaleUtilisateur(QStringLiteral("sv_SE"));
    EXPECT_EQ(Cmp(LOCALE_USER_DEFAULT, NORM_IGNORECASE, ae, z), CSTR_GREATER_THAN);
    EXPECT_EQ(Cmp(LOCALE_USER_DEFAULT, 0, ae, z), CSTR_GREATER_THAN);
    DefinirLocaleUtilisateur(QString());
}

TEST_F(Collation, ComparateursEtIntercepteur)
{
    {
        RefPtr<TGestionIcu> sansIcu(NewObject<TGestionIcu>(false));
        EXPECT_FALSE(sansIcu->EstChargee());
        RefPtr<IComparateurChaines> c = sansIcu->CreerComparateur(ForceIcu::Secondaire, QStringLiteral("fr-FR"));
        EXPECT_NE(dynamic_cast<TComparateurChainesNatif*>(c.Get()), nullptr);
        EXPECT_EQ(c->Compare(QStringLiteral("a"), QStringLiteral("A")), 0);
        EXPECT_FALSE(IntercepteurCompareString());
    }
    RefPtr<TGestionIcu> icu(NewObject<TGestionIcu>(true));
    ASSERT_TRUE(icu->EstChargee());
    ASSERT_TRUE(IntercepteurCompareString());

    RefPtr<IComparateurChaines> primaire = icu->CreerComparateur(ForceIcu::Primaire, QStringLiteral("fr-FR"));
    EXPECT_NE(dynamic_cast<TComparateurChainesIcu*>(primaire.Get()), nullptr);
    EXPECT_EQ(primaire->Compare(QStringLiteral("côté"), QStringLiteral("COTE")), 0);
    EXPECT_EQ(primaire->Compare(QString(), QStringLiteral("a")), -1);   // empty first, without ICU
    RefPtr<IComparateurChaines> identique = icu->CreerComparateur(ForceIcu::Identique, 0x040Cu);
    EXPECT_EQ(identique->Compare(QStringLiteral("a"), QStringLiteral("A")), -1);
    EXPECT_EQ(identique->Compare(QStringLiteral("e"), QStringLiteral("é")), -1);

    // Through the interceptor: flags choose the comparer; a German LCID is served in French.
    struct Cas { uint32_t lcid; uint32_t flags; const char* a; const char* b; int32_t attendu; };
    const Cas cas[] = {
        {LOCALE_USER_DEFAULT, 0, "e", "é", CSTR_LESS_THAN},
        {LOCALE_USER_DEFAULT, NORM_IGNORECASE, "É", "é", CSTR_EQUAL},
        {LOCALE_USER_DEFAULT, NORM_IGNORECASE | NORM_IGNORENONSPACE, "Éte", "ete", CSTR_EQUAL},
        {0x0407, 0, "ä", "z", CSTR_LESS_THAN},
        {LOCALE_USER_DEFAULT, 0, "", "a", CSTR_LESS_THAN},
    };
    for (const Cas& c : cas) {
        const QString a = QString::fromUtf8(c.a), b = QString::fromUtf8(c.b);
        EXPECT_EQ(Cmp(c.lcid, c.flags, a, b), c.attendu) << c.a << " " << c.b;
    }
    // The string lists go through it too.
    TypeListe<QString> l{QStringLiteral("é"), QStringLiteral("f"), QStringLiteral("e")};
    l.SortInPlace();
    EXPECT_TRUE(l.IsEqual({QStringLiteral("e"), QStringLiteral("é"), QStringLiteral("f")}));

    icu = nullptr;   // removes the interceptor
    EXPECT_FALSE(IntercepteurCompareString());
    EXPECT_EQ(Cmp(LOCALE_USER_DEFAULT, 0, QStringLiteral("e"), QStringLiteral("é")), CSTR_LESS_THAN);
}

TEST_F(Collation, ComparateurPourLesListes)
{
    RefPtr<TGestionIcu> icu(NewObject<TGestionIcu>(false));
    auto c = ComparerDeChaines(icu->CreerComparateur(ForceIcu::Primaire, QStringLiteral("fr-FR")));
    EXPECT_EQ(c->Compare(QStringLiteral("é"), QStringLiteral("E")), 0);
}

} // namespace

namespace {

// Sort keys order texts as the comparison entry point does, for each strength the flags give;
// with an interceptor there are none.
TEST_F(Collation, ClesDeTriDansLOrdreDesComparaisons)
{
    const QStringList textes = {QString(), QStringLiteral("\u0301"), QStringLiteral("a"), QStringLiteral("A"),
                                QStringLiteral("à"), QStringLiteral("côte"), QStringLiteral("Côté"), QStringLiteral("cote"),
                                QStringLiteral("cœur"), QStringLiteral("coeur"), QStringLiteral("straße"),
                                QStringLiteral("STRASSE"), QStringLiteral("ılık"), QStringLiteral("ilik"),
                                QStringLiteral("jean-luc"), QStringLiteral("jeanluc"), QStringLiteral("z"),
                                QStringLiteral("élodie-cœur"), QStringLiteral("élodie-coeur")};
    for (uint32_t flags : {0u, NORM_IGNORECASE, NORM_IGNORECASE | NORM_IGNORENONSPACE, NORM_IGNORENONSPACE}) {
        std::vector<QByteArray> cles;
        for (const QString& t : textes) {
            QByteArray c;
            ASSERT_TRUE(CleTriUtilisateur(flags, t, c));
            cles.push_back(c);
        }
        // one array reused for every text (as indexes do), holding a longer key's bytes first and
        // shared with a copy each time: the same keys, and the copy keeps its bytes
        QByteArray reutilisee(300, 'x');
        for (qsizetype i = 0; i < textes.size(); ++i) {
            const QByteArray copie = reutilisee, avant = QByteArray(copie.constData(), copie.size());
            ASSERT_TRUE(CleTriUtilisateur(flags, textes[i], reutilisee));
            EXPECT_EQ(reutilisee.toHex(), cles[size_t(i)].toHex()) << flags << " " << textes[i].toStdString();
            EXPECT_EQ(copie, avant);
            if (i % 2) reutilisee = copie;   // every other text, the array is the copy's again
        }
        // an array whose first bytes were taken off has room ahead of its bytes: only the room
        // after them may hold the key (five bytes short of it here, the whole room would do)
        for (qsizetype i = 0; i < textes.size(); ++i) {
            const qsizetype longueur = cles[size_t(i)].size();
            if (longueur <= 5) continue;
            QByteArray decalee(longueur + 5, 'y');
            decalee.remove(0, 10);
            ASSERT_EQ(decalee.data_ptr().freeSpaceAtBegin(), 10);
            ASSERT_TRUE(CleTriUtilisateur(flags, textes[i], decalee));
            EXPECT_EQ(decalee.toHex(), cles[size_t(i)].toHex()) << flags << " " << textes[i].toStdString();
        }
        for (qsizetype i = 0; i < textes.size(); ++i)
            for (qsizetype j = 0; j < textes.size(); ++j) {
                const int32_t parCles = cles[size_t(i)] < cles[size_t(j)] ? CSTR_LESS_THAN
                                        : (cles[size_t(j)] < cles[size_t(i)] ? CSTR_GREATER_THAN : CSTR_EQUAL);
                EXPECT_EQ(parCles, Cmp(LOCALE_USER_DEFAULT, flags, textes[i], textes[j]))
                    << flags << " " << textes[i].toStdString() << " / " << textes[j].toStdString();
            }
    }
    RefPtr<TGestionIcu> icu(NewObject<TGestionIcu>(true));
    QByteArray c = "inchangée";
    EXPECT_FALSE(CleTriUtilisateur(NORM_IGNORECASE, QStringLiteral("a"), c));
    EXPECT_EQ(c, QByteArray("inchangée"));
}

// Keys of short ASCII and Latin-1 texts (made without ICU when every character allows it) order
// every pair of texts as ICU's comparison does, Latin-1 or not, in locales with and without
// contractions or letters of their own and under every strength and option the flags give.
TEST_F(Collation, ClesDeTextesLatin1DansLOrdreDIcu)
{
    QStringList textes;
    for (char16_t c = 0x20; c < 0x100; ++c) textes << QString(QChar(c));
    textes << QStringLiteral("Nom12") << QStringLiteral("nom12") << QStringLiteral("NOM12") << QStringLiteral("Nom2")
           << QStringLiteral("Nom10") << QStringLiteral("a b") << QStringLiteral("ab") << QStringLiteral("a-b")
           << QStringLiteral("a_b") << QStringLiteral("a.b") << QStringLiteral("a'b") << QStringLiteral("ab ")
           << QStringLiteral(" ab") << QStringLiteral("x9") << QStringLiteral("x10") << QStringLiteral("x010")
           << QStringLiteral("ch") << QStringLiteral("Ch") << QStringLiteral("ci") << QStringLiteral("hz")
           << QStringLiteral("aa") << QStringLiteral("Aa") << QStringLiteral("aA") << QStringLiteral("az")
           << QStringLiteral("å") << QStringLiteral("é") << QStringLiteral("a\tb") << QStringLiteral("a\u0001b")
           << QStringLiteral("élodie.bérénice123") << QStringLiteral("ELODIE.BERENICE123")
           << QStringLiteral("elodie.berenice123") << QStringLiteral("elodie.berenice124") << QString(63, u'z')
           << QString(64, u'a') << QString(64, u'A') << QString(65, u'a') << QString(64, u'a') + QStringLiteral("é")
           << QStringLiteral("aaa") << QStringLiteral("dzs") << QStringLiteral("dz") << QStringLiteral("ll")
           << QStringLiteral("françois") << QStringLiteral("FRANCOIS") << QStringLiteral("zoë") << QStringLiteral("zoe")
           << QStringLiteral("Zoé") << QStringLiteral("müller") << QStringLiteral("mueller") << QStringLiteral("muller")
           << QStringLiteral("straße") << QStringLiteral("strasse") << QStringLiteral("æble") << QStringLiteral("aeble")
           << QStringLiteral("øre") << QStringLiteral("ore") << QStringLiteral("år") << QStringLiteral("ar")
           << QStringLiteral("äz") << QStringLiteral("az") << QStringLiteral("ÿa") << QStringLiteral("þorn")
           << QStringLiteral("e\u0301a") << QStringLiteral("éa") << QStringLiteral("a\u00A0b") << QStringLiteral("œuvre")
           << QStringLiteral("oeuvre") << QString(64, u'é') << QString(65, u'é') << QStringLiteral("col·lega")
           << QStringLiteral("colllega") << QStringLiteral("L·L") << QStringLiteral("l4");
    for (const char* locale : {"fr_FR", "da_DK", "cs_CZ", "hu_HU", "sv_SE"}) {
        DefinirLocaleUtilisateur(QString::fromLatin1(locale));
        for (uint32_t flags : {0u, NORM_IGNORECASE, NORM_IGNORECASE | NORM_IGNORENONSPACE, NORM_IGNORENONSPACE,
                               NORM_IGNORESYMBOLS | NORM_IGNORECASE, NORM_IGNORECASE | SORT_DIGITSASNUMBERS}) {
            std::vector<QByteArray> cles;
            for (const QString& t : std::as_const(textes)) {
                QByteArray c;
                ASSERT_TRUE(CleTriUtilisateur(flags, t, c));
                cles.push_back(c);
            }
            for (qsizetype i = 0; i < textes.size(); ++i)
                for (qsizetype j = 0; j < textes.size(); ++j) {
                    const int k = cles[size_t(i)].compare(cles[size_t(j)]);
                    const int32_t parCles = k < 0 ? CSTR_LESS_THAN : (k > 0 ? CSTR_GREATER_THAN : CSTR_EQUAL);
                    ASSERT_EQ(parCles, Cmp(LOCALE_USER_DEFAULT, flags, textes[i], textes[j]))
                        << locale << " " << flags << " '" << textes[i].toStdString() << "' / '"
                        << textes[j].toStdString() << "'";
                }
        }
    }
}

// Without case, keys of texts with accented letters are ICU's own keys byte for byte: an accent
// at the start or the end, after and before runs of letters across the lengths where ICU's
// encoding of those runs changes, several accents, punctuation, digits and spaces beside them,
// and texts too long for keys made without ICU.
TEST_F(Collation, ClesDeTextesAccentuesSansCasseCommeIcu)
{
    QStringList textes = {QStringLiteral("Prénom"), QStringLiteral("Hélène"), QStringLiteral("Noël"),
                          QStringLiteral("JEAN-ÉDOUARD"), QStringLiteral("d'Été"), QStringLiteral("é 1"),
                          QStringLiteral("1é"), QStringLiteral("é.é"), QStringLiteral("éé"), QStringLiteral("ÉéÈè"),
                          QStringLiteral(" é"), QStringLiteral("é "), QStringLiteral("çà et là"), QStringLiteral("e\u0301"),
                          QStringLiteral("Ø-Å"), QStringLiteral("é_0"), QStringLiteral("x10é"), QStringLiteral("ß é")};
    for (const QChar c : QStringLiteral("éèêëàâäçîïôöùûüÿÉÀÇÅØñõ"))
        for (const int32_t avant : {0, 1, 2, 31, 32, 33, 34, 63})
            for (const int32_t apres : {0, 1, 2, 31, 32, 33, 34, 63})
                if (avant + 1 + apres <= 65) textes << QString(avant, u'b') + c + QString(apres, u'x');
    for (const char* locale : {"fr_FR", "da_DK", "cs_CZ", "sv_SE", "hu_HU"}) {
        DefinirLocaleUtilisateur(QString::fromLatin1(locale));
        for (const uint32_t flags : {NORM_IGNORECASE, NORM_IGNORECASE | SORT_DIGITSASNUMBERS}) {
            UErrorCode st = U_ZERO_ERROR;
            UCollator* icu = ucol_open(locale, &st);
            ucol_setAttribute(icu, UCOL_STRENGTH, UCOL_SECONDARY, &st);
            if (flags & SORT_DIGITSASNUMBERS) ucol_setAttribute(icu, UCOL_NUMERIC_COLLATION, UCOL_ON, &st);
            ASSERT_TRUE(U_SUCCESS(st));
            for (const QString& t : std::as_const(textes)) {
                QByteArray cle;
                ASSERT_TRUE(CleTriUtilisateur(flags, t, cle));
                uint8_t attendue[512];
                const int32_t n = ucol_getSortKey(icu, reinterpret_cast<const UChar*>(t.utf16()), int32_t(t.size()),
                                                  attendue, int32_t(sizeof attendue));
                ASSERT_EQ(cle.mid(1).toHex(' '), QByteArray(reinterpret_cast<const char*>(attendue), n).toHex(' '))
                    << locale << " " << flags << " '" << t.toStdString() << "'";
            }
            ucol_close(icu);
        }
    }
}

// Addresses and identifiers, whose '@', '-', '_' or '+' has a primary of two bytes in most
// locales: their keys are ICU's, byte for byte, beside digits, dots, both cases and accents,
// under the list's strength and the others.
TEST_F(Collation, ClesDAdressesCommeIcu)
{
    const QStringList textes = {QString(), QStringLiteral("@"), QStringLiteral("@@"), QStringLiteral("a@b"),
                                QStringLiteral("jean.dupont@ecole.fr"), QStringLiteral("Jean.Dupont@Ecole.FR"),
                                QStringLiteral("jean-dupont@ecole.fr"), QStringLiteral("jean_dupont@ecole.fr"),
                                QStringLiteral("jean+liste@ecole.fr"), QStringLiteral("12345@ecole.fr"),
                                QStringLiteral("0.1-2_3+4@5"), QStringLiteral("--__++"), QStringLiteral("-a"), QStringLiteral("a-"),
                                QStringLiteral("chloé.5894@ecole.fr"), QStringLiteral("ÉLÈVE@école.fr"), QStringLiteral("a @ b"),
                                QStringLiteral("x@") + QString(61, u'y'), QStringLiteral("x@") + QString(62, u'y'),
                                QStringLiteral("x@") + QString(63, u'y'), QStringLiteral("adam.1533@ecole.fr"),
                                QStringLiteral("adam.14605@ecole.fr"), QStringLiteral("adam@ecole.fr")};
    for (const char* locale : {"fr_FR", "da_DK", "cs_CZ"}) {
        DefinirLocaleUtilisateur(QString::fromLatin1(locale));
        for (const uint32_t flags : {NORM_IGNORECASE, 0u, NORM_IGNORECASE | NORM_IGNORESYMBOLS, NORM_IGNORECASE | SORT_DIGITSASNUMBERS}) {
            UErrorCode st = U_ZERO_ERROR;
            UCollator* icu = ucol_open(locale, &st);
            ucol_setAttribute(icu, UCOL_STRENGTH, flags & NORM_IGNORECASE ? UCOL_SECONDARY : UCOL_IDENTICAL, &st);
            if (flags & NORM_IGNORESYMBOLS) ucol_setAttribute(icu, UCOL_ALTERNATE_HANDLING, UCOL_SHIFTED, &st);
            if (flags & SORT_DIGITSASNUMBERS) ucol_setAttribute(icu, UCOL_NUMERIC_COLLATION, UCOL_ON, &st);
            ASSERT_TRUE(U_SUCCESS(st));
            QByteArray cle, cleLatin1;
            for (const QString& t : textes) {
                QByteArray attendue;
                if (!t.isEmpty()) {
                    uint8_t octets[512];
                    const int32_t n = ucol_getSortKey(icu, reinterpret_cast<const UChar*>(t.utf16()), int32_t(t.size()), octets,
                                                      int32_t(sizeof octets));
                    attendue = '\1' + QByteArray(reinterpret_cast<const char*>(octets), n);
                }
                ASSERT_TRUE(CleTriUtilisateur(flags, t, cle));
                EXPECT_EQ(cle.toHex(' '), attendue.toHex(' ')) << locale << " " << flags << " '" << t.toStdString() << "'";
                const QByteArray l1 = t.toLatin1();
                ASSERT_TRUE(CleTriUtilisateur(flags, QLatin1StringView(l1), cleLatin1));
                EXPECT_EQ(cleLatin1.toHex(' '), attendue.toHex(' ')) << "Latin-1 " << locale << " " << flags << " '" << t.toStdString() << "'";
            }
            ucol_close(icu);
        }
    }
    DefinirLocaleUtilisateur(QString());
}

// A character of a two-byte primary whose pairs with the other such characters are not all ICU's
// keys ('µ' in French at the lists' strength) is left to ICU alone: a text holding it takes ICU's
// key from ICU, while the texts of the other such characters ('@', '-', '_', '+') are still keyed
// without ICU, and every key is ICU's.
TEST_F(Collation, UnCaractereAPrimaireDoubleRefuseEstSeulLaisseAIcu)
{
    struct TCas
    {
        QString Texte;
        bool ParIcu;
    };
    const TCas cas[] = {
        {QStringLiteral("jean-dupont@ecole.fr"), false}, {QStringLiteral("a_b+c"), false}, {QStringLiteral("x @ y"), false},
        {QStringLiteral("@-_+"), false},  {QStringLiteral("\u00B5"), true}, {QStringLiteral("a \u00B5"), true},
        {QStringLiteral("\u00B5 b"), true}, {QStringLiteral("5\u00B5m@x"), true},
    };
    DefinirLocaleUtilisateur(QStringLiteral("fr_FR"));
    UErrorCode st = U_ZERO_ERROR;
    UCollator* icu = ucol_open("fr_FR", &st);
    ucol_setAttribute(icu, UCOL_STRENGTH, UCOL_SECONDARY, &st);
    ASSERT_TRUE(U_SUCCESS(st));
    QByteArray cle;
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Texte.toStdString());
        uint8_t octets[512];
        const int32_t n = ucol_getSortKey(icu, reinterpret_cast<const UChar*>(c.Texte.utf16()), int32_t(c.Texte.size()), octets,
                                          int32_t(sizeof octets));
        const QByteArray attendue = '\1' + QByteArray(reinterpret_cast<const char*>(octets), n);
        const QByteArray latin1 = c.Texte.toLatin1();
        for (const bool enLatin1 : {false, true}) {
            const uint64_t avant = NombreClesTriParIcu();
            ASSERT_TRUE(enLatin1 ? CleTriUtilisateur(NORM_IGNORECASE, QLatin1StringView(latin1), cle)
                                 : CleTriUtilisateur(NORM_IGNORECASE, c.Texte, cle));
            EXPECT_EQ(NombreClesTriParIcu() != avant, c.ParIcu) << (enLatin1 ? "Latin-1" : "UTF-16");
            EXPECT_EQ(cle.toHex(' '), attendue.toHex(' ')) << (enLatin1 ? "Latin-1" : "UTF-16");
        }
    }
    ucol_close(icu);
    DefinirLocaleUtilisateur(QString());
}

// A character beyond Latin-1 whose low byte is a letter keyed without ICU (U+0161, U+0153,
// U+0131), at every place of texts of every length up to the limit and past it: the key is
// ICU's, never the letter's, wherever the character falls among the units read a word at a time.
TEST_F(Collation, ClesDeTextesAvecUnCaractereHorsLatin1AChaquePlace)
{
    UErrorCode st = U_ZERO_ERROR;
    UCollator* icu = ucol_open("fr_FR", &st);
    ucol_setAttribute(icu, UCOL_STRENGTH, UCOL_SECONDARY, &st);
    ASSERT_TRUE(U_SUCCESS(st));
    QByteArray cle;
    for (const char16_t hors : {u'\u0161', u'\u0153', u'\u0131'}) {
        for (int32_t longueur = 1; longueur <= 66; ++longueur) {
            for (int32_t place = 0; place < longueur; ++place) {
                QString t(longueur, u'a');
                t[place] = QChar(hors);
                ASSERT_TRUE(CleTriUtilisateur(NORM_IGNORECASE, t, cle));
                uint8_t attendue[512];
                const int32_t n = ucol_getSortKey(icu, reinterpret_cast<const UChar*>(t.utf16()), int32_t(t.size()),
                                                  attendue, int32_t(sizeof attendue));
                ASSERT_EQ(cle.mid(1).toHex(' '), QByteArray(reinterpret_cast<const char*>(attendue), n).toHex(' '))
                    << int(hors) << " " << longueur << " " << place;
            }
        }
    }
    ucol_close(icu);
}

// Random texts of every kind (ASCII, Latin-1, accented letters and their combining forms, text
// beyond Latin-1, paired and lone surrogates, empty), keyed into one array reused as indexes do:
// each key is ICU's own key after 1, under each strength the flags give, and a text of Latin-1
// code units gives the same key whether read as Latin-1 or as UTF-16.
TEST_F(Collation, ClesDeTextesAuHasardCommeIcu)
{
    static const char16_t ascii[] = u" -'._09AZaz@";
    static const char16_t latin1[] = u"\u00A0\u00B7\u00C0\u00C5\u00C6\u00C7\u00D0\u00D7\u00DF\u00E9\u00F0\u00F8\u00FE\u00FF";
    static const char16_t accents[] = u"\u00E9\u00E8\u00EA\u00EB\u00E0\u00E7\u00C9\u00D6\u00FC\u0301\u0308";
    static const char16_t autres[] = u"\u0100\u0153\u0131\u0391\u0416\u05D0\u200B\u4E2D\uFB01\uFFFD";
    std::mt19937 alea(20261219);
    const auto tirer = [&alea](uint32_t AN) { return uint32_t(alea() % AN); };
    std::vector<QString> textes = {QString(), QStringLiteral("a")};
    for (int32_t i = 0; i < 400; ++i) {
        // mostly short texts of one or two kinds, some past the length keyed without ICU
        const int32_t longueur = tirer(8) == 0 ? 60 + int32_t(tirer(10)) : int32_t(tirer(20));
        const uint32_t sortes = 1 + tirer(63);
        QString t;
        while (t.size() < longueur) {
            const uint32_t sorte = tirer(6);
            if (!(sortes & (1u << sorte))) {
                t += QChar(char16_t(u'a' + tirer(26)));
                continue;
            }
            switch (sorte) {
            case 0: t += QChar(ascii[tirer(std::size(ascii) - 1)]); break;
            case 1: t += QChar(char16_t(0x20 + tirer(0xE0))); break;   // any Latin-1 code point
            case 2: t += QChar(latin1[tirer(std::size(latin1) - 1)]); break;
            case 3: t += QChar(accents[tirer(std::size(accents) - 1)]); break;
            case 4: t += QChar(autres[tirer(std::size(autres) - 1)]); break;
            default:
                if (tirer(2)) t += QStringLiteral("\U0001F600");
                else t += QChar(char16_t(tirer(2) ? 0xD83D : 0xDE00));   // a lone surrogate
            }
        }
        textes.push_back(t);
        // neighbours a comparison must tell apart: case, a prefix, one more letter
        if (i % 4 == 0) textes.insert(textes.end(), {t.toUpper(), t.left(t.size() / 2), t + u'a'});
    }
    for (const char* locale : {"fr_FR", "da_DK"}) {
        DefinirLocaleUtilisateur(QString::fromLatin1(locale));
        for (const uint32_t flags : {0u, NORM_IGNORECASE, NORM_IGNORECASE | NORM_IGNORENONSPACE, NORM_IGNORENONSPACE}) {
            // the collator as the service opens it for these flags
            UErrorCode st = U_ZERO_ERROR;
            UCollator* icu = ucol_open(locale, &st);
            UColAttributeValue force = UCOL_IDENTICAL;
            if (flags & NORM_IGNORENONSPACE) {
                force = UCOL_PRIMARY;
                if (!(flags & NORM_IGNORECASE)) ucol_setAttribute(icu, UCOL_CASE_LEVEL, UCOL_ON, &st);
            } else if (flags & NORM_IGNORECASE) {
                force = UCOL_SECONDARY;
            }
            ucol_setAttribute(icu, UCOL_STRENGTH, force, &st);
            ASSERT_TRUE(U_SUCCESS(st));
            QByteArray cle, cleLatin1;
            for (const QString& t : textes) {
                ASSERT_TRUE(CleTriUtilisateur(flags, t, cle));
                QByteArray attendue;
                if (!t.isEmpty()) {
                    uint8_t octets[1024];
                    const int32_t n = ucol_getSortKey(icu, reinterpret_cast<const UChar*>(t.utf16()), int32_t(t.size()),
                                                      octets, int32_t(sizeof octets));
                    ASSERT_LE(n, int32_t(sizeof octets));
                    attendue = '\1' + QByteArray(reinterpret_cast<const char*>(octets), n);
                }
                ASSERT_EQ(cle.toHex(' '), attendue.toHex(' '))
                    << locale << " " << flags << " '" << t.toStdString() << "'";
                if (std::all_of(t.begin(), t.end(), [](QChar c) { return c.unicode() < 0x100; })) {
                    const QByteArray l1 = t.toLatin1();
                    ASSERT_TRUE(CleTriUtilisateur(flags, QLatin1StringView(l1), cleLatin1));
                    ASSERT_EQ(cleLatin1.toHex(' '), attendue.toHex(' '))
                        << "Latin-1 " << locale << " " << flags << " '" << t.toStdString() << "'";
                }
            }
            // the comparisons, which take the keys' way for short Latin-1 texts, in ICU's order
            const auto signe = [](int32_t v) { return (v > 0) - (v < 0); };
            for (size_t i = 0; i < textes.size(); ++i) {
                for (const size_t j : {(i + 1) % textes.size(), (i + 2) % textes.size(), size_t(tirer(uint32_t(textes.size())))}) {
                    const QString& a = textes[i];
                    const QString& b = textes[j];
                    const int32_t attendu = a.isEmpty() || b.isEmpty()
                        ? signe(int32_t(a.size()) - int32_t(b.size()))
                        : signe(ucol_strcoll(icu, reinterpret_cast<const UChar*>(a.utf16()), int32_t(a.size()),
                                             reinterpret_cast<const UChar*>(b.utf16()), int32_t(b.size())));
                    ASSERT_EQ(Cmp(LOCALE_USER_DEFAULT, flags, a, b) - CSTR_EQUAL, attendu)
                        << locale << " " << flags << " '" << a.toStdString() << "' '" << b.toStdString() << "'";
                }
            }
            ucol_close(icu);
        }
    }
    RefPtr<TGestionIcu> intercepteur(NewObject<TGestionIcu>(true));
    QByteArray c = "inchangée";
    EXPECT_FALSE(CleTriUtilisateur(NORM_IGNORECASE, QLatin1StringView("a"), c));
    EXPECT_EQ(c, QByteArray("inchangée"));
}

} // namespace

// The keys made without ICU for short Latin-1 texts are ICU's own, byte for byte, for every
// Latin-1 character alone and for every pair of them, in locales with contractions ("aa", "ch")
// and under each strength whose keys the service makes without ICU: a character taken for those
// keys while it gives ICU another key beside some other character would show here.
TEST_F(Collation, ClesDeChaqueCaractereEtPaireLatin1CommeIcu)
{
    const auto collateur = [](const char* ALocale, uint32_t AFlags) {
        UErrorCode st = U_ZERO_ERROR;
        UCollator* icu = ucol_open(ALocale, &st);
        UColAttributeValue force = UCOL_IDENTICAL;
        if (AFlags & NORM_IGNORECASE) force = UCOL_SECONDARY;
        else if (AFlags & NORM_IGNORESYMBOLS) force = UCOL_TERTIARY;
        ucol_setAttribute(icu, UCOL_STRENGTH, force, &st);
        if (AFlags & NORM_IGNORESYMBOLS) ucol_setAttribute(icu, UCOL_ALTERNATE_HANDLING, UCOL_SHIFTED, &st);
        if (AFlags & SORT_DIGITSASNUMBERS) ucol_setAttribute(icu, UCOL_NUMERIC_COLLATION, UCOL_ON, &st);
        EXPECT_TRUE(U_SUCCESS(st));
        return icu;
    };
    const auto cleIcu = [](UCollator* AIcu, const char16_t* ATexte, int32_t ALongueur) {
        uint8_t octets[512];
        const int32_t n = ucol_getSortKey(AIcu, reinterpret_cast<const UChar*>(ATexte), ALongueur, octets, int32_t(sizeof octets));
        return '\1' + QByteArray(reinterpret_cast<const char*>(octets), n);
    };
    struct TCas
    {
        const char* Locale;
        uint32_t Flags;
        bool Paires;
    };
    const TCas cas[] = {
        {"fr_FR", NORM_IGNORECASE, true},
        {"fr_FR", NORM_IGNORECASE | NORM_IGNORESYMBOLS, true},
        {"fr_FR", NORM_IGNORECASE | SORT_DIGITSASNUMBERS, false},
        {"fr_FR", 0, false},
        {"da_DK", NORM_IGNORECASE, true},
        {"cs_CZ", NORM_IGNORECASE, true},
        {"sv_SE", NORM_IGNORESYMBOLS, false},
    };
    QByteArray cle;
    for (const TCas& c : cas) {
        DefinirLocaleUtilisateur(QString::fromLatin1(c.Locale));
        UCollator* icu = collateur(c.Locale, c.Flags);
        for (char16_t a = 1; a < 0x100; ++a) {
            ASSERT_TRUE(CleTriUtilisateur(c.Flags, QString(QChar(a)), cle));
            ASSERT_EQ(cle.toHex(' '), cleIcu(icu, &a, 1).toHex(' ')) << c.Locale << " " << c.Flags << " " << int(a);
            if (!c.Paires || a < 0x20) continue;
            for (char16_t b = 0x20; b < 0x100; ++b) {
                const char16_t paire[2] = {a, b};
                ASSERT_TRUE(CleTriUtilisateur(c.Flags, QString(reinterpret_cast<const QChar*>(paire), 2), cle));
                ASSERT_EQ(cle.toHex(' '), cleIcu(icu, paire, 2).toHex(' ')) << c.Locale << " " << c.Flags << " " << int(a) << " " << int(b);
            }
        }
        ucol_close(icu);
    }
    DefinirLocaleUtilisateur(QString());
}
