// The statistics object over generated selections: the table, the five functions, the
// grouping choices and labels, the positions and the colours.
#include "CommunProduits/Affichage/skinliste/StatistiquesListeEssai_testsupport.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <limits>
#include <gtest/gtest.h>

namespace {

using enum TypeDrawCell;

// Fixture that collects cells and hands the whole list over at each Remettre. Cells added after a
// first hand-over go out together with the earlier ones, unless the test clears Cellules.
struct TStats
{
    // TGenStatsObject leaves the list side of IDataSourceListe abstract, so the object built here
    // is the subclass whose list methods answer nothing.
    RefPtr<TGenStatsObject> S{NewObject<TStatsSansListe>()};
    QList<TypeInfosCell> Cellules;

    // The cell at (AX, next row) of level ANiveau.
    TStats& Ajouter(TypeInfosCell AInfos, int32_t AX = 1, int32_t ANiveau = 0)
    {
        // The row is taken before the append, so the cell at list index i sits at row i + 1: the
        // third cell has index 2 and row 3. Expected positions in the tests are list indexes,
        // expected FCellPos values are rows.
        AInfos.FCellPos = TPoint{AX, int32_t(Cellules.size()) + 1};
        AInfos.Level = ANiveau;
        Cellules.append(AInfos);
        return *this;
    }
    TStats& Nombre(double AValeur, int32_t AX = 1, int32_t ANiveau = 0)
    {
        // Two decimals are part of the cell, so the value 10 is labelled "10,00". Tests that need
        // another precision build their cell themselves.
        return Ajouter(TypeInfosCell::CreateNombre(AValeur, 2), AX, ANiveau);
    }
    TStats& Texte(const QString& ATexte, int32_t AX = 1)
    {
        return Ajouter(TypeInfosCell::CreateStd(ATexte, TAlignment::taLeftJustify, {}), AX);
    }
    void Remettre(int32_t ANiveau = -1) { S->DefinirCellules(ANiveau, &Cellules); }

    QStringList Libelles() const
    {
        QStringList r;
        for (const TGroupedValues& g : *S->GetValeursGroupees()) r.append(g.FCaption);
        return r;
    }
    // Weights by caption, sorted by caption: the order of the groups is lost, and two groups of
    // the same caption would leave just the last one. Tests on order or duplicates read the list
    // or Libelles instead.
    QMap<QString, double> Poids() const
    {
        QMap<QString, double> r;
        for (const TGroupedValues& g : *S->GetValeursGroupees()) r.insert(g.FCaption, g.FValue);
        return r;
    }
    // The defaults take in any column and any level. The result array comes back even when nothing
    // qualifies, so a test that expects a refusal must pass AOk.
    TFuncResult Fonctions(TypeDrawCell AType, int32_t AColonne = 0, int32_t ANiveau = -1, bool* AOk = nullptr)
    {
        TFuncResult r;
        const bool ok = S->GetDonnees()->CalculerFonctions(AType, AColonne, ANiveau, r);
        if (AOk) *AOk = ok;
        return r;
    }
};

// Dates are whole days counted from 30 December 1899, which is day 0: 1 January 1900 gives 2 and 1
// January 2024 gives 45292.
double Date(int32_t A, int32_t M, int32_t J)
{
    return double(QDate(1899, 12, 30).daysTo(QDate(A, M, J)));
}

// Times are fractions of a day: 9:05:10 is 32710 seconds, about 0.3786. The divisor has to be a
// floating-point number, as an integer division would give 0 for any time of day.
double Heure(int32_t H, int32_t M, int32_t S)
{
    return (H * 3600 + M * 60 + S) / 86400.0;
}

}   // namespace

