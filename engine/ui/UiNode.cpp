/*
 * Creates nodes with their UI components already attached, either as a child of a node or as a
 * root canvas.
 */
#include "engine/ui/UiNode.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

Node& createUiNode(Node& parent, std::string name) {
    Node& node = parent.createChild(std::move(name));
    node.addComponent<RectTransform>();
    return node;
}

Node& createCanvas(Engine& engine, std::string name) {
    Node& node = engine.createNode(std::move(name));
    node.addComponent<RectTransform>();
    node.addComponent<CanvasScaler>();
    // Added last, so the rectangle and the scaler are already on the node when the canvas arrives.
    node.addComponent<Canvas>();
    return node;
}

}  // namespace engine::ui
