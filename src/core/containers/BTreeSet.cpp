#include "core/containers/BTreeSet.h"
#include "core/Assertions.h"
#include "core/containers/ContainerErrors.h"
#include <algorithm>
#include <cstring>
#include <exception>
#include <functional>

namespace {
// A leaf takes 56 + 8 x degree bytes, an inner node 72 + 32 x degree. Below degree 3 a leaf
// could empty before it is rebalanced.
int32_t TailleFeuille(int32_t ADegre)
{
    if (ADegre < 3 || ADegre > 1 << 20) Conteneurs::LeverArgumentNonValide();
    return int32_t(sizeof(Node)) + 8 * ADegre;
}
int32_t TailleInterne(int32_t ADegre)
{
    // children, then their sizes (2 x degree + 1 each, the sizes padded to 8 bytes)
    return TailleFeuille(ADegre) + (8 + 16 * ADegre) + (8 + 8 * ADegre);
}
} // namespace

Node* TAllocNodes::Allouer()
{
    void* p = AllouerElement();
    std::memset(p, 0, size_t(FTailleBloc));
    return static_cast<Node*>(p);
}

bool TJournalRollbackTree::AddClearRestore(Node* ARoot, int32_t ACount)
{
    if (NiveauAvecSauvegarde()) return false;
    AjouterSauvegarde(ACount, ARoot);
    return true;
}

BTreeSet::BTreeSet(int32_t degree, NodeComparer AComparer)
    : root(nullptr), FAllocInner(TailleInterne(degree)), FAllocLeaf(TailleFeuille(degree))
{
    const size_t capaciteCles = size_t(2 * degree) * sizeof(uint32_t);
    FParams.allocInner = [this, capaciteCles, degree] {
        Node* n = FAllocInner.Allouer();
        n->children = reinterpret_cast<Node**>(reinterpret_cast<char*>(n->keys()) + capaciteCles);
        n->childSizes = reinterpret_cast<int32_t*>(n->children + 2 * degree + 1);
        return n;
    };
    FParams.releaseInner = [this](Node* n) { FAllocInner.Liberer(n); };
    FParams.allocLeaf = [this] { return FAllocLeaf.Allouer(); };
    // a released leaf is marked, so that a remembered leaf that went is told apart
    FParams.releaseLeaf = [this](Node* n) {
        n->keysCount = -1;
        FAllocLeaf.Liberer(n);
    };
    FParams.innerSize = TailleInterne(degree);
    FParams.leafSize = TailleFeuille(degree);
    FParams.minkeys = degree - 1;
    FParams.maxkeys = 2 * degree - 1;
    FParams.comparer = std::move(AComparer);
    root = FParams.allocLeaf();
}

BTreeSet::~BTreeSet()
{
    // Kept trees need no walk: every node goes with the allocators' blocks.
    if (FJournal) FJournal->SetBackupMemFree([](void*) {});
}

template <typename F>
decltype(auto) BTreeSet::AvecChercheur(uint32_t AVal, F&& AFonction) const
{
    if (FParams.comparer) {
        const NodeComparer& cmp = FParams.comparer;
        return AFonction([&cmp, AVal](uint32_t k) { return cmp(k, AVal); });
    }
    return AFonction(ChercheurNaturel{AVal});
}

bool BTreeSet::Contains(uint32_t AVal) const
{
    return AvecChercheur(AVal, [this](const auto& chercheur) {
        const Node* n = root;
        for (;;) {
            int32_t pos;
            if (n->Search(chercheur, pos)) return true;
            if (n->isLeaf()) return false;
            n = n->children[pos];
        }
    });
}

LeafNodeRef BTreeSet::FindNodeRef(uint32_t ASearchVal) const
{
    return AvecChercheur(ASearchVal, [this](const auto& chercheur) { return root->FindRef(chercheur); });
}

LeafNodeRef BTreeSet::FindElementRef(uint32_t AVal) const
{
    LeafNodeRef ref;
    if (FAvecReperes && PositionRepere(AVal, ref)) return ref;
    return FindNodeRef(AVal);
}

bool BTreeSet::Add(uint32_t AVal)
{
    const LeafNodeRef ref = FindNodeRef(AVal);
    if (ref.found) return false;
    InsertAtFound(ref, AVal);
    return true;
}

bool BTreeSet::RemoveRemembered(uint32_t AVal)
{
    LeafNodeRef ref;
    if (!FAvecReperes || !PositionRepere(AVal, ref)) return false;
    // the position was checked against this tree's root already
    SurModification();
    JournaliserRetrait(ref, AVal);
    RetirerA(ref);
    return true;
}

