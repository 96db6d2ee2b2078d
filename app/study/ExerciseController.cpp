/*
 * Runs the quiz of one study step, question by question, and closes it with a result. start()
 * builds the question list, SetExerciseInfo() puts a question on screen, OnAnwerMarking() records
 * the learner's pick and OnTouchBtnConfirm() judges it. From there the way leads through a timed
 * pause or the Continue button to the next question, or to ResultQuizHandler() after the last.
 * `location` decides how wrong answers and scores are treated, and _currentIndex, already advanced
 * while a question is shown, ties the parts together.
 */
#include "app/study/ExerciseController.h"

#include "app/content/AnswerList.h"
#include "app/study/NodeVisibility.h"

#include "app/navigation/ModalController.h"
#include "app/navigation/NodeNames.h"
#include "app/navigation/UtilHeaderController.h"
#include "app/review/ReviewDeck.h"
#include "app/state/GlobalState.h"
#include "app/state/StorageError.h"
#include "app/state/StudyTables.h"
#include "app/state/UtilLocalStorage.h"
#include "app/study/CompleteStudyController.h"
#include "app/study/ExerciseItem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"
#include "engine/media/MediaLibrary.h"
#include "engine/platform/Vibrator.h"
#include "engine/tween/RectTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace {

engine::ui::Text* textOf(engine::Node* node) { return node ? node->getComponent<engine::ui::Text>() : nullptr; }

std::string trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    std::size_t from = 0, to = text.size();
    while (from < to && blank(text[from])) ++from;
    while (to > from && blank(text[to - 1])) --to;
    return std::string(text.substr(from, to - from));
}

// The search resumes behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty: an empty one is found at every position and the loop
// would not end.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

void scrollToTop(engine::Node* inside) {
    if (!inside) return;
    if (auto* scroll = inside->getComponentInParent<engine::ui::ScrollRect>()) scroll->setVerticalNormalizedPosition(1);
}

}  // namespace

// Each brace is replaced on its own, without looking for its partner, so the table texts have to
// pair them.
std::string ExerciseController::BoldMarks(std::string text) {
    replaceAll(text, "{", "<b>");
    replaceAll(text, "}", "</b>");
    return text;
}

// Keeps the highest score per chapter under a key such as "1_3" for category 1, chapter 3; an
// unset number leaves its side of the key empty. With 80 stored, a 60 changes nothing and a 90
// replaces it. The list is created on the first score.
void ExerciseController::StoreBestScore(Progress& record, int score) {
    if (!record.SynthesisList) record.SynthesisList.emplace();
    auto number = [](const std::optional<std::int32_t>& value) {
        return value ? std::to_string(*value) : std::string();
    };
    const std::string key = number(record.Category) + "_" + number(record.Chapter);
    auto& list = *record.SynthesisList;
    const auto found = list.find(key);
    if (found == list.end())
        list.emplace(key, score);
    else if (score >= found->second)
        found->second = score;
}

// The fallback covers both a missing translation and a call made before start() has added
// utilGUILang.
std::string ExerciseController::langText(const std::string& key, const char* fallback) const {
    std::string text = utilGUILang ? utilGUILang->GetLangText(key) : std::string();
    return text.empty() ? std::string(fallback) : text;
}

// start() builds the question list from `exercise`, so the tables have to be loaded before it
// runs.
void ExerciseController::LoadContent(engine::Engine& engine) {
    exercise = ChapterExerciseTables(engine, GlobalState::LearnerLanguage());
}

