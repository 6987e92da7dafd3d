/*
 * Groups the cells of a list for statistics: each cell gets a label, and cells with the same label
 * share a group with a weight, a colour and the positions of its cells. DefinirCellules takes the
 * list and calls Generer, which fills the row table in FDonnees, chooses how coarse the groups are
 * from the spread of the values, then labels and sorts. TXiStatsData works out minimum, maximum,
 * count, sum and average from that table, and Generer itself relies on them for its choices. Rows
 * and groups refer to cells by position, so they hold only for the list they were built from. The
 * plain texts are built apart, on the first call of GetTextes.
 */
#include "CommunProduits/Affichage/skinliste/StatistiquesListe.h"

#include "core/DictionnaireExtensions.h"
#include "core/Format.h"

#include <QDate>
#include <QLocale>
#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <set>
#include <span>
#include <unordered_map>
#include <vector>

namespace {

using enum TypeDrawCell;

// Day numbers of 1 January 0001 and of 31 December 9999, the dates a list shows.
constexpr double PremierJour = -693593, DernierJour = 2958465;

// The upper bound is exclusive at DernierJour + 1, so any time of day on the last day still
// passes. NaN fails both comparisons and is refused.
bool DateValide(double AValeur)
{
    return AValeur >= PremierJour && AValeur < DernierJour + 1;
}

// AValeur within the dates a list shows (DateValide): far-off values are never converted.
QDate DateDe(double AValeur)
{
    // Day 0 is 30 December 1899, so 1.75 gives 31 December 1899. The floor drops the time of day
    // towards the earlier day, below zero too. NaN passes through the clamp unchanged, so callers
    // must have ruled it out, as DateValide does.
    return QDate(1899, 12, 30).addDays(int64_t(std::floor(std::clamp(AValeur, PremierJour, DernierJour))));
}

// Hours, minutes and seconds of the time of day in AValeur.
void DecoderHeure(double AValeur, int32_t& AH, int32_t& AM, int32_t& AS)
{
    // Subtracting the floor keeps the fraction in 0 to 1 for negative values too: -0.25 gives
    // 0.75, that is 18:00:00. NaN and infinities count as midnight.
    const double fraction = std::isfinite(AValeur) ? AValeur - std::floor(AValeur) : 0;
    int64_t ms = std::llround(fraction * 86400000.0);
    // A fraction just under 1 can round up to a full day, which would come out as hour 24; it is
    // held at 23:59:59 instead.
    if (ms >= 86400000) ms = 86399999;
    AH = int32_t(ms / 3600000);
    AM = int32_t(ms / 60000 % 60);
    AS = int32_t(ms / 1000 % 60);
}

// CompareValue with the default tolerance.
int32_t ComparerDoubles(double A, double B)
{
    // The tolerance is relative to the smaller magnitude and never goes below 1e-12, so values
    // near zero still get some slack. For 1000 and 2000 it is 1e-9.
    const double tolerance = std::max(std::min(std::abs(A), std::abs(B)) * 1e-12, 1e-12);
    if (A > B + tolerance) return 1;
    if (A < B - tolerance) return -1;
    return 0;
}

enum class GroupeDate : uint8_t { Jour, Mois, Annee };
enum class GroupeHeure : uint8_t { Seconde, Minute, Heure };

QString Deux(int32_t N)
{
    return Format(QStringLiteral("%.2d"), N);
}

// AValeur, a whole number, as a key when a 64-bit integer holds it exactly.
bool EntierExact(double AValeur, int64_t& ACle)
{
    // Written as a negated "less than" so that NaN is refused as well. Below 2^53 each whole
    // number has its own double, so two different values cannot end up with the same key. ACle is
    // left untouched on failure.
    if (!(std::abs(AValeur) < 9007199254740992.0)) return false;
    ACle = int64_t(AValeur);
    return true;
}

// All that the export text of a number or a duration without elements depends on, so that
// cells of equal keys share one text.
struct TCleTexte
{
    // The bit pattern rather than the double: a NaN equals itself here, which lets it be found
    // again in a hash table, while 0 and -0 are two keys.
    uint64_t     Bits = 0;
    const void*  Outil = nullptr;
    int32_t      Precision = 0;
    TypeDrawCell Genre = dwDefault;
    bool         AvecFormat = false;

