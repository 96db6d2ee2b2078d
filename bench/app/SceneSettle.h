// How the app benchmarks wait for a screen: frames until scene `number` is active, then until a
// frame passes in which it makes no new nodes, moves none and lays nothing out. Returns the frames.
#pragma once

#include <tuple>

#include "engine/core/Engine.h"
#include "engine/core/SceneTree.h"
#include "engine/ui/LayoutRebuilder.h"

inline int showSceneUntilStill(engine::Engine& engine, int number, int maxFrames = 600) {
    auto* layout = engine.findService<engine::ui::LayoutRebuilder>();
    auto mark = [&] {
        return std::tuple(engine.scenes().nodeCount(), engine.scenes().structureRevision(), layout->rebuildCount());
    };
    int frames = 0;
    while (engine.scenes().activeSceneNumber() != number && frames < maxFrames) {
        engine.runFrame();
        ++frames;
    }
    for (auto before = mark(); frames < maxFrames; ++frames) {
        engine.runFrame();
        auto now = mark();
        if (now == before) break;
        before = now;
    }
    return frames + 1;
}