void ExerciseController::start() {
    // Without a current progress record a substitute is made for this screen: the Synthesis step
    // of the first TRAVEL chapter. It is not written back to GlobalState::gProgress here.
    progress = GlobalState::gProgress;
    if (!progress) {
        progress = std::make_shared<Progress>();
        progress->Location = static_cast<int>(LOCATION::Synthesis);
        progress->Category = static_cast<int>(CATEGORY::TRAVEL);
        progress->Chapter = 1;
    }
    // The names set here are compared as text throughout the class and also go into the review
    // card. Another Location leaves `location` as it was.
    switch (static_cast<LOCATION>(progress->Location.value_or(0))) {
        case LOCATION::PriorLearn: location = "PriorLearn"; break;
        case LOCATION::OX: location = "OX"; break;
        case LOCATION::Synthesis: location = "Synthesis"; break;
        default: break;
    }
    _currentIndex = 0;
    const LANGCODE lang = GlobalState::LearnerLanguage();
    exerciseDataArray = MakeExerciseDataArray(exercise, lang);
    _totalExercise = static_cast<int>(exerciseDataArray.dataArray.size());
    for (const Dictionary& pair : _quizType) _quizDic.emplace(pair.key, pair.value);

    // A chapter without questions for this step says so instead of an empty quiz.
    const bool empty = _totalExercise == 0;
    show(emptyNotice, empty);
    show(topObjects._object, !empty);
    show(bottomObjects._object, !empty);
    if (empty) engine::Log::warning("ExerciseController: no " + location + " question for this chapter");
    SetExerciseInfo();

    // langText() reads through this component, so it has to exist before the labels below are set.
    // SetExerciseInfo() above can run earlier because it asks for no interface text.
    utilGUILang = node().addComponent<UtilGUILang>().handle<UtilGUILang>();
    if (location == "OX") {
        engine::Node* labelNode = bottomObjects._btnConfirm ? bottomObjects._btnConfirm->find(nodes::Text) : nullptr;
        // The layout's own interface text ("n_confirm") must not overwrite this one when it starts.
        if (auto* own = labelNode ? labelNode->getComponent<UtilGUILang>() : nullptr) own->setEnabled(false);
        if (engine::ui::Text* label = textOf(labelNode)) label->setText(langText("n_proceed", "계속진행"));
        // The greyed look over it says the same: one button, one label.
        engine::Node* greyed =
            bottomObjects._btnConfirmDisabled ? bottomObjects._btnConfirmDisabled->find(nodes::Text) : nullptr;
        if (auto* own = greyed ? greyed->getComponent<UtilGUILang>() : nullptr) own->setEnabled(false);
        if (engine::ui::Text* label = textOf(greyed)) label->setText(langText("n_proceed", "계속진행"));
    }

    auto& scenes = engine().scenes();
    if (engine::Node* box = scenes.findByName(nodes::CompleteStudyBox, engine::IncludeInactive::Yes))
        CompleteStudyController::Load(*box);
    if (engine::Node* head = scenes.findByName(nodes::Head, engine::IncludeInactive::Yes))
        UtilHeaderController::Show(*head);
    go = node().createChild(nodes::ModalControllerHolder).handle();
}

// Leaving during the pause between questions must not keep the input held for whatever screen
// follows.
void ExerciseController::onDestroy() { holdInput(false); }

void ExerciseController::holdInput(bool held) {
    // Only this screen's own hold is let go: a hold it never took is left alone.
    if (held == pausing_) return;
    pausing_ = held;
    engine().input().setHeld(held);
}

// While this runs _currentIndex is the zero-based place of the question being built; the increment
// at the end turns it into the number of the question on screen. For the first of five it is 0 in
// here and 1 afterwards. Past the last question the call only stops the sound.
void ExerciseController::SetExerciseInfo() {
    if (audioSourse) audioSourse->stop();
    if (_currentIndex >= _totalExercise) return;
    wrongCount = 0;
    isCurrentAnswer = false;
    DisabledBtnConfirm();
    const ExerciseData& data = exerciseDataArray.dataArray[_currentIndex];
    feedback.Clear(bottomObjects._object.get());
    markedAnswer_.clear();
    // The top part goes first: it writes the whole description text, and MakeOX() then appends the
    // O/X question to it. The other way round the appended line would be overwritten.
    SetExerciseTopInfo(data);
    SetExerciseBottomInfo(data);
    // Set after the panels are built, so MakeStatement() compares the choices with data.answer;
    // currentAnswer still belongs to the previous question at that point.
    currentAnswer = data.answer;
    currentExplanation = data.statement;
    ++_currentIndex;
}

