#include "serialisation/datetime/DateFormat.h"
#include "serialisation/datetime/Domaine.h"
#include "serialisation/datetime/FormateurDuree.h"
#include "serialisation/datetime/Numerotation.h"
#include "serialisation/datetime/SaisieHoraire.h"
#include "core/Format.h"
#include "core/containers/CollationService.h"
#include <gtest/gtest.h>

namespace {
// Every test runs with the French settings, restored afterwards.
class Francais : public ::testing::Test
{
protected:
    void SetUp() override { FormatSettings() = TFormatSettings::Francais(); }
    void TearDown() override { FormatSettings() = TFormatSettings::Francais(); }
};
} // namespace

TEST_F(Francais, Numerotations)
{
    struct Cas { int32_t v; TypeNumerotation f; const char* attendu; };
    using enum TypeNumerotation;
    const Cas cas[] = {{0, n123, "0"}, {0, nABC, ""}, {0, NRoman, ""}, {1, nABC, "A"}, {26, nABC, "Z"},
                       {27, nABC, "AA"}, {52, nABC, "AZ"}, {53, nABC, "BA"}, {702, nABC, "ZZ"}, {703, nABC, "AAA"},
                       {65536 + 1, nABC, "CRXQ"}, {1994, NRoman, "MCMXCIV"}, {3999, NRoman, "MMMCMXCIX"},
                       {44, NRoman, "XLIV"}, {-3, NRoman, ""}};
    for (const Cas& c : cas)
        EXPECT_EQ(TNumerotation::IntToTypeNumerotation(c.v, c.f), QString::fromLatin1(c.attendu)) << c.v;
}

TEST_F(Francais, HeuresEtCentiemes)
{
    EXPECT_EQ(TCustomTime::HeureEnChaine(850, false, true, {}), QStringLiteral("8h30"));
    EXPECT_EQ(TCustomTime::HeureEnChaine(850, true, true, {}), QStringLiteral("8,50"));
    EXPECT_EQ(TCustomTime::HeureEnChaine(-850, false, true, {}), QStringLiteral("-8h30"));
    EXPECT_EQ(TCustomTime::MinuteToString(90, false), QStringLiteral("1h30"));
    EXPECT_EQ(TCustomTime::MinuteToString(-5, false), QStringLiteral("-0h05"));
    EXPECT_EQ(TCustomTime::MinuteToString(1234 * 60, true), QStringLiteral("1 234h00"));
    struct Cas { int32_t c; bool min; const char* attendu; };
    const Cas cas[] = {{150, false, "1,50"}, {100, false, "1,00"}, {150, true, "1,5"}, {100, true, "1"},
                       {5, true, "0,05"}, {0, true, "0"}, {-250, false, "-2,50"}};
    for (const Cas& c : cas) EXPECT_EQ(TCustomTime::CentihourToString(c.c, c.min), QString::fromLatin1(c.attendu)) << c.c;
    const int32_t m[][2] = {{1, 2}, {30, 50}, {59, 98}, {-1, -2}, {60, 100}};
    for (const auto& p : m) EXPECT_EQ(TCustomTime::MinuteToCentihour(p[0]), p[1]) << p[0];
}

TEST_F(Francais, AllerRetourMinutesCentiemesSurUneJournee)
{
    for (int32_t minute = -1440; minute <= 1440; ++minute) {
        const TypeDuree d = double(minute) / 1440;
        const TypeDuree c = MinutesVersCentiemes(d);
        EXPECT_EQ(std::llround(c * 9600) % 4, 0) << "whole centihours for minute " << minute;
        EXPECT_EQ(std::llround(c * 9600) / 4, TCustomTime::MinuteToCentihour(minute)) << minute;
        EXPECT_EQ(DureeEnUnites(CentiemesVersMinutes(c), 1440), minute);
        EXPECT_EQ(CentiemesVersMinutes(c), d) << minute;   // exactly: the two undo each other
    }
    // far from the origin too, and a value between two minutes keeps its place between them
    for (const int64_t minute : {int64_t(1440) * 365 * 300 + 7, -int64_t(1440) * 1000 - 1}) {
        const TypeDuree d = double(minute) / 1440;
        EXPECT_EQ(CentiemesVersMinutes(MinutesVersCentiemes(d)), d) << minute;
    }
    const TypeDuree entre = 90.5 / 1440;
    EXPECT_GT(MinutesVersCentiemes(entre), MinutesVersCentiemes(90.0 / 1440));
    EXPECT_LT(MinutesVersCentiemes(entre), MinutesVersCentiemes(91.0 / 1440));
    EXPECT_TRUE(std::isnan(MinutesVersCentiemes(std::nan(""))));
}

