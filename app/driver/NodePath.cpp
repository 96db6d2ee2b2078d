#include "app/driver/NodePath.h"

#include <vector>

#include "engine/core/Node.h"
#include "engine/core/SceneTree.h"

namespace {

std::vector<std::string_view> splitPath(std::string_view path) {
    std::vector<std::string_view> names;
    while (!path.empty()) {
        auto slash = path.find('/');
        names.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return names;
}

bool goingAway(const engine::Node& node) {
    for (const engine::Node* n = &node; n; n = n->parent())
        if (n->destroyPending()) return true;
    return false;
}

enum class Want { Active, Any };

// Siblings may share a name (several "Window(Clone)"), so every same-named child is tried before
// the path is declared missing.
engine::Node* descend(engine::Node& from, const std::vector<std::string_view>& names, std::size_t index, Want want) {
    if (index == names.size()) return want == Want::Any || from.activeInHierarchy() ? &from : nullptr;
    for (const auto& child : from.children()) {
        if (child->name() != names[index] || child->destroyPending()) continue;
        if (engine::Node* found = descend(*child, names, index + 1, want)) return found;
    }
    return nullptr;
}

engine::Node* findNodeByPath(const engine::SceneTree& scenes, std::string_view path, Want want) {
    bool anywhere = path.starts_with('/');
    if (anywhere) path.remove_prefix(1);
    std::vector<std::string_view> names = splitPath(path);
    if (names.empty()) return nullptr;

    if (!anywhere) {
        for (const auto& root : scenes.roots()) {
            if (root->name() != names.front() || root->destroyPending()) continue;
            if (engine::Node* found = descend(*root, names, 1, want)) return found;
        }
        return nullptr;
    }
    engine::Node* result = nullptr;
    for (const auto& root : scenes.roots()) {
        root->walk([&](engine::Node& node) {
            if (node.name() != names.front() || goingAway(node)) return engine::WalkResult::Continue;
            result = descend(node, names, 1, want);
            return result ? engine::WalkResult::Stop : engine::WalkResult::Continue;
        });
        if (result) break;
    }
    return result;
}

}  // namespace

// A path that fits several nodes (the same dialog window copied for each dialog) names the one
// the learner can see: an active match wins over an earlier hidden one.
engine::Node* findNodeByPath(const engine::SceneTree& scenes, std::string_view path) {
    if (engine::Node* active = findNodeByPath(scenes, path, Want::Active)) return active;
    return findNodeByPath(scenes, path, Want::Any);
}
