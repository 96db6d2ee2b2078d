/*
 * Resizes the node one axis at a time, when setLayoutHorizontal or setLayoutVertical is called.
 * The mode setters do not resize anything themselves: they store the mode and mark the rectangle
 * for a layout rebuild, unless the mode is unchanged.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/Node.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void ContentSizeFitter::markDirty() {
    if (auto* rt = RectTransform::of(node())) LayoutRebuilder::markLayoutForRebuild(*rt);
}

void ContentSizeFitter::setHorizontalFit(FitMode mode) {
    if (fit_[0] == mode) return;
    fit_[0] = mode;
    markDirty();
}

void ContentSizeFitter::setVerticalFit(FitMode mode) {
    if (fit_[1] == mode) return;
    fit_[1] = mode;
    markDirty();
}

void ContentSizeFitter::fitAlong(int axis) {
    // `axis` indexes fit_ directly, so it must be 0 (horizontal) or 1 (vertical).
    FitMode mode = fit_[axis];
    if (mode == FitMode::Unconstrained) return;
    auto* rt = RectTransform::of(node());
    if (!rt) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::minSize(*rt, axis) : LayoutUtility::preferredSize(*rt, axis);
    rt->setSizeWithCurrentAnchors(axis == 0 ? Axis::Horizontal : Axis::Vertical, size);
}

}  // namespace engine::ui
