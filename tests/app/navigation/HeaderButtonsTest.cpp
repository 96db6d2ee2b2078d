// The header's buttons: which are shown on which screen and what each one does, the settings
// dialog and the header's touch while it is open, and a missing progress record.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/navigation/ModalController.h"
#include "app/navigation/Scene.h"
#include "engine/platform/Browser.h"
#include "engine/platform/HeadlessBrowser.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "tests/app/navigation/HeaderTestFixture.h"

namespace {

using headtest::HeaderFixture;

// Adds to the shared header fixture a browser that records addresses instead of showing them, and
// a visibility check for the header's node handles.
class HeaderButtonsTest : public HeaderFixture {
protected:
    // The browser the header opens addresses in, installed fresh so the test reads only its own.
    engine::HeadlessBrowser& browser() {
        // The reference is taken before the pointer is moved. The object stays at its place on the
        // heap when the engine takes ownership, so the caller can read it for as long as the
        // engine keeps that browser installed.
        auto owned = std::make_unique<engine::HeadlessBrowser>();
        auto& ref = *owned;
        engine::Browser::install(engine(), std::move(owned));
        return ref;
    }

    // An empty handle counts as hidden. The node's own flag is read, so a button under an inactive
    // parent can still count as shown.
    static bool shown(const engine::Handle<engine::Node>& node) { return node && node->activeSelf(); }
};

// The flags stand in the order of the checks in the test: VKBtn, HomeBtn, BackBtn, TutorialBtn,
// SettingBtn, QnABtn.
struct VisibilityCase {
    const char* what;
    LOCATION location;
    int scene;
    bool logo, home, back, tutorial, settings, faq;
};

// In these rows the logo, tutorial and settings buttons appear together on the category screen,
// and home and back replace them elsewhere. The FAQ button follows neither group, as the
// introduction has home and back but no FAQ.
TEST_F(HeaderButtonsTest, EachScreenShowsItsButtons) {
    const std::vector<VisibilityCase> cases = {
        {"category screen", LOCATION::Category, 1, true, false, false, true, true, false},
        {"study list", LOCATION::StudyList, 2, false, true, true, false, false, true},
        {"vocabulary", LOCATION::Word, 3, false, true, true, false, false, true},
        {"introduction: no FAQ", LOCATION::Introduce, 10, false, true, true, false, false, false},
    };
    for (const auto& c : cases) {
        learner(LANGCODE::KOR, 2, 5, c.location);
        open(c.scene);
        const UtilHeaderController& bar = header();
        EXPECT_EQ(shown(bar.VKBtn), c.logo) << c.what;
        EXPECT_EQ(shown(bar.HomeBtn), c.home) << c.what;
        EXPECT_EQ(shown(bar.BackBtn), c.back) << c.what;
        EXPECT_EQ(shown(bar.TutorialBtn), c.tutorial) << c.what;
        EXPECT_EQ(shown(bar.SettingBtn), c.settings) << c.what;
        EXPECT_EQ(shown(bar.QnABtn), c.faq) << c.what;
        EXPECT_EQ(bar.node().tag(), "Header") << c.what;
    }
}

TEST_F(HeaderButtonsTest, TheLogoAndItsIconOpenTheIntroduction) {
    // Each pass reopens the category screen, because the tap before it left the app on scene 10.
    // The node is looked up after open(), since each opened screen has its own header.
    for (const char* which : {"VKBtn", "VKBtnIcon"}) {
        learner(LANGCODE::KOR, 0, 0, LOCATION::Category);
        open(1);
        engine::Node* logo = std::string(which) == "VKBtn" ? header().VKBtn.get() : header().VKBtnIcon.get();
        ASSERT_TRUE(engine::ui::tap(engine(), *logo)) << which;
        runFrames(2);
        EXPECT_EQ(engine().scenes().activeSceneNumber(), 10) << which;
        EXPECT_EQ(GlobalState::gProgress->Location, static_cast<int>(LOCATION::Introduce)) << which;
        // The move is recorded: the progress record on disk says so.
        auto stored = UtilLocalStorage::LoadStorage<Progress>("Progress");
        ASSERT_TRUE(stored) << which;
        EXPECT_EQ(stored->Location, static_cast<int>(LOCATION::Introduce)) << which;
    }
}

// Starts deep in a chapter so that every value has something to lose. Category and chapter must
// both drop to 0, and the five-node row must shrink to the category screen's single crumb.
TEST_F(HeaderButtonsTest, HomeGoesToTheCategoryScreenAndResetsTheBreadcrumbs) {
    learner(LANGCODE::KOR, 2, 5, LOCATION::Word);
    open(3);
    ASSERT_TRUE(engine::ui::tap(engine(), *header().HomeBtn));
    runFrames(3);
    EXPECT_EQ(engine().scenes().activeSceneNumber(), 1);
    EXPECT_EQ(GlobalState::gProgress->Category, 0);
    EXPECT_EQ(GlobalState::gProgress->Chapter, 0);
    EXPECT_EQ(GlobalState::gProgress->Location, static_cast<int>(LOCATION::Category));
    EXPECT_EQ(crumbs(), std::vector<std::string>{"MenuButton(Clone):소개"});
}

TEST_F(HeaderButtonsTest, BackReturnsAlongTheHistory) {
    learner(LANGCODE::KOR, 2, 5, LOCATION::StudyList);
    open(2);
    // The study list opens the vocabulary step the way its buttons do.
    auto& change = header().node().addComponent<SceneController>();
    // The arguments are scene 3, category 2, chapter 5 and the location of the vocabulary step.
    change.metadata = SceneController::Metadata(3, 2, 5, static_cast<int>(LOCATION::Word));
    change.CallSceneWithoutEffect();
    runFrames(3);
    // Makes sure the app really left the study list. Otherwise the final check for scene 2 would
    // pass without the back button doing anything.
    ASSERT_EQ(engine().scenes().activeSceneNumber(), 3);
    ASSERT_TRUE(engine::ui::tap(engine(), *header().BackBtn));
    runFrames(3);
    EXPECT_EQ(engine().scenes().activeSceneNumber(), 2);
    EXPECT_EQ(GlobalState::gProgress->Location, 2);
}

// Covers both sources of the host: a tap with VK_FAQ_HOST unset uses the built-in one, and a
// direct OpenUrl() with it set uses the variable. The variable is read at each call, so changing
// it between the two is enough.
TEST_F(HeaderButtonsTest, TheFaqButtonOpensTheFaqPageInTheBrowser) {
    learner(LANGCODE::KOR, 2, 5, LOCATION::Word);
    open(3);
    auto& opened = browser();
    const char* saved = std::getenv("VK_FAQ_HOST");
    // Copied at once, because the text getenv points to may change with the setenv and unsetenv
    // calls below. The pointer itself then only tells whether the variable was set at all, so that
    // an unset one is unset again.
    const std::string restore = saved ? saved : "";
    unsetenv("VK_FAQ_HOST");
    ASSERT_TRUE(engine::ui::tap(engine(), *header().QnABtn));
    setenv("VK_FAQ_HOST", "learn.example.net", 1);
    header().OpenUrl();
    if (saved)
        setenv("VK_FAQ_HOST", restore.c_str(), 1);
    else
        unsetenv("VK_FAQ_HOST");
    // The list is compared in order, and a stray third opening would fail it as well.
    EXPECT_EQ(opened.openedUrls(),
              (std::vector<std::string>{"https://faq.example.org/mlto/bbs/faq/layout4/list.do",
                                        "https://learn.example.net/mlto/bbs/faq/layout4/list.do"}));
}

TEST_F(HeaderButtonsTest, SettingsOpensTheSettingsDialogAndTheHeaderStopsTakingTouches) {
    learner(LANGCODE::ENG, 0, 0, LOCATION::Category);
    open(1);
    ModalController* dialog = header()._modalController.get();
    // The dialog already exists once the screen is open, but hidden; the settings button only
    // shows it.
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->modal);
    EXPECT_FALSE(dialog->modal->activeSelf()) << "made hidden";
    auto* title = dialog->modal->find<engine::ui::Text>("Wrap/Content/Header/Title/Text");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Settings");