// isCurrentAnswer means that some answer has been marked, right or wrong; whether it is right is
// isAnswer. OnTouchBtnConfirm() tests the same flag, so the greyed look and the refusal of a touch
// agree.
void ExerciseController::DisabledBtnConfirm() { show(bottomObjects._btnConfirmDisabled, !isCurrentAnswer); }

// Hides all optional parts first, then turns on the one the question's explaintype asks for, so
// nothing of the previous question stays visible. An unlisted explaintype shows the description
// alone.
void ExerciseController::SetExerciseTopInfo(const ExerciseData& data) {
    const int n = _currentIndex + 1;
    auto& top = topObjects;
    show(bottomObjects._symbolMark, false);
    std::string question = "<b>" + data.description + "</b>";
    if (top._txtSymbol) top._txtSymbol->setText("Q" + std::to_string(n));
    if (top._imgDescription) top._imgDescription->node().setActive(false);
    if (top._txtExample) top._txtExample->node().setActive(false);
    show(top.soundBox, false);
    auto* content = top.content ? engine::ui::RectTransform::of(*top.content) : nullptr;
    if (content) content->setSizeDelta({0, 0});

    if (data.explaintype == "IMAGE") {
        // fileName has two uses: here the picture's name, such as "2_3_" followed by the table's
        // file name for category 2, chapter 3; for a SOUND question the name OnGetSound() loads.
        fileName = std::to_string(data.category) + "_" + std::to_string(data.chapter) + "_" + data.filename;
        question += "\n" + BoldMarks(data.explain);
        if (top._imgDescription) {
            top._imgDescription->node().setActive(true);
            top._imgDescription->setPicture(
                engine::MediaLibrary::of(engine()).loadPicture("Images/Quiz/Ex/" + fileName));
        }
        if (content && top._txtDescription)
            content->setSizeDelta({0, engine::ui::RectTransform::required(top._txtDescription->node()).size().y});
        if (top._object) scrollToTop(top.content ? &*top.content : nullptr);
    } else if (data.explaintype == "TEXT") {
        if (top._txtExample) {
            engine::Node& box = top._txtExample->node();
            box.setActive(true);
            if (auto* text = box.getComponentInChildren<engine::ui::Text>(engine::IncludeInactive::Yes)) {
                text->setText(BoldMarks(data.explain));
                auto& rect = engine::ui::RectTransform::required(box);
                // The box follows its text: a preferred height of 240 makes it 340 high, while the
                // width stays.
                rect.setSizeDelta({rect.sizeDelta().x, text->preferredHeight() + 100});
            }
        }
    } else if (data.explaintype == "SOUND") {
        // The name has to be set before OnStropWordSound(), which loads the clip through
        // OnGetSound(). That call also cancels the pending timed calls, so the delayed start is
        // scheduled after it; scheduled before, it would be cancelled at once.
        fileName = data.filename;
        show(top.soundBox, true);
        OnStropWordSound();
        invoke("OnTouchPlaySound", 1.0, [this] { OnTouchPlaySound(); });
    }
    // Written last because the IMAGE case adds the explanation to the question text.
    if (top._txtDescription) top._txtDescription->setText(question);
}

// All panels are hidden first, so a question without an answertype, or with one that has no panel,
// shows none. Panels of other types are shown but not filled here.
void ExerciseController::SetExerciseBottomInfo(const ExerciseData& data) {
    for (auto& [key, panel] : _quizDic) show(panel, false);
    if (data.answertype.empty()) return;
    const auto found = _quizDic.find(data.answertype);
    if (found == _quizDic.end()) {
        engine::Log::error("ExerciseController: no answer panel for the answer type \"" + data.answertype + "\"");
        return;
    }
    show(found->second, true);
    if (data.answertype == "SELECTION")
        MakeStatement(data);
    else if (data.answertype == "OX")
        MakeOX(data);
}

