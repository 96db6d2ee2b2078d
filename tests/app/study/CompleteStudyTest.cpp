// The completion panel on a live headless app: the next step over a small course table (inside a
// chapter, across a chapter and a category, at the table's end, a step missing from the table, a
// content error), what Continue and Exit open and record, the history entry Continue leaves, the
// collapse button, and the failure dialog's buttons.
#include <gtest/gtest.h>

#include <vector>

#include "app/navigation/Scene.h"
#include "app/state/UtilLocalStorage.h"
#include "app/study/CharacterAct.h"
#include "app/study/CompleteStudyController.h"
#include "app/study/SynthesisFailed.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiNode.h"
#include "tests/app/study/StudyScreenFixture.h"

namespace {

// Puts a learner on a step of a six-row course, shows the completion panel and checks where it
// leads. Showing it looks up the row after the finished step, moves the global progress there and
// saves it; Continue and Exit then open a scene and record the location. The panel and its choice
// live in static members of CompleteStudyController, so standOn has to load a panel before a test
// touches them. The last two tests cover the failure dialog and the animated character.
class CompleteStudyTest : public StudyScreenTest {
protected:
    void SetUp() override {
        // The base set-up runs first, so that the small table assigned after it is the one in
        // force.
        StudyScreenTest::SetUp();
        // A course of three chapters over two categories; the studyorders are those of the
        // shipped Locations table (1 warm-up, 2 words, 3 grammar, ... 7 culture).
        GlobalState::gStudySceneData = makeRows<StudySceneData>({
            {"1-1 Word", 1, 1, 2},
            {"1-1 Grammar", 1, 1, 3},
            {"1-1 Culture", 1, 1, 7},
            {"1-12 Synthesis", 1, 12, 6},
            {"2-1 PriorLearn", 2, 1, 1},
            {"2-1 Word", 2, 1, 2},
        });
    }

    // The learner on step `location` of (category, chapter), on the study list's scene with a
    // panel loaded as a study screen loads it.
    void standOn(int category, int chapter, LOCATION location, const std::string& overview) {
        placeLearner(category, chapter, overview);
        // The next step is found from category, chapter and location together, so all three are in
        // place before the panel can be shown.
        GlobalState::gProgress->Location = static_cast<int>(location);
        open(2);
        engine::Node& holder = engine::ui::createUiNode(canvas(), "CompleateSutdyBox");
        engine::ui::RectTransform::required(holder).stretchToParent();
        CompleteStudyController::Load(holder);
        // Lets the newly loaded panel go through its first frames before a test uses Instance() or
        // the header.
        engine().runFrames(2);
    }

    Progress& progress() { return *GlobalState::gProgress; }
    // The progress record as stored.
    Progress stored() {
        auto saved = UtilLocalStorage::LoadStorage<Progress>("Progress");
        // A missing record gives a default progress, so a test fails on its comparison instead of
        // on a null pointer.
        return saved ? *saved : Progress{};
    }
    engine::Node& panel() { return *CompleteStudyController::_header; }
};

}  // namespace

TEST_F(CompleteStudyTest, LoadingPlacesThePanelHiddenAndShowOpensIt) {
    standOn(1, 1, LOCATION::Word, "1_2");
    ASSERT_TRUE(CompleteStudyController::_header);
    EXPECT_FALSE(panel().activeSelf());
    // The controller is reachable while its panel is hidden, which lets a test call it before the
    // first Show.
    EXPECT_NE(CompleteStudyController::Instance(), nullptr);
    CompleteStudyController::Show();
    EXPECT_TRUE(panel().activeInHierarchy());
    EXPECT_TRUE(CompleteStudyController::_opened);
    CompleteStudyController::Hide();
    EXPECT_FALSE(panel().activeSelf());
    EXPECT_FALSE(CompleteStudyController::_opened);
}

