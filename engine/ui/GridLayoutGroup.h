// Places the children in a grid of equal cells: cell size and spacing, a start corner and a start
// axis (fill rows first or columns first), and optionally a fixed number of columns or rows;
// without a constraint as many columns fit the width as possible.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public ComponentOf<GridLayoutGroup, LayoutGroup> {
public:
    Vector2 cellSize() const { return cellSize_; }
    void setCellSize(Vector2 size);
    Vector2 spacing() const { return spacing_; }
    void setSpacing(Vector2 spacing);
    Corner startCorner() const { return startCorner_; }
    void setStartCorner(Corner corner);
    GridAxis startAxis() const { return startAxis_; }
    void setStartAxis(GridAxis axis);
    GridConstraint constraint() const { return constraint_; }
    void setConstraint(GridConstraint constraint);
    int constraintCount() const { return constraintCount_; }
    void setConstraintCount(int count);

    void calculateLayoutInputHorizontal() override;
    void calculateLayoutInputVertical() override;
    void setLayoutHorizontal() override;
    void setLayoutVertical() override;

private:
    Vector2 cellSize_{100, 100};
    Vector2 spacing_{0, 0};
    Corner startCorner_ = Corner::UpperLeft;
    GridAxis startAxis_ = GridAxis::Horizontal;
    GridConstraint constraint_ = GridConstraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace engine::ui