// Builds one numbered row per choice. With parts "a", "b", "c" and the answer "b",
// currentAnswerIdx becomes 1 and the row reads "2. b". The comparison is exact, without trimming;
// if no part matches, the index stays -1 and no row can be pointed out as the right one. choices_
// and listExerciseItem are later read with the same index, so they must keep the same order.
void ExerciseController::MakeStatement(const ExerciseData& data) {
    currentAnswerIdx = -1;
    const std::vector<std::string> parts = SplitAnswers(data.answers);
    choices_ = parts;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i] == data.answer) currentAnswerIdx = static_cast<int>(i);
        if (engine::Node* item = MakeNewAnswerItem(static_cast<int>(i), parts[i]))
            if (auto* component = item->getComponent<ExerciseItem>())
                listExerciseItem.push_back(component->handle<ExerciseItem>());
    }
    if (engine::ui::Text* statement = textOf(bottomObjects.txtStatement ? &*bottomObjects.txtStatement : nullptr))
        statement->setText("");
    // The rows are placed by hand in MakeNewAnswerItem(), each one kItemHeight lower than the
    // last, so the container's height has to be set to match: four choices need four times
    // kItemHeight.
    const float height = kItemHeight * static_cast<float>(parts.size());
    if (engine::Node* container = engine().scenes().findByName(nodes::MultipleContent, engine::IncludeInactive::Yes)) {
        auto& rect = engine::ui::RectTransform::required(*container);
        rect.setSizeDelta({rect.sizeDelta().x, height});
        // The scroll content around the list takes the list's drawn height.
        if (engine::Node* list = container->parent())
            if (auto* outer = engine::ui::RectTransform::of(*list); outer && list->name() == nodes::BtnAnswerList)
                outer->setSizeDelta({outer->sizeDelta().x, height * rect.localScale().y});
    }
    if (bottomObjects.multipleChoice) scrollToTop(bottomObjects.multipleChoice->find(nodes::BtnAnswerList));
}

engine::Node* ExerciseController::MakeNewAnswerItem(int idx, const std::string& text) {
    if (!bottomObjects.btnAnswer2 || !bottomObjects.MultipleContent) {
        engine::Log::error("ExerciseController: no choice template or container");
        return nullptr;
    }
    engine::Node& item = engine().instantiate(*bottomObjects.btnAnswer2, &*bottomObjects.MultipleContent);
    item.setName("Answer" + std::to_string(idx + 1));
    if (auto* rect = engine::ui::RectTransform::of(item))
        rect->setAnchoredPosition({0, -kItemHeight * static_cast<float>(idx)});
    if (engine::ui::Text* label = textOf(item.find(nodes::Text))) label->setText(std::to_string(idx + 1) + ". " + text);
    if (auto* component = item.getComponent<ExerciseItem>()) component->SetIndex(idx);
    if (auto* button = item.getComponent<engine::ui::Button>()) {
        engine::Handle<ExerciseController> screen = handle<ExerciseController>();
        engine::Handle<engine::Node> self = item.handle();
        // The listener outlives this call, so it holds handles, tested on each click, in place of
        // references, and its own copy of the text.
        button->onClick().addListener([screen, self, text] {
            if (!screen || !self) return;
            screen->OnAnwerMarking(text);
            // Child 1 is switched on for all rows and then off for the touched one, so an earlier
            // pick loses its marked look. Rows with fewer than two children are passed over.
            for (engine::Node* other : screen->engine().scenes().findAllWithTag(ExerciseItem::kTag))
                if (other->childCount() > 1) other->child(1).setActive(true);
            if (self->childCount() > 1) self->child(1).setActive(false);
        });
    }
    return &item;
}

// Relies on SetExerciseTopInfo() having written the description for this question, since it reads
// the text back and extends it.
void ExerciseController::MakeOX(const ExerciseData& data) {
    const int n = _currentIndex + 1;
    if (topObjects._txtSymbol) topObjects._txtSymbol->setText("Q" + std::to_string(n));
    if (topObjects._txtDescription)
        topObjects._txtDescription->setText(topObjects._txtDescription->text() + "\n" + data.question);
    if (engine::ui::Text* statement = textOf(bottomObjects.txtStatement ? &*bottomObjects.txtStatement : nullptr))
        statement->setText("");
}

