#include "engine/text/LineBreakRules.h"

#include <algorithm>
#include <iterator>

namespace engine::text {
namespace {

// Punctuation that belongs to the character before it.
constexpr char32_t kNoBreakBefore[] = {
    U'!', U')', U',', U'.', U':', U';', U'?', U']', U'}', U'»',
    U'’', U'”', U'…', U'、', U'。', U'〉', U'》', U'」', U'』', U'】', U'〕', U'〗', U'〙',
    U'〜', U'ー', U'・', U'！', U'）', U'，', U'．', U'：', U'；', U'？', U'］', U'｝', U'～',
};
// Punctuation that belongs to the character after it.
constexpr char32_t kNoBreakAfter[] = {
    U'(', U'[', U'{', U'«', U'‘', U'“', U'〈', U'《', U'「', U'『', U'【', U'〔', U'〖', U'〘',
    U'（', U'［', U'｛',
};

bool contains(const char32_t* begin, const char32_t* end, char32_t cp) {
    return std::find(begin, end, cp) != end;
}

} // namespace

bool isBreakingSpace(char32_t cp) {
    return cp == U' ' || cp == U'\t' || cp == 0x3000 || cp == 0x200B || (cp >= 0x2000 && cp <= 0x200A && cp != 0x2007);
}

bool breaksAnywhere(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x2FDF)     // CJK radicals
        || (cp >= 0x3001 && cp <= 0x303F)     // CJK symbols and punctuation
        || (cp >= 0x3040 && cp <= 0x30FF)     // kana
        || (cp >= 0x3400 && cp <= 0x4DBF)     // Han extension A
        || (cp >= 0x4E00 && cp <= 0x9FFF)     // Han
        || (cp >= 0xF900 && cp <= 0xFAFF)     // Han compatibility
        || (cp >= 0xFF01 && cp <= 0xFF60)     // full-width forms
        || (cp >= 0x20000 && cp <= 0x3FFFF);  // Han supplementary planes
}

bool canBreakBetween(char32_t before, char32_t after) {
    if (!breaksAnywhere(before) && !breaksAnywhere(after)) return false;
    if (contains(std::begin(kNoBreakBefore), std::end(kNoBreakBefore), after)) return false;
    if (contains(std::begin(kNoBreakAfter), std::end(kNoBreakAfter), before)) return false;
    return true;
}

} // namespace engine::text
