// A layout component that can tell, when asked once per frame before layout runs, that something it
// depends on changed without anyone marking it: a group whose children were reordered, reparented or
// resized from outside, a text whose width changed with its parent. Asking must not allocate.
#pragma once

namespace engine::ui {

class ILayoutWatcher {
public:
    virtual ~ILayoutWatcher() = default;
    virtual bool layoutInputsChanged() const = 0;
};

}  // namespace engine::ui