    friend bool operator==(const TCleTexte&, const TCleTexte&) = default;
    struct Hash
    {
        size_t operator()(const TCleTexte& A) const noexcept
        {
            return qHashMulti(0, A.Bits, A.Outil, A.Precision, uint8_t(A.Genre), A.AvecFormat);
        }
    };

    // Returns false for cells whose text depends on more than the key holds: those with left,
    // centre or right elements, and kinds other than dwNombre and dwDuree. ACle may then be partly
    // filled and must not be used.
    static bool Depuis(const TypeInfosCell& C, TCleTexte& ACle)
    {
        if (!C.FLeftElementInfos.isEmpty() || !C.FCenterElementInfos.isEmpty() || !C.FRightElementInfos.isEmpty())
            return false;
        ACle.Bits = std::bit_cast<uint64_t>(C.FValue);
        ACle.Genre = C.FDrawCell;
        switch (C.FDrawCell) {
        case dwNombre: ACle.Precision = C.FPrecision; return true;
        case dwDuree:
            ACle.Outil = C.FIOutilDuree.Get();
            ACle.AvecFormat = C.FAvecFormatDuree;
            return true;
        default: return false;
        }
    }
};

}   // namespace

RefPtr<IInstanciateurStatistiquesListe> InstanciateurStatistiquesListe()
{
    RefPtr<IInstanciateurStatistiquesListe> r;
    // The result is null when the dictionary has no such extension, so callers must test it.
    if (!TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(r)) return nullptr;
    return r;
}

// ---- TXiStatsData ----------------------------------------------------------------------------

TXiStatsData::TXiStatsData()
{
    DefinirChamps(QString(), QString(), QString(), QStringLiteral("FChampTri"), QString());
}

// Orders rows by type, then column, then level. Rows that agree on all three compare equal,
// whatever their value or position.
int32_t TXiStatsData::ComparerPourTri(const TLigneData& A, const TLigneData& B)
{
    if (A.FType != B.FType) return A.FType < B.FType ? -1 : 1;
    if (A.FColonne != B.FColonne) return A.FColonne < B.FColonne ? -1 : 1;
    if (A.FLevel != B.FLevel) return A.FLevel < B.FLevel ? -1 : 1;
    return 0;
}

void TXiStatsData::Reinitialiser(const QList<TypeInfosCell>& ACellules)
{
    // Counts, rows and cells are replaced together: the counts describe the rows, and each row's
    // FPosition points into FCellules.
    FNombreParType.fill(0);
    Vider();
    FCellules = ACellules;
}

const TypeInfosCell& TXiStatsData::Cellule(const TLigneData& ALigne) const
{
    // A position outside the list yields a shared default cell, so callers always get a valid
    // reference. A reference into FCellules lasts only until the list changes.
    static const TypeInfosCell aucune;
    return ALigne.FPosition >= 0 && ALigne.FPosition < FCellules.size() ? FCellules.at(ALigne.FPosition) : aucune;
}

TypeInfosCell TXiStatsData::Descripteur(const TLigneData& ALigne) const
{
    // Works on a copy, since ConvertToStat changes the cell and the list must stay as it was
    // given.
    TypeInfosCell r = Cellule(ALigne);
    r.ConvertToStat();
    return r;
}

