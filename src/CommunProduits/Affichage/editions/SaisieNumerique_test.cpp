/*
 * Exercises the numeric typing rules with no widget, through rule sets built by Regles. Typed
 * texts go through NormaliserSaisie, values through FormaterValeur and back through
 * EssayerTexteVersValeur, and error sets through TexteErreurs. The larger groups are tables with
 * one case per row, run by a single loop, so a new rule usually needs only a new row. The digit
 * limit is stored in the rule set, so it has to be computed once the other fields are final.
 */
#include "CommunProduits/Affichage/editions/SaisieNumerique.h"

#include "CommunProduits/Affichage/editions/EditionsEssai_test.h"

#include <gtest/gtest.h>

namespace {

// Limits left at 0 and 0 mean no limits. The separators are fixed here, so the cases using these
// rules do not depend on the machine's locale.
TReglesNumeriques Regles(TypeValueType AType, double AMin = 0, double AMax = 0, int32_t ADecimales = 2)
{
    TReglesNumeriques r;
    r.ValueType = AType;
    r.MinValue = AMin;
    r.MaxValue = AMax;
    r.Decimal = ADecimales;
    r.SeparateurDecimal = QLatin1Char(',');
    r.SeparateurHeure = QLatin1Char(':');
    // Durations are written with ":" and two minute digits, so 7.05 gives "07:05" for a time of
    // day.
    if (r.EstDuree()) {
        r.CustomSeparator = QLatin1Char(':');
        r.ShowDigits = true;
    }
    // Computed last because it reads the fields set above: 0 to 255 gives 3 digits. Changing a
    // limit afterwards would leave the stored count stale.
    r.NbChiffresMax = r.CalculerNbChiffresMax();
    return r;
}

} // namespace

TEST(SaisieNumerique, NormalisesTypedTexts)
{
    using E = TInputError;
    struct Cas
    {
        const char* nom;
        TReglesNumeriques regles;
        const char* avant;
        int32_t curseur;
        const char* apres;
        int32_t curseurApres;
        // Characters selected from the caret on. A lone "," becomes "0,0" with the caret at 2 and
        // 1 selected, so the next digit typed replaces the added zero.
        int32_t selection;
        TInputErrors erreurs;
    };
    // Surplus digits are cut, but a value that merely exceeds a limit stays as typed and is only
    // reported: "2555" becomes "255", while "15" against 1 to 10 stays "15". With a maximum of 99,
    // "123,4" depends on the caret: at 3, the digit just typed moves past the comma and gives
    // "12,3"; at 1, the whole part is cut and gives "12,4" with a range error.
    const Cas cas[] = {
        {"zeros en tete", Regles(TypeValueType::vtInteger), "007", 3, "7", 1, 0, {}},
        {"que des zeros", Regles(TypeValueType::vtInteger), "000", 3, "0", 1, 0, {}},
        {"lettre", Regles(TypeValueType::vtInteger), "1a2", 2, "12", 1, 0, {E::ieBadChar}},
        {"255 prend 3 chiffres", Regles(TypeValueType::vtInteger, 0, 255), "2555", 4, "255", 3, 0, {E::ieBadRange}},
        {"hors bornes", Regles(TypeValueType::vtInteger, 1, 10), "15", 2, "15", 2, 0, {E::ieBadRange}},
        {"moins interdit", Regles(TypeValueType::vtInteger, 0, 10), "-5", 2, "5", 1, 0, {E::ieBadRange}},
        {"negatif garde", Regles(TypeValueType::vtInteger), "-123", 4, "-123", 4, 0, {}},
        {"negatif 9 chiffres", Regles(TypeValueType::vtInteger), "-1234567890", 11, "-123456789", 10, 0, {E::ieBadRange}},
        {"virgule seule", Regles(TypeValueType::vtFloat), ",", 1, "0,0", 2, 1, {}},
        {"point devient virgule", Regles(TypeValueType::vtFloat), "3.1", 3, "3,1", 3, 0, {}},
        {"trop de decimales", Regles(TypeValueType::vtFloat), "3,141", 5, "3,14", 4, 0, {E::ieDoublePrecision}},
        {"dernier separateur garde", Regles(TypeValueType::vtFloat), "1,2.5", 5, "12,5", 4, 0, {}},
        {"heure inseree", Regles(TypeValueType::vtTime, 0, 23.59), "246", 3, "24:6", 4, 0, {E::ieBadRange}},
        {"minutes 60", Regles(TypeValueType::vtTime, 0, 23.59), "24:60", 5, "24:60", 5, 0,
         {E::ieBadRange, E::ieDoublePrecision}},
        {"minutes coupees", Regles(TypeValueType::vtHours), "1:305", 5, "1:30", 4, 0, {}},
        {"chiffre passe aux decimales", Regles(TypeValueType::vtFloat, 0, 99), "123,4", 3, "12,3", 4, 0, {}},
        {"entiers coupes", Regles(TypeValueType::vtFloat, 0, 99), "123,4", 1, "12,4", 1, 0, {E::ieBadRange}},
    };
    for (const Cas& c : cas) {
        const TSaisieNormalisee n = NormaliserSaisie(c.regles, QString::fromUtf8(c.avant), c.curseur);
        EXPECT_EQ(n.Texte, QString::fromUtf8(c.apres)) << c.nom;
        EXPECT_EQ(n.Curseur, c.curseurApres) << c.nom;
        EXPECT_EQ(n.LongueurSelection, c.selection) << c.nom;
        // The whole set is compared, so an unexpected extra error fails the case too.
        EXPECT_EQ(n.Erreurs, c.erreurs) << c.nom;
    }
}

