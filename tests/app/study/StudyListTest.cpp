// The study list on a live headless app with the shipped tables: which steps are open for a
// given furthest point, the progress count, the culture step, the story marks from the sticker
// book, the final quiz's best score, and browsing chapters.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/study/StudyButtonController.h"
#include "app/study/StudyListController.h"
#include "engine/core/Log.h"
#include "engine/tween/DecorationClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "tests/app/study/StudyScreenFixture.h"

namespace {

// Places a learner through the global progress, opens scene 2, and reads the finished screen back
// through its node tree and controllers. The screen is built from the state it finds, so language,
// stickers and scores are set before the scene opens, and a change to them is checked by opening
// it again. Browsing with NextChapter and PrevChapter is the exception: it must update the shown
// screen and the stored chapter in place. The step names below double as node names and as the
// expected order, so position k stands for study order k + 1.
const std::vector<std::string> kSteps{"PriorLearn", "Word", "Grammar", "Scenario", "OX", "Synthesis", "Culture"};

class StudyListTest : public StudyScreenTest {
protected:
    // Returns null when the table made no such button, which lockedSteps() tolerates and button()
    // turns into an exception naming the step. The lookup also reaches switched-off nodes; the
    // culture test relies on that to read activeSelf() as false.
    engine::Node* step(const std::string& scenename) {
        return canvas().find("StudiesPanel/StudyListPanel/Btn" + scenename);
    }
    StudyButtonController& button(const std::string& scenename) {
        engine::Node* node = step(scenename);
        if (!node) throw std::runtime_error("no step button " + scenename);
        return *node->getComponent<StudyButtonController>();
    }
    // Looked up at each call instead of kept, because a test that opens the scene again must not
    // go on using a controller from the earlier one.
    StudyListController& screen() { return *canvas().getComponent<StudyListController>(); }
    std::string text(const char* path) { return canvas().find<engine::ui::Text>(path)->text(); }

