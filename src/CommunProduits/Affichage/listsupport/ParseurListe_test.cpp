#include "CommunProduits/Affichage/listsupport/ParseurListe.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

using enum TypeDrawCell;
using enum TypeMethodeParseur;

// The cells as the grid hands them: texts lower case without accents.
QList<TypeInfosCell> Textes(std::initializer_list<const char*> ATextes)
{
    QList<TypeInfosCell> r;
    for (const char* t : ATextes) {
        r.append(TypeInfosCell::CreateStd(QString::fromUtf8(t), TAlignment::taLeftJustify, {}));
        r.last().NormaliserTexte();
    }
    return r;
}

QList<TypeInfosCell> Nombres(std::initializer_list<double> AValeurs)
{
    QList<TypeInfosCell> r;
    for (const double v : AValeurs) r.append(TypeInfosCell::CreateNombre(v, 0));
    return r;
}

double Date(int y, int m, int d) { return double(QDate(1899, 12, 30).daysTo(QDate(y, m, d))); }

TMatchParse Chercher(const QString& ATexte, QList<TypeInfosCell>& ACellules, TypeDrawCell AGenre)
{
    TParseurListe p;
    TMatchParse r;
    p.ChercherCorrespondance(r, ATexte, ACellules, 0, int32_t(ACellules.size()) - 1, AGenre);
    return r;
}

TEST(ParseurListe, TextesParPrefixeEtParOrdre)
{
    struct Cas { std::initializer_list<const char*> cellules; const char* saisi; int32_t index; TypeMethodeParseur methode; };
    const Cas cas[] = {
        {{"lame", "lampe", "lapin"}, "lamp", 1, apStartsWith},
        // First difference at position 4 for lame, at 3 for lapin.
        {{"lame", "lapin"}, "lamp", 0, apOrd},
        // Both differ at position 4: the smaller character difference wins.
        {{"lamb", "lame"}, "lamp", 1, apOrd},
        {{"lame", "lamb"}, "lamp", 0, apOrd},
        {{"Élève", "Professeur"}, "ÉLÈ", 0, apStartsWith},
        {{"eleve", "professeur"}, "PROF", 1, apStartsWith},
        // Only the first 20 characters typed count.
        {{"zzz", "abcdefghijklmnopqrst"}, "abcdefghijklmnopqrstXYZ", 1, apStartsWith},
    };
    for (const Cas& c : cas) {
        QList<TypeInfosCell> cellules = Textes(c.cellules);
        const TMatchParse r = Chercher(QString::fromUtf8(c.saisi), cellules, dwTexte);
        EXPECT_EQ(r.Index, c.index) << c.saisi;
        EXPECT_EQ(r.Methode, c.methode) << c.saisi;
    }

    QList<TypeInfosCell> cellules = Textes({"lame", "lapin"});
    const TMatchParse r = Chercher(QStringLiteral("lamp"), cellules, dwTexte);
    EXPECT_EQ(r.Profondeur, 4);
    EXPECT_EQ(r.Distance, double(u'p' - u'e'));
    EXPECT_FALSE(r.Avant);
    EXPECT_EQ(r.TypeCell, dwTexte);
}

TEST(ParseurListe, SansPrefixeLaPlusProcheParSonPremierCaracterePuisLePlusLoin)
{
    // Most rows of a long search differ from the typed text at their first character.
    struct Cas { std::initializer_list<const char*> cellules; const char* saisi; int32_t index; bool avant; };
    const Cas cas[] = {
        {{"a", "b", "x"}, "c", 1, false},
        // The same distance on both sides: the row after the typed text.
        {{"b", "d"}, "c", 1, true},
        {{"d", "b"}, "c", 0, true},
        // A later difference wins over a first one, whichever comes first.
        {{"ca", "b"}, "cb", 0, false},
        {{"b", "ca"}, "cb", 1, false},
        {{"d", "ca"}, "cb", 1, false},
        {{"", "d", ""}, "c", 1, true},
    };
    for (const Cas& c : cas) {
        QList<TypeInfosCell> cellules = Textes(c.cellules);
        const TMatchParse r = Chercher(QString::fromUtf8(c.saisi), cellules, dwTexte);
        EXPECT_EQ(r.Index, c.index) << c.saisi << " " << *c.cellules.begin();
        EXPECT_EQ(r.Methode, apOrd) << c.saisi;
        EXPECT_EQ(r.Avant, c.avant) << c.saisi << " " << *c.cellules.begin();
    }
}

