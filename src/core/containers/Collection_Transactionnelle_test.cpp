// Transactional collections: nested commit and rollback, clears that keep the whole array,
// moves, growth, positions checked, and a random run against std::set with its snapshots.
#include "core/containers/Collection_Transactionnelle.h"
#include "core/containers/ScriptTransactions_testsupport.h"
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// Shows the journal's records.
class TEnsembleVu : public TEnsemble_Transactionnel
{
public:
    int32_t NbRecords() const
    {
        int32_t n = 0;
        if (FJournal)
            for (TypeOpRollback* op = FJournal->Op(); op; op = op->Next) ++n;
        return n;
    }
};

std::vector<uint32_t> Contenu(const TEnsemble_Transactionnel& E)
{
    std::vector<uint32_t> r;
    for (int32_t i = 0; i < E.Count(); ++i) r.push_back(E.GetVal(i));
    return r;
}

TEST(TEnsemble_Transactionnel, Transactions)
{
    struct Cas { const char* avant; const char* script; std::vector<uint32_t> attendu; };
    const Cas cas[] = {
        {"", "I +5 +3 R", {}},
        {"", "I +5 +3 C", {3, 5}},
        {"", "I +1 I +2 R C", {1}},
        {"", "I +1 I +2 C R", {}},
        {"", "I +1 I +2 I -1 R C C", {1, 2}},
        {"+1 +2 +3", "I -2 +9 -1 R", {1, 2, 3}},
        {"+1 +2 +3", "I -2 +9 -1 -7 C", {3, 9}},
        // a clear keeps the array: the level restores it whatever followed
        {"+1 +2 +3", "I X +7 +8 -7 R", {1, 2, 3}},
        {"+1 +2 +3", "I X +7 C", {7}},
        {"+1 +2 +3", "I X X +4 R", {1, 2, 3}},
        // a clear in each level: committing the inner one frees its backup
        {"+1 +2", "I +3 X +4 I X +5 C R", {1, 2}},
        {"+1 +2", "I +3 X +4 I X +5 C C", {5}},
        // the inner backup goes to the outer level, which had none
        {"+1 +2", "I +3 I X +4 C R", {1, 2}},
        {"+1 +2", "I +3 I X +4 C -4 C", {}},
        {"+1 +2", "I +3 I X +4 R C", {1, 2, 3}},
        {"+1 +2", "I -1 I X +4 C +6 R", {1, 2}},
    };
    for (const Cas& c : cas) {
        TEnsemble_Transactionnel e;
        JouerScript(e, c.avant);
        JouerScript(e, c.script);
        EXPECT_EQ(Contenu(e), c.attendu) << c.avant << " | " << c.script;
        EXPECT_FALSE(e.EnTransaction()) << c.script;
    }
}

TEST(TEnsemble_Transactionnel, UnClearNeJournaliseQuUneFois)
{
    TEnsembleVu e;
    JouerScript(e, "+1 +2 +3 I -2");
    EXPECT_EQ(e.NbRecords(), 1);
    JouerScript(e, "X +7 +8 -7 X +9");
    EXPECT_EQ(e.NbRecords(), 2);   // the removal, then the backup: nothing after it
    EXPECT_EQ(e.Capacity(), 20);   // storage of its own again
    e.Rollback();
    EXPECT_EQ(Contenu(e), (std::vector<uint32_t>{1, 2, 3}));
    e.Add(4);
    EXPECT_EQ(Contenu(e), (std::vector<uint32_t>{1, 2, 3, 4}));
}

// Pointers take the 8-byte slot beside the position.
class TPointeurs : public TCollection_Transactionnelle<const char*>
{
public:
    bool RemoveValue(const char* AValeur) override
    {
        for (int32_t i = 0; i < FCount; ++i)
            if (FItems[i] == AValeur) {
                Delete(i);
                return true;
            }
        return false;
    }
    std::string Texte() const
    {
        std::string r;
        for (int32_t i = 0; i < FCount; ++i) r += FItems[i];
        return r;
    }
};

