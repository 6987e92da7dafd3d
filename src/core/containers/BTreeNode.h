#pragma once
// Nodes of the B+ trees of 32-bit numbers: every element lives in a leaf, leaves are linked in
// order, and each node knows the size of its subtree, so that rank and N-th element take
// logarithmic time.
//
// A node is one zero-filled element of a block allocator: the header below, then its keys
// (capacity 2 x degree, one more than the maximum so that a node may overflow by one before it
// is split), then in an inner node its children and their subtree sizes (capacity 2 x degree + 1
// each). Key i of an inner node is a copy of the smallest element of child i + 1. The sizes kept
// beside the children let rank and N-th read one array per level instead of every child.
#include "core/containers/Array.h"
#include <cstdint>
#include <functional>

struct Node;

// Negative, zero or positive as AVal1 is below, equal to or above AVal2.
using NodeComparer = std::function<int32_t(uint32_t AVal1, uint32_t AVal2)>;
// A key compared with the value sought (negative: the key is below it).
using NodeSearcher = std::function<int32_t(uint32_t AVal)>;

struct TreeParams
{
    std::function<Node*()>     allocInner;     // zero-filled, its child array in place
    std::function<void(Node*)> releaseInner;   // the node alone, never its children
    std::function<Node*()>     allocLeaf;
    std::function<void(Node*)> releaseLeaf;
    int32_t      innerSize;
    int32_t      leafSize;
    int32_t      minkeys;   // degree - 1
    int32_t      maxkeys;   // 2 x degree - 1
    NodeComparer comparer;  // empty: unsigned order
};

// A position in the leaf level.
struct LeafNodeRef
{
    Node*   node = nullptr;
    int32_t index = -1;
    bool    found = false;

    // The key at index, 0 outside the keys.
    uint32_t Value() const;
    bool IsValid() const;
    // To the next element, crossing to the right neighbour; false (index -1) past the last.
    bool Next();
    // From past the end of a leaf to the start of its right neighbour.
    void NextRealRef();
    bool AfterLastElemFromInnerNode() const;
    bool IsMaxElem() const;
    // The 1-based rank of the position in a tree of ARootSize elements.
    int32_t GetOrder(int32_t ARootSize) const;
};

struct Node
{
    Node**  children;    // null in a leaf
    int32_t* childSizes; // childSizes[i] == children[i]->size; null in a leaf
    int32_t size;        // elements in the subtree
    int32_t keysCount;   // -1: children handed to another node, not released with it
    Node*   pParent;
    Node*   pLeft;       // neighbours on the same level, across parents
    Node*   pRight;
    // Index of this node in its parent's children, so that walks up the tree need not search
    // the parent for it (a search reads several cache lines of children per level).
    int32_t place;
    int32_t lot;         // in a leaf during a batch removal: 1 + index of its last value in the list, else 0

    uint32_t* keys() { return reinterpret_cast<uint32_t*>(this + 1); }
    const uint32_t* keys() const { return reinterpret_cast<const uint32_t*>(this + 1); }
    bool isLeaf() const { return children == nullptr; }

    // Binary search of the keys: true and the key's position, or false and the insertion
    // position. ASearcher(key) compares a key with the value sought.
    template <typename S>
    bool Search(const S& ASearcher, int32_t& APos) const;
    // The leaf position of the value sought in this subtree, or where it would be inserted.
    template <typename S>
    LeafNodeRef FindRef(const S& ASearcher);

    void InsertKey(uint32_t AVal, int32_t APos);
    void removeKey(int32_t APos);
    // Splits the overfull child at index in two, the new node right of it.
    void SplitChild(const TreeParams& AParams, int32_t index);
    // Merges child index + 1 into child index and releases it.
    void MergeChildren(const TreeParams& AParams, int32_t index);
    // Rebalancing of the child at index with its left or right neighbour under this node.
    void BorrowFromLeft(int32_t index);
    void BorrowFromRight(int32_t index);

    TArray<uint32_t> GetItems() const;
    uint32_t GetMin() const;
    uint32_t GetMax() const;
    // The N-th element of the subtree (1-based), 0 outside 1..size.
    uint32_t FindNThElement(int32_t N) const;
    LeafNodeRef FindNThRef(int32_t N);
    LeafNodeRef FindLastRefForInsert();
    // FindNThRef(N), or with IsLast the position just after element N - 1.
    LeafNodeRef FindNThRefForInsert(int32_t N, bool IsLast);

    Node* LeftmostLeaf();
    Node* RightmostLeaf();
    int32_t IndexOfChild(const Node* AChild) const { return AChild->place; }
    // The size of child index changed by ADelta: its entry here and every subtree size above.
    void AddToChildSize(int32_t index, int32_t ADelta);
};
static_assert(sizeof(Node) == 56);

// Unsigned order, inlined where no comparer is given.
struct ChercheurNaturel
{
    uint32_t Valeur;
    int32_t operator()(uint32_t AKey) const { return AKey < Valeur ? -1 : (AKey > Valeur ? 1 : 0); }
};

template <typename S>
bool Node::Search(const S& ASearcher, int32_t& APos) const
{
    const uint32_t* k = keys();
    int32_t l = 0;
    int32_t h = keysCount - 1;
    while (l <= h) {
        const int32_t m = (l + h) / 2;
        const int32_t c = ASearcher(k[m]);
        if (c < 0) {
            l = m + 1;
        } else if (c == 0) {
            APos = m;
            return true;
        } else {
            h = m - 1;
        }
    }
    APos = l;
    return false;
}

template <typename S>
LeafNodeRef Node::FindRef(const S& ASearcher)
{
    Node* n = this;
    for (;;) {
        int32_t pos;
        const bool trouve = n->Search(ASearcher, pos);
        if (n->isLeaf()) return {n, pos, trouve};
        if (trouve) {
            // the smallest element of child pos + 1
            n = n->children[pos + 1];
            while (!n->isLeaf()) n = n->children[0];
            return {n, 0, true};
        }
        n = n->children[pos];
    }
}