bool BTreeSet::IsRemembered(uint32_t AVal) const
{
    LeafNodeRef ref;
    return FAvecReperes && PositionRepere(AVal, ref);
}

bool BTreeSet::Remove(uint32_t AVal)
{
    if (RemoveRemembered(AVal)) return true;
    const LeafNodeRef ref = FindNodeRef(AVal);
    if (!ref.found) return false;
    RemoveAt(ref);
    return true;
}

int32_t BTreeSet::RemoveList(std::span<const uint32_t> AVals)
{
    if (FAvecReperes && AVals.size() > 1) return RetirerLot(AVals);
    int32_t retires = 0;
    for (uint32_t v : AVals)
        if (Remove(v)) ++retires;
    return retires;
}

namespace {
// A remembered leaf whose element is in the batch being removed carries this mark in its low
// bit (nodes are aligned).
constexpr uintptr_t MarqueLot = 1;
Node* Marquer(Node* AFeuille)
{
    return reinterpret_cast<Node*>(reinterpret_cast<uintptr_t>(AFeuille) | MarqueLot);
}
bool EstMarque(const Node* ARepere)
{
    return (reinterpret_cast<uintptr_t>(ARepere) & MarqueLot) != 0;
}
Node* SansMarque(Node* ARepere)
{
    return reinterpret_cast<Node*>(reinterpret_cast<uintptr_t>(ARepere) & ~MarqueLot);
}
// The hints grown to hold index AIndex, at most ALimite: out of line, so that remembering a leaf
// (every insertion) saves no registers for it.
[[gnu::noinline, gnu::cold]] void AgrandirReperes(std::vector<Node*>& AReperes, size_t AIndex, size_t ALimite)
{
    AReperes.resize(std::min(ALimite, std::max(AIndex + 1, AReperes.size() * 2)), nullptr);
}
// Loads ahead the line of a leaf's parent that a removal or an insertion changes first: the
// header (AEntree false), then the leaf's entry in the child sizes (true, once the header is
// there). Only addresses are read: a stale leaf costs a useless load, never a fault.
void PrechargerParent(const Node* AFeuille, bool AEntree)
{
    if (!AFeuille || AFeuille->keysCount < 0) return;
    const Node* p = AFeuille->pParent;
    if (!p) return;
    if (AEntree) __builtin_prefetch(p->childSizes + AFeuille->place, 1);
    else __builtin_prefetch(p, 1);
}
} // namespace

int32_t BTreeSet::RetirerLot(std::span<const uint32_t> AVals)
{
    // Removed one by one, each element costs a walk up the tree and a rebalancing. Here the
    // elements are grouped by remembered leaf: each leaf loses all of its elements at once, its
    // parents' sizes change once, it is rebalanced once. The journal still gets one record per
    // element, each as if removed alone (from the highest place of a leaf down, so that the
    // predecessor written is the element's predecessor at that moment).
    constexpr size_t DistanceRepere = 16, DistanceFeuille = 8;
    const size_t n = AVals.size();
    FFeuillesLot.clear();
    FValeursLot.clear();
    FAutresLot.clear();
    const bool verifierRacine = FJournal && FSauvegardeGardee;
    int32_t retires = 0;
    try {
        for (size_t i = 0; i < n; ++i) {
            if (i + DistanceRepere < n) PrechargerRepere(AVals[i + DistanceRepere]);
            if (i + DistanceFeuille < n) PrechargerFeuille(AVals[i + DistanceFeuille], false);
            const uint32_t v = AVals[i];
            if (!Repere(v) || v - FBaseReperes >= FReperes.size()) {
                FAutresLot.push_back(v);
                continue;
            }
            Node*& r = FReperes[v - FBaseReperes];
            if (EstMarque(r)) continue;   // named twice: removed once
            Node* f = r;
            if (!FeuilleVivante(f, verifierRacine)) {
                FAutresLot.push_back(v);
                continue;
            }
            // the leaf's values chained from its field
            if (f->lot == 0) FFeuillesLot.push_back(f);
            FValeursLot.push_back({v, f->lot - 1});
            f->lot = int32_t(FValeursLot.size());
            r = Marquer(f);
        }
        if (!FFeuillesLot.empty()) SurModification();
        FLotEnCours = true;
        const size_t nf = FFeuillesLot.size();
        for (size_t j = 0; j < nf; ++j) {
            if (j + 8 < nf) {
                const char* g = reinterpret_cast<const char*>(FFeuillesLot[j + 8]);
                for (int32_t o = 0; o < FParams.leafSize; o += 64) __builtin_prefetch(g + o);
            }
            if (j + 6 < nf) PrechargerParent(FFeuillesLot[j + 6], false);
            if (j + 3 < nf) PrechargerParent(FFeuillesLot[j + 3], true);
            Node* f = FFeuillesLot[j];
            // a leaf merged away meanwhile (its marked elements moved: see below)
            if (f->keysCount < 0) continue;
            const int32_t premiere = f->lot - 1;
            f->lot = 0;
            retires += RetirerMarquesDeFeuille(f, premiere);
        }
    } catch (...) {
        FinirLot(AVals);
        throw;
    }
    FinirLot(AVals);
    // Elements still marked moved to a leaf already done, or their predecessor is not
    // remembered: one by one, as are those without a remembered leaf.
    for (uint32_t v : FMarquesRestantes)
        if (Remove(v)) ++retires;
    for (uint32_t v : FAutresLot)
        if (Remove(v)) ++retires;
    return retires;
}