// An AColonne of 0 or less takes all columns and a negative ANiveau all levels. Values 2, 4 and 9
// give minimum 2, maximum 9, count 3, sum 15 and average 5. False means that no row matched.
bool TXiStatsData::CalculerFonctions(TypeDrawCell AType, int32_t AColonne, int32_t ANiveau, TFuncResult& AResultats)
{
    // Every result is first set to the number 0, so AResultats can be read even when the method
    // returns false.
    for (TypeInfosCell& r : AResultats) r = TypeInfosCell::CreateNombre(0, 0);
    if (!TGenStatsObject::EstNumerique(AType) || FNombreParType[size_t(AType)] == 0) return false;

    double somme = 0, min = 0, max = 0;
    int32_t nombre = 0;
    const TLigneData* lMin = nullptr;
    const TLigneData* lMax = nullptr;
    const TLigneData* dernier = nullptr;
    TParcoursIndexXi p = Parcours();
    while (p.Suivant()) {
        const TLigneData& l = Valeurs(p.FNumero);
        if (l.FType != AType) continue;
        if (AColonne > 0 && l.FColonne != AColonne) continue;
        if (ANiveau >= 0 && l.FLevel != ANiveau) continue;
        const double v = l.FNombre;
        dernier = &l;
        // Whole values, seconds included: dropping the seconds made 1:30:40 + 0:10:50 = 1:40.
        somme += v;
        // Strict comparisons keep the first row met among equal extremes. The rows are remembered,
        // not just the values, because the minimum and maximum are returned as their source cells
        // with their own formatting.
        if (nombre == 0 || v < min) {
            min = v;
            lMin = &l;
        }
        if (nombre == 0 || v > max) {
            max = v;
            lMax = &l;
        }
        ++nombre;
    }
    // Still needed after the test on FNombreParType, which counts a type over all columns and
    // levels: the filters may have left nothing. Past this point lMin, lMax and dernier are set
    // and the division is valid.
    if (nombre == 0) return false;

    const double moyenne = somme / nombre;
    AResultats[size_t(TFuncType::ftMin)] = Descripteur(*lMin);
    AResultats[size_t(TFuncType::ftMax)] = Descripteur(*lMax);
    AResultats[size_t(TFuncType::ftCnt)] = TypeInfosCell::CreateNombre(nombre, 0);
    TypeInfosCell& s = AResultats[size_t(TFuncType::ftSum)];
    TypeInfosCell& m = AResultats[size_t(TFuncType::ftAvg)];
    // The last matching row lends its date format, duration tool or suffix to the sum and the
    // average, which have no cell of their own.
    const TypeInfosCell& d = Cellule(*dernier);
    switch (AType) {
    case dwNombre:
        s = TypeInfosCell::CreateNombre(somme, 2);
        m = TypeInfosCell::CreateNombre(moyenne, 2);
        break;
    case dwDate: {
        TypeDateTimeFormat f;
        f.Inclure(TypeDateTimeFormatElement::dfAnnee4Digits);
        // Dates and times get a sum of 0 in their own kind instead of the accumulated total; that
        // total serves only for their average.
        s = TypeInfosCell::CreateDate(0, f);
        m = TypeInfosCell::CreateDate(moyenne, d.FDateFormat);
        break;
    }
    case dwTime:
        s = TypeInfosCell::CreateTime(0);
        m = TypeInfosCell::CreateTime(moyenne);
        break;
    case dwDuree:
        s = d.FAvecFormatDuree ? TypeInfosCell::CreateDureeAvecFormat(somme, d.FIOutilDuree, d.FFormatDuree)
                               : TypeInfosCell::CreateDuree(somme, d.FIOutilDuree);
        m = TypeInfosCell::CreateDuree(moyenne, d.FIOutilDuree);
        break;
    case dwValTexte:
        s = TypeInfosCell::CreateValTexte(somme, d.FSuffix, QString(), 2);
        m = TypeInfosCell::CreateValTexte(moyenne, d.FSuffix, QString(), 2);
        break;
    default: break;
    }
    return true;
}

// ---- TGenStatsObject -------------------------------------------------------------------------

TGenStatsObject::TGenStatsObject() : inherited(true), FDonnees(NewObject<TXiStatsData>()) {}

TGenStatsObject::~TGenStatsObject()
{
    FreeObject(FDonnees);
}

bool TGenStatsObject::EstNumerique(TypeDrawCell AType)
{
    // The kinds whose FValue is used as a number, dates and times included. Only these get a row
    // in the table, and CalculerFonctions refuses all others.
    return AType == dwNombre || AType == dwDate || AType == dwTime || AType == dwDuree || AType == dwValTexte;
}

bool TGenStatsObject::EstTexte(TypeDrawCell AType)
{
    return AType == dwTexte || AType == dwTel || AType == dwMail || AType == dwLink;
}

