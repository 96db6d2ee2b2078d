/*
 * Owns the root nodes and carries out scene loads, updates and destroys in stages. A load or a
 * queued destroy is only noted when asked for; runSceneLoad and runDestroys act on it later, so
 * the code that asked is not pulled from under itself. A load destroys the roots not kept, runs
 * the scene's builder and then wakes the tree. The update list and the tag index leave null holes
 * on removal and close them later, which keeps the slot numbers stored in components and nodes
 * valid.
 */
#include "engine/core/SceneTree.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Engine.h"
#include "engine/core/LifecycleDriver.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Marks a component that is not in updating_; 0 cannot serve, being a real slot.
constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
// A background load completes this many frames after it was asked for.
constexpr int kBackgroundLoadFrames = 3;
}  // namespace

SceneTree::SceneTree(Engine& engine) : engine_(engine) {
    updating_.reserve(1024);
    destroyQueue_.reserve(64);
    destroyBatch_.reserve(64);
}

SceneTree::~SceneTree() { destroyAll(); }

// --- scenes ---------------------------------------------------------------------------------

void SceneTree::registerScene(int number, std::string name, SceneBuilder builder) {
    scenes_[number] = Scene{std::move(name), std::move(builder)};
}

bool SceneTree::hasScene(int number) const { return scenes_.count(number) != 0; }

void SceneTree::loadScene(int number) {
    if (!hasScene(number)) {
        Log::error("loadScene: there is no scene number " + std::to_string(number));
        return;
    }
    // A background load that gets replaced reads both done and failed, so a caller waiting for
    // isDone does not wait forever. An unknown number returns above and leaves the earlier request
    // in place.
    if (pending_ && pending_->operation) pending_->operation->failed_ = pending_->operation->done_ = true;
    pending_ = PendingLoad{number, 0, 0, nullptr};
}

std::shared_ptr<SceneLoadOperation> SceneTree::loadSceneInBackground(int number) {
    auto operation = std::make_shared<SceneLoadOperation>();
    if (!hasScene(number)) {
        Log::error("loadSceneInBackground: there is no scene number " + std::to_string(number));
        operation->done_ = operation->failed_ = true;
        return operation;
    }
    if (pending_ && pending_->operation) pending_->operation->failed_ = pending_->operation->done_ = true;
    pending_ = PendingLoad{number, kBackgroundLoadFrames, kBackgroundLoadFrames, operation};
    return operation;
}

void SceneTree::keepAcrossLoads(Node& root) {
    // performLoad looks at the flag on roots only, so a node further down has to become a root
    // first.
    if (!root.sceneRoot_) root.setParent(nullptr);
    root.keptAcrossLoads_ = true;
}

void SceneTree::runSceneLoad() {
    if (!pending_) return;
    if (pending_->framesLeft > 0) {
        --pending_->framesLeft;
        // With 3 frames in total, successive calls report 0.3, 0.6 and 0.9; the call after those
        // performs the load and sets 1.
        if (pending_->operation)
            pending_->operation->progress_ = 0.9f * static_cast<float>(pending_->framesTotal - pending_->framesLeft) /
                                             static_cast<float>(pending_->framesTotal);
        return;
    }
    // Taken out before the load runs, so that a load asked for by the builder or a lifecycle call
    // becomes the next pending one instead of being wiped by the reset.
    PendingLoad load = std::move(*pending_);
    pending_.reset();
    performLoad(load.number);
    if (load.operation) {
        load.operation->progress_ = 1;
        load.operation->done_ = true;
    }
}

void SceneTree::performLoad(int number) {
    ++loadCount_;
    // Leaving scene: every root not kept goes, with its lifecycle calls, now.
    for (std::size_t i = 0; i < roots_.size();) {
        // With roots A, K (kept) and B, index 0 destroys A, then passes K, and index 1 destroys B.
        if (roots_[i]->keptAcrossLoads_) {
            ++i;
            continue;
        }
        Node& root = *roots_[i];
        destroyNow(root);
        // destroyNow removed it; the index now names the next root.
    }
    const Scene& scene = scenes_.at(number);
    // Set before the builder runs, so code called from it already sees the new scene as the active
    // one.
    activeNumber_ = number;
    activeName_ = scene.name;

    const std::size_t firstNew = roots_.size();
    ++buildDepth_;
    try {
        if (scene.builder) scene.builder(engine_);
    } catch (...) {
        // Restores the depth before the exception goes on, or the tree would count as still being
        // built.
        --buildDepth_;
        throw;
    }
    --buildDepth_;
    // The builder may have added nodes below kept roots too; waking the whole tree reaches them,
    // and everything already awake is skipped.
    (void)firstNew;
    // Indexed with the size read each time, because waking a node may create further roots and
    // move the vector's storage; those roots are reached too.
    for (std::size_t i = 0; i < roots_.size(); ++i) LifecycleDriver::activateSubtree(*roots_[i]);
}

// --- roots and ownership ----------------------------------------------------------------------

