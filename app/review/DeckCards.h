// The cards of the review deck made from the course tables: a word or expression in both
// directions, a grammar point as its model sentence with the form blanked, a quiz item as itself.
// Card ids are stable across table languages (they name the Korean side), so a learner who
// changes language keeps the deck.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/review/ReviewStore.h"

namespace review {

std::string wordCardId(int category, int chapter, std::string_view word, CardKind direction);
std::string grammarCardId(int category, int chapter, std::string_view form);
/// `quizType` is the table's "PriorLearn", "OX" or "Synthesis"; `key` names the item in its step
/// (the quiz screen uses its place, 1 for the first question).
std::string quizCardId(int category, int chapter, std::string_view quizType, std::string_view key);

/// The card's kind from its id; empty for an id of no card.
std::optional<CardKind> kindOfCardId(std::string_view id);

struct BlankedSentence {
    std::string prompt;  // the sentence with the marked form as "＿＿"
    std::string answer;  // the marked form
};

/// A model sentence whose grammar form is marked "[...]" ("저는 이 팀에서 [일합니다].").
/// Empty when nothing is marked.
std::optional<BlankedSentence> blankMarkedForm(std::string_view sentence);

}  // namespace review
