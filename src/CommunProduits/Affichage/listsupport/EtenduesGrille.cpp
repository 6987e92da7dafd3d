/*
 * Stores one size per entry and derives from it the indexes that turn an entry into a position and
 * a position into an entry. A change of count or order rebuilds those indexes in Reconstruire,
 * while a change of one size patches them through Ajouter; both paths call Modifiee, which drops
 * the flat arrays. Questions use a flat array when it is valid and otherwise fall back on the tree
 * and the block data. Questions are const yet count themselves and build the flat arrays, so two
 * threads cannot question one object at once without a lock.
 */
#include "CommunProduits/Affichage/listsupport/EtenduesGrille.h"

#include "CommunProduits/Affichage/listsupport/TypesListeVelloria.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace
{
// A negative size would make entries overlap: it is a hidden entry.
int32_t TailleValide(int32_t AValeur) { return AValeur < 0 ? 0 : AValeur; }

// 131072 entries: their 8-byte positions fill one megabyte.
constexpr int32_t EntreesRechercheAPlat = 1 << 17;

// A hidden entry loses its line as well as its size: with a line of 1, a size of 20 costs 21 and a
// size of 0 costs 0.
int64_t Cout(int32_t ATaille, int32_t ALigne) { return ATaille > 0 ? int64_t(ATaille) + ALigne : 0; }
}

// Goes back to the absent state and gives the memory back, which clear() alone would not do. The
// tree is left without even its unused node 0, so it has to be rebuilt before Ajouter can run
// again.
void TEtenduesGrille::Liberer()
{
    FExiste = false;
    FTailles.clear();
    FTailles.shrink_to_fit();
    FNonNulles.clear();
    FNonNulles.shrink_to_fit();
    FSommesBlocs.clear();
    FSommesBlocs.shrink_to_fit();
    FCumulsBloc.clear();
    FCumulsBloc.shrink_to_fit();
    FDebutsBlocs.clear();
    FDebutsBlocs.shrink_to_fit();
    FPositions.clear();
    FPositions.shrink_to_fit();
    Modifiee();
    FArbre.clear();
    FArbre.shrink_to_fit();
    FMasque = 0;
}

// A negative count gives a present array with no entries, for which Existe() is true.
void TEtenduesGrille::Creer(int32_t ACompte, int32_t ADefaut)
{
    FExiste = true;
    FTailles.assign(static_cast<size_t>(std::max(ACompte, 0)), TailleValide(ADefaut));
    Reconstruire();
}

int32_t TEtenduesGrille::Element(int32_t I) const
{
    if (I == 0) return Compte();
    if (I < 1 || I > Compte()) return 0;
    return FTailles[static_cast<size_t>(I - 1)];
}

void TEtenduesGrille::SetTaille(int32_t I, int32_t AValeur)
{
    const int32_t v = TailleValide(AValeur);
    const int32_t avant = FTailles[static_cast<size_t>(I)];
    // An unchanged size leaves before Modifiee, which keeps the flat arrays that earlier questions
    // paid for.
    if (v == avant) return;
    FTailles[static_cast<size_t>(I)] = v;
    const int32_t bloc = I >> DecalageBloc;
    const uint64_t bit = uint64_t(1) << (I & (TailleBloc - 1));
    if (v > 0) FNonNulles[static_cast<size_t>(bloc)] |= bit;
    else FNonNulles[static_cast<size_t>(bloc)] &= ~bit;
    FSommesBlocs[static_cast<size_t>(bloc)] += int64_t(v) - avant;
    // Running sums restart at each block, so the ones to correct stop at the end of this block, or
    // at the last entry when the block is partly filled.
    const size_t finBloc = std::min(FTailles.size(), (size_t(bloc) + 1) << DecalageBloc);
    for (size_t j = size_t(I); j < finBloc; ++j) FCumulsBloc[j] += int64_t(v) - avant;
    Modifiee();
    // The count moves only when the entry passes between hidden and visible; a change from 20 to
    // 30 gives 0.
    Ajouter(bloc, int64_t(v) - avant, (v > 0 ? 1 : 0) - (avant > 0 ? 1 : 0));
}

