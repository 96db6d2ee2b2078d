// A node whose ignoreLayout() is true is left out by the layout group of its parent: it keeps the
// rectangle it was given (badges, overlays placed freely inside a laid-out row).
#pragma once

namespace engine::ui {

class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

}  // namespace engine::ui
