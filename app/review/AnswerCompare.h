// Typed answers against the expected text, as a learner's keyboard gives them: both are brought
// to NFC with spaces and punctuation dropped (and Latin letters case-folded), then aligned
// syllable by syllable (one code point each: a Hangul syllable, or a jamo left uncomposed), so
// that a wrong answer can show where it differs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace review {

/// NFC, case-folded, without spaces, punctuation or control characters. Ill-formed UTF-8 gives "".
std::string normaliseAnswer(std::string_view text);

struct AnswerPiece {
    enum class Kind { Same, Wrong, Missing, Extra };
    Kind kind = Kind::Same;
    std::string expected;  // empty for Extra
    std::string typed;     // empty for Missing
    // For a Wrong Hangul syllable against a Hangul syllable: which parts differ (1 initial
    // consonant, 2 vowel, 4 final consonant), so that 은/는 or 가/개 can be named.
    int jamoDiffer = 0;
};

struct AnswerComparison {
    bool correct = false;
    // Both sides' syllables differ this many times (insertions, deletions, substitutions).
    int distance = 0;
    // One wrong, missing or extra syllable in an answer of four or more, or none but the case.
    bool near = false;
    std::vector<AnswerPiece> pieces;
};

AnswerComparison compareAnswer(std::string_view expected, std::string_view typed);

}  // namespace review