    // The shown steps that wear the lock; every step still takes a press.
    std::set<std::string> lockedSteps() {
        std::set<std::string> locked;
        for (const auto& name : kSteps) {
            engine::Node* node = step(name);
            // A hidden step is left out whatever its lock says. With the furthest point 2_4 in
            // chapter 2, Culture has order 7, beyond 4, yet it is absent from the expected set
            // because that chapter does not show it.
            if (!node || !node->activeInHierarchy()) continue;
            auto* press = node->getComponent<engine::ui::Button>();
            const bool panelShown = node->find("PanelLock")->activeSelf();
            // The visible lock panel and the controller's own answer must agree. These checks are
            // EXPECT because the fatal ASSERT macros of GoogleTest need a function returning void,
            // and this one returns the set.
            EXPECT_EQ(panelShown, node->getComponent<StudyButtonController>()->IsLocked()) << name;
            EXPECT_TRUE(press->interactable()) << name;
            if (panelShown) locked.insert(name);
        }
        return locked;
    }
};

TEST_F(StudyListTest, StepButtonsFollowTheLocationsTableWithTheirNamesAndSymbols) {
    placeLearner(1, 1, "1_1");
    open(2);
    engine::Node* panel = canvas().find("StudiesPanel/StudyListPanel");
    ASSERT_NE(panel, nullptr);
    // Fatal, because the loop below indexes the children by position and would run past the end if
    // a button were missing.
    ASSERT_EQ(panel->childCount(), kSteps.size());
    for (std::size_t k = 0; k < kSteps.size(); ++k) {
        EXPECT_EQ(panel->child(k).name(), "Btn" + kSteps[k]);
        auto* controller = panel->child(k).getComponent<StudyButtonController>();
        EXPECT_EQ(controller->StudyOrder, static_cast<int>(k) + 1);
    }
    EXPECT_EQ(button("Word").ButtonText->text(), "어휘 및 표현");
    // The names are written when the scene opens, so the English one is read only after a second
    // open.
    GlobalState::gAuth->langCode = LANGCODE::ENG;
    open(2);
    EXPECT_EQ(button("Synthesis").ButtonText->text(), "Final Quiz");
}

// The furthest point reads as chapter_order. In that chapter, steps up to and including the order
// are open: 1_3 leaves orders 4 to 7 locked. Earlier chapters are fully open, and a later one
// opens only its first step, as 2_4 seen from chapter 3 shows.
TEST_F(StudyListTest, StepsAreLockedBeyondTheFurthestPointReached) {
    const std::set<std::string> allButFirst{"Word", "Grammar", "Scenario", "OX", "Synthesis", "Culture"};
    struct Case {
        std::string overview;
        int chapter;
        std::set<std::string> locked;
    };
    const std::vector<Case> cases{
        {"1_1", 1, allButFirst},  // a new learner: only the warm-up
        {"1_3", 1, {"Scenario", "OX", "Synthesis", "Culture"}},
        {"2_4", 2, {"OX", "Synthesis"}},  // chapter 2 has no culture step
        {"2_4", 1, {}},                   // an earlier chapter is all open
        {"2_4", 3, {"Word", "Grammar", "Scenario", "OX", "Synthesis"}},
        {"7_7", 7, {}},
        {"12_6", 12, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.overview + " in chapter " + std::to_string(c.chapter));
        placeLearner(3, c.chapter, c.overview);
        open(2);
        EXPECT_EQ(lockedSteps(), c.locked);
        // The screen keeps its own flag for the final quiz; it has to match the lock on the button
        // in every case, including those where nothing is locked.
        EXPECT_EQ(screen().isSynthesisLock, c.locked.contains("Synthesis"));
    }
}

TEST_F(StudyListTest, ALockedStepStillOpensItsScene) {
    // Locks mark the steps beyond the furthest point; the learner may still look ahead.
    placeLearner(2, 1, "1_2");
    open(2);
    EXPECT_TRUE(button("Grammar").IsLocked());
    button("Grammar").button->press();
    // The scene change is not expected within the press itself; frames have to run before the
    // active scene number is read.
    engine().runFrames(2);
    EXPECT_EQ(engine().scenes().activeSceneNumber(), 4);
    EXPECT_EQ(GlobalState::gProgress->Location, static_cast<int>(LOCATION::Grammar));
}

// The boundary case: Word has order 2 and the furthest point is 1_2, so the step equal to the
// furthest order counts as open.
TEST_F(StudyListTest, AnOpenStepOpensItsScene) {
    placeLearner(2, 1, "1_2");
    open(2);
    EXPECT_FALSE(button("Word").IsLocked());
    button("Word").button->press();
    engine().runFrames(2);
    EXPECT_EQ(engine().scenes().activeSceneNumber(), 3);
    EXPECT_EQ(GlobalState::gProgress->Location, static_cast<int>(LOCATION::Word));
}

// A chapter counts as completed once the furthest order is its last step; otherwise only the
// chapters before it count. So 7_6 gives 6, because chapter 7 still has its culture step, while
// 12_6 gives 12.
TEST_F(StudyListTest, ProgressCountsCompletedChaptersOfTheCategory) {
    struct Case {
        std::string overview;
        int completed;
    };
    // Chapter 3 ends with order 6; chapters 1 and 7 end with the culture step, order 7.
    const std::vector<Case> cases{{"1_1", 0}, {"3_6", 3}, {"3_5", 2}, {"7_6", 6}, {"7_7", 7}, {"1_7", 1}, {"12_6", 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.overview);
        placeLearner(4, 1, c.overview);
        open(2);
        EXPECT_EQ(text("Top/ProgressNum"), "진도 : (" + std::to_string(c.completed) + "/12)");
        // The slider holds the count itself and not a fraction, so its range must reach 12 or the
        // last case would be clamped.
        EXPECT_EQ(canvas().find<engine::ui::Slider>("Top/Slider")->value(), c.completed);
    }
    GlobalState::gAuth->langCode = LANGCODE::ENG;
    placeLearner(4, 1, "3_6");
    open(2);
    EXPECT_EQ(text("Top/ProgressNum"), "Progress : (3/12)");
}

TEST_F(StudyListTest, CultureStepShowsOnlyInChaptersOneAndSeven) {
    for (int chapter = 1; chapter <= 12; ++chapter) {
        SCOPED_TRACE(chapter);
        // The furthest point lies in the last chapter, so the step's visibility is tested apart
        // from how far the learner has come.
        placeLearner(1, chapter, "12_6");
        open(2);
        EXPECT_EQ(step("Culture")->activeSelf(), chapter == 1 || chapter == 7);
    }
    // Browsing follows the shown chapter.
    placeLearner(1, 6, "12_6");
    open(2);
    // From chapter 6 this moves to 7, where the step appears, and the next call to 8, where it
    // goes again, both without reopening the scene.
    screen().NextChapter();
    EXPECT_TRUE(step("Culture")->activeSelf());
    screen().NextChapter();
    EXPECT_FALSE(step("Culture")->activeSelf());
}

// An ending's key of three binary digits gives the index of its mark: 011 lights mark 3 and 111
// lights mark 7, so eight marks cover all the endings.
TEST_F(StudyListTest, StoryMarksShowTheEndingsReachedInTheShownChapter) {
    auto marksShown = [this] {
        std::vector<int> shown;
        auto& scenario = button("Scenario");
        for (int i = 0; i < 8; ++i)
            if (scenario.onIcons[i]->activeSelf()) shown.push_back(i);
        return shown;
    };
    struct Case {
        const char* what;
        std::vector<std::string> endings;  // reached in category 5, chapter 2
        int shownChapter;
        std::vector<int> marks;
    };
    const std::vector<Case> cases{
        {"no sticker book", {}, 2, {}},
        {"three endings", {"000", "011", "111"}, 2, {0, 3, 7}},
        {"all endings", {"000", "001", "010", "011", "100", "101", "110", "111"}, 2, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"endings of another chapter", {"010", "100"}, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        placeLearner(5, 2, "6_1");
        // Progress is global and outlives a loop pass, so the sticker book is emptied to keep one
        // case's endings out of the next.
        GlobalState::gProgress->Stickers.reset();
        if (!c.endings.empty()) {
            GlobalState::gProgress->Stickers.emplace();
            for (const auto& key : c.endings) GlobalState::gProgress->Stickers->AddScenarioSticker(key);
        }
        // Set only after the stickers are added: AddScenarioSticker takes no chapter, and the
        // endings belong to the one current at that moment, chapter 2. Changing it earlier would
        // file them under the shown chapter and spoil the last case.
        GlobalState::gProgress->Chapter = c.shownChapter;
        open(2);
        EXPECT_TRUE(button("Scenario").panelDoneCheck->activeSelf());
        EXPECT_EQ(marksShown(), c.marks);
    }
    // Browsing to the chapter with the stickers shows them; browsing away hides them again.
    screen().PrevChapter();
    // Continues from the last case, which showed chapter 3 with endings 010 and 100 stored for
    // chapter 2; these are marks 2 and 4.
    EXPECT_EQ(marksShown(), (std::vector<int>{2, 4}));
    screen().NextChapter();
    EXPECT_EQ(marksShown(), std::vector<int>{});
}

TEST_F(StudyListTest, FinalQuizShowsTheBestScoreOnlyWhereItIsOpen) {
    struct Case {
        int chapter;
        bool shown;
        std::string score;
    };
    // The furthest point is chapter 2, order 4: the final quiz (order 6) is open in chapter 1 only.
    const std::vector<Case> cases{{1, true, "85/100"}, {2, false, ""}, {3, false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chapter);
        placeLearner(2, c.chapter, "2_4");
        // These keys are category_chapter, unlike the furthest point's chapter_order. Chapter 2
        // has a stored 40 as well, which must stay hidden because its final quiz is still locked.
        GlobalState::gProgress->SynthesisList = std::map<std::string, std::int32_t>{{"2_1", 85}, {"2_2", 40}};
        open(2);
        auto& synthesis = button("Synthesis");
        EXPECT_EQ(synthesis.panelScore->activeSelf(), c.shown);
        if (c.shown) { EXPECT_EQ(synthesis.txtScore->text(), c.score); }
    }
    // An open final quiz without a stored score shows 0.
    placeLearner(2, 1, "2_4");
    GlobalState::gProgress->SynthesisList.reset();
    open(2);
    EXPECT_EQ(button("Synthesis").txtScore->text(), "0/100");
}

TEST_F(StudyListTest, ChapterHeaderAndBrowsingStopAtTheEnds) {
    placeLearner(1, 1, "1_1");
    open(2);
    const std::string first = text("Top/ChapterText");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(first.rfind("1. ", 0), 0u) << first;
    EXPECT_EQ(first, "1. " + (*GlobalState::gChapterData)[0].chapterkor);
    {
        engine::Log::Capture log;
        screen().PrevChapter();
        EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "가장 첫번째 챕터임."));
    }
    EXPECT_EQ(GlobalState::gProgress->Chapter, 1);
    EXPECT_EQ(text("Top/ChapterText"), first);

