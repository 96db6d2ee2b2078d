// The tutorial overlay of the category screen: pages of explanation frames played as an endless
// slideshow (the caption panel on each page's first frame), previous and next buttons, one
// indicator per page and a close button. It restarts on the first page whenever it is shown.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"

class TutorialController : public engine::ComponentOf<TutorialController> {
public:
    // One page and its frames in showing order (at least one frame).
    struct Pages {
        engine::Handle<engine::Node> page;
        std::vector<engine::Handle<engine::Node>> content;
    };

    // ---- Inputs set by the tutorial layout.
    engine::Handle<engine::Node> canvas;  // kept for the layout; the slideshow does not need it
    engine::Handle<engine::Node> prevBtn;
    engine::Handle<engine::Node> nextBtn;
    // In the next button's place on the last page: closes the tutorial, so the learner can begin.
    engine::Handle<engine::Node> startBtn;
    float explanSpeed = 0;  // seconds per frame; 0 means 2
    std::vector<Pages> pages;
    std::vector<engine::Handle<engine::Node>> contents;
    // One indicator per page; its child "On" is the current-page look.
    std::vector<engine::Handle<engine::Node>> pageNode;
    engine::Handle<engine::Node> Panel;                  // the caption panel
    std::vector<engine::Handle<engine::Node>> stepText;  // one caption per page, inside Panel

    // ---- State.
    int currentPageIndex = 0;
    double waitSec = 0;
    int currentIndex = 0;
    int prevIndex = 0;

    void OnPrevtBtnClick();
    void OnNextBtnClick();
    // Hands the closing to the category screen, which hides the overlay and its backdrop.
    void Close();
    // Moves by `index` pages (clamped to the first and last) and restarts the slideshow when the
    // page changed or `reset` is set.
    void OnAutoExplanMove(int index, bool reset);
    engine::Routine OnExplanFlow();

protected:
    void onEnable() override;
};
