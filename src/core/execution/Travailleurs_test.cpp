#include "core/execution/Travailleurs.h"
#include <atomic>
#include <chrono>
#include <set>
#include <stdexcept>
#include <gtest/gtest.h>

// Each task runs once, on a worker when there may be one (on the caller's thread otherwise), at
// most on as many threads as allowed; Attendre gives back what a task raised, the others' work
// is whole.
TEST(Travailleurs, TasksRunOnceOnTheAllowedThreadsAndTheirFailuresComeBack)
{
    for (const int32_t maximum : {0, 1, 2}) {
        SCOPED_TRACE(maximum);
        TTravailleurs travailleurs(maximum);
        constexpr int32_t Nombre = 16;
        std::atomic<int32_t> faites[Nombre] = {};
        std::thread::id threads[Nombre];
        std::vector<TTacheTravailleur> taches;
        for (int32_t i = 0; i < Nombre; ++i)
            taches.push_back(travailleurs.Lancer([&, i] {
                threads[i] = std::this_thread::get_id();
                ++faites[i];
                if (i % 5 == 3) throw std::runtime_error("tâche " + std::to_string(i));
            }));
        std::set<std::thread::id> vus;
        for (int32_t i = 0; i < Nombre; ++i) {
            if (i % 5 == 3) {
                try {
                    taches[size_t(i)].Attendre();
                    ADD_FAILURE() << "no failure from task " << i;
                } catch (const std::runtime_error& e) {
                    EXPECT_EQ(std::string(e.what()), "tâche " + std::to_string(i));
                }
            } else {
                EXPECT_NO_THROW(taches[size_t(i)].Attendre());
            }
            EXPECT_EQ(faites[i].load(), 1);
            vus.insert(threads[i]);
        }
        EXPECT_EQ(vus.count(std::this_thread::get_id()), maximum == 0 ? 1u : 0u);
        EXPECT_LE(vus.size(), size_t(std::max(maximum, 1)));
    }
}

// A handle let go without Attendre still waits for its task: what the caller lent it stays
// until the task is over.
TEST(Travailleurs, AHandleLetGoWaitsForItsTask)
{
    TTravailleurs travailleurs(1);
    bool fini = false;
    {
        const TTacheTravailleur tache = travailleurs.Lancer([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            fini = true;
        });
    }
    EXPECT_TRUE(fini);
    // a failure nobody asks for is dropped with its handle
    { const TTacheTravailleur tache = travailleurs.Lancer([] { throw std::runtime_error("perdue"); }); }
    bool ensuite = false;
    travailleurs.Lancer([&] { ensuite = true; }).Attendre();
    EXPECT_TRUE(ensuite);
}