TEST(StatistiquesListe, RemiseVideVideTout)
{
    TStats t;
    t.Nombre(3).Nombre(5).Texte(QStringLiteral("a"));
    t.Remettre();
    ASSERT_FALSE(t.S->GetValeursGroupees()->isEmpty());
    // The text cell takes part in the groups but gets no row in the table, hence two rows for
    // three cells.
    ASSERT_EQ(t.S->GetDonnees()->NbArticles(), 2);

    // The pointer handed over is that of an empty list, not nil: nil would only set the level and
    // leave the earlier results in place.
    t.Cellules.clear();
    t.Remettre();
    EXPECT_TRUE(t.S->GetValeursGroupees()->isEmpty());
    EXPECT_EQ(t.S->GetTextes().Count(), 0);
    EXPECT_TRUE(t.S->GetPositionsParValeur()->isEmpty());
    EXPECT_EQ(t.S->GetDonnees()->NbArticles(), 0);
    // Runs through the text kinds as well as the numeric ones; with an empty table, both must be
    // refused.
    for (int32_t k = 0; k < TraitsEnum<TypeDrawCell>::Nombre; ++k) {
        bool ok = true;
        t.Fonctions(TypeDrawCell(k), 0, -1, &ok);
        EXPECT_FALSE(ok) << k;
    }

    // Emptying keeps the groups a window may still read.
    t.Nombre(1);
    t.Remettre();
    t.S->Vider();
    EXPECT_TRUE(t.S->GetCellules()->isEmpty());
    EXPECT_TRUE(t.S->GetPositionsParValeur()->isEmpty());
    EXPECT_EQ(t.S->GetValeursGroupees()->size(), 1);
}

TEST(StatistiquesListe, CellulesHorsTableGroupeesParTexte)
{
    TStats t;
    // Four cells at list indexes 0 to 3, none of a numeric kind: a total, a default cell, a custom
    // one and an HTML one. The total's "12" does not become a label, and the HTML cell at index 3
    // joins no group.
    t.Ajouter(TypeInfosCell::CreateTotal(QStringLiteral("12"), TypeTotalStyle::tsDarkTotal));
    t.Ajouter(TypeInfosCell{});   // dwDefault, no elements: empty text
    TypeInfosCell perso;
    perso.FDrawCell = dwCustom;
    t.Ajouter(perso);
    t.Ajouter(TypeInfosCell::CreateHtmlStd(QStringLiteral("<b>x</b>")));
    t.Remettre();
    EXPECT_EQ(t.S->GetDonnees()->NbArticles(), 0);
    const QMap<QString, double> poids = t.Poids();
    EXPECT_EQ(poids.value(QStringLiteral("<vide>")), 3) << "total text, default and custom cells empty";
    EXPECT_EQ(poids.size(), 1) << t.Libelles().join('|').toStdString();
    // The positions of the group skip the HTML cell.
    const TypeEnsemble<int32_t> positions = t.S->GetPositionsParValeur()->value(QStringLiteral("<vide>"));
    EXPECT_EQ(positions.Count(), 3);
    EXPECT_FALSE(positions.Contains(3));
}

TEST(StatistiquesListe, NombresRegroupesEnPlages)
{
    struct Cas
    {
        int32_t distincts, cellules;
        bool plages;
    };
    // Ranges need more than 30 distinct values and not too many repeats. 31 distinct values in 40
    // cells make ranges; 30 do not pass the threshold; 31 in 70 cells stay separate, since 39 of
    // the cells are repeats.
    for (const Cas& c : {Cas{31, 40, true}, Cas{30, 40, false}, Cas{31, 70, false}}) {
        TStats t;
        // Values 10, 13, ... : distinct ones first, then repeats of the first.
        for (int32_t i = 0; i < c.cellules; ++i) t.Nombre(10 + 3 * (i < c.distincts ? i : 0));
        t.Remettre();
        const QStringList libelles = t.Libelles();
        if (c.plages) {
            // Step (100 - 10) / 10 = 9, counted from 0: 10 lies in [9, 18].
            EXPECT_TRUE(libelles.contains(QStringLiteral("9,0 < X < 18,0"))) << libelles.join('|').toStdString();
            for (const QString& l : libelles) EXPECT_TRUE(l.contains(QStringLiteral(" < X < "))) << l.toStdString();
            // Weights are the sums of the values.
            double total = 0;
            // For numbers a group weighs the sum of its values, so grouping must lose nothing: the
            // values 10 to 100 add up to 1705, the nine repeats of 10 bring 90, and the groups
            // together must give 1795.
            for (const TGroupedValues& g : *t.S->GetValeursGroupees()) total += g.FValue;
            double attendu = 0;
            for (const TypeInfosCell& x : t.Cellules) attendu += x.FValue;
            EXPECT_DOUBLE_EQ(total, attendu);
        } else {
            EXPECT_EQ(libelles.size(), c.distincts) << c.distincts << "/" << c.cellules;
            EXPECT_TRUE(libelles.contains(QStringLiteral("10,00")));
        }
    }
}

