#pragma once
// The widths of the columns or the heights of the rows of the grid.
//
// Element 0 is the count and element i + 1 the size of entry i, as the grid's callers read it.
// The entries are grouped in blocks of 64, each with a bitmap of its non-zero entries; a
// Fenwick tree over the blocks (sum of the sizes, number of non-zero entries) answers a
// position and the entry under a position in O(log N) with 64-bit sums, and the block found
// is finished on its bitmap: hidden rows (size 0) cost nothing and are never visited. The tree
// of a million rows is 16,000 nodes, which stay in the processor's cache, and a block's sizes
// are one contiguous read. Once enough questions have been asked since the last change to pay
// for it, the start of every block is also kept in a flat array, so that with the running sum
// kept inside each block a position costs two reads, and once a whole pass is paid for, the
// position of every entry for the line width asked (one read; up to 2^17 entries the entry under a
// position is then a binary search over them), as long as no size changes. The line width is given at
// each question (position = sum of sizes + line width × non-zero entries), so changing it
// rebuilds nothing.
#include <QString>
#include <cstdint>
#include <vector>

class TEtenduesGrille
{
public:
    // The largest count an extent array may hold.
    static constexpr int32_t CompteMaximum = 134217725;

    // An absent array: every entry takes the default the caller gives.
    bool Existe() const { return FExiste; }
    void Liberer();
    // A present array of ACompte entries of ADefaut.
    void Creer(int32_t ACompte, int32_t ADefaut);

    int32_t Compte() const { return static_cast<int32_t>(FTailles.size()); }
    // Element 0 the count, element i + 1 the size of entry i; 0 outside.
    int32_t Element(int32_t I) const;
    int32_t Taille(int32_t I) const { return FTailles[static_cast<size_t>(I)]; }
    void SetTaille(int32_t I, int32_t AValeur);

    // AAmount entries inserted (or removed when negative) after AIndex; new entries take
    // ADefaut. Raises EInvalidListOperation with the grid's three messages.
    void ModifierTailles(int32_t AIndex, int32_t AAmount, int32_t ADefaut);
    void AjusterTailles(int32_t ANewCount, int32_t ADefaut);
    // Moves the entry AFrom to ATo, shifting those between by one.
    void DeplacerTaille(int32_t AFrom, int32_t ATo);

    // Sum over [ADebut, AFin) of size + ALigne for the non-zero entries, entries at or past the
    // count taking ADefaut (all of them when the array is absent).
    int64_t Somme(int32_t ADebut, int32_t AFin, int32_t ALigne, int32_t ADefaut) const;
    // The first entry i in [ADebut, AFin) with Somme(ADebut, i + 1) > ADecalage, -1 when none.
    int32_t IndexAuDecalage(int32_t ADebut, int32_t AFin, int64_t ADecalage, int32_t ALigne,
                            int32_t ADefaut) const;
    // The first entry at or after ADebut of non-zero size, below AFin; -1 when none.
    int32_t SuivanteNonNulle(int32_t ADebut, int32_t AFin, int32_t ADefaut) const;
    // Number of non-zero entries in [ADebut, AFin).
    int32_t NombreNonNulles(int32_t ADebut, int32_t AFin, int32_t ADefaut) const;

private:
    struct TNoeud
    {
        int64_t Somme = 0;
        int32_t Nombre = 0;
    };

    static constexpr int32_t DecalageBloc = 6;
    static constexpr int32_t TailleBloc = 1 << DecalageBloc;

    int32_t NombreBlocs() const { return static_cast<int32_t>(FNonNulles.size()); }
    void Reconstruire();
    void Modifiee() const;
    void Ajouter(int32_t ABloc, int64_t ASomme, int32_t ANombre);
    TNoeud PrefixeBlocs(int32_t ABlocs) const;   // over the first ABlocs blocks
    TNoeud Prefixe(int32_t AFin) const;          // over [0, AFin) of the stored entries
    // The positions of every entry for the line width, once the questions pay for them; null until then.
    const int64_t* Positions(int32_t ALigne) const;
    // Largest prefix length p (<= Compte) with cost(p) <= ACible; ACible in cost units.
    int32_t RechercheDescendante(int64_t ACible, int32_t ALigne) const;

    bool                  FExiste = false;
    std::vector<int32_t>  FTailles;
    std::vector<uint64_t> FNonNulles;   // per block, bit j: entry 64 × block + j is not 0
    std::vector<TNoeud>   FArbre;       // 1-based Fenwick tree over the blocks
    std::vector<int64_t>  FSommesBlocs; // sum of the sizes of each block
    std::vector<int64_t>  FCumulsBloc;  // per entry, sum of the sizes of its block up to it included
    int32_t               FMasque = 0;  // highest power of two <= NombreBlocs
    // Sum and count before each block, valid until the next change (questions are const).
    mutable std::vector<TNoeud> FDebutsBlocs;
    mutable bool                FDebutsValides = false;
    mutable int64_t             FQuestionsDepuisChangement = 0;
    mutable std::vector<int64_t> FPositions;   // position of entry i for FLignePositions, Compte + 1 of them
    mutable bool                 FPositionsValides = false;
    mutable int32_t              FLignePositions = 0;
    mutable int64_t              FQuestionsPositions = 0;
};