void BTreeSet::FinirLot(std::span<const uint32_t> AVals)
{
    FLotEnCours = false;
    for (Node* f : FFeuillesLot)
        if (f->keysCount >= 0) f->lot = 0;
    FMarquesRestantes.clear();
    for (uint32_t v : AVals) {
        if (!Repere(v) || v - FBaseReperes >= FReperes.size()) continue;
        Node*& r = FReperes[v - FBaseReperes];
        if (!EstMarque(r)) continue;
        r = SansMarque(r);
        FMarquesRestantes.push_back(v);
    }
}

bool BTreeSet::FeuilleVivante(const Node* AFeuille, bool AVerifierRacine) const
{
    // A stale hint may name a released leaf (marked, its memory kept by the allocator until the
    // tree goes) or a leaf of a backup tree: only a live leaf whose parents lead to this root
    // counts. A tree is never deeper than 32 levels.
    const Node* f = AFeuille;
    if (!f || !f->isLeaf() || f->keysCount <= 0 || f->keysCount > FParams.maxkeys) return false;
    if (AVerifierRacine) {
        const Node* n = f;
        for (int32_t niveau = 0; n->pParent; ++niveau) {
            if (niveau >= 32) return false;
            n = n->pParent;
        }
        if (n != root) return false;
    }
    return true;
}

int32_t BTreeSet::RetirerMarquesDeFeuille(Node* AFeuille, int32_t APremiere)
{
    Node* f = AFeuille;
    uint32_t* k = f->keys();
    const int32_t nb = f->keysCount;
    const bool journaliser = FJournal && !FJournal->NiveauAvecSauvegarde();
    // The places of the leaf's values; one moved out by a rebalancing meanwhile is not found
    // (still marked, it is removed alone at the end).
    FRetiresLot.assign(size_t(nb), 0);
    // the places found lie between these (a leaf often loses one value): the walks below stay there
    int32_t basse = nb, haute = -1;
    for (int32_t e = APremiere; e >= 0; e = FValeursLot[size_t(e)].second) {
        const uint32_t v = FValeursLot[size_t(e)].first;
        // (a value among the keys has its leaf remembered, marked: no need to read it)
        for (int32_t i = 0; i < nb; ++i)
            if (k[i] == v) {
                FRetiresLot[size_t(i)] = 1;
                basse = std::min(basse, i);
                haute = std::max(haute, i);
                break;
            }
    }
    // From the highest place down: the keys below are all still there.
    int32_t retires = 0;
    std::exception_ptr erreur;
    for (int32_t i = haute; i >= basse; --i) {
        if (!FRetiresLot[size_t(i)]) continue;
        const uint32_t v = k[i];
        uint32_t precedent = v;
        if (i > 0) precedent = k[i - 1];
        else if (const Node* g = f->pLeft) precedent = g->keys()[g->keysCount - 1];
        // a predecessor out of the remembered range needs a rank: one by one, later
        if (precedent != v && !Repere(precedent)) {
            FRetiresLot[size_t(i)] = 0;
            continue;
        }
        if (journaliser) {
            try {
                FJournal->AddOp(TypeGenreRollback::opMove, precedent, v);
            } catch (...) {
                // the elements recorded so far still go, so that the journal matches the tree
                erreur = std::current_exception();
                for (int32_t j = i; j >= 0; --j) FRetiresLot[size_t(j)] = 0;
                break;
            }
        }
        FReperes[v - FBaseReperes] = nullptr;
        ++retires;
    }
    if (retires == 0) {
        if (erreur) std::rethrow_exception(erreur);
        return 0;
    }
    const bool premiere = FRetiresLot[0] != 0;
    int32_t j = basse;
    for (int32_t i = basse; i < nb; ++i) {
        k[j] = k[i];
        j += FRetiresLot[size_t(i)] ? 0 : 1;
    }
    f->keysCount = j;
    f->size = j;
    int32_t places[32];
    int32_t profondeur = 0;
    for (Node *n = f, *p = f->pParent; p && profondeur < 32; n = p, p = p->pParent) {
        places[profondeur++] = n->place;
        p->childSizes[n->place] -= retires;
        p->size -= retires;
    }
    if (premiere && j > 0) MajSeparateur(f);
    ReequilibrerFeuilleLot(f, places, profondeur);
    if (!root->isLeaf() && root->keysCount == 0) {
        Node* ancienne = root;
        root = ancienne->children[0];
        root->pParent = nullptr;
        ancienne->keysCount = -1;
        FParams.releaseInner(ancienne);
    }
    if (erreur) std::rethrow_exception(erreur);
    return retires;
}

