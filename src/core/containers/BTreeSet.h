#pragma once
// BTreeSet: an ordered set of 32-bit numbers in a B+ tree whose nodes know the size of their
// subtree (presence, N-th element and rank in logarithmic time, in-order walks through the leaf
// links), in the order of a comparer given at creation or the unsigned order, with nested
// transactions undone through a rollback journal.
#include "core/containers/BTreeNode.h"
#include "core/containers/JournalRollback.h"
#include <span>
#include <vector>

// The block allocator of one node size: nodes are zero-filled, recycled, and freed with the
// blocks.
class TAllocNodes : public TAllocateurParBloc
{
    VW_CLASS(TAllocNodes, TAllocateurParBloc)
public:
    explicit TAllocNodes(int32_t ATailleNoeud) : TAllocateurParBloc(ATailleNoeud, 16) {}
    Node* Allouer();
    void Liberer(Node* ANoeud) { RecyclerElement(ANoeud); }
};

class TJournalRollbackTree : public TJournalRollback
{
    VW_CLASS(TJournalRollbackTree, TJournalRollback)
public:
    using TJournalRollback::TJournalRollback;
    // A clear inside a level: the first one keeps the old tree as the level's backup (true);
    // once the level holds one, false, and the caller releases the tree.
    bool AddClearRestore(Node* ARoot, int32_t ACount);
};

class BTreeSet : public TObject
{
    VW_CLASS(BTreeSet, TObject)
public:
    // degree: at least 3 (nodes of degree - 1 to 2 x degree - 1 keys); an empty comparer gives
    // the unsigned order.
    explicit BTreeSet(int32_t degree = 32, NodeComparer AComparer = {});
    ~BTreeSet() override;

    int32_t GetCount() const { return root->size; }
    bool Contains(uint32_t AVal) const;
    // True when added.
    bool Add(uint32_t AVal);
    // True when it was present.
    bool Remove(uint32_t AVal);
    // Remove through the element's remembered leaf only, without comparing: false, and nothing
    // changed, when the leaf is not remembered (the caller then finds it another way).
    bool RemoveRemembered(uint32_t AVal);
    // Whether RemoveRemembered would find the element now.
    bool IsRemembered(uint32_t AVal) const;
    // Remove for each value in turn; the number of those present. With remembered leaves the
    // values are removed leaf by leaf: each leaf loses its values at once and is rebalanced once
    // (the journal records each value as if removed alone).
    int32_t RemoveList(std::span<const uint32_t> AVals);
    // From now on the tree remembers the leaf of each element from ABase on, so that Remove
    // reaches it without comparing: for trees whose comparer is costly and whose elements are
    // dense numbers (article numbers). A remembered leaf is only a hint, checked before use.
    void ActiverReperesFeuilles(uint32_t ABase);
    // At a place found beforehand (FindNodeRef, FindNThRefForInsert...) without searching again:
    // the caller keeps the order. A position outside this tree's leaves raises the internal
    // error of the collections and changes nothing.
    void InsertAt(const LeafNodeRef& ARef, uint32_t AVal);
    // InsertAt at a place this tree gave (its search, its last leaf...) with no change to it
    // since: the place within its leaf and the leaf's root are checked, not the order.
    void InsertAtFound(const LeafNodeRef& ARef, uint32_t AVal);
    // AVals, in the tree's order and each above every element, appended at its end at once:
    // the tree is then as appending them one by one would leave it (the same leaves and
    // splits), each leaf's sizes up to the root changed once. The caller keeps the order; a
    // developer build asserts what it can check of it (see SuiteAjoutable).
    void AppendSorted(std::span<const uint32_t> AVals);
    void RemoveAt(const LeafNodeRef& ARef);
    void Clear();
    TArray<uint32_t> GetItems() const { return root->GetItems(); }
    // The N-th element (1-based), 0 outside 1..count.
    uint32_t FindNThElement(int32_t N) const { return root->FindNThElement(N); }
    // The leaf position of the value, or where it would be inserted.
    LeafNodeRef FindNodeRef(uint32_t ASearchVal) const;
    // The position of an element (found false when absent): through its remembered leaf when
    // there is one, else as FindNodeRef.
    LeafNodeRef FindElementRef(uint32_t AVal) const;
    LeafNodeRef FindNThElementNodeRef(int32_t N) const { return root->FindNThRef(N); }
    Node* Root() const { return root; }
    const TreeParams& Params() const { return FParams; }

