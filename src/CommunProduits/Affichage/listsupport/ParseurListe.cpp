/*
 * Finds the row that best matches what was typed, in a cache of cells filled on demand.
 * TCellulesRecherche keeps a short search text, a value and a kind per row, in blocks, and asks
 * its sources for a row the first time the search reads it. TParseurListe scans the rows in their
 * reading order, gathers at most one candidate per method, then picks one of them. Value and date
 * scans stop at the first greater cell, so they count on rows in ascending order; a reversed list
 * is handled by mapping indexes, not by moving entries.
 */
#include "CommunProduits/Affichage/listsupport/ParseurListe.h"

#include <QDate>
#include <algorithm>
#include <cmath>

namespace {

using enum TypeDrawCell;
using enum TypeMethodeParseur;

// Day 0 is 1899-12-30, so 1900-01-01 gives 2.
double EnDateTime(const QDate& ADate) { return double(QDate(1899, 12, 30).daysTo(ADate)); }

// Invalid beyond the last day a date value can hold (9999-12-31).
QDate DateDe(double AValeur)
{
    // Written as a negated range so that NaN, which fails both comparisons, is refused as well.
    if (!(AValeur >= -693593 && AValeur <= 2958465)) return {};
    return QDate(1899, 12, 30).addDays(int64_t(std::floor(AValeur)));
}

// Kinds whose typed value can be set against a cell's value; dates are left out because they are
// decoded separately.
bool EstGenreValeur(TypeDrawCell AGenre)
{
    return AGenre == dwNombre || AGenre == dwTime || AGenre == dwDuree || AGenre == dwValTexte;
}

} // namespace

// ---------------------------------------------------------------- the cells searched

bool CelluleDeGenre(const TypeInfosCell& AInfos)
{
    return AInfos.FDrawCell != dwDefault && !(AInfos.FDrawCell == dwTexte && AInfos.FTexte.isEmpty());
}

// The sources and the normalising flag survive this call, but the expected kind does not. As
// Commencer comes through here, SetGenreAttendu has to be called after it.
void TCellulesRecherche::Vider()
{
    // The memory goes too: a search over a million rows must not keep its cache.
    std::vector<TBloc>().swap(FBlocs);
    std::vector<int32_t>().swap(FPlaces);
    FNombre = FDecrites = 0;
    FInverse = false;
    FTitres = 0;
    SetGenreAttendu(dwDefault);
}

void TCellulesRecherche::Commencer(int32_t ANombre)
{
    Vider();
    FNombre = std::max(ANombre, 0);
    // Rounded up, so 4097 rows take two blocks; the 64-bit sum cannot overflow near the largest
    // row count. The blocks start without entries.
    FBlocs.resize(size_t((int64_t(FNombre) + LignesParBloc - 1) / LignesParBloc));
}

void TCellulesRecherche::AjouterTexte(std::vector<char16_t>& ATextes, QStringView ATexte, uint8_t& ALongueur)
{
    // Only the first characters a search can type are ever compared.
    const QStringView t = ATexte.left(TParseurListe::LongueurMaxSaisie);
    ATextes.insert(ATextes.end(), t.utf16(), t.utf16() + t.size());
    ALongueur = uint8_t(t.size());
}

void TCellulesRecherche::AjouterTexteNormalise(std::vector<char16_t>& ATextes, QStringView ATexte,
                                               uint8_t& ALongueur)
{
    const char16_t* d = reinterpret_cast<const char16_t*>(ATexte.data());
    const qsizetype l = std::min<qsizetype>(ATexte.size(), TParseurListe::LongueurMaxSaisie);
    // What follows the characters kept cannot change them when they are all ASCII. Both loops
    // run without a branch a character (the first search reads every row up to its match).
    char16_t tous = 0;
    for (qsizetype i = 0; i < l; ++i) tous |= d[i];
    // The OR reaches 0x80 as soon as one character does. The whole text is then lowered before it
    // is cut, the same order as for the typed text, so that both sides keep comparable characters.
    if (tous >= 0x80) {
        AjouterTexte(ATextes, MinusculesSansAccents(ATexte.toString()), ALongueur);
        return;
    }
    const size_t debut = ATextes.size();
    ATextes.resize(debut + size_t(l));
    char16_t* t = ATextes.data() + debut;
    for (qsizetype i = 0; i < l; ++i) {
        const char16_t c = d[i];
        // The subtraction wraps below 'A', so one comparison covers both ends: 'Q' gives 16 and is
        // lowered, '[' gives 26 and stays.
        t[i] = char16_t(c + (char16_t(c - u'A') < 26 ? u'a' - u'A' : 0));
    }
    ALongueur = uint8_t(l);
}