void BTreeSet::MajSeparateur(Node* AFeuille)
{
    // the copy of a leaf's first key is in the first ancestor it is not the leftmost child of
    for (Node *n = AFeuille, *p = AFeuille->pParent; p; n = p, p = p->pParent)
        if (n->place > 0) {
            p->keys()[n->place - 1] = AFeuille->keys()[0];
            return;
        }
}

void BTreeSet::ReequilibrerFeuilleLot(Node* AFeuille, const int32_t* APlaces, int32_t AProfondeur)
{
    Node* n = AFeuille;
    Node* p = n->pParent;
    if (!p || n->keysCount >= FParams.minkeys) return;
    // A leaf may have lost many elements, even all. As for a single removal, it borrows from a
    // neighbour that can lend what it lacks (few elements move, few leaves to remember), else
    // it merges with one (then both fit in one leaf).
    const int32_t j = n->place;
    Node* g = j > 0 ? p->children[j - 1] : nullptr;
    Node* d = j < p->keysCount ? p->children[j + 1] : nullptr;
    const int32_t manque = FParams.minkeys - n->keysCount;
    if (g && g->keysCount - manque >= FParams.minkeys) {
        for (int32_t i = 0; i < manque; ++i) {
            p->BorrowFromLeft(j);
            Reperer(n, n->keys()[0]);
        }
        return;
    }
    if (d && d->keysCount - manque >= FParams.minkeys) {
        const bool vide = n->keysCount == 0;
        for (int32_t i = 0; i < manque; ++i) {
            p->BorrowFromRight(j);
            Reperer(n, n->keys()[n->keysCount - 1]);
        }
        // an emptied leaf took its right neighbour's first elements
        if (vide) MajSeparateur(n);
        return;
    }
    if (g) {
        const int32_t debut = g->keysCount;
        p->MergeChildren(FParams, j - 1);
        for (int32_t i = debut; i < g->keysCount; ++i) Reperer(g, g->keys()[i]);
    } else if (d) {
        const int32_t debut = n->keysCount;
        p->MergeChildren(FParams, j);
        for (int32_t i = debut; i < n->keysCount; ++i) Reperer(n, n->keys()[i]);
        if (debut == 0) MajSeparateur(n);
    } else {
        return;
    }
    // an inner node loses one child per merge below: the usual rebalancing
    Reequilibrer(p, APlaces + 1, AProfondeur - 1);
}

void BTreeSet::PrechargerRepere(uint32_t AVal) const
{
    const uint32_t i = AVal - FBaseReperes;
    if (AVal >= FBaseReperes && i < FReperes.size()) __builtin_prefetch(&FReperes[i]);
}

void BTreeSet::PrechargerFeuille(uint32_t AVal, bool AParent) const
{
    const uint32_t i = AVal - FBaseReperes;
    if (AVal < FBaseReperes || i >= FReperes.size()) return;
    const Node* f = SansMarque(FReperes[i]);
    if (!f) return;
    // Only addresses are read here: a stale hint costs a useless load, never a fault (nodes stay
    // in the allocator's blocks while the tree lives).
    const char* debut;
    int32_t taille;
    if (AParent) {
        if (f->keysCount < 0 || !f->pParent) return;
        debut = reinterpret_cast<const char*>(f->pParent);
        taille = FParams.innerSize;
    } else {
        debut = reinterpret_cast<const char*>(f);
        taille = FParams.leafSize;
    }
    for (int32_t o = 0; o < taille; o += 64) __builtin_prefetch(debut + o);
}

void BTreeSet::ActiverReperesFeuilles(uint32_t ABase)
{
    FAvecReperes = true;
    FBaseReperes = ABase;
    FReperes.clear();
    for (Node* f = root->LeftmostLeaf(); f; f = f->pRight) RepererFeuille(f);
}

