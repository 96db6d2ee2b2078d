// Nodes: the screen object tree. A node has a name, a tag, its own active flag, a parent, ordered
// children and components. The tree owns nodes (children by unique_ptr); everything else holds a
// Handle<Node>.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace engine {

class Engine;

enum class WalkResult { Continue, Stop };
enum class IncludeInactive { No, Yes };

class Node : public Object {
public:
    // Nodes are made through Engine::createNode or Node::createChild.
    Node(Engine& engine, std::string name);
    ~Node() override;

    Engine& engine() const { return *engine_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);

    // Own flag, and whether this node and all its ancestors are active.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Node* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    Node& child(std::size_t index) const { return *children_[index]; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    std::size_t siblingIndex() const;
    void setSiblingIndex(std::size_t index);
    void setAsLastSibling();

    // Ownership: the new child belongs to this node.
    Node& createChild(std::string name);
    // Moves this node (and its subtree) under another parent, at the end or at `index`; the new
    // parent owns it afterwards. A null parent makes it a root of the active scene. Moving below
    // itself, or moving a detached template root, is a programming error (std::logic_error).
    // Enable and disable calls follow the new active-in-hierarchy state.
    void setParent(Node* newParent);
    void setParent(Node* newParent, std::size_t index);

    // Components: this node owns them.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
        return out;
    }
    // Depth-first, this node first.
    template <class T>
    T* getComponentInChildren(IncludeInactive inactive = IncludeInactive::No) const {
        T* found = nullptr;
        walk([&](Node& n) {
            if (inactive == IncludeInactive::No && !n.activeInHierarchy()) return WalkResult::Continue;
            if ((found = n.getComponent<T>())) return WalkResult::Stop;
            return WalkResult::Continue;
        });
        return found;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(IncludeInactive inactive = IncludeInactive::No) const {
        std::vector<T*> out;
        walk([&](Node& n) {
            if (inactive == IncludeInactive::No && !n.activeInHierarchy()) return WalkResult::Continue;
            for (T* c : n.getComponents<T>()) out.push_back(c);
            return WalkResult::Continue;
        });
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (auto* c = n->getComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Finding. A path is names joined by "/" ("Wrap/Content/Header/BtnClose") relative to this
    // node; inactive nodes are found too. findDescendant searches the whole subtree by name.
    Node* find(std::string_view path) const;
    template <class T>
    T* find(std::string_view path) const {
        Node* n = find(path);
        return n ? n->getComponent<T>() : nullptr;
    }
    Node* findDescendant(std::string_view name, IncludeInactive inactive = IncludeInactive::Yes) const;
    Node* findWithTag(std::string_view tag) const;                  // first active in this subtree
    std::vector<Node*> findAllWithTag(std::string_view tag) const;  // all active in this subtree

    // Depth-first, parent before children, in child order; the callback may stop the walk.
    // The walk goes by index, so the callback may add nodes (those added ahead are visited);
    // destroys wait for the Destroy stage; see SceneTree.h for moves during a walk.
    void walk(const std::function<WalkResult(Node&)>& visit) const;

    // Takes effect at the end of the frame (the node then reads as destroyed to its handles).
    void destroy();
    bool destroyPending() const { return destroyPending_; }

    Handle<Node> handle() const { return Handle<Node>(lifeToken()); }
    std::string path() const;  // names from the root, for logs and the driver

private:
    friend class SceneTree;
    friend class Engine;
    friend class LifecycleDriver;
    friend class Component;

    void attach(std::unique_ptr<Component> component);
    std::vector<std::unique_ptr<Node>>* owningList();

    Engine* engine_;
    std::string name_;
    std::string tag_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    bool sceneRoot_ = false;  // owned by the scene tree's roots, not by a parent
    bool keptAcrossLoads_ = false;
    bool leavingWithBatch_ = false;  // set while the Destroy stage takes a batch out of its lists
    std::size_t tagSlot_ = 0;        // place in the scene tree's index of nodes with this tag
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