// AStep must be positive. With 7.3 and a step of 2.5 the index is 2 and the bounds are 5 and 7.5.
// A value equal to a bound belongs to the range that starts there.
QString TGenStatsObject::LibellePlage(double AValeur, double AStep)
{
    // The floor, not the truncation: -0.5 lies between -1 and 0.
    const double i = std::floor(AValeur / AStep);
    // As many decimals as the step needs, so that neighbouring ranges never print alike.
    int32_t decimales = 1;
    // A step of 0.04 gives 1.4, rounded up to 2 decimals. The 1e-9 stops a step such as 0.01 from
    // getting a third decimal when its logarithm comes out slightly above 2.
    if (AStep < 0.1) decimales = std::min(15, int32_t(std::ceil(-std::log10(AStep) - 1e-9)));
    constexpr double plusGrand = std::numeric_limits<double>::max();
    const double bas = std::clamp(i * AStep, -plusGrand, plusGrand), haut = std::clamp((i + 1) * AStep, -plusGrand, plusGrand);
    // Past 10^15 every digit of the fixed form is noise: the general form is as exact and short.
    if (std::max(std::abs(bas), std::abs(haut)) >= 1e15) return Format(QStringLiteral("%.15g < X < %.15g"), {bas, haut});
    return Format(QStringLiteral("%.*f < X < %.*f"), {decimales, bas, decimales, haut});
}

void TGenStatsObject::DefinirCellules(int32_t ANiveau, const QList<TypeInfosCell>* ACellules)
{
    FNiveau = ANiveau;
    // A null list only records the level: the groups already built stay until a call brings a
    // list. An empty list does reach Generer, which resets the results.
    if (!ACellules) return;
    // Shared with the caller's list: only read from here on, so never copied.
    FCellules = *ACellules;
    Generer();
}

void TGenStatsObject::Vider()
{
    // Grouped values and texts are left alone; FCellulesTextes has its own handle on the cells, so
    // texts not yet built can still be made afterwards.
    FPositionsParValeur.clear();
    FCellules.clear();
}

TypeListe<QString> TGenStatsObject::GetTextes()
{
    // The conversion to text waits for the first request and is done once per Generer. It filters
    // on FNiveauTextes, the level at that time, because FNiveau may have changed since. Blank
    // texts are skipped, but those kept are added untrimmed.
    if (FTextesAFaire) {
        FTextesAFaire = false;
        for (const TypeInfosCell& c : std::as_const(FCellulesTextes)) {
            if ((FNiveauTextes >= 0 && c.Level != FNiveauTextes) || c.FDrawCell == dwHtml) continue;
            const QString t = c.ToString(TypeInfoCellExport::iceDefault);
            if (!QStringView(t).trimmed().isEmpty()) FTextes.Append(t);
        }
        FCellulesTextes.clear();
    }
    return FTextes;
}