TEST(ParseurListe, ColonneDeNombresTrieeCroissante)
{
    struct Cas { std::initializer_list<double> valeurs; const char* saisi; int32_t index; TypeMethodeParseur methode; double distance; };
    const Cas cas[] = {
        // An existing value: its first row.
        {{10, 20, 20, 30}, "20", 1, apValeur, 0},
        // Between two rows: the first greater one.
        {{10, 20, 30}, "25", 2, apValeurPresque, 5},
        // A cell whose text begins with the typed text wins, with distance 0.
        {{-10, -5, 0}, "-1", 0, apStartsWith, 0},
        // Above every row: the last row of the typed value's kind.
        {{10, 20, 30}, "99", 2, apPire, 3},
    };
    for (const Cas& c : cas) {
        QList<TypeInfosCell> cellules = Nombres(c.valeurs);
        const TMatchParse r = Chercher(QString::fromUtf8(c.saisi), cellules, dwNombre);
        EXPECT_EQ(r.Index, c.index) << c.saisi;
        EXPECT_EQ(r.Methode, c.methode) << c.saisi;
        EXPECT_DOUBLE_EQ(r.Distance, c.distance) << c.saisi;
    }
}

TEST(ParseurListe, DateSansAnneePrendLAnneeDeLaPremiereCelluleDatee)
{
    QList<TypeInfosCell> cellules;
    cellules.append(TypeInfosCell::CreateStd(QStringLiteral("sans date"), TAlignment::taLeftJustify, {}));
    for (const double d : {Date(2019, 1, 10), Date(2019, 3, 15), Date(2024, 3, 15)})
        cellules.append(TypeInfosCell::CreateDate(d, {}));
    TMatchParse r = Chercher(QStringLiteral("15/03"), cellules, dwDate);
    EXPECT_EQ(r.Index, 2);
    EXPECT_EQ(r.Methode, apValeur);
    // With a month only missing, the reference's month.
    r = Chercher(QStringLiteral("10"), cellules, dwDate);
    EXPECT_EQ(r.Index, 1);
    EXPECT_EQ(r.Methode, apValeur);
}

TEST(ParseurListe, ValeursAvecUnite)
{
    QList<TypeInfosCell> cellules;
    for (const auto& [v, u] : {std::pair{1.0, "%"}, {2.0, "kg"}, {2.0, "%"}, {5.0, "%"}})
        cellules.append(TypeInfosCell::CreateValTexte(v, QString::fromUtf8(u), {}, 0));
    // Equal values: the unit decides.
    TMatchParse r = Chercher(QStringLiteral("2%"), cellules, dwValTexte);
    EXPECT_EQ(r.Index, 2);
    EXPECT_EQ(r.Methode, apStartsWith);
    r = Chercher(QStringLiteral("3%"), cellules, dwValTexte);
    EXPECT_EQ(r.Index, 3);
    EXPECT_EQ(r.Methode, apValeurTextePresque);
    EXPECT_DOUBLE_EQ(r.Distance, 2);
}

TEST(ParseurListe, ListeVideEtBornes)
{
    QList<TypeInfosCell> vide;
    EXPECT_EQ(Chercher(QStringLiteral("abc"), vide, dwTexte).Index, -1);
    EXPECT_EQ(Chercher(QStringLiteral("12"), vide, dwNombre).Index, -1);

    // Rows past the last cell are never read; rows before the first asked are not searched.
    QList<TypeInfosCell> cellules = Textes({"alpha", "beta", "gamma"});
    TParseurListe p;
    TMatchParse r;
    p.ChercherCorrespondance(r, QStringLiteral("gam"), cellules, 1, 50, dwTexte);
    EXPECT_EQ(r.Index, 2);
    p.ChercherCorrespondance(r, QStringLiteral("alp"), cellules, 1, 2, dwTexte);
    EXPECT_NE(r.Index, 0);
}

} // namespace
