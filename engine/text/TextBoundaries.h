// Where text may be broken, by the Unicode rules rather than by hand: line-break opportunities
// (UAX #14, through libunibreak) for wrapping, and user-perceived characters (grapheme clusters,
// UAX #29, through utf8proc) for every cut that shortens a text, so that no cut ever splits a
// syllable with its marks, an emoji sequence or a flag.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace engine::text {

// For each byte of `utf8`: whether a line may break right after it (true at the last byte of a
// character before which a break is allowed or required). `out` is replaced.
void lineBreaksAfter(std::string_view utf8, std::vector<char>& out);

// Byte offsets where grapheme clusters begin, the end of the text included (0 and size()).
std::vector<std::size_t> graphemeBoundaries(std::string_view utf8);

// The byte length of the longest prefix made of whole grapheme clusters that takes at most
// `maxUnits` UTF-16 code units (the length the app counts for names).
std::size_t prefixWithinUtf16Units(std::string_view utf8, std::size_t maxUnits);

// The byte offset where the last grapheme cluster begins (0 for an empty text).
std::size_t lastGraphemeStart(std::string_view utf8);

// UTF-16 code units of the text.
std::size_t utf16Length(std::string_view utf8);

}  // namespace engine::text