void ExerciseController::OnTouchBtnOX(const std::string& value) {
    if (value == "O") {
        showChild(bottomObjects.OXContent, nodes::BtnOOnPath, true);
        showChild(bottomObjects.OXContent, nodes::BtnXOnPath, false);
    } else if (value == "X") {
        showChild(bottomObjects.OXContent, nodes::BtnOOnPath, false);
        showChild(bottomObjects.OXContent, nodes::BtnXOnPath, true);
    }
    OnAnwerMarking(value);
}

// May be called any number of times before Confirm; the last pick counts. Surrounding blanks are
// ignored in the comparison, so "O " matches "O". markedAnswer_ keeps the text untrimmed because
// answerNode() looks it up among choices_ by exact match.
void ExerciseController::OnAnwerMarking(const std::string& answer) {
    if (!isCurrentAnswer) {
        isCurrentAnswer = true;
        DisabledBtnConfirm();
    }
    isAnswer = trimmed(answer) == trimmed(currentAnswer);
    markedAnswer_ = answer;
    feedback.OnMarked(answerNode(answer));
}

// An empty listExerciseItem is taken to mean an O/X question, whose button is found by its name
// prefix plus the letter. Otherwise the choice text leads to the row with the same index. The
// result is null when nothing fits, for instance when no choice has that text.
engine::Node* ExerciseController::answerNode(const std::string& answer) const {
    if (listExerciseItem.empty()) {
        const std::string value = trimmed(answer);
        return bottomObjects.OXContent && (value == "O" || value == "X")
                   ? bottomObjects.OXContent->find(nodes::OXButtonPrefix + value)
                   : nullptr;
    }
    for (std::size_t i = 0; i < choices_.size() && i < listExerciseItem.size(); ++i)
        if (choices_[i] == answer && listExerciseItem[i]) return &listExerciseItem[i]->node();
    return nullptr;
}

void ExerciseController::showWrongAnswerFeedback() {
    // What the learner reads as the right answer: the numbered row, or O or X.
    std::string answer = trimmed(currentAnswer);
    engine::Node* right = nullptr;
    // The list, not currentAnswerIdx, tells the two kinds of question apart: MakeOX() does not
    // reset the index, so it may still hold the value of an earlier choice question. For index 1
    // the learner reads "2. " and the second choice; without a valid index the table's answer text
    // is shown and no row is pointed out.
    if (!listExerciseItem.empty()) {
        if (currentAnswerIdx >= 0 && currentAnswerIdx < static_cast<int>(choices_.size())) {
            answer = std::to_string(currentAnswerIdx + 1) + ". " + choices_[currentAnswerIdx];
            if (currentAnswerIdx < static_cast<int>(listExerciseItem.size()) && listExerciseItem[currentAnswerIdx])
                right = &listExerciseItem[currentAnswerIdx]->node();
        }
    } else {
        right = answerNode(currentAnswer);
    }
    feedback.ShowWrong(answerNode(markedAnswer_), right, langText("n_right_answer", "정답"), answer,
                       currentExplanation);
    // The note closes the question card's column: scrolled into view.
    if (topObjects._object)
        if (auto* scroll = topObjects._object->getComponentInChildren<engine::ui::ScrollRect>())
            scroll->setVerticalNormalizedPosition(0);
}

