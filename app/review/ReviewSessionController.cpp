/*
 * Runs the review screen as a small state machine over a ReviewSession. begin() drops cards
 * without content and starts the session; showCard() then draws the front card, OnReveal()
 * uncovers its answer, and OnRate() moves the session on and returns to showCard() until no card
 * is left. A session of mistakes goes through this twice, first with the answers open and then as
 * a test, and writes nothing to the deck. Buttons and keys end in the same handlers, which check
 * the state themselves.
 */
#include "app/review/ReviewSessionController.h"

#include "app/review/AnswerCompare.h"
#include "app/review/CountText.h"
#include "app/review/ReviewDeck.h"
#include "app/state/GlobalState.h"
#include "app/state/UtilGUILang.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/media/MediaLibrary.h"

namespace review {

namespace {

constexpr int maxCardsPerSession = 100;

void show(const engine::Handle<engine::Node>& node, bool on) {
    if (node) node->setActive(on);
}

void setText(const engine::Handle<engine::ui::Text>& text, const std::string& value) {
    if (text) text->setText(value);
}

// Two lines: what was typed, wrong and extra syllables in red; the answer, the syllables the
// learner missed or got wrong in green.
std::string differenceMarkup(const AnswerComparison& comparison) {
    std::string typedLine;
    std::string rightLine;
    for (const auto& piece : comparison.pieces) {
        switch (piece.kind) {
            case AnswerPiece::Kind::Same:
                typedLine += piece.typed;
                rightLine += piece.expected;
                break;
            case AnswerPiece::Kind::Wrong:
                typedLine += "<color=#C42B2F><b>" + piece.typed + "</b></color>";
                rightLine += "<color=#197A42><b>" + piece.expected + "</b></color>";
                break;
            // The underscore marks the gap in the typed line, while the syllable itself appears
            // only in the line below.
            case AnswerPiece::Kind::Missing:
                typedLine += "<color=#C42B2F>_</color>";
                rightLine += "<color=#197A42><b>" + piece.expected + "</b></color>";
                break;
            // Has no counterpart in the right answer, so that line gets nothing.
            case AnswerPiece::Kind::Extra: typedLine += "<color=#C42B2F><b>" + piece.typed + "</b></color>"; break;
        }
    }
    return GUITextOr("n_review_your_answer", "입력한 답") + "  " + typedLine + "\n" +
           GUITextOr("n_review_right_answer", "정답") + "  " + rightLine;
}

}  // namespace

std::int64_t ReviewSessionController::now() { return engine().clock().now().civilSeconds(); }

bool ReviewSessionController::isOpen() const { return panel && panel->activeSelf(); }

void ReviewSessionController::Open() {
    mistakes_ = false;
    explaining_ = false;
    std::vector<ReviewCard> cards;
    // Without a deck or store the list stays empty, and begin() goes straight to the closing
    // message.
    if (ReviewDeck* deck = ReviewDeck::bound())
        if (ReviewStore* store = deck->current()) cards = store->dueCards(now(), maxCardsPerSession);
    setText(title, GUITextOr("n_review", "복습"));
    begin(std::move(cards));
}

void ReviewSessionController::OpenMistakes(std::vector<std::string> cardIds) {
    mistakes_ = true;
    explaining_ = true;
    std::vector<ReviewCard> cards;
    for (auto& id : cardIds) {
        ReviewCard card;
        // Kind and id are enough here: the face is looked up by id, and the memory fields matter
        // only to the deck, which this session does not write.
        card.kind = CardKind::Quiz;
        card.id = std::move(id);
        cards.push_back(std::move(card));
    }
    // Copied before begin() takes the cards, because the second pass starts from this list.
    retry_ = cards;
    setText(title, GUITextOr("n_review_mistakes", "틀린 문제 복습"));
    begin(std::move(cards));
}

void ReviewSessionController::begin(std::vector<ReviewCard> cards) {
    const LANGCODE lang = GlobalState::LearnerLanguage();
    // Loaded for each session, so a change of the learner's language takes effect at the next one.
    content_ = loadDeckContent(engine(), lang);
    // Cards whose entry left the tables are skipped, not shown blank.
    std::vector<ReviewCard> shown;
    for (auto& card : cards) {
        if (faceOf(card.id, *content_, lang))
            shown.push_back(std::move(card));
        else
            engine::Log::warning("Review: no table entry for card " + card.id);
    }
    session_.emplace(std::move(shown));
    show(panel, true);
    // Must come before the card or the closing message is drawn: it switches on all the panel's
    // parts, and those two then hide what they do not need.
    showScreen(true);
    // An empty session ends here and not in showCard(), which in a mistakes session would start
    // the second pass.
    if (session_->finished()) {
        showDone();
        return;
    }
    show(done, false);
    showCard();
}

void ReviewSessionController::showCard() {
    const ReviewCard* card = session_ ? session_->current() : nullptr;
    if (!card) {
        if (mistakes_ && explaining_) {
            // The mistakes have been shown with their answers: now only those again.
            explaining_ = false;
            // The flag is cleared first, so the call below either shows a card or ends the session
            // and cannot come back here.
            session_.emplace(retry_);
            showCard();
            return;
        }
        showDone();
        return;
    }
    const LANGCODE lang = GlobalState::LearnerLanguage();
    face_ = faceOf(card->id, *content_, lang);
    revealed_ = false;
    // Counts cards done, not ratings given: after Again on the first of 5 cards the next one still
    // reads "1 / 5".
    setText(counter, std::to_string(session_->done() + 1) + " / " + std::to_string(session_->total()));
    setText(hint, face_->hint);
    setText(prompt, face_->prompt);
    setText(answer, face_->answer);
    setText(note, face_->note);
    setText(difference, "");
    if (answer) answer->node().setActive(explaining_);
    if (note) note->node().setActive(explaining_);
    if (difference) difference->node().setActive(false);
    if (picture) {
        // No picture, or one that fails to load, gives null, which hides the node and also clears
        // the previous card's picture.
        auto shown = face_->picture.empty() ? nullptr : engine::MediaLibrary::of(engine()).loadPicture(face_->picture);
        picture->node().setActive(shown != nullptr);
        picture->setPicture(std::move(shown));
    }
    if (typed) typed->setTextWithoutNotify("");
    show(typedBox, face_->typed && !explaining_);
    show(revealButton, !explaining_);
    show(nextButton, explaining_);
    show(ratings, false);
    show(playButton, !face_->sound.empty());
    // Counts as revealed, so Return moves to the next mistake and Space repeats the sound.
    if (explaining_) revealed_ = true;
    if (!face_->sound.empty()) OnPlay();
}

void ReviewSessionController::OnPlay() {
    if (!face_ || face_->sound.empty() || !player) return;
    if (auto clip = engine::MediaLibrary::of(engine()).loadSound(face_->sound)) {
        player->stop();
        player->setClip(std::move(clip));
        player->play();
    }
}

void ReviewSessionController::ShowNotice(const std::string& text) {
    // With no session and no face the reveal and rating handlers return early, so only closing the
    // notice has an effect.
    session_.reset();
    face_.reset();
    show(panel, true);
    showScreen(false);  // the message alone, over the screen behind
    show(done, true);
    setText(doneText, text);
    setText(doneButton, GUITextOr("n_confirm", "확인"));
}

void ReviewSessionController::showScreen(bool on) {
    if (!panel) return;
    if (auto* face = panel->getComponent<engine::ui::Image>()) face->setEnabled(on);
    for (std::size_t i = 0; i < panel->childCount(); ++i) {
        engine::Node& part = panel->child(i);
        // The closing message is left alone because the callers set it themselves.
        if (&part != done.get()) part.setActive(on);
    }
    // Comes after the loop, which may just have switched the question on along with the other
    // parts.
    show(askLeave, false);
}

void ReviewSessionController::OnReveal() {
    // A second press, or one after the last card, does nothing.
    if (!face_ || revealed_ || !session_ || session_->finished()) return;
    revealed_ = true;
    if (answer) answer->node().setActive(true);
    if (note) note->node().setActive(!face_->note.empty());
    const std::string attempt = typed ? typed->text() : std::string();
    // An answer that is blank after normalising is not compared, so a learner who typed nothing
    // sees the answer without a line of errors.
    if (face_->typed && !normaliseAnswer(attempt).empty()) {
        const AnswerComparison comparison = compareAnswer(face_->answer, attempt);
        setText(difference, comparison.correct
                                ? "<color=#197A42><b>" + GUITextOr("n_review_correct", "정답이에요!") + "</b></color>"
                                : differenceMarkup(comparison));
        if (difference) difference->node().setActive(true);
    }
    // Ends typing, because update() ignores the rating keys while the field has the focus.
    if (typed && typed->isFocused()) typed->deactivateInputField(engine::ui::KeyboardStatus::Done);
    show(revealButton, false);
    show(ratings, true);
}

void ReviewSessionController::OnRate(int rating) {
    Rating r{};
    if (!session_ || !face_ || !ratingFromInt(rating, r)) return;
    if (explaining_) {
        // Good takes each mistake off the queue at once, whatever rating came in, so the first
        // pass shows each one a single time.
        session_->rate(Rating::Good);  // the first pass only shows each mistake
        showCard();
        return;
    }
    // A rating counts only once the answer has been seen; number keys pressed earlier are ignored.
    if (!revealed_) return;
    // A copy, because rate() takes the card out of the queue and current()'s pointer would no
    // longer be valid for the lines below.
    const ReviewCard card = *session_->current();
    // rate() stands first in the condition because it must run in a mistakes session too;
    // otherwise the same card would stay in front.
    if (session_->rate(r) && !mistakes_)
        if (ReviewDeck* deck = ReviewDeck::bound())
            if (ReviewStore* store = deck->current()) store->answer(card.id, card.kind, now(), r);
    showCard();
}

void ReviewSessionController::OnNext() {
    if (explaining_) OnRate(static_cast<int>(Rating::Good));
}

void ReviewSessionController::OnLeave() {
    if (!isOpen()) return;
    // Leaving again while the question is open answers it with "stay", so pressing Back twice does
    // not end the session.
    if (askLeave && askLeave->activeSelf()) {
        OnStay();
        return;
    }
    // With 10 cards, leaving after 5 asks and after 4 closes at once. A finished session does not
    // ask.
    if (session_ && session_->halfDone() && !mistakes_) {
        show(askLeave, true);
        return;
    }
    close();
}

void ReviewSessionController::OnStopLeave() { close(); }

void ReviewSessionController::OnStay() { show(askLeave, false); }

void ReviewSessionController::OnClose() { close(); }

void ReviewSessionController::showDone() {
    show(ratings, false);
    show(nextButton, false);
    show(revealButton, false);
    show(typedBox, false);
    show(done, true);
    setText(doneButton, GUITextOr("n_exit", "나가기"));
    // The number of cards, not of answers: 12 cards with 3 of them repeated still read 12.
    const int reviewed = session_ ? session_->total() : 0;
    setText(doneText, reviewed == 0
                          ? GUITextOr("n_review_nothing_due", "지금 복습할 카드가 없어요.")
                          : withCount(GUITextOr("n_review_done", "복습 완료! {n}장을 복습했어요."), reviewed));
}

// Nothing needs saving here, since OnRate() writes each first rating as it is given.
void ReviewSessionController::close() {
    if (player) player->stop();
    session_.reset();
    face_.reset();
    show(panel, false);
    // Called last, when the panel is hidden and the session gone, so the callback meets a closed
    // screen and may open it again.
    if (onClosed) onClosed();
}

void ReviewSessionController::update() {
    if (!isOpen()) return;
    engine::Input& input = engine().input();
    // Keys typed into the answer field are its own.
    const bool typing = typed && typed->isFocused();
    // Goes through a copy, so that consuming a key or closing the screen inside the loop cannot
    // disturb it.
    for (const engine::Key key : std::vector<engine::Key>(input.keysDown())) {
        switch (key) {
            case engine::Key::Back:
                // The screen behind must not see it (its back key would leave the screen).
                input.consumeKey(engine::Key::Back);
                // While typing, Back is still taken from the screen behind but does not leave the
                // review.
                if (!typing) OnLeave();
                break;
            case engine::Key::Return:
            case engine::Key::KeypadEnter:
                // One key leads through the whole card: it reveals the answer, even from within
                // the text field, then rates it Good, and at the end closes the message.
                if (done && done->activeSelf())
                    OnClose();
                else if (!revealed_)
                    OnReveal();
                else if (!typing)
                    OnRate(static_cast<int>(Rating::Good));
                break;
            case engine::Key::Space:
                // In the answer field a space is part of the text.
                if (typing) break;
                if (!revealed_)
                    OnReveal();
                else
                    OnPlay();
                break;
            case engine::Key::Digit1:
            case engine::Key::Digit2:
            case engine::Key::Digit3:
            case engine::Key::Digit4:
                // Relies on the four digit keys having consecutive values: Digit3 gives 1 + 2 = 3,
                // which is Good. The keys are off while the leave question is open, so a card
                // behind it is not rated.
                if (!typing && !(askLeave && askLeave->activeSelf()))
                    OnRate(1 + static_cast<int>(key) - static_cast<int>(engine::Key::Digit1));
                break;
            default: break;
        }
    }
}

}  // namespace review
