// Components that set rectangles during layout, called top-down after the inputs of their axis are
// known. Two kinds: a self controller changes its own node's rectangle (a content size fitter) and
// runs before the group controllers of the same node, which place the node's children.
#pragma once

namespace engine::ui {

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void setLayoutHorizontal() = 0;
    virtual void setLayoutVertical() = 0;
};

// Places the children of its node; the chain of nested groups above a changed element is rebuilt
// from its topmost group.
class ILayoutGroup : public ILayoutController {};

// Sizes its own node.
class ILayoutSelfController : public ILayoutController {};

}  // namespace engine::ui
