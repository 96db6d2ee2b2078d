/*
 * Holds one open store for the signed-in identity and routes the study screens' events into it.
 * The free functions reach the deck through the pointer the constructor sets and the destructor
 * clears, and current() compares file paths to notice a change of identity. An event that finds no
 * store is dropped.
 */
#include "app/review/ReviewDeck.h"

#include <stdexcept>

#include "app/review/DeckCards.h"
#include "app/review/DeckFile.h"
#include "app/state/GlobalState.h"

namespace review {

namespace {

ReviewDeck*& boundDeck() {
    static ReviewDeck* deck = nullptr;
    return deck;
}

ReviewStore* currentStore() {
    ReviewDeck* deck = ReviewDeck::bound();
    return deck ? deck->current() : nullptr;
}

}  // namespace

ReviewDeck::ReviewDeck(std::filesystem::path recordFolder) : recordFolder_(std::move(recordFolder)) {
    // A throwing constructor runs no destructor, so the deck bound first stays bound.
    if (boundDeck() != nullptr) throw std::logic_error("a review deck is already bound");
    boundDeck() = this;
}

ReviewDeck::~ReviewDeck() {
    if (boundDeck() == this) boundDeck() = nullptr;
}

ReviewDeck* ReviewDeck::bound() { return boundDeck(); }

ReviewStore* ReviewDeck::current() {
    const auto& auth = GlobalState::gAuth;
    if (!auth) return nullptr;
    const auto file = deckFile(recordFolder_, auth->type, auth->userId);
    // A failed open leaves the store null, so the next call tries again. When the identity changes
    // the old store is destroyed, so callers must fetch the pointer anew for each use and not keep
    // it.
    if (!store_ || file != openFile_) {
        store_ = ReviewStore::open(file);
        openFile_ = file;
        // Set again at each open, so an untaken notice does not carry over to another identity.
        noticePending_ = store_ && store_->rebuilt();
    }
    return store_.get();
}

bool ReviewDeck::takeRebuiltNotice() {
    const bool pending = noticePending_;
    noticePending_ = false;
    return pending;
}

void meetWord(int category, int chapter, const std::string& word, std::int64_t now) {
    if (ReviewStore* store = currentStore(); store && !word.empty()) {
        store->meet(wordCardId(category, chapter, word, CardKind::WordToMeaning), CardKind::WordToMeaning, now);
        store->meet(wordCardId(category, chapter, word, CardKind::MeaningToWord), CardKind::MeaningToWord, now);
    }
}

void meetGrammar(int category, int chapter, const std::string& form, std::int64_t now) {
    if (ReviewStore* store = currentStore(); store && !form.empty()) {
        store->meet(grammarCardId(category, chapter, form), CardKind::Grammar, now);
    }
}

std::string answerQuizItem(int category, int chapter, const std::string& quizType, const std::string& key, bool right,
                           std::int64_t now) {
    // Made before the store is looked up, so the caller gets an id in every case; an empty key
    // only keeps the answer out of the deck.
    const std::string id = quizCardId(category, chapter, quizType, key);
    if (ReviewStore* store = currentStore(); store && !key.empty())
        store->answer(id, CardKind::Quiz, now, right ? Rating::Good : Rating::Again);
    return id;
}

}  // namespace review