TEST_F(CompleteStudyTest, TheNextStepIsTheNextRowOfTheCourse) {
    // The table's order decides, not the step number: after "1-1 Culture" with order 7 comes "1-12
    // Synthesis" with order 6. The overview text joins chapter and step number, so that move gives
    // "12_6".
    const struct {
        const char* what;
        int category, chapter;
        LOCATION finished;
        LOCATION next;
        int nextCategory, nextChapter;
        std::string overviewAfter;  // of the next step's category
    } cases[] = {
        {"inside a chapter", 1, 1, LOCATION::Word, LOCATION::Grammar, 1, 1, "1_3"},
        {"into the next chapter", 1, 1, LOCATION::Culture, LOCATION::Synthesis, 1, 12, "12_6"},
        {"into the next category", 1, 12, LOCATION::Synthesis, LOCATION::PriorLearn, 2, 1, "1_1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        standOn(c.category, c.chapter, c.finished, "1_1");
        // Gives the second category a value that differs from the expected one, so the move from
        // category 1 to 2 has to replace "1_0" with "1_1".
        progress().Overview[2] = "1_0";
        CompleteStudyController::Show();
        ASSERT_TRUE(CompleteStudyController::nextStudyInfo);
        EXPECT_EQ(CompleteStudyController::nextStudyScene, c.next);
        EXPECT_EQ(progress().Category, c.nextCategory);
        EXPECT_EQ(progress().Chapter, c.nextChapter);
        // The history fields keep the finished step's place.
        EXPECT_EQ(progress().HistoryCategory, c.category);
        EXPECT_EQ(progress().HistoryChapter, c.chapter);
        EXPECT_EQ(progress().Overview[c.nextCategory], c.overviewAfter);
        // Nobody has pressed a button yet: showing the panel is enough to save the new place.
        EXPECT_EQ(stored().Overview[c.nextCategory], c.overviewAfter);
    }
}

TEST_F(CompleteStudyTest, TheLastRowLeadsToTheStudyListAndMovesNothing) {
    standOn(2, 1, LOCATION::Word, "1_2");
    CompleteStudyController::Show();
    EXPECT_EQ(CompleteStudyController::nextStudyScene, LOCATION::StudyList);
    // With no following row the info stays on the finished step and only the scene points
    // elsewhere, to the study list.
    EXPECT_EQ(CompleteStudyController::nextStudyInfo->studyinfo, "2-1 Word");
    EXPECT_EQ(progress().Category, 2);
    EXPECT_EQ(progress().Chapter, 1);
    EXPECT_EQ(progress().Overview[2], "1_2");
    CompleteStudyController::Instance()->ContinueStudy();
    engine().runFrames(3);
    EXPECT_EQ(app_.activeScene(), 2);
    // Continue records the study list as the location, while category and chapter remain on the
    // last step.
    EXPECT_EQ(stored().Location, static_cast<int>(LOCATION::StudyList));
}

TEST_F(CompleteStudyTest, AStepOutsideTheCourseKeepsThePreviousChoice) {
    standOn(1, 1, LOCATION::Word, "1_2");
    CompleteStudyController::Instance()->ContinueStudy();  // nothing chosen yet: stays
    engine().runFrames(2);
    EXPECT_EQ(app_.activeScene(), 2);
    CompleteStudyController::Show();
    ASSERT_EQ(CompleteStudyController::nextStudyScene, LOCATION::Grammar);
    // Chapter 5 is not in the course: the choice made above stays.
    progress().Chapter = 5;
    // No row has chapter 5, so the lookup fails as a whole and there is no neighbour to fall back
    // on.
    progress().Location = static_cast<int>(LOCATION::OX);
    CompleteStudyController::Show();
    // The choice is static and a failed lookup does not clear it. The progress is left alone as
    // well.
    EXPECT_EQ(CompleteStudyController::nextStudyScene, LOCATION::Grammar);
    EXPECT_EQ(progress().Chapter, 5);
}

TEST_F(CompleteStudyTest, AWarningAndNoMoveWithoutACurrentChapter) {
    standOn(1, 1, LOCATION::Word, "1_2");
    progress().Chapter.reset();
    CompleteStudyController::Show();
    // Without a chapter no row can match, so there is no next step, but the panel still opens to
    // let the learner leave.
    EXPECT_FALSE(CompleteStudyController::nextStudyInfo);
    EXPECT_TRUE(panel().activeSelf());
}

TEST_F(CompleteStudyTest, ANextRowWithoutAStudyLocationKeepsThePanelClosed) {
    // The row after the word step carries 42, a step number without a study location. The table
    // has to be replaced before standOn loads the panel.
    GlobalState::gStudySceneData = makeRows<StudySceneData>({{"1-1 Word", 1, 1, 2}, {"broken", 1, 1, 42}});
    standOn(1, 1, LOCATION::Word, "1_2");
    CompleteStudyController::Show();
    EXPECT_FALSE(panel().activeSelf());
    // The bad row is noticed before anything is written, so the learner's place is still the
    // finished step.
    EXPECT_EQ(progress().Overview[1], "1_2");
}

TEST_F(CompleteStudyTest, ContinueOpensTheNextStepAndTheHistoryKeepsTheFinishedChapter) {
    standOn(1, 1, LOCATION::Culture, "1_7");
    CompleteStudyController::Show();
    CompleteStudyController::Instance()->ContinueStudy();
    engine().runFrames(3);
    EXPECT_EQ(app_.activeScene(), static_cast<int>(LOCATION::Synthesis));
    ASSERT_EQ(Scene::HISTORY.size(), 1u);
    // By now Show has moved the progress to chapter 12. The history entry has to take its place
    // from the history fields, or going back would lead to chapter 12 instead of 1.
    EXPECT_EQ(Scene::HISTORY.back().Category, 1);
    EXPECT_EQ(Scene::HISTORY.back().Chapter, 1);
    const Progress saved = stored();
    EXPECT_EQ(saved.Location, static_cast<int>(LOCATION::Synthesis));
    EXPECT_EQ(saved.Chapter, 12);
    EXPECT_EQ(saved.Overview.at(1), "12_6");
}

TEST_F(CompleteStudyTest, ExitOpensTheStudyListOnTheNextChapter) {
    standOn(1, 1, LOCATION::Culture, "1_7");
    CompleteStudyController::Show();
    CompleteStudyController::Instance()->ExitStudy();
    engine().runFrames(3);
    EXPECT_EQ(app_.activeScene(), 2);
    // Exit does not undo the move made by Show, so the study list opens on chapter 12 instead of
    // the finished chapter 1.
    EXPECT_EQ(progress().Chapter, 12);
    EXPECT_EQ(stored().Location, static_cast<int>(LOCATION::StudyList));
    EXPECT_EQ(stored().Chapter, 12);
}

TEST_F(CompleteStudyTest, ToggleCollapsesAndExpandsAndTwoTogglesLeaveItAsItWas) {
    standOn(1, 1, LOCATION::Word, "1_2");
    CompleteStudyController::Show();
    CompleteStudyController& c = *CompleteStudyController::Instance();
    // Reads the four parts in a fixed order: background, hide button, content, show button. The
    // last is the opposite of the other three, so a single button is offered in either state.
    auto shown = [&] {
        return std::vector<bool>{c.backgroundImg->activeSelf(), c.hideBtn->activeSelf(), c.content->activeSelf(),
                                 c.showBtn->activeSelf()};
    };
    const std::vector<bool> open{true, true, true, false};
    EXPECT_EQ(shown(), open);
    c.Toggle();
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, true}));
    EXPECT_FALSE(CompleteStudyController::_opened);
    c.Toggle();
    EXPECT_EQ(shown(), open);
    EXPECT_TRUE(CompleteStudyController::_opened);
    // Showing again after a collapse opens the whole card.
    c.Toggle();
    // Show must not rely on the earlier state: after a third toggle the card is collapsed, and
    // only the show button would be visible.
    CompleteStudyController::Show();
    EXPECT_EQ(shown(), open);
}

