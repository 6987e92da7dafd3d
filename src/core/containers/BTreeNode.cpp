#include "core/containers/BTreeNode.h"
#include <cstring>

// --- LeafNodeRef ---------------------------------------------------------------------------

uint32_t LeafNodeRef::Value() const
{
    return IsValid() ? node->keys()[index] : 0;
}

bool LeafNodeRef::IsValid() const
{
    return index >= 0 && index < node->keysCount;
}

bool LeafNodeRef::Next()
{
    if (index < 0) return false;
    if (++index < node->keysCount) return true;
    if (node->pRight) {
        node = node->pRight;
        index = 0;
        return true;
    }
    index = -1;
    return false;
}

void LeafNodeRef::NextRealRef()
{
    if (index == node->keysCount && node->pRight) {
        node = node->pRight;
        index = 0;
    }
}

bool LeafNodeRef::AfterLastElemFromInnerNode() const
{
    return node->pRight && index >= node->keysCount;
}

bool LeafNodeRef::IsMaxElem() const
{
    return !node->pRight && index >= node->keysCount;
}

int32_t LeafNodeRef::GetOrder(int32_t ARootSize) const
{
    if (!node->pRight && node->pLeft) return ARootSize - node->size + index + 1;
    // Everything left of the position: at each level up, the subtrees of the siblings before
    // it, or the parent's size less those from it on, whichever end is nearer.
    int32_t rang = index + 1;
    for (const Node* n = node; const Node* p = n->pParent; n = p) {
        const int32_t j = p->IndexOfChild(n);
        const int32_t* tailles = p->childSizes;
        if (2 * j <= p->keysCount) {
            for (int32_t i = 0; i < j; ++i) rang += tailles[i];
        } else {
            int32_t apres = 0;
            for (int32_t i = j; i <= p->keysCount; ++i) apres += tailles[i];
            rang += p->size - apres;
        }
    }
    return rang;
}

// --- Node ----------------------------------------------------------------------------------

void Node::InsertKey(uint32_t AVal, int32_t APos)
{
    uint32_t* k = keys();
    // appends (the common case of numbers created in order) shift nothing
    if (APos < keysCount) std::memmove(k + APos + 1, k + APos, size_t(keysCount - APos) * sizeof(uint32_t));
    k[APos] = AVal;
    ++keysCount;
}

void Node::removeKey(int32_t APos)
{
    uint32_t* k = keys();
    std::memmove(k + APos, k + APos + 1, size_t(keysCount - APos - 1) * sizeof(uint32_t));
    --keysCount;
}

namespace {
// The children from APos to ALast (included) take their index as their place.
void Renumeroter(Node* AParent, int32_t APos, int32_t ALast)
{
    Node** c = AParent->children;
    for (int32_t i = APos; i <= ALast; ++i) c[i]->place = i;
}
void InsererEnfant(Node* AParent, Node* AEnfant, int32_t APos)
{
    const size_t n = size_t(AParent->keysCount + 1 - APos);
    Node** c = AParent->children;
    std::memmove(c + APos + 1, c + APos, n * sizeof(Node*));
    c[APos] = AEnfant;
    int32_t* t = AParent->childSizes;
    std::memmove(t + APos + 1, t + APos, n * sizeof(int32_t));
    t[APos] = AEnfant->size;
    Renumeroter(AParent, APos, AParent->keysCount + 1);
}
void RetirerEnfant(Node* AParent, int32_t APos)
{
    const size_t n = size_t(AParent->keysCount - APos);
    Node** c = AParent->children;
    std::memmove(c + APos, c + APos + 1, n * sizeof(Node*));
    int32_t* t = AParent->childSizes;
    std::memmove(t + APos, t + APos + 1, n * sizeof(int32_t));
    Renumeroter(AParent, APos, AParent->keysCount - 1);
}
} // namespace

