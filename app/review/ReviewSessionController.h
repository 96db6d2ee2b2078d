// The review session over the category screen: the due cards one by one. A card shows its
// prompt (a listening card plays its clip first); the learner recalls it or types it, reveals
// the answer (a typed Korean answer is compared and a wrong one shows where it differs, syllable
// by syllable) and rates it Again, Hard, Good or Easy. A card rated Again comes back later in the
// session until it is right once. Keys: 1-4 rate, Space reveals (then plays the clip again),
// Enter reveals and then goes on as Good, Esc leaves (asking first once half the cards are done).
// The same screen reviews a quiz's mistakes: each wrong item with its right answer and
// explanation first, then a retry of only those.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/review/CardFaces.h"
#include "app/review/ReviewSession.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/media/AudioPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace review {

class ReviewSessionController : public engine::ComponentOf<ReviewSessionController> {
public:
    // ---- Set by the layout.
    engine::Handle<engine::Node> panel;  // the whole session, hidden while closed
    engine::Handle<engine::ui::Text> title, counter, hint, prompt, answer, difference, note;
    engine::Handle<engine::ui::Image> picture;  // where the typed answer's difference would be
    engine::Handle<engine::ui::InputField> typed;
    engine::Handle<engine::Node> typedBox, revealButton, nextButton, ratings, playButton;
    engine::Handle<engine::Node> askLeave, done;
    engine::Handle<engine::ui::Text> doneText, doneButton;
    engine::Handle<engine::AudioPlayer> player;
    // Told when the session closes (the category screen counts its due cards again).
    std::function<void()> onClosed;

    /// Opens the session with the cards due now; says so when there are none.
    void Open();
    /// Opens the mistakes review of a quiz: the cards of the items answered wrong.
    void OpenMistakes(std::vector<std::string> cardIds);
    bool isOpen() const;
    /// A message over the screen with one button (the deck found damaged and started anew).
    void ShowNotice(const std::string& text);

    void OnReveal();
    void OnRate(int rating);  // 1..4
    void OnNext();            // the mistakes' first pass: the next mistake
    void OnPlay();
    void OnLeave();      // the close button or Esc
    void OnStopLeave();  // "stop" in the question
    void OnStay();       // "keep going"
    void OnClose();      // the last panel's button

    const ReviewSession* session() const { return session_ ? &*session_ : nullptr; }
    bool revealed() const { return revealed_; }

protected:
    void update() override;

private:
    void begin(std::vector<ReviewCard> cards);
    void showCard();
    void showDone();
    void showScreen(bool on);
    void close();
    std::int64_t now();

    std::optional<ReviewSession> session_;
    std::optional<DeckContent> content_;
    std::optional<CardFace> face_;
    bool revealed_ = false;
    bool mistakes_ = false;    // reviewing a quiz's mistakes: nothing is written to the deck
    bool explaining_ = false;  // the mistakes' first pass: answers shown, not asked
    std::vector<ReviewCard> retry_;
};

}  // namespace review
