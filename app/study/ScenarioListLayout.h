// The layout of the dialogue's chat list: the bubbles stacked top to bottom, each as wide as the
// visible area less the margins and as tall as its text needs (at least the smallest row height),
// and the list itself made exactly as tall as its bubbles so that the scroll view around it
// scrolls over them. Optionally the first child is a picture shown at full width in proportion.
//
// Everything happens in the horizontal input pass, when the children's wanted heights
// (ScenarioItem::HeightChat) are known; the other three passes leave the children alone.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"

class ScenarioListLayout : public engine::ComponentOf<ScenarioListLayout, engine::ui::HorizontalOrVerticalLayoutGroup> {
public:
    // Inputs set by the screen layout.
    engine::Handle<engine::Node> parentObject;  // the visible area (the scroll view's viewport)
    engine::Vector2 cellSize{0, 0};             // y: the smallest row height; x is computed
    engine::Vector2 spacing{0, 0};              // y: the gap between rows
    bool IsImageExist = false;
    bool IsNoImagePadding = true;
    engine::Handle<engine::ui::Image> imageFirst;

    // Computed.
    float parentWidth = 0;
    float parentHeight = 0;
    float firstImageHeight = 0;

    void calculateLayoutInputHorizontal() override;
    void calculateLayoutInputVertical() override {}
    void setLayoutHorizontal() override {}
    void setLayoutVertical() override {}
};