// The checks all come before the first write, so an exception leaves the array as it was. A zero
// amount returns at once and does not make an absent array present.
void TEtenduesGrille::ModifierTailles(int32_t AIndex, int32_t AAmount, int32_t ADefaut)
{
    if (AAmount == 0) return;
    const int32_t ancien = Compte();
    if (AIndex < 0 || AIndex > ancien) throw EInvalidListOperation(QStringLiteral("Index de grille hors limites"));
    // Added in 64 bits so that a large amount reaches the limit check below instead of wrapping.
    const int64_t nouveau = int64_t(ancien) + AAmount;
    if (nouveau < 0) throw EInvalidListOperation(QStringLiteral("Trop de lignes ou colonnes supprimées"));
    if (nouveau > CompteMaximum) throw EInvalidListOperation(QStringLiteral("Grille trop grande pour l'opération"));
    // The entries up to AIndex stay; every later one takes the default.
    FTailles.resize(static_cast<size_t>(nouveau));
    // Sizes 10, 20, 30 with one entry added at index 1 and a default of 5 become 10, 5, 5, 5. When
    // the new count is at or below AIndex, nothing is overwritten and the array is just cut.
    for (int64_t i = AIndex; i < nouveau; ++i) FTailles[static_cast<size_t>(i)] = TailleValide(ADefaut);
    if (nouveau == 0) FTailles.shrink_to_fit();
    FExiste = true;
    Reconstruire();
}

void TEtenduesGrille::AjusterTailles(int32_t ANewCount, int32_t ADefaut)
{
    // Giving the present count as the index keeps all surviving sizes: growth appends defaults and
    // shrinking cuts the tail. A negative new count raises, as it would in ModifierTailles. The
    // difference is clamped because it may not fit 32 bits.
    ModifierTailles(Compte(), int32_t(std::clamp<int64_t>(int64_t(ANewCount) - Compte(), INT32_MIN, INT32_MAX)), ADefaut);
}

// Indexes outside the array are ignored without an exception. Sizes 10, 20, 30, 40 with entry 0
// moved to 2 become 20, 30, 10, 40.
void TEtenduesGrille::DeplacerTaille(int32_t AFrom, int32_t ATo)
{
    if (AFrom == ATo || AFrom < 0 || ATo < 0 || AFrom >= Compte() || ATo >= Compte()) return;
    auto debut = FTailles.begin();
    if (AFrom < ATo) std::rotate(debut + AFrom, debut + AFrom + 1, debut + ATo + 1);
    else std::rotate(debut + ATo, debut + AFrom, debut + AFrom + 1);
    Reconstruire();
}

// Derives every index again from FTailles in one pass over the entries and one over the blocks. It
// must follow any change that shifts entries, since they then fall in other blocks and on other
// bits.
void TEtenduesGrille::Reconstruire()
{
    const size_t n = FTailles.size();
    const size_t blocs = (n + TailleBloc - 1) / TailleBloc;
    FNonNulles.assign(blocs, 0);
    FSommesBlocs.assign(blocs, 0);
    FCumulsBloc.assign(n, 0);
    FArbre.assign(blocs + 1, TNoeud{});
    Modifiee();
    for (size_t i = 0; i < n; ++i)
    {
        const int32_t t = FTailles[i];
        FCumulsBloc[i] = (i % TailleBloc == 0 ? 0 : FCumulsBloc[i - 1]) + t;
        if (t == 0) continue;
        FNonNulles[i / TailleBloc] |= uint64_t(1) << (i % TailleBloc);
        FArbre[i / TailleBloc + 1].Somme += t;
        ++FArbre[i / TailleBloc + 1].Nombre;
        FSommesBlocs[i / TailleBloc] += t;
    }
    // Each node hands its total to its parent, the index plus its lowest set bit: node 6 feeds
    // node 8. Ascending order matters, because a node's children have smaller indexes and must all
    // have been added before it passes its own total on.
    for (size_t b = 1; b <= blocs; ++b)
    {
        const size_t parent = b + (b & (~b + 1));
        if (parent <= blocs)
        {
            FArbre[parent].Somme += FArbre[b].Somme;
            FArbre[parent].Nombre += FArbre[b].Nombre;
        }
    }
    // The first stride of the descents: 4 for 5 blocks, 0 for none, in which case they take no
    // step.
    FMasque = blocs == 0 ? 0 : int32_t(std::bit_floor(blocs));
}

