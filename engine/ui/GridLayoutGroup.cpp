/*
 * Lays out children in equal cells over four passes: width input, height input, child sizes, then
 * child positions. The height input of a flexible grid reads the group's current width, so the
 * width must be settled before it. The last pass works out the grid again from the actual size and
 * does not reuse the counts of the input passes. Setters mark the layout dirty only when a value
 * really changes.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine::ui {

void GridLayoutGroup::setCellSize(Vector2 size) {
    if (size == cellSize_) return;
    cellSize_ = size;
    markDirty();
}
void GridLayoutGroup::setSpacing(Vector2 spacing) {
    if (spacing == spacing_) return;
    spacing_ = spacing;
    markDirty();
}
void GridLayoutGroup::setStartCorner(Corner corner) {
    if (corner == startCorner_) return;
    startCorner_ = corner;
    markDirty();
}
void GridLayoutGroup::setStartAxis(GridAxis axis) {
    if (axis == startAxis_) return;
    startAxis_ = axis;
    markDirty();
}
void GridLayoutGroup::setConstraint(GridConstraint constraint) {
    if (constraint == constraint_) return;
    constraint_ = constraint;
    markDirty();
}
void GridLayoutGroup::setConstraintCount(int count) {
    // The count is a divisor in the passes below, so it is kept at 1 or more. Clamping comes
    // before the comparison, so setting 0 on a count of 1 changes nothing.
    count = std::max(1, count);
    if (count == constraintCount_) return;
    constraintCount_ = count;
    markDirty();
}

// A flexible grid asks for at least one column and prefers a near-square shape: 10 children give
// ceil(sqrt(10)) = 4 columns.
void GridLayoutGroup::calculateLayoutInputHorizontal() {
    int n = static_cast<int>(rectChildren().size());
    int minColumns = 1, preferredColumns = 1;
    if (constraint_ == GridConstraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == GridConstraint::FixedRowCount) {
        // Rounds up to whole columns: 7 children in 3 rows need 3. The small subtraction keeps a
        // rounding error from turning an exact quotient into one column more.
        minColumns = preferredColumns = static_cast<int>(std::ceil(n / static_cast<float>(constraintCount_) - 0.001f));
    } else {
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    float pad = padding().horizontal();
    // Each column brings one spacing and the last one is taken off again. Three columns of 100
    // with spacing 10 need 3 * 110 - 10 = 320, plus padding.
    setLayoutInputForAxis(pad + (cellSize_.x + spacing_.x) * minColumns - spacing_.x,
                          pad + (cellSize_.x + spacing_.x) * preferredColumns - spacing_.x, -1, 0);
}

void GridLayoutGroup::calculateLayoutInputVertical() {
    int n = static_cast<int>(rectChildren().size());
    int minRows = 0;
    if (constraint_ == GridConstraint::FixedColumnCount) {
        minRows = static_cast<int>(std::ceil(n / static_cast<float>(constraintCount_) - 0.001f));
    } else if (constraint_ == GridConstraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        float width = rectTransform().size().x;
        // One spacing is added to the width because the last column has none after it. A width of
        // 320 without padding, with cells of 100 and spacing 10, gives 330 / 110 = 3 columns; the
        // 0.001 keeps an exact fit from rounding down to 2.
        int columns = std::max(1, static_cast<int>(std::floor((width - padding().horizontal() + spacing_.x + 0.001f) /
                                                              (cellSize_.x + spacing_.x))));
        minRows = static_cast<int>(std::ceil(n / static_cast<float>(columns)));
    }
    float space = padding().vertical() + (cellSize_.y + spacing_.y) * minRows - spacing_.y;
    // Minimum and preferred height are the same, as the row count is already fixed by this point.
    setLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::setLayoutHorizontal() {
    // Sizes first; positions need both axes and are set in the vertical pass.
    for (RectTransform* child : rectChildren()) {
        child->setAnchors({0, 1}, {0, 1});
        // Each child gets the cell size, whatever size it had before.
        child->setSizeDelta(cellSize_);
    }
}

void GridLayoutGroup::setLayoutVertical() {
    const auto& children = rectChildren();
    int n = static_cast<int>(children.size());
    Vector2 size = rectTransform().size();
    int cellsX = 1, cellsY = 1;
    if (constraint_ == GridConstraint::FixedColumnCount) {
        cellsX = constraintCount_;
        // Integer division rounded up: 7 children in 3 columns give 2 + 1 = 3 rows. With no more
        // children than columns, one row remains.
        if (n > cellsX) cellsY = n / cellsX + (n % cellsX > 0 ? 1 : 0);
    } else if (constraint_ == GridConstraint::FixedRowCount) {
        cellsY = constraintCount_;
        if (n > cellsY) cellsX = n / cellsY + (n % cellsY > 0 ? 1 : 0);
    } else {
        // A step of zero or less would divide by zero or give a negative count, so the axis is
        // treated as unlimited; the clamps below bring it down to what the children need.
        cellsX = cellSize_.x + spacing_.x <= 0
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor((size.x - padding().horizontal() + spacing_.x + 0.001f) /
                                                               (cellSize_.x + spacing_.x))));
        cellsY = cellSize_.y + spacing_.y <= 0
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor((size.y - padding().vertical() + spacing_.y + 0.001f) /
                                                               (cellSize_.y + spacing_.y))));
    }
    // Relies on the order of the Corner enum: odd values are the right-hand corners, and values
    // from 2 up are the lower ones. Reordering the enum would break this.
    int cornerX = static_cast<int>(startCorner_) % 2;
    int cornerY = static_cast<int>(startCorner_) / 2;
    int perMainAxis, actualX, actualY;
    if (startAxis_ == GridAxis::Horizontal) {
        perMainAxis = cellsX;
        // The occupied grid is capped by the number of children, so empty cells do not count in
        // the alignment. Two children where five columns fit give an actualX of 2.
        actualX = std::clamp(cellsX, 1, std::max(1, n));
        actualY = std::clamp(cellsY, 1, std::max(1, static_cast<int>(std::ceil(n / static_cast<float>(perMainAxis)))));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, std::max(1, n));
        actualX = std::clamp(cellsX, 1, std::max(1, static_cast<int>(std::ceil(n / static_cast<float>(perMainAxis)))));
    }
    // Spacing lies only between cells: three columns of 100 with spacing 10 take 300 + 20 = 320.
    Vector2 required{actualX * cellSize_.x + (actualX - 1) * spacing_.x,
                     actualY * cellSize_.y + (actualY - 1) * spacing_.y};
    Vector2 start{startOffset(0, required.x), startOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int x, y;
        // With three cells along the main axis, child 5 lands at x 2, y 1 when rows fill first,
        // and at x 1, y 2 when columns do.
        if (startAxis_ == GridAxis::Horizontal) {
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        // Mirrors the index within the occupied columns, so with three of them column 0 becomes 2.
        // Using cellsX here would push the children out past the aligned block.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        // Position and size are set together on each axis, and neighbouring cells start one cell
        // plus one spacing apart.
        setChildAlongAxis(*children[i], 0, start.x + (cellSize_.x + spacing_.x) * x, cellSize_.x);
        setChildAlongAxis(*children[i], 1, start.y + (cellSize_.y + spacing_.y) * y, cellSize_.y);
    }
}

}  // namespace engine::ui
