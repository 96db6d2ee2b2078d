/*
 * Turns table cells and queries into the forms that are compared, and table markup into plain
 * text. The Korean form keeps only letters and digits, lower-cased, while the folded form for
 * meanings drops case and diacritics but keeps words and punctuation apart. Entries and queries
 * must go through the same function, or equal texts would no longer match.
 */
#include "app/search/SearchText.h"

#include <cstdlib>
#include <memory>

#include <utf8proc.h>

namespace {

// utf8proc_map allocates its result with malloc, so it has to go back through free, not delete.
struct FreeDeleter {
    void operator()(utf8proc_uint8_t* p) const { std::free(p); }
};

// `text` mapped by utf8proc with `options`; invalid UTF-8 gives the empty text (a table cell or a
// query is never worth a failure).
std::string mapped(std::string_view text, int options) {
    utf8proc_uint8_t* out = nullptr;
    const utf8proc_ssize_t length =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()), static_cast<utf8proc_ssize_t>(text.size()),
                     &out, static_cast<utf8proc_option_t>(options));
    // Takes ownership before the checks, so every return releases the buffer.
    std::unique_ptr<utf8proc_uint8_t, FreeDeleter> owned(out);
    if (length < 0 || !out) return {};
    return std::string(reinterpret_cast<const char*>(out), static_cast<std::size_t>(length));
}

bool isLetterOrDigit(utf8proc_int32_t c) {
    switch (utf8proc_category(c)) {
        case UTF8PROC_CATEGORY_LU:
        case UTF8PROC_CATEGORY_LL:
        case UTF8PROC_CATEGORY_LT:
        case UTF8PROC_CATEGORY_LM:
        case UTF8PROC_CATEGORY_LO:
        case UTF8PROC_CATEGORY_ND:
        case UTF8PROC_CATEGORY_NL:
        case UTF8PROC_CATEGORY_NO: return true;
        default: return false;
    }
}

}  // namespace

// Spaces and punctuation vanish, so spacing never decides a match: "TV, 보다!" becomes "tv보다".
std::u32string koreanSearchForm(std::string_view utf8) {
    // Composed first: an input method may hand over a syllable as its conjoining letters.
    const std::string composed = mapped(utf8, UTF8PROC_STABLE | UTF8PROC_COMPOSE);
    std::u32string out;
    out.reserve(composed.size() / 2);
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(composed.data());
    utf8proc_ssize_t at = 0;
    const auto size = static_cast<utf8proc_ssize_t>(composed.size());
    while (at < size) {
        utf8proc_int32_t c = 0;
        const utf8proc_ssize_t n = utf8proc_iterate(bytes + at, size - at, &c);
        // Without this exit, a code point that cannot be read would leave the position unchanged
        // and the loop endless.
        if (n <= 0) break;
        at += n;
        if (isLetterOrDigit(c)) out.push_back(static_cast<char32_t>(utf8proc_tolower(c)));
    }
    return out;
}

// Folds "Đi  làm" to "di lam". Invalid UTF-8 gives an empty text.
std::string foldedSearchForm(std::string_view utf8) {
    // Vietnamese đ is a letter of its own, not d with a mark; a learner typing without
    // diacritics types d.
    std::string text;
    text.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // In valid UTF-8 the byte C4 only ever starts a two-byte character, so this pair cannot be
        // the tail of another one.
        if (i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i]) == 0xC4) {
            const auto next = static_cast<unsigned char>(utf8[i + 1]);
            if (next == 0x90 || next == 0x91) {  // U+0110 Đ, U+0111 đ
                text.push_back('d');
                ++i;
                continue;
            }
        }
        text.push_back(utf8[i]);
    }
    const std::string folded = mapped(text, UTF8PROC_STABLE | UTF8PROC_COMPOSE | UTF8PROC_COMPAT | UTF8PROC_CASEFOLD |
                                                UTF8PROC_STRIPMARK | UTF8PROC_IGNORE | UTF8PROC_LUMP);
    std::string out;
    out.reserve(folded.size());
    bool space = false;
    for (char c : folded) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            // A blank is only noted here and written before the next visible character. Runs
            // shrink to one space, and leading or trailing blanks leave none.
            space = !out.empty();
            continue;
        }
        if (space) out.push_back(' ');
        space = false;
        out.push_back(c);
    }
    return out;
}

// Makes "<b>[출근]</b> 하다" into "출근 하다": tags go entirely, square brackets go but their content
// stays.
std::string plainFirstLine(std::string_view text) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    std::string out;
    out.reserve(line.size());
    bool inTag = false;
    for (char c : line) {
        // The order of these tests matters: the flag rises before the copy and falls after it, so
        // both angle brackets are dropped with the tag. A tag left open swallows the rest of the
        // line.
        if (c == '<') inTag = true;
        if (!inTag && c != '[' && c != ']') out.push_back(c);
        if (c == '>') inTag = false;
    }
    const std::size_t first = out.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const std::size_t last = out.find_last_not_of(" \t\r");
    return out.substr(first, last - first + 1);
}