// Inline: every insertion and every key a split moves calls it.
inline void BTreeSet::Reperer(Node* AFeuille, uint32_t AVal)
{
    if (AVal < FBaseReperes) return;
    const uint32_t i = AVal - FBaseReperes;
    // numbers far beyond the others are searched for instead
    if (i >= PlafondReperes) return;
    if (i >= FReperes.size()) AgrandirReperes(FReperes, i, PlafondReperes);
    Node*& r = FReperes[i];
    // during a batch removal an element keeps its mark when it moves between leaves
    r = FLotEnCours && EstMarque(r) ? Marquer(AFeuille) : AFeuille;
}

void BTreeSet::RepererFeuille(Node* AFeuille)
{
    const uint32_t* k = AFeuille->keys();
    const int32_t n = AFeuille->keysCount;
    int32_t i = 0;
    if (!FLotEnCours) {
        // every split moves half a leaf: while the numbers have their slots (no more than
        // PlafondReperes of them), one store each; a number below the base wraps past them
        Node** const r = FReperes.data();
        const size_t taille = FReperes.size();
        for (; i < n; ++i) {
            const uint32_t j = k[i] - FBaseReperes;
            if (j >= taille) break;
            r[j] = AFeuille;
        }
    }
    for (; i < n; ++i) Reperer(AFeuille, k[i]);
}

bool BTreeSet::PositionRepere(uint32_t AVal, LeafNodeRef& ARef, bool AVerifierRacine) const
{
    if (AVal < FBaseReperes || AVal - FBaseReperes >= FReperes.size()) return false;
    const Node* f = FReperes[AVal - FBaseReperes];
    // Without a backup tree every live leaf is this tree's.
    if (!FeuilleVivante(f, AVerifierRacine || (FJournal && FSauvegardeGardee))) return false;
    const uint32_t* k = f->keys();
    for (int32_t i = 0; i < f->keysCount; ++i)
        if (k[i] == AVal) {
            ARef = {const_cast<Node*>(f), i, true};
            return true;
        }
    return false;
}

void BTreeSet::VerifierPosition(const LeafNodeRef& ARef, bool AInsertion) const
{
    // A position from elsewhere (another tree, a stale walk, an index of -1) would shift keys
    // over a node's header: refuse it before anything changes.
    const Node* f = ARef.node;
    bool valide = f && f->isLeaf() && ARef.index >= 0 && ARef.index < f->keysCount + (AInsertion ? 1 : 0);
    if (valide) {
        while (f->pParent) f = f->pParent;
        valide = f == root;
    }
    if (!valide) Conteneurs::LeverPositionHorsCollection(ARef.index, root->size);
}

void BTreeSet::InsertAt(const LeafNodeRef& ARef, uint32_t AVal)
{
    VerifierPosition(ARef, true);
    SurModification();
    if (FJournal) JournaliserInsertion(ARef, AVal);   // outside transactions: not even a call
    InsererA(ARef, AVal);
}

void BTreeSet::InsertAtFound(const LeafNodeRef& ARef, uint32_t AVal)
{
    const Node* f = ARef.node;
    if (!f || !f->isLeaf() || ARef.index < 0 || ARef.index > f->keysCount)
        Conteneurs::LeverPositionHorsCollection(ARef.index, root->size);
    // A place of another tree would change that tree: the walk up is a few loads, far less than
    // the insertion itself.
    const Node* r = f;
    while (r->pParent) r = r->pParent;
    if (r != root) [[unlikely]]
        Conteneurs::LeverPositionHorsCollection(ARef.index, root->size);
    SurModification();
    // outside transactions straight on, with nothing kept across a call
    if (FJournal) [[unlikely]] {
        [&]() __attribute__((noinline)) {
            JournaliserInsertion(ARef, AVal);
            InsererA(ARef, AVal);
        }();
    } else {
        InsererA(ARef, AVal);
    }
}

void BTreeSet::RemoveAt(const LeafNodeRef& ARef)
{
    VerifierPosition(ARef, false);
    SurModification();
    JournaliserRetrait(ARef, ARef.Value());
    RetirerA(ARef);
}

// With remembered leaves a change is undone through the leaf of an element instead of a rank:
// no rank to compute when the change is made, no descent from the root when it is undone. An
// insertion is undone by removing the element; a removal by putting the element back right
// after the one that preceded it (itself when it was the first).
bool BTreeSet::Repere(uint32_t AVal) const
{
    return FAvecReperes && AVal >= FBaseReperes && AVal - FBaseReperes < PlafondReperes;
}

void BTreeSet::JournaliserInsertion(const LeafNodeRef& ARef, uint32_t AVal)
{
    if (!FJournal || FJournal->NiveauAvecSauvegarde()) return;
    if (Repere(AVal)) FJournal->AddOp(TypeGenreRollback::opSet, 0, AVal);
    else FJournal->AddOp(TypeGenreRollback::opDel, uint32_t(ARef.GetOrder(root->size)), AVal);
}

