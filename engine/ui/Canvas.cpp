/*
 * Fits a root canvas's rectangle to the screen, registers the canvas with the UiSystem while it is
 * enabled, and notes changes that affect what is seen. Only a root's scaleFactor_ is ever updated:
 * refreshSize leaves nested canvases alone, and scaleFactor reads the root's value.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void Canvas::setSortOrder(int order) {
    if (order == sortOrder_) return;
    sortOrder_ = order;
    UiSystem::noteVisibleChange(engine());
}

void Canvas::setOverrideSorting(bool value) {
    if (value == overrideSorting_) return;
    overrideSorting_ = value;
    UiSystem::noteVisibleChange(engine());
}

bool Canvas::isRootCanvas() const {
    for (const Node* n = node().parent(); n; n = n->parent())
        if (n->getComponent<Canvas>()) return false;
    return true;
}

bool Canvas::drawsOnItsOwn() const { return overrideSorting_ || isRootCanvas(); }

int Canvas::effectiveSortOrder() const { return sortOrder_; }

Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    // Walks on to the top instead of stopping at the first hit, so the last canvas found, the
    // highest one, wins.
    for (Node* n = node().parent(); n; n = n->parent())
        if (auto* c = n->getComponent<Canvas>()) root = c;
    return *root;
}

float Canvas::scaleFactor() {
    Canvas& root = rootCanvas();
    return root.scaleFactor_;
}

void Canvas::refreshSize() {
    if (!isRootCanvas()) return;
    ScreenInfo screen = engine().backend().screen();
    Vector2 pixels{static_cast<float>(screen.width), static_cast<float>(screen.height)};
    auto* scaler = node().getComponent<CanvasScaler>();
    float factor = scaler && scaler->enabled() ? scaler->scaleFactorFor(pixels) : 1.0f;
    // The size is divided by this factor below, so zero, negative and NaN results all become 1.
    factor = factor > 0 ? factor : 1.0f;
    if (factor != scaleFactor_) {
        scaleFactor_ = factor;
        UiSystem::noteVisibleChange(engine());
    }
    // Done even when the factor is unchanged: matching width, going from 1080 x 1920 to 1080 x
    // 2400 keeps factor 1, yet the height must grow.
    if (auto* rt = RectTransform::of(node())) {
        rt->setLocalScale({1, 1});
        rt->setSizeDelta({pixels.x / scaleFactor_, pixels.y / scaleFactor_});
    }
}

void Canvas::awake() { refreshSize(); }

void Canvas::onEnable() {
    if (auto* ui = UiSystem::find(engine())) ui->addCanvas(*this);
    refreshSize();
}

void Canvas::onDisable() {
    if (auto* ui = UiSystem::find(engine())) ui->removeCanvas(*this);
}

void Canvas::onDestroy() {
    if (auto* ui = UiSystem::find(engine())) ui->removeCanvas(*this);
}

}  // namespace engine::ui