// Climbs through the nodes whose range holds the block: with 8 blocks, a change in block 4 updates
// nodes 5, 6 and 8.
void TEtenduesGrille::Ajouter(int32_t ABloc, int64_t ASomme, int32_t ANombre)
{
    const size_t n = FArbre.size() - 1;
    for (size_t i = size_t(ABloc) + 1; i <= n; i += i & (~i + 1))
    {
        FArbre[i].Somme += ASomme;
        FArbre[i].Nombre += ANombre;
    }
}

// Every change has to come through here, or questions would be answered from old positions. The
// question counts restart too, so changes mixed with a few questions do not pay for a new flat
// array each time.
void TEtenduesGrille::Modifiee() const
{
    FDebutsValides = false;
    FQuestionsDepuisChangement = 0;
    FPositionsValides = false;
    FQuestionsPositions = 0;
}

// With 6400 entries the first 99 questions get null and the hundredth builds the array. Only one
// line width is held at a time, so the returned pointer serves until the next change or the next
// build for another width. The extra last element is the total cost, which lets callers use the
// count itself as an end.
const int64_t* TEtenduesGrille::Positions(int32_t ALigne) const
{
    if (FPositionsValides && FLignePositions == ALigne) return FPositions.data();
    // One pass over the entries, sequential, costs about what a sixty-fourth as many questions
    // answered from the blocks do: built once the questions since the change (or since another
    // line width was asked) reach that.
    if (++FQuestionsPositions * 64 < int64_t(FTailles.size())) return nullptr;
    FPositions.resize(FTailles.size() + 1);
    int64_t position = 0;
    for (size_t i = 0; i < FTailles.size(); ++i)
    {
        FPositions[i] = position;
        position += Cout(FTailles[i], ALigne);
    }
    FPositions[FTailles.size()] = position;
    FPositionsValides = true;
    FLignePositions = ALigne;
    FQuestionsPositions = 0;
    return FPositions.data();
}

TEtenduesGrille::TNoeud TEtenduesGrille::PrefixeBlocs(int32_t ABlocs) const
{
    if (FDebutsValides) return FDebutsBlocs[size_t(ABlocs)];
    // The flat array costs one pass over the blocks, sequential and far cheaper per block than
    // a step of the tree: it is built once the questions asked since the change match it.
    const size_t blocs = FSommesBlocs.size();
    // With 16000 blocks the thousandth question since the change builds the array.
    if (++FQuestionsDepuisChangement * 16 >= int64_t(blocs))
    {
        FDebutsBlocs.resize(blocs + 1);
        TNoeud debut;
        for (size_t b = 0; b < blocs; ++b)
        {
            FDebutsBlocs[b] = debut;
            debut.Somme += FSommesBlocs[b];
            debut.Nombre += std::popcount(FNonNulles[b]);
        }
        FDebutsBlocs[blocs] = debut;
        FDebutsValides = true;
        return FDebutsBlocs[size_t(ABlocs)];
    }
    TNoeud r;
    // Removing the lowest set bit visits disjoint ranges that together cover the prefix: for 6
    // blocks, node 6 covers blocks 4 and 5, then node 4 covers blocks 0 to 3.
    for (size_t i = size_t(ABlocs); i > 0; i -= i & (~i + 1))
    {
        r.Somme += FArbre[i].Somme;
        r.Nombre += FArbre[i].Nombre;
    }
    return r;
}

// For AFin = 130 this is the first two blocks, plus the running sum at entry 129, plus the count
// of bits 0 and 1 in block 2.
TEtenduesGrille::TNoeud TEtenduesGrille::Prefixe(int32_t AFin) const
{
    const int32_t fin = std::clamp(AFin, 0, Compte());
    const int32_t bloc = fin >> DecalageBloc, reste = fin & (TailleBloc - 1);
    TNoeud r = PrefixeBlocs(bloc);
    // On a block boundary there is nothing to add: the running sum before it belongs to a block
    // already counted, and at the end of the array the bitmap of that block does not exist.
    if (reste > 0)
    {
        r.Somme += FCumulsBloc[size_t(fin) - 1];
        r.Nombre += std::popcount(FNonNulles[size_t(bloc)] & ((uint64_t(1) << reste) - 1));
    }
    return r;
}