void BTreeSet::JournaliserRetrait(const LeafNodeRef& ARef, uint32_t AVal)
{
    if (!FJournal || FJournal->NiveauAvecSauvegarde()) return;
    if (Repere(AVal)) {
        const Node* f = ARef.node;
        uint32_t precedent = AVal;
        if (ARef.index > 0) precedent = f->keys()[ARef.index - 1];
        else if (const Node* g = f->pLeft) precedent = g->keys()[g->keysCount - 1];
        if (precedent == AVal || Repere(precedent)) {
            FJournal->AddOp(TypeGenreRollback::opMove, precedent, AVal);
            return;
        }
    }
    FJournal->AddOp(TypeGenreRollback::opInsert, uint32_t(ARef.GetOrder(root->size)), AVal);
}

LeafNodeRef BTreeSet::PositionAnnulation(uint32_t AVal)
{
    // The element is in the tree at this point of the replay. Its remembered leaf may be stale
    // only after a restored backup (remembered again then): once more from the leaves, else the
    // journal does not match the tree.
    for (int essai = 0; essai < 2; ++essai) {
        LeafNodeRef ref;
        // a live leaf is another tree's only while a backup tree is kept
        if (PositionRepere(AVal, ref, FSauvegardeGardee)) return ref;
        ActiverReperesFeuilles(FBaseReperes);
    }
    Conteneurs::LeverPositionHorsCollection(-1, root->size);
}

void BTreeSet::Clear()
{
    SurModification();
    Node* nouvelle = FParams.allocLeaf();
    try {
        if (FJournal && FJournal->AddClearRestore(root, root->size)) FSauvegardeGardee = true;
        else ReleaseSubtree(root);
    } catch (...) {
        FParams.releaseLeaf(nouvelle);
        throw;
    }
    root = nouvelle;
}

void BTreeSet::InsererA(const LeafNodeRef& ARef, uint32_t AVal)
{
    Node* f = ARef.node;
    const int32_t i = ARef.index;
    // Node::InsertKey written here: one call less on every insertion
    uint32_t* k = f->keys();
    if (i < f->keysCount) std::memmove(k + i + 1, k + i, size_t(f->keysCount - i) * sizeof(uint32_t));
    k[i] = AVal;
    ++f->keysCount;
    ++f->size;
    // sizes up to the root and, for a new first key, the separator that copies it, in one walk
    Node* n = f;
    Node* p = f->pParent;
    if (i == 0) {
        for (; p; n = p, p = p->pParent) {
            const int32_t j = p->IndexOfChild(n);
            ++p->childSizes[j];
            ++p->size;
            if (j > 0) {
                p->keys()[j - 1] = AVal;
                n = p;
                p = p->pParent;
                break;
            }
        }
    }
    for (; p; n = p, p = p->pParent) {
        ++p->childSizes[p->IndexOfChild(n)];
        ++p->size;
    }
    if (FAvecReperes) Reperer(f, AVal);
    if (f->keysCount <= FParams.maxkeys) return;
    // the upper half of a full leaf moves to a new right neighbour
    const Node* droite = f->pRight;
    SeparerDepuis(f);
    if (FAvecReperes && f->pRight != droite) RepererFeuille(f->pRight);
}

bool BTreeSet::SuiteAjoutable(std::span<const uint32_t> AVals) const
{
    if (!FParams.comparer) {
        const Node* f = root->RightmostLeaf();
        if (f->keysCount > 0 && AVals.front() <= f->keys()[f->keysCount - 1]) return false;
        if (std::adjacent_find(AVals.begin(), AVals.end(), std::greater_equal<>()) != AVals.end()) return false;
    } else {
        std::vector<uint32_t> tries(AVals.begin(), AVals.end());
        std::sort(tries.begin(), tries.end());
        if (std::adjacent_find(tries.begin(), tries.end()) != tries.end()) return false;
    }
    if (FAvecReperes) {
        LeafNodeRef ref;
        for (const uint32_t v : AVals)
            if (PositionRepere(v, ref, true)) return false;
    }
    return true;
}

