/*
 * Cuts an answers text at its stars by searching on from just behind the last one found.
 */
#include "app/content/AnswerList.h"

#include <string_view>

std::vector<std::string> SplitAnswers(const std::string& answers) {
    static constexpr std::string_view kStar = "\u2605";
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at = answers.find(kStar); at != std::string::npos; at = answers.find(kStar, from)) {
        parts.push_back(answers.substr(from, at - from));
        from = at + kStar.size();
    }
    // The rest after the last star; without a star this is the whole text, as one piece.
    parts.push_back(answers.substr(from));
    return parts;
}
