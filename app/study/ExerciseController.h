// The quiz screen of three study steps: the warm-up quiz (PriorLearn), the true/false step (OX)
// and the chapter's final quiz (Synthesis). Questions one after another, each with an explanation
// (picture, text with bold passages, a sound that starts by itself, or none) and an answer panel
// (numbered choices or O and X). Confirm gives the verdict by sound; in the warm-up and true/false
// steps a wrong answer shakes the screen and vibrates the device; the final quiz scores out of
// 100, keeps the best score and ends with a success or failure dialog.
//
// After a confirmed answer the screen pauses 1000 ms: the engine's input is held (touches and keys
// are dropped) while frames, sound and drawing go on, then the next question comes.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/content/LanguageTables.h"
#include "app/state/ExerciseDataArray.h"
#include "app/state/Progress.h"
#include "app/state/UtilGUILang.h"
#include "app/study/AnswerFeedback.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/media/AudioPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ExerciseItem;
class ModalController;

class ExerciseController : public engine::ComponentOf<ExerciseController> {
public:
    // The pitch of the choice rows. The original layout's rows were 60 of its units; at our
    // 1080-unit reference that would be a third of a finger, so a row is one touch target tall.
    static constexpr float kItemHeight = 132;
    static constexpr double kPauseSeconds = 1.0;
    static constexpr int kPassMark = 70;

    struct Dictionary {
        std::string key;
        engine::Handle<engine::Node> value;
    };
    struct TopObjects {
        engine::Handle<engine::Node> _object;
        engine::Handle<engine::Node> content;
        engine::Handle<engine::ui::Text> _txtDescription;
        engine::Handle<engine::ui::Image> _imgDescription;
        engine::Handle<engine::ui::Image> _txtExample;  // holds a text widget
        engine::Handle<engine::ui::Text> _txtSymbol;
        engine::Handle<engine::Node> soundBox;       // carries the explanation's audio player
        engine::Handle<engine::Node> soundProgress;  // a filled image
    };
    struct BottomObjects {
        engine::Handle<engine::Node> _object;
        engine::Handle<engine::Node> _contentTextBox, StatementBox, btnAnswer;
        engine::Handle<engine::Node> MultipleContent;
        engine::Handle<engine::Node> OXContent;   // "BtnO", "BtnX", each with "On"
        engine::Handle<engine::Node> btnAnswer2;  // the choice template
        engine::Handle<engine::Node> _btnContinue;
        engine::Handle<engine::Node> _btnConfirm;  // child "Text"
        engine::Handle<engine::Node> _btnConfirmDisabled;
        engine::Handle<engine::Node> _symbolMark;
        engine::Handle<engine::Node> txtStatement;
        engine::Handle<engine::Node> multipleChoice;  // child "BtnAnswerList" in the choices' scroll view
        engine::Handle<engine::Node> ProtectWell;
    };

    // Takes the current chapter's rows of the quiz tables of the learner's language (read once a
    // run); a table that cannot be read is logged and left empty.
    void LoadContent(engine::Engine& engine);

    // ---- Inputs set by the screen layout (the tables by LoadContent).
    engine::Handle<engine::Node> finishSticker;
    engine::Handle<engine::Node> finishMistakes;  // "Review mistakes" under the sticker
    engine::Handle<engine::Node> bgWrongAnswer;
    engine::Handle<engine::Node> synthesisFailed;                // "ScoreBox/FailScore"
    engine::Handle<engine::Node> synthesisSuccess;               // "ScoreBox/SuccessScore"
    ExerciseTables exercise;                                     // Exercise_KOR ... Exercise_VNM
    std::array<engine::Handle<engine::AudioPlayer>, 2> OXSound;  // right, wrong
    std::vector<Dictionary> _quizType;
    TopObjects topObjects;
    BottomObjects bottomObjects;
    // Shown instead of the quiz when the chapter has no question for this step.
    engine::Handle<engine::Node> emptyNotice;
    // The right answer and the explanation after a wrong one.
    AnswerFeedback feedback;

    // ---- State.
    std::string location;
    std::shared_ptr<Progress> progress;  // the current record (a stand-in when there is none)
    ExerciseDataArray exerciseDataArray;
    std::map<std::string, engine::Handle<engine::Node>> _quizDic;
    std::vector<engine::Handle<ExerciseItem>> listExerciseItem;
    int _currentIndex = 0;
    int _totalExercise = 0;
    std::string currentAnswer;
    std::string currentExplanation;  // the question's `statement`, shown after a wrong answer
    int currentAnswerIdx = -1;
    bool isCurrentAnswer = false;
    bool isAnswer = false;
    bool isShaky = true;
    int wrongCount = 0;
    int synthesisScore = 0;
    int rightAnswers = 0;  // of the final quiz
    std::string fileName;
    engine::Handle<engine::AudioPlayer> audioSourse;
    bool isPlay = false;
    float fTime = 0;
    engine::Handle<ModalController> modal;
    engine::Handle<engine::Node> go;
    engine::Handle<UtilGUILang> utilGUILang;
    bool finished = false;  // the end of the quiz was reached
    // The review cards of the questions whose first answer was wrong, for "Review mistakes".
    std::vector<std::string> mistakeCards;

    // Bound to the layout's buttons.
    void OnTouchBtnConfirm();
    void OnTouchBtnContinue();
    void OnTouchBtnOX(const std::string& value);
    void OnTouchPlaySound();
    void OnStropWordSound();

    void SetExerciseInfo();
    void SetExerciseTopInfo(const ExerciseData& sheetData);
    void SetExerciseBottomInfo(const ExerciseData& sheetData);
    void MakeStatement(const ExerciseData& sheetData);
    void MakeOX(const ExerciseData& sheetData);
    engine::Node* MakeNewAnswerItem(int idx, const std::string& text);
    void OnAnwerMarking(const std::string& answer);
    void DisabledBtnConfirm();
    void OnShowBtnContinue();
    void ClearItems();
    void ResultQuizHandler();
    void OnGetSound();
    void SetSynthesisInfo();
    engine::Routine onShaky();
    engine::Routine OnPlaySound();

    // "{" and "}" around a passage make it bold.
    static std::string BoldMarks(std::string text);
    // A final-quiz score as shown and stored: above 97 counts as 100.
    static int RoundedScore(int score) { return score > 97 ? 100 : score; }
    // The final score of `points` (100 / total whole points for each right answer, as the quiz
    // counts them) when `right` of `total` answers were right: rounded as above, and 100 whenever
    // every answer was right, which the whole points alone miss for six or eight questions (96).
    static int FinalScore(int points, int right, int total) {
        return total > 0 && right == total ? 100 : RoundedScore(points);
    }
    // Keeps the better of the stored and the new score under "category_chapter"; equal replaces.
    static void StoreBestScore(Progress& progress, int score);
    // Whether the pause after a confirmed answer is running.
    bool paused() const { return pausing_; }

protected:
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void pauseThenNext();
    void showVerdictMark(bool right);
    void showWrongAnswerFeedback();
    engine::Node* answerNode(const std::string& answer) const;
    void holdInput(bool held);
    std::string langText(const std::string& key, const char* fallback) const;

    bool pausing_ = false;
    std::vector<std::string> choices_;  // the current question's choices, in order
    std::string markedAnswer_;
    // The question (its number from 1) whose first answer went into the review deck: retries of
    // a warm-up or true/false question are not reviews of their own.
    int deckAnswered_ = 0;
    // "Review mistakes" in a result dialog's content, shown after a quiz with mistakes.
    void showMistakesRow(engine::Node& content);
};
