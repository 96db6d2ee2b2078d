/*
 * Compares the safe area with the stored one in each update and re-anchors the panel when it
 * differs. awake() takes the first reading and onEnable() applies it, so the panel fits before the
 * first update().
 */
#include "app/navigation/UtilSafeAreaFitter.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

namespace {

bool sameArea(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

void UtilSafeAreaFitter::awake() { _safeArea = engine().backend().screen().safeArea; }

void UtilSafeAreaFitter::onEnable() { UpdateSafeArea(_safeArea); }

void UtilSafeAreaFitter::update() {
    const engine::ScreenRect current = engine().backend().screen().safeArea;
    if (sameArea(current, _safeArea)) return;
    _safeArea = current;
    UpdateSafeArea(current);
}

void UtilSafeAreaFitter::UpdateSafeArea(engine::ScreenRect safeArea) {
    auto* panel = engine::ui::RectTransform::of(node());
    const engine::ScreenInfo screen = engine().backend().screen();
    // A screen without a size would mean dividing by zero, so the panel keeps its anchors.
    if (panel == nullptr || screen.width <= 0 || screen.height <= 0) return;
    const auto width = static_cast<float>(screen.width);
    const auto height = static_cast<float>(screen.height);
    // On a screen 2000 high, a safe area at y 100 with height 1800 gives vertical anchors 0.05 and
    // 0.95.
    panel->setAnchors({safeArea.x / width, safeArea.y / height},
                      {(safeArea.x + safeArea.width) / width, (safeArea.y + safeArea.height) / height});
}
