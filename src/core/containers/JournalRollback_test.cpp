// Undo journals: one full backup per level, records suppressed after it, backups handed to the
// enclosing level or released on commit, released exactly once.
#include "core/containers/JournalRollback.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <vector>

namespace {

int32_t NbRecords(const TJournalRollback& J)
{
    int32_t n = 0;
    for (TypeOpRollback* op = J.Op(); op; op = op->Next) ++n;
    return n;
}

void* Bloc(int32_t AValeur)
{
    auto* p = static_cast<int32_t*>(std::malloc(sizeof(int32_t)));
    *p = AValeur;
    return p;
}

TEST(TJournalRollback, SauvegardesParNiveau)
{
    std::vector<int32_t> liberes;
    TJournalRollbackCollection j(16);
    j.SetBackupMemFree([&](void* p) {
        liberes.push_back(*static_cast<int32_t*>(p));
        std::free(p);
    });
    j.InitNewTrans();
    j.AddOp(TypeGenreRollback::opDel, 0, 7);
    int32_t count = 1, capacite = 1;
    void* data = Bloc(10);
    j.AddRestore(count, capacite, data, 0);   // the level takes the block over
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(count + capacite, 0);
    j.AddOp(TypeGenreRollback::opDel, 0, 8);  // after the backup: not recorded
    EXPECT_EQ(NbRecords(j), 2);
    EXPECT_EQ(j.NbBackups(), 1);

    j.InitNewTrans();
    int32_t copie = 3;
    void* garde = &copie;
    count = 1;
    j.AddRestore(count, capacite, garde, sizeof(int32_t));   // a copy: the caller keeps its data
    EXPECT_EQ(garde, &copie);
    EXPECT_EQ(count, 1);
    j.AddOp(TypeGenreRollback::opInsert, 1, 2);
    EXPECT_EQ(NbRecords(j), 3);
    j.CommitTrans();                          // the enclosing level has its own: released
    EXPECT_EQ(liberes, (std::vector<int32_t>{3}));
    EXPECT_EQ(j.NbTrans(), 1);

    j.InitNewTrans();
    j.AddOp(TypeGenreRollback::opMove, 1, 2);
    j.CommitTrans();                          // no backup: only the records move up
    EXPECT_EQ(NbRecords(j), 4);
    j.DiscardOpsAfterBackup();                // the outer backup is the newest record left
    EXPECT_EQ(NbRecords(j), 2);
    EXPECT_EQ(j.Op()->Genre, TypeGenreRollback::opRestore);
    EXPECT_TRUE(TJournalRollback::ReleaseBackup(j.Op(), {}));   // a plain block: std::free
    EXPECT_FALSE(TJournalRollback::ReleaseBackup(j.Op(), {}));
    j.CloseTrans();                           // released already: not twice
    EXPECT_EQ(liberes, (std::vector<int32_t>{3}));
}

TEST(TJournalRollback, CommitInterieurConfieSaSauvegarde)
{
    std::vector<int32_t> liberes;
    auto* j = NewObject<TJournalRollbackCollection>(16);
    j->SetBackupMemFree([&](void* p) {
        liberes.push_back(*static_cast<int32_t*>(p));
        std::free(p);
    });
    j->InitNewTrans();
    j->InitNewTrans();
    int32_t count = 1, capacite = 1;
    void* data = Bloc(20);
    j->AddRestore(count, capacite, data, 0);
    j->CommitTrans();   // the enclosing level had none: it takes this one
    EXPECT_TRUE(liberes.empty());
    EXPECT_TRUE(j->NiveauAvecSauvegarde());
    data = Bloc(21);
    count = 1;
    j->AddRestore(count, capacite, data, 0);   // the level has one already: the block is freed
    EXPECT_EQ(j->NbBackups(), 1);
    FreeObject(j);      // closes the level, releasing its backup
    EXPECT_EQ(liberes, (std::vector<int32_t>{20}));
}

} // namespace
