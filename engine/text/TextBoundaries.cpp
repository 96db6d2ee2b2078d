#include "engine/text/TextBoundaries.h"

#include <linebreak.h>
#include <utf8proc.h>

#include <mutex>

#include "engine/text/Utf8.h"

namespace engine::text {
namespace {

bool isHangul(char32_t cp) {
    return (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F) ||
           (cp >= 0xA960 && cp <= 0xA97F) || (cp >= 0xD7B0 && cp <= 0xD7FF);
}

bool isIdeographic(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x2FDF) || (cp >= 0x3040 && cp <= 0x30FF) || (cp >= 0x3400 && cp <= 0x4DBF) ||
           (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0x20000 && cp <= 0x3FFFF);
}

// Letters, digits and marks outside the ideographic scripts.
bool isWordCharacter(char32_t cp) {
    if (isIdeographic(cp)) return false;
    switch (utf8proc_category(static_cast<utf8proc_int32_t>(cp))) {
        case UTF8PROC_CATEGORY_LU:
        case UTF8PROC_CATEGORY_LL:
        case UTF8PROC_CATEGORY_LT:
        case UTF8PROC_CATEGORY_LM:
        case UTF8PROC_CATEGORY_LO:
        case UTF8PROC_CATEGORY_MN:
        case UTF8PROC_CATEGORY_MC:
        case UTF8PROC_CATEGORY_ME:
        case UTF8PROC_CATEGORY_ND:
        case UTF8PROC_CATEGORY_NL:
        case UTF8PROC_CATEGORY_NO: return true;
        default: return false;
    }
}

// Debian's libunibreak aborts on two kinds of code point, so neither ever reaches it: a regional
// indicator (the letters of a flag), whose class its pair table was extended for while its checks
// were not, and U+FFFF, its own end-of-text mark. A flag breaks as an ideograph does (before and
// after it, not before closing punctuation); a break between its two letters is ruled out with
// the other breaks inside a grapheme cluster. U+FFFF, a noncharacter, counts as the replacement
// character.
utf32_t libraryCodePoint(char32_t cp) {
    if (cp >= 0x1F1E6 && cp <= 0x1F1FF) return 0x4E00;
    if (cp == 0xFFFF) return kReplacementCharacter;
    return cp;
}

void initialiseOnce() {
    static std::once_flag once;
    std::call_once(once, [] { init_linebreak(); });
}

}  // namespace

void lineBreaksAfter(std::string_view utf8, std::vector<char>& out) {
    out.assign(utf8.size(), 0);
    if (utf8.empty()) return;
    initialiseOnce();
    // The rules see code points decoded here, as the rest of the text engine decodes them (a
    // damaged byte is U+FFFD), so that no byte sequence reaches the library's own decoder.
    thread_local std::vector<utf32_t> codePoints;
    thread_local std::vector<std::size_t> lastBytes;
    thread_local std::vector<char> classes;
    codePoints.clear();
    lastBytes.clear();
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        codePoints.push_back(libraryCodePoint(decodeUtf8(utf8, pos)));
        lastBytes.push_back(pos - 1);
    }
    classes.resize(codePoints.size());
    // The language only tunes quotation marks; the app's texts mix languages freely.
    set_linebreaks_utf32(codePoints.data(), codePoints.size(), nullptr, classes.data());
    for (std::size_t i = 0; i < codePoints.size(); ++i)
        out[lastBytes[i]] = classes[i] == LINEBREAK_ALLOWBREAK || classes[i] == LINEBREAK_MUSTBREAK;
    // A line never breaks inside a user-perceived character: not between a flag's two letters,
    // inside an emoji sequence joined by ZWJ, before a skin tone or a combining mark.
    const std::vector<std::size_t> bounds = graphemeBoundaries(utf8);
    std::size_t next = 1;
    for (std::size_t i = 0; i + 1 < utf8.size(); ++i) {
        while (bounds[next] < i + 1) ++next;
        if (bounds[next] != i + 1) out[i] = 0;
    }
    // Korean is set in words, as the app's texts are written: the rules' default lets a line break
    // between any two syllables, or between "3" and "월". Tailored here as the rules allow: no
    // break inside a run of word characters that holds Hangul.
    pos = 0;
    char32_t previous = 0;
    while (pos < utf8.size()) {
        const std::size_t start = pos;
        const char32_t cp = decodeUtf8(utf8, pos);
        if (start > 0 && out[start - 1] && (isHangul(previous) || isHangul(cp)) && isWordCharacter(previous) &&
            isWordCharacter(cp))
            out[start - 1] = 0;
        previous = cp;
    }
    // libunibreak always allows a break after the very end; no line follows it.
    out.back() = 0;
}

std::vector<std::size_t> graphemeBoundaries(std::string_view utf8) {
    std::vector<std::size_t> bounds{0};
    utf8proc_int32_t previous = -1, state = 0;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t start = pos;
        // Decoded as for layout and line breaking, so that all three see the same characters.
        const auto cp = static_cast<utf8proc_int32_t>(decodeUtf8(utf8, pos));
        if (previous >= 0 && utf8proc_grapheme_break_stateful(previous, cp, &state)) bounds.push_back(start);
        previous = cp;
    }
    if (bounds.back() != utf8.size()) bounds.push_back(utf8.size());
    return bounds;
}

std::size_t utf16Length(std::string_view utf8) {
    std::size_t units = 0, pos = 0;
    while (pos < utf8.size()) units += decodeUtf8(utf8, pos) > 0xFFFF ? 2 : 1;
    return units;
}

std::size_t prefixWithinUtf16Units(std::string_view utf8, std::size_t maxUnits) {
    const std::vector<std::size_t> bounds = graphemeBoundaries(utf8);
    std::size_t units = 0, fits = 0;
    for (std::size_t i = 1; i < bounds.size(); ++i) {
        units += utf16Length(utf8.substr(bounds[i - 1], bounds[i] - bounds[i - 1]));
        if (units > maxUnits) break;
        fits = bounds[i];
    }
    return fits;
}

std::size_t lastGraphemeStart(std::string_view utf8) {
    const std::vector<std::size_t> bounds = graphemeBoundaries(utf8);
    return bounds.size() >= 2 ? bounds[bounds.size() - 2] : 0;
}

}  // namespace engine::text