TEST(StatistiquesListe, PlagesNegativesEtPasFins)
{
    // -0.5 with a step of 1 lies between -1 and 0, not between 0 and 1.
    EXPECT_EQ(TGenStatsObject::LibellePlage(-0.5, 1), QStringLiteral("-1,0 < X < 0,0"));
    EXPECT_EQ(TGenStatsObject::LibellePlage(0.5, 1), QStringLiteral("0,0 < X < 1,0"));
    // A step below 0.1 prints the decimals it needs: neighbouring ranges stay apart.
    EXPECT_EQ(TGenStatsObject::LibellePlage(0.031, 0.01), QStringLiteral("0,03 < X < 0,04"));
    // The step sets the number of decimals: 0.0451 / 0.005 is 9.02, so the range runs from 9 to 10
    // steps, and three decimals are needed to print 0,045 and 0,050.
    EXPECT_EQ(TGenStatsObject::LibellePlage(0.0451, 0.005), QStringLiteral("0,045 < X < 0,050"));

    // 31 distinct values spread over 0.3: ten ranges of 0.03, each its own group.
    TStats t;
    for (int32_t i = 0; i <= 30; ++i) t.Nombre(i / 100.0);
    t.Remettre();
    const QStringList libelles = t.Libelles();
    // The step is (0.30 - 0) / 10 = 0.03. The maximum, 0.30, is itself the start of a range, which
    // makes an eleventh one.
    EXPECT_EQ(libelles.size(), 11) << libelles.join('|').toStdString();
    // Equal captions would show up here: a range label with too few decimals would give neighbours
    // the same text.
    EXPECT_EQ(QSet<QString>(libelles.begin(), libelles.end()).size(), libelles.size());
}

// Extreme values among ordinary ones: the step is computed without overflow, infinite and
// undefined values have groups of their own, far-off dates are not converted.
TEST(StatistiquesListe, ValeursExtremes)
{
    struct Cas
    {
        const char* nom;
        std::vector<double> extremes;
        QStringList attendus;   // labels that must be there
    };
    const double inf = std::numeric_limits<double>::infinity();
    // In the first and last cases the span itself exceeds what a double holds: 1e308 - (-1e308) is
    // 2e308, above the largest double of about 1.8e308, so a plain maximum minus minimum would
    // give infinity.
    const std::vector<Cas> cas = {
        {"±1e308", {1e308, -1e308}, {}},
        {"infinis", {inf, -inf}, {QStringLiteral("+∞"), QStringLiteral("-∞")}},
        {"infini et indéfini", {inf, std::nan("")}, {QStringLiteral("+∞"), QStringLiteral("<vide>")}},
        {"le plus grand double", {std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()}, {}},
    };
    for (const Cas& c : cas) {
        TStats t;
        // 31 distinct ordinary values, 0 to 210, already pass the threshold of 30, so ranges are
        // used whatever extremes are added.
        for (int32_t i = 0; i < 31; ++i) t.Nombre(i * 7.0);
        for (double v : c.extremes) t.Nombre(v);
        t.Remettre();
        const QStringList libelles = t.Libelles();
        const QString tous = libelles.join('|');
        EXPECT_GT(libelles.size(), 2) << c.nom << ": " << tous.toStdString();
        for (const QString& l : libelles) {
            EXPECT_FALSE(l.contains(QStringLiteral("NAN"), Qt::CaseInsensitive)) << c.nom << ": " << l.toStdString();
            EXPECT_FALSE(l.contains(QStringLiteral("INF"), Qt::CaseInsensitive)) << c.nom << ": " << l.toStdString();
            // A value such as 1e308 written out in plain digits would take over 300 characters.
            EXPECT_LT(l.size(), 60) << c.nom << ": " << l.toStdString();
        }
        for (const QString& a : c.attendus) EXPECT_TRUE(libelles.contains(a)) << c.nom << ": " << tous.toStdString();
        int32_t plages = 0;
        for (const QString& l : libelles) plages += l.contains(QStringLiteral(" < X < "));
        // The extremes must not do away with the ranges: at least two have to remain in each case.
        EXPECT_GE(plages, 2) << c.nom << ": " << tous.toStdString();
    }

    // Dates far past year 9999 or infinite: apart, with no day of their own; the others by year.
    TStats t;
    for (int32_t a = 2001; a <= 2010; ++a) t.Ajouter(TypeInfosCell::CreateDate(Date(a, 3, 1), {}));
    // 1e18 days does not fit a 32-bit day number and 1e300 does not fit a 64-bit one, so
    // converting them to a date would be meaningless.
    for (double v : {1e300, inf, 1e18}) t.Ajouter(TypeInfosCell::CreateDate(v, {}));
    t.Remettre();
    const QMap<QString, double> poids = t.Poids();
    EXPECT_EQ(poids.value(QStringLiteral("<vide>")), 3) << t.Libelles().join('|').toStdString();
    EXPECT_TRUE(poids.contains(QStringLiteral("2005"))) << t.Libelles().join('|').toStdString();
    // "00/00" is what the day and month of an invalid QDate would print, both being 0.
    EXPECT_FALSE(poids.contains(QStringLiteral("00/00")));
}

