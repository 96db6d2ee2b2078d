// Cost of the Tweens stage: many panels sliding and shaking at once, one frame at a time.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Backend.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {

// Advances engine time by a fixed 1/60 per frame, whatever the real speed, and does no input or
// drawing work, so those add nothing to the frame cost.
class StepBackend : public Backend {
public:
    double nextFrameDelta() override { return 1.0 / 60; }
    void pollInput(Engine&) override {}
    void present(Engine&) override {}
    ScreenInfo screen() const override { return {}; }
};

void BM_TweenFrame(benchmark::State& state) {
    Engine engine(EngineConfig{}, std::make_unique<StepBackend>());
    TweenManager& tweens = TweenManager::of(engine);
    const int count = static_cast<int>(state.range(0));
    // Sized once and never resized: the tween callbacks below keep raw pointers to its elements,
    // which a reallocation would leave dangling.
    std::vector<Vector2> positions(static_cast<std::size_t>(count));
    std::vector<Node*> nodes;
    for (int i = 0; i < count; ++i) nodes.push_back(&engine.createNode("Panel"));
    auto restart = [&] {
        for (int i = 0; i < count; ++i) {
            Vector2* p = &positions[static_cast<std::size_t>(i)];
            // A quarter of the panels shake and the rest slide: with 10 panels, numbers 0, 4 and 8
            // shake and seven slide.
            if (i % 4 == 0)
                tweens.shake(
                    nodes[i]->handle(), [p] { return *p; }, [p](Vector2 v) { *p = v; }, 300, {5, 10, 90});
            else
                tweens.to(nodes[i]->handle(), std::function<Vector2()>([p] { return *p; }),
                          std::function<void(Vector2)>([p](Vector2 v) { *p = v; }), Vector2{1080, 0}, 1e9,
                          Ease::OutExpo);
        }
    };
    // Tweens are started before the timed loop, so creating them is not measured.
    restart();
    for (auto _ : state) {
        engine.runFrame();
        benchmark::DoNotOptimize(positions.data());
    }
    // One item is one panel in one frame, which makes the rates for 10, 100 and 1000 panels
    // comparable.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * count);
}
BENCHMARK(BM_TweenFrame)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace
