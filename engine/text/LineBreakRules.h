// Where a line may break inside a run of text without spaces. Latin, Cyrillic, Vietnamese and
// Korean break only at spaces; Han ideographs and kana may break between any two characters, except
// that closing punctuation never starts a line and opening punctuation never ends one.
#pragma once

namespace engine::text {

// Spaces are where word-wrapping breaks and are not counted at the end of a line.
bool isBreakingSpace(char32_t cp);

// Characters of scripts written without spaces, between which a line may break.
bool breaksAnywhere(char32_t cp);

// May a line break between `before` and `after` (neither a space)?
bool canBreakBetween(char32_t before, char32_t after);

} // namespace engine::text