    void InitTrans();
    void Commit() { CommitJournal(FJournal); }
    void Rollback();
    bool EnTransaction() const { return bool(FJournal); }
    // Structural changes so far (Add, Remove, Clear, Rollback...): a place found in the tree
    // stays valid while the count is unchanged.
    int64_t NbModifs() const { return FNbModifs; }

private:
    // Before every change; counted here rather than through a virtual hook: every insertion
    // calls it.
    void SurModification() { ++FNbModifs; }
    template <typename F>
    decltype(auto) AvecChercheur(uint32_t AVal, F&& AFonction) const;
    void VerifierPosition(const LeafNodeRef& ARef, bool AInsertion) const;
    void InsererA(const LeafNodeRef& ARef, uint32_t AVal);
    // AppendSorted's precondition as far as no comparer is called (a comparer's order is the
    // caller's: comparing here would cost and count a comparison per value): in the unsigned
    // order ascending and above the last element; otherwise distinct; and none already at its
    // remembered leaf.
    bool SuiteAjoutable(std::span<const uint32_t> AVals) const;
    // Splits the overfull nodes from this one upwards.
    void SeparerDepuis(Node* ANoeud);
    void RetirerA(const LeafNodeRef& ARef);
    // APlaces[l]: the place of the node l levels above ANoeud in its parent.
    void Reequilibrer(Node* ANoeud, const int32_t* APlaces, int32_t AProfondeur);
    void ReleaseSubtree(Node* ANoeud);
    int32_t RetirerLot(std::span<const uint32_t> AVals);
    // Ends a batch: no mark left, the values still marked in FMarquesRestantes.
    void FinirLot(std::span<const uint32_t> AVals);
    // Whether a remembered leaf is a live leaf (of this tree, checked with AVerifierRacine).
    bool FeuilleVivante(const Node* AFeuille, bool AVerifierRacine) const;
    // Removes the leaf's values of the batch (chained in FValeursLot from APremiere); their number.
    int32_t RetirerMarquesDeFeuille(Node* AFeuille, int32_t APremiere);
    void ReequilibrerFeuilleLot(Node* AFeuille, const int32_t* APlaces, int32_t AProfondeur);
    // The copy of the leaf's first element in an ancestor.
    static void MajSeparateur(Node* AFeuille);
    void Reperer(Node* AFeuille, uint32_t AVal);
    void RepererFeuille(Node* AFeuille);
    // The element's position from its remembered leaf, when that leaf is in this tree and
    // holds it.
    bool PositionRepere(uint32_t AVal, LeafNodeRef& ARef, bool AVerifierRacine = false) const;
    // Whether the leaf of AVal is remembered.
    bool Repere(uint32_t AVal) const;
    void JournaliserInsertion(const LeafNodeRef& ARef, uint32_t AVal);
    void JournaliserRetrait(const LeafNodeRef& ARef, uint32_t AVal);
    // The position of an element while a rollback is replayed.
    LeafNodeRef PositionAnnulation(uint32_t AVal);

    // Numbers this far beyond the base are searched for instead.
    static constexpr uint32_t PlafondReperes = 1u << 28;
    // Loads ahead of use: the hint of AVal, then its leaf, then the leaf's parent.
    void PrechargerRepere(uint32_t AVal) const;
    void PrechargerFeuille(uint32_t AVal, bool AParent) const;

    Node*       root;
    int64_t     FNbModifs = 0;
    TAllocNodes FAllocInner;
    TAllocNodes FAllocLeaf;
    TreeParams  FParams;
    TJournalPossede<TJournalRollbackTree> FJournal;   // only inside a transaction
    // Leaf of element FBaseReperes + i; kept up to date where elements are put in a leaf or
    // move between leaves, stale elsewhere (cleared trees, restored backups, released leaves).
    std::vector<Node*> FReperes;
    uint32_t FBaseReperes = 0;
    bool FAvecReperes = false;
    // A clear kept the tree as a backup while this journal lives: a live leaf may be the
    // backup's.
    bool FSauvegardeGardee = false;
    // Work space of a batch removal.
    bool FLotEnCours = false;
    std::vector<Node*> FFeuillesLot;
    std::vector<std::pair<uint32_t, int32_t>> FValeursLot;   // value, the leaf's previous one
    std::vector<uint32_t> FAutresLot;
    std::vector<uint32_t> FMarquesRestantes;
    std::vector<uint8_t> FRetiresLot;
};