    screen().NextChapter();
    EXPECT_EQ(GlobalState::gProgress->Chapter, 2);
    EXPECT_EQ(GlobalState::gProgress->HistoryChapter, 2);
    EXPECT_EQ(text("Top/ChapterText"), "2. " + (*GlobalState::gChapterData)[1].chapterkor);

    placeLearner(6, 12, "1_1");
    GlobalState::gAuth->langCode = LANGCODE::ENG;
    open(2);
    // The chapter table is flat, with twelve rows for each category and both numbers counted from
    // 1. Category 1, chapter 1 gives 12 + 1 - 13 = 0, and category 6, chapter 12 gives row 71.
    const std::size_t row = 6 * 12 + 12 - 13;
    EXPECT_EQ(text("Top/ChapterText"), "12. " + (*GlobalState::gChapterData)[row].chapterkor);
    EXPECT_EQ(text("Top/ChapterNameMyLang"), (*GlobalState::gChapterData)[row].chaptereng);
    {
        engine::Log::Capture log;
        screen().NextChapter();
        EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "가장 마지막 챕터임."));
    }
    EXPECT_EQ(GlobalState::gProgress->Chapter, 12);
}

TEST_F(StudyListTest, AChapterWithNothingToStudyYetWearsTheComingSoonTag) {
    placeLearner(1, 1, "1_1");
    open(2);
    // The course grows: take the first chapter of the shipped tables that is not written yet and
    // comes after one that is.
    const std::set<std::pair<int, int>> written = screen().chaptersWithContent;
    ASSERT_FALSE(written.empty());
    std::optional<std::pair<int, int>> empty;
    // The search starts at chapter 2 because the test needs a written chapter just before the
    // empty one, to browse from it and back.
    for (int category = 1; category <= 6 && !empty; ++category)
        for (int chapter = 2; chapter <= 12 && !empty; ++chapter)
            if (written.count({category, chapter - 1}) && !written.count({category, chapter}))
                empty = {category, chapter};
    if (!empty) GTEST_SKIP() << "every chapter of the course has its content";
    const auto [category, chapter] = *empty;
    auto tagged = [&] { return canvas().find("Top/ComingSoon")->activeInHierarchy(); };

    placeLearner(category, chapter - 1, "1_1");
    open(2);
    EXPECT_FALSE(tagged());
    screen().NextChapter();
    EXPECT_TRUE(tagged());
    EXPECT_EQ(text("Top/ComingSoon/Text"), "준비 중");
    screen().PrevChapter();
    EXPECT_FALSE(tagged());

    // Opening straight onto the empty chapter must show the tag too, not only arriving there by
    // browsing.
    placeLearner(category, chapter, "1_1");
    GlobalState::gAuth->langCode = LANGCODE::ENG;
    open(2);
    EXPECT_TRUE(tagged());
    EXPECT_EQ(text("Top/ComingSoon/Text"), "Coming soon");
    screen().PrevChapter();
    EXPECT_FALSE(tagged());
}

