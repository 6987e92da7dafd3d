#pragma once
// The typed search of a list: finds the row whose cell in the sort column best matches the
// characters typed. Numbers, times, durations, dates and values with a unit are compared as
// values, other cells as texts by prefix; without an exact match the nearest row in the sort
// order is taken.
#include "CommunProduits/Affichage/listsupport/TypesListeVelloria.h"

#include <QList>
#include <QStringView>
#include <vector>

VW_ENUM(TypeMethodeParseur, uint8_t, apValeur, apValeurPresque, apValeurTexte, apValeurTextePresque, apStartsWith,
        apOrd, apPire);

struct TMatchParse
{
    TypeMethodeParseur Methode = TypeMethodeParseur::apPire;
    uint8_t            Ponderation = 0;   // 4 exact, prefix or order; 3 nearest greater; 1 fallback
    int32_t            Index = -1;        // the row found; -1 for none
    double             Distance = 0;      // never negative
    int32_t            Profondeur = 0;    // 1-based position of the first differing character
    bool               Avant = true;      // the typed text sorts before the cell
    TypeDrawCell       TypeCell = TypeDrawCell::dwDefault;
};

// The cells of the searched column as the matcher reads them: per row its kind, its value, the
// text it is compared by and the unit of a value with a unit. Only the first characters a search
// can type are kept, in one buffer shared by every row: a row costs 16 bytes and its characters.
class TCellulesRecherche
{
public:
    void Vider();
    void Reserver(int32_t ANombre);
    // The descriptor's search text (texts already lower case without accents).
    void Ajouter(TypeInfosCell& AInfos);
    int32_t Count() const { return int32_t(FEntrees.size()); }
    bool EstVide() const { return FEntrees.empty(); }
    TypeDrawCell Genre(int32_t I) const { return FEntrees[size_t(I)].Genre; }
    double Valeur(int32_t I) const { return FEntrees[size_t(I)].Valeur; }
    QStringView Texte(int32_t I) const
    {
        const TEntree& e = FEntrees[size_t(I)];
        return QStringView(FTextes.data() + e.Debut, e.LongueurTexte);
    }
    QStringView Suffixe(int32_t I) const
    {
        const TEntree& e = FEntrees[size_t(I)];
        return QStringView(FTextes.data() + e.Debut + e.LongueurTexte, e.LongueurSuffixe);
    }
    // The rows in the reverse order, then the last ANombre of them brought to the front one by
    // one, so that the title rows stay first.
    void InverserSaufTitres(int32_t ANombre);
    // What the cache holds, in bytes.
    size_t Octets() const { return FEntrees.capacity() * sizeof(TEntree) + FTextes.capacity() * sizeof(char16_t); }

private:
    struct TEntree
    {
        double       Valeur = 0;
        uint32_t     Debut = 0;
        uint8_t      LongueurTexte = 0;
        uint8_t      LongueurSuffixe = 0;
        TypeDrawCell Genre = TypeDrawCell::dwDefault;
    };
    static_assert(sizeof(TEntree) == 16);
    void AjouterTexte(QStringView ATexte, uint8_t& ALongueur);

    std::vector<TEntree>  FEntrees;
    std::vector<char16_t> FTextes;
};

class TParseurListe
{
public:
    // Only the first characters typed count.
    static constexpr int32_t LongueurMaxSaisie = 20;

    // ACellules: one descriptor per grid row, texts already lower case without accents; their
    // search texts are computed once and kept in them. Rows APremier..ADernier, never past the
    // last cell.
    void ChercherCorrespondance(TMatchParse& AResultat, const QString& ATexte, QList<TypeInfosCell>& ACellules,
                                int32_t APremier, int32_t ADernier, TypeDrawCell AGenreColonne);
    void ChercherCorrespondance(TMatchParse& AResultat, const QString& ATexte, const TCellulesRecherche& ACellules,
                                int32_t APremier, int32_t ADernier, TypeDrawCell AGenreColonne);
    void AjouterCorrespondance(TypeMethodeParseur AMethode, uint8_t APonderation, int32_t ARang, double ADistance,
                               int32_t AProfondeur, bool AAvant);
    // True when the cell text begins with the typed text; otherwise, when approximate, records
    // where and by how much they differ.
    bool ComparerTextes(int32_t ARang, QStringView ATexteCellule, QStringView ATexteSaisi, uint8_t APonderation,
                        bool AApproximatif);

private:
    QList<TMatchParse>    FCandidats;   // at most one per method
    const TCellulesRecherche* FCellules = nullptr;
};
