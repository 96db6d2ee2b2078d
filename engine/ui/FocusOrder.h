// The widgets the keyboard reaches and the order Tab visits them in: every active, interactable
// button, toggle, input field, dropdown and slider that a tap at its centre would reach (so an
// open dialog, whose backdrop covers the screen behind it, keeps the focus inside itself), in
// reading order: rows from top to bottom, each row from left to right. Widgets scrolled out of a
// list's viewport are still reached (the focus scrolls them into view); those on a page pushed
// off the screen's sides are not.
#pragma once

#include <vector>

namespace engine {
class Engine;
class Node;
}  // namespace engine

namespace engine::ui {

std::vector<Node*> focusOrder(Engine& engine);

// Scrolls the nearest scroll view around `node` so that the node is inside its viewport.
void scrollIntoView(Node& node);

}  // namespace engine::ui