Node& SceneTree::createRoot(std::string name) {
    auto node = std::make_unique<Node>(engine_, std::move(name));
    Node& ref = *node;
    node->sceneRoot_ = true;
    // A root has no parent to inherit from, so its own flag decides. Nothing is woken here.
    node->activeInHierarchy_ = node->activeSelf_;
    roots_.push_back(std::move(node));
    return ref;
}

void SceneTree::adoptRoot(std::unique_ptr<Node> root, std::size_t index) {
    root->parent_ = nullptr;
    root->sceneRoot_ = true;
    // An index past the end is clamped: 9 with three roots appends at 3.
    roots_.insert(roots_.begin() + static_cast<std::ptrdiff_t>(std::min(index, roots_.size())), std::move(root));
}

std::unique_ptr<Node> SceneTree::releaseFromOwner(Node& node) {
    // A detached template has no owning list, so the result is null and the node stays where it
    // is.
    auto* list = node.owningList();
    if (!list) return nullptr;
    auto it = std::find_if(list->begin(), list->end(), [&](const auto& n) { return n.get() == &node; });
    if (it == list->end()) return nullptr;
    std::unique_ptr<Node> owned = std::move(*it);
    list->erase(it);
    return owned;
}

// --- finders ------------------------------------------------------------------------------------

Node* SceneTree::findByName(std::string_view name, IncludeInactive inactive) const {
    for (const auto& root : roots_) {
        // An inactive root rules out everything below it, so the whole subtree is skipped.
        if (inactive == IncludeInactive::No && !root->activeInHierarchy()) continue;
        if (root->name() == name) return root.get();
        if (Node* found = root->findDescendant(name, inactive)) return found;
    }
    return nullptr;
}

Node* SceneTree::findByPath(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // "/Canvas/Panel/Button" splits into root "Canvas" and rest "Panel/Button"; without a slash
    // the whole path is the root name and the rest is empty.
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const auto& root : roots_) {
        if (root->name() != rootName) continue;
        // Several roots may share a name, so a failed search below one moves on to the next.
        if (Node* found = root->find(rest)) return found;
    }
    return nullptr;
}

Node* SceneTree::findWithTag(std::string_view tag) const {
    // The match comes in the index's order, which is the order of tagging and not that of the
    // tree.
    auto it = tagIndex_.find(tag);
    if (it == tagIndex_.end()) return nullptr;
    // Detached template nodes are in the index too but never active.
    for (Node* n : it->second.nodes)
        if (n && n->activeInHierarchy()) return n;
    return nullptr;
}

std::vector<Node*> SceneTree::findAllWithTag(std::string_view tag) const {
    std::vector<Node*> out;
    // The index only answers quickly that no node has the tag. The search itself goes through the
    // roots, which gives results root by root and leaves detached templates out.
    if (tagIndex_.find(tag) == tagIndex_.end()) return out;
    for (const auto& root : roots_)
        for (Node* n : root->findAllWithTag(tag)) out.push_back(n);
    return out;
}

void SceneTree::walk(const std::function<WalkResult(Node&)>& visit) const {
    bool stopped = false;
    for (std::size_t i = 0; i < roots_.size() && !stopped; ++i) {
        roots_[i]->walk([&](Node& n) {
            if (visit(n) == WalkResult::Stop) {
                // Node::walk ends only its own root's walk, so the stop is noted here to end the
                // outer loop as well.
                stopped = true;
                return WalkResult::Stop;
            }
            return WalkResult::Continue;
        });
    }
}

std::size_t SceneTree::nodeCount() const {
    std::size_t n = 0;
    walk([&](Node&) {
        ++n;
        return WalkResult::Continue;
    });
    return n;
}

std::size_t SceneTree::updatingComponentCount() const {
    return static_cast<std::size_t>(std::count_if(updating_.begin(), updating_.end(), [](Component* c) { return c; }));
}

void SceneTree::addTag(Node& node) {
    TagList& list = tagIndex_[node.tag()];
    // The slot lets removeTag find the node without searching the list.
    node.tagSlot_ = list.nodes.size();
    list.nodes.push_back(&node);
}

void SceneTree::removeTag(Node& node) {
    // The list is found by the node's present tag, so this has to run before the tag changes.
    auto it = tagIndex_.find(node.tag());
    if (it == tagIndex_.end()) return;
    TagList& list = it->second;
    if (node.tagSlot_ >= list.nodes.size() || list.nodes[node.tagSlot_] != &node) return;
    // A hole instead of an erase keeps the other nodes' slots right.
    list.nodes[node.tagSlot_] = nullptr;
    ++list.holes;
    if (list.holes == list.nodes.size()) {
        tagIndex_.erase(it);
        return;
    }
    // Closing up waits until half the list is holes: of 8 slots, 3 holes stay, the fourth shrinks
    // the list to 4. This spreads the cost of renumbering over many removals.
    if (list.holes * 2 < list.nodes.size()) return;
    std::erase(list.nodes, nullptr);
    list.holes = 0;
    for (std::size_t i = 0; i < list.nodes.size(); ++i) list.nodes[i]->tagSlot_ = i;
}

// --- update ---------------------------------------------------------------------------------------