void Node::SplitChild(const TreeParams& AParams, int32_t index)
{
    Node* p = children[index];
    const bool feuille = p->isLeaf();
    Node* q = feuille ? AParams.allocLeaf() : AParams.allocInner();
    q->pLeft = p;
    q->pRight = p->pRight;
    if (p->pRight) p->pRight->pLeft = q;
    p->pRight = q;
    q->pParent = this;

    const int32_t degre = (AParams.maxkeys + 1) / 2;
    uint32_t separateur;
    if (feuille) {
        const int32_t n = p->keysCount - degre;
        std::memcpy(q->keys(), p->keys() + degre, size_t(n) * sizeof(uint32_t));
        q->keysCount = q->size = n;
        p->keysCount = p->size = degre;
        separateur = q->keys()[0];
    } else {
        separateur = p->keys()[degre];
        const int32_t n = p->keysCount - degre - 1;
        std::memcpy(q->keys(), p->keys() + degre + 1, size_t(n) * sizeof(uint32_t));
        std::memcpy(q->children, p->children + degre + 1, size_t(n + 1) * sizeof(Node*));
        std::memcpy(q->childSizes, p->childSizes + degre + 1, size_t(n + 1) * sizeof(int32_t));
        int32_t taille = 0;
        for (int32_t i = 0; i <= n; ++i) {
            q->children[i]->pParent = q;
            q->children[i]->place = i;
            taille += q->childSizes[i];
        }
        q->keysCount = n;
        q->size = taille;
        p->keysCount = degre;
        p->size -= taille;
    }
    childSizes[index] = p->size;
    InsererEnfant(this, q, index + 1);
    InsertKey(separateur, index);
}

void Node::MergeChildren(const TreeParams& AParams, int32_t index)
{
    Node* p = children[index];
    Node* q = children[index + 1];
    const uint32_t separateur = keys()[index];
    RetirerEnfant(this, index + 1);
    removeKey(index);
    p->pRight = q->pRight;
    if (q->pRight) q->pRight->pLeft = p;
    if (p->isLeaf()) {
        std::memcpy(p->keys() + p->keysCount, q->keys(), size_t(q->keysCount) * sizeof(uint32_t));
        p->keysCount += q->keysCount;
        p->size = p->keysCount;
        AParams.releaseLeaf(q);
    } else {
        p->keys()[p->keysCount] = separateur;
        std::memcpy(p->keys() + p->keysCount + 1, q->keys(), size_t(q->keysCount) * sizeof(uint32_t));
        std::memcpy(p->children + p->keysCount + 1, q->children, size_t(q->keysCount + 1) * sizeof(Node*));
        std::memcpy(p->childSizes + p->keysCount + 1, q->childSizes, size_t(q->keysCount + 1) * sizeof(int32_t));
        for (int32_t i = 0; i <= q->keysCount; ++i) {
            q->children[i]->pParent = p;
            q->children[i]->place = p->keysCount + 1 + i;
        }
        p->keysCount += q->keysCount + 1;
        p->size += q->size;
        q->keysCount = -1;   // its children are p's now
        AParams.releaseInner(q);
    }
    childSizes[index] = p->size;
}

void Node::BorrowFromLeft(int32_t index)
{
    Node* n = children[index];
    Node* g = children[index - 1];
    if (n->isLeaf()) {
        const uint32_t v = g->keys()[--g->keysCount];
        --g->size;
        n->InsertKey(v, 0);
        ++n->size;
        keys()[index - 1] = v;
        --childSizes[index - 1];
        ++childSizes[index];
        return;
    }
    Node* c = g->children[g->keysCount];
    const uint32_t derniere = g->keys()[g->keysCount - 1];
    --g->keysCount;
    g->size -= c->size;
    InsererEnfant(n, c, 0);
    n->InsertKey(keys()[index - 1], 0);
    c->pParent = n;
    n->size += c->size;
    keys()[index - 1] = derniere;
    childSizes[index - 1] -= c->size;
    childSizes[index] += c->size;
}

