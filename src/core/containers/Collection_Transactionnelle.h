#pragma once
// TCollection_Transactionnelle<T>: a growable array whose insertions, deletions, moves and
// clears are journalled inside nested transactions (InitTrans, Commit, Rollback), and
// TEnsemble_Transactionnel, the strictly ascending set of 32-bit numbers built on it.
//
// Elements are plain values (numbers, pointers) of at most 8 bytes: the array is a raw memory
// block and an undo record holds a position and a value.
#include "core/containers/ContainerErrors.h"
#include "core/containers/JournalRollback.h"
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>

template <typename T>
class TCollection_Transactionnelle
{
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= 8);

public:
    TCollection_Transactionnelle() = default;
    TCollection_Transactionnelle(const TCollection_Transactionnelle&) = delete;
    TCollection_Transactionnelle& operator=(const TCollection_Transactionnelle&) = delete;
    virtual ~TCollection_Transactionnelle() { std::free(FItems); }

    // Inserts before APos (0..Count).
    void Insert(int32_t APos, T AValeur);
    // Removes and returns the element at APos (0..Count-1).
    T Delete(int32_t APos);
    // Moves an element, shifting those between.
    void MovePos(int32_t ADe, int32_t AVers);
    // In a transaction the level keeps the whole array (once); outside, the storage stays.
    void Clear();

    void InitTrans();
    void Commit() { CommitJournal(FJournal); }
    void Rollback();

    int32_t Count() const { return FCount; }
    int32_t Capacity() const { return FCapacity; }
    bool EnTransaction() const { return bool(FJournal); }

    virtual bool RemoveValue(T AValeur) = 0;

protected:
    // Replays one undo record; the journal is detached meanwhile, so nothing is journalled.
    virtual void ApplyOp(TypeGenreRollback AGenre, void* AData);

    // Raises the internal error unless 0 <= APos < ALimite.
    void VerifierPosition(int32_t APos, int32_t ALimite) const
    {
        if (APos < 0 || APos >= ALimite) Conteneurs::LeverPositionHorsCollection(APos, FCount);
    }
    void Croitre();
    void Journaliser(TypeGenreRollback AGenre, int32_t APos, T AValeur);

    // The value sits beside the position: word 1 when it fits 4-byte alignment, else at 8.
    static constexpr size_t DecalageValeur = alignof(T) <= 4 ? 4 : 8;
    static T ValeurDe(const void* AData)
    {
        T v;
        std::memcpy(&v, static_cast<const char*>(AData) + DecalageValeur, sizeof(T));
        return v;
    }

    int32_t FCount = 0;
    int32_t FCapacity = 0;
    T*      FItems = nullptr;
    TJournalPossede<TJournalRollbackCollection> FJournal;
};

using TCollection_Transactionnelle_Cardinal = TCollection_Transactionnelle<uint32_t>;

// Strictly ascending 32-bit numbers (unsigned order, no duplicates).
class TEnsemble_Transactionnel : public TCollection_Transactionnelle_Cardinal
{
public:
    // True when added.
    bool Add(uint32_t AVal);
    // True when it was present.
    bool Remove(uint32_t AVal);
    // The element at position N (0..Count-1).
    uint32_t GetVal(int32_t N) const
    {
        VerifierPosition(N, FCount);
        return FItems[N];
    }
    bool RemoveValue(uint32_t AValeur) override { return Remove(AValeur); }

private:
    // True and the position, or false and the insertion position.
    bool Chercher(uint32_t AVal, int32_t& APos) const;
};

// --- Implementation ------------------------------------------------------------------------

template <typename T>
void TCollection_Transactionnelle<T>::Croitre()
{
    // 20 first, then half as much again: 20, 31, 47, 71...
    const int64_t cap = FCapacity == 0 ? 20 : int64_t(FCount) + FCount / 2 + 1;
    if (cap > INT32_MAX || size_t(cap) > SIZE_MAX / sizeof(T)) Conteneurs::LeverMemoireInsuffisante();
    void* p = std::realloc(FItems, size_t(cap) * sizeof(T));
    if (!p) Conteneurs::LeverMemoireInsuffisante();
    FItems = static_cast<T*>(p);
    FCapacity = int32_t(cap);
}

