// The mechanics of a pager of side-by-side pages: the strip's position while a drag runs (locked
// to one axis once it has moved far enough), the decision at its end (next page, previous page,
// or back into range), and the glide there with a smooth-step. Positions are the strip's
// anchored position (y up); pointer positions are given y up too. Nothing here knows nodes.
#pragma once

#include <optional>

#include "engine/core/Geometry.h"

namespace engine::ui {

struct SwipePagerLayout {
    float pageWidth = 0;  // the viewport's width: one page step
    int pageCount = 0;
    float pageHeight = 0;  // the content's height
    float viewHeight = 0;  // the strip's height; content no taller does not scroll
};

class SwipePager {
public:
    static constexpr float kAxisLock = 20;  // units of movement before a drag picks its axis

    struct Glide {
        Vector2 from, to;
        int pageChange = 0;  // +1 next, -1 previous, 0 none
    };

    explicit SwipePager(SwipePagerLayout layout = {}) : layout_(layout) {}
    void setLayout(SwipePagerLayout layout) { layout_ = layout; }
    const SwipePagerLayout& layout() const { return layout_; }

    float percentThreshold = 0.3f;

    // The first page's rest position; forgets the last rest position.
    void reset();
    // Where the strip goes for a drag from `press` to `current` while it is at `strip`; none when
    // the drag is ignored (the strip is already beyond the first or last page).
    std::optional<Vector2> drag(Vector2 press, Vector2 current, Vector2 strip);
    // The end of the drag with the strip at `strip`: where it glides and whether the page changes.
    // The rest position moves to the glide's end; the axis locks are released.
    Glide endDrag(Vector2 strip);

    int currentPage() const { return currentPage_; }  // 1-based
    void setCurrentPage(int page) { currentPage_ = page; }
    Vector2 restPosition() const { return dynamic_; }
    bool lockedX() const { return lockedX_; }
    bool lockedY() const { return lockedY_; }
    float differenceX() const { return differenceX_; }
    float differenceY() const { return differenceY_; }

    // 3t^2 - 2t^3 for t in [0, 1], clamped outside.
    static float smoothStep(float t);
    // The glide's position at progress t (0..1).
    static Vector2 glideAt(const Glide& glide, float t);

private:
    bool beyondEnds(float x) const;

    SwipePagerLayout layout_;
    Vector2 init_{0, 0};
    Vector2 dynamic_{0, 0};
    int currentPage_ = 1;
    bool lockedX_ = false, lockedY_ = false;
    float differenceX_ = 0, differenceY_ = 0;
};

}  // namespace engine::ui