    ASSERT_TRUE(engine::ui::tap(engine(), *header().SettingBtn));
    runFrames(2);
    EXPECT_TRUE(dialog->modal->activeSelf());
    EXPECT_FALSE(header().raycaster->touchEnabled());
    // The tutorial button is visible on the category screen, so the refused tap can only come from
    // the header's touch being switched off.
    EXPECT_FALSE(engine::ui::tap(engine(), *header().TutorialBtn)) << "the header ignores touches under a dialog";

    // Closing the last dialog on the category screen gives the header its touches back.
    dialog->OnHide(*dialog->modal);
    runFrames(2);
    EXPECT_TRUE(header().raycaster->touchEnabled());
    // The check ran once and is over: a second opening checks again.
    runUntil([&] { return !header().isModalRayCasting; });
    header().CallSettings();
    runFrames(2);
    EXPECT_FALSE(header().raycaster->touchEnabled());
}

TEST_F(HeaderButtonsTest, WithoutAProgressRecordTheHeaderActsAsOnTheCategoryScreen) {
    learner(LANGCODE::KOR, 0, 0, LOCATION::Category);
    // Dropped after learner() has filled it and before the screen opens, so the header meets a
    // null record while it sets itself up.
    GlobalState::gProgress.reset();
    open(2);
    ASSERT_NE(GlobalState::gProgress, nullptr);
    EXPECT_EQ(GlobalState::gProgress->Location, static_cast<int>(LOCATION::Category));
    // Scene 2 is open, yet the category screen's buttons show: they follow the location in the new
    // record, not the scene number.
    EXPECT_TRUE(header().VKBtn->activeSelf());
    EXPECT_FALSE(header().HomeBtn->activeSelf());
}