// Nothing happens without a marked answer, during the pause between questions or after the result.
// In Synthesis a question gets one try. In the other steps a wrong answer leaves the question open
// until the third counted mistake.
void ExerciseController::OnTouchBtnConfirm() {
    if (!isCurrentAnswer || pausing_ || finished) return;
    // Only the first Confirm of a question reaches the review deck. If question 3 is answered
    // wrong and then right, the deck gets the wrong answer and the retry is skipped, because
    // deckAnswered_ is already 3.
    if (_currentIndex > 0 && _currentIndex <= _totalExercise && deckAnswered_ != _currentIndex) {
        deckAnswered_ = _currentIndex;
        // A question is known by its place in its step: most have neither file nor question text,
        // and the place is the same in every language's table.
        const ExerciseData& data = exerciseDataArray.dataArray[static_cast<std::size_t>(_currentIndex - 1)];
        const std::string card =
            review::answerQuizItem(data.category, data.chapter, location, std::to_string(_currentIndex), isAnswer,
                                   engine().clock().now().civilSeconds());
        if (!isAnswer) mistakeCards.push_back(card);
    }
    for (const auto& player : OXSound)
        if (player) player->stop();
    // OXSound holds the sound for a right answer at 0 and for a wrong one at 1. Both are stopped
    // first so that a quick retry does not play one over the other.
    if (const auto& verdict = OXSound[isAnswer ? 0 : 1]) verdict->play();
    showVerdictMark(isAnswer);
    if (!isAnswer) showWrongAnswerFeedback();

    if (location == "Synthesis") {
        if (!isAnswer) {
            OnShowBtnContinue();
            return;
        }
        // Whole-number division drops the remainder: with seven questions each right answer adds
        // 14, and all seven make 98. The count of right answers is kept as well and goes into
        // FinalScore() at the end.
        synthesisScore += 100 / _totalExercise;
        ++rightAnswers;
    } else {
        // isShaky is true while no shake is running, so a wrong Confirm during a shake neither
        // counts nor starts another.
        if (!isAnswer && isShaky) {
            ++wrongCount;
            startRoutine(onShaky());
            engine::Vibrator::of(engine()).vibrate();
        }
        // The third counted mistake ends the question: PriorLearn waits for the Continue button,
        // the other step falls through to the pause and moves on by itself. The first and second
        // return here and leave the question as it is.
        if (wrongCount == 3) {
            if (location == "PriorLearn") {
                OnShowBtnContinue();
                return;
            }
        } else if (!isAnswer) {
            engine::Log::info("현재 점수 : " + std::to_string(synthesisScore));
            return;
        }
    }
    pauseThenNext();
}

void ExerciseController::pauseThenNext() {
    holdInput(true);
    // A routine, not a timed call: the explanation sound cancels the screen's timed calls.
    startRoutine([](ExerciseController* self) -> engine::Routine {
        // The routine gets the controller as a parameter, which is copied into the coroutine's
        // frame. A captured `this` would live in the lambda object, which is gone by the time the
        // wait ends.
        co_await engine::WaitSeconds{kPauseSeconds};
        self->holdInput(false);
        // Has to come before SetExerciseInfo(): it destroys all nodes with the answer tag, and
        // would take the next question's rows too if they were already made.
        self->ClearItems();
        if (self->_currentIndex < self->_totalExercise)
            self->SetExerciseInfo();
        else
            self->ResultQuizHandler();
        engine::Log::info("현재 점수 : " + std::to_string(self->synthesisScore));
    }(this));
}

// The point marks the right row of a choice question. An O/X question has an empty
// listExerciseItem, so the range test skips it even when currentAnswerIdx is left from an earlier
// question.
void ExerciseController::OnShowBtnContinue() {
    show(bottomObjects._btnContinue, true);
    show(bottomObjects.ProtectWell, true);
    if (currentAnswerIdx >= 0 && currentAnswerIdx < static_cast<int>(listExerciseItem.size()))
        if (const auto& item = listExerciseItem[currentAnswerIdx])
            if (engine::Node* point = item->node().find(nodes::Point)) point->setActive(true);
}

// On the last question _currentIndex already equals _totalExercise, five of five for example, so
// the result is shown first; SetExerciseInfo() then stops the sound and returns without building
// anything.
void ExerciseController::OnTouchBtnContinue() {
    if (_currentIndex >= _totalExercise) ResultQuizHandler();
    ClearItems();
    SetExerciseInfo();
    show(bottomObjects.ProtectWell, false);
    show(bottomObjects._btnContinue, false);
}

