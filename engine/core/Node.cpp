/*
 * Keeps a node's owner, sibling order, tag and active state in step as the tree changes. An
 * attached node sits in one list, its parent's children_ or the scene tree's roots_, and
 * owningList tells which; a detached root has none. Reordering and reparenting are announced with
 * noteStructureChange, activity changes go to LifecycleDriver, and destroy only queues the node
 * with the scene tree. The searches by descendant name and by tag share walkTree, while find
 * follows a path one level at a time.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/LifecycleDriver.h"
#include "engine/core/SceneTree.h"

namespace engine {

Node::Node(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

Node::~Node() {
    // Children first, so that a child's handle to its parent still reads while it goes.
    children_.clear();
    // Every component is released before the first one is freed, so the others still exist during
    // each release.
    for (auto& c : components_) LifecycleDriver::release(*c);
    components_.clear();
    if (!tag_.empty()) engine_->scenes().removeTag(*this);
}

// The node leaves the index while tag_ still holds the old tag and enters it once the new one is
// stored. An empty tag is not indexed.
void Node::setTag(std::string tag) {
    if (tag == tag_) return;
    if (!tag_.empty()) engine_->scenes().removeTag(*this);
    tag_ = std::move(tag);
    if (!tag_.empty()) engine_->scenes().addTag(*this);
}

void Node::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A scene root counts as having an active parent, a detached root as having an inactive one.
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : sceneRoot_;
    LifecycleDriver::refreshActive(*this, parentActive);
}

// Null for a detached root, so callers must check before using the list.
std::vector<std::unique_ptr<Node>>* Node::owningList() {
    if (parent_) return &parent_->children_;
    if (sceneRoot_) return &engine_->scenes().roots_;
    return nullptr;
}

std::size_t Node::siblingIndex() const {
    auto* list = const_cast<Node*>(this)->owningList();
    if (!list) return 0;
    for (std::size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == this) return i;
    return 0;
}

void Node::setSiblingIndex(std::size_t index) {
    auto* list = owningList();
    if (!list) return;
    const std::size_t from = siblingIndex();
    // The list holds at least this node, so size() - 1 cannot wrap. Any index past the end means
    // the last place, which setAsLastSibling relies on.
    const std::size_t to = std::min(index, list->size() - 1);
    if (from != to) engine_->scenes().noteStructureChange();
    // Rotating the span between the two places shifts the siblings by one and keeps their order:
    // moving B from 1 to 3 in A B C D gives A C D B.
    if (from < to)
        std::rotate(list->begin() + from, list->begin() + from + 1, list->begin() + to + 1);
    else if (to < from)
        std::rotate(list->begin() + to, list->begin() + from, list->begin() + from + 1);
}

void Node::setAsLastSibling() { setSiblingIndex(static_cast<std::size_t>(-1)); }

Node& Node::createChild(std::string name) {
    auto child = std::make_unique<Node>(*engine_, std::move(name));
    Node& ref = *child;
    child->parent_ = this;
    // The child's own flag starts as true, so its state in the hierarchy equals this node's. It
    // has no components yet, so there is nothing to activate.
    child->activeInHierarchy_ = activeInHierarchy_;
    children_.push_back(std::move(child));
    return ref;
}

void Node::setParent(Node* newParent) { setParent(newParent, static_cast<std::size_t>(-1)); }

void Node::setParent(Node* newParent, std::size_t index) {
    // Climbs from the new parent to its root; meeting this node would close a loop. Both checks
    // throw before anything has changed.
    for (const Node* n = newParent; n; n = n->parent_)
        if (n == this) throw std::logic_error("setParent: \"" + name_ + "\" cannot move below itself");
    auto* from = owningList();
    if (!from)
        throw std::logic_error("setParent: \"" + name_ +
                               "\" is a detached root (a template); copy it with instantiate instead");
    // Under the same parent only the order changes, so ownership and active state stay untouched.
    if (newParent == parent_ && (newParent || sceneRoot_)) {
        setSiblingIndex(index);
        return;
    }
    auto it = std::find_if(from->begin(), from->end(), [this](const auto& n) { return n.get() == this; });
    // Ownership is taken out first, since erasing a filled slot would destroy this node and its
    // subtree.
    std::unique_ptr<Node> self = std::move(*it);
    from->erase(it);

    auto& to = newParent ? newParent->children_ : engine_->scenes().roots_;
    to.insert(to.begin() + static_cast<std::ptrdiff_t>(std::min(index, to.size())), std::move(self));
    parent_ = newParent;
    sceneRoot_ = newParent == nullptr;
    // Only a root can keep this flag; becoming a root again later does not restore it.
    if (!sceneRoot_) keptAcrossLoads_ = false;
    engine_->scenes().noteStructureChange();
    // Comes last, so that enable and disable calls see the new parent and place.
    LifecycleDriver::refreshActive(*this, newParent ? newParent->activeInHierarchy_ : true);
}

void Node::attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.node_ = this;
    components_.push_back(std::move(component));
    // The component already knows its node and is in the list when it is activated. While the
    // scene tree is building, activation is not done here.
    if (activeInHierarchy_ && !engine_->scenes().building()) LifecycleDriver::activate(ref);
}

// Empty parts are skipped, so "/A//B/" equals "A/B" and an empty path gives this node. Among
// siblings of the same name the first is taken without going back: if it has no B, the result is
// null even when a second A has one.
Node* Node::find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty() && current) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Node* next = nullptr;
        for (const auto& child : current->children_)
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        current = next;
    }
    return const_cast<Node*>(current);
}

namespace {
template <class Visit>
WalkResult walkTree(const Node& node, Visit& visit) {
    // Visits the node before its children; a Stop at any depth ends the calls above it as well.
    if (visit(const_cast<Node&>(node)) == WalkResult::Stop) return WalkResult::Stop;
    for (std::size_t i = 0; i < node.children().size(); ++i)
        if (walkTree(*node.children()[i], visit) == WalkResult::Stop) return WalkResult::Stop;
    return WalkResult::Continue;
}
}  // namespace

void Node::walk(const std::function<WalkResult(Node&)>& visit) const { walkTree(*this, visit); }

Node* Node::findDescendant(std::string_view name, IncludeInactive inactive) const {
    Node* found = nullptr;
    auto visit = [&](Node& n) {
        // The start node itself is never a match, unlike in the tag searches, which can return it.
        if (&n == this) return WalkResult::Continue;
        // Continue still descends, but nodes below an inactive one are inactive in the hierarchy
        // too and are passed over in the same way.
        if (inactive == IncludeInactive::No && !n.activeInHierarchy_) return WalkResult::Continue;
        if (n.name_ == name) {
            found = &n;
            return WalkResult::Stop;
        }
        return WalkResult::Continue;
    };
    walkTree(*this, visit);
    return found;
}

Node* Node::findWithTag(std::string_view tag) const {
    Node* found = nullptr;
    auto visit = [&](Node& n) {
        if (n.activeInHierarchy_ && n.tag_ == tag) {
            found = &n;
            return WalkResult::Stop;
        }
        return WalkResult::Continue;
    };
    walkTree(*this, visit);
    return found;
}

std::vector<Node*> Node::findAllWithTag(std::string_view tag) const {
    std::vector<Node*> out;
    auto visit = [&](Node& n) {
        if (n.activeInHierarchy_ && n.tag_ == tag) out.push_back(&n);
        return WalkResult::Continue;
    };
    walkTree(*this, visit);
    return out;
}

void Node::destroy() {
    // The flag lets repeated calls queue the node only once.
    if (destroyPending_) return;
    destroyPending_ = true;
    engine_->scenes().queueDestroy(*this);
}

std::string Node::path() const {
    std::string out = name_;
    for (const Node* n = parent_; n; n = n->parent_) out = n->name_ + "/" + out;
    return out;
}

}  // namespace engine
