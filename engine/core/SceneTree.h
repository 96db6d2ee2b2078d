// The scene tree: the root nodes of the active scene (and those kept across loads), numbered
// scenes with their builders, scene loads, scene-wide finders, and the bookkeeping the frame
// loop needs (components to update, deferred destroys, the tag index).
//
// Walking while changing: the tree is walked by index, never through iterators. Destroys are
// deferred to the Destroy stage, so no node disappears during a walk; nodes added during a walk
// are visited if they are added after the walk's position; moving nodes during a walk may make
// the walk skip or revisit them, which the lifecycle tolerates (each call happens once).
#pragma once

#include <cstdint>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/SceneLoadOperation.h"

namespace engine {

class Engine;
class Component;

class SceneTree {
public:
    using SceneBuilder = std::function<void(Engine&)>;

    explicit SceneTree(Engine& engine);
    ~SceneTree();
    SceneTree(const SceneTree&) = delete;
    SceneTree& operator=(const SceneTree&) = delete;

    // Scenes. A load takes effect in the SceneLoad stage of the current frame: every root not kept
    // is destroyed (their routines and timed calls end), then the builder runs, then the new
    // nodes get awake and onEnable in tree order. An unknown number is logged and ignored.
    void registerScene(int number, std::string name, SceneBuilder builder);
    bool hasScene(int number) const;
    void loadScene(int number);
    // The same, a few frames later; the operation reports progress and reads done afterwards.
    std::shared_ptr<SceneLoadOperation> loadSceneInBackground(int number);
    // The root survives scene loads (a node that is not a root is made one first).
    void keepAcrossLoads(Node& root);
    int activeSceneNumber() const { return activeNumber_; }
    // True when a load takes effect at the end of this frame: what is drawn now is about to go.
    bool loadDueThisFrame() const { return pending_ && pending_->framesLeft <= 0; }
    // A load waits for a coming frame (now or in the background).
    bool loadPending() const { return pending_.has_value(); }
    // Scene loads performed so far.
    std::uint64_t loadCount() const { return loadCount_; }
    const std::string& activeSceneName() const { return activeName_; }

    // Roots in order; kept roots stay where they were.
    const std::vector<std::unique_ptr<Node>>& roots() const { return roots_; }

    // Scene-wide finders, in tree order (roots in order, parents before children).
    Node* findByName(std::string_view name, IncludeInactive inactive = IncludeInactive::No) const;
    // The first name is a root's name, the rest a child path below it; inactive nodes are found.
    Node* findByPath(std::string_view path) const;
    Node* findWithTag(std::string_view tag) const;                  // first active
    std::vector<Node*> findAllWithTag(std::string_view tag) const;  // all active
    template <class T>
    T* findComponent(IncludeInactive inactive = IncludeInactive::No) const {
        for (const auto& root : roots_)
            if (T* found = root->getComponentInChildren<T>(inactive)) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findComponents(IncludeInactive inactive = IncludeInactive::No) const {
        std::vector<T*> out;
        for (const auto& root : roots_)
            for (T* c : root->getComponentsInChildren<T>(inactive)) out.push_back(c);
        return out;
    }
    void walk(const std::function<WalkResult(Node&)>& visit) const;

    // Counts for tests and the driver.
    std::size_t nodeCount() const;
    // Bumped whenever a node moves to another parent or another place among its siblings, so
    // that a renderer caching its last frame sees a change of drawing order.
    std::uint64_t structureRevision() const { return structureRevision_; }
    void noteStructureChange() { ++structureRevision_; }
    std::size_t updatingComponentCount() const;

private:
    friend class Engine;
    friend class Node;
    friend class Component;
    friend class LifecycleDriver;

    struct Scene {
        std::string name;
        SceneBuilder builder;
    };
    struct PendingLoad {
        int number = -1;
        int framesLeft = 0;
        int framesTotal = 0;
        std::shared_ptr<SceneLoadOperation> operation;
    };

    Node& createRoot(std::string name);
    void adoptRoot(std::unique_ptr<Node> root, std::size_t index);
    std::unique_ptr<Node> releaseFromOwner(Node& node);
    bool building() const { return buildDepth_ > 0; }

    // Frame stages run by the engine.
    void runUpdate();
    void runDestroys();
    void runSceneLoad();
    void destroyAll();

    void queueDestroy(Node& node);
    void destroyNow(Node& node);
    void performLoad(int number);

    void registerUpdate(Component& component);
    void unregisterUpdate(Component& component);
    void addTag(Node& node);
    void removeTag(Node& node);

    Engine& engine_;
    std::vector<std::unique_ptr<Node>> roots_;
    std::map<int, Scene> scenes_;
    int activeNumber_ = -1;
    std::string activeName_;
    std::optional<PendingLoad> pending_;
    int buildDepth_ = 0;
    std::uint64_t structureRevision_ = 0;
    std::uint64_t loadCount_ = 0;

    // Awake components that may need start or update, in the order they woke; a slot is nulled
    // when its component goes or turns out not to override update, and squeezed out later.
    std::vector<Component*> updating_;
    bool updatingHoles_ = false;
    int updateDepth_ = 0;

    std::vector<Handle<Node>> destroyQueue_;
    std::vector<Handle<Node>> destroyBatch_;  // reused between frames

    // Nodes by tag in the order they were tagged. A node that leaves its tag leaves a hole (its
    // slot goes null) so that removing is constant time with tens of thousands of tagged nodes;
    // holes are squeezed out once they are half the list.
    struct TagList {
        std::vector<Node*> nodes;
        std::size_t holes = 0;
    };
    std::map<std::string, TagList, std::less<>> tagIndex_;
    void releaseBatch();
};

}  // namespace engine
