// A layout component that can tell, when asked once per frame before layout runs, that something it
// depends on changed without anyone marking it: a group whose children were reordered, reparented or
// resized from outside, a text whose width changed with its parent. Asking must not allocate.
//
// An idle frame asks only childrenMoved(): the rest follows from visible changes, which the UI counts
// (UiSystem::changeCount), so layoutInputsChanged() is asked only in frames after such a change.
#pragma once

namespace engine::ui {

class ILayoutWatcher {
public:
    virtual ~ILayoutWatcher() = default;
    virtual bool layoutInputsChanged() const = 0;
    // Something that no visible change announces: children reordered, moved in or out. Asked every
    // frame, so a cheap check.
    virtual bool childrenMoved() const { return false; }
};

}  // namespace engine::ui