TEST_F(CompleteStudyTest, ThePanelNamesTheNextStep) {
    standOn(1, 1, LOCATION::Word, "1_2");
    CompleteStudyController::Show();
    const std::string name = CompleteStudyController::Instance()->nextStepText->text();
    // Searches for the name inside the text, because the label may hold more than the step's name.
    EXPECT_NE(name.find(GlobalState::GetLocationName(LOCATION::Grammar).value()), std::string::npos) << name;
}

TEST_F(CompleteStudyTest, TheFailureDialogReplaysTheQuizOrLeaves) {
    for (const auto& [replay, scene] : {std::pair{true, static_cast<int>(LOCATION::Synthesis)}, std::pair{false, 2}}) {
        // The previous pass left this scene, so the learner, the scene and the dialog are built
        // anew.
        standOn(1, 12, LOCATION::Synthesis, "12_6");
        engine::Node& dialog = engine::ui::createUiNode(canvas(), "Failed");
        auto& failed = dialog.addComponent<SynthesisFailed>();
        engine().runFrames(1);
        int calls = 0;
        // Counts any use of the three callbacks; the buttons have to open their scenes without
        // them.
        failed.SetFuntion([&] { ++calls; }, [&] { ++calls; }, [&] { ++calls; });
        replay ? failed.OnReplay() : failed.OnExit();
        engine().runFrames(3);
        EXPECT_EQ(app_.activeScene(), scene);
        EXPECT_EQ(calls, 0);  // the stored callbacks are not the buttons' work
        // The location is stored in both cases, so a restart leads to the quiz or to the study
        // list, whichever was chosen.
        EXPECT_EQ(stored().Location, replay ? static_cast<int>(LOCATION::Synthesis) : 2);
    }
}