// The caller must append the text straight after this call, since Debut is the present end of the
// block's characters. The reference stays valid meanwhile: a block's entries are sized once.
TCellulesRecherche::TEntree& TCellulesRecherche::EntreeAPlacer(int32_t ALigne, std::vector<char16_t>*& ATextes)
{
    const int32_t place = Place(ALigne);
    const size_t premiere = size_t(place / LignesParBloc) * LignesParBloc;
    TBloc& b = FBlocs[premiere / LignesParBloc];
    // The last block gets only the rows left: with 5000 rows the second one holds 904 entries.
    if (b.Entrees.empty()) b.Entrees.resize(std::min(size_t(LignesParBloc), size_t(FNombre) - premiere));
    TEntree& e = b.Entrees[size_t(place) - premiere];
    // Described again: the former characters stay unused until the block goes.
    if (!e.Decrite) ++FDecrites;
    e.Decrite = true;
    e.Debut = uint32_t(b.Textes.size());
    ATextes = &b.Textes;
    return e;
}

void TCellulesRecherche::PlacerTexte(int32_t ALigne, QStringView ATexte)
{
    if (ALigne < 0 || ALigne >= FNombre) return;
    std::vector<char16_t>* textes = nullptr;
    TEntree& e = EntreeAPlacer(ALigne, textes);
    e.Valeur = 0;
    e.Genre = dwTexte;
    if (FNormaliser) AjouterTexteNormalise(*textes, ATexte, e.LongueurTexte);
    else AjouterTexte(*textes, ATexte, e.LongueurTexte);
    e.LongueurSuffixe = 0;
    // As a descriptor of that text: an empty text does not count.
    if (FGenreAttendu != dwDefault && !ATexte.isEmpty()) {
        if (FGenreAttendu == dwTexte) FGenreVu = true;
        else FGenreContredit = true;
    }
}

void TCellulesRecherche::Placer(int32_t ALigne, TypeInfosCell& AInfos)
{
    if (ALigne < 0 || ALigne >= FNombre) return;
    std::vector<char16_t>* textes = nullptr;
    TEntree& e = EntreeAPlacer(ALigne, textes);
    std::vector<char16_t>& bTextes = *textes;
    e.Valeur = AInfos.FValue;
    e.Genre = AInfos.FDrawCell;
    // A plain text's search text is the text itself: lowered as it is copied, with no string made.
    const bool texteSeul = (AInfos.FDrawCell == dwTexte || AInfos.FDrawCell == dwMail || AInfos.FDrawCell == dwLink)
                           && AInfos.FLeftElementInfos.isEmpty() && AInfos.FCenterElementInfos.isEmpty()
                           && AInfos.FRightElementInfos.isEmpty();
    if (FNormaliser && texteSeul) {
        AjouterTexteNormalise(bTextes, AInfos.FTexte, e.LongueurTexte);
    } else {
        // Must come before ToString, so that the search text is taken from the normalised
        // descriptor.
        if (FNormaliser) AInfos.NormaliserTexte();
        AjouterTexte(bTextes, AInfos.ToString(TypeInfoCellExport::iceParseur), e.LongueurTexte);
    }
    e.LongueurSuffixe = 0;
    // Appended right after the text, because Suffixe looks for it at Debut plus the text's length.
    if (AInfos.FDrawCell == dwValTexte) AjouterTexte(bTextes, AInfos.FSuffix, e.LongueurSuffixe);
    if (FGenreAttendu != dwDefault && CelluleDeGenre(AInfos)) {
        if (AInfos.FDrawCell == FGenreAttendu) FGenreVu = true;
        else FGenreContredit = true;
    }
}

