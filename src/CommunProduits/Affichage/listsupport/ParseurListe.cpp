#include "CommunProduits/Affichage/listsupport/ParseurListe.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <stdexcept>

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

// ---------------------------------------------------------------- the cells searched

void TCellulesRecherche::Vider()
{
    // The memory goes too: a search over a million rows must not keep its cache.
    std::vector<TEntree>().swap(FEntrees);
    std::vector<char16_t>().swap(FTextes);
}

void TCellulesRecherche::Reserver(int32_t ANombre)
{
    FEntrees.reserve(size_t(std::max(ANombre, 0)));
    FTextes.reserve(size_t(std::max(ANombre, 0)) * 8);
}

void TCellulesRecherche::AjouterTexte(QStringView ATexte, uint8_t& ALongueur)
{
    // Only the first characters a search can type are ever compared.
    const QStringView t = ATexte.left(TParseurListe::LongueurMaxSaisie);
    FTextes.insert(FTextes.end(), t.utf16(), t.utf16() + t.size());
    ALongueur = uint8_t(t.size());
}

void TCellulesRecherche::Ajouter(TypeInfosCell& AInfos)
{
    if (FTextes.size() > UINT32_MAX - 2 * TParseurListe::LongueurMaxSaisie) throw std::length_error("TCellulesRecherche");
    TEntree e;
    e.Valeur = AInfos.FValue;
    e.Genre = AInfos.FDrawCell;
    e.Debut = uint32_t(FTextes.size());
    AjouterTexte(AInfos.ToString(TypeInfoCellExport::iceParseur), e.LongueurTexte);
    if (AInfos.FDrawCell == dwValTexte) AjouterTexte(AInfos.FSuffix, e.LongueurSuffixe);
    FEntrees.push_back(e);
}

void TCellulesRecherche::InverserSaufTitres(int32_t ANombre)
{
    std::reverse(FEntrees.begin(), FEntrees.end());
    const size_t n = size_t(std::clamp(ANombre, 0, Count()));
    // Each of the last n goes to the front in turn: together, one rotation.
    std::rotate(FEntrees.begin(), FEntrees.end() - ptrdiff_t(n), FEntrees.end());
}

// ---------------------------------------------------------------- the matcher

void TParseurListe::AjouterCorrespondance(TypeMethodeParseur AMethode, uint8_t APonderation, int32_t ARang,
                                          double ADistance, int32_t AProfondeur, bool AAvant)
{
    const double distance = std::abs(ADistance);
    const TypeDrawCell genre = FCellules->Genre(ARang);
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

bool TParseurListe::ComparerTextes(int32_t ARang, QStringView ATexteCellule, QStringView ATexteSaisi,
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
    TCellulesRecherche cellules;
    cellules.Reserver(int32_t(ACellules.size()));
    for (TypeInfosCell& c : ACellules) cellules.Ajouter(c);
    ChercherCorrespondance(AResultat, ATexte, cellules, APremier, ADernier, AGenreColonne);
}

void TParseurListe::ChercherCorrespondance(TMatchParse& AResultat, const QString& ATexte,
                                           const TCellulesRecherche& ACellules, int32_t APremier, int32_t ADernier,
                                           TypeDrawCell AGenreColonne)
{
    AResultat = TMatchParse{};
    FCandidats.clear();
    FCellules = &ACellules;
    const int32_t nombre = ACellules.Count();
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
                if (ACellules.Genre(i) == dwDate && ACellules.Valeur(i) > 0) {
                    reference = DateDe(ACellules.Valeur(i));
                    break;
                }
            }
            const int32_t a = annee == 0 ? reference.year() : annee, m = mois == 0 ? reference.month() : mois;
            const QDate date = reference.isValid() || (annee != 0 && mois != 0) ? QDate(a, m, jour) : QDate();
            dt = date.isValid() ? EnDateTime(date) : 0;
        }
    }

    for (int32_t i = premier; i <= dernier; ++i) {
        const double valeur = ACellules.Valeur(i);
        bool arret = false;
        switch (AGenreColonne) {
        case dwNombre:
        case dwTime:
        case dwDuree:
            if (valeur == v.FValue) {
                AjouterCorrespondance(apValeur, 4, i, 0, 0, false);
                arret = true;
            } else if (valeur > v.FValue) {
                if (FCandidats.isEmpty()) AjouterCorrespondance(apValeurPresque, 3, i, valeur - v.FValue, 0, true);
                arret = true;
            } else if (EstGenreValeur(v.FDrawCell)) {
                r = i;
            }
            break;
        case dwValTexte:
            if (valeur == v.FValue) {
                if (v.FSuffix.isEmpty()) {
                    AjouterCorrespondance(apValeur, 4, i, 0, 0, false);
                    arret = true;
                } else if (ComparerTextes(i, ACellules.Suffixe(i), v.FSuffix, 4, true)) {
                    arret = true;
                } else if (EstGenreValeur(v.FDrawCell)) {
                    r = i;
                }
            } else if (valeur > v.FValue) {
                if (FCandidats.isEmpty())
                    AjouterCorrespondance(apValeurTextePresque, 3, i, valeur - v.FValue, 0, true);
                arret = true;
            } else if (EstGenreValeur(v.FDrawCell)) {
                r = i;
            }
            break;
        case dwDate:
            if (valeur == dt) {
                AjouterCorrespondance(apValeur, 4, i, 0, 0, false);
                arret = true;
            } else if (valeur > dt) {
                AjouterCorrespondance(apValeurPresque, 3, i, valeur - v.FValue, 0, true);
                arret = true;
            }
            break;
        default:
            arret = ComparerTextes(i, ACellules.Texte(i), saisi, 4, true);
            break;
        }
        if (arret) break;
        if (ACellules.Genre(i) == v.FDrawCell) r = i;
    }

    const bool exact = std::any_of(FCandidats.cbegin(), FCandidats.cend(), [](const TMatchParse& m) { return m.Ponderation == 4; });
    if (!exact) {
        for (int32_t i = premier; i <= dernier; ++i)
            if (ComparerTextes(i, ACellules.Texte(i), saisi, 4, false)) break;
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
