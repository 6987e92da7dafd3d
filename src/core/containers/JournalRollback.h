#pragma once
// Undo journals of the transactional containers: records of what to do to undo each change,
// grouped in nested levels, each level holding at most one full backup of the container (taken
// by a clear), after which the level records nothing more.
#include "core/containers/AllocateurParBloc.h"
#include "core/containers/ContainerErrors.h"
#include <cstdint>
#include <functional>
#include <memory>

enum class TypeGenreRollback : int32_t { opInsert, opDel, opMove, opRestore, opSet };

// One undo record, followed in its element by its data: two 32-bit words for the operation
// kinds (a position or rank, then a value or a second position), a TypeDonneesRestauration for
// opRestore.
struct TypeOpRollback
{
    TypeGenreRollback Genre;
    TypeOpRollback*   Next;   // the record written before

    void* PData() { return this + 1; }
    uint32_t* Mots() { return static_cast<uint32_t*>(PData()); }
};
static_assert(sizeof(TypeOpRollback) == 16);

// Data of an opRestore record: Count -1 and no data once the backup has been released.
struct TypeDonneesRestauration
{
    int32_t Count;
    void*   Data;
};

// One open level.
struct TTransaction
{
    TTransaction*   Next;         // the enclosing level
    TypeOpRollback* PrevOp;       // newest record when the level opened
    TypeOpRollback* FullBackup;   // the level's opRestore record, or none
};

// Releases the data of a backup; empty: the data is a plain memory block (std::free).
using TMemFree = std::function<void(void* APointer)>;

class TJournalRollback : public TAllocateurParBloc
{
    VW_CLASS(TJournalRollback, TAllocateurParBloc)
public:
    explicit TJournalRollback(int32_t ATailleMaxAuxData);
    ~TJournalRollback() override;

    void InitNewTrans();
    // A new record at the head of the chain, unless the current level holds a full backup.
    void AddOp(TypeGenreRollback AGenre, uint32_t AData0, uint32_t AData1);
    // The data of a new record to fill in, or nil when the current level holds a full backup.
    void* NouvelleOp(TypeGenreRollback AGenre);
    // Closes the innermost level (its backup released if it still holds one); its records stay.
    void CloseTrans();
    // Gives back every record newer than the current level's full backup.
    void DiscardOpsAfterBackup();
    void ReleaseOp(TypeOpRollback* AOp) { RecyclerElement(AOp); }
    // Releases the data of an opRestore record; false when already released.
    static bool ReleaseBackup(TypeOpRollback* AOp, const TMemFree& AMemFree);

    // Closes the innermost of several levels, keeping its changes: its full backup goes to the
    // enclosing level, or is released when that level has its own; its records become the
    // enclosing level's. The outermost level is committed by destroying the journal.
    void CommitTrans();
    // Undoes the innermost level: drops the records newer than its backup, hands every record
    // of the level to AAppliquer from the newest back, gives each back, and closes the level.
    // AAppliquer takes over the data of an opRestore record (it marks it released).
    template <typename F>
    void RollbackTrans(F&& AAppliquer);

    bool NiveauAvecSauvegarde() const { return FTransactionCourante && FTransactionCourante->FullBackup; }
    int32_t NbTrans() const { return FNbTrans; }
    int32_t NbBackups() const { return FNbBackups; }
    TypeOpRollback* Op() const { return FOp; }
    void SetBackupMemFree(TMemFree AMemFree) { FBackupMemFree = std::move(AMemFree); }

    // A backup taken over by its owner on a rollback: marked released, no longer held.
    void SauvegardeReprise(TypeOpRollback* AOp);

protected:
    // Records an opRestore as the current level's full backup.
    void AjouterSauvegarde(int32_t ACount, void* AData);

    int32_t         FNbBackups = 0;
    TypeOpRollback* FOp = nullptr;
    TTransaction*   FTransactionCourante = nullptr;
    int32_t         FNbTrans = 0;
    TMemFree        FBackupMemFree;
};

class TJournalRollbackCollection : public TJournalRollback
{
    VW_CLASS(TJournalRollbackCollection, TJournalRollback)
public:
    using TJournalRollback::TJournalRollback;

    // Backup of an array: with AItemSize 0 the journal takes the block over (and the caller is
    // left with no storage), else it keeps a copy of ACount elements of AItemSize bytes. A
    // level that already holds a backup keeps it (a block handed over is then freed).
    void AddRestore(int32_t& ACount, int32_t& ACapacity, void*& AData, int32_t AItemSize);
};

template <typename F>
void TJournalRollback::RollbackTrans(F&& AAppliquer)
{
    DiscardOpsAfterBackup();
    TypeOpRollback* const fin = FTransactionCourante->PrevOp;
    while (FOp != fin) {
        TypeOpRollback* op = FOp;
        FOp = op->Next;
        AAppliquer(op);
        ReleaseOp(op);
    }
    FTransactionCourante->FullBackup = nullptr;   // given back with the records
    CloseTrans();
}

// Owned journals are freed through FreeObject.
template <typename J>
using TJournalPossede = std::unique_ptr<J, FreeObjectDeleter>;

// Commit of a container's journal: the outermost level destroys it (a backup still held goes
// with it), an inner level hands its changes to the enclosing one.
template <typename J>
void CommitJournal(TJournalPossede<J>& AJournal)
{
    if (!AJournal) Conteneurs::LeverAucuneTransaction();
    if (AJournal->NbTrans() == 1) AJournal.reset();
    else AJournal->CommitTrans();
}
