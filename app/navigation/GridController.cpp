/*
 * Sets the grid's cell size and fixed column count once, at start; on a bad column or a missing
 * grid or canvas it logs an error and leaves the grid alone.
 */
#include "app/navigation/GridController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

engine::Vector2 GridController::CellSize(float canvasWidth, int column, int padding) {
    // Width 1080, 3 columns and padding 40 give 360 - 13 = 347.
    return {canvasWidth / static_cast<float>(column) - static_cast<float>(padding / column), kCellHeight};
}

void GridController::start() {
    // Must come first, because CellSize divides by `column`.
    if (column < 1) {
        engine::Log::error("GridController on " + node().path() + ": column must be at least 1, is " +
                           std::to_string(column));
        return;
    }
    auto* grid = node().getComponent<engine::ui::GridLayoutGroup>();
    const auto* canvasRect = canvas ? engine::ui::RectTransform::of(*canvas) : nullptr;
    if (grid == nullptr || canvasRect == nullptr) {
        engine::Log::error("GridController on " + node().path() + " needs a grid layout and a canvas");
        return;
    }
    grid->setCellSize(CellSize(canvasRect->rect().width, column, padding));
    grid->setConstraint(engine::ui::GridConstraint::FixedColumnCount);
    grid->setConstraintCount(column);
}
