/*
 * Checks the hexadecimal and Base64 conversions, the text form of byte sets, and the drawing and
 * checking of random strings. Most tests run a table of cases through one function and print the
 * input on failure. The set tests build their expected values with a shared helper, while the
 * random ones repeat their draws, since a single draw could pass by luck.
 */
#include "core/Exception.h"
#include "core/text/Codages.h"
#include "core/text/CustomCodage.h"
#include "core/text/EncodageSetOf.h"
#include <gtest/gtest.h>
#include <QSet>
#include <initializer_list>
#include <vector>

namespace {
// Members must lie in 0 to 255: the cast would wrap a larger one.
TypeSetOf Ensemble(const std::vector<int>& AMembres)
{
    TypeSetOf s;
    for (int m : AMembres) s.Inclure(uint8_t(m));
    return s;
}
} // namespace

TEST(Codages, Hexadecimal)
{
    // Each byte has a zero half, so a dropped leading zero or swapped halves would show.
    const uint8_t octets[] = {0x0F, 0xA0};
    EXPECT_EQ(OctetsVersHexa(octets, 2, true), QStringLiteral("0FA0"));
    EXPECT_EQ(OctetsVersHexa(octets, 2, false), QStringLiteral("0fa0"));
    EXPECT_EQ(OctetsVersHexa(octets, 0, true), QString());

    struct Cas { const char16_t* texte; int32_t longueur; bool attendu; };
    // The length must match exactly: a missing digit or a trailing space is refused, while an
    // empty text is right for zero bytes. Mixed case passes.
    for (const Cas& c : std::vector<Cas>{{u"0fA0", 2, true}, {u"0fa", 2, false}, {u"0G", 1, false}, {u"", 0, true},
                                         {u"0fa0 ", 2, false}, {u"é0", 1, false}}) {
        uint8_t lu[4] = {};
        EXPECT_EQ(TryHexaVersOctets(c.texte, lu, c.longueur), c.attendu) << QString::fromUtf16(c.texte).toStdString();
    }
    uint8_t lu[2] = {0, 0};
    EXPECT_FALSE(TryHexaVersOctets(u"ABzz", lu, 2));
    EXPECT_EQ(lu[0], 0xAB);   // written before the bad pair
    try {
        HexaVersOctets(u"0G", lu, 1);
        // Reached when nothing was thrown, which would otherwise let the test pass.
        ADD_FAILURE();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Valeur héxadécimale incorrecte"));
    }
    uint8_t v = 0;
    EXPECT_TRUE(ValeurChiffreHexa(u'f', v));
    EXPECT_EQ(v, 15);
    EXPECT_FALSE(ValeurChiffreHexa(u'g', v));

    // 24 bytes divide by three, so this result has no padding; the 7 bytes of the next one leave a
    // single byte over and end in "==".
    EXPECT_EQ(EncoderBase64Ansi(QStringLiteral("utilisateur:mot de passe")), QStringLiteral("dXRpbGlzYXRldXI6bW90IGRlIHBhc3Nl"));
    EXPECT_EQ(EncoderBase64Ansi(QStringLiteral("élève:€")), QStringLiteral("6WzodmU6gA=="));   // ANSI bytes E9 6C E8 76 65 3A 80
}