void BTreeSet::AppendSorted(std::span<const uint32_t> AVals)
{
    if (AVals.empty()) return;
    VW_ASSERT(SuiteAjoutable(AVals), QStringLiteral("AppendSorted : valeurs hors de l'ordre de l'arbre ou déjà présentes"));
    if (FJournal) {
        // each insertion journaled as its own
        for (const uint32_t v : AVals) InsertAtFound(root->FindLastRefForInsert(), v);
        return;
    }
    SurModification();
    Node* f = root->RightmostLeaf();
    for (size_t i = 0; i < AVals.size();) {
        // up to one key over the maximum, where an insertion one by one splits the leaf
        const int32_t debut = f->keysCount;
        const int32_t m = int32_t(std::min<size_t>(size_t(FParams.maxkeys + 1 - debut), AVals.size() - i));
        std::memcpy(f->keys() + debut, AVals.data() + i, size_t(m) * sizeof(uint32_t));
        f->keysCount += m;
        f->size += m;
        Node* n = f;
        Node* p = f->pParent;
        if (debut == 0) {
            // a new first key: the separator that copies it
            for (; p; n = p, p = p->pParent) {
                const int32_t j = p->IndexOfChild(n);
                p->childSizes[j] += m;
                p->size += m;
                if (j > 0) {
                    p->keys()[j - 1] = AVals[i];
                    n = p;
                    p = p->pParent;
                    break;
                }
            }
        }
        for (; p; n = p, p = p->pParent) {
            p->childSizes[p->IndexOfChild(n)] += m;
            p->size += m;
        }
        if (FAvecReperes)
            for (int32_t k = 0; k < m; ++k) Reperer(f, AVals[i + size_t(k)]);
        i += size_t(m);
        if (f->keysCount <= FParams.maxkeys) break;
        const Node* droite = f->pRight;
        SeparerDepuis(f);
        if (FAvecReperes && f->pRight != droite) RepererFeuille(f->pRight);
        // the new right half is the last leaf
        f = f->pRight;
    }
}

void BTreeSet::SeparerDepuis(Node* AFeuille)
{
    Node* n = AFeuille;
    while (n->keysCount > FParams.maxkeys) {
        if (!n->pParent) {
            Node* r = FParams.allocInner();
            r->children[0] = n;
            r->childSizes[0] = n->size;
            n->place = 0;
            r->size = n->size;
            n->pParent = r;
            root = r;
        }
        Node* p = n->pParent;
        p->SplitChild(FParams, p->IndexOfChild(n));
        n = p;
    }
}

void BTreeSet::RetirerA(const LeafNodeRef& ARef)
{
    Node* f = ARef.node;
    f->removeKey(ARef.index);
    --f->size;
    // The place of each node in its parent, found once for the sizes, the separator and the
    // rebalancing (a tree is never deeper than 32 levels).
    int32_t places[32];
    int32_t profondeur = 0;
    for (Node *n = f, *p = f->pParent; p && profondeur < 32; n = p, p = p->pParent) {
        const int32_t j = p->IndexOfChild(n);
        places[profondeur++] = j;
        --p->childSizes[j];
        --p->size;
    }
    if (ARef.index == 0 && f->keysCount > 0) {
        Node* p = f->pParent;
        for (int32_t l = 0; l < profondeur; ++l, p = p->pParent)
            if (places[l] > 0) {
                p->keys()[places[l] - 1] = f->keys()[0];
                break;
            }
    }
    Reequilibrer(f, places, profondeur);
    if (!root->isLeaf() && root->keysCount == 0) {
        Node* ancienne = root;
        root = ancienne->children[0];
        root->pParent = nullptr;
        ancienne->keysCount = -1;
        FParams.releaseInner(ancienne);
    }
}

void BTreeSet::Reequilibrer(Node* ANoeud, const int32_t* APlaces, int32_t AProfondeur)
{
    Node* n = ANoeud;
    // a merge changes the children of the parent, never the parent's own place
    for (int32_t l = 0; n->pParent && n->keysCount < FParams.minkeys; ++l) {
        Node* p = n->pParent;
        const int32_t j = l < AProfondeur ? APlaces[l] : p->IndexOfChild(n);
        Node* g = j > 0 ? p->children[j - 1] : nullptr;
        Node* d = j < p->keysCount ? p->children[j + 1] : nullptr;
        // between leaves, the elements that move keep their remembered leaf
        const bool reperer = FAvecReperes && n->isLeaf();
        if (g && g->keysCount > FParams.minkeys) {
            p->BorrowFromLeft(j);
            if (reperer) Reperer(n, n->keys()[0]);
            return;
        }
        if (d && d->keysCount > FParams.minkeys) {
            p->BorrowFromRight(j);
            if (reperer) Reperer(n, n->keys()[n->keysCount - 1]);
            return;
        }
        if (g && g->keysCount == FParams.minkeys) {
            p->MergeChildren(FParams, j - 1);
            if (reperer) RepererFeuille(g);
        } else if (d && d->keysCount == FParams.minkeys) {
            p->MergeChildren(FParams, j);
            if (reperer) RepererFeuille(n);
        } else {
            return;
        }
        n = p;
    }
}

