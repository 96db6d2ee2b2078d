// The culture screen over the fixture content (a 75.6 s recording): the episode picture, the
// question, Confirm with and without an answer, and the audio player's time display, jumps,
// bar and end of the recording on the frame clock.
#include <gtest/gtest.h>

#include "app/study/CulturePeekController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/app/study/StudyContentFixture.h"

namespace {

// Opens chapter 1's culture step in Korean before each test and gives short ways to read the
// screen. The helpers look the controller up through the canvas on each call and keep no pointer,
// so they go on working when a test calls openStep again. A reference that a test holds itself,
// such as the result of screen(), has to be fetched anew after that.
class CultureScreenTest : public StudyContentTest {
protected:
    void SetUp() override {
        StudyContentTest::SetUp();
        openStep(LOCATION::Culture, 1, LANGCODE::KOR);
    }
    CulturePeekController& screen() { return *canvas().getComponent<CulturePeekController>(); }
    engine::AudioPlayer& player() { return *screen().soundObj; }
    std::string display() { return screen().bottomObj.currentTime->text(); }
    // The bar's value is the fraction of the recording that has been played, from 0 to 1, not
    // seconds.
    float bar() { return screen().bottomObj.soundSlider->getComponent<engine::ui::Slider>()->value(); }
    // Calls the handler directly with the button's own node, so the confirm takes effect without a
    // frame being run.
    void confirm() { screen().OnTouchConfirm(node("StudyArea/Bottom/BtnConfirm")); }
    std::string answerText(int i) {
        return screen().bottomObj.BtnsAnswers->child(i).find("Text")->getComponent<engine::ui::Text>()->text();
    }
};

}  // namespace

// Fractions of a second are dropped, not rounded: 75.6 is one minute and 15 whole seconds, and
// 3599.9 stays at 59:59 where rounding would reach the next hour. Negative input gives 00:00.
TEST(CulturePeekController, TimesAreMinutesAndSecondsTruncated) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {{75.6, "01:15"}, {0, "00:00"}, {7.99, "00:07"}, {600, "10:00"}, {-1, "00:00"}, {3599.9, "59:59"}};
    for (const auto& c : cases) EXPECT_EQ(CulturePeekController::FormatTime(c.seconds), c.text) << c.seconds;
}

// Each category has two episodes, one for chapters up to 6 and one from 7 on, counted from zero:
// category 3, chapter 7 gives (3 - 1) * 2 + 1 = 5. Chapters 6 and 7 are tested because the half
// changes between them, and category 6, chapter 12 gives the last index, 11.
TEST(CulturePeekController, TheEpisodeFollowsCategoryAndChapterHalf) {
    EXPECT_EQ(CulturePeekController::EpisodeIndex(3, 7), 5);
    EXPECT_EQ(CulturePeekController::EpisodeIndex(1, 1), 0);
    EXPECT_EQ(CulturePeekController::EpisodeIndex(6, 12), 11);
    EXPECT_EQ(CulturePeekController::EpisodeIndex(2, 6), 2);
}

TEST_F(CultureScreenTest, TheQuestionIsShownInTheLearnersLanguage) {
    CulturePeekController& c = screen();
    // Stops the test here if no record was found, because the checks below read content that comes
    // from it.
    ASSERT_TRUE(c.hasRecord());
    EXPECT_TRUE(c.episodes[0]->activeSelf());
    for (int i = 1; i < 12; ++i) EXPECT_FALSE(c.episodes[i]->activeSelf()) << i;
    EXPECT_EQ(c.bottomObj.charName->text(), "존");
    ASSERT_NE(c.bottomObj.flag->picture(), nullptr);
    EXPECT_EQ(answerText(0), "한 손으로 받아요");
    EXPECT_EQ(answerText(3), "명함에 메모해요");
    EXPECT_EQ(c.btnsAnswer.size(), 4u);
    EXPECT_FALSE(c.bottomObj.soundBox->activeSelf());
    EXPECT_FALSE(c.bottomObj.NextDescBox->activeSelf());
    // The text box takes the text's height.
    EXPECT_GT(engine::ui::RectTransform::of(*c.bottomObj.DescContent)->sizeDelta().y, 80);
}

