/*
 * Registers small classes whose finalisers append to one shared journal, then compares the journal
 * with the expected order of calls. The journal and the lists outlive a test, so the fixture runs
 * the early stage and empties the journal before each one. The journal has no lock: a test that
 * uses a worker reads it only after joining it.
 */
#include "core/ClasseFinalisable.h"
#include "core/Exception.h"
#include <QStringList>
#include <gtest/gtest.h>
#include <thread>

namespace {
QStringList GOrdre;
int GRappelsReenregistreur = 0;

// Corps may hold several statements separated by semicolons, but a comma outside parentheses would
// split the macro argument.
#define CLASSE_TEST(Nom, Corps)                  \
    class Nom : public TClasseFinalisable        \
    {                                            \
        VW_CLASSE_FINALISABLE(Nom)               \
    public:                                      \
        static void Finaliser() { Corps; }       \
    };

CLASSE_TEST(TA, GOrdre << "A")
CLASSE_TEST(TB, GOrdre << "B")
CLASSE_TEST(TC, GOrdre << "C")
CLASSE_TEST(TTardive, GOrdre << "tardive")
CLASSE_TEST(TLeveuse, GOrdre << "leveuse"; throw Exception(QStringLiteral("panne")))
CLASSE_TEST(TReenregistreur, ++GRappelsReenregistreur;
            Enregistrer<TReenregistreur>(TypeGenreClasseFinalisable::cfFinalisationPrecoce))

using G = TypeGenreClasseFinalisable;

struct ClasseFinalisable : ::testing::Test
{
    void SetUp() override
    {
        // a clean slate: earlier tests of this executable may have registered singletons
        TClasseFinalisable::FinaliserTout(G::cfFinalisationPrecoce);
        // Cleared after the stage, since the finalisers just run may have written to it.
        GOrdre.clear();
    }
};
} // namespace

TEST_F(ClasseFinalisable, DernierEnregistrePremierFinalise)
{
    TClasseFinalisable::Enregistrer<TA>(G::cfFinalisationPrecoce);
    TClasseFinalisable::Enregistrer<TB>(G::cfFinalisationPrecoce);
    // Registered between two early ones, yet absent from the first result: the early stage leaves
    // the late list alone.
    TClasseFinalisable::Enregistrer<TTardive>(G::cfFinalisationTardive);
    TClasseFinalisable::Enregistrer<TC>(G::cfFinalisationPrecoce);
    TClasseFinalisable::FinaliserTout(G::cfFinalisationPrecoce);
    EXPECT_EQ(GOrdre, (QStringList{"C", "B", "A"}));

    // the late stage runs what registered since, then the late list
    TClasseFinalisable::Enregistrer<TA>(G::cfFinalisationThread);
    TClasseFinalisable::Enregistrer<TB>(G::cfFinalisationPrecoce);
    GOrdre.clear();
    TClasseFinalisable::FinaliserTout(G::cfFinalisationTardive);
    EXPECT_EQ(GOrdre, (QStringList{"B", "A", "tardive"}));
}

TEST_F(ClasseFinalisable, UneExceptionNArretePasLesAutres)
{
    TClasseFinalisable::Enregistrer<TA>(G::cfFinalisationPrecoce);
    TClasseFinalisable::Enregistrer<TLeveuse>(G::cfFinalisationPrecoce);
    TClasseFinalisable::Enregistrer<TB>(G::cfFinalisationPrecoce);
    TClasseFinalisable::FinaliserTout(G::cfFinalisationPrecoce);
    // The entry leaves the list before its finaliser is called, so the one that throws is not
    // tried again.
    EXPECT_EQ(GOrdre, (QStringList{"B", "leveuse", "A"}));
}

TEST_F(ClasseFinalisable, ReenregistrementsBornes)
{
    GRappelsReenregistreur = 0;
    TClasseFinalisable::Enregistrer<TReenregistreur>(G::cfFinalisationPrecoce);
    TClasseFinalisable::FinaliserTout(G::cfFinalisationPrecoce);
    // Each call puts the entry back; the count first exceeds 100 on call 101, which ends the run
    // with that last registration still listed.
    EXPECT_EQ(GRappelsReenregistreur, 101);
    EXPECT_EQ(TClasseFinalisable::NbEnregistrees(G::cfFinalisationPrecoce), 1);
    TClasseFinalisable::ViderListes();
    EXPECT_EQ(TClasseFinalisable::NbEnregistrees(G::cfFinalisationPrecoce), 0);
}

TEST_F(ClasseFinalisable, ListeParThread)
{
    std::thread t([] {
        TClasseFinalisable::Enregistrer<TA>(G::cfFinalisationThread);
        TClasseFinalisable::FinaliserTout(G::cfFinalisationPrecoce);   // not the worker's early list...
        TClasseFinalisable::Enregistrer<TB>(G::cfFinalisationThread);   // ...run when the worker ends
    });
    // B is written by the worker's thread-end finalisation, so the comparison has to wait for the
    // join.
    t.join();
    EXPECT_EQ(GOrdre, (QStringList{"A", "B"}));
    // the main thread's early stage never sees a worker's thread list
    TClasseFinalisable::FinaliserTout(G::cfFinalisationPrecoce);
    EXPECT_EQ(GOrdre, (QStringList{"A", "B"}));
}