TEST(StatistiquesListe, TextesParPremiereLettre)
{
    TStats peu;
    // 29 distinct texts, the empty one among them: each its own group.
    for (int32_t i = 0; i < 28; ++i) peu.Texte(QStringLiteral("t%1").arg(i));
    peu.Texte(QString());
    peu.Remettre();
    EXPECT_EQ(peu.Libelles().size(), 29);
    EXPECT_TRUE(peu.Libelles().contains(QStringLiteral("<vide>")));

    TStats beaucoup;
    // Thirty distinct texts plus the empty one make 31, above SeuilTextes, so the first letter
    // becomes the label. i % 3 spreads them evenly: ax0, bx1, cx2, ax3 and so on, ten per letter.
    for (int32_t i = 0; i < 30; ++i) beaucoup.Texte(QStringLiteral("%1x%2").arg(QChar('a' + i % 3)).arg(i));
    beaucoup.Texte(QString());
    beaucoup.Remettre();
    EXPECT_EQ(beaucoup.Poids(), (QMap<QString, double>{{"a", 10}, {"b", 10}, {"c", 10}, {"<vide>", 1}}));
}

TEST(StatistiquesListe, DatesParMoisOuParJour)
{
    TStats mois;
    mois.Ajouter(TypeInfosCell::CreateDate(Date(2024, 1, 5), {}));
    mois.Ajouter(TypeInfosCell::CreateDate(Date(2024, 5, 5), {}));
    mois.Ajouter(TypeInfosCell::CreateDate(Date(2024, 1, 20), {}));
    mois.Remettre();
    // January to May of one year is grouped by month. Dates weigh one per cell, so the two January
    // days count 2.
    EXPECT_EQ(mois.Poids(), (QMap<QString, double>{{"janv. 2024", 2}, {"mai 2024", 1}}));

    // January to April: by day, each day with its month (the 5th of January and of February
    // are not one group).
    TStats jours;
    jours.Ajouter(TypeInfosCell::CreateDate(Date(2024, 1, 5), {}));
    jours.Ajouter(TypeInfosCell::CreateDate(Date(2024, 2, 5), {}));
    jours.Ajouter(TypeInfosCell::CreateDate(Date(2024, 4, 5), {}));
    jours.Ajouter(TypeInfosCell::CreateDate(Date(2024, 2, 5), {}));
    jours.Remettre();
    EXPECT_EQ(jours.Poids(), (QMap<QString, double>{{"05/01", 1}, {"05/02", 2}, {"05/04", 1}}));

    TStats annees;
    annees.Ajouter(TypeInfosCell::CreateDate(Date(2020, 1, 5), {}));
    annees.Ajouter(TypeInfosCell::CreateDate(Date(2024, 2, 5), {}));
    // The value 0 stands for no date: it must come out as "<vide>" and not as a group for 1899.
    annees.Ajouter(TypeInfosCell::CreateDate(0, {}));
    annees.Remettre();
    EXPECT_EQ(annees.Poids(), (QMap<QString, double>{{"2020", 1}, {"2024", 1}, {"<vide>", 1}}));
}