// The place is kept twice, in static members of the header class that outlive any single header,
// and in the progress record. A reset has to clear both, or the next header could show an old
// chapter.
TEST_F(HeaderButtonsTest, ResetProgressClearsTheBreadcrumbPlace) {
    learner(LANGCODE::KOR, 2, 5, LOCATION::Word);
    open(3);
    EXPECT_EQ(UtilHeaderController::_category, 2);
    EXPECT_EQ(UtilHeaderController::_chapter, 5);
    UtilHeaderController::ResetProgress();
    EXPECT_EQ(UtilHeaderController::_category, 0);
    EXPECT_EQ(UtilHeaderController::_chapter, 0);
    EXPECT_EQ(UtilHeaderController::_location, LOCATION::Category);
    EXPECT_EQ(GlobalState::gProgress->Category, 0);
    EXPECT_EQ(GlobalState::gProgress->Location, static_cast<int>(LOCATION::Category));

    // A reset with no record creates a fresh one instead of failing on the null pointer.
    GlobalState::gProgress.reset();
    UtilHeaderController::ResetProgress();
    ASSERT_NE(GlobalState::gProgress, nullptr);
    EXPECT_EQ(GlobalState::gProgress->Chapter, 0);
}

// The first pointer is not used again after open(3). The new header is recognised by the scene its
// node belongs to rather than by comparing pointers, because a new object can land at the address
// of a destroyed one.
TEST_F(HeaderButtonsTest, TheNextScreensHeaderBecomesTheCurrentOne) {
    learner(LANGCODE::KOR, 2, 5, LOCATION::StudyList);
    open(2);
    UtilHeaderController* first = UtilHeaderController::Instance();
    ASSERT_NE(first, nullptr);
    GlobalState::gProgress->Location = static_cast<int>(LOCATION::Word);
    open(3);
    UtilHeaderController* second = UtilHeaderController::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->node().engine().scenes().activeSceneNumber(), 3);
    EXPECT_EQ(crumbs().size(), 5u);
}

// The header's parent node is its holder. Comparing their world rectangles tests the result of the
// layout, whatever anchors or offsets produce it.
TEST_F(HeaderButtonsTest, TheHeaderFillsItsHolder) {
    learner(LANGCODE::KOR, 0, 0, LOCATION::Category);
    open(1);
    const auto bar = engine::ui::RectTransform::of(header().node())->worldRect();
    const auto holder = engine::ui::RectTransform::of(*header().node().parent())->worldRect();
    EXPECT_FLOAT_EQ(bar.width, holder.width);
    EXPECT_FLOAT_EQ(bar.height, holder.height);
    EXPECT_FLOAT_EQ(bar.y, holder.y);
}

}  // namespace
