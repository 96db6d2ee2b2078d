// UTF-8 decoding for the text engine: one code point at a time, invalid bytes read as U+FFFD so a
// damaged string still lays out.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::text {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the code point starting at `pos` and advances `pos` past it (at least one byte).
char32_t decodeUtf8(std::string_view text, std::size_t& pos);

// The code point that ends just before `end` (end > 0), for looking back across a boundary.
char32_t previousCodePoint(std::string_view text, std::size_t end);

void appendUtf8(std::string& out, char32_t codepoint);

}  // namespace engine::text