// Clearing listExerciseItem is more than tidying up: the empty list is how answerNode() recognises
// an O/X question, so rows left in it would send the next O/X answer to the wrong lookup.
void ExerciseController::ClearItems() {
    isAnswer = false;
    feedback.Clear(bottomObjects._object.get());
    for (engine::Node* item : engine().scenes().findAllWithTag(ExerciseItem::kTag)) item->destroy();
    showChild(bottomObjects.OXContent, nodes::BtnOOnPath, false);
    showChild(bottomObjects.OXContent, nodes::BtnXOnPath, false);
    listExerciseItem.clear();
}

// Adds the same share as OnTouchBtnConfirm() does, so calling both for one answer would count it
// twice.
void ExerciseController::SetSynthesisInfo() {
    if (isAnswer && _totalExercise > 0) {
        synthesisScore += 100 / _totalExercise;
        ++rightAnswers;
    }
}

void ExerciseController::showMistakesRow(engine::Node& content) {
    engine::Node* button = content.findDescendant(nodes::ReviewMistakesButton);
    engine::Node* row = button ? button->parent() : nullptr;
    const bool any = !mistakeCards.empty();
    // The row's active state also records whether the dialog's height includes it. Returning when
    // nothing changes keeps the height from growing again on a repeated call. With a dialog of 600
    // and a row of 80, switching on gives 680 and switching off gives 600 again.
    if (!row || row->activeSelf() == any) return;
    row->setActive(any);
    // The dialog grows by the row while it shows.
    auto* rect = engine::ui::RectTransform::of(content);
    auto* rowRect = engine::ui::RectTransform::of(*row);
    if (rect && rowRect)
        rect->setSizeDelta({rect->sizeDelta().x, rect->sizeDelta().y + (any ? 1.0f : -1.0f) * rowRect->sizeDelta().y});
}

void ExerciseController::ResultQuizHandler() {
    // Set before anything else, so a second call cannot store the score or open a dialog again;
    // OnTouchBtnConfirm() checks it too.
    if (finished) return;
    finished = true;
    show(topObjects._object, false);
    show(bottomObjects._btnConfirm, false);
    show(bottomObjects._btnConfirmDisabled, false);
    show(bottomObjects.OXContent, false);
    // The other steps have no score: they go straight to the sticker, the mistakes entry if there
    // are any, and the completion panel.
    if (location != "Synthesis") {
        show(finishSticker, true);
        show(finishMistakes, !mistakeCards.empty());
        CompleteStudyController::Show();
        return;
    }
    // Replaces the running sum before it is stored, tested against the pass mark and shown, so all
    // three use the same number.
    synthesisScore = FinalScore(synthesisScore, rightAnswers, _totalExercise);
    // The score and the next step the completion panel moves to below reach the disk in one save,
    // when this ends: a stop between two saves kept the score with the step one behind.
    const UtilLocalStorage::SaveTogether together;
    StoreBestScore(*progress, synthesisScore);
    UtilLocalStorage::SaveProgress();
    engine::Node* canvas = engine().scenes().findByName(nodes::Canvas);
    // A score equal to kPassMark passes.
    const bool passed = synthesisScore >= kPassMark;
    const engine::Handle<engine::Node>& content = passed ? synthesisSuccess : synthesisFailed;
    if (content) showMistakesRow(*content);
    if (content)
        if (engine::ui::Text* score = textOf(content->find(passed ? nodes::SuccessScorePath : nodes::FailScorePath)))
            score->setText(std::to_string(synthesisScore));
    if (canvas && content) {
        modal = passed ? ModalController::CreateModal(*canvas, *content, langText("n_quiz_success", "달성 성공"), false,
                                                      true, true)
                       : ModalController::CreateModal(*canvas, *content, langText("n_quiz_fail", "달성 실패"), false,
                                                      false, false);
        if (modal) modal->OnShow();
    }
    // A failed try gets its dialog and its stored score, but neither the completion panel nor the
    // sticker.
    if (passed) {
        // The result dialog is read first; the panel opens as it closes.
        CompleteStudyController::Show(PanelOpening::AfterDialogs);
        show(finishSticker, true);
    }
}

