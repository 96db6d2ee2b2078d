// The quiz screen over the fixture content: the choice layout (rows one touch target apart), marking with trimmed texts, the
// verdict flow of the three steps (three wrong confirmations, a second wrong one during the shake,
// the pause that takes no input while frames go on), the sound explanation that starts by itself,
// the final quiz's score, its rounding, the best score kept (one save with the next step) and the result dialogs, the "n_proceed"
// label, and the notice for a chapter without questions.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/navigation/ModalController.h"
#include "app/state/RecordFile.h"
#include "app/state/UtilLocalStorage.h"
#include "app/study/ExerciseController.h"
#include "app/study/ExerciseItem.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Vibrator.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/app/study/StudyContentFixture.h"

namespace {

// Helpers that drive the quiz by calling the controller and its buttons directly instead of
// sending touches. Each one looks the controller up again through quiz(), so it works on the quiz
// opened last; a reference taken before another openQuiz is not refreshed and should be fetched
// anew.
class ExerciseScreenTest : public StudyContentTest {
protected:
    void openQuiz(LOCATION step, int chapter, LANGCODE lang = LANGCODE::KOR) { openStep(step, chapter, lang); }
    ExerciseController& quiz() { return *canvas().getComponent<ExerciseController>(); }
    // Takes a zero-based index while the nodes are numbered from one, so item(0) is "Answer1". The
    // result of find is dereferenced unchecked: the row must exist.
    engine::Node& item(int i) { return *quiz().bottomObjects.MultipleContent->find("Answer" + std::to_string(i + 1)); }
    std::string itemText(int i) { return item(i).find("Text")->getComponent<engine::ui::Text>()->text(); }
    void choose(int i) { item(i).getComponent<engine::ui::Button>()->press(); }
    // Calls the handler itself, so input held by the engine does not stop it. What happens to a
    // confirmation during a shake is therefore decided by the controller alone.
    void confirm() { quiz().OnTouchBtnConfirm(); }
    // Answers question after question: `right` says for each whether to pick the right choice.
    void answer(bool right) {
        ExerciseController& q = quiz();
        const int n = static_cast<int>(q.listExerciseItem.size());
        if (n == 0) {  // an O/X question
            q.OnTouchBtnOX(right ? q.currentAnswer : (q.currentAnswer == "O" ? "X" : "O"));
        } else {
            // Needs a currentAnswerIdx of 0 or more. PriorLearn chapter 2 gives -1, which would
            // look for "Answer0", so the tests on that chapter call choose themselves.
            int pick = q.currentAnswerIdx;
            // The next row, wrapping at the end: with three choices and the right one at 2, (2 +
            // 1) % 3 picks row 0. With a single choice this would pick the right answer again, so
            // a wrong answer takes at least two.
            if (!right) pick = (pick + 1) % n;
            choose(pick);
        }
        confirm();
        // A miss in the final quiz waits for the continue button, so it is pressed here. In the
        // other steps a miss may leave the same question open, and this helper does not move past
        // it.
        if (q.location == "Synthesis" && !right) {
            q.OnTouchBtnContinue();
            engine().runFrames(1);
        } else {
            // Until the pause has ended: the next question is then just shown.
            for (int frame = 0; frame < 120 && q.paused(); ++frame) engine().runFrame();
        }
    }
    // A running total: it is not cleared between confirmations, so tests compare it with the
    // number of misses so far.
    int vibrations() { return engine::Vibrator::of(engine()).count(); }
    // Reads the record back from storage, not from GlobalState, so it proves that the score was
    // saved. No record, no score list and no entry for the key all give nullopt.
    std::optional<int> storedScore(const std::string& key) {
        auto saved = UtilLocalStorage::LoadStorage<Progress>("Progress");
        if (!saved || !saved->SynthesisList) return std::nullopt;
        auto found = saved->SynthesisList->find(key);
        return found == saved->SynthesisList->end() ? std::nullopt : std::optional<int>(found->second);
    }
    // Inactive nodes are skipped, so a dialog that exists but is not showing counts as none.
    engine::Node* dialog() { return canvas().findDescendant("Window(Clone)", engine::IncludeInactive::No); }
    std::string dialogScore(const char* name) {
        engine::Node* window = dialog();
        engine::Node* score = window ? window->findDescendant(name) : nullptr;
        return score ? score->getComponent<engine::ui::Text>()->text() : "<none>";
    }
};

}  // namespace

