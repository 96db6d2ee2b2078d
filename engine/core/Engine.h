// The engine: owns the scene tree, time, input, resources, the local clock and the services of
// the higher modules, and runs frames in the fixed order of FrameStage.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Backend.h"
#include "engine/core/FrameStage.h"
#include "engine/core/Input.h"
#include "engine/core/LocalClock.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/SceneTree.h"
#include "engine/core/Time.h"
#include "engine/core/TimedCallQueue.h"

namespace engine {

struct EngineConfig {
    std::filesystem::path dataFolder;  // "Images/...", "Sounds/..." are looked up here
};

// Something a module runs in one stage of every frame (layout, drawing, tweens, audio).
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void runStage(FrameStage stage, Engine& engine) = 0;
};

// An engine-wide service owned by the engine (font library, UI event system, audio mixer...).
class Service {
public:
    virtual ~Service() = default;
};

class Engine {
public:
    Engine(EngineConfig config, std::unique_ptr<Backend> backend);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const EngineConfig& config() const { return config_; }
    Backend& backend() { return *backend_; }
    SceneTree& scenes() { return *scenes_; }
    Time& time() { return time_; }
    Input& input() { return input_; }
    Resources& resources() { return *resources_; }
    LocalClock& clock() { return clock_; }
    RoutineRunner& routines() { return routines_; }
    TimedCallQueue& timedCalls() { return timedCalls_; }

    // A new root node in the active scene; the scene owns it.
    Node& createNode(std::string name);

    // Copies a template subtree under `parent` (null: a root of the active scene). The copy's
    // root is named after the template with "(Clone)" appended; handles that pointed inside the
    // template point inside the copy; the copy's components are awake when this returns.
    Node& instantiate(const Node& templateRoot, Node* parent);
    // The same for a registered template ("Prefabs/Modal/Window"); null with a warning if none.
    Node* instantiate(std::string_view templatePath, Node* parent);

    // Hooks a module into one stage of every frame; the engine does not own the system.
    void addSystem(FrameStage stage, FrameSystem& system);
    void removeSystem(FrameSystem& system);

    // Services, one per type, owned by the engine and destroyed after the scene.
    template <class T, class... Args>
    T& addService(Args&&... args) {
        auto service = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *service;
        services_[std::type_index(typeid(T))] = std::move(service);
        return ref;
    }
    template <class T>
    T* findService() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Runs one frame: every stage of FrameStage in order.
    void runFrame();
    void runFrames(int count);
    // Runs frames until at least `seconds` of frame time have passed.
    void runFor(double seconds);
    // Runs frames until quit() is called or the backend asks to close.
    int run();
    void quit(int exitCode = 0);
    bool quitRequested() const { return quitRequested_; }
    int exitCode() const { return exitCode_; }

    // Something shown will change `seconds` from now without input (a caret's blink, a tween
    // in its delay): a resting backend wakes by then. Asked for during a frame, good for the
    // rest after it; the soonest request wins.
    void requestFrameIn(double seconds);
    // Seconds of frame time until the next frame has work without input: a timed call or a
    // routine coming due, a scene load, a request above. Infinity when nothing waits; a
    // backend that rests sleeps that long unless an event comes first.
    double secondsUntilNextWork() const;

    // Tells every active component that the app gained or lost the focus.
    void setApplicationFocus(bool hasFocus);

private:
    // Copies nodes and components (through clone) without lifecycle calls, noting each copy.
    std::unique_ptr<Node> copyTree(const Node& original, std::string name,
                                   std::unordered_map<const Object*, Object*>& copies);
    void runSystems(FrameStage stage);
    void runCoreStage(FrameStage stage);

    EngineConfig config_;
    std::unique_ptr<Backend> backend_;
    Time time_;
    Input input_;
    LocalClock clock_;
    RoutineRunner routines_;
    TimedCallQueue timedCalls_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<SceneTree> scenes_;
    std::unordered_map<std::type_index, std::unique_ptr<Service>> services_;
    std::vector<std::pair<FrameStage, FrameSystem*>> systems_;
    bool systemsChanged_ = false;  // a system was removed during a frame; squeeze after it
    int frameDepth_ = 0;
    double frameRequest_;  // the frame time asked for; see requestFrameIn
    bool quitRequested_ = false;
    int exitCode_ = 0;
};

}  // namespace engine
