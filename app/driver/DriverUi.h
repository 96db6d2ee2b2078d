// What the driver needs to know about the UI toolkit: where a node is on the screen, what text it
// shows, which node a tap lands on, and how a dropdown's opened list is laid out. Kept apart from
// the command logic so that the driver's commands read the same whatever the widgets look like.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {
class Engine;
class Node;
class SceneTree;
}  // namespace engine

// The node's rectangle in canvas units (top-left origin); nothing for a node without a rect.
std::optional<engine::Rect> uiWorldRect(const engine::Node& node);
// A point in the node's canvas units, in screen pixels (what a backend's pointer events carry).
engine::Vector2 uiCanvasToScreen(engine::Engine& engine, const engine::Node& node, engine::Vector2 canvasPoint);

// The text the node itself shows (a text widget's text without rich-text tags, or an input
// field's text); nothing when it shows none.
std::optional<std::string> uiOwnText(const engine::Node& node);
// The text a person reads on the node: its own, else that of the first active text below it.
std::optional<std::string> uiShownText(const engine::Node& node);
// The first active node, in tree order, whose own text equals `text`.
engine::Node* uiFindByText(const engine::SceneTree& scenes, std::string_view text);
// The node itself or its nearest ancestor that reacts to a tap (button, toggle, input field...);
// nothing when no ancestor does.
engine::Node* uiTapTarget(engine::Node& node);

// The node a tap at this canvas point lands on (what lies on top there), or nothing.
engine::Node* uiHitTest(engine::Engine& engine, engine::Vector2 canvasPoint);
// Whether a tap that lands on `hit` (null: on nothing) is a tap on `target`: it landed on the
// target or inside it, or the press goes where a press on the target goes: to the button a
// label sits on, to the button under a decoration on it, or, for a target nothing takes taps
// for, to nothing when the tap falls through to what the target sits on. A tap that lands on
// anything else, an overlay above all, does not reach it.
bool uiTapReaches(engine::Node* hit, engine::Node& target);

// Lays out now whatever changed since the last Layout stage (and sizes the canvases to the
// screen), so that rectangles read right after a change are the ones the next frame shows.
void uiBringLayoutUpToDate(engine::Engine& engine);
// Layout roots rebuilt so far; a screen that is still building itself keeps raising it.
std::uint64_t uiLayoutRebuilds(engine::Engine& engine);

// Dropdowns: whether the node has one, its option texts, its chosen index, and the item nodes
// of its opened list (one per option, in option order) once it is open.
bool uiIsDropdown(const engine::Node& node);
std::vector<std::string> uiDropdownOptions(const engine::Node& node);
int uiDropdownValue(const engine::Node& node);
std::vector<engine::Node*> uiDropdownItems(engine::Node& dropdown);

// Component names for a dump ("RectTransform", "Text", "Button").
std::vector<std::string> uiComponentNames(const engine::Node& node);
