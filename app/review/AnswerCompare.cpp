/*
 * Grades a typed answer by reducing both texts to comparable code points and aligning them with an
 * edit distance. codePoints does the reduction for both public functions, so a normalised text and
 * a comparison follow the same rules. compareAnswer fills a cost table from the ends of the texts,
 * then walks it from the front to emit one piece per match or difference. Pieces therefore hold
 * the reduced characters, not the text as it was entered.
 */
#include "app/review/AnswerCompare.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstdlib>

namespace review {

namespace {

constexpr utf8proc_int32_t hangulFirst = 0xAC00;
constexpr utf8proc_int32_t hangulLast = 0xD7A3;

// Separators, punctuation, control and format characters are dropped. Symbols such as "+" are in
// other categories and still count.
bool ignored(utf8proc_int32_t c) {
    switch (utf8proc_category(c)) {
        case UTF8PROC_CATEGORY_ZS:
        case UTF8PROC_CATEGORY_ZL:
        case UTF8PROC_CATEGORY_ZP:
        case UTF8PROC_CATEGORY_PC:
        case UTF8PROC_CATEGORY_PD:
        case UTF8PROC_CATEGORY_PS:
        case UTF8PROC_CATEGORY_PE:
        case UTF8PROC_CATEGORY_PI:
        case UTF8PROC_CATEGORY_PF:
        case UTF8PROC_CATEGORY_PO:
        case UTF8PROC_CATEGORY_CC:
        case UTF8PROC_CATEGORY_CF: return true;
        default: return false;
    }
}

// Conjoining jamo are composed into one syllable, while a compatibility jamo such as ㄴ stays a
// code point of its own. Ill-formed UTF-8 makes the mapping fail and gives an empty list.
std::vector<utf8proc_int32_t> codePoints(std::string_view text) {
    std::vector<utf8proc_int32_t> points;
    utf8proc_uint8_t* mapped = nullptr;
    const auto length =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()), static_cast<utf8proc_ssize_t>(text.size()),
                     &mapped, static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE | UTF8PROC_CASEFOLD));
    if (length < 0) { return points; }
    const utf8proc_uint8_t* at = mapped;
    const utf8proc_uint8_t* end = mapped + length;
    while (at < end) {
        utf8proc_int32_t c = 0;
        const auto used = utf8proc_iterate(at, end - at, &c);
        if (used <= 0) { break; }
        at += used;
        if (!ignored(c)) { points.push_back(c); }
    }
    std::free(mapped);
    return points;
}

std::string encode(utf8proc_int32_t c) {
    utf8proc_uint8_t bytes[4];
    const auto length = utf8proc_encode_char(c, bytes);
    return std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
}

// Precomposed syllables are numbered as initial * 588 + vowel * 28 + final, where 588 is 21 * 28.
// 은 is 6976 (11, 18, 4) and 는 is 1684 (2, 18, 4), so only the initial differs and the result is 1.
// Anything outside the syllable block gives 0.
int jamoDifference(utf8proc_int32_t a, utf8proc_int32_t b) {
    if (a < hangulFirst || a > hangulLast || b < hangulFirst || b > hangulLast) { return 0; }
    const int x = a - hangulFirst;
    const int y = b - hangulFirst;
    return (x / 588 != y / 588 ? 1 : 0) | (x / 28 % 21 != y / 28 % 21 ? 2 : 0) | (x % 28 != y % 28 ? 4 : 0);
}

}  // namespace

std::string normaliseAnswer(std::string_view text) {
    std::string out;
    for (const auto c : codePoints(text)) { out += encode(c); }
    return out;
}

AnswerComparison compareAnswer(std::string_view expected, std::string_view typed) {
    const auto want = codePoints(expected);
    const auto got = codePoints(typed);
    const std::size_t n = want.size();
    const std::size_t m = got.size();
    // Edit distance of the suffixes, walked from the front so that, of equally short
    // alignments, the one that pairs syllables early wins ("하ㄴ" for "한": 한/하, then ㄴ extra).
    std::vector<int> cost((n + 1) * (m + 1));
    const auto at = [m](std::size_t i, std::size_t j) { return i * (m + 1) + j; };
    for (std::size_t i = 0; i <= n; ++i) { cost[at(i, m)] = static_cast<int>(n - i); }
    for (std::size_t j = 0; j <= m; ++j) { cost[at(n, j)] = static_cast<int>(m - j); }
    // Each cell needs its neighbours at i + 1 and j + 1, hence the backward order.
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;) {
            const int replace = cost[at(i + 1, j + 1)] + (want[i] == got[j] ? 0 : 1);
            cost[at(i, j)] = std::min({replace, cost[at(i + 1, j)] + 1, cost[at(i, j + 1)] + 1});
        }
    }
    AnswerComparison result;
    result.distance = cost[at(0, 0)];
    // An expected text that reduces to nothing never counts as correct, even against an empty
    // answer.
    result.correct = n > 0 && result.distance == 0;
    result.near = !result.correct && result.distance == 1 && n >= 4;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < n || j < m) {
        AnswerPiece piece;
        // Pairing is tried first, then missing, then extra; this order settles ties between
        // equally short alignments.
        if (i < n && j < m && cost[at(i, j)] == cost[at(i + 1, j + 1)] + (want[i] == got[j] ? 0 : 1)) {
            piece.kind = want[i] == got[j] ? AnswerPiece::Kind::Same : AnswerPiece::Kind::Wrong;
            piece.expected = encode(want[i]);
            piece.typed = encode(got[j]);
            piece.jamoDiffer = piece.kind == AnswerPiece::Kind::Wrong ? jamoDifference(want[i], got[j]) : 0;
            ++i;
            ++j;
        } else if (i < n && cost[at(i, j)] == cost[at(i + 1, j)] + 1) {
            piece.kind = AnswerPiece::Kind::Missing;
            piece.expected = encode(want[i]);
            ++i;
        } else {
            // Reached only with typed text left: once j is m, the cost falls by one per expected
            // syllable and the branch above applies.
            piece.kind = AnswerPiece::Kind::Extra;
            piece.typed = encode(got[j]);
            ++j;
        }
        result.pieces.push_back(std::move(piece));
    }
    return result;
}

}  // namespace review