void TCellulesRecherche::Decrire(int32_t ALigne)
{
    if (FSourceTexte) {
        // Declared out here because the view may point into it until PlacerTexte has copied the
        // characters.
        QString tampon;
        QStringView texte;
        if (FSourceTexte(ALigne, tampon, texte)) {
            PlacerTexte(ALigne, texte);
            return;
        }
    }
    TypeInfosCell infos;
    // Without a source the default descriptor is placed all the same, which marks the row as
    // described and keeps it from being asked for again.
    if (FSource) FSource(ALigne, infos);
    Placer(ALigne, infos);
}

// Only the mapping from index to row changes, and what is described stays usable. With 6 rows and
// 2 titles, indexes 0 to 5 read rows 1, 0, 5, 4, 3, 2.
void TCellulesRecherche::InverserSaufTitres(int32_t ANombre)
{
    FInverse = true;
    FTitres = std::clamp(ANombre, 0, FNombre);
}

bool TCellulesRecherche::Permuter(const std::vector<int32_t>& AAnciennes)
{
    if (int64_t(AAnciennes.size()) != FNombre) return false;
    // Built aside, so that a refusal halfway leaves the current order intact.
    std::vector<int32_t> places(AAnciennes.size());
    for (size_t l = 0; l < places.size(); ++l) {
        if (AAnciennes[l] < 0 || AAnciennes[l] >= FNombre) return false;
        // Goes through the present places, so successive orders combine: after {2, 0, 1}, the
        // order {1, 2, 0} gives places 0, 1, 2, and the table is dropped.
        places[l] = Place(AAnciennes[l]);
    }
    // Back in the order the entries are kept in: no table needed.
    bool identite = true;
    for (size_t l = 0; l < places.size() && identite; ++l) identite = places[l] == int32_t(l);
    if (identite) std::vector<int32_t>().swap(FPlaces);
    else FPlaces = std::move(places);
    return true;
}

size_t TCellulesRecherche::Octets() const
{
    // Counts capacity rather than size, so room reserved but not yet used is included.
    size_t n = FBlocs.capacity() * sizeof(TBloc) + FPlaces.capacity() * sizeof(int32_t);
    for (const TBloc& b : FBlocs) n += b.Entrees.capacity() * sizeof(TEntree) + b.Textes.capacity() * sizeof(char16_t);
    return n;
}

// ---------------------------------------------------------------- the matcher

void TParseurListe::AjouterCorrespondance(TypeMethodeParseur AMethode, uint8_t APonderation, int32_t ARang,
                                          double ADistance, int32_t AProfondeur, bool AAvant)
{
    const double distance = std::abs(ADistance);
    // Most rows of a search are candidates that change nothing: the cell's kind is read only
    // for one that is kept.
    for (TMatchParse& m : FCandidats) {
        if (m.Methode != AMethode) continue;
        // A deeper first difference wins, then a smaller distance. On a full tie a later row
        // replaces one that sorts before the typed text, but not one that sorts after it: for "m"
        // among "la", "lb", "na", "nb", the row kept is "na".
        if (AProfondeur > m.Profondeur || (AProfondeur == m.Profondeur && m.Distance > distance) ||
            (AProfondeur == m.Profondeur && m.Distance == distance && !m.Avant)) {
            m.Distance = distance;
            m.Profondeur = AProfondeur;
            m.Avant = AAvant;
            m.Index = ARang;
            m.TypeCell = FCellules->Genre(ARang);
        }
        return;
    }
    FCandidats.append({AMethode, APonderation, ARang, distance, AProfondeur, AAvant, FCellules->Genre(ARang)});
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
        // Only the length both texts share is compared. A cell "ab" against "abc" shows no
        // difference there and records nothing.
        if (i >= ATexteSaisi.size()) continue;
        profondeur = int32_t(i + 1);
        const int32_t c = ATexteCellule[i].unicode(), t = ATexteSaisi[i].unicode();
        if (c != t) {
            difference = c - t;
            avant = c > t;
            break;
        }
    }
    // For "dupond" typed against "dupont" this records distance 16 at position 6, the cell sorting
    // after. The result stays false, as true tells the caller to stop scanning.
    if (difference != 0) AjouterCorrespondance(apOrd, APonderation, ARang, difference, profondeur, avant);
    return false;
}