void TGenStatsObject::Generer()
{
    FPositionsParValeur.clear();
    FValeursGroupees.clear();
    FTextes.Clear();
    // Everything is reset and the texts are scheduled before the test for an empty list, so that
    // an empty list leaves no results of the previous one.
    FCellulesTextes = FCellules;
    FNiveauTextes = FNiveau;
    FTextesAFaire = true;
    FDonnees->Reinitialiser(FCellules);
    if (FCellules.isEmpty()) return;
    // Read only: writing one element would copy the whole list away from the caller's.
    const QList<TypeInfosCell>& cellules = std::as_const(FCellules);
    const int32_t n = int32_t(cellules.size());

    // Table of the numeric cells, whatever their level.
    for (int32_t p = 0; p < n; ++p) {
        const TypeInfosCell& c = cellules[p];
        if (!EstNumerique(c.FDrawCell)) continue;
        // The row keeps position p, by which Cellule finds the full cell again. The count has to
        // follow each creation, since CalculerFonctions gives up at once on a type counted as 0.
        FDonnees->Creer(TLigneData{0, c.FCellPos.X, c.Level, c.FDrawCell, p, c.FValue});
        ++FDonnees->FNombreParType[size_t(c.FDrawCell)];
    }

    const auto passe = [this](const TypeInfosCell& C) { return FNiveau < 0 || C.Level == FNiveau; };

    // Distinct values; only their number counts.
    std::vector<double> nombres;
    nombres.reserve(size_t(n));
    std::set<QString> textes;
    for (const TypeInfosCell& c : cellules) {
        if (!passe(c)) continue;
        if (EstNumerique(c.FDrawCell)) {
            // NaN has no place in the order that std::sort requires, so it is left out. All
            // numeric kinds share this one vector, so dates and times add to the distinct count as
            // well.
            if (!std::isnan(c.FValue)) nombres.push_back(c.FValue);
        } else if (EstTexte(c.FDrawCell) && int32_t(textes.size()) < SeuilTextes) {
            textes.insert(c.ToString(TypeInfoCellExport::iceStat));
        }
    }
    std::sort(nombres.begin(), nombres.end());
    const auto nombresDistincts = std::unique(nombres.begin(), nombres.end()) - nombres.begin();

    // The lowest and highest values of a kind among those APrise keeps; false when none.
    const auto bornes = [&](TypeDrawCell AType, const auto& APrise, double& AMin, double& AMax) {
        bool trouve = false;
        for (const TypeInfosCell& c : cellules) {
            if (c.FDrawCell != AType || !passe(c) || !APrise(c.FValue)) continue;
            if (!trouve || c.FValue < AMin) AMin = c.FValue;
            if (!trouve || c.FValue > AMax) AMax = c.FValue;
            trouve = true;
        }
        return trouve;
    };
    const auto fini = [](double V) { return std::isfinite(V); };

    // Grouping choices.
    double pas = 0;
    // These choices hold for the whole list, not per column. The step is shared by dwNombre and
    // dwValTexte, and stays 0 when no ranges are wanted.
    GroupeDate groupeDate = GroupeDate::Jour;
    GroupeHeure groupeHeure = GroupeHeure::Seconde;
    TFuncResult r;
    for (int32_t k = 0; k < TraitsEnum<TypeDrawCell>::Nombre; ++k) {
        const auto genre = TypeDrawCell(k);
        if (FDonnees->FNombreParType[size_t(k)] == 0) continue;
        switch (genre) {
        case dwNombre:
        case dwValTexte:
            if (FDonnees->CalculerFonctions(genre, 0, FNiveau, r)) {
                const double d = double(nombresDistincts);
                const double c = r[size_t(TFuncType::ftCnt)].FValue;
                double mini = 0, maxi = 0;
                // Over the finite values, each divided first: the difference of two huge values
                // would overflow.
                if (d > SeuilNombres && d / c > 0.5 && bornes(genre, fini, mini, maxi)) {
                    const double p = maxi / 10 - mini / 10;
                    if (std::isfinite(p) && p > 0) pas = p;
                }
            }
            break;
        case dwDate:
            // The same test as in the labelling below, so dates that will be shown as "<vide>" do
            // not stretch the span.
            if (double mini = 0, maxi = 0; bornes(genre, [](double V) { return V > 0 && DateValide(V); }, mini, maxi)) {
                const QDate d1 = DateDe(mini);
                const QDate d2 = DateDe(maxi);
                const int32_t ans = d2.year() - d1.year();
                // 2021 to 2024 is 3 years apart, hence groups by year. November 2023 to March 2024
                // gives 3 + 12 - 11 = 4 months, hence by month; ending in February gives 3 and
                // stays by day.
                if (ans > 2) groupeDate = GroupeDate::Annee;
                else if (d2.month() + 12 * ans - d1.month() > 3) groupeDate = GroupeDate::Mois;
            }
            break;
        case dwTime:
            if (FDonnees->CalculerFonctions(genre, 0, FNiveau, r)) {
                int32_t h1, m1, s1, h2, m2, s2;
                DecoderHeure(r[size_t(TFuncType::ftMin)].FValue, h1, m1, s1);
                DecoderHeure(r[size_t(TFuncType::ftMax)].FValue, h2, m2, s2);
                // From 08:00 to 11:00 the hours differ by 3, so times are grouped by hour; from
                // 10:05 to 10:09 the minutes differ by 4, so by minute.
                if (h2 - h1 > 2) groupeHeure = GroupeHeure::Heure;
                else if (m2 - m1 > 2) groupeHeure = GroupeHeure::Minute;
            }
            break;
        case dwDuree: groupeHeure = GroupeHeure::Heure; break;
        default: break;
        }
    }

    // Groups, in the order their labels first appear, with their cells' positions.
    struct TGroupe
    {
        TGroupedValues       Valeurs;
        std::vector<int32_t> Positions;
    };
    std::vector<TGroupe> groupes;
    QHash<QString, int32_t> indices;
    // The label alone identifies a group: cells of different kinds with the same label share it,
    // and it keeps the kind of the first. An index is returned rather than a reference because
    // groupes moves its elements as it grows.
    const auto groupeDeLibelle = [&](const QString& K, TypeDrawCell AType) {
        const auto it = indices.constFind(K);
        if (it != indices.cend()) return *it;
        const int32_t g = int32_t(groupes.size());
        indices.insert(K, g);
        groupes.push_back({{K, 0, 0, AType}, {}});
        return g;
    };
    // A label that follows from a number alone is made once per distinct number, not per cell.
    std::unordered_map<int64_t, int32_t> parPlage, parJour, parHeure;
    std::unordered_map<char16_t, int32_t> parInitiale;
    std::unordered_map<TCleTexte, int32_t, TCleTexte::Hash> parTexteNumerique;
    // ALibelle is called only when the key is new. It still goes through groupeDeLibelle, so
    // different keys that lead to the same label end up in one group.
    const auto groupeDeCle = [&](auto& ACache, const auto& ACle, TypeDrawCell AType, const auto& ALibelle) {
        const auto it = ACache.find(ACle);
        if (it != ACache.end()) return it->second;
        const int32_t g = groupeDeLibelle(ALibelle(), AType);
        ACache.emplace(ACle, g);
        return g;
    };

    const QLocale francais(QLocale::French);
    const QString vide = QStringLiteral("<vide>");
    const auto ouVide = [&vide](const QString& K) -> QString { return K.isEmpty() ? vide : K; };
    // The export text, made once per distinct value for the kinds whose text is the value's.
    const auto groupeDuTexte = [&](const TypeInfosCell& c) {
        TCleTexte cle;
        if (TCleTexte::Depuis(c, cle))
            return groupeDeCle(parTexteNumerique, cle, c.FDrawCell,
                               [&]() -> QString { return ouVide(c.ToString(TypeInfoCellExport::iceStat)); });
        return groupeDeLibelle(ouVide(c.ToString(TypeInfoCellExport::iceStat)), c.FDrawCell);
    };
    int64_t cle = 0;
    for (int32_t p = 0; p < n; ++p) {
        const TypeInfosCell& c = cellules[p];
        if (!passe(c) || c.FDrawCell == dwHtml) continue;
        int32_t g = 0;   // set by every kind below
        switch (c.FDrawCell) {
        case dwTexte: {
            const QString t = c.ToString(TypeInfoCellExport::iceStat);
            // With too many distinct texts, cells are grouped by first character, case kept:
            // "Paris" and "Pau" both go under "P", "pau" under "p". Empty texts have no first
            // character and take the other branch.
            if (int32_t(textes.size()) >= SeuilTextes && !t.isEmpty())
                g = groupeDeCle(parInitiale, t.front().unicode(), c.FDrawCell, [&]() -> QString { return t.left(1); });
            else g = groupeDeLibelle(ouVide(t), c.FDrawCell);
            break;
        }
        case dwNombre:
        case dwValTexte:
            if (!(pas > 0)) g = groupeDuTexte(c);
            else if (!std::isfinite(c.FValue))
                g = groupeDeLibelle(std::isnan(c.FValue) ? vide
                                    : c.FValue > 0      ? QStringLiteral("+∞")
                                                        : QStringLiteral("-∞"),
                                    c.FDrawCell);
            else if (EntierExact(std::floor(c.FValue / pas), cle))
                g = groupeDeCle(parPlage, cle, c.FDrawCell, [&]() -> QString { return LibellePlage(c.FValue, pas); });
            else g = groupeDeLibelle(LibellePlage(c.FValue, pas), c.FDrawCell);
            break;
        case dwDate:
            // Zero, negative, NaN and out-of-range dates all go under "<vide>", which also
            // guarantees that DateDe gets a value it can convert.
            if (!(c.FValue > 0) || !DateValide(c.FValue)) g = groupeDeLibelle(vide, c.FDrawCell);
            else {
                // Day with its month, month with its year: the 5th of January and of February
                // are two groups.
                const auto libelle = [&]() -> QString {
                    const QDate d = DateDe(c.FValue);
                    switch (groupeDate) {
                    case GroupeDate::Annee: return QString::number(d.year());
                    case GroupeDate::Mois:
                        return francais.monthName(d.month(), QLocale::ShortFormat) + QLatin1Char(' ') +
                               QString::number(d.year());
                    case GroupeDate::Jour: break;
                    }
                    return Deux(d.day()) + QLatin1Char('/') + Deux(d.month());
                };
                // The key is the day even when grouping by month or year: 3 and 9 March 2024 are
                // two keys, but their common label puts them in one group.
                if (EntierExact(std::floor(c.FValue), cle)) g = groupeDeCle(parJour, cle, c.FDrawCell, libelle);
                else g = groupeDeLibelle(libelle(), c.FDrawCell);
            }
            break;
        case dwTime: {
            int32_t h, m, s;
            DecoderHeure(c.FValue, h, m, s);
            switch (groupeHeure) {
            case GroupeHeure::Heure:
                g = groupeDeCle(parHeure, h, c.FDrawCell, [&]() -> QString { return QString::number(h); });
                break;
            case GroupeHeure::Minute:
                // One cache can serve three scales of key because groupeHeure no longer changes
                // once this loop runs. Here 14:05 gives 845.
                g = groupeDeCle(parHeure, h * 60 + m, c.FDrawCell,
                                [&]() -> QString { return Deux(h) + QLatin1Char(':') + Deux(m); });
                break;
            case GroupeHeure::Seconde:
                g = groupeDeCle(parHeure, m * 60 + s, c.FDrawCell,
                                [&]() -> QString {
                                    return Deux(m) + QStringLiteral(" min ") + Deux(s) + QStringLiteral(" s");
                                });
                break;
            }
            break;
        }
        case dwCoche:
            // The four framed ticks, green or grey, active or inactive, count as ticked; every
            // other state goes under "<vide>".
            switch (c.FTypeCoche) {
            case TypeCocheSelec::csCocheVerteAvecCadre:
            case TypeCocheSelec::csCocheGriseAvecCadre:
            case TypeCocheSelec::csCocheVerteInactiveAvecCadre:
            case TypeCocheSelec::csCocheGriseInactiveAvecCadre:
                g = groupeDeLibelle(QStringLiteral("X"), c.FDrawCell);
                break;
            default: g = groupeDeLibelle(vide, c.FDrawCell); break;
            }
            break;
        default: g = groupeDuTexte(c); break;
        }
        TGroupe& groupe = groupes[size_t(g)];
        // Numbers weigh by their value, other kinds by their count: cells of 10, 20 and 5 in one
        // group weigh 35, three dates weigh 3.
        groupe.Valeurs.FValue += c.FDrawCell == dwNombre || c.FDrawCell == dwValTexte ? c.FValue : 1;
        groupe.Positions.push_back(p);
    }

    // Heaviest first; equal weights keep the order of their first cell.
    std::stable_sort(groupes.begin(), groupes.end(), [](const TGroupe& A, const TGroupe& B) {
        // The arguments are swapped to sort in descending order: a negative result means B is
        // lighter, so A comes first.
        return ComparerDoubles(B.Valeurs.FValue, A.Valeurs.FValue) < 0;
    });
    FValeursGroupees.reserve(qsizetype(groupes.size()));
    FPositionsParValeur.reserve(qsizetype(groupes.size()));
    for (size_t i = 0; i < groupes.size(); ++i) {
        TGroupe& groupe = groupes[i];
        // Colours are given after sorting, so they follow rank and start over once the palette is
        // used up.
        groupe.Valeurs.FColor = Palette[i % Palette.size()];
        // The positions are stored before the move on the last line of the loop, as the caption is
        // still needed here as the key. Labels are unique among groups, so no entry replaces
        // another.
        FPositionsParValeur.insert(groupe.Valeurs.FCaption,
                                   TypeEnsemble<int32_t>(std::span<const int32_t>(groupe.Positions)));
        FValeursGroupees.append(std::move(groupe.Valeurs));
    }
}
