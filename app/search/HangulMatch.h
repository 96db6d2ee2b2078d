// Matching a query in its Korean search form against an entry's, as a learner types with an input
// method. Besides prefixes and substrings of the text:
// - a query of initial consonants alone matches the syllables' initials (ㅊㄱ finds 출근,
//   ㅎㄱㅇ finds 한국어);
// - the query's last letter may still be in composition: a last syllable without a final
//   consonant matches a syllable that adds one or whose vowel it begins (그 in 출그 matches 근;
//   고 matches 과), its final consonant may be the start of the next syllable (한 matches 하나;
//   춝 matches 출근), and a lone consonant matches any syllable that starts with it (한ㄱ finds
//   한국어).
// Exact is the whole text with nothing left in composition.
#pragma once

#include <string>

#include "app/search/MatchKind.h"

// The initial consonants of a Korean search form: each syllable as its conjoining initial
// (U+1100...), every other code point as itself.
std::u32string hangulInitials(const std::u32string& text);

// Whether `query` is made of initial consonants alone, and then its conjoining initials.
bool initialsQuery(const std::u32string& query, std::u32string& initials);

// `text` and `initials` (hangulInitials(text)) against `query`; `queryInitials` is set when the
// query is made of initials alone (initialsQuery).
MatchKind matchHangul(const std::u32string& text, const std::u32string& initials, const std::u32string& query,
                      const std::u32string* queryInitials);