void TParseurListe::ChercherCorrespondance(TMatchParse& AResultat, const QString& ATexte,
                                           QList<TypeInfosCell>& ACellules, int32_t APremier, int32_t ADernier,
                                           TypeDrawCell AGenreColonne)
{
    TCellulesRecherche cellules;
    cellules.Commencer(int32_t(ACellules.size()));
    // Every row is placed beforehand, since this local cache has no source to describe one later.
    for (int32_t i = 0; i < cellules.Count(); ++i) cellules.Placer(i, ACellules[i]);
    ChercherCorrespondance(AResultat, ATexte, cellules, APremier, ADernier, AGenreColonne);
}

void TParseurListe::ChercherCorrespondance(TMatchParse& AResultat, const QString& ATexte,
                                           TCellulesRecherche& ACellules, int32_t APremier, int32_t ADernier,
                                           TypeDrawCell AGenreColonne)
{
    AResultat = TMatchParse{};
    FCandidats.clear();
    // AjouterCorrespondance reads the cell's kind through this pointer, so it can run only between
    // here and the end of this method.
    FCellules = &ACellules;
    const int32_t nombre = ACellules.Count();
    const int32_t premier = std::max(APremier, 0);
    const int32_t dernier = std::min(ADernier, nombre - 1);

    const QString saisi = MinusculesSansAccents(ATexte).left(LongueurMaxSaisie);
    const TypeInfosCell v = TypeInfosCell::CreateDepuisTexte(saisi);
    // The last row passed that has the typed kind, or that a typed value goes beyond; used only if
    // no candidate turns up.
    int32_t r = -1;
    double dt = 0;

    if (AGenreColonne == dwDate) {
        uint16_t annee = 0, mois = 0, jour = 0;
        if (DecoderDateSaisie(saisi, annee, mois, jour)) {
            // Supplies the year or month left at 0: the first dated row in range replaces today.
            // Day 15 alone, with a first date of 2021-03-02, means 2021-03-15.
            QDate reference = QDate::currentDate();
            for (int32_t i = premier; i <= dernier; ++i) {
                // Genre and Valeur do not describe a row themselves; without this call an unread
                // row would look blank.
                ACellules.Remplir(i);
                if (ACellules.Genre(i) == dwDate && ACellules.Valeur(i) > 0) {
                    reference = DateDe(ACellules.Valeur(i));
                    break;
                }
            }
            const int32_t a = annee == 0 ? reference.year() : annee, m = mois == 0 ? reference.month() : mois;
            const QDate date = reference.isValid() || (annee != 0 && mois != 0) ? QDate(a, m, jour) : QDate();
            // A day that does not exist, such as 31 February, leaves 0, as does a text that cannot
            // be decoded.
            dt = date.isValid() ? EnDateTime(date) : 0;
        }
    }

    // Texts, the most searched: each row read once, and a first character that differs (most
    // rows) decided without the general comparison.
    const bool texte = AGenreColonne != dwNombre && AGenreColonne != dwTime && AGenreColonne != dwDuree
                       && AGenreColonne != dwValTexte && AGenreColonne != dwDate;
    // Stays 0 when nothing is typed; rows then go to ComparerTextes, which refuses an empty text.
    const char16_t premierSaisi = saisi.isEmpty() ? 0 : saisi[0].unicode();
    for (int32_t i = premier; texte && i <= dernier; ++i) {
        const TCellulesRecherche::TLue c = ACellules.Lire(i);
        if (!c.Texte.isEmpty() && premierSaisi != 0 && c.Texte[0].unicode() != premierSaisi) {
            const int32_t d = int32_t(c.Texte[0].unicode()) - int32_t(premierSaisi);
            // Most such rows change nothing: the nearest first character is kept already.
            const TMatchParse* ord = nullptr;
            for (const TMatchParse& m : FCandidats)
                if (m.Methode == apOrd) ord = &m;
            const double distance = std::abs(d);
            // Repeats the replacement rule of AjouterCorrespondance for a difference at position
            // 1; the two must change together, or rows would be dropped here that the other would
            // keep.
            if (!ord || ord->Profondeur < 1
                || (ord->Profondeur == 1 && (ord->Distance > distance || (ord->Distance == distance && !ord->Avant))))
                AjouterCorrespondance(apOrd, 4, i, d, 1, d > 0);
        } else if (ComparerTextes(i, c.Texte, saisi, 4, true)) {
            break;
        }
        if (c.Genre == v.FDrawCell) r = i;
    }
    for (int32_t i = premier; !texte && i <= dernier; ++i) {
        ACellules.Remplir(i);
        const double valeur = ACellules.Valeur(i);
        // A break inside the switch leaves only the switch, so this flag carries the wish to end
        // the loop.
        bool arret = false;
        switch (AGenreColonne) {
        case dwNombre:
        case dwTime:
        case dwDuree:
            if (valeur == v.FValue) {
                AjouterCorrespondance(apValeur, 4, i, 0, 0, false);
                arret = true;
            } else if (valeur > v.FValue) {
                // With 15 typed and rows 10, 14, 20, the first two move the fallback and 20 is
                // recorded at distance 5. Later rows can only be farther.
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
                    // An equal value with another unit does not stop the scan, because a following
                    // row may have the same value with the right unit.
                    arret = true;
                } else if (EstGenreValeur(v.FDrawCell)) {
                    r = i;
                }
            } else if (valeur > v.FValue) {
                // A unit compared on an equal value may already have left a candidate, which is
                // preferred: with 5 and "kg" typed, a row 5 "g" keeps a following 6 "g" from being
                // recorded.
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

    // Weight 4 also covers the nearest text, so the second pass runs only when there is at most a
    // nearest value.
    const bool exact = std::any_of(FCandidats.cbegin(), FCandidats.cend(), [](const TMatchParse& m) { return m.Ponderation == 4; });
    if (!exact) {
        for (int32_t i = premier; i <= dernier; ++i) {
            ACellules.Remplir(i);
            // Tries the typed characters as a plain prefix, whatever the column's kind: if 15 has
            // only led to the nearest value 1500, a cell text "1500" now matches at distance 0.
            if (ComparerTextes(i, ACellules.Texte(i), saisi, 4, false)) break;
        }
    }
    if (FCandidats.isEmpty() && r >= 0) AjouterCorrespondance(apPire, 1, r, nombre, 0, false);

    // With no candidate the index stays at -1, which means no row found.
    AResultat.Ponderation = 0;
    AResultat.Distance = 2.0 * nombre;
    for (const TMatchParse& m : FCandidats) {
        // A smaller distance wins first. Otherwise a result with a differing position yields to a
        // deeper one; at equal distance, the later candidate wins only if both sort before the
        // typed text; the weight settles what remains.
        bool remplacer;
        if (AResultat.Distance > m.Distance) remplacer = true;
        else if (AResultat.Profondeur > 0 && AResultat.Profondeur < m.Profondeur) remplacer = true;
        else if (AResultat.Distance == m.Distance) remplacer = !AResultat.Avant && !m.Avant;
        else remplacer = AResultat.Ponderation < m.Ponderation;
        if (remplacer) AResultat = m;
    }
    // The cache belongs to the caller and may be gone before the next search.
    FCellules = nullptr;
}
