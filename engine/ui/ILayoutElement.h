// What a component tells layout about the size it wants: minimum, preferred and flexible sizes per
// axis. Layout asks in two passes: first every element computes its horizontal inputs (children
// before parents), then controllers set widths; then the same for the vertical axis, so a wrapped
// text can report a height for the width it was just given. A negative value means "no opinion";
// of several elements on one node the highest layoutPriority with an opinion wins.
#pragma once

namespace engine::ui {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;

    virtual void calculateLayoutInputHorizontal() = 0;
    virtual void calculateLayoutInputVertical() = 0;

    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    virtual int layoutPriority() const = 0;
};

}  // namespace engine::ui
