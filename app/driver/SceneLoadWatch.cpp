#include "app/driver/SceneLoadWatch.h"

#include "engine/core/Node.h"
#include "engine/core/SceneTree.h"

SceneLoadWatch::SceneLoadWatch(engine::Engine& engine) : engine_(engine) {
    engine_.addSystem(engine::FrameStage::Destroy, *this);
    engine_.addSystem(engine::FrameStage::SceneLoad, *this);
}

SceneLoadWatch::~SceneLoadWatch() { engine_.removeSystem(*this); }

void SceneLoadWatch::runStage(engine::FrameStage stage, engine::Engine& engine) {
    const engine::SceneTree& scenes = engine.scenes();
    const auto& roots = scenes.roots();
    if (stage == engine::FrameStage::Destroy) {
        roots_.clear();
        for (const auto& root : roots) roots_.push_back(root->handle());
        sceneNumber_ = scenes.activeSceneNumber();
        return;
    }
    if (stage != engine::FrameStage::SceneLoad) return;
    // A load destroys every root that is not kept and its builder makes new ones; a scene whose
    // roots are all kept still changes its number, or gains roots.
    bool changed = scenes.activeSceneNumber() != sceneNumber_ || roots.size() != roots_.size();
    for (std::size_t i = 0; !changed && i < roots_.size(); ++i) changed = roots_[i].get() != roots[i].get();
    if (changed) ++loads_;
}