TEST_F(CultureScreenTest, AnAnswerIsMarkedAlone) {
    CulturePeekController& c = screen();
    // Two different answers are touched in a row, so the second touch must also clear the first
    // one's mark. Indexes count from zero.
    c.OnTouchAnswerBtn(2);
    c.OnTouchAnswerBtn(1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(c.btnsAnswer[i]->find("On")->activeSelf(), i == 1) << i;
}

TEST_F(CultureScreenTest, ConfirmWithoutAnAnswerStillListensAndCompletes) {
    confirm();
    CulturePeekController& c = screen();
    EXPECT_FALSE(node("StudyArea/Bottom/BtnConfirm").activeSelf());
    EXPECT_FALSE(c.bottomObj.BtnsAnswers->activeSelf());
    EXPECT_FALSE(c.bottomObj.DescBox->activeSelf());
    EXPECT_TRUE(c.bottomObj.NextDescBox->activeSelf());
    // The text only has to contain the phrase; find returns npos when it doesn't.
    EXPECT_NE(c.bottomObj.NextDescContent->find("Text")->getComponent<engine::ui::Text>()->text().find("두 손으로"),
              std::string::npos);
    EXPECT_TRUE(c.bottomObj.soundBox->activeSelf());
    EXPECT_TRUE(player().isPlaying());
    // Completion comes with Confirm itself, while the recording has only just started.
    EXPECT_TRUE(CompleteStudyController::IsShown());
    // This field holds the recording's length as text, the same 01:15 that stands after the slash
    // in the time display.
    EXPECT_EQ(c.date, "01:15");
}

TEST_F(CultureScreenTest, ConfirmSaysWhetherTheAnswerWasRightOrWhichWas) {
    struct Case {
        int chosen;  // -1: none
        bool right;
    };
    // The fixture's answer is the second one.
    for (const Case& c : {Case{1, true}, Case{0, false}, Case{3, false}, Case{-1, false}}) {
        // Each case needs a newly opened step, since Confirm hides both its own button and the
        // answers.
        openStep(LOCATION::Culture, 1, LANGCODE::KOR);
        if (c.chosen >= 0) screen().OnTouchAnswerBtn(c.chosen);
        confirm();
        engine::Node& verdict = *screen().verdictBox;
        ASSERT_TRUE(verdict.activeInHierarchy()) << c.chosen;
        EXPECT_EQ(verdict.find("Right")->activeSelf(), c.right) << c.chosen;
        EXPECT_EQ(verdict.find("Wrong")->activeSelf(), !c.right) << c.chosen;
        if (c.right) continue;
        // The answer at index 1 is numbered 2 for the learner. Its text can still be read here
        // although Confirm has hidden the answers.
        EXPECT_EQ(screen().verdictWrongText->text(), "정답: 2. " + answerText(1)) << c.chosen;
    }
}

TEST_F(CultureScreenTest, TheDisplayCountsSecondsAndStopResetsIt) {
    confirm();
    // Runs slightly past 7 s so that the frame steps can't leave the display on the sixth second.
    engine().runFor(7.05);
    EXPECT_EQ(display(), "00:07/01:15");
    EXPECT_NEAR(bar(), 7.05f / 75.6f, 0.01f);
    EXPECT_TRUE(node("StudyArea/Bottom/SoundBox/BtnPlay/Stop").activeSelf());
    screen().OnStropSound();
    // Stop resets the display and the bar within the call, so both are checked before another
    // frame; the button's icon is given two frames first.
    EXPECT_EQ(display(), "00:00/01:15");
    EXPECT_EQ(bar(), 0);
    engine().runFrames(2);
    EXPECT_FALSE(node("StudyArea/Bottom/SoundBox/BtnPlay/Stop").activeSelf());
}

TEST_F(CultureScreenTest, WhilePlayingTheNextFrameComesWithTheNextSecondOrPixelOfTheBar) {
    confirm();
    engine().runFor(2.5);
    // A window at rest wakes for what the player shows next, and not sooner: the next second of
    // the display, or the bar's next pixel of a 1080-pixel-wide screen.
    const double wait = engine().secondsUntilNextWork();
    // At 2.5 s the next change of the display is half a second away, which is the longest allowed
    // wait.
    EXPECT_LE(wait, 0.5 + 1e-6);
    // Even a bar as wide as the screen moves one pixel only about every 0.07 s (75.6 / 1080), so a
    // wait above 1/30 s shows that frames aren't simply drawn one after another.
    EXPECT_GT(wait, 1.0 / 30);
    screen().OnPauseSound();
    engine().runFrames(2);
    // While paused neither the seconds nor the bar change, so the player asks for no early frame.
    EXPECT_GT(engine().secondsUntilNextWork(), 1.0);
}

TEST_F(CultureScreenTest, PlayAfterPauseGoesOnFromThere) {
    confirm();
    engine().runFor(3);
    screen().OnPauseSound();
    const double paused = player().time();
    // The clock runs on for 2 s to show that the paused position doesn't follow it.
    engine().runFor(2);
    EXPECT_NEAR(player().time(), paused, 1e-6);
    EXPECT_FALSE(player().isPlaying());
    screen().OnPlaySound();
    engine().runFor(1);
    EXPECT_NEAR(player().time(), paused + 1, 0.05);
}

TEST_F(CultureScreenTest, JumpsClampAtTheStartAndStopAtTheEnd) {
    confirm();
    engine().runFor(4);
    // 4 - 10 lies before the start, so the position becomes 0 and play continues.
    screen().onTouchTimeChange(-10);
    EXPECT_NEAR(player().time(), 0, 0.02);
    EXPECT_TRUE(player().isPlaying());
    player().setTime(70);
    // 70 + 10 lies beyond the 75.6 s, which counts as the end: play stops, and bar and display go
    // back to zero.
    screen().onTouchTimeChange(10);
    EXPECT_FALSE(player().isPlaying());
    EXPECT_EQ(bar(), 0);
    EXPECT_EQ(display(), "00:00/01:15");
    // The bar update after the jump counts it as the end: play starts the piece again.
    screen().OnPlaySound();
    engine().runFor(0.5);
    EXPECT_TRUE(player().isPlaying());
    EXPECT_NEAR(player().time(), 0.5, 0.05);
}

TEST_F(CultureScreenTest, DraggingTheBarMovesThePositionAndItsEndStops) {
    confirm();
    auto& slider = *screen().bottomObj.soundSlider->getComponent<engine::ui::Slider>();
    slider.setValue(0.5f);  // as a drag does: with the change event
    // Half of 75.6 s is 37.8 s; one more second of play gives 38.8, shown as 00:38.
    EXPECT_NEAR(player().time(), 37.8, 0.02);
    engine().runFor(1);
    EXPECT_EQ(display(), "00:38/01:15");
    slider.setValue(1.0f);
    EXPECT_FALSE(player().isPlaying());
    EXPECT_EQ(display(), "00:00/01:15");
}

TEST_F(CultureScreenTest, TheEndOfTheRecordingResetsBarAndDisplay) {
    confirm();
    // Leaves 1.1 s to play, so the 1.5 s run passes the end by normal playback and not by a jump.
    player().setTime(74.5);
    engine().runFor(1.5);
    EXPECT_FALSE(player().isPlaying());
    EXPECT_EQ(bar(), 0);
    EXPECT_EQ(display(), "00:00/01:15");
    EXPECT_FALSE(node("StudyArea/Bottom/SoundBox/BtnPlay/Stop").activeSelf());
}

TEST_F(CultureScreenTest, ThePanelWaitsCollapsedOverTheFollowUpTextUntilTheRecordingEnds) {
    confirm();
    engine().runFrames(2);
    ASSERT_TRUE(CompleteStudyController::IsShown());
    // The panel is already shown but collapsed: IsShown and _opened are separate states, and
    // _opened belongs to the class, not to one panel.
    EXPECT_FALSE(CompleteStudyController::_opened);
    EXPECT_FALSE(node("CompleateSutdyBox/CompleteStudyPanel(Clone)/Content").activeSelf());
    EXPECT_TRUE(node("CompleateSutdyBox/CompleteStudyPanel(Clone)/ShowHolder/BtnShow").activeSelf());
    // Paused and stopped by hand: still the learner's to read.
    screen().OnPauseSound();
    engine().runFrames(2);
    screen().OnStropSound();
    engine().runFrames(2);
    EXPECT_FALSE(CompleteStudyController::_opened);
    screen().OnPlaySound();
    player().setTime(74.5);
    engine().runFor(1.5);
    EXPECT_TRUE(CompleteStudyController::_opened);
    EXPECT_TRUE(node("CompleateSutdyBox/CompleteStudyPanel(Clone)/Content").activeSelf());
    // Collapsed again and played to the end once more: it stays as the learner left it.
    CompleteStudyController::Instance()->Toggle();
    screen().OnPlaySound();
    player().setTime(74.5);
    engine().runFor(1.5);
    EXPECT_FALSE(CompleteStudyController::_opened);
}

// Derives from the base fixture because CultureScreenTest would first open chapter 1, which has a
// piece.
class CultureEmptyTest : public StudyContentTest {};

TEST_F(CultureEmptyTest, AChapterWithoutAPieceShowsTheNotice) {
    openStep(LOCATION::Culture, 7, LANGCODE::ENG);
    auto& c = *canvas().getComponent<CulturePeekController>();
    EXPECT_FALSE(c.hasRecord());
    EXPECT_TRUE(c.emptyNotice->activeInHierarchy());
    EXPECT_FALSE(c.studyArea->activeSelf());
    EXPECT_EQ(node("ContentNotice/Text").getComponent<engine::ui::Text>()->text(),
              "This chapter's content is coming soon.");
    node("ContentNotice/BtnStudyList").getComponent<engine::ui::Button>()->press();
    // The scene change needs frames to take effect after the press.
    engine().runFrames(3);
    EXPECT_EQ(app_.activeScene(), 2);
}