void ExerciseController::showVerdictMark(bool right) {
    // The sound's picture: a mark by the question number until the next question (or, for a
    // wrong answer the learner may retry, until the shake ends).
    if (!bottomObjects._symbolMark) return;
    // The picture is changed before the mark is made visible, so the previous verdict does not
    // appear for a moment.
    if (auto* image = bottomObjects._symbolMark->getComponent<engine::ui::Image>())
        image->setPicture(engine::MediaLibrary::of(engine()).loadPicture(right ? "Images/Quiz/verdict_right"
                                                                               : "Images/Quiz/verdict_wrong"));
    bottomObjects._symbolMark->setActive(true);
}

// Keeps isShaky false from start to end, which is how OnTouchBtnConfirm() knows that a shake is
// running.
engine::Routine ExerciseController::onShaky() {
    isShaky = false;
    show(bgWrongAnswer, true);
    for (const auto& area : {topObjects._object, bottomObjects._object})
        if (area)
            if (auto* rect = engine::ui::RectTransform::of(*area))
                engine::shakeAnchoredPosition(*rect, 0.2, 5, 4, 0, true, true, engine::Ease::OutExpo);
    co_await engine::WaitSeconds{0.3};
    show(bgWrongAnswer, false);
    // Still on the question and free to answer again: the wrong mark goes with the shake.
    const bool continueShown = bottomObjects._btnContinue && bottomObjects._btnContinue->activeSelf();
    // If a right answer is confirmed during the 0.3 seconds, pausing_ is set and the mark on
    // screen is already the new one, so it must stay.
    if (!pausing_ && !continueShown) show(bottomObjects._symbolMark, false);
    isShaky = true;
}

// Points audioSourse at the sound box's player and gives it the clip for fileName, unless it
// already has that clip. If the clip or the box is missing, audioSourse keeps its previous value.
void ExerciseController::OnGetSound() {
    auto clip = engine::MediaLibrary::of(engine()).loadSound("Sounds/Quiz/" + fileName);
    if (!clip || !topObjects.soundBox) return;
    if (auto* player = topObjects.soundBox->getComponent<engine::AudioPlayer>()) {
        audioSourse = player->handle<engine::AudioPlayer>();
        if (player->clip() != clip) player->setClip(std::move(clip));
    }
}

void ExerciseController::OnStropWordSound() {
    isPlay = false;
    fTime = 0;
    if (topObjects.soundProgress)
        if (auto* fill = topObjects.soundProgress->getComponent<engine::ui::Image>()) fill->setFillAmount(0);
    // Removes a pending delayed start as well as the call that resets the player at the clip's
    // end.
    cancelAllInvokes();
    // Comes before the stop because on the first call audioSourse is not set until the player has
    // been looked up.
    OnGetSound();
    if (audioSourse) audioSourse->stop();
}

void ExerciseController::OnTouchPlaySound() {
    OnStropWordSound();
    startRoutine(OnPlaySound());
}

// The timed call resets the player when the clip is over. The old one is cancelled first: if a
// 4-second clip is replayed after 3 seconds, the earlier call would stop the new playback 1 second
// in. Without a clip the length is 0 and the reset is due at once.
engine::Routine ExerciseController::OnPlaySound() {
    cancelAllInvokes();
    OnGetSound();
    double length = 0;
    if (audioSourse && audioSourse->clip()) {
        audioSourse->play();
        isPlay = true;
        length = audioSourse->clipLength();
    }
    invoke("OnStropWordSound", length, [this] { OnStropWordSound(); });
    co_await engine::WaitSeconds{length + 1};
}

// fTime is the played share of the clip, not seconds: for a 5-second clip a frame of 0.1 seconds
// adds 0.02. The length test avoids a division by zero, and OnStropWordSound() ends the progress
// by clearing isPlay.
void ExerciseController::update() {
    if (!isPlay || !audioSourse) return;
    const double length = audioSourse->clipLength();
    if (length <= 0) return;
    fTime += static_cast<float>(engine().time().deltaTime() / length);
    if (topObjects.soundProgress)
        if (auto* fill = topObjects.soundProgress->getComponent<engine::ui::Image>()) fill->setFillAmount(fTime);
}