TEST_F(StudyListTest, AnArrowWithNoChapterBeyondItIsSwitchedOffAndLooksIt) {
    auto state = [&](const char* arrow) {
        engine::Node& node = *canvas().find(std::string("Top/") + arrow);
        const bool on = node.getComponent<engine::ui::Button>()->interactable();
        const float alpha = node.find("Icon")->getComponent<engine::ui::Image>()->color().a;
        // Checked on each call, so every arrow state read below also proves that the icon is faded
        // exactly when the button is off.
        EXPECT_EQ(alpha < 1.0f, !on) << arrow << ": the look follows the state";
        return on;
    };
    placeLearner(1, 1, "1_1");
    open(2);
    EXPECT_FALSE(state("BtnPrevChapter"));
    EXPECT_TRUE(state("BtnNextChapter"));
    // A tap on it changes nothing.
    engine::ui::tap(engine(), *canvas().find("Top/BtnPrevChapter"));
    EXPECT_EQ(GlobalState::gProgress->Chapter, 1);
    screen().NextChapter();
    EXPECT_TRUE(state("BtnPrevChapter"));
    EXPECT_TRUE(state("BtnNextChapter"));
    placeLearner(1, 12, "1_1");
    open(2);
    EXPECT_TRUE(state("BtnPrevChapter"));
    EXPECT_FALSE(state("BtnNextChapter"));
}