void BTreeSet::ReleaseSubtree(Node* ANoeud)
{
    if (ANoeud->isLeaf()) {
        FParams.releaseLeaf(ANoeud);
        return;
    }
    for (int32_t i = 0; i <= ANoeud->keysCount; ++i) ReleaseSubtree(ANoeud->children[i]);
    FParams.releaseInner(ANoeud);
}

void BTreeSet::InitTrans()
{
    if (!FJournal) {
        FSauvegardeGardee = false;   // the backups went with the previous journal
        FJournal.reset(NewObject<TJournalRollbackTree>(16));
        FJournal->SetBackupMemFree([this](void* p) { ReleaseSubtree(static_cast<Node*>(p)); });
    }
    FJournal->InitNewTrans();
}

void BTreeSet::Rollback()
{
    if (!FJournal) Conteneurs::LeverAucuneTransaction();
    SurModification();
    TJournalPossede<TJournalRollbackTree> journal = std::move(FJournal);
    // Records undone through remembered leaves reach them at random: the leaves of the records
    // further on are loaded meanwhile, as for a removed list.
    constexpr int32_t DistanceRepere = 16, DistanceFeuille = 8, DistanceParent = 5, DistanceEntree = 2;
    TypeOpRollback* devant[DistanceRepere + 1] = {};
    int32_t nbDevant = -1;
    // AEtape: 0 the hints (of the element and of the one it goes back after), 1 the leaf, 2 and
    // 3 the leaf's parent (see PrechargerParent).
    const auto precharger = [&](TypeOpRollback* AOp, int32_t AEtape) {
        if (AOp->Genre != TypeGenreRollback::opSet && AOp->Genre != TypeGenreRollback::opMove) return;
        const uint32_t* mots = AOp->Mots();
        const uint32_t v = AOp->Genre == TypeGenreRollback::opSet ? mots[1] : mots[0];
        switch (AEtape) {
        case 0:
            PrechargerRepere(v);
            if (AOp->Genre == TypeGenreRollback::opMove) PrechargerRepere(mots[1]);
            break;
        case 1: PrechargerFeuille(v, false); break;
        default:
            if (v >= FBaseReperes && v - FBaseReperes < FReperes.size())
                PrechargerParent(FReperes[v - FBaseReperes], AEtape == 3);
            break;
        }
    };
    journal->RollbackTrans([&](TypeOpRollback* AOp) {
        if (FAvecReperes) {
            if (nbDevant < 0) {
                // the window of the records ahead, from the first one undone
                nbDevant = 0;
                for (TypeOpRollback* o = AOp; o && nbDevant <= DistanceRepere; o = o->Next) devant[nbDevant++] = o;
            } else {
                // slide by one: AOp is devant[1]
                for (int32_t i = 0; i + 1 < nbDevant; ++i) devant[i] = devant[i + 1];
                --nbDevant;
                if (nbDevant > 0 && devant[nbDevant - 1]->Next && nbDevant <= DistanceRepere)
                    devant[nbDevant] = devant[nbDevant - 1]->Next, ++nbDevant;
            }
            if (nbDevant > DistanceRepere) precharger(devant[DistanceRepere], 0);
            if (nbDevant > DistanceFeuille) precharger(devant[DistanceFeuille], 1);
            if (nbDevant > DistanceParent) precharger(devant[DistanceParent], 2);
            if (nbDevant > DistanceEntree) precharger(devant[DistanceEntree], 3);
        }
        const uint32_t* mots = AOp->Mots();
        switch (AOp->Genre) {
        case TypeGenreRollback::opInsert: InsererA(root->FindNThRef(int32_t(mots[0])), mots[1]); break;
        case TypeGenreRollback::opDel: RetirerA(root->FindNThRef(int32_t(mots[0]))); break;
        // the same through remembered leaves (see JournaliserRetrait)
        case TypeGenreRollback::opSet: RetirerA(PositionAnnulation(mots[1])); break;
        case TypeGenreRollback::opMove: {
            LeafNodeRef ref{root->LeftmostLeaf(), 0, false};
            if (mots[0] != mots[1]) {
                ref = PositionAnnulation(mots[0]);
                ++ref.index;
            }
            InsererA(ref, mots[1]);
            break;
        }
        case TypeGenreRollback::opRestore: {
            auto* r = static_cast<TypeDonneesRestauration*>(AOp->PData());
            ReleaseSubtree(root);
            root = static_cast<Node*>(r->Data);
            journal->SauvegardeReprise(AOp);
            // the restored elements' leaves were remembered elsewhere since
            if (FAvecReperes) ActiverReperesFeuilles(FBaseReperes);
            break;
        }
        default: break;
        }
    });
    if (journal->NbTrans() > 0) FJournal = std::move(journal);
}