void Node::BorrowFromRight(int32_t index)
{
    Node* n = children[index];
    Node* d = children[index + 1];
    if (n->isLeaf()) {
        n->keys()[n->keysCount++] = d->keys()[0];
        ++n->size;
        d->removeKey(0);
        --d->size;
        keys()[index] = d->keys()[0];
        ++childSizes[index];
        --childSizes[index + 1];
        return;
    }
    Node* c = d->children[0];
    const uint32_t premiere = d->keys()[0];
    n->keys()[n->keysCount] = keys()[index];
    n->children[n->keysCount + 1] = c;
    n->childSizes[n->keysCount + 1] = c->size;
    ++n->keysCount;
    c->pParent = n;
    c->place = n->keysCount;
    n->size += c->size;
    RetirerEnfant(d, 0);
    d->removeKey(0);
    d->size -= c->size;
    keys()[index] = premiere;
    childSizes[index] += c->size;
    childSizes[index + 1] -= c->size;
}

TArray<uint32_t> Node::GetItems() const
{
    TArray<uint32_t> r(size);
    const Node* f = this;
    while (!f->isLeaf()) f = f->children[0];
    int32_t n = 0;
    for (; f && n < size; f = f->pRight) {
        const int32_t k = std::min(f->keysCount, size - n);
        std::memcpy(r.data() + n, f->keys(), size_t(k) * sizeof(uint32_t));
        n += k;
    }
    return r;
}

Node* Node::LeftmostLeaf()
{
    Node* n = this;
    while (!n->isLeaf()) n = n->children[0];
    return n;
}

Node* Node::RightmostLeaf()
{
    Node* n = this;
    while (!n->isLeaf()) n = n->children[n->keysCount];
    return n;
}

uint32_t Node::GetMin() const
{
    const Node* n = this;
    while (!n->isLeaf()) n = n->children[0];
    return n->keysCount > 0 ? n->keys()[0] : 0;
}

uint32_t Node::GetMax() const
{
    const Node* n = this;
    while (!n->isLeaf()) n = n->children[n->keysCount];
    return n->keysCount > 0 ? n->keys()[n->keysCount - 1] : 0;
}

void Node::AddToChildSize(int32_t index, int32_t ADelta)
{
    childSizes[index] += ADelta;
    Node* n = this;
    for (Node* p = n->pParent; p; n = p, p = p->pParent) {
        n->size += ADelta;
        p->childSizes[p->IndexOfChild(n)] += ADelta;
    }
    n->size += ADelta;
}

uint32_t Node::FindNThElement(int32_t N) const
{
    if (N < 1 || N > size) return 0;
    const Node* n = this;
    for (;;) {
        if (n->isLeaf()) return n->keys()[N - 1];
        if (N == n->size) return n->GetMax();
        for (int32_t i = 0;; ++i) {
            if (N == 1) return i == 0 ? n->GetMin() : n->keys()[i - 1];
            const int32_t t = n->childSizes[i];
            if (N == t) return n->children[i]->GetMax();
            if (N < t) {
                n = n->children[i];
                break;
            }
            N -= t;
        }
    }
}

LeafNodeRef Node::FindNThRef(int32_t N)
{
    if (N < 1) return {this, -1, false};
    if (N > size) {
        Node* f = RightmostLeaf();
        return {f, N + f->size - size - 1, false};
    }
    Node* n = this;
    while (!n->isLeaf()) {
        if (N == n->size) {
            Node* f = n->RightmostLeaf();
            return {f, f->keysCount - 1, true};
        }
        const int32_t* tailles = n->childSizes;
        int32_t i = 0;
        while (N > tailles[i]) N -= tailles[i++];
        n = n->children[i];
    }
    return {n, N - 1, true};
}

LeafNodeRef Node::FindLastRefForInsert()
{
    Node* f = RightmostLeaf();
    return {f, f->keysCount, false};
}

LeafNodeRef Node::FindNThRefForInsert(int32_t N, bool IsLast)
{
    if (!IsLast) return FindNThRef(N);
    if (N <= 1) return {LeftmostLeaf(), 0, false};
    LeafNodeRef r = FindNThRef(N - 1);
    ++r.index;
    r.found = false;
    return r;
}