void SceneTree::registerUpdate(Component& component) {
    if (component.updateSlot_ != kNoSlot) return;
    component.updateSlot_ = updating_.size();
    updating_.push_back(&component);
}

void SceneTree::unregisterUpdate(Component& component) {
    if (component.updateSlot_ == kNoSlot) return;
    // runUpdate may be walking the list, so the slot is only emptied; it closes the gaps when it
    // is done.
    updating_[component.updateSlot_] = nullptr;
    component.updateSlot_ = kNoSlot;
    updatingHoles_ = true;
}

void SceneTree::runUpdate() {
    ++updateDepth_;
    // Components that wake during this stage start in the next frame.
    const std::size_t n = updating_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = updating_[i];
        if (!c || !c->enabled_ || !c->node_->activeInHierarchy_) continue;
        if (!c->started_) {
            LifecycleDriver::start(*c);
            // start may disable, deactivate or unregister the component. The slot is compared
            // first, so c is not read once it has left the list.
            if (updating_[i] != c || !c->enabled_ || !c->node_->activeInHierarchy_) continue;
        }
        LifecycleDriver::update(*c);
        if (!c->updates_ && updating_[i] == c) unregisterUpdate(*c);
    }
    --updateDepth_;
    // Closed only when the outermost update ends, since an outer loop still relies on its index.
    // A, null, C becomes A, C, and C's slot goes from 2 to 1.
    if (updatingHoles_ && updateDepth_ == 0) {
        std::erase(updating_, nullptr);
        for (std::size_t i = 0; i < updating_.size(); ++i) updating_[i]->updateSlot_ = i;
        updatingHoles_ = false;
    }
}

// --- destroy --------------------------------------------------------------------------------------

void SceneTree::queueDestroy(Node& node) { destroyQueue_.push_back(node.handle()); }

void SceneTree::destroyNow(Node& node) {
    if (!node.owningList()) {
        Log::error("destroy: \"" + node.path() + "\" is a detached template and cannot be destroyed");
        return;
    }
    // A lifecycle call may itself destroy this node; the handle shows that without touching the
    // freed reference.
    Handle<Node> alive = node.handle();
    LifecycleDriver::destroySubtree(node);
    // onDisable and onDestroy ran; whatever they did, the node goes now.
    if (!alive) return;
    // Out of its list before it is freed, so code run by the destructors finds the list whole.
    std::unique_ptr<Node> owned = releaseFromOwner(node);
    owned.reset();
}

void SceneTree::runDestroys() {
    // Destroys asked for by onDisable / onDestroy take effect in the same stage.
    while (!destroyQueue_.empty()) {
        // The queue is empty after the swap, so requests made during this batch collect there for
        // the next round and do not disturb the loop below. Both vectors keep their capacity for
        // reuse.
        destroyBatch_.swap(destroyQueue_);
        // Every node of the batch is told first, in the order of the requests; then they all
        // leave their lists together, one pass per list, so that a screen clearing a list of
        // thousands of rows does not shift the rest of the list once per row.
        for (Handle<Node>& h : destroyBatch_) {
            Node* n = h.get();
            if (!n) continue;
            if (!n->owningList()) {
                Log::error("destroy: \"" + n->path() + "\" is a detached template and cannot be destroyed");
                h = {};
                continue;
            }
            LifecycleDriver::destroySubtree(*n);
        }
        releaseBatch();
        destroyBatch_.clear();
    }
}

void SceneTree::destroyAll() {
    pending_.reset();
    while (!roots_.empty()) destroyNow(*roots_.back());
    // Requests made during the teardown refer to nodes that are gone by now.
    destroyQueue_.clear();
}

void SceneTree::releaseBatch() {
    std::vector<std::vector<std::unique_ptr<Node>>*> lists;
    std::unordered_set<const void*> seen;
    for (Handle<Node>& h : destroyBatch_) {
        Node* n = h.get();
        // The mark also catches a node queued twice, which would otherwise be handled again.
        if (!n || n->leavingWithBatch_) continue;
        auto* list = n->owningList();
        if (!list) continue;
        n->leavingWithBatch_ = true;
        if (seen.insert(list).second) lists.push_back(list);
    }
    // Taken out of every list before any is freed, and freed deepest first: a node of the batch
    // inside another one goes before the one that holds it.
    std::vector<std::pair<int, std::unique_ptr<Node>>> leaving;
    for (auto* list : lists) {
        for (auto& owned : *list) {
            if (!owned->leavingWithBatch_) continue;
            int depth = 0;
            for (const Node* p = owned->parent_; p; p = p->parent_) ++depth;
            // Moving the pointer out leaves a null in the list, and the erase below closes all
            // such gaps in one go, keeping the order of the rest. Depth can be counted here
            // because no parent has been freed yet.
            leaving.emplace_back(depth, std::move(owned));
        }
        std::erase(*list, nullptr);
    }
    // A row at depth 2 goes before its panel at depth 1; the other way round, the row's parent
    // pointer would dangle while the row is being freed.
    std::stable_sort(leaving.begin(), leaving.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [depth, node] : leaving) node.reset();
}

}  // namespace engine
