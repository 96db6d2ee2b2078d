// The tutorial: its slideshow (frames, caption panel, timing), page moves with their clamps,
// the indicators, closing, the shipped overlay, the first-visit rule and the pointer hint.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/layouts/TutorialLayout.h"
#include "app/navigation/CursorPointerController.h"
#include "app/study/CategoryController.h"
#include "app/study/TutorialController.h"
#include "app/study/TutorialFramePictures.h"
#include "engine/core/Resources.h"
#include "engine/media/MediaLibrary.h"
#include "engine/media/Picture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "tests/app/navigation/HeaderTestFixture.h"

namespace {

using headtest::HeaderFixture;

// A hand-made overlay: pages with the given numbers of frames, a caption each, indicators.
struct SmallTutorial {
    // Plain pointers to nodes that live in the open scene. They are not owned here and must not be
    // used after another scene is loaded.
    engine::Node* root = nullptr;
    TutorialController* controller = nullptr;
    // Indexed by page, then by frame, in the same order as the controller's pages.
    std::vector<std::vector<engine::Node*>> frames;
    std::vector<engine::Node*> pages, indicators, captions;
    engine::Node *panel = nullptr, *prev = nullptr, *next = nullptr;

    // The frame shown on the current page (-1: none, -2: more than one).
    int shownFrame() const {
        int shown = -1;
        // Looks at the controller's current page alone, so a frame left active on another page
        // does not affect the result.
        const auto& page = frames[static_cast<std::size_t>(controller->currentPageIndex)];
        // The first active frame gives its index and a second turns the result into -2. That value
        // sticks, because it is no longer -1 when further active frames are met.
        for (std::size_t i = 0; i < page.size(); ++i)
            if (page[i]->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
        return shown;
    }
    int shownIndicator() const {
        int shown = -1;
        for (std::size_t i = 0; i < indicators.size(); ++i)
            if (indicators[i]->find("On")->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
        return shown;
    }
};

class TutorialTest : public HeaderFixture {
protected:
    // The base fixture has to be up before the backend, learner and scene are touched. The fixed
    // step of 0.1 s is what wait() counts in, so wait(0.5) runs five frames, and the Korean
    // learner decides the texts expected further down.
    void SetUp() override {
        HeaderFixture::SetUp();
        backend().setFrameStep(0.1);
        learner(LANGCODE::KOR, 0, 0, LOCATION::Category);
        open(1);
    }

    // Builds one page per entry of frameCounts, so {3, 1} gives a page of three frames and a page
    // of one. No start button is wired, and the overlay comes back hidden for the test to show.
    SmallTutorial make(const std::vector<int>& frameCounts, float speed) {
        SmallTutorial t;
        engine::Node& canvas = *engine().scenes().findByName("Canvas");
        t.root = &engine::ui::createUiNode(canvas, "Tutorial");
        // Hidden while it is being wired, so that the controller begins with its handles, pages
        // and speed in place once a test activates the root.
        t.root->setActive(false);
        t.root->setTag("Tutorial");
        auto& c = t.root->addComponent<TutorialController>();
        c.explanSpeed = speed;
        t.panel = &engine::ui::createUiNode(*t.root, "Panel");
        t.prev = &engine::ui::createUiNode(*t.root, "Prev");
        t.next = &engine::ui::createUiNode(*t.root, "Next");
        c.Panel = t.panel->handle();
        c.prevBtn = t.prev->handle();
        c.nextBtn = t.next->handle();
        for (std::size_t p = 0; p < frameCounts.size(); ++p) {
            engine::Node& page = engine::ui::createUiNode(*t.root, "Page" + std::to_string(p));
            TutorialController::Pages entry{page.handle(), {}};
            // Opened before the inner loop, because frames.back() has to be this page's list when
            // its frames are added.
            t.frames.emplace_back();
            for (int f = 0; f < frameCounts[p]; ++f) {
                engine::Node& frame = engine::ui::createUiNode(page, "Frame" + std::to_string(f));
                entry.content.push_back(frame.handle());
                t.frames.back().push_back(&frame);
            }
            // The entry is copied in, so its content must be complete by now; frames added to it
            // later would not reach the controller.
            c.pages.push_back(entry);
            t.pages.push_back(&page);
            engine::Node& dot = engine::ui::createUiNode(*t.root, "Dot" + std::to_string(p));
            engine::ui::createUiNode(dot, "On");
            c.pageNode.push_back(dot.handle());
            t.indicators.push_back(&dot);
            // Captions sit under the panel, so hiding the panel takes them off the screen while
            // their own active flags stay as they were.
            engine::Node& caption = engine::ui::createUiNode(*t.panel, "Caption" + std::to_string(p));
            c.stepText.push_back(caption.handle());
            t.captions.push_back(&caption);
        }
        t.controller = &c;
        return t;
    }

    // Advances virtual time by `seconds` (frames of 0.1 s).
    void wait(double seconds) { runFrames(static_cast<int>(seconds / 0.1 + 0.5)); }
};

TEST_F(TutorialTest, FramesFollowEachOtherAndStartOverWithTheCaption) {
    SmallTutorial t = make({3, 1}, 1.0f);
    t.root->setActive(true);
    struct Step {
        double after;  // seconds since the previous step
        int frame;
        bool panel;
    };
    // The waits add up to 0, 0.5, 1.5, 2.5, 3.5 and 4.5 s. At one second a frame that gives frames
    // 0, 0, 1, 2, 0, 1, and checking at half seconds keeps clear of the change itself. The first
    // step runs no frame at all, so activation alone must show frame 0 and the panel, which then
    // goes with frame 0.
    const std::vector<Step> steps = {
        {0.0, 0, true}, {0.5, 0, true}, {1.0, 1, false}, {1.0, 2, false}, {1.0, 0, true}, {1.0, 1, false},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        wait(steps[i].after);
        EXPECT_EQ(t.shownFrame(), steps[i].frame) << "step " << i;
        EXPECT_EQ(t.panel->activeSelf(), steps[i].panel) << "step " << i;
    }
    // The last step ends on frame 1 with the panel hidden, yet the caption's own flag is still
    // set: captions are chosen by page, and the panel handles the timing.
    EXPECT_TRUE(t.captions[0]->activeSelf());
    EXPECT_FALSE(t.captions[1]->activeSelf());
}

TEST_F(TutorialTest, ASpeedOfZeroMeansTwoSecondsAFrame) {
    SmallTutorial t = make({2}, 0.0f);
    t.root->setActive(true);
    // Checked before a frame has run, so the default replaces the zero during activation. The
    // waits then look at 1.5 s, still on the first frame, and at 2.5 s, on the second.
    EXPECT_DOUBLE_EQ(t.controller->explanSpeed, 2.0);
    wait(1.5);
    EXPECT_EQ(t.shownFrame(), 0);
    wait(1.0);
    EXPECT_EQ(t.shownFrame(), 1);
}

TEST_F(TutorialTest, PagesIndicatorsAndButtonsFollowTheMoves) {
    SmallTutorial t = make({2, 2, 1}, 1.0f);
    t.root->setActive(true);
    runFrames(1);
    struct Move {
        const char* what;
        int by;
        int page;
        bool prevShown, nextShown;
    };
    // Each row gives the state after its move, and the rows build on each other, so their order
    // matters.
    const std::vector<Move> moves = {
        {"shown: the first page", 0, 0, false, true},
        {"next", +1, 1, true, true},
        {"next to the last", +1, 2, true, false},
        {"past the last stays", +1, 2, true, false},
        {"back", -1, 1, true, true},
        {"back to the first", -1, 0, false, true},
        {"before the first stays", -1, 0, false, true},
    };
    // The handlers are called directly, even when their button is hidden. The clamp therefore has
    // to be in the handlers themselves and cannot rest on the button being out of reach.
    for (const auto& m : moves) {
        if (m.by > 0) t.controller->OnNextBtnClick();
        if (m.by < 0) t.controller->OnPrevtBtnClick();
        runFrames(1);
        EXPECT_EQ(t.controller->currentPageIndex, m.page) << m.what;
        EXPECT_EQ(t.shownIndicator(), m.page) << m.what;
        // Checks the other pages too, since a move has to switch the old page off as well as the
        // new one on.
        for (std::size_t p = 0; p < t.pages.size(); ++p)
            EXPECT_EQ(t.pages[p]->activeSelf(), static_cast<int>(p) == m.page) << m.what << " page " << p;
        EXPECT_EQ(t.prev->activeSelf(), m.prevShown) << m.what;
        EXPECT_EQ(t.next->activeSelf(), m.nextShown) << m.what;
        EXPECT_TRUE(t.captions[static_cast<std::size_t>(m.page)]->activeSelf()) << m.what;
    }
}

TEST_F(TutorialTest, AClampedMoveLeavesTheSlideshowRunning) {
    SmallTutorial t = make({3, 3}, 1.0f);
    t.root->setActive(true);
    t.controller->OnNextBtnClick();
    // Stops halfway through frame 1, which makes a restart visible: the refused move must leave
    // both the frame and its elapsed time alone. After the next 1.1 s the show stands at 2.6 s, on
    // frame 2, while a timer restarted at 1.5 s would still be on frame 1.
    wait(1.5);
    ASSERT_EQ(t.shownFrame(), 1);
    t.controller->OnNextBtnClick();  // already on the last page
    runFrames(1);
    EXPECT_EQ(t.shownFrame(), 1) << "not restarted";
    wait(1.0);
    EXPECT_EQ(t.shownFrame(), 2);
    t.controller->OnPrevtBtnClick();  // a real move restarts on frame 0
    runFrames(1);
    EXPECT_EQ(t.controller->currentPageIndex, 0);
    EXPECT_EQ(t.shownFrame(), 0);
}

// With one page, index 0 is both first and last. The first-page state wins here and Next stays
// shown, whereas the last of several pages hides it.
TEST_F(TutorialTest, ASinglePageHidesOnlyThePreviousButton) {
    SmallTutorial t = make({2}, 1.0f);
    t.root->setActive(true);
    runFrames(1);
    EXPECT_FALSE(t.prev->activeSelf());
    EXPECT_TRUE(t.next->activeSelf());
}

TEST_F(TutorialTest, ShowingAgainStartsOnTheFirstPage) {
    SmallTutorial t = make({2, 2}, 1.0f);
    t.root->setActive(true);
    t.controller->OnNextBtnClick();
    wait(1.5);
    t.root->setActive(false);
    // Time passes while the overlay is hidden, so the next showing has to begin afresh on page 0
    // and not resume page 1 where it was left.
    wait(3.0);
    t.root->setActive(true);
    runFrames(1);
    EXPECT_EQ(t.controller->currentPageIndex, 0);
    EXPECT_EQ(t.shownFrame(), 0);
    EXPECT_TRUE(t.panel->activeSelf());
}

TEST_F(TutorialTest, CloseWithoutTheCategoryScreenHidesTheOverlay) {
    SmallTutorial t = make({1}, 1.0f);
    t.root->setActive(true);
    // No category screen was built in this scene, so the controller has to hide its own root, and
    // does so within the call, before another frame runs.
    t.controller->Close();
    EXPECT_FALSE(t.root->activeSelf());
}

TEST_F(TutorialTest, TheShippedOverlayHasPagesIndicatorsAndCaptions) {
    engine::Node& canvas = *engine().scenes().findByName("Canvas");
    TutorialOverlay overlay = placeTutorialLayout(canvas);
    EXPECT_EQ(overlay.tutorial.tag(), "Tutorial");
    EXPECT_FALSE(overlay.tutorial.activeSelf());
    EXPECT_EQ(overlay.tutorialBg.parent(), &overlay.tutorial) << "hiding the overlay hides its backdrop";
    auto* controller = overlay.tutorial.getComponent<TutorialController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->pages.size(), 3u);
    // Spare indicators are allowed, but each page needs one, and captions must match the pages
    // exactly. These are assertions because the code below indexes both lists by page.
    ASSERT_GE(controller->pageNode.size(), controller->pages.size());
    ASSERT_EQ(controller->stepText.size(), controller->pages.size());
    overlay.tutorial.setActive(true);
    runFrames(2);
    for (std::size_t p = 0; p < controller->pages.size(); ++p) {
        EXPECT_FALSE(controller->pages[p].content.empty()) << p;
        EXPECT_NE(controller->pageNode[p]->find("On"), nullptr) << p;
        // Pages not yet on screen are checked too: their frames must already have pictures while
        // the first page is showing.
        for (const auto& frame : controller->pages[p].content)
            EXPECT_NE(frame->getComponent<engine::ui::Image>()->picture(), nullptr) << "picture of page " << p;
    }
    // The caption of the first page is on screen, in Korean for a Korean learner.
    EXPECT_TRUE(controller->Panel->activeInHierarchy());
    // Looks for one word of the caption, so the rest of its wording can change without breaking
    // the test.
    auto* caption = controller->stepText[0]->getComponent<engine::ui::Text>();
    EXPECT_NE(caption->text().find("분야"), std::string::npos) << caption->text();
    // Next, then close through the button on the card.
    ASSERT_TRUE(engine::ui::tap(engine(), *controller->nextBtn));
    EXPECT_EQ(controller->currentPageIndex, 1);
    ASSERT_TRUE(engine::ui::tap(engine(), *overlay.tutorial.findDescendant("BtnClose")));
    EXPECT_FALSE(overlay.tutorial.activeSelf());
}

TEST_F(TutorialTest, TheLastPageEndsWithAStartButtonThatClosesTheTutorial) {
    engine::Node& canvas = *engine().scenes().findByName("Canvas");
    TutorialOverlay overlay = placeTutorialLayout(canvas);
    auto* controller = overlay.tutorial.getComponent<TutorialController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(controller->startBtn);
    overlay.tutorial.setActive(true);
    runFrames(2);
    // Taps Next once for each page but the last, twice for three pages. Writing page + 1 on the
    // left avoids subtracting from an unsigned size, which would wrap around for an empty list.
    for (std::size_t page = 0; page + 1 < controller->pages.size(); ++page) {
        EXPECT_FALSE(controller->startBtn->activeSelf()) << page;
        EXPECT_TRUE(controller->nextBtn->activeSelf()) << page;
        ASSERT_TRUE(engine::ui::tap(engine(), *controller->nextBtn));
    }
    EXPECT_FALSE(controller->nextBtn->activeSelf());
    ASSERT_TRUE(controller->startBtn->activeInHierarchy());
    EXPECT_EQ(controller->startBtn->find<engine::ui::Text>("Text")->text(), "시작하기");
    // Back a page: the start button goes with the last page.
    ASSERT_TRUE(engine::ui::tap(engine(), *controller->prevBtn));
    EXPECT_FALSE(controller->startBtn->activeSelf());
    ASSERT_TRUE(engine::ui::tap(engine(), *controller->nextBtn));
    ASSERT_TRUE(engine::ui::tap(engine(), *controller->startBtn));
    EXPECT_FALSE(overlay.tutorial.activeSelf());
}

// The frames are the built photographs of the learner's language, and a later showing after a
// language change puts in the new language's, with the pointer hints where its spots file says.
TEST_F(TutorialTest, TheFramesAndPointerHintsFollowTheLearnersLanguage) {
    engine::Node& canvas = *engine().scenes().findByName("Canvas");
    TutorialOverlay overlay = placeTutorialLayout(canvas);
    auto* pictures = overlay.tutorial.findDescendant("Pages")->getComponent<TutorialFramePictures>();
    ASSERT_NE(pictures, nullptr);
    ASSERT_EQ(pictures->frames.size(), 10u);
    auto& media = engine::MediaLibrary::of(engine());
    // Compares what the overlay shows with the language's own folder. The expected hints come from
    // the same spots file and reader, so moving a spot in the content needs no change here.
    auto expectLanguage = [&](LANGCODE lang) {
        const std::string folder = "Images/Tutorial/" + std::string(tutorialLanguageFolder(lang)) + "/";
        const auto spots = readTutorialSpots(engine().resources().dataFolder() / (folder + "spots.txt"));
        EXPECT_FALSE(spots.empty()) << folder;
        EXPECT_EQ(pictures->shownIn(), lang);
        for (const auto& frame : pictures->frames) {
            const auto expected = media.loadPicture(folder + frame.name);
            ASSERT_NE(expected, nullptr) << folder << frame.name << " is not built";
            // Compared by identity, not by pixels, so the media library has to return the same
            // picture object when a path is loaded again.
            EXPECT_EQ(frame.image->picture(), expected.get()) << frame.name;
            const auto spot = spots.find(frame.name);
            EXPECT_EQ(frame.pointer->activeSelf(), spot != spots.end()) << frame.name;
            // A frame without a spot has a hidden pointer and no position to compare; going on
            // would dereference the end iterator.
            if (spot == spots.end()) continue;
            const engine::Vector2 at = engine::ui::RectTransform::of(*frame.pointer)->anchoredPosition();
            // Spots are measured from a corner of a 620 by 620 picture, while the pointer is
            // placed from its centre with the vertical axis flipped. A spot at 163.6, 329.5
            // therefore becomes -146.4, -19.5.
            EXPECT_FLOAT_EQ(at.x, spot->second.x - 310) << frame.name;
            EXPECT_FLOAT_EQ(at.y, 310 - spot->second.y) << frame.name;
        }
    };
    overlay.tutorial.setActive(true);
    runFrames(2);
    expectLanguage(LANGCODE::KOR);
    // Every page shows the learner somewhere to touch.
    int hints = 0;
    // Adds up the active pointers over the ten frames together, whichever page they are on.
    for (const auto& frame : pictures->frames) hints += frame.pointer->activeSelf() ? 1 : 0;
    EXPECT_GE(hints, 3);

    // The language changes while the overlay is hidden, so showing it again is what has to swap
    // the pictures and move the hints.
    overlay.tutorial.setActive(false);
    GlobalState::gAuth->langCode = LANGCODE::RUS;
    overlay.tutorial.setActive(true);
    runFrames(1);
    expectLanguage(LANGCODE::RUS);
}

// The category screen as far as the tutorial goes: the real screen component with the overlay.
void buildTutorialCategoryScreen(engine::Engine& engine) {
    engine::Node& canvas = headtest::buildHeaderScreen(engine);
    TutorialOverlay overlay = placeTutorialLayout(canvas);
    // Added once the header and the overlay exist, because the screen is given handles to both.
    auto& screen = canvas.addComponent<CategoryController>();
    screen.HeaderPanel = canvas.find("HeaderPanel")->handle();
    screen.MainCanvas = canvas.handle();
    screen.tutorial = overlay.tutorial.handle();
    screen.tutorialBg = overlay.tutorialBg.handle();
    // The real screen places the header itself.
    canvas.getComponent<headtest::HeaderScreen>()->holder = nullptr;
}

TEST_F(TutorialTest, TheCategoryScreenShowsTheTutorialOnTheFirstVisitOnly) {
    // SetUp has already opened scene 1, so this builder takes effect from the next open(1).
    engine().scenes().registerScene(1, "Category", buildTutorialCategoryScreen);
    struct Visit {
        const char* what;
        bool tutorialShown;
    };
    const std::vector<Visit> visits = {{"first visit", true}, {"second visit", false}, {"third visit", false}};
    // Set once, before the loop: the first visit must clear it, and the later visits depend on
    // that.
    GlobalState::gAppMeta->isNovice = true;
    for (const auto& v : visits) {
        open(1);
        // From the second visit on the overlay is inactive, and the lookup has to include inactive
        // nodes to find it.
        engine::Node* tutorial = engine().scenes().findByName("Tutorial", engine::IncludeInactive::Yes);
        ASSERT_NE(tutorial, nullptr) << v.what;
        EXPECT_EQ(tutorial->activeSelf(), v.tutorialShown) << v.what;
        EXPECT_FALSE(GlobalState::gAppMeta->isNovice) << v.what;
        auto stored = UtilLocalStorage::LoadStorage<AppMeta>("AppMeta");
        ASSERT_TRUE(stored) << v.what;
        EXPECT_FALSE(stored->isNovice) << v.what << ": saved at once";
    }
}

TEST_F(TutorialTest, TheHeadersTutorialButtonAndTheCloseButtonGoThroughTheCategoryScreen) {
    engine().scenes().registerScene(1, "Category", buildTutorialCategoryScreen);
    // Keeps the first-visit rule from opening the tutorial, so that what appears below comes from
    // the header's button.
    GlobalState::gAppMeta->isNovice = false;
    open(1);
    engine::Node* tutorial = engine().scenes().findByName("Tutorial", engine::IncludeInactive::Yes);
    ASSERT_FALSE(tutorial->activeSelf());
    header().CallTutorials();
    runFrames(2);
    EXPECT_TRUE(tutorial->activeSelf());
    EXPECT_TRUE(tutorial->find("TutorialBg")->activeSelf());
    tutorial->getComponent<TutorialController>()->Close();
    runFrames(2);
    EXPECT_FALSE(tutorial->activeSelf());
}

TEST_F(TutorialTest, APointerHintPlaysItsFramesOnceAndKeepsTheLast) {
    // Replaces the 0.1 s step from SetUp, which is longer than the whole stretch measured below
    // and would leave no frames in between.
    backend().setFrameStep(0.005);
    engine::Node& canvas = *engine().scenes().findByName("Canvas");
    engine::Node& hint = engine::ui::createUiNode(canvas, "Pointer");
    hint.setActive(false);
    auto& image = hint.addComponent<engine::ui::Image>();
    auto& pointer = hint.addComponent<CursorPointerController>();
    std::vector<std::shared_ptr<const engine::Picture>> pictures;
    for (int i = 0; i < 4; ++i) {
        pictures.push_back(std::make_shared<engine::Picture>(1 + i, 1));
        pointer.pointerSprites.push_back({pictures.back(), {}});
    }
    hint.setActive(true);
    // The first picture is there on activation, before a frame has run.
    EXPECT_EQ(image.picture(), pictures[0].get());
    runFrames(9);  // 0.045 s
    EXPECT_EQ(image.picture(), pictures[3].get());
    EXPECT_EQ(pointer.currentIndex, 3);
    // Another 0.1 s, more than twice the time the four pictures needed, so a hint that looped
    // would have had time to start again.
    runFrames(20);
    EXPECT_EQ(image.picture(), pictures[3].get()) << "the last frame stays";
    EXPECT_TRUE(pointer.isTouch);
}

}  // namespace
