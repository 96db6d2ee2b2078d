// An idle frame of a 1,000-node screen with a few updating components: the time per frame and
// the heap allocations per frame (goal: none), counted by a replaced global operator new.
#include <benchmark/benchmark.h>

#include "bench/engine/AllocationCounter.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"

namespace {

using namespace engine;

class Ticker : public ComponentOf<Ticker> {
public:
    int ticks = 0;

protected:
    void update() override { ++ticks; }
};

class Idle : public ComponentOf<Idle> {};

class Waiter : public ComponentOf<Waiter> {
public:
    Routine waitLong() { co_await WaitSeconds{1e9}; }
};

// 1,000 nodes: 10 panels of 10 rows of 9 cells (+ roots), every node with an idle component,
// every tenth with an updating one, a few routines and timed calls far in the future.
void buildScreen(Engine& engine) {
    Node& canvas = engine.createNode("Canvas");
    int count = 1;
    for (int p = 0; p < 10 && count < 1000; ++p) {
        Node& panel = canvas.createChild("Panel");
        ++count;
        for (int r = 0; r < 10 && count < 1000; ++r) {
            Node& row = panel.createChild("Row");
            ++count;
            for (int c = 0; c < 8 && count < 1000; ++c) {
                Node& cell = row.createChild("Cell");
                cell.setTag("Cell");
                cell.addComponent<Idle>();
                if (count % 10 == 0) cell.addComponent<Ticker>();
                ++count;
            }
        }
    }
    while (count < 1000) {
        canvas.createChild("Extra").addComponent<Idle>();
        ++count;
    }
    auto& waiter = canvas.addComponent<Waiter>();
    for (int i = 0; i < 5; ++i) {
        waiter.startRoutine(waiter.waitLong());
        waiter.invoke("later", 1e9, [] {});
    }
}

void BM_IdleFrame1000Nodes(benchmark::State& state) {
    Engine engine(EngineConfig{}, std::make_unique<HeadlessBackend>());
    buildScreen(engine);
    engine.runFrames(3);  // starts done, buffers at their size
    const std::size_t before = bench::allocations.load();
    std::size_t frames = 0;
    for (auto _ : state) {
        engine.runFrame();
        ++frames;
    }
    const double allocsPerFrame = bench::allocationsPerIteration(before, frames);
    state.counters["nodes"] = static_cast<double>(engine.scenes().nodeCount());
    state.counters["updating"] = static_cast<double>(engine.scenes().updatingComponentCount());
    state.counters["allocs_per_frame"] = allocsPerFrame;
}
BENCHMARK(BM_IdleFrame1000Nodes)->Unit(benchmark::kMicrosecond);

}  // namespace
