/*
 * Builds the text ids that identify review cards, reads the kind back from them, and cuts the
 * marked form out of an example sentence. An id is kind, category, chapter and a free remainder
 * joined by colons. The remainder comes last because it may hold colons itself, as quiz ids do.
 */
#include "app/review/DeckCards.h"

namespace review {

namespace {

std::string join(std::string_view kind, int category, int chapter, std::string_view rest) {
    return std::string(kind) + ":" + std::to_string(category) + ":" + std::to_string(chapter) + ":" + std::string(rest);
}

}  // namespace

std::string wordCardId(int category, int chapter, std::string_view word, CardKind direction) {
    return join(direction == CardKind::MeaningToWord ? "word-back" : "word", category, chapter, word);
}

std::string grammarCardId(int category, int chapter, std::string_view form) {
    return join("grammar", category, chapter, form);
}

std::string quizCardId(int category, int chapter, std::string_view quizType, std::string_view key) {
    return join("quiz", category, chapter, std::string(quizType) + ":" + std::string(key));
}

// Looks only at the text before the first colon; the numbers and remainder aren't checked.
std::optional<CardKind> kindOfCardId(std::string_view id) {
    const auto colon = id.find(':');
    const std::string_view kind = id.substr(0, colon);
    if (colon == std::string_view::npos) return std::nullopt;
    if (kind == "word") return CardKind::WordToMeaning;
    if (kind == "word-back") return CardKind::MeaningToWord;
    if (kind == "grammar") return CardKind::Grammar;
    if (kind == "quiz") return CardKind::Quiz;
    return std::nullopt;
}

// "밥을 [먹고] 자요" gives the answer "먹고" and the prompt "밥을 ＿＿ 자요". Only the first mark is blanked,
// and the blank has a fixed width whatever the answer's length. An unclosed or empty mark gives
// nothing.
std::optional<BlankedSentence> blankMarkedForm(std::string_view sentence) {
    const auto open = sentence.find('[');
    const auto close = open == std::string_view::npos ? open : sentence.find(']', open + 1);
    if (close == std::string_view::npos || close == open + 1) { return std::nullopt; }
    BlankedSentence blanked;
    blanked.answer = std::string(sentence.substr(open + 1, close - open - 1));
    blanked.prompt = std::string(sentence.substr(0, open)) + "\uFF3F\uFF3F" + std::string(sentence.substr(close + 1));
    // Other marks in the sentence are shown without their brackets.
    std::string prompt;
    for (const char c : blanked.prompt) {
        if (c != '[' && c != ']') prompt += c;
    }
    blanked.prompt = prompt;
    return blanked;
}

}  // namespace review