TEST(Codages, TexteDEnsembles)
{
    struct Cas { std::vector<int> membres; const char* texte; };
    // A run of neighbours is written as a range, even when it has two members. The cases with 0,
    // 255 and 63 to 65 probe the ends of the set and the passage from one group of 64 members to
    // the next.
    const std::vector<Cas> cas = {{{}, "[]"}, {{0}, "[0]"}, {{254, 255}, "[254..255]"}, {{7, 8}, "[7..8]"},
                                  {{3, 4, 5, 9}, "[3..5,9]"}, {{0, 2, 4}, "[0,2,4]"}, {{255}, "[255]"},
                                  {{0, 1, 2, 63, 64, 65, 200}, "[0..2,63..65,200]"}};
    for (const Cas& c : cas) {
        QString texte;
        EXPECT_TRUE(TEncodageSetOf::EncoderSetOfEnCHaine(texte, Ensemble(c.membres)));
        EXPECT_EQ(texte, QString::fromUtf8(c.texte));
        TypeSetOf relu;
        // Reading the text back must give the same set, so both directions are tied together.
        EXPECT_TRUE(TEncodageSetOf::DecoderChaineEnSetOf(texte, relu)) << c.texte;
        EXPECT_EQ(relu, Ensemble(c.membres)) << c.texte;
    }
    // The full set is one range that runs up to the largest byte value, where a byte-sized counter
    // would wrap.
    TypeSetOf tous;
    for (int m = 0; m < 256; ++m) tous.Inclure(uint8_t(m));
    QString texte;
    TEncodageSetOf::EncoderSetOfEnCHaine(texte, tous);
    EXPECT_EQ(texte, QStringLiteral("[0..255]"));
}

TEST(Codages, LectureDEnsembles)
{
    struct Cas { const char16_t* texte; bool compris; std::vector<int> membres; };
    // Values are reduced to a byte: 300 becomes 300 - 256 = 44, and -1 becomes 255. "$10" and
    // "0x11" are read as hexadecimal, 16 and 17. A reversed range is understood but adds nothing.
    // On an error the members read before it stay, as in "[1,,2]", which leaves 1. Spaces are
    // accepted around "2,4" but not before "..", and "[ ]" is refused although "[]" is the empty
    // set.
    const std::vector<Cas> cas = {
        {u" [ 2,4 ] ", true, {2, 4}},  {u"[]", true, {}},          {u"[1,,2]", false, {1}},
        {u"[1..2..3]", false, {}},     {u"[5..3]", true, {}},      {u"1,2", false, {}},
        {u"[300]", true, {44}},        {u"[1, 3..5]", true, {1, 3, 4, 5}},
        {u"[1 ..5]", false, {}},       {u"[$10,0x11,-1]", true, {16, 17, 255}},
        {u"[1,x,2]", false, {1}},      {u"[", false, {}},          {u"]", false, {}},
        {u"[99999999999]", false, {}}, {u"[ ]", false, {}},
    };
    for (const Cas& c : cas) {
        // Starts with a member that no case expects: it must be gone afterwards, even when the
        // text is refused.
        TypeSetOf s = Ensemble({100});
        EXPECT_EQ(TEncodageSetOf::DecoderChaineEnSetOf(c.texte, s), c.compris) << QString::fromUtf16(c.texte).toStdString();
        EXPECT_EQ(s, Ensemble(c.membres)) << QString::fromUtf16(c.texte).toStdString();
    }
}

TEST(Codages, ChainesAleatoires)
{
    using C = TypeClasseCaracteres;
    for (int essai = 0; essai < 50; ++essai) {
        // Eight different characters out of a pool of eight: each digit from 2 to 9 has to come
        // out once.
        const QString chiffres = TCustomCodage::GetRandomString(8, true, {C::ccChiffres}, {});
        EXPECT_EQ(chiffres.size(), 8);
        EXPECT_EQ(QSet<QChar>(chiffres.begin(), chiffres.end()).size(), 8);
        for (const QChar c : chiffres) EXPECT_TRUE(QStringLiteral("23456789").contains(c));

        // Three places for two mandatory classes: each must appear, which leaves one place free.
        const QString mot = TCustomCodage::GetRandomString(3, false, {C::ccMinuscules}, {C::ccChiffres, C::ccSpeciaux});
        EXPECT_EQ(mot.size(), 3);
        EXPECT_TRUE(std::any_of(mot.begin(), mot.end(), [](QChar c) { return QStringLiteral("23456789").contains(c); })) << mot.toStdString();
        EXPECT_TRUE(std::any_of(mot.begin(), mot.end(), [](QChar c) { return QStringLiteral("&$*%!?#@+=").contains(c); })) << mot.toStdString();

        // At most two upper-case letters: once the only mandatory class is spent, generation ends.
        const QString limite = TCustomCodage::GetRandomString(10, false, {}, {C::ccMajuscules}, {-1, -1, -1, 2, -1});
        // The limit of the class wins over the requested length of ten.
        EXPECT_EQ(limite.size(), 2);
    }
    // Every drawable character shows up: the draw covers the whole pool.
    QSet<QChar> vus;
    // 2000 draws for 46 characters: with an even draw, the chance of missing one is negligible.
    for (int i = 0; i < 200; ++i)
        for (const QChar c : TCustomCodage::GetRandomString(10, false, {C::ccLettres}, {})) vus.insert(c);
    // The 52 letters less six that are not drawn; two of those are checked by name below.
    EXPECT_EQ(vus.size(), 46);
    EXPECT_FALSE(vus.contains(u'l') || vus.contains(u'O'));

    // Nine different digits cannot come from a pool of eight. The next call has no class to draw
    // from, which is an error for one character but not for none.
    EXPECT_THROW(TCustomCodage::GetRandomString(9, true, {C::ccChiffres}, {}), EArgumentException);
    EXPECT_THROW(TCustomCodage::GetRandomString(1, false, {}, {}), EArgumentException);
    EXPECT_EQ(TCustomCodage::GetRandomString(0, false, {}, {}), QString());
}