// Skips whatever fits entirely in the target, then returns the first visible entry that does not.
// A target equal to an entry's end therefore belongs to the next visible one: with sizes 20, 0, 30
// and a line of 1, target 20 gives entry 0 and target 21 gives entry 2.
int32_t TEtenduesGrille::RechercheDescendante(int64_t ACible, int32_t ALigne) const
{
    int32_t bloc = 0;
    int64_t reste = ACible;
    const int32_t blocs = NombreBlocs();
    // Strides halve, so node bloc + pas covers exactly the pas blocks that follow bloc, and its
    // cost can be compared with what is left.
    for (int32_t pas = FMasque; pas > 0; pas >>= 1)
    {
        const int32_t suivant = bloc + pas;
        if (suivant > blocs) continue;
        const TNoeud& noeud = FArbre[static_cast<size_t>(suivant)];
        const int64_t cout = noeud.Somme + int64_t(ALigne) * noeud.Nombre;
        if (cout <= reste)
        {
            bloc = suivant;
            reste -= cout;
        }
    }
    // Everything stored fits in the target; Compte() tells the caller to go on into the default
    // entries.
    if (bloc >= blocs) return Compte();
    // The block costs more than what is left: the entry is its first non-zero one that does not
    // fit, the hidden ones before it included in the prefix.
    const size_t debut = size_t(bloc) << DecalageBloc;
    for (uint64_t bits = FNonNulles[size_t(bloc)]; bits != 0; bits &= bits - 1)
    {
        const int32_t j = std::countr_zero(bits);
        const int64_t cout = int64_t(FTailles[debut + size_t(j)]) + ALigne;
        if (cout > reste) return int32_t(debut) + j;
        reste -= cout;
    }
    return std::min(Compte(), int32_t(debut) + TailleBloc);
}

// Splits the range at the stored count: the stored part is a difference of two prefixes, the rest
// a multiplication. With 20, 0, 30 stored, a line of 1 and a default of 10, the range [0, 5) gives
// 21 + 31 + 2 × 11 = 74.
int64_t TEtenduesGrille::Somme(int32_t ADebut, int32_t AFin, int32_t ALigne, int32_t ADefaut) const
{
    ADebut = std::max(ADebut, 0);
    if (AFin <= ADebut) return 0;
    const int32_t stockees = FExiste ? Compte() : 0;
    int64_t r = 0;
    if (ADebut < stockees)
    {
        const int32_t fin = std::min(AFin, stockees);
        if (const int64_t* positions = Positions(ALigne))
        {
            r += positions[fin] - positions[ADebut];
        }
        else
        {
            const TNoeud a = Prefixe(ADebut), b = Prefixe(fin);
            r += (b.Somme - a.Somme) + int64_t(ALigne) * (b.Nombre - a.Nombre);
        }
    }
    const int32_t debutDefaut = std::max(ADebut, stockees);
    if (AFin > debutDefaut) r += int64_t(AFin - debutDefaut) * Cout(TailleValide(ADefaut), ALigne);
    return r;
}

int32_t TEtenduesGrille::IndexAuDecalage(int32_t ADebut, int32_t AFin, int64_t ADecalage, int32_t ALigne,
                                         int32_t ADefaut) const
{
    ADebut = std::max(ADebut, 0);
    if (ADecalage < 0 || AFin <= ADebut) return -1;
    const int32_t stockees = FExiste ? Compte() : 0;
    // Up to a megabyte of positions the flat search stays in the cache and beats the tree;
    // past it, the tree over the blocks (a sixty-fourth of the size) misses less.
    if (ADebut < stockees && stockees <= EntreesRechercheAPlat && ADecalage < INT64_MAX / 2)
    {
        if (const int64_t* positions = Positions(ALigne))
        {
            // Entry i lies over [positions[i], positions[i + 1]); a hidden entry's span is
            // empty. The first end past the target, by a search without branches to mispredict.
            const int64_t cible = positions[ADebut] + ADecalage;
            const int64_t* fins = positions + ADebut + 1;
            size_t longueur = size_t(stockees - ADebut);
            // The first end past the target is always among the longueur ends starting at fins, or
            // just after them, which the last test settles. With ends 21, 21, 52 and a target of
            // 21 the search stops on 52, entry 2, having passed the hidden entry 1.
            while (longueur > 1)
            {
                const size_t moitie = longueur / 2;
                fins += fins[moitie - 1] <= cible ? moitie : 0;
                longueur -= moitie;
            }
            fins += *fins <= cible ? 1 : 0;
            const int32_t p = int32_t(fins - (positions + 1));
            // An entry that covers the target but lies at or past AFin counts as none.
            if (p < stockees) return p < AFin ? p : -1;
            // The target lies past the stored entries: what remains of it is measured from the
            // first default entry, and ADebut = stockees makes the tree search below be skipped.
            ADecalage = cible - positions[stockees];
            ADebut = stockees;
        }
    }
    if (ADebut < stockees)
    {
        const TNoeud a = Prefixe(ADebut);
        const int64_t base = a.Somme + int64_t(ALigne) * a.Nombre;
        // Entries [0, p) cost at most base + ADecalage: entry p is the one under the offset.
        const int32_t p = RechercheDescendante(base + ADecalage, ALigne);
        if (p < stockees) return p < AFin ? p : -1;
        ADecalage -= Somme(ADebut, stockees, ALigne, ADefaut);
        ADebut = stockees;
    }
    const int64_t cout = Cout(TailleValide(ADefaut), ALigne);
    // Hidden default entries cover no position, and this return also keeps the division below from
    // dividing by 0.
    if (cout == 0) return -1;
    // Kept in 64 bits until it is known to be below AFin, since a large offset over a small cost
    // gives an index beyond 32 bits.
    const int64_t i = ADebut + ADecalage / cout;
    return i < AFin ? int32_t(i) : -1;
}

