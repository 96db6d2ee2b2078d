// Helpers for tests and the automation driver: tap and drag through the real event system, find a
// node by the text a reader sees on it, and describe a node for a tree dump. Positions are canvas
// units; events are handled at once (no frame needs to run in between).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {
class Engine;
class Node;
}  // namespace engine

namespace engine::ui {

// Presses and releases at the centre of `node`'s rectangle. True when the press landed on `node`,
// something inside it, or the node it sits on (a label on its button); false when something else
// covers it or nothing there takes hits.
bool tap(Engine& engine, Node& node);
// Presses and releases at a canvas point.
void tapAt(Engine& engine, Vector2 canvasPoint, int pointerId = 0);
// Presses at `from`, moves in `steps` equal steps to `to`, releases there.
void drag(Engine& engine, Vector2 from, Vector2 to, int steps = 8, int pointerId = 0);

// The first active node (depth-first, canvases in drawing order, or under `root`) with an enabled
// Text whose visible text (rich text stripped) equals `text`.
Node* findNodeByText(Engine& engine, std::string_view text);
Node* findNodeByText(Node& root, std::string_view text);

// The node a tap at this canvas point would land on (its graphic's node), or null.
Node* hitTest(Engine& engine, Vector2 canvasPoint);

struct NodeDescription {
    std::string name;
    std::string path;
    bool activeSelf = false;
    bool activeInHierarchy = false;
    bool hasRect = false;
    Rect rect;                         // canvas units
    std::optional<std::string> text;   // visible text of the node's Text
    std::optional<bool> interactable;  // for widgets (buttons, toggles, fields, ...)
    std::string widget;                // "Button", "Toggle", "InputField", "Dropdown", "Slider", "ScrollRect" or ""
    std::optional<bool> isOn;          // toggles
    std::optional<std::string> value;  // input field text, dropdown option, slider value
};

NodeDescription describe(const Node& node);

}  // namespace engine::ui
