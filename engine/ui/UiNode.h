// Making UI nodes: a node with a rectangle, so the geometry, graphics and layout of the toolkit
// work on it from the start.
#pragma once

#include <string>

namespace engine {
class Engine;
class Node;
}  // namespace engine

namespace engine::ui {

// A new child of `parent` (which owns it) with a RectTransform.
Node& createUiNode(Node& parent, std::string name);
// A new root node of the active scene with a Canvas, a CanvasScaler on the reference resolution and
// a RectTransform sized to the screen.
Node& createCanvas(Engine& engine, std::string name = "Canvas");

}  // namespace engine::ui