TEST(Codages, VerifierString)
{
    using C = TypeClasseCaracteres;
    // The inputs come first, then the expected verdict, the classes found missing and the three
    // separate reasons for a refusal.
    struct Cas
    {
        QString chaine; int32_t min; bool sansRepetition; TypeClassesCaracteres obligatoires; std::vector<QString> interdites;
        TypeOccurencesClasses minimums; bool valide; TypeClassesCaracteres manquants; bool court, repete, interdite;
    };
    // A refusal can have several reasons at once: "abc" is too short and has no digit. "Azerty"
    // against "AZERTY" shows that forbidden texts are compared without regard to case. In "a1b" a
    // digit is present, but the minimum of two is not reached, so the class counts as missing.
    // "a1B!" has exactly the four characters required and one character can satisfy two classes,
    // as "a" does for letters and lower case.
    const std::vector<Cas> cas = {
        {"abc", 8, false, {C::ccChiffres}, {}, OccurencesSansLimite, false, {C::ccChiffres}, true, false, false},
        {"Azerty", 0, false, {}, {"AZERTY"}, OccurencesSansLimite, false, {}, false, false, true},
        {"abca", 0, true, {}, {}, OccurencesSansLimite, false, {}, false, true, false},
        {"a1B!", 4, true, {C::ccChiffres, C::ccLettres, C::ccMinuscules, C::ccMajuscules, C::ccSpeciaux}, {},
         OccurencesSansLimite, true, {}, false, false, false},
        {"ab1", 0, false, {C::ccSpeciaux, C::ccMajuscules}, {}, OccurencesSansLimite, false,
         {C::ccSpeciaux, C::ccMajuscules}, false, false, false},
        {"é", 0, false, {C::ccSpeciaux}, {}, OccurencesSansLimite, true, {}, false, false, false},   // "é" is special
        {"a1b", 0, false, {C::ccChiffres}, {}, {2, -1, -1, -1, -1}, false, {C::ccChiffres}, false, false, false},
    };
    for (const Cas& c : cas) {
        TypeClassesCaracteres manquants;
        // The flags start as true, so that an expected false proves that the call has set them.
        bool court = true, repete = true, interdite = true;
        EXPECT_EQ(TCustomCodage::VerifierString(c.chaine, c.min, c.sansRepetition, c.obligatoires, c.interdites,
                                                c.minimums, manquants, court, repete, interdite),
                  c.valide) << c.chaine.toStdString();
        // Compared even for valid strings, where the list of missing classes must be empty.
        EXPECT_EQ(manquants, c.manquants) << c.chaine.toStdString();
        EXPECT_EQ(court, c.court) << c.chaine.toStdString();
        EXPECT_EQ(repete, c.repete) << c.chaine.toStdString();
        EXPECT_EQ(interdite, c.interdite) << c.chaine.toStdString();
    }
}
