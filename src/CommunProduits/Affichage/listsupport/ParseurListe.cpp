#include "CommunProduits/Affichage/listsupport/ParseurListe.h"

#include <QDate>
#include <algorithm>
#include <cmath>

namespace {

using enum TypeDrawCell;
using enum TypeMethodeParseur;

double EnDateTime(const QDate& ADate) { return double(QDate(1899, 12, 30).daysTo(ADate)); }

// Invalid beyond the last day a date value can hold (9999-12-31).
QDate DateDe(double AValeur)
{
    if (!(AValeur >= -693593 && AValeur <= 2958465)) return {};
    return QDate(1899, 12, 30).addDays(int64_t(std::floor(AValeur)));
}

bool EstGenreValeur(TypeDrawCell AGenre)
{
    return AGenre == dwNombre || AGenre == dwTime || AGenre == dwDuree || AGenre == dwValTexte;
}

} // namespace

void TParseurListe::AjouterCorrespondance(TypeMethodeParseur AMethode, uint8_t APonderation, int32_t ARang,
                                          double ADistance, int32_t AProfondeur, bool AAvant)
{
    const double distance = std::abs(ADistance);
    const TypeDrawCell genre = FCellules->at(ARang).FDrawCell;
    for (TMatchParse& m : FCandidats) {
        if (m.Methode != AMethode) continue;
        if (AProfondeur > m.Profondeur || (AProfondeur == m.Profondeur && m.Distance > distance) ||
            (AProfondeur == m.Profondeur && m.Distance == distance && !m.Avant)) {
            m.Distance = distance;
            m.Profondeur = AProfondeur;
            m.Avant = AAvant;
            m.Index = ARang;
            m.TypeCell = genre;
        }
        return;
    }
    FCandidats.append({AMethode, APonderation, ARang, distance, AProfondeur, AAvant, genre});
}

bool TParseurListe::ComparerTextes(int32_t ARang, const QString& ATexteCellule, const QString& ATexteSaisi,
                                   uint8_t APonderation, bool AApproximatif)
{
    if (ATexteSaisi.isEmpty() || ATexteCellule.isEmpty()) return false;
    if (ATexteCellule.startsWith(ATexteSaisi)) {
        AjouterCorrespondance(apStartsWith, 4, ARang, 0, 0, false);
        return true;
    }
    if (!AApproximatif) return false;
    int32_t profondeur = 0, difference = 0;
    bool avant = false;
    for (qsizetype i = 0; i < ATexteCellule.size(); ++i) {
        if (i >= ATexteSaisi.size()) continue;
        profondeur = int32_t(i + 1);
        const int32_t c = ATexteCellule[i].unicode(), t = ATexteSaisi[i].unicode();
        if (c != t) {
            difference = c - t;
            avant = c > t;
            break;
        }
    }
    if (difference != 0) AjouterCorrespondance(apOrd, APonderation, ARang, difference, profondeur, avant);
    return false;
}

void TParseurListe::ChercherCorrespondance(TMatchParse& AResultat, const QString& ATexte,
                                           QList<TypeInfosCell>& ACellules, int32_t APremier, int32_t ADernier,
                                           TypeDrawCell AGenreColonne)
{
    AResultat = TMatchParse{};
    FCandidats.clear();
    FCellules = &ACellules;
    const int32_t nombre = int32_t(ACellules.size());
    const int32_t premier = std::max(APremier, 0);
    const int32_t dernier = std::min(ADernier, nombre - 1);

    const QString saisi = MinusculesSansAccents(ATexte).left(LongueurMaxSaisie);
    const TypeInfosCell v = TypeInfosCell::CreateDepuisTexte(saisi);
    int32_t r = -1;
    double dt = 0;

    if (AGenreColonne == dwDate) {
        uint16_t annee = 0, mois = 0, jour = 0;
        if (DecoderDateSaisie(saisi, annee, mois, jour)) {
            QDate reference = QDate::currentDate();
            for (int32_t i = premier; i <= dernier; ++i) {
                if (ACellules[i].FDrawCell == dwDate && ACellules[i].FValue > 0) {
                    reference = DateDe(ACellules[i].FValue);
                    break;
                }
            }
            const int32_t a = annee == 0 ? reference.year() : annee, m = mois == 0 ? reference.month() : mois;
            const QDate date = reference.isValid() || (annee != 0 && mois != 0) ? QDate(a, m, jour) : QDate();
            dt = date.isValid() ? EnDateTime(date) : 0;
        }
    }

    for (int32_t i = premier; i <= dernier; ++i) {
        TypeInfosCell& cellule = ACellules[i];
        bool arret = false;
        switch (AGenreColonne) {
        case dwNombre:
        case dwTime:
        case dwDuree:
            if (cellule.FValue == v.FValue) {
                AjouterCorrespondance(apValeur, 4, i, 0, 0, false);
                arret = true;
            } else if (cellule.FValue > v.FValue) {
                if (FCandidats.isEmpty()) AjouterCorrespondance(apValeurPresque, 3, i, cellule.FValue - v.FValue, 0, true);
                arret = true;
            } else if (EstGenreValeur(v.FDrawCell)) {
                r = i;
            }
            break;
        case dwValTexte:
            if (cellule.FValue == v.FValue) {
                if (v.FSuffix.isEmpty()) {
                    AjouterCorrespondance(apValeur, 4, i, 0, 0, false);
                    arret = true;
                } else if (ComparerTextes(i, cellule.FSuffix, v.FSuffix, 4, true)) {
                    arret = true;
                } else if (EstGenreValeur(v.FDrawCell)) {
                    r = i;
                }
            } else if (cellule.FValue > v.FValue) {
                if (FCandidats.isEmpty())
                    AjouterCorrespondance(apValeurTextePresque, 3, i, cellule.FValue - v.FValue, 0, true);
                arret = true;
            } else if (EstGenreValeur(v.FDrawCell)) {
                r = i;
            }
            break;
        case dwDate:
            if (cellule.FValue == dt) {
                AjouterCorrespondance(apValeur, 4, i, 0, 0, false);
                arret = true;
            } else if (cellule.FValue > dt) {
                AjouterCorrespondance(apValeurPresque, 3, i, cellule.FValue - v.FValue, 0, true);
                arret = true;
            }
            break;
        default:
            arret = ComparerTextes(i, cellule.ToString(TypeInfoCellExport::iceParseur), saisi, 4, true);
            break;
        }
        if (arret) break;
        if (cellule.FDrawCell == v.FDrawCell) r = i;
    }

    const bool exact = std::any_of(FCandidats.cbegin(), FCandidats.cend(), [](const TMatchParse& m) { return m.Ponderation == 4; });
    if (!exact) {
        for (int32_t i = premier; i <= dernier; ++i)
            if (ComparerTextes(i, ACellules[i].ToString(TypeInfoCellExport::iceParseur), saisi, 4, false)) break;
    }
    if (FCandidats.isEmpty() && r >= 0) AjouterCorrespondance(apPire, 1, r, nombre, 0, false);

    AResultat.Ponderation = 0;
    AResultat.Distance = 2.0 * nombre;
    for (const TMatchParse& m : FCandidats) {
        bool remplacer;
        if (AResultat.Distance > m.Distance) remplacer = true;
        else if (AResultat.Profondeur > 0 && AResultat.Profondeur < m.Profondeur) remplacer = true;
        else if (AResultat.Distance == m.Distance) remplacer = !AResultat.Avant && !m.Avant;
        else remplacer = AResultat.Ponderation < m.Ponderation;
        if (remplacer) AResultat = m;
    }
    FCellules = nullptr;
}
