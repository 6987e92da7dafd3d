// Reference pairs and interface queries of our counted objects, beside std::shared_ptr.
#include "core/ObjetInterfacable.h"
#include <benchmark/benchmark.h>
#include <memory>
#include <thread>

namespace {
struct IBench : virtual IInterface
{
    VW_INTERFACE(IBench, "{5B0F3C2A-7E61-4D8B-9A10-2C3D4E5F6071}")
    virtual int Valeur() = 0;
};
struct IBench2 : virtual IInterface
{
    VW_INTERFACE(IBench2, "{5B0F3C2A-7E61-4D8B-9A10-2C3D4E5F6072}")
};
class TBench : public TAvecInterfaces<TObjetInterfacable, IBench, IBench2>
{
    VW_CLASS(TBench, TObjetInterfacable)
public:
    TBench() : inherited(true) {}
    int Valeur() override { return 1; }
};
struct Base
{
    virtual ~Base() = default;
};
struct Derive : Base
{
    int v = 1;
};
} // namespace

static void BM_RefPtr_AddRefRelease(benchmark::State& st)
{
    RefPtr<IBench> p(NewObject<TBench>());
    for (auto _ : st) {
        RefPtr<IBench> copie(p);
        benchmark::DoNotOptimize(copie.Get());
    }
}
BENCHMARK(BM_RefPtr_AddRefRelease);

static void BM_SharedPtr_Copie(benchmark::State& st)
{
    auto p = std::make_shared<Derive>();
    for (auto _ : st) {
        std::shared_ptr<Derive> copie(p);
        benchmark::DoNotOptimize(copie.get());
    }
}
BENCHMARK(BM_SharedPtr_Copie);

static void BM_QueryInterface(benchmark::State& st)
{
    RefPtr<IBench> p(NewObject<TBench>());
    for (auto _ : st) {
        RefPtr<IBench2> q = Interroger<IBench2>(p);
        benchmark::DoNotOptimize(q.Get());
    }
}
BENCHMARK(BM_QueryInterface);

static void BM_SharedPtr_DynamicPointerCast(benchmark::State& st)
{
    std::shared_ptr<Base> p = std::make_shared<Derive>();
    for (auto _ : st) {
        auto q = std::dynamic_pointer_cast<Derive>(p);
        benchmark::DoNotOptimize(q.get());
    }
}
BENCHMARK(BM_SharedPtr_DynamicPointerCast);

// The console always runs several threads, and the standard library counts shared_ptr
// references without atomics while a process has only one: start and join one thread first,
// so that both sides count atomically, as they will in the program.
int main(int argc, char** argv)
{
    std::thread([] {}).join();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
