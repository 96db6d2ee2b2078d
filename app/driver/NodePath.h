// How driver scripts name nodes: "Canvas/Wrap/BtnOk" starts at a root of the scene (the first name
// is the root's); "/Wrap/BtnOk" may start at any node of the tree, so a script can reach a node
// without spelling out every wrapper above it. The first match in tree order wins.
#pragma once

#include <string_view>

namespace engine {
class Node;
class SceneTree;
}  // namespace engine

// Inactive nodes are found too; nodes whose destroy is pending are not (they are gone for the
// person looking at the screen).
engine::Node* findNodeByPath(const engine::SceneTree& scenes, std::string_view path);