template <typename T>
void TCollection_Transactionnelle<T>::Journaliser(TypeGenreRollback AGenre, int32_t APos, T AValeur)
{
    if (!FJournal) return;
    if (void* d = FJournal->NouvelleOp(AGenre)) {
        static_cast<uint32_t*>(d)[0] = uint32_t(APos);
        std::memcpy(static_cast<char*>(d) + DecalageValeur, &AValeur, sizeof(T));
    }
}

template <typename T>
void TCollection_Transactionnelle<T>::Insert(int32_t APos, T AValeur)
{
    VerifierPosition(APos, FCount + 1);
    if (FCount == FCapacity) Croitre();
    Journaliser(TypeGenreRollback::opDel, APos, AValeur);
    if (APos < FCount) std::memmove(FItems + APos + 1, FItems + APos, size_t(FCount - APos) * sizeof(T));
    FItems[APos] = AValeur;
    ++FCount;
}

template <typename T>
T TCollection_Transactionnelle<T>::Delete(int32_t APos)
{
    VerifierPosition(APos, FCount);
    const T v = FItems[APos];
    Journaliser(TypeGenreRollback::opInsert, APos, v);
    --FCount;
    if (APos < FCount) {
        std::memmove(FItems + APos, FItems + APos + 1, size_t(FCount - APos) * sizeof(T));
        FItems[FCount] = T{};
    }
    return v;
}

template <typename T>
void TCollection_Transactionnelle<T>::MovePos(int32_t ADe, int32_t AVers)
{
    VerifierPosition(ADe, FCount);
    VerifierPosition(AVers, FCount);
    if (ADe == AVers) return;
    if (FJournal) FJournal->AddOp(TypeGenreRollback::opMove, uint32_t(AVers), uint32_t(ADe));
    const T v = FItems[ADe];
    if (ADe < AVers) std::memmove(FItems + ADe, FItems + ADe + 1, size_t(AVers - ADe) * sizeof(T));
    else std::memmove(FItems + AVers + 1, FItems + AVers, size_t(ADe - AVers) * sizeof(T));
    FItems[AVers] = v;
}

template <typename T>
void TCollection_Transactionnelle<T>::Clear()
{
    if (FJournal) {
        void* d = FItems;
        FJournal->AddRestore(FCount, FCapacity, d, 0);
        FItems = static_cast<T*>(d);
    } else {
        FCount = 0;
    }
}

template <typename T>
void TCollection_Transactionnelle<T>::InitTrans()
{
    if (!FJournal) {
        FJournal.reset(NewObject<TJournalRollbackCollection>(16));
    }
    FJournal->InitNewTrans();
}

template <typename T>
void TCollection_Transactionnelle<T>::Rollback()
{
    if (!FJournal) Conteneurs::LeverAucuneTransaction();
    TJournalPossede<TJournalRollbackCollection> journal = std::move(FJournal);
    journal->RollbackTrans([&](TypeOpRollback* AOp) {
        if (AOp->Genre == TypeGenreRollback::opRestore) {
            auto* r = static_cast<TypeDonneesRestauration*>(AOp->PData());
            std::free(FItems);
            FItems = static_cast<T*>(r->Data);
            FCount = FCapacity = r->Count;
            journal->SauvegardeReprise(AOp);
        } else {
            ApplyOp(AOp->Genre, AOp->PData());
        }
    });
    if (journal->NbTrans() > 0) FJournal = std::move(journal);
}

template <typename T>
void TCollection_Transactionnelle<T>::ApplyOp(TypeGenreRollback AGenre, void* AData)
{
    const uint32_t* mots = static_cast<const uint32_t*>(AData);
    switch (AGenre) {
    case TypeGenreRollback::opInsert: Insert(int32_t(mots[0]), ValeurDe(AData)); break;
    case TypeGenreRollback::opDel: Delete(int32_t(mots[0])); break;
    case TypeGenreRollback::opMove: MovePos(int32_t(mots[0]), int32_t(mots[1])); break;
    case TypeGenreRollback::opSet:
        VerifierPosition(int32_t(mots[0]), FCount);
        FItems[mots[0]] = ValeurDe(AData);
        break;
    default: break;
    }
}
