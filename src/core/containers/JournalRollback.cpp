#include "core/containers/JournalRollback.h"
#include <cstdlib>
#include <cstring>

namespace {
TypeDonneesRestauration* Restauration(TypeOpRollback* AOp)
{
    return static_cast<TypeDonneesRestauration*>(AOp->PData());
}
} // namespace

// Records come three to the first block: most levels write few.
TJournalRollback::TJournalRollback(int32_t ATailleMaxAuxData)
    : TAllocateurParBloc(ATailleMaxAuxData + int32_t(sizeof(TypeOpRollback)), 3)
{
    if (ATailleMaxAuxData < int32_t(sizeof(TypeDonneesRestauration))) Conteneurs::LeverArgumentNonValide();
}

TJournalRollback::~TJournalRollback()
{
    while (FTransactionCourante) CloseTrans();
    // the records' memory goes with the blocks
}

void TJournalRollback::InitNewTrans()
{
    FTransactionCourante = new TTransaction{FTransactionCourante, FOp, nullptr};
    ++FNbTrans;
}

void* TJournalRollback::NouvelleOp(TypeGenreRollback AGenre)
{
    if (NiveauAvecSauvegarde()) return nullptr;
    auto* op = static_cast<TypeOpRollback*>(AllouerElement());
    op->Genre = AGenre;
    op->Next = FOp;
    FOp = op;
    return op->PData();
}

void TJournalRollback::AddOp(TypeGenreRollback AGenre, uint32_t AData0, uint32_t AData1)
{
    if (void* d = NouvelleOp(AGenre)) {
        static_cast<uint32_t*>(d)[0] = AData0;
        static_cast<uint32_t*>(d)[1] = AData1;
    }
}

void TJournalRollback::AjouterSauvegarde(int32_t ACount, void* AData)
{
    void* d = NouvelleOp(TypeGenreRollback::opRestore);
    *static_cast<TypeDonneesRestauration*>(d) = {ACount, AData};
    FTransactionCourante->FullBackup = FOp;
    ++FNbBackups;
}

void TJournalRollback::CloseTrans()
{
    TTransaction* t = FTransactionCourante;
    if (t->FullBackup && ReleaseBackup(t->FullBackup, FBackupMemFree)) --FNbBackups;
    FTransactionCourante = t->Next;
    delete t;
    --FNbTrans;
}

void TJournalRollback::DiscardOpsAfterBackup()
{
    if (!NiveauAvecSauvegarde()) return;
    TypeOpRollback* const sauvegarde = FTransactionCourante->FullBackup;
    while (FOp != sauvegarde) {
        TypeOpRollback* op = FOp;
        FOp = op->Next;
        ReleaseOp(op);
    }
}

bool TJournalRollback::ReleaseBackup(TypeOpRollback* AOp, const TMemFree& AMemFree)
{
    TypeDonneesRestauration* r = Restauration(AOp);
    if (r->Count < 0) return false;
    if (AMemFree) AMemFree(r->Data);
    else std::free(r->Data);
    r->Count = -1;
    r->Data = nullptr;
    return true;
}

void TJournalRollback::SauvegardeReprise(TypeOpRollback* AOp)
{
    TypeDonneesRestauration* r = Restauration(AOp);
    if (r->Count < 0) return;
    r->Count = -1;
    r->Data = nullptr;
    --FNbBackups;
}

void TJournalRollback::CommitTrans()
{
    TTransaction* t = FTransactionCourante;
    if (TypeOpRollback* b = t->FullBackup) {
        TTransaction* englobante = t->Next;
        if (englobante->FullBackup) {
            if (ReleaseBackup(b, FBackupMemFree)) --FNbBackups;
        } else {
            englobante->FullBackup = b;
        }
        t->FullBackup = nullptr;
    }
    CloseTrans();
}

void TJournalRollbackCollection::AddRestore(int32_t& ACount, int32_t& ACapacity, void*& AData, int32_t AItemSize)
{
    if (!NiveauAvecSauvegarde()) {
        void* donnees = AData;
        if (AItemSize != 0) {
            const size_t taille = size_t(ACount) * size_t(AItemSize);
            donnees = std::malloc(taille ? taille : 1);
            if (!donnees) Conteneurs::LeverMemoireInsuffisante();
            if (taille) std::memcpy(donnees, AData, taille);
        }
        try {
            AjouterSauvegarde(ACount, donnees);
        } catch (...) {
            if (AItemSize != 0) std::free(donnees);
            throw;
        }
    } else if (AItemSize == 0) {
        std::free(AData);
    }
    if (AItemSize == 0) {
        ACount = 0;
        ACapacity = 0;
        AData = nullptr;
    }
}