// Stored entries are counted by a difference of prefixes; those past them are all visible or all
// hidden, according to the default.
int32_t TEtenduesGrille::NombreNonNulles(int32_t ADebut, int32_t AFin, int32_t ADefaut) const
{
    ADebut = std::max(ADebut, 0);
    if (AFin <= ADebut) return 0;
    const int32_t stockees = FExiste ? Compte() : 0;
    int32_t r = 0;
    if (ADebut < stockees) r += Prefixe(std::min(AFin, stockees)).Nombre - Prefixe(ADebut).Nombre;
    const int32_t debutDefaut = std::max(ADebut, stockees);
    if (AFin > debutDefaut && TailleValide(ADefaut) > 0) r += AFin - debutDefaut;
    return r;
}

int32_t TEtenduesGrille::SuivanteNonNulle(int32_t ADebut, int32_t AFin, int32_t ADefaut) const
{
    // The entry under offset 0 of a cost that counts one per non-zero entry.
    ADebut = std::max(ADebut, 0);
    if (AFin <= ADebut) return -1;
    const int32_t stockees = FExiste ? Compte() : 0;
    if (ADebut < stockees)
    {
        // First in the block of ADebut, then the first block after it that holds one.
        const int32_t bloc = ADebut >> DecalageBloc;
        // Clears the bits before ADebut: for entry 70, bits 0 to 5 of block 1.
        const uint64_t bits = FNonNulles[size_t(bloc)] & (~uint64_t(0) << (ADebut & (TailleBloc - 1)));
        if (bits != 0)
        {
            const int32_t i = (bloc << DecalageBloc) + std::countr_zero(bits);
            return i < AFin ? i : -1;
        }
        // Counts the visible entries up to the end of this block. A larger total proves that a
        // later block holds one, so the descent below ends on a block with a non-empty bitmap.
        const int32_t avant = PrefixeBlocs(bloc + 1).Nombre;
        if (PrefixeBlocs(NombreBlocs()).Nombre > avant)
        {
            // Descent on the counts alone: the first block whose count passes avant.
            int32_t pos = 0;
            int32_t reste = avant;
            for (int32_t pas = FMasque; pas > 0; pas >>= 1)
            {
                const int32_t suivant = pos + pas;
                if (suivant > NombreBlocs()) continue;
                // Accepting equality also passes the empty blocks. With 3, 0, 0, 2 visible entries
                // per block and avant = 3, node 4 is refused, nodes 2 and 3 are taken, and the
                // search ends on block 3.
                if (FArbre[static_cast<size_t>(suivant)].Nombre <= reste)
                {
                    pos = suivant;
                    reste -= FArbre[static_cast<size_t>(suivant)].Nombre;
                }
            }
            const int32_t i = (pos << DecalageBloc) + std::countr_zero(FNonNulles[size_t(pos)]);
            return i < AFin ? i : -1;
        }
        // No visible entry is left among the stored ones, so the answer can only be the first
        // default entry.
        ADebut = stockees;
    }
    return TailleValide(ADefaut) > 0 && ADebut < AFin ? ADebut : -1;
}