TEST_F(Francais, Dates)
{
    QString f, masque, vide;
    GetFormatsDateLocale(f, masque, vide);
    EXPECT_EQ(f, QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(masque, QStringLiteral("!90\\/90\\/0000;1;0"));
    EXPECT_EQ(vide, QStringLiteral("00/00/0000"));
    const TDateTime douzeMars = 45363 + 14.5 / 24;   // 2024-03-12 14:30, a Tuesday
    EXPECT_EQ(FormaterDate(douzeMars, {}), QStringLiteral("12/03"));
    using enum TypeDateTimeFormatElement;
    EXPECT_EQ(FormaterDate(douzeMars, {dfPrefixeNomJour, dfAnnee4Digits, dfAvecHeures}),
              QStringLiteral("mar. 12/03/2024 à 14h30"));
    EXPECT_EQ(FormaterDate(douzeMars, {dfPrefixeNomJourLong, dfAnnee2Digits}), QStringLiteral("mardi 12/03/24"));
    EXPECT_EQ(DureeEnHeuresMinutes(1.25), QStringLiteral("30h00"));

    uint16_t a = 9, m = 9, j = 9;
    EXPECT_TRUE(DecoderDateSaisie(QStringLiteral("12"), a, m, j));
    EXPECT_EQ(QList<int>({a, m, j}), QList<int>({0, 0, 12}));
    EXPECT_TRUE(DecoderDateSaisie(QStringLiteral("45/13/2024"), a, m, j));
    EXPECT_EQ(QList<int>({a, m, j}), QList<int>({2024, 12, 31}));
    EXPECT_FALSE(DecoderDateSaisie(QStringLiteral("0/5"), a, m, j));
    EXPECT_FALSE(DecoderDateSaisie(QStringLiteral("x/5"), a, m, j));
    EXPECT_FALSE(DecoderDateSaisie(QString(), a, m, j));

    FormatSettings().ShortDateFormat = QStringLiteral("yyyy-MM-dd");
    FormatSettings().DateSeparator = QLatin1Char('-');
    GetFormatsDateLocale(f, masque, vide);
    EXPECT_EQ(f, QStringLiteral("yyyy-mm-dd"));
    EXPECT_TRUE(DecoderDateSaisie(QStringLiteral("2024-3-12"), a, m, j));
    EXPECT_EQ(QList<int>({a, m, j}), QList<int>({2024, 3, 12}));
}

TEST_F(Francais, LundisEtDimanches)
{
    const TDateTime jeudi = 45364 + 1;   // 2024-03-14
    EXPECT_EQ(TMethodesCalendrier::LundiLePlusProche(jeudi + 0.7), jeudi - 3);
    EXPECT_EQ(TMethodesCalendrier::LundiLePlusProche(jeudi + 1), jeudi + 4);
    EXPECT_EQ(TMethodesCalendrier::LundiLePlusProche(jeudi - 3), jeudi - 3);
    EXPECT_EQ(TMethodesCalendrier::DimancheLePlusProche(jeudi), jeudi + 3);
    EXPECT_EQ(TMethodesCalendrier::DimancheLePlusProche(jeudi - 2), jeudi - 4);
    DefinirLocaleUtilisateur(QStringLiteral("fr_FR"));
    FormatSettings() = TFormatSettings::Invariant();   // the user's locale names the days, not these
    EXPECT_EQ(TMethodesCalendrier::JourDelphiToStr(1, true), QStringLiteral("dimanche"));
    EXPECT_EQ(TMethodesCalendrier::JourDelphiToStr(2, true), QStringLiteral("lundi"));
    EXPECT_EQ(TMethodesCalendrier::JourDelphiToStr(7, false), QStringLiteral("sam."));
    EXPECT_EQ(TMethodesCalendrier::JourDelphiToStr(8, true), QString());
    DefinirLocaleUtilisateur(QString());
}

TEST_F(Francais, Domaines)
{
    TypeDomaine d;
    EXPECT_EQ(d.ToString(), QStringLiteral("[]"));
    for (int c : {1, 2, 3, 5, 7, 8}) d.Inclure(TypeNumeroCycle(c));
    EXPECT_EQ(d.ToString(), QStringLiteral("[1..3,5,7..8]"));
    TypeDomaine s;
    s.Inclure(62);
    EXPECT_EQ(s.ToString(), QStringLiteral("[62]"));
    EXPECT_EQ(TypeDomaine::Comparer(d, s), -1);
    const TTypeInfo* info = &TTraitsRecord<TypeDomaine>::Description().Info;
    ASSERT_TRUE(StringReprParTypeInfo(info, 8));
    ASSERT_TRUE(ComparateurParTypeInfo(info, 8));
    EXPECT_GT(ComparateurParTypeInfo(info, 8)->ComparerValeurs(&s, &d), 0);
}

TEST_F(Francais, SaisieHoraire)
{
    using E = TSaisieHoraire::TypeErreurSaisieHoraire;
    struct Cas { const char* texte; E erreur; double minutes; };
    const Cas cas[] = {{" - 1h30", E::esAucune, -90}, {"1h60", E::esFormatInvalide, 0}, {"1:30:00", E::esFormatInvalide, 0},
                       {"8", E::esAucune, 480}, {"830", E::esAucune, 510}, {"0830", E::esAucune, 510},
                       {"", E::esFormatInvalide, 0}, {"-", E::esFormatInvalide, 0}, {"x", E::esFormatInvalide, 0},
                       {"99999999", E::esDureeHorsLimite, 0}, {"30h", E::esAucune, 1800}};
    for (const Cas& c : cas) {
        TypeDuree d = 0;
        EXPECT_EQ(TSaisieHoraire::ValiderSaisie(QString::fromUtf8(c.texte), {}, -1, 2, 0, d), c.erreur) << c.texte;
        if (c.erreur == E::esAucune) {
            EXPECT_EQ(DureeEnUnites(d, 1440), int64_t(c.minutes)) << c.texte;
        }
    }
    TypeDuree d = 0;
    EXPECT_EQ(TSaisieHoraire::ValiderSaisie(QStringLiteral("1,5"), {TypeOptionSaisieDuree::SD_EnCentieme}, 0, 1, 0, d),
              E::esAucune);
    EXPECT_EQ(DureeEnUnites(d, 1440), 90);
}

TEST_F(Francais, FormateursDeDurees)
{
    const TFormateurDureeEnHeuresEtMinutes blanc(QStringLiteral("h"), QStringLiteral("mn"), QStringLiteral(" "));
    EXPECT_EQ(blanc.DureeEnChaine(1.5 / 24), QStringLiteral("1h30mn"));
    EXPECT_EQ(blanc.DureeEnChaine(-0.5 / 24), QStringLiteral("- 0h30mn"));
    EXPECT_EQ(blanc.DureeEnChaine(1234.0 / 24), QStringLiteral("1 234h00mn"));
    EXPECT_EQ(blanc.DureeEnChaine(std::nan("")), QString());
    EXPECT_EQ(blanc.DureeEnChaine(1e300), QString()) << "beyond 64-bit minutes";

    const QString base = QStringLiteral("Impossible de convertir en durée la chaîne \"%1\".");
    struct Cas { const TCustomFormateurDuree* f; const char* texte; int64_t minutes; QString message; };
    const TFormateurDureeEnHeuresEtMinutes vide(QStringLiteral("h"), QStringLiteral("mn"), QString());
    const TFormateurDureeEnHeuresEtMinutes etroit(QStringLiteral("h"), QStringLiteral("mn"), QStringLiteral("\u202F"));
    const Cas cas[] = {
        {&vide, "1h30", 90, {}}, {&vide, "1 h 30", 90, {}}, {&vide, "(1h30)", 90, {}}, {&vide, "1H30MN", 90, {}},
        {&vide, "-1h30", -90, {}}, {&vide, "--1h30", 90, {}},
        {&vide, "90", 0, base.arg("90") + QStringLiteral(" Nombre de minutes incorrect \"90\".")},
        {&vide, "30mn 1h", 0, base.arg("30mn 1h")},
        {&vide, "1m", 0, base.arg("1m") + QStringLiteral(" Unité inconnue \"m\", les unités connues sont \"h\" et \"mn\".")},
        {&vide, "(1h)30", 0, base.arg("(1h)30") + QStringLiteral(" Caractère inattendu \")\" après \"(1h\".")},
        {&vide, "", 0, base.arg("")},
        {&blanc, "1 h 30", 90, {}}, {&blanc, "1 234h05", 1234 * 60 + 5, {}},
        {&blanc, "1\u00A0234 h 05", 1234 * 60 + 5, {}}, {&etroit, "1 234\u202Fh", 1234 * 60, {}},
        {&blanc, "1 000", 0, base.arg("1 000") + QStringLiteral(" Caractère inattendu \" \" après \"1\".")},
    };
    for (const Cas& c : cas) {
        TypeDuree d = 0;
        const RefPtr<IErreur> e = c.f->TryChaineEnDuree(QString::fromUtf8(c.texte), d);
        if (c.message.isEmpty()) {
            EXPECT_FALSE(e) << c.texte << " " << (e ? e->GetMessage().toStdString() : "");
            EXPECT_EQ(DureeEnUnites(d, 1440), c.minutes) << c.texte;
        } else {
            ASSERT_TRUE(e) << c.texte;
            EXPECT_EQ(e->GetMessage(), c.message) << c.texte;
            EXPECT_TRUE(std::isnan(d));
        }
    }

    const TFormateurDureeEnNombreDecimalDHeures decimal(QStringLiteral(" "));
    EXPECT_EQ(decimal.DureeEnChaine(-123.5 / 24), QStringLiteral("-123,50"));
    EXPECT_EQ(decimal.DureeEnChaine(1234.5 / 24), QStringLiteral("1 234,50"));
    TypeDuree d = 0;
    EXPECT_FALSE(decimal.TryChaineEnDuree(QStringLiteral("1 234,5"), d));
    EXPECT_DOUBLE_EQ(d * 24, 1234.5);
    EXPECT_TRUE(decimal.TryChaineEnDuree(QStringLiteral("abc"), d));

    const TFormateurDureeEnHeuresEtCentiemes centiemes{QString()};
    EXPECT_EQ(centiemes.DureeEnChaine(61.0 / 1440), QStringLiteral("1,02"));
    EXPECT_FALSE(centiemes.TryChaineEnDuree(QStringLiteral("1,02"), d));
    EXPECT_EQ(DureeEnUnites(d, 1440), 61);

    TFormateurDureeEnSequences sequences;
    EXPECT_EQ(sequences.DureeEnChaine(1), QString()) << "no length yet";
    EXPECT_TRUE(sequences.TryChaineEnDuree(QStringLiteral("1"), d));
    sequences.SetDureeSequence(55);
    EXPECT_EQ(sequences.DureeEnChaine(110.0 / 1440), QStringLiteral("2,00"));
    EXPECT_FALSE(sequences.TryChaineEnDuree(QStringLiteral("1,5"), d));
    EXPECT_EQ(DureeEnUnites(d, 1440), 82);
    EXPECT_FALSE(sequences.TryChaineEnDuree(QStringLiteral("1,6"), d));
    EXPECT_EQ(DureeEnUnites(d, 1440), 88);
    EXPECT_TRUE(sequences.TryChaineEnDuree(QString(400, QLatin1Char('9')), d)) << "no 64-bit count of minutes";
}

// The entry of times: whole hours below the maximum, hhmm beyond,
// a leading 0 always hhmm, decimal hours and sequences.
TEST_F(Francais, SaisieHoraireSelonLeMaximum)
{
    using E = TSaisieHoraire::TypeErreurSaisieHoraire;
    using enum TypeOptionSaisieDuree;
    struct Cas { const char* texte; TypeOptionsSaisieDuree options; double maxJours; E erreur; double minutes; };
    const Cas cas[] = {
        {"8", {}, 40, E::esAucune, 8 * 60},           {"830", {}, 40, E::esAucune, 830 * 60},
        {"830", {}, 30, E::esAucune, 8 * 60 + 30},    {"0830", {}, 40, E::esAucune, 8 * 60 + 30},
        {"99", {}, 5, E::esAucune, 99 * 60},          {"8h", {}, 1, E::esAucune, 8 * 60},
        {"8 h 05", {}, 1, E::esAucune, 8 * 60 + 5},   {"8h05h10", {}, 1, E::esFormatInvalide, 0},
        {"24h", {}, 1, E::esDureeHorsLimite, 0},      {"-0h01", {}, 1, E::esDureeHorsLimite, 0},
        {"1.25", {SD_EnCentieme}, 1, E::esAucune, 75}, {"1,5x", {SD_EnCentieme}, 1, E::esFormatInvalide, 0},
        {"3", {SD_EnSequence}, 1, E::esAucune, 3 * 55}, {"2,5", {SD_EnSequence}, 1, E::esAucune, 2.5 * 55},
        {"35204650", {}, 1e9, E::esDureeHorsLimite, 0},
    };
    for (const Cas& c : cas) {
        TypeDuree d = 0;
        EXPECT_EQ(TSaisieHoraire::ValiderSaisie(QString::fromUtf8(c.texte), c.options, 0, c.maxJours, 55.0 / 1440, d),
                  c.erreur)
            << c.texte;
        if (c.erreur == E::esAucune) {
            EXPECT_NEAR(d * 1440, c.minutes, 1e-6) << c.texte;
        }
    }
}