TEST(StatistiquesListe, HeuresParMinuteEtSeconde)
{
    TStats minutes;
    minutes.Ajouter(TypeInfosCell::CreateTime(Heure(9, 5, 10)));
    minutes.Ajouter(TypeInfosCell::CreateTime(Heure(9, 8, 40)));
    minutes.Ajouter(TypeInfosCell::CreateTime(Heure(9, 5, 50)));
    minutes.Remettre();
    // Within one hour the label stops at the minute: 9:05:10 and 9:05:50 fall together and 9:08:40
    // stays apart.
    EXPECT_EQ(minutes.Poids(), (QMap<QString, double>{{"09:05", 2}, {"09:08", 1}}));

    TStats secondes;
    secondes.Ajouter(TypeInfosCell::CreateTime(Heure(9, 5, 10)));
    secondes.Ajouter(TypeInfosCell::CreateTime(Heure(10, 6, 10)));
    secondes.Remettre();
    // Times in hours 9 and 10 are labelled by minute and second, and the hour does not appear in
    // the label.
    EXPECT_EQ(secondes.Poids(), (QMap<QString, double>{{"05 min 10 s", 1}, {"06 min 10 s", 1}}));
}

TEST(StatistiquesListe, Fonctions)
{
    TStats t;
    t.Ajouter(TypeInfosCell::CreateDate(Date(2024, 1, 1), {}), 2);
    t.Ajouter(TypeInfosCell::CreateDate(Date(2024, 1, 3), {}), 2);
    t.Ajouter(TypeInfosCell::CreateTime(Heure(8, 0, 0)), 3);
    t.Ajouter(TypeInfosCell::CreateTime(Heure(10, 0, 0)), 3);
    // These are cells 5 to 8, so their rows are 5 to 8: -7, -2 and -9 in column 4, then a second
    // -2 in column 5. The middle two are at level 1.
    t.Nombre(-7, 4).Nombre(-2, 4, 1).Nombre(-9, 4, 1).Nombre(-2, 5);
    t.Ajouter(TypeInfosCell::CreateDuree(Heure(1, 30, 40), nullptr), 6);
    t.Ajouter(TypeInfosCell::CreateDuree(Heure(0, 10, 50), nullptr), 6);
    t.Remettre();
    EXPECT_EQ(t.S->GetDonnees()->FNombreParType[size_t(dwNombre)], 4);

    // The sums of dates and times are the zero of their kind.
    TFuncResult d = t.Fonctions(dwDate);
    EXPECT_EQ(d[size_t(TFuncType::ftSum)].FDrawCell, dwDate);
    EXPECT_EQ(d[size_t(TFuncType::ftSum)].FValue, 0);
    // The average still comes from the real values although the sum shows 0: (45292 + 45294) / 2 =
    // 45293, the 2nd of January.
    EXPECT_EQ(d[size_t(TFuncType::ftAvg)].FValue, Date(2024, 1, 2));
    TFuncResult h = t.Fonctions(dwTime);
    EXPECT_EQ(h[size_t(TFuncType::ftSum)].FDrawCell, dwTime);
    EXPECT_EQ(h[size_t(TFuncType::ftSum)].FValue, 0);
    EXPECT_NEAR(h[size_t(TFuncType::ftAvg)].FValue, Heure(9, 0, 0), 1e-9);

    // Negative numbers only: the largest is the maximum, never 0; min and max keep their cell.
    TFuncResult n = t.Fonctions(dwNombre);
    EXPECT_EQ(n[size_t(TFuncType::ftMax)].FValue, -2);
    EXPECT_EQ(n[size_t(TFuncType::ftMax)].FCellPos, (TPoint{4, 6})) << "the first of equal maxima";
    EXPECT_EQ(n[size_t(TFuncType::ftMin)].FValue, -9);
    EXPECT_EQ(n[size_t(TFuncType::ftMin)].FCellPos, (TPoint{4, 7}));
    // -7 - 2 - 9 - 2 = -20, and over four cells the average is -5.
    EXPECT_EQ(n[size_t(TFuncType::ftSum)].FValue, -20);
    EXPECT_EQ(n[size_t(TFuncType::ftAvg)].FValue, -5);
    EXPECT_EQ(n[size_t(TFuncType::ftCnt)].FValue, 4);
    EXPECT_EQ(t.Fonctions(dwNombre, 4)[size_t(TFuncType::ftCnt)].FValue, 3) << "one column";
    // Column and level filters combine: column 4 at level 1 keeps -2 and -9.
    EXPECT_EQ(t.Fonctions(dwNombre, 4, 1)[size_t(TFuncType::ftSum)].FValue, -11) << "one column, one level";
    bool ok = true;
    // No cell lies in column 9; further down, text is refused because the kind is not numeric,
    // even with any column allowed.
    t.Fonctions(dwNombre, 9, -1, &ok);
    EXPECT_FALSE(ok);
    t.Fonctions(dwTexte, 0, -1, &ok);
    EXPECT_FALSE(ok);

    // Durations sum their whole values, seconds included.
    TFuncResult u = t.Fonctions(dwDuree);
    // 1:30:40 + 0:10:50 = 1:41:30, and half of it is 0:50:45. The display text stops at the
    // minute, so the seconds can only be checked on the value.
    EXPECT_NEAR(u[size_t(TFuncType::ftSum)].FValue, Heure(1, 41, 30), 1e-9);
    EXPECT_NEAR(u[size_t(TFuncType::ftAvg)].FValue, Heure(0, 50, 45), 1e-9);
    EXPECT_EQ(u[size_t(TFuncType::ftSum)].ToString(TypeInfoCellExport::iceStat), QStringLiteral("01h41"));
}