TEST(ExerciseController, BoldMarksAndScoreRounding) {
    EXPECT_EQ(ExerciseController::BoldMarks("a {b} c {d}"), "a <b>b</b> c <b>d</b>");
    // 98 and above are lifted to 100 while 97 stays, which covers three questions at 33 points
    // each: 3 * 33 = 99.
    const struct { int raw, shown; } cases[] = {{99, 100}, {98, 100}, {97, 97}, {96, 96}, {64, 64}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(ExerciseController::RoundedScore(c.raw), c.shown) << c.raw;
    // Every answer right is 100 at any quiz length; otherwise the whole points stand.
    const struct {
        // Rounding the points alone would not do: six questions at 16 points add up to 96, which
        // RoundedScore leaves as it is. The count of right answers decides instead, so 6 of 6 is
        // 100 and 5 of 6 stays 80. An empty quiz, 0 of 0, must give 0 even though right equals
        // total.
        int points, right, total, shown;
    } finals[] = {{96, 6, 6, 100}, {96, 8, 8, 100}, {99, 3, 3, 100}, {80, 5, 6, 80},
                  {64, 4, 6, 64},  {66, 2, 3, 66},  {0, 0, 6, 0},    {0, 0, 0, 0}};
    for (const auto& f : finals)
        EXPECT_EQ(ExerciseController::FinalScore(f.points, f.right, f.total), f.shown) << f.right << "/" << f.total;
}

TEST(ExerciseController, TheBestScoreIsKeptAndAnEqualOneReplacesIt) {
    Progress p;
    p.Category = 2;
    p.Chapter = 5;
    // The record starts without a score list, so the first store has to create it. The key is
    // category and chapter joined by an underscore, here "2_5".
    ExerciseController::StoreBestScore(p, 75);
    ASSERT_TRUE(p.SynthesisList);
    EXPECT_EQ(p.SynthesisList->at("2_5"), 75);
    const struct { int stored, fresh, kept; } cases[] = {{80, 75, 80}, {80, 80, 80}, {80, 96, 96}, {0, 64, 64}};
    // The stored value is overwritten first, so no case depends on the result of the one before.
    for (const auto& c : cases) {
        (*p.SynthesisList)["2_5"] = c.stored;
        ExerciseController::StoreBestScore(p, c.fresh);
        EXPECT_EQ(p.SynthesisList->at("2_5"), c.kept) << c.stored << " then " << c.fresh;
    }
    // All the stores above went to one key; a second entry would mean the key had changed between
    // calls.
    EXPECT_EQ(p.SynthesisList->size(), 1u);
}

TEST_F(ExerciseScreenTest, ChoicesAreNumberedRowsOneTouchTargetApart) {
    openQuiz(LOCATION::PriorLearn, 1);
    ExerciseController& q = quiz();
    ASSERT_EQ(q._totalExercise, 3);
    EXPECT_EQ(q.location, "PriorLearn");
    ASSERT_EQ(q.listExerciseItem.size(), 3u);
    const char* texts[] = {"1. 예약", "2. 체크인", "3. 환전"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(itemText(i), texts[i]);
        // Rows go downwards, so y is negative: row 2 sits at -2 * kItemHeight.
        EXPECT_EQ(engine::ui::RectTransform::of(item(i))->anchoredPosition().y, -ExerciseController::kItemHeight * i);
        EXPECT_EQ(item(i).tag(), "ExerciseAnswerBtn");
        EXPECT_FALSE(item(i).find("Point")->activeSelf());
    }
    // The content must grow with the number of rows, or the last ones would lie outside it.
    EXPECT_EQ(engine::ui::RectTransform::of(*q.bottomObjects.MultipleContent)->sizeDelta().y,
              3 * ExerciseController::kItemHeight);
    // The index is zero-based while the labels count from one: index 1 is "2. 체크인".
    EXPECT_EQ(q.currentAnswerIdx, 1);
    EXPECT_EQ(q.topObjects._txtSymbol->text(), "Q1");
    EXPECT_EQ(q.topObjects._txtDescription->text(), "<b>빈칸에 알맞은 말을 고르세요.</b>");
    EXPECT_TRUE(q.topObjects._txtExample->node().activeSelf());
    EXPECT_NE(
        q.topObjects._txtExample->node().find("Text")->getComponent<engine::ui::Text>()->text().find("<b>체크인</b>"),
        std::string::npos);
    // Confirm is greyed until an answer is marked; marking changes the looks.
    EXPECT_TRUE(q.bottomObjects._btnConfirmDisabled->activeSelf());
    choose(2);
    EXPECT_FALSE(q.bottomObjects._btnConfirmDisabled->activeSelf());
    // child(1) is the look of an unmarked row, so it is off on the marked row and on for the
    // others. Marking another row has to switch it back on here, as checked at the end.
    EXPECT_FALSE(item(2).child(1).activeSelf());
    EXPECT_TRUE(item(0).child(1).activeSelf());
    // isAnswer is worked out when a choice is marked, before any confirmation, and again at each
    // new mark.
    EXPECT_FALSE(q.isAnswer);
    choose(1);
    EXPECT_TRUE(q.isAnswer);
    EXPECT_TRUE(item(2).child(1).activeSelf());
}

TEST_F(ExerciseScreenTest, APictureQuestionWithOAndX) {
    openQuiz(LOCATION::PriorLearn, 1);
    // Answers the first question and waits out its pause, so the second one is showing when the
    // checks begin.
    answer(true);
    ExerciseController& q = quiz();
    EXPECT_EQ(q.topObjects._txtSymbol->text(), "Q2");
    EXPECT_EQ(q.fileName, "1_1_q2");
    EXPECT_TRUE(q.topObjects._imgDescription->node().activeSelf());
    EXPECT_NE(q.topObjects._imgDescription->picture(), nullptr);
    // The instruction is bold as a whole and followed by a line break; in the text under it just
    // the marked word is bold.
    EXPECT_EQ(q.topObjects._txtDescription->text(),
              "<b>그림을 보고 맞으면 O, 틀리면 X를 고르세요.</b>\n두 사람이 <b>출장</b>을 준비하고 있어요.\n"
              "가방 위에 비행기가 날고 있어요.");
    EXPECT_TRUE(q.bottomObjects.OXContent->activeSelf());
    EXPECT_FALSE(q.bottomObjects.multipleChoice->activeSelf());
    q.OnTouchBtnOX("X");
    EXPECT_TRUE(q.bottomObjects.OXContent->find("BtnX/On")->activeSelf());
    EXPECT_FALSE(q.bottomObjects.OXContent->find("BtnO/On")->activeSelf());
    EXPECT_FALSE(q.isAnswer);
    // The two buttons exclude each other: marking O must clear the mark on X and turn isAnswer
    // around.
    q.OnTouchBtnOX("O");
    EXPECT_TRUE(q.isAnswer);
    EXPECT_FALSE(q.bottomObjects.OXContent->find("BtnX/On")->activeSelf());
}

TEST_F(ExerciseScreenTest, AMarkedAnswerIsComparedTrimmed) {
    openQuiz(LOCATION::PriorLearn, 2);  // the answer column reads "나 "
    ExerciseController& q = quiz();
    // The index comes from an exact comparison, and "나 " with its trailing space equals no choice.
    // Marking trims the texts first, so choosing "나" still counts as right. Code that uses the
    // index must expect -1.
    EXPECT_EQ(q.currentAnswerIdx, -1);  // no choice equals it exactly
    choose(1);
    EXPECT_TRUE(q.isAnswer);
    // Spaces and tabs are trimmed on both ends of the marked text too.
    q.OnAnwerMarking("  나\t");
    EXPECT_TRUE(q.isAnswer);
    q.OnAnwerMarking("가");
    EXPECT_FALSE(q.isAnswer);
}

TEST_F(ExerciseScreenTest, ThreeWrongConfirmationsInTheWarmUpOfferContinueWithTheRightAnswer) {
    openQuiz(LOCATION::PriorLearn, 1);
    ExerciseController& q = quiz();
    for (int wrong = 1; wrong <= 3; ++wrong) {
        choose(0);
        confirm();
        EXPECT_EQ(q.wrongCount, wrong);
        EXPECT_EQ(vibrations(), wrong);
        EXPECT_TRUE(q.bgWrongAnswer->activeSelf());
        // Must outlast the shake: a confirmation made while it runs is not counted, and wrongCount
        // would fall behind the loop.
        engine().runFor(0.4);  // the shake ends
        EXPECT_FALSE(q.bgWrongAnswer->activeSelf());
        // _currentIndex counts from one, so the first question is 1.
        EXPECT_EQ(q._currentIndex, 1) << "still on the first question";
    }
    // The third miss ends the attempts: the continue button appears, ProtectWell goes up and the
    // right row gets its point. The question does not change until continue is pressed.
    EXPECT_TRUE(q.bottomObjects._btnContinue->activeSelf());
    EXPECT_TRUE(q.bottomObjects.ProtectWell->activeSelf());
    EXPECT_TRUE(item(1).find("Point")->activeSelf());
    EXPECT_FALSE(item(0).find("Point")->activeSelf());
    q.OnTouchBtnContinue();
    engine().runFrames(2);
    EXPECT_EQ(q._currentIndex, 2);
    // The count belongs to one question. If it were carried over, the next question would offer
    // continue after its first miss.
    EXPECT_EQ(q.wrongCount, 0);
    EXPECT_FALSE(q.bottomObjects._btnContinue->activeSelf());
    EXPECT_FALSE(q.bottomObjects.ProtectWell->activeSelf());
}

TEST_F(ExerciseScreenTest, AWrongAnswerShowsTheRightOneAndTheExplanation) {
    openQuiz(LOCATION::PriorLearn, 1);
    ExerciseController& q = quiz();
    engine::Node& note = *q.feedback.box;
    // Looks the row up at each call, so it reads the state at that moment.
    auto look = [&](int i, const char* name) { return item(i).find(name)->activeSelf(); };
    EXPECT_FALSE(note.activeSelf());
    choose(0);
    confirm();
    engine().runFor(0.4);
    // The chosen row in red, the right one in green, and the note: the right answer as the learner
    // reads it and the question's explanation from the table.
    EXPECT_TRUE(look(0, "Wrong"));
    EXPECT_TRUE(look(1, "Right"));
    EXPECT_FALSE(look(2, "Wrong"));
    EXPECT_FALSE(look(2, "Right"));
    ASSERT_TRUE(note.activeInHierarchy());
    const std::string text = q.feedback.text->text();
    EXPECT_NE(text.find("정답: 2. 체크인"), std::string::npos) << text;
    EXPECT_NE(text.find("방을 받는 절차"), std::string::npos) << text;
    // The box must be taller than the text needs, or a long explanation would run out of it.
    EXPECT_GT(engine::ui::RectTransform::of(note)->rect().height, q.feedback.text->preferredHeight());
    // Another wrong pick: its mark replaces the old one; the right answer stays marked.
    choose(2);
    // The red mark goes as soon as another row is chosen, before it is confirmed; the green one
    // stays.
    EXPECT_FALSE(look(0, "Wrong"));
    EXPECT_TRUE(look(1, "Right"));
    choose(1);
    confirm();
    // Waits for the pause to end, with a limit of 120 frames so that a pause that never ends fails
    // the checks below instead of hanging the test.
    for (int frame = 0; frame < 120 && q.paused(); ++frame) engine().runFrame();
    EXPECT_EQ(q._currentIndex, 2);
    EXPECT_FALSE(note.activeSelf());  // the next question starts clean
}

TEST_F(ExerciseScreenTest, AWrongTrueFalseAnswerMarksBothButtonsAndSaysWhich) {
    openQuiz(LOCATION::OX, 1, LANGCODE::ENG);
    ExerciseController& q = quiz();
    q.OnTouchBtnOX("O");  // the answer is X
    confirm();
    engine().runFor(0.4);
    // The same node serves the next question as well, so the marks checked at the end are these
    // very ones and must have been cleared.
    engine::Node& ox = *q.bottomObjects.OXContent;
    EXPECT_TRUE(ox.find("BtnO/Wrong")->activeSelf());
    EXPECT_TRUE(ox.find("BtnX/Right")->activeSelf());
    EXPECT_NE(q.feedback.text->text().find("Correct answer: X"), std::string::npos) << q.feedback.text->text();
    // Answered right at last: the next question without the marks.
    q.OnTouchBtnOX("X");
    confirm();
    for (int frame = 0; frame < 120 && q.paused(); ++frame) engine().runFrame();
    EXPECT_EQ(q._currentIndex, 2);
    EXPECT_FALSE(ox.find("BtnO/Wrong")->activeSelf());
    EXPECT_FALSE(ox.find("BtnX/Right")->activeSelf());
    EXPECT_FALSE(q.feedback.box->activeSelf());
}

TEST_F(ExerciseScreenTest, ThreeWrongConfirmationsInTheTrueFalseStepMoveOnAfterThePause) {
    openQuiz(LOCATION::OX, 1);
    ExerciseController& q = quiz();
    for (int wrong = 1; wrong <= 3; ++wrong) {
        q.OnTouchBtnOX("O");  // the answer is X
        confirm();
        engine().runFor(0.4);
    }
    EXPECT_EQ(vibrations(), 3);
    // Unlike the warm-up, this step offers no continue button after the third miss; a pause runs
    // and the next question follows by itself.
    EXPECT_FALSE(q.bottomObjects._btnContinue->activeSelf());
    EXPECT_TRUE(q.paused());
    // Together with the 0.4 s in the loop this makes 1.1 s since the third confirmation, by which
    // time the pause must be over.
    engine().runFor(0.7);
    EXPECT_FALSE(q.paused());
    EXPECT_EQ(q._currentIndex, 2);
    EXPECT_EQ(q.topObjects._txtSymbol->text(), "Q2");
    // The chapter has two questions, so this answer finishes the step: sticker and completion
    // panel appear and the question area is hidden.
    answer(true);
    EXPECT_TRUE(q.finished);
    EXPECT_TRUE(q.finishSticker->activeSelf());
    EXPECT_TRUE(CompleteStudyController::IsShown());
    EXPECT_FALSE(q.topObjects._object->activeSelf());
}

TEST_F(ExerciseScreenTest, ASecondWrongConfirmationDuringTheShakeDoesNotCount) {
    openQuiz(LOCATION::PriorLearn, 1);
    ExerciseController& q = quiz();
    choose(0);
    confirm();
    // Short enough to be still inside the shake.
    engine().runFor(0.1);
    choose(2);
    confirm();
    EXPECT_EQ(q.wrongCount, 1);
    EXPECT_EQ(vibrations(), 1);
    engine().runFor(0.4);
    // No new choice is made: the mark set during the shake still stands, and now that the shake is
    // over, confirming it counts as the second miss.
    confirm();
    EXPECT_EQ(q.wrongCount, 2);
}

TEST_F(ExerciseScreenTest, ThePauseTakesNoInputWhileFramesAndSoundGoOn) {
    openQuiz(LOCATION::PriorLearn, 2);
    ExerciseController& q = quiz();
    // Chosen by hand, since this chapter has no usable currentAnswerIdx for answer().
    choose(1);
    confirm();
    ASSERT_TRUE(q.paused());
    EXPECT_TRUE(engine().input().held());
    // The right-answer sound plays through the pause.
    engine().runFor(0.1);
    EXPECT_EQ(playing(), std::vector<std::string>{"Sounds/Effects/answer_right"});
    // A real touch on a choice during the pause is dropped.
    auto touch = [&](engine::Node& node) {
        const engine::Rect r = engine::ui::RectTransform::required(node).worldRect();
        auto& backend = static_cast<engine::HeadlessBackend&>(engine().backend());
        const float x = r.x + r.width / 2, y = r.y + r.height / 2;
        backend.queuePointer({engine::PointerAction::Down, 0, x, y, 0});
        backend.queuePointer({engine::PointerAction::Up, 0, x, y, 0});
        engine().runFrames(2);
    };
    const std::uint64_t before = engine().time().frameCount();
    touch(item(0));
    EXPECT_GT(engine().time().frameCount(), before);
    // Row 1 is marked and right, so a touch that got through to row 0 would have turned isAnswer
    // false.
    EXPECT_TRUE(q.isAnswer) << "the touch was taken during the pause";
    EXPECT_EQ(q._currentIndex, 1);
    engine().runFor(1.0);
    EXPECT_FALSE(q.paused());
    EXPECT_FALSE(engine().input().held());
    EXPECT_EQ(q._currentIndex, 2);
    // After it, touches count again.
    touch(item(0));
    // isCurrentAnswer is true although the marked row is wrong: it tells that something is marked,
    // isAnswer whether it is right.
    EXPECT_TRUE(q.isCurrentAnswer);
    EXPECT_FALSE(q.isAnswer);
}

TEST_F(ExerciseScreenTest, ASoundExplanationStartsByItselfAfterOneSecond) {
    openQuiz(LOCATION::PriorLearn, 1);
    // The sound belongs to the third question. answer() returns as soon as the pause has ended, so
    // the times below count from about the moment that question appears.
    answer(true);
    answer(true);
    ExerciseController& q = quiz();
    ASSERT_EQ(q.topObjects._txtSymbol->text(), "Q3");
    EXPECT_TRUE(q.topObjects.soundBox->activeSelf());
    EXPECT_TRUE(playing().empty());
    engine().runFor(0.9);
    EXPECT_TRUE(playing().empty());
    // 1.1 s in all: silence at 0.9 s and sound now put the start between the two.
    engine().runFor(0.2);
    EXPECT_EQ(playing(), std::vector<std::string>{"Sounds/Quiz/q0103"});
    engine().runFor(0.5);
    const float fill = q.topObjects.soundProgress->getComponent<engine::ui::Image>()->fillAmount();
    // The fill is the played part of a 1.5 s clip. About 0.6 s have played here, which gives
    // roughly 0.4.
    EXPECT_NEAR(fill, q.audioSourse->time() / 1.5, 0.03);
    EXPECT_GT(fill, 0.3f);
    // Some 1.8 s after the start the clip has ended, and the fill must fall back to 0 instead of
    // staying full.
    engine().runFor(1.2);
    EXPECT_TRUE(playing().empty());
    EXPECT_EQ(q.topObjects.soundProgress->getComponent<engine::ui::Image>()->fillAmount(), 0);
}

TEST_F(ExerciseScreenTest, TouchingPlayBeforeTheAutomaticStartCancelsIt) {
    openQuiz(LOCATION::PriorLearn, 1);
    answer(true);
    answer(true);
    ExerciseController& q = quiz();
    engine().runFor(0.5);
    q.OnTouchPlaySound();
    engine().runFor(0.7);  // past the automatic start: no restart
    // Played from 0.5 s to 1.2 s, the clip stands at 0.7. Had the automatic start at 1 s restarted
    // it, it would stand near 0.2.
    EXPECT_NEAR(q.audioSourse->time(), 0.7, 0.05);
}

TEST_F(ExerciseScreenTest, AFinalQuizOfThreeAllRightScores100) {
    openQuiz(LOCATION::Synthesis, 1);
    for (int i = 0; i < 3; ++i) answer(true);
    ExerciseController& q = quiz();
    EXPECT_EQ(q.synthesisScore, 100);
    EXPECT_EQ(storedScore("1_1"), 100);
    EXPECT_EQ(dialogScore("SuccessScore"), "100");
    EXPECT_TRUE(CompleteStudyController::IsShown());
    EXPECT_TRUE(q.finishSticker->activeSelf());
}

// A stop between two saves kept the final quiz's score with the next step one behind: the
// result reaches the disk in one save that holds both.
TEST_F(ExerciseScreenTest, AFinalQuizResultIsOneSaveOfTheScoreWithTheNextStep) {
    // Notes the file name each rename writes onto and then lets the base class do the real rename,
    // so the saved record can still be loaded afterwards.
    struct Renames : RecordFile::Operations {
        std::vector<std::string> onto;
        int rename(const char* from, const char* to) override {
            onto.push_back(std::filesystem::path(to).filename().string());
            return Operations::rename(from, to);
        }
    } ops;
    app_.useFileOperations(ops);
    openQuiz(LOCATION::Synthesis, 1);
    for (int i = 0; i < 2; ++i) answer(true);
    const std::string stepBefore = GlobalState::gProgress->Overview.at(1);
    // Drops the saves made by opening the quiz and by the first two answers; what remains comes
    // from the last answer alone.
    ops.onto.clear();
    answer(true);
    // Comparing the whole list also catches a second save or a save of another record.
    EXPECT_EQ(ops.onto, std::vector<std::string>{"Progress.offline"});
    const auto saved = UtilLocalStorage::LoadStorage<Progress>("Progress");
    ASSERT_NE(saved, nullptr);
    ASSERT_TRUE(saved->SynthesisList);
    EXPECT_EQ(saved->SynthesisList->at("1_1"), 100);
    EXPECT_NE(saved->Overview.at(1), stepBefore);
    // Nothing may change in memory after that one save, or the disk would be behind.
    EXPECT_EQ(*saved, *GlobalState::gProgress);
}

TEST_F(ExerciseScreenTest, TheSuccessDialogComesFirstCentredAndThePanelOpensAsItCloses) {
    openQuiz(LOCATION::Synthesis, 1);
    for (int i = 0; i < 3; ++i) answer(true);
    engine().runFrames(2);
    engine::Node* window = dialog();
    ASSERT_NE(window, nullptr);
    // The panel waits collapsed under the dialog: its card is not there for the OK button to cover.
    ASSERT_TRUE(CompleteStudyController::IsShown());
    // Shown and opened are separate states: the panel already exists, but its content stays
    // inactive until the dialog closes.
    EXPECT_FALSE(CompleteStudyController::_opened);
    EXPECT_FALSE(node("CompleateSutdyBox/CompleteStudyPanel(Clone)/Content").activeSelf());
    // The result sits in the middle of the card.
    const engine::Rect card = engine::ui::RectTransform::of(*window->find("Wrap"))->worldRect();
    const engine::Rect result =
        engine::ui::RectTransform::of(*window->findDescendant("SynthesisSuccess(Clone)"))->worldRect();
    EXPECT_NEAR(result.center().x, card.center().x, 1.0f);
    // Closing the dialog is what opens the panel.
    window->find("Wrap/BtnConfirm")->getComponent<engine::ui::Button>()->press();
    engine().runFrames(2);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(CompleteStudyController::_opened);
    EXPECT_TRUE(node("CompleateSutdyBox/CompleteStudyPanel(Clone)/Content").activeSelf());
}

TEST_F(ExerciseScreenTest, SixAllRightScore100AndFourRightFailWithoutThePanel) {
    openQuiz(LOCATION::Synthesis, 2);
    // Six questions at 16 points make 96; the full score comes from all six being right.
    for (int i = 0; i < 6; ++i) answer(true);
    EXPECT_EQ(quiz().synthesisScore, 100);
    EXPECT_EQ(dialogScore("SuccessScore"), "100");
    EXPECT_EQ(storedScore("1_2"), 100);

    openQuiz(LOCATION::Synthesis, 2);
    // The panel was shown by the passed run above and IsShown() is static, so without this the
    // check after the failed run would see the old panel.
    CompleteStudyController::Hide();
    // Four right answers at 16 points make 64, below the pass mark of 70.
    for (bool right : {true, false, true, true, false, true}) answer(right);
    ExerciseController& q = quiz();
    EXPECT_EQ(q.synthesisScore, 64);
    EXPECT_EQ(dialogScore("FailScore"), "64");
    EXPECT_FALSE(CompleteStudyController::IsShown());
    EXPECT_FALSE(q.finishSticker->activeSelf());
    EXPECT_EQ(storedScore("1_2"), 100);  // the better one stays
    // The failure dialog's own buttons: replay opens the quiz again from the start.
    engine::Node* replay = dialog()->findDescendant("BtnReplay");
    ASSERT_NE(replay, nullptr);
    replay->getComponent<engine::ui::Button>()->press();
    engine().runFrames(4);
    EXPECT_EQ(app_.activeScene(), static_cast<int>(LOCATION::Synthesis));
    // Read through quiz() rather than q, which was taken before the replay.
    EXPECT_EQ(quiz().synthesisScore, 0);
    EXPECT_EQ(quiz()._currentIndex, 1);
}

TEST_F(ExerciseScreenTest, TenQuestionsSevenRightIsExactlyThePassMarkAndPassesWithThePanel) {
    struct Case {
        int right;  // of ten, each worth 10
        int score;
        bool passed;
    };
    // 70 itself passes, so the pass comparison must include the mark; 60 and 80 lie on either side
    // of it.
    for (const Case& c : {Case{7, 70, true}, Case{6, 60, false}, Case{8, 80, true}}) {
        SCOPED_TRACE(c.right);
        // The panel's state is static and would carry over from a passed case into the failed one.
        CompleteStudyController::ResetForTests();
        // Otherwise the 70 of the first case would remain as the best score and hide the 60 of the
        // second.
        GlobalState::gProgress->SynthesisList.reset();  // each case on its own best score
        openQuiz(LOCATION::Synthesis, 4);
        ExerciseController& q = quiz();
        ASSERT_EQ(q._totalExercise, 10);
        // The wrong ones first, so that the last answer decides nothing.
        for (int i = 0; i < 10; ++i) answer(i >= 10 - c.right);
        EXPECT_TRUE(q.finished);
        EXPECT_EQ(q.synthesisScore, c.score);
        EXPECT_EQ(storedScore("1_4"), c.score);
        EXPECT_EQ(dialogScore(c.passed ? "SuccessScore" : "FailScore"), std::to_string(c.score));
        EXPECT_EQ(dialogScore(c.passed ? "FailScore" : "SuccessScore"), "<none>");
        EXPECT_EQ(CompleteStudyController::IsShown(), c.passed);
        EXPECT_EQ(q.finishSticker->activeSelf(), c.passed);
        // A failed case has no panel to open, so the rest applies to passed ones.
        if (!c.passed) continue;
        // The panel opens as the success dialog is closed.
        engine::Node* window = dialog();
        ASSERT_NE(window, nullptr);
        window->find("Wrap/BtnConfirm")->getComponent<engine::ui::Button>()->press();
        engine().runFrames(2);
        EXPECT_TRUE(CompleteStudyController::_opened);
    }
}

TEST_F(ExerciseScreenTest, AWrongFinalQuizAnswerShowsTheRightOneAndNoShake) {
    openQuiz(LOCATION::Synthesis, 1);
    ExerciseController& q = quiz();
    choose(1);
    confirm();
    EXPECT_EQ(vibrations(), 0);
    EXPECT_FALSE(q.bgWrongAnswer->activeSelf());
    // A single miss is enough here: the final quiz gives no second try, and the right row, index
    // 0, is pointed out at once.
    EXPECT_TRUE(q.bottomObjects._btnContinue->activeSelf());
    EXPECT_TRUE(item(0).find("Point")->activeSelf());
    EXPECT_EQ(playing(), std::vector<std::string>{"Sounds/Effects/answer_wrong"});
}

TEST_F(ExerciseScreenTest, TheTrueFalseConfirmSaysProceed) {
    openQuiz(LOCATION::OX, 1, LANGCODE::ENG);
    // Finds the label again at each call, because the quiz is opened a second time further down.
    auto label = [&] {
        return quiz().bottomObjects._btnConfirm->find("Text")->getComponent<engine::ui::Text>()->text();
    };
    auto greyed = [&] {
        return quiz().bottomObjects._btnConfirmDisabled->find("Text")->getComponent<engine::ui::Text>()->text();
    };
    EXPECT_EQ(label(), "Continue");
    // Greyed until an answer is marked, it says the same.
    EXPECT_TRUE(quiz().bottomObjects._btnConfirmDisabled->activeSelf());
    EXPECT_EQ(greyed(), "Continue");
    // Without the key in the interface texts: the Korean fallback.
    std::vector<GUITextData> rows;
    // Copies the table without the one key, so the other interface texts stay in place and just
    // this label has to fall back.
    for (const GUITextData& row : *GlobalState::gGUITextData)
        if (row.key != "n_proceed") rows.push_back(row);
    GlobalState::gGUITextData = makeRows<GUITextData>(std::move(rows));
    // Opened again so that the labels are set from the reduced table. The language is still
    // English, yet the fallback is the Korean text.
    openQuiz(LOCATION::OX, 1, LANGCODE::ENG);
    EXPECT_EQ(label(), "계속진행");
    EXPECT_EQ(greyed(), "계속진행");
}

TEST_F(ExerciseScreenTest, AChapterWithoutQuestionsShowsTheNotice) {
    openQuiz(LOCATION::Synthesis, 3, LANGCODE::ENG);
    ExerciseController& q = quiz();
    EXPECT_EQ(q._totalExercise, 0);
    EXPECT_TRUE(q.emptyNotice->activeInHierarchy());
    EXPECT_FALSE(q.topObjects._object->activeSelf());
    EXPECT_FALSE(q.bottomObjects._object->activeSelf());
    // With no questions there is no current answer to judge; the call must return without counting
    // the empty quiz as finished.
    q.OnTouchBtnConfirm();  // nothing to confirm
    EXPECT_FALSE(q.finished);
}
