/*
 * Runs the frame loop and copies templates into the scene. runFrame advances the clocks, then
 * walks the stages in kFrameStages order, doing the engine's own work before the registered
 * systems' and presenting after Draw; runFrames, runFor and run loop over it. instantiate works in
 * steps that must keep their order: copy, retarget handles, bind nodes, attach, activate. Frame
 * requests, timed calls, routines and a pending scene load together decide what
 * secondsUntilNextWork answers.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "engine/core/CloneScope.h"
#include "engine/core/LifecycleDriver.h"
#include "engine/core/Log.h"

namespace engine {

Engine::Engine(EngineConfig config, std::unique_ptr<Backend> backend)
    : config_(std::move(config)),
      backend_(std::move(backend)),
      resources_(std::make_unique<Resources>(*this, config_.dataFolder)),
      scenes_(std::make_unique<SceneTree>(*this)),
      frameRequest_(std::numeric_limits<double>::infinity()) {
    systems_.reserve(16);
}

Engine::~Engine() {
    // The scene goes first, with its lifecycle calls, while everything it may use still exists;
    // then the templates, then the services.
    scenes_->destroyAll();
    resources_->clearBuilt();
    services_.clear();
    resources_.reset();
    scenes_.reset();
}

Node& Engine::createNode(std::string name) { return scenes_->createRoot(std::move(name)); }

// Copies a node and, recursively, its children, noting each original with its copy in `copies` for
// the handle remapping. The components' node pointers stay unset until instantiate binds them.
std::unique_ptr<Node> Engine::copyTree(const Node& original, std::string name,
                                       std::unordered_map<const Object*, Object*>& copies) {
    auto copy = std::make_unique<Node>(*this, std::move(name));
    copies.emplace(&original, copy.get());
    copy->setTag(original.tag());
    if (!original.activeSelf()) copy->setActive(false);
    for (const auto& component : original.components()) {
        std::unique_ptr<Component> cloned = component->clone();
        copies.emplace(component.get(), cloned.get());
        copy->components_.push_back(std::move(cloned));
    }
    for (const auto& child : original.children()) {
        std::unique_ptr<Node> childCopy = copyTree(*child, child->name(), copies);
        childCopy->parent_ = copy.get();
        copy->children_.push_back(std::move(childCopy));
    }
    return copy;
}

Node& Engine::instantiate(const Node& templateRoot, Node* parent) {
    std::unique_ptr<Node> root;
    {
        std::unordered_map<const Object*, Object*> copies;
        copies.reserve(64);
        CloneScope scope;
        root = copyTree(templateRoot, templateRoot.name() + "(Clone)", copies);
        // A handle to a node or component inside the template now points at its copy; a target
        // outside the template has no entry in `copies` and is kept.
        scope.remap(copies);
    }
    // Components get their node only now, so that a copy constructor never sees a half-made tree.
    Node& ref = *root;
    struct Bind {
        static void run(Node& n) {
            for (auto& c : n.components_) c->node_ = &n;
            for (auto& child : n.children_) run(*child);
        }
    };
    Bind::run(ref);

    bool parentActive = true;
    if (parent) {
        ref.parent_ = parent;
        parent->children_.push_back(std::move(root));
        parentActive = parent->activeInHierarchy();
    } else {
        scenes_->adoptRoot(std::move(root), static_cast<std::size_t>(-1));
    }
    LifecycleDriver::setActiveQuietly(ref, parentActive);
    // Comes last, when handles, node pointers and the parent link are all set, since the
    // components' own lifecycle code may use them.
    LifecycleDriver::activateSubtree(ref);
    return ref;
}

Node* Engine::instantiate(std::string_view templatePath, Node* parent) {
    const Node* templateRoot = resources_->findTemplate(templatePath);
    if (!templateRoot) return nullptr;
    return &instantiate(*templateRoot, parent);
}

void Engine::addSystem(FrameStage stage, FrameSystem& system) { systems_.emplace_back(stage, &system); }

// During a frame the entry is only nulled, because runSystems may be walking the list by index and
// an erase would shift later systems past it; the outermost runFrame erases it at its end.
void Engine::removeSystem(FrameSystem& system) {
    for (auto& [stage, s] : systems_)
        if (s == &system) s = nullptr;
    systemsChanged_ = true;
    if (frameDepth_ == 0) {
        std::erase_if(systems_, [](const auto& entry) { return entry.second == nullptr; });
        systemsChanged_ = false;
    }
}

void Engine::runSystems(FrameStage stage) {
    // Indexing and rereading the size let a system add others while it runs: the vector may grow,
    // and a new entry for this stage still runs in this pass.
    for (std::size_t i = 0; i < systems_.size(); ++i)
        if (systems_[i].first == stage && systems_[i].second) systems_[i].second->runStage(stage, *this);
}

void Engine::runCoreStage(FrameStage stage) {
    switch (stage) {
        case FrameStage::Input:
            input_.beginFrame();
            backend_->pollInput(*this);
            input_.addInjected();
            break;
        case FrameStage::Update: scenes_->runUpdate(); break;
        case FrameStage::Routines: routines_.resumeFrame(); break;
        case FrameStage::TimedCalls: timedCalls_.run(time_.time()); break;
        case FrameStage::EndOfFrame: routines_.resumeEndOfFrame(); break;
        case FrameStage::Destroy: scenes_->runDestroys(); break;
        case FrameStage::SceneLoad: scenes_->runSceneLoad(); break;
        case FrameStage::Tweens:
        case FrameStage::Layout:
        case FrameStage::Draw: break;
    }
}

void Engine::runFrame() {
    // Counts nesting, so that a frame run from inside another leaves the system list alone until
    // the outer one ends.
    ++frameDepth_;
    const double delta = backend_->nextFrameDelta();
    // What the last frame asked for is spent by the wait before this one.
    frameRequest_ = std::numeric_limits<double>::infinity();
    time_.advance(delta);
    clock_.advance(delta);
    routines_.setClock(time_.time(), time_.frameCount());
    for (FrameStage stage : kFrameStages) {
        // The engine's own part of a stage runs before the modules' part, except that the
        // backend presents after the modules have drawn.
        runCoreStage(stage);
        runSystems(stage);
        if (stage == FrameStage::Draw) backend_->present(*this);
    }
    --frameDepth_;
    if (systemsChanged_ && frameDepth_ == 0) {
        std::erase_if(systems_, [](const auto& entry) { return entry.second == nullptr; });
        systemsChanged_ = false;
    }
}

void Engine::runFrames(int count) {
    for (int i = 0; i < count; ++i) runFrame();
}

// Runs whole frames, so it can overshoot: from time 0, steps of 0.4 for 1 second take three frames
// and end at 1.2. Ten steps of 0.1 can sum to 0.9999999999999999, which the slack accepts as 1.
void Engine::runFor(double seconds) {
    const double until = time_.time() + seconds;
    // The slack keeps a run of N exact steps from needing one more frame for rounding.
    while (time_.time() + 1e-9 < until) {
        const double before = time_.time();
        runFrame();
        if (time_.time() <= before) {
            Log::error("runFor: frames do not advance time (frame step 0); stopping");
            return;
        }
    }
}

// A quit or a closed window is noticed only between frames, so the current frame runs to its end.
// After an earlier quit() this returns without running a frame.
int Engine::run() {
    backend_->setMainLoop(true);
    while (!quitRequested_ && !backend_->closeRequested()) runFrame();
    backend_->setMainLoop(false);
    return exitCode_;
}

void Engine::quit(int exitCode) {
    quitRequested_ = true;
    exitCode_ = exitCode;
}

void Engine::requestFrameIn(double seconds) {
    const double now = time_.time();
    const double at = now + std::max(0.0, seconds);
    // The earliest request wins: at time 10, asking for 0.5 and then 2 seconds keeps 10.5.
    frameRequest_ = std::min(frameRequest_, at);
}

// Takes the nearest of the frame request, the next timed call and the next routine: at time 10, a
// request for 10.5 and a call due at 10.2 give 0.2 unless a routine is due sooner. Overdue
// requests and calls count as 0.
double Engine::secondsUntilNextWork() const {
    const double now = time_.time();
    if (scenes_->loadPending()) return 0;
    double soonest = std::max(0.0, frameRequest_ - now);
    double due = 0;
    if (timedCalls_.nextDue(due)) soonest = std::min(soonest, std::max(0.0, due - now));
    return std::min(soonest, routines_.secondsUntilDue(now));
}

// Targets are gathered as handles before the first call, because a focus callback may change the
// tree or destroy components while the walk would still be iterating over them.
void Engine::setApplicationFocus(bool hasFocus) {
    std::vector<Handle<Component>> targets;
    scenes_->walk([&](Node& n) {
        if (!n.activeInHierarchy()) return WalkResult::Continue;
        for (const auto& c : n.components())
            if (c->enabled() && c->awoken_) targets.push_back(c->handle<Component>());
        return WalkResult::Continue;
    });
    // A component that went away because of an earlier one's focus call is not told.
    for (auto& h : targets)
        if (Component* c = h.get(); c && c->isActiveAndEnabled()) LifecycleDriver::focus(*c, hasFocus);
}

}  // namespace engine
