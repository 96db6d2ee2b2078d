/*
 * Stores the size overrides and marks the layout around the node when one takes a new value;
 * setting the value it already has marks nothing, so repeated calls cost no layout.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/Node.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void LayoutElement::markDirty() {
    // Without a RectTransform the new value is stored but nothing is marked.
    if (auto* rt = RectTransform::of(node())) LayoutRebuilder::markLayoutForRebuild(*rt);
}

void LayoutElement::set(float& field, float value) {
    if (field == value) return;
    field = value;
    markDirty();
}

void LayoutElement::setIgnoreLayout(bool value) {
    if (value == ignoreLayout_) return;
    // The group it leaves (or joins) must place its children again.
    markDirty();
    ignoreLayout_ = value;
    markDirty();
}

void LayoutElement::setLayoutPriority(int priority) {
    if (priority == priority_) return;
    priority_ = priority;
    markDirty();
}

}  // namespace engine::ui