TEST(StatistiquesListe, NiveauFiltreLesGroupesPasLaTable)
{
    TStats t;
    t.Nombre(1, 1, 0).Nombre(2, 1, 1).Nombre(2, 1, 1);
    t.Remettre(1);
    // The two level 1 cells weigh 2 + 2 = 4; the level 0 cell forms no group, yet keeps its row in
    // the table.
    EXPECT_EQ(t.Poids(), (QMap<QString, double>{{"2,00", 4}}));
    EXPECT_EQ(t.S->GetDonnees()->NbArticles(), 3);
    const TypeEnsemble<int32_t> pos = t.S->GetPositionsParValeur()->value(QStringLiteral("2,00"));
    ASSERT_EQ(pos.Count(), 2);
    // Positions index the full list handed over, not the filtered cells: the level 0 cell still
    // occupies index 0.
    EXPECT_EQ(pos[0], 1);
    EXPECT_EQ(pos[1], 2);
}

TEST(StatistiquesListe, CouleursSuiventLOrdreFinal)
{
    TStats t;
    // Twelve texts, weights 1 to 12 given in increasing order.
    for (int32_t i = 1; i <= 12; ++i)
        for (int32_t j = 0; j < i; ++j) t.Texte(QStringLiteral("v%1").arg(i, 2, 10, QLatin1Char('0')));
    t.Remettre();
    const QList<TGroupedValues>& g = *t.S->GetValeursGroupees();
    ASSERT_EQ(g.size(), 12);
    for (int32_t i = 0; i < g.size(); ++i) {
        // Groups come heaviest first, the reverse of the order in which they were added: weight 12
        // at index 0, weight 1 at index 11.
        EXPECT_EQ(g[i].FValue, 12 - i);
        // The palette has ten colours and starts over, so groups 0 and 10 share one. Colours given
        // before the sort would not follow this sequence.
        EXPECT_EQ(g[i].FColor, TGenStatsObject::Palette[size_t(i % 10)]) << i;
        EXPECT_EQ(g[i].FType, dwTexte);
    }
    EXPECT_EQ(g[0].FColor, TColor(0xC0DCC0));
    EXPECT_EQ(g[10].FColor, TColor(0xC0DCC0));
}

TEST(StatistiquesListe, RemiseSansCopieDesCellules)
{
    TStats t;
    t.Nombre(4).Nombre(-1).Texte(QStringLiteral("a"));
    t.Ajouter(TypeInfosCell::CreateDate(Date(2024, 1, 5), {}), 2);
    t.Ajouter(TypeInfosCell::CreateTime(Heure(9, 5, 10)), 3);
    t.Ajouter(TypeInfosCell::CreateDuree(Heure(1, 0, 0), nullptr), 4);
    // The colour is set before the hand-over because writing to the list afterwards would detach
    // it from the shared data, and the pointer comparisons below would fail.
    t.Cellules[1].SetFontColor(TColor(0x0000FF));
    t.Remettre();
    // The statistics read the caller's descriptors where they are: no copy of the list.
    EXPECT_EQ(t.S->GetCellules()->constData(), t.Cellules.constData());
    EXPECT_EQ(t.S->GetDonnees()->Cellules().constData(), t.Cellules.constData());

    // Emptied cells leave the table answering, with the source cell as the windows show it.
    t.S->Vider();
    const TFuncResult n = t.Fonctions(dwNombre);
    EXPECT_EQ(n[size_t(TFuncType::ftMin)].FValue, -1);
    // The table keeps its own shared reference to the cells, so it can still find the source cell
    // after Vider: -1 was added second, hence row 2.
    EXPECT_EQ(n[size_t(TFuncType::ftMin)].FCellPos, (TPoint{1, 2}));
    EXPECT_EQ(n[size_t(TFuncType::ftMin)].FFontColor, TColor(0)) << "after ConvertToStat";
    EXPECT_EQ(t.Cellules[1].FFontColor, TColor(0x0000FF)) << "the caller's cell is left as it was";
    EXPECT_EQ(t.Fonctions(dwDuree)[size_t(TFuncType::ftMax)].FCellPos, (TPoint{4, 6}));
}

