// The page swiper: the strip it sits on holds equally wide pages side by side; a sideways drag
// goes to the previous or next page, which glides into place, an up-and-down drag scrolls a page
// taller than the view, and a row of dots shows the current page. The first 20 units of a drag
// decide its axis. The mechanics are the engine's (engine::ui::SwipePager); this component reads
// the layout, moves the strip and colours the dots.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Geometry.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SwipePager.h"

struct Vector3 {
    float x = 0, y = 0, z = 0;
};

class UtilScrollSwiper : public engine::ComponentOf<UtilScrollSwiper>,
                         public engine::ui::IDragHandler,
                         public engine::ui::IEndDragHandler {
public:
    // The dot of the current page: (100, 0, 200) on the 0-to-1 scale, saturated to magenta.
    static constexpr engine::Color kCurrentDot{1, 0, 1, 1};
    static constexpr engine::Color kOtherDot{1, 1, 1, 1};

    // ---- Inputs set by the layout.
    engine::Handle<engine::Node> ParentRT;            // the viewport: its width is the page step
    engine::Handle<engine::Node> ChildContentT;       // page content: a grid and a child "Title"
    engine::Handle<engine::Node> PaginationPanel;     // holds the dots
    engine::Handle<engine::Node> PaginationNodeItem;  // template of one dot (an image)
    int ManualPageTitleHeight = 0;
    float percentThreshold = 0.3f;
    float easing = 0.5f;

    // ---- State.
    Vector3 initPanelLocation;
    Vector3 dynamicPanelLocation;
    int parentWidth = 0, parentHeight = 0;
    int swiperWidth = 0, swiperHeight = 0;
    int pageHeight = 0;
    int pageCount = 0;
    int currentPage = 1;
    bool isDirectionX = false, isDirectionY = false;
    float differenceX = 0, differenceY = 0;
    float downPointerPositionX = 0, downPointerPositionY = 0;
    float activePointerPositionX = 0, activePointerPositionY = 0;

    // The toolkit's drag events (press and current positions; canvas units, y down).
    void OnDrag(engine::Vector2 press, engine::Vector2 current);
    void OnEndDrag();
    void onDrag(engine::ui::PointerEventData& data) override { OnDrag(data.pressPosition, data.position); }
    void onEndDrag(engine::ui::PointerEventData&) override { OnEndDrag(); }

    // Goes one page on (+1) or back (-1), as a sideways swipe does (the keyboard's arrows).
    void TurnPage(int step);

    void SetInitPosition();
    void ChangePosition(Vector3 changedPosition);
    engine::Routine SmoothMove(engine::Vector2 startPos, engine::Vector2 endPos, float seconds);

    // Lays the pages out again (after the pages were made or changed) and goes to the first.
    void Setup();
    // The strip's position now (anchored, y up).
    engine::Vector2 stripPosition() const;
    bool isGliding() const { return glides_ > 0; }

protected:
    void onEnable() override;
    void start() override;

private:
    void place(engine::Vector2 position);
    void colourDot(int page, engine::Color color);
    void syncState();

    engine::ui::SwipePager pager_;
    int glides_ = 0;
    bool setUp_ = false;
};
