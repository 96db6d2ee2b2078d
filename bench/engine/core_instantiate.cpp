// Copying a 200-node template (every node with a component, a fifth of them holding handles
// into the template) under a scene node, with the copy's awake and its destroy.
#include <benchmark/benchmark.h>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"

namespace {

using namespace engine;

class Item : public ComponentOf<Item> {
public:
    std::string label = "item";
    int value = 0;
};

class Binder : public ComponentOf<Binder> {
public:
    Handle<Node> target;
    std::vector<Handle<Item>> items;
    std::function<void()> onClick;
};

void buildTemplate(Node& root) {
    std::vector<Node*> nodes{&root};
    for (int i = 1; i < 200; ++i) {
        // Parent index (i - 1) / 4 gives a tree with up to four children per node: nodes 1 to 4
        // hang under the root, 5 to 8 under node 1, and node 199 under node 49. The parent is
        // already in the list, because its index is below i.
        Node& parent = *nodes[static_cast<std::size_t>((i - 1) / 4)];
        std::string name = "N";
        name += std::to_string(i);
        Node& n = parent.createChild(std::move(name));
        n.addComponent<Item>();
        nodes.push_back(&n);
    }
    for (std::size_t i = 0; i < nodes.size(); i += 5) {
        auto& b = nodes[i]->addComponent<Binder>();
        // Scatters the targets over the tree: i = 0 picks node 3, i = 5 node 38, i = 195 node 168.
        // As i is a multiple of 5, the index is never 0, so the root, which has no Item, is never
        // the target.
        Node* target = nodes[(i * 7 + 3) % nodes.size()];
        b.target = target->handle();
        if (auto* item = target->getComponent<Item>()) b.items.push_back(item->handle<Item>());
        Handle<Node> captured = target->handle();
        b.onClick = [captured] { (void)captured.get(); };
    }
}

void BM_Instantiate200Nodes(benchmark::State& state) {
    Engine engine(EngineConfig{}, std::make_unique<HeadlessBackend>());
    engine.resources().registerTemplate("Prefabs/Big", buildTemplate);
    Node& canvas = engine.createNode("Canvas");
    const Node* tpl = engine.resources().findTemplate("Prefabs/Big");
    for (auto _ : state) {
        Node& copy = engine.instantiate(*tpl, &canvas);
        benchmark::DoNotOptimize(&copy);
        // Only instantiate is timed. The copy is destroyed and a frame run with the clock stopped,
        // so copies do not pile up under the canvas.
        state.PauseTiming();
        copy.destroy();
        engine.runFrame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Instantiate200Nodes)->Unit(benchmark::kMicrosecond);

}  // namespace
