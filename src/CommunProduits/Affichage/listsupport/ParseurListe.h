#pragma once
// The typed search of a list: finds the row whose cell in the sort column best matches the
// characters typed. Numbers, times, durations, dates and values with a unit are compared as
// values, other cells as texts by prefix; without an exact match the nearest row in the sort
// order is taken.
#include "CommunProduits/Affichage/listsupport/TypesListeVelloria.h"

#include <QList>
#include <QStringView>
#include <functional>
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

// Whether a cell counts towards the kind most cells of its column draw: blank cells and empty
// texts do not.
bool CelluleDeGenre(const TypeInfosCell& AInfos);

// The cells of the searched column as the matcher reads them: per row its kind, its value, the
// text it is compared by and the unit of a value with a unit. Only the first characters a search
// can type are kept. Rows are described when first read, through the source, in blocks of rows
// that each keep their own characters: a row costs 16 bytes and its characters, and nothing is
// asked of the rows a search does not reach.
class TCellulesRecherche
{
public:
    // The descriptor of a grid row, texts lower case without accents (blank for title rows).
    using TSource = std::function<void(int32_t ALigne, TypeInfosCell& AInfos)>;

    void Vider();
    // ANombre grid rows, none described yet, in the grid's order.
    void Commencer(int32_t ANombre);
    // Describes grid row ALigne by AInfos, from the descriptor's search text.
    void Placer(int32_t ALigne, TypeInfosCell& AInfos);
    // The same for a plain text cell (dwTexte, nothing else) of that text.
    void PlacerTexte(int32_t ALigne, QStringView ATexte);
    // Where the rows not yet described come from; none: they read as blank. ANormaliser: the
    // source gives its texts as the column shows them, lowered here as they are kept.
    void SetSource(TSource ASource, bool ANormaliser = false)
    {
        FSource = std::move(ASource);
        FNormaliser = ANormaliser && FSource;
        if (!FSource) FSourceTexte = {};
    }
    // Asked first, while a source is set: true when the row's cell is a plain text alone, given
    // in ATexte with no descriptor made (a view of where it lies, or of ATampon).
    using TSourceTexte = std::function<bool(int32_t ALigne, QString& ATampon, QStringView& ATexte)>;
    void SetSourceTexte(TSourceTexte ASource) { FSourceTexte = std::move(ASource); }
    // Describes the row at index I unless it already is.
    void Remplir(int32_t I)
    {
        const int32_t l = Ligne(I);
        if (!EntreeLigne(l).Decrite) Decrire(l);
    }
    // While AGenre is set, each described cell that counts tells whether the column's cells are
    // of that kind: one at least is, one at least is not.
    void SetGenreAttendu(TypeDrawCell AGenre)
    {
        FGenreAttendu = AGenre;
        FGenreVu = FGenreContredit = false;
    }
    bool GenreVu() const { return FGenreVu; }
    bool GenreContredit() const { return FGenreContredit; }

