#include "CommunProduits/Affichage/skinliste/StatistiquesListe.h"

#include "core/DictionnaireExtensions.h"
#include "core/Format.h"

#include <QDate>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <set>

namespace {

using enum TypeDrawCell;

QDate DateDe(double AValeur)
{
    return QDate(1899, 12, 30).addDays(int64_t(std::floor(AValeur)));
}

// Hours, minutes and seconds of the time of day in AValeur.
void DecoderHeure(double AValeur, int32_t& AH, int32_t& AM, int32_t& AS)
{
    const double fraction = AValeur - std::floor(AValeur);
    int64_t ms = std::llround(fraction * 86400000.0);
    if (ms >= 86400000) ms = 86399999;
    AH = int32_t(ms / 3600000);
    AM = int32_t(ms / 60000 % 60);
    AS = int32_t(ms / 1000 % 60);
}

// CompareValue with the default tolerance.
int32_t ComparerDoubles(double A, double B)
{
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

}   // namespace

RefPtr<IInstanciateurStatistiquesListe> InstanciateurStatistiquesListe()
{
    RefPtr<IInstanciateurStatistiquesListe> r;
    if (!TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(r)) return nullptr;
    return r;
}

// ---- TXiStatsData ----------------------------------------------------------------------------

TXiStatsData::TXiStatsData()
{
    DefinirChamps(QString(), QString(), QString(), QStringLiteral("FChampTri"), QString());
}

int32_t TXiStatsData::ComparerPourTri(const TLigneData& A, const TLigneData& B)
{
    if (A.FValue.FDrawCell != B.FValue.FDrawCell) return A.FValue.FDrawCell < B.FValue.FDrawCell ? -1 : 1;
    if (A.FValue.FCellPos.X != B.FValue.FCellPos.X) return A.FValue.FCellPos.X < B.FValue.FCellPos.X ? -1 : 1;
    if (A.FValue.Level != B.FValue.Level) return A.FValue.Level < B.FValue.Level ? -1 : 1;
    return 0;
}

void TXiStatsData::Reinitialiser()
{
    FNombreParType.fill(0);
    Vider();
}

bool TXiStatsData::CalculerFonctions(TypeDrawCell AType, int32_t AColonne, int32_t ANiveau, TFuncResult& AResultats)
{
    for (TypeInfosCell& r : AResultats) r = TypeInfosCell::CreateNombre(0, 0);
    if (!TGenStatsObject::EstNumerique(AType) || FNombreParType[size_t(AType)] == 0) return false;

    double somme = 0, min = 0, max = 0;
    int32_t nombre = 0;
    const TypeInfosCell* cMin = nullptr;
    const TypeInfosCell* cMax = nullptr;
    const TypeInfosCell* dernier = nullptr;
    TParcoursIndexXi p = Parcours();
    while (p.Suivant()) {
        const TLigneData& l = Valeurs(p.FNumero);
        const TypeInfosCell& c = l.FValue;
        if (c.FDrawCell != AType) continue;
        if (AColonne > 0 && c.FCellPos.X != AColonne) continue;
        if (ANiveau >= 0 && c.Level != ANiveau) continue;
        const double v = c.FValue;
        dernier = &c;
        // Whole values, seconds included: dropping the seconds made 1:30:40 + 0:10:50 = 1:40.
        somme += v;
        if (nombre == 0 || v < min) {
            min = v;
            cMin = &c;
        }
        if (nombre == 0 || v > max) {
            max = v;
            cMax = &c;
        }
        ++nombre;
    }
    if (nombre == 0) return false;

    const double moyenne = somme / nombre;
    AResultats[size_t(TFuncType::ftMin)] = *cMin;
    AResultats[size_t(TFuncType::ftMax)] = *cMax;
    AResultats[size_t(TFuncType::ftCnt)] = TypeInfosCell::CreateNombre(nombre, 0);
    TypeInfosCell& s = AResultats[size_t(TFuncType::ftSum)];
    TypeInfosCell& m = AResultats[size_t(TFuncType::ftAvg)];
    switch (AType) {
    case dwNombre:
        s = TypeInfosCell::CreateNombre(somme, 2);
        m = TypeInfosCell::CreateNombre(moyenne, 2);
        break;
    case dwDate: {
        TypeDateTimeFormat f;
        f.Inclure(TypeDateTimeFormatElement::dfAnnee4Digits);
        s = TypeInfosCell::CreateDate(0, f);
        m = TypeInfosCell::CreateDate(moyenne, dernier->FDateFormat);
        break;
    }
    case dwTime:
        s = TypeInfosCell::CreateTime(0);
        m = TypeInfosCell::CreateTime(moyenne);
        break;
    case dwDuree:
        s = dernier->FAvecFormatDuree
                ? TypeInfosCell::CreateDureeAvecFormat(somme, dernier->FIOutilDuree, dernier->FFormatDuree)
                : TypeInfosCell::CreateDuree(somme, dernier->FIOutilDuree);
        m = TypeInfosCell::CreateDuree(moyenne, dernier->FIOutilDuree);
        break;
    case dwValTexte:
        s = TypeInfosCell::CreateValTexte(somme, dernier->FSuffix, QString(), 2);
        m = TypeInfosCell::CreateValTexte(moyenne, dernier->FSuffix, QString(), 2);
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
    return AType == dwNombre || AType == dwDate || AType == dwTime || AType == dwDuree || AType == dwValTexte;
}

bool TGenStatsObject::EstTexte(TypeDrawCell AType)
{
    return AType == dwTexte || AType == dwTel || AType == dwMail || AType == dwLink;
}

QString TGenStatsObject::LibellePlage(double AValeur, double AStep)
{
    // The floor, not the truncation: -0.5 lies between -1 and 0.
    const double i = std::floor(AValeur / AStep);
    // As many decimals as the step needs, so that neighbouring ranges never print alike.
    int32_t decimales = 1;
    if (AStep < 0.1) decimales = std::min(15, int32_t(std::ceil(-std::log10(AStep) - 1e-9)));
    return Format(QStringLiteral("%.*f < X < %.*f"), {decimales, i * AStep, decimales, (i + 1) * AStep});
}

void TGenStatsObject::DefinirCellules(int32_t ANiveau, const QList<TypeInfosCell>* ACellules)
{
    FNiveau = ANiveau;
    if (!ACellules) return;
    FCellules = *ACellules;
    Generer();
}

void TGenStatsObject::Vider()
{
    FPositionsParValeur.clear();
    FCellules.clear();
}

void TGenStatsObject::Generer()
{
    FPositionsParValeur.clear();
    FValeursGroupees.clear();
    FTextes.Clear();
    FDonnees->Reinitialiser();
    if (FCellules.isEmpty()) return;

    // Table of the numeric cells, whatever their level.
    for (const TypeInfosCell& c : std::as_const(FCellules)) {
        if (!EstNumerique(c.FDrawCell)) continue;
        TLigneData l;
        l.FColonne = c.FCellPos.X;
        l.FLevel = c.Level;
        l.FType = c.FDrawCell;
        l.FValue = c;
        l.FValue.ConvertToStat();
        FDonnees->Creer(l);
        ++FDonnees->FNombreParType[size_t(c.FDrawCell)];
    }

    const auto passe = [this](const TypeInfosCell& C) { return FNiveau < 0 || C.Level == FNiveau; };

    // Distinct values.
    std::set<double> nombres;
    std::set<QString> textes;
    for (TypeInfosCell& c : FCellules) {
        if (!passe(c)) continue;
        if (EstNumerique(c.FDrawCell)) nombres.insert(c.FValue);
        else if (EstTexte(c.FDrawCell) && int32_t(textes.size()) < SeuilTextes)
            textes.insert(c.ToString(TypeInfoCellExport::iceStat));
    }

    // Grouping choices.
    double pas = 0;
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
                const double d = double(nombres.size());
                const double n = r[size_t(TFuncType::ftCnt)].FValue;
                if (d > SeuilNombres && d / n > 0.5)
                    pas = (r[size_t(TFuncType::ftMax)].FValue - r[size_t(TFuncType::ftMin)].FValue) / 10;
            }
            break;
        case dwDate:
            if (FDonnees->CalculerFonctions(genre, 0, FNiveau, r)) {
                const QDate d1 = DateDe(r[size_t(TFuncType::ftMin)].FValue);
                const QDate d2 = DateDe(r[size_t(TFuncType::ftMax)].FValue);
                const int32_t ans = d2.year() - d1.year();
                if (ans > 2) groupeDate = GroupeDate::Annee;
                else if (d2.month() + 12 * ans - d1.month() > 3) groupeDate = GroupeDate::Mois;
            }
            break;
        case dwTime:
            if (FDonnees->CalculerFonctions(genre, 0, FNiveau, r)) {
                int32_t h1, m1, s1, h2, m2, s2;
                DecoderHeure(r[size_t(TFuncType::ftMin)].FValue, h1, m1, s1);
                DecoderHeure(r[size_t(TFuncType::ftMax)].FValue, h2, m2, s2);
                if (h2 - h1 > 2) groupeHeure = GroupeHeure::Heure;
                else if (m2 - m1 > 2) groupeHeure = GroupeHeure::Minute;
            }
            break;
        case dwDuree: groupeHeure = GroupeHeure::Heure; break;
        default: break;
        }
    }

    // Groups, in the order their labels first appear.
    QHash<QString, int32_t> indices;
    QList<TGroupedValues> groupes;
    const QLocale francais(QLocale::French);
    const QString vide = QStringLiteral("<vide>");
    for (int32_t p = 0; p < FCellules.size(); ++p) {
        TypeInfosCell& c = FCellules[p];
        if (!passe(c) || c.FDrawCell == dwHtml) continue;
        const QString principal = c.ToString(TypeInfoCellExport::iceDefault);
        if (!principal.trimmed().isEmpty()) FTextes.Append(principal);
        const QString t = c.ToString(TypeInfoCellExport::iceStat);
        QString k;
        switch (c.FDrawCell) {
        case dwTexte:
            k = int32_t(textes.size()) >= SeuilTextes && !t.isEmpty() ? t.left(1) : t;
            break;
        case dwNombre:
        case dwValTexte: k = pas > 0 ? LibellePlage(c.FValue, pas) : t; break;
        case dwDate:
            if (c.FValue > 0) {
                // Day with its month, month with its year: the 5th of January and of February
                // are two groups.
                const QDate d = DateDe(c.FValue);
                switch (groupeDate) {
                case GroupeDate::Annee: k = QString::number(d.year()); break;
                case GroupeDate::Mois:
                    k = francais.monthName(d.month(), QLocale::ShortFormat) + QLatin1Char(' ') + QString::number(d.year());
                    break;
                case GroupeDate::Jour: k = Deux(d.day()) + QLatin1Char('/') + Deux(d.month()); break;
                }
            }
            break;
        case dwTime: {
            int32_t h, m, s;
            DecoderHeure(c.FValue, h, m, s);
            switch (groupeHeure) {
            case GroupeHeure::Heure: k = QString::number(h); break;
            case GroupeHeure::Minute: k = Deux(h) + QLatin1Char(':') + Deux(m); break;
            case GroupeHeure::Seconde: k = Deux(m) + QStringLiteral(" min ") + Deux(s) + QStringLiteral(" s"); break;
            }
            break;
        }
        case dwCoche:
            switch (c.FTypeCoche) {
            case TypeCocheSelec::csCocheVerteAvecCadre:
            case TypeCocheSelec::csCocheGriseAvecCadre:
            case TypeCocheSelec::csCocheVerteInactiveAvecCadre:
            case TypeCocheSelec::csCocheGriseInactiveAvecCadre: k = QStringLiteral("X"); break;
            default: break;
            }
            break;
        default: k = t; break;
        }
        if (k.isEmpty()) k = vide;

        const bool somme = c.FDrawCell == dwNombre || c.FDrawCell == dwValTexte;
        const auto it = indices.constFind(k);
        if (it != indices.cend()) {
            groupes[*it].FValue += somme ? c.FValue : 1;
        } else {
            indices.insert(k, int32_t(groupes.size()));
            groupes.append({k, somme ? c.FValue : 1, 0, c.FDrawCell});
        }
        FPositionsParValeur[k].Add(p);
    }

    // Heaviest first; equal weights keep the order of their first cell.
    std::stable_sort(groupes.begin(), groupes.end(), [](const TGroupedValues& A, const TGroupedValues& B) {
        return ComparerDoubles(B.FValue, A.FValue) < 0;
    });
    for (int32_t i = 0; i < groupes.size(); ++i) groupes[i].FColor = Palette[size_t(i % int32_t(Palette.size()))];
    FValeursGroupees = std::move(groupes);
}
