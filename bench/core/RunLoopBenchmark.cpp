#include <benchmark/benchmark.h>

#include <atomic>

#include "core/DispatchQueue.h"
#include "core/RunLoop.h"

// Blocks posted to and run by the main run loop on the virtual clock.
static void BM_RunLoopPostAndRun(benchmark::State& state) {
    RunLoop::main().resetForTesting();
    const int batch = static_cast<int>(state.range(0));
    long counter = 0;
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i) RunLoop::main().post([&counter] { ++counter; });
        RunLoop::main().runDue();
    }
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_RunLoopPostAndRun)->Arg(1000);

// Timers spread over time, run in due order by advance().
static void BM_RunLoopDelayedAdvance(benchmark::State& state) {
    RunLoop::main().resetForTesting();
    const int batch = static_cast<int>(state.range(0));
    long counter = 0;
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i) RunLoop::main().postAfter((i % 97) * 0.01, [&counter] { ++counter; });
        RunLoop::main().advance(1.0);
    }
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_RunLoopDelayedAdvance)->Arg(1000);

// Work handed from the global queue back to the main queue.
static void BM_GlobalToMainHandBack(benchmark::State& state) {
    RunLoop::main().resetForTesting();
    const int batch = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::atomic<int> done{0};
        for (int i = 0; i < batch; ++i) {
            DispatchQueue::global()->async([&done] { DispatchQueue::main()->async([&done] { ++done; }); });
        }
        RunLoop::main().runUntil([&] { return done.load() == batch; }, 30.0);
    }
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_GlobalToMainHandBack)->Arg(1000)->UseRealTime();