TEST(StatistiquesListe, LibellesParValeurEtParTexte)
{
    // Labels made once per distinct value still part what the cells' texts part.
    TStats t;
    TElementInfo euro;
    euro.FKind = TElementInfoKind::pkPng;
    euro.FText = QStringLiteral("€");
    TypeInfosCell avecElement = TypeInfosCell::CreateNombre(1.5, 1);
    // The element's text becomes part of the cell's text, so this 1.5 must not reuse the label of
    // the plain 1.5 at the same precision.
    avecElement.AddElementsToCell({euro}, TAlignment::taRightJustify);
    t.Ajouter(TypeInfosCell::CreateNombre(1.5, 1)).Ajouter(TypeInfosCell::CreateNombre(1.5, 2));
    t.Ajouter(avecElement).Ajouter(TypeInfosCell::CreateNombre(1.5, 1));
    t.Texte(QStringLiteral("3")).Ajouter(TypeInfosCell::CreateNombre(3, 0));
    t.Ajouter(TypeInfosCell::CreateDuree(Heure(3, 0, 0), nullptr));
    t.Ajouter(TypeInfosCell::CreateDuree(Heure(3, 0, 0), nullptr));
    t.Remettre();
    // A group's weight adds up cell by cell: "3" gets 1 for the text cell and 3 for the number, so
    // 4. The two durations count as cells and give 2, while "1,5" sums 1.5 twice.
    EXPECT_EQ(t.Poids(),
              (QMap<QString, double>{{"1,5", 3}, {"1,50", 1.5}, {"1,5 €", 1.5}, {"3", 4}, {"03h00", 2}}));
    const QList<TGroupedValues>& g = *t.S->GetValeursGroupees();
    const auto trois = std::find_if(g.begin(), g.end(), [](const TGroupedValues& x) { return x.FCaption == "3"; });
    ASSERT_NE(trois, g.end());
    EXPECT_EQ(trois->FType, dwTexte) << "the kind of the cell that opened the group";
    const TypeEnsemble<int32_t> p = t.S->GetPositionsParValeur()->value(QStringLiteral("1,5"));
    // Indexes 1 and 2 hold the same value 1.5 but read "1,50" and "1,5 €", so they are not among
    // the positions.
    ASSERT_EQ(p.Count(), 2);
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[1], 3);
}

TEST(StatistiquesListe, TextesDesCellulesGroupees)
{
    TStats t;
    t.Ajouter(TypeInfosCell::CreateStd(QStringLiteral("a"), TAlignment::taLeftJustify, {}), 1, 1);
    t.Ajouter(TypeInfosCell::CreateStd(QStringLiteral("  "), TAlignment::taLeftJustify, {}), 1, 1);
    t.Nombre(2.5, 1, 1).Nombre(7, 1, 0);
    t.Remettre(1);
    // Read after the level changed and the cells were emptied: the texts are those of the
    // hand-over, its level applied, blank ones left out.
    t.S->DefinirCellules(0, nullptr);
    // The nil hand-over moves the level to 0 and Vider empties the cells. The texts must not
    // depend on either: using the new level would return the 7 instead of "a" and "2,50".
    t.S->Vider();
    const TypeListe<QString> textes = t.S->GetTextes();
    ASSERT_EQ(textes.Count(), 2);
    EXPECT_EQ(textes[0], QStringLiteral("a"));
    EXPECT_EQ(textes[1], QStringLiteral("2,50"));
    // The texts are built at the first request; a second one must neither append them again nor
    // find them gone.
    EXPECT_EQ(t.S->GetTextes().Count(), 2) << "asked again";
}
