/*
 * Holds the settings, child lists and reported totals that concrete layout groups build on, and
 * tells the rebuilder when they need laying out again. In a rebuild, collectChildren runs before
 * the horizontal inputs, subclasses then store totals and place children through the helpers here,
 * and notePlaced records the size after vertical placement. Between rebuilds, the rebuilder's
 * polling compares that recorded state with the live nodes to catch changes nobody marked.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/Node.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"

namespace engine::ui {

// Copies the settings only: the child lists point at the other group's children, so the copy
// starts with empty lists and a placed size of -1, -1.
LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : Component(other), padding_(other.padding_), alignment_(other.alignment_) {}

RectTransform& LayoutGroup::rectTransform() const { return RectTransform::required(node()); }

void LayoutGroup::markDirty() {
    if (auto* rt = RectTransform::of(node())) LayoutRebuilder::markLayoutForRebuild(*rt);
}

void LayoutGroup::setPadding(const Padding& padding) {
    if (padding == padding_) return;
    padding_ = padding;
    markDirty();
}

void LayoutGroup::setChildAlignment(TextAnchor alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    markDirty();
}

void LayoutGroup::onEnable() {
    markDirty();
    if (auto* rebuilder = engine().findService<LayoutRebuilder>()) rebuilder->addWatcher(*this, *this);
}

void LayoutGroup::onDisable() {
    markDirty();
    // The rebuilder keeps raw pointers to its watchers, so the group must leave the list here.
    if (auto* rebuilder = engine().findService<LayoutRebuilder>()) rebuilder->removeWatcher(*this);
}

void LayoutGroup::collectChildren() {
    rectChildren_.clear();
    seenChildren_.clear();
    for (const auto& child : node().children()) {
        // Recorded before the filter, so childrenMoved can compare plain pointers without looking
        // up each child's layout state.
        seenChildren_.push_back(child.get());
        RectTransform* rt = RectTransform::of(*child);
        if (rt && LayoutUtility::takesPartInLayout(*rt)) rectChildren_.push_back(rt);
    }
}

void LayoutGroup::setLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

float LayoutGroup::alignmentOnAxis(int axis) const {
    int a = static_cast<int>(alignment_);
    // The enum runs row by row in threes: MiddleRight is 5, giving 5 % 3 = 2, so 1 across, and 5 /
    // 3 = 1, so 0.5 down.
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::startOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
    float available = axisValue(rectTransform().size(), axis);
    // Negative when the content overflows; centred content then sticks out on both sides.
    float surplus = available - required;
    return (axis == 0 ? padding_.left : padding_.top) + surplus * alignmentOnAxis(axis);
}

void LayoutGroup::setChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scale) {
    Vector2 min = child.anchorMin(), max = child.anchorMax(), delta = child.sizeDelta(), at = child.anchoredPosition();
    // Axis 0 measures from the left edge, axis 1 from the top edge (local y points up).
    float anchor = axis == 0 ? 0.0f : 1.0f;
    // With both anchors on one edge, sizeDelta is the size itself, whatever the parent's size.
    setAxisValue(min, axis, anchor);
    setAxisValue(max, axis, anchor);
    setAxisValue(delta, axis, size);
    float pivot = axisValue(child.pivot(), axis);
    // Scale affects only the distance to the pivot, not the stored size. On axis 1, pos 10, size
    // 20, pivot 0.5 and scale 1 give -10 - 10 = -20.
    setAxisValue(at, axis, axis == 0 ? pos + size * pivot * scale : -pos - size * (1 - pivot) * scale);
    child.setAnchors(min, max);
    child.setSizeDelta(delta);
    child.setAnchoredPosition(at);
}

void LayoutGroup::setChildPositionAlongAxis(RectTransform& child, int axis, float pos, float scale) {
    setChildAlongAxis(child, axis, pos, axisValue(child.sizeDelta(), axis), scale);
}

void LayoutGroup::notePlaced() { placedSize_ = rectTransform().size(); }

bool LayoutGroup::childrenMoved() const {
    const auto& children = node().children();
    if (children.size() != seenChildren_.size()) return true;
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i].get() != seenChildren_[i]) return true;
    return false;
}

// Walks the live children with collectChildren's filter, in step with the stored list, so order
// counts too.
bool LayoutGroup::layoutInputsChanged() const {
    if (rectTransform().size() != placedSize_) return true;
    std::size_t i = 0;
    for (const auto& child : node().children()) {
        RectTransform* rt = RectTransform::of(*child);
        if (!rt || !LayoutUtility::takesPartInLayout(*rt)) continue;
        if (i >= rectChildren_.size() || rectChildren_[i] != rt) return true;
        ++i;
    }
    // Catches participants missing from the end of the list, which the loop cannot see.
    return i != rectChildren_.size();
}

}  // namespace engine::ui
