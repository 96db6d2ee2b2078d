// The review deck of the learner in front of the app: the program makes one for its run (bound,
// as the record store is) and the study screens add what the learner meets and answers to the
// deck of the identity signed in at that moment (GlobalState::gAuth), opened at first use and
// opened anew when the identity changes. Times are the device clock's civil seconds, so the
// deck's days begin at the learner's midnight. Without a bound deck (a screen under test) the
// calls do nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/review/ReviewStore.h"

namespace review {

class ReviewDeck {
public:
    /// `recordFolder` is RecordStore::folder(). One deck at a time (std::logic_error otherwise).
    explicit ReviewDeck(std::filesystem::path recordFolder);
    ~ReviewDeck();
    ReviewDeck(const ReviewDeck&) = delete;
    ReviewDeck& operator=(const ReviewDeck&) = delete;

    /// The deck of this run; null when there is none.
    static ReviewDeck* bound();

    /// The store of the current identity; null before there is one or when it cannot be opened.
    ReviewStore* current();
    /// True once after the current identity's database was found damaged and rebuilt.
    bool takeRebuiltNotice();

private:
    std::filesystem::path recordFolder_;
    std::filesystem::path openFile_;
    std::unique_ptr<ReviewStore> store_;
    bool noticePending_ = false;
};

/// A word or expression shown in the word step: its two cards join the deck.
void meetWord(int category, int chapter, const std::string& word, std::int64_t now);
/// A grammar point shown in the grammar step.
void meetGrammar(int category, int chapter, const std::string& form, std::int64_t now);
/// A quiz item answered: right is a Good review, wrong a failed one (a lapse of a learned card).
/// Returns the item's card id (also without a deck: the quiz lists its mistakes by it).
std::string answerQuizItem(int category, int chapter, const std::string& quizType, const std::string& key, bool right,
                           std::int64_t now);

}  // namespace review
