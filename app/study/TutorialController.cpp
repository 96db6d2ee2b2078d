/*
 * Runs the tutorial overlay: pages turned by the buttons, each playing its frames in an endless
 * loop. Every page change goes through OnAutoExplanMove(), which limits the index, updates the
 * buttons and restarts the OnExplanFlow() routine for the current page.
 */
#include "app/study/TutorialController.h"

#include "app/study/NodeVisibility.h"

#include <cstddef>

#include "app/navigation/NodeNames.h"
#include "app/study/CategoryController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

constexpr float kDefaultSpeed = 2;

}  // namespace

void TutorialController::onEnable() {
    currentIndex = 0;
    prevIndex = 0;
    currentPageIndex = 0;
    show(prevBtn, false);
    show(startBtn, false);
    if (explanSpeed == 0) explanSpeed = kDefaultSpeed;
    waitSec = explanSpeed;
    // From page 0 the step of -1 is limited back to 0, so no page changes; the reset flag is what
    // starts the frames.
    OnAutoExplanMove(-1, true);
}

void TutorialController::OnPrevtBtnClick() { OnAutoExplanMove(-1, false); }

void TutorialController::OnNextBtnClick() { OnAutoExplanMove(1, false); }

void TutorialController::Close() {
    if (auto* category = engine().scenes().findComponent<CategoryController>()) {
        category->CloseTutorial();
        return;
    }
    // Outside the category screen nobody else owns the overlay.
    node().setActive(false);
}

void TutorialController::OnAutoExplanMove(int index, bool reset) {
    // -1 when there are no pages; the index is then held at 0.
    const int last = static_cast<int>(pages.size()) - 1;
    int target = currentPageIndex + index;
    bool changed = true;
    if (target < 0) {
        target = 0;
        changed = currentPageIndex != 0;
    } else if (target > last) {
        target = last < 0 ? 0 : last;
        // With three pages, Next on page 2 asks for 3 and is held at 2. Nothing changed, so the
        // running frames are not restarted.
        changed = currentPageIndex != target;
    }
    currentPageIndex = target;

    show(nextBtn, true);
    show(prevBtn, true);
    if (currentPageIndex <= 0)
        show(prevBtn, false);
    else if (currentPageIndex == last)
        show(nextBtn, false);
    show(startBtn, currentPageIndex == last);

    if ((changed || reset) && isActiveAndEnabled()) {
        // The old loop never ends by itself; left running, it would show and hide its frames
        // alongside the new one.
        stopAllRoutines();
        startRoutine(OnExplanFlow());
    }
}

engine::Routine TutorialController::OnExplanFlow() {
    const auto current = static_cast<std::size_t>(currentPageIndex);
    for (std::size_t j = 0; j < pages.size(); ++j) {
        show(pages[j].page, j == current);
        // pageNode may be shorter than pages, or have empty entries; such pages get no marker.
        if (j < pageNode.size() && pageNode[j])
            if (engine::Node* on = pageNode[j]->find(nodes::On)) on->setActive(j == current);
    }
    if (current >= pages.size()) co_return;
    const auto& frames = pages[current].content;
    if (frames.empty()) {
        // Without a frame the loop below would never wait.
        engine::Log::error("TutorialController: page " + std::to_string(current) + " has no frames");
        co_return;
    }
    for (;;) {
        // Each pass starts by hiding all frames, because the last one of the previous pass is
        // still showing.
        for (const auto& frame : frames) show(frame, false);
        for (std::size_t i = 0; i < frames.size(); ++i) {
            if (i == 0) {
                // The panel and this page's step text accompany the first frame only; later frames
                // hide the panel and replace the frame before them.
                show(Panel, true);
                for (std::size_t j = 0; j < stepText.size(); ++j) show(stepText[j], j == current);
            } else {
                show(Panel, false);
                show(frames[i - 1], false);
            }
            show(frames[i], true);
            co_await engine::WaitSeconds{waitSec};
        }
    }
}