TEST_F(CompleteStudyTest, TheCharacterActsOnANineSidedDraw) {
    standOn(1, 1, LOCATION::Word, "1_2");
    CompleteStudyController::Show();
    auto* act = panel().getComponentInChildren<CharacterAct>();
    ASSERT_NE(act, nullptr);
    // The animator is looked up after the component has run a frame, so _anim is checked only
    // then.
    engine().runFrames(1);
    ASSERT_TRUE(act->_anim);
    // Of the nine values 0 to 8 only 0 starts the act, a chance of one in nine. The generator is
    // replaced, so each value is tested without luck.
    for (int draw = 1; draw <= 8; ++draw) {
        act->randomInt = [draw] { return draw; };
        act->RandomAct();
        EXPECT_FALSE(act->_anim->GetBool("Act")) << draw;
    }
    act->randomInt = [] { return 0; };
    act->RandomAct();
    EXPECT_TRUE(act->_anim->GetBool("Act"));
    // The flag stays set until this call; the draw itself does not clear it.
    act->RandomActReset();
    EXPECT_FALSE(act->_anim->GetBool("Act"));
    // Driven by its clips: an idle loop ends, the draw says act, the hop plays and ends.
    act->randomInt = [] { return 0; };
    engine().runFor(2.4);
    EXPECT_GE(act->_anim->enterCount("Act"), 1);
    // From here on the draws refuse, so once the hop has ended the character stays idle and the
    // final state does not depend on timing.
    act->randomInt = [] { return 5; };
    engine().runFor(1.0);
    EXPECT_EQ(act->_anim->currentState(), "Idle");
    EXPECT_FALSE(act->_anim->GetBool("Act"));
    // Draws spread over all nine values.
    CharacterAct fresh;
    std::vector<int> seen(9);
    // at() throws for a draw outside 0 to 8, so the range is checked along with the spread.
    for (int i = 0; i < 900; ++i) ++seen.at(fresh.randomInt());
    // An even spread gives about 100 per value with a deviation near 9.4, so a limit of 40 is
    // hardly ever missed by chance.
    for (int v : seen) EXPECT_GT(v, 40);
}