TEST(SaisieNumerique, FormatsAndReadsValues)
{
    struct Cas
    {
        TReglesNumeriques regles;
        bool chiffres;
        double valeur;
        const char* texte;
    };
    // Integers are truncated, not rounded, and lose the sign of a zero result: 12.9 gives "12" and
    // -0.5 gives "0".
    const Cas cas[] = {
        {Regles(TypeValueType::vtInteger), false, 12.9, "12"},
        {Regles(TypeValueType::vtInteger), false, -0.5, "0"},
        {Regles(TypeValueType::vtFloat), false, 2, "2"},
        {Regles(TypeValueType::vtFloat), false, 2.5, "2,5"},
        {Regles(TypeValueType::vtFloat), true, 2.5, "2,50"},
        {Regles(TypeValueType::vtHours), true, 125.45, "125:45"},
        {Regles(TypeValueType::vtTime, 0, 23.59), true, 7.05, "07:05"},
        {Regles(TypeValueType::vtTime, 0, 23.59), true, 23.59, "23:59"},
    };
    for (const Cas& c : cas) {
        TReglesNumeriques r = c.regles;
        // Replaces the ShowDigits chosen by Regles, so one type can be tried with and without
        // padded decimals: 2.5 gives "2,50" or "2,5".
        r.ShowDigits = c.chiffres;
        const QString texte = r.FormaterValeur(c.valeur);
        EXPECT_EQ(texte, QString::fromUtf8(c.texte)) << c.valeur;
        double relu = 0;
        ASSERT_TRUE(r.EssayerTexteVersValeur(texte, relu)) << c.texte;
    }
    const TReglesNumeriques f = Regles(TypeValueType::vtFloat);
    double v = 0;
    // In "1,2,3" only the first comma becomes the decimal point, so the second makes the text
    // unreadable. "1e999" has a valid form but overflows a double.
    for (const char* faux : {"", "-", ",", "1,2,3", "abc", "1e", "1e999"}) EXPECT_FALSE(f.EssayerTexteVersValeur(QString::fromUtf8(faux), v)) << faux;
    EXPECT_EQ(Regles(TypeValueType::vtTime, 0, 23.59).TexteSansValeur(), QStringLiteral("00:00"));
    TReglesNumeriques h = Regles(TypeValueType::vtHours);
    EXPECT_EQ(h.TexteSansValeur(), QStringLiteral("0:00"));
    // Without ShowDigits the minutes of an empty duration shrink to one digit.
    h.ShowDigits = false;
    EXPECT_EQ(h.TexteSansValeur(), QStringLiteral("0:0"));
}

TEST(SaisieNumerique, MessagesOfEachTypeAndZeroLimits)
{
    const QString crlf = QStringLiteral("\r\n");
    // The minus sign is named only where negatives are allowed: a minimum of 1 leaves it out, no
    // limits bring it in.
    EXPECT_EQ(Regles(TypeValueType::vtInteger, 1, 10).TexteErreurs({TInputError::ieBadChar, TInputError::ieBadRange}),
              QStringLiteral("Seuls les chiffres sont autorisés") + crlf +
                  QStringLiteral("Les valeurs saisies doivent être comprises entre 1 et 10") + crlf);
    EXPECT_EQ(Regles(TypeValueType::vtInteger).TexteErreurs({TInputError::ieBadChar}),
              QStringLiteral("Seuls les chiffres et le signe - sont autorisés") + crlf);
    EXPECT_EQ(Regles(TypeValueType::vtFloat, 0, 5).TexteErreurs({TInputError::ieBadChar, TInputError::ieDoublePrecision}),
              QStringLiteral("Seuls les chiffres et les caractères \", ; . \" sont autorisés") + crlf +
                  QStringLiteral("La partie fractionnaire est limitée à 2 chiffres") + crlf);
    // With a minimum of 0 only the maximum is named, written as a time: 23.59 reads 23:59.
    EXPECT_EQ(Regles(TypeValueType::vtTime, 0, 23.59).TexteErreurs({TInputError::ieBadChar, TInputError::ieBadRange}),
              QStringLiteral("Seuls les chiffres et les caractères \", ; .  :\" sont autorisés") + crlf +
                  QStringLiteral("Les valeurs saisies ne doivent pas dépasser 23:59") + crlf);
    // no limits: no range message
    EXPECT_EQ(Regles(TypeValueType::vtInteger).TexteErreurs({TInputError::ieBadRange}), crlf);

    // a minimum and no maximum: no upper bound anywhere
    const TReglesNumeriques r = Regles(TypeValueType::vtInteger, 1, 0);
    EXPECT_EQ(r.Borner(10), 10);
    EXPECT_EQ(r.Borner(0), 1);
    EXPECT_TRUE(NormaliserSaisie(r, QStringLiteral("50"), 2).Erreurs.EstVide());
    // As many digits as ValeurAbsolueMax has, since no maximum narrows them.
    EXPECT_EQ(r.NbChiffresMax, 9);
}

TEST(SaisieNumerique, LocaleSeparatorsAndFixedTexts)
{
    const TLocaleFrancaise fr;
    EXPECT_EQ(SeparateurDecimalSaisie(), QLatin1Char(','));
    EXPECT_EQ(SeparateurHeureSaisie(), QLatin1Char(':'));
    // The point stays even under a locale whose decimal separator is a comma.
    EXPECT_EQ(TexteFixe(3.14159, 2), QStringLiteral("3.14"));
    // 2.5 and -0.125 are exact in binary, so both are true ties and go to the even digit: "2" and
    // "-0.12".
    EXPECT_EQ(TexteFixe(2.5, 0), QStringLiteral("2"));
    EXPECT_EQ(TexteFixe(-0.125, 2), QStringLiteral("-0.12"));
}