TEST(TCollection_Transactionnelle, InsertionsSuppressionsDeplacements)
{
    static const char* const lettres[] = {"a", "b", "c", "d", "e"};
    TPointeurs p;
    for (const char* l : lettres) p.Insert(p.Count(), l);
    p.InitTrans();
    p.MovePos(0, 4);
    EXPECT_EQ(p.Texte(), "bcdea");
    p.MovePos(3, 1);
    EXPECT_EQ(p.Texte(), "becda");
    p.MovePos(2, 2);   // nothing, recorded or not
    EXPECT_EQ(p.Delete(0), lettres[1]);
    p.Insert(2, lettres[0]);
    EXPECT_TRUE(p.RemoveValue(lettres[3]));
    EXPECT_EQ(p.Texte(), "ecaa");
    p.InitTrans();
    p.Clear();
    p.Insert(0, lettres[4]);
    p.Rollback();
    EXPECT_EQ(p.Texte(), "ecaa");
    p.Rollback();
    EXPECT_EQ(p.Texte(), "abcde");
    EXPECT_FALSE(p.EnTransaction());
}

TEST(TCollection_Transactionnelle, Croissance)
{
    TEnsemble_Transactionnel e;
    EXPECT_EQ(e.Capacity(), 0);
    std::vector<int32_t> capacites;
    for (uint32_t v = 0; v < 48; ++v) {
        e.Add(v);
        if (capacites.empty() || capacites.back() != e.Capacity()) capacites.push_back(e.Capacity());
    }
    EXPECT_EQ(capacites, (std::vector<int32_t>{20, 31, 47, 71}));
    e.Clear();   // outside a transaction the storage stays
    EXPECT_EQ(e.Count(), 0);
    EXPECT_EQ(e.Capacity(), 71);
}

// Outside the storage or without a level: the internal error, and nothing changed.
TEST(TCollection_Transactionnelle, ErreursInternes)
{
    const auto message = [](auto&& AAction) {
        try {
            AAction();
        } catch (const Exception& e) {
            return e.Message();
        }
        return QStringLiteral("aucune erreur");
    };
    const QString horsCollection = QStringLiteral("Erreur interne : position %1 hors de la collection de 3 éléments.");
    const QString sansTransaction = QStringLiteral("Erreur interne : aucune transaction ouverte.");

    TPointeurs p;
    static const char* const x = "x";
    for (int i = 0; i < 3; ++i) p.Insert(0, x);
    EXPECT_EQ(message([&] { p.Insert(4, x); }), horsCollection.arg(4));
    EXPECT_EQ(message([&] { p.Insert(-1, x); }), horsCollection.arg(-1));
    EXPECT_EQ(message([&] { p.Delete(3); }), horsCollection.arg(3));
    EXPECT_EQ(message([&] { p.MovePos(0, 3); }), horsCollection.arg(3));
    EXPECT_EQ(message([&] { p.MovePos(-2, 0); }), horsCollection.arg(-2));
    EXPECT_EQ(message([&] { p.Commit(); }), sansTransaction);
    EXPECT_EQ(message([&] { p.Rollback(); }), sansTransaction);
    p.InitTrans();
    p.Commit();
    EXPECT_EQ(message([&] { p.Rollback(); }), sansTransaction);
    EXPECT_EQ(p.Count(), 3);

    TEnsemble_Transactionnel e;
    JouerScript(e, "+1 +2 +3");
    EXPECT_EQ(message([&] { e.GetVal(3); }), horsCollection.arg(3));
    EXPECT_EQ(message([&] { e.GetVal(-1); }), horsCollection.arg(-1));
    EXPECT_FALSE(TEnsemble_Transactionnel().Remove(1));
}

// Random changes in nested levels: after every commit or rollback the set equals the
// std::set kept for that level.
TEST(TEnsemble_Transactionnel, AleatoireContreStdSet)
{
    std::mt19937 alea(12);
    TEnsemble_Transactionnel e;
    std::set<uint32_t> modele;
    std::vector<std::set<uint32_t>> niveaux;
    for (int pas = 0; pas < 20000 && !::testing::Test::HasFailure(); ++pas) {
        if (PasAleatoire(e, modele, niveaux, alea, alea() % 200) == TypePasAleatoire::Rollback) {
            ASSERT_EQ(Contenu(e), std::vector<uint32_t>(modele.begin(), modele.end())) << pas;
        }
        ASSERT_EQ(e.Count(), int32_t(modele.size())) << pas;
    }
    EXPECT_EQ(Contenu(e), std::vector<uint32_t>(modele.begin(), modele.end()));
}

} // namespace