TEST_F(StudyListTest, ChapterZeroOpensChapterOneAndTheCategoryFigureShows) {
    placeLearner(4, 0, "1_1");
    // The stored chapter is removed altogether, so opening the screen has to fill in chapter 1 for
    // both the current and the history value.
    GlobalState::gProgress->Chapter.reset();
    open(2);
    EXPECT_EQ(GlobalState::gProgress->Chapter, 1);
    EXPECT_EQ(GlobalState::gProgress->HistoryChapter, 1);
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        engine::Node* character = canvas().find("CharacterMask/Character" + std::to_string(i));
        engine::Node* icon = canvas().find("Icons/Icon" + std::to_string(i));
        ASSERT_NE(character, nullptr);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(character->activeSelf(), i == 4);
        EXPECT_EQ(icon->activeSelf(), i == 4);
    }
}

TEST_F(StudyListTest, CloudsBobAroundTheirRestingHeights) {
    placeLearner(1, 1, "1_1");
    open(2);
    auto& list = screen();
    const float rest = list.biasPosCloulds[0];
    float low = rest, high = rest;
    // The run must be long enough for the cloud to pass both its highest and its lowest point;
    // with fewer frames one of the extremes could fall short of 10.
    for (int i = 0; i < 400; ++i) {
        engine().runFrame();
        const float y = engine::ui::RectTransform::of(*list.arrClouds[0])->anchoredPosition().y;
        low = std::min(low, y);
        high = std::max(high, y);
    }
    EXPECT_NEAR(high - rest, 10, 0.5);
    EXPECT_NEAR(rest - low, 10, 0.5);
}

TEST_F(StudyListTest, TheCloudsRestWhenNobodyTouchesTheScreenAndGoOnWhenTouched) {
    placeLearner(1, 1, "1_1");
    open(2);
    auto& list = screen();
    const auto cloudY = [&] { return engine::ui::RectTransform::of(*list.arrClouds[0])->anchoredPosition().y; };
    // Runs half a second past the idle limit so that the clouds have already stopped when the
    // height is taken.
    engine().runFor(engine::DecorationClock::kRestAfterSeconds + 0.5);
    const float held = cloudY();
    engine().runFor(3);
    EXPECT_EQ(cloudY(), held);
    // A pointer move without a press is enough to count as a touch and set the clouds going again.
    engine().input().injectPointerEvent({engine::PointerAction::Move, 0, 5, 5});
    engine().runFor(1);
    EXPECT_NE(cloudY(), held);
    // From where it stopped: a second of a bob of 10 moves it by 10 at most.
    EXPECT_LE(std::fabs(cloudY() - held), 10.5f);
}

}  // namespace
