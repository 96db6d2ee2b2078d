// Sizes the cells of the grid layout on its node so that `column` columns fill the width of the
// screen's canvas, less the padding. Acts once, when it starts.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Geometry.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"

class GridController : public engine::ComponentOf<GridController> {
public:
    static constexpr float kCellHeight = 100;

    // ---- Inputs set by the layout.
    engine::Handle<engine::Node> canvas;
    int column = 1;
    int padding = 40;  // total horizontal padding in layout units

    // The cell size for a canvas `canvasWidth` wide. The padding share is a whole-number division
    // (40 / 3 = 13), as the grids were laid out with it.
    static engine::Vector2 CellSize(float canvasWidth, int column, int padding);

protected:
    void start() override;
};