    int32_t Count() const { return FNombre; }
    bool EstVide() const { return FNombre == 0; }
    int32_t NombreDecrites() const { return FDecrites; }
    bool Decrite(int32_t I) const { return Entree(I).Decrite; }
    TypeDrawCell Genre(int32_t I) const { return Entree(I).Genre; }
    double Valeur(int32_t I) const { return Entree(I).Valeur; }
    QStringView Texte(int32_t I) const
    {
        const int32_t l = Ligne(I);
        const TEntree& e = EntreeLigne(l);
        if (e.LongueurTexte == 0) return {};
        return QStringView(FBlocs[size_t(Place(l) / LignesParBloc)].Textes.data() + e.Debut, e.LongueurTexte);
    }
    // The row at index I described if need be, read once: its kind and its text.
    struct TLue
    {
        TypeDrawCell Genre;
        QStringView  Texte;
    };
    TLue Lire(int32_t I)
    {
        const int32_t l = Ligne(I);
        const int32_t p = Place(l);
        TBloc* b = &FBlocs[size_t(p / LignesParBloc)];
        if (b->Entrees.empty() || !b->Entrees[size_t(p % LignesParBloc)].Decrite) {
            Decrire(l);
            b = &FBlocs[size_t(p / LignesParBloc)];
        }
        const TEntree& e = b->Entrees[size_t(p % LignesParBloc)];
        return {e.Genre, e.LongueurTexte == 0 ? QStringView() : QStringView(b->Textes.data() + e.Debut, e.LongueurTexte)};
    }
    QStringView Suffixe(int32_t I) const
    {
        const int32_t l = Ligne(I);
        const TEntree& e = EntreeLigne(l);
        if (e.LongueurSuffixe == 0) return {};
        return QStringView(FBlocs[size_t(Place(l) / LignesParBloc)].Textes.data() + e.Debut + e.LongueurTexte,
                           e.LongueurSuffixe);
    }
    // Read from now on in the reverse order, the first ANombre rows (the titles) still first,
    // in the reverse order among themselves.
    void InverserSaufTitres(int32_t ANombre);
    void NePlusInverser() { FInverse = false; }
    // The rows put in another order: grid row L now shows what row AAnciennes[L] showed (a
    // permutation of the rows, which the caller makes sure of), described or not; what was
    // described stays with its row. False, nothing changed, for a row out of range.
    bool Permuter(const std::vector<int32_t>& AAnciennes);
    // What the cache holds, in bytes.
    size_t Octets() const;

    static constexpr int32_t LignesParBloc = 4096;

private:
    struct TEntree
    {
        double       Valeur = 0;
        uint32_t     Debut = 0;   // in its block's characters
        uint8_t      LongueurTexte = 0;
        uint8_t      LongueurSuffixe = 0;
        TypeDrawCell Genre = TypeDrawCell::dwDefault;
        bool         Decrite = false;
    };
    static_assert(sizeof(TEntree) == 16);
    struct TBloc
    {
        std::vector<TEntree>  Entrees;   // sized on the first row described
        std::vector<char16_t> Textes;
    };

    // The grid row read at index I.
    int32_t Ligne(int32_t I) const
    {
        if (!FInverse) return I;
        return I < FTitres ? FTitres - 1 - I : FNombre - 1 + FTitres - I;
    }
    // Where grid row ALigne's entry is kept: its own place until the rows are put in another order.
    int32_t Place(int32_t ALigne) const { return FPlaces.empty() ? ALigne : FPlaces[size_t(ALigne)]; }
    const TEntree& EntreeLigne(int32_t ALigne) const
    {
        static const TEntree vide;
        const int32_t p = Place(ALigne);
        const TBloc& b = FBlocs[size_t(p / LignesParBloc)];
        return b.Entrees.empty() ? vide : b.Entrees[size_t(p % LignesParBloc)];
    }
    const TEntree& Entree(int32_t I) const { return EntreeLigne(Ligne(I)); }
    void Decrire(int32_t ALigne);
    // The entry of grid row ALigne, made ready to be described (again).
    TEntree& EntreeAPlacer(int32_t ALigne, std::vector<char16_t>*& ATextes);
    static void AjouterTexte(std::vector<char16_t>& ATextes, QStringView ATexte, uint8_t& ALongueur);
    // The same, lower case without accents; an ASCII text is lowered as it is copied.
    static void AjouterTexteNormalise(std::vector<char16_t>& ATextes, QStringView ATexte, uint8_t& ALongueur);

    std::vector<TBloc> FBlocs;
    // Empty: each row at its own place.
    std::vector<int32_t> FPlaces;
    int32_t FNombre = 0;
    int32_t FDecrites = 0;
    bool    FInverse = false;
    int32_t FTitres = 0;
    TSource FSource;
    TSourceTexte FSourceTexte;
    bool    FNormaliser = false;
    TypeDrawCell FGenreAttendu = TypeDrawCell::dwDefault;
    bool FGenreVu = false;
    bool FGenreContredit = false;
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
    // Rows are described as the search reaches them.
    void ChercherCorrespondance(TMatchParse& AResultat, const QString& ATexte, TCellulesRecherche& ACellules,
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
