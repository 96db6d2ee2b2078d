#include "app/search/HangulMatch.h"

#include <algorithm>
#include <array>

namespace {

constexpr char32_t kFirstSyllable = 0xAC00;
constexpr char32_t kLastSyllable = 0xD7A3;
constexpr char32_t kFirstInitial = 0x1100;  // conjoining ㄱ; ㅎ is 0x1112
constexpr int kVowels = 21;
constexpr int kFinals = 28;

struct Syllable {
    int initial = 0, vowel = 0, final = 0;  // final 0: none
};

bool isSyllable(char32_t c) { return c >= kFirstSyllable && c <= kLastSyllable; }

Syllable split(char32_t c) {
    const int s = static_cast<int>(c - kFirstSyllable);
    return {s / (kVowels * kFinals), (s % (kVowels * kFinals)) / kFinals, s % kFinals};
}

// The initial (0..18) a lone consonant stands for: compatibility letters (ㄱ U+3131 ... ㅎ U+314E)
// as keyboards type them, conjoining initials as some input methods hand them over; -1 for the
// clusters that only close a syllable (ㄳ, ㄺ, ...) and for everything else.
int loneInitial(char32_t c) {
    static constexpr std::array<signed char, 30> kCompat = {0,  1, -1, 2, -1, -1, 3,  4,  5,  -1, -1, -1, -1, -1, -1,
                                                            -1, 6, 7,  8, -1, 9,  10, 11, 12, 13, 14, 15, 16, 17, 18};
    if (c >= 0x3131 && c <= 0x314E) return kCompat[c - 0x3131];
    if (c >= kFirstInitial && c <= kFirstInitial + 18) return static_cast<int>(c - kFirstInitial);
    return -1;
}

int initialOf(char32_t c) { return isSyllable(c) ? split(c).initial : loneInitial(c); }

// A final consonant typed before the next vowel: what stays on the syllable and the initial the
// next syllable takes (한 + ㅏ → 하나; 춝 + ㅡ → 출그).
struct FinalSplit {
    int stays = 0, next = -1;
};
FinalSplit splitFinal(int final) {
    // Indexed by the final (1..27): {final left, initial of the next syllable}.
    static constexpr std::array<FinalSplit, kFinals> kSplits = {
        {{0, -1}, {0, 0},  {0, 1},  {1, 9},  {0, 2},  {4, 12}, {4, 18}, {0, 3}, {0, 5},  {8, 0},
         {8, 6},  {8, 7},  {8, 9},  {8, 16}, {8, 17}, {8, 18}, {0, 6},  {0, 7}, {17, 9}, {0, 9},
         {0, 10}, {0, 11}, {0, 12}, {0, 14}, {0, 15}, {0, 16}, {0, 17}, {0, 18}}};
    return kSplits[static_cast<std::size_t>(final)];
}

// Whether vowel `typed` is `full` or the start of it (ㅗ of ㅘ ㅙ ㅚ, ㅜ of ㅝ ㅞ ㅟ, ㅡ of ㅢ).
bool vowelBegins(int typed, int full) {
    if (typed == full) return true;
    if (typed == 8) return full >= 9 && full <= 11;
    if (typed == 13) return full >= 14 && full <= 16;
    if (typed == 18) return full == 19;
    return false;
}

// Whether the last typed letter `q`, perhaps still in composition, matches the text at `j`.
bool composingMatch(const std::u32string& text, std::size_t j, char32_t q) {
    const char32_t k = text[j];
    if (!isSyllable(k)) return false;
    const Syllable ks = split(k);
    if (!isSyllable(q)) return loneInitial(q) == ks.initial;
    const Syllable qs = split(q);
    if (qs.initial != ks.initial) return false;
    if (qs.final == 0) return vowelBegins(qs.vowel, ks.vowel);
    if (qs.vowel != ks.vowel || j + 1 >= text.size()) return false;
    const FinalSplit parts = splitFinal(qs.final);
    return ks.final == parts.stays && initialOf(text[j + 1]) == parts.next;
}

// The match of `query` starting at `p`: None, or Exact / Prefix / Substring by where it lies.
MatchKind matchAt(const std::u32string& text, const std::u32string& query, std::size_t p) {
    const std::size_t n = query.size();
    const std::size_t j = p + n - 1;
    if (j >= text.size()) return MatchKind::None;
    for (std::size_t i = 0; i + 1 < n; ++i)
        if (text[p + i] != query[i]) return MatchKind::None;
    const MatchKind placed = p == 0 ? MatchKind::Prefix : MatchKind::Substring;
    if (text[j] == query[n - 1]) return p == 0 && j + 1 == text.size() ? MatchKind::Exact : placed;
    return composingMatch(text, j, query[n - 1]) ? placed : MatchKind::None;
}

MatchKind matchInitials(const std::u32string& initials, const std::u32string& query) {
    const std::size_t at = initials.find(query);
    if (at == std::u32string::npos) return MatchKind::None;
    if (at > 0) return MatchKind::Substring;
    return initials.size() == query.size() ? MatchKind::Exact : MatchKind::Prefix;
}

}  // namespace

std::u32string hangulInitials(const std::u32string& text) {
    std::u32string out = text;
    for (char32_t& c : out)
        if (isSyllable(c)) c = kFirstInitial + static_cast<char32_t>(split(c).initial);
    return out;
}

bool initialsQuery(const std::u32string& query, std::u32string& initials) {
    initials.clear();
    for (char32_t c : query) {
        const int initial = loneInitial(c);
        if (initial < 0) return false;
        initials.push_back(kFirstInitial + static_cast<char32_t>(initial));
    }
    return !initials.empty();
}

MatchKind matchHangul(const std::u32string& text, const std::u32string& initials, const std::u32string& query,
                      const std::u32string* queryInitials) {
    if (query.empty()) return MatchKind::None;
    MatchKind best = queryInitials ? matchInitials(initials, *queryInitials) : MatchKind::None;
    if (best >= MatchKind::Prefix) return best;
    if (const MatchKind first = matchAt(text, query, 0); first != MatchKind::None) return std::max(best, first);
    if (best == MatchKind::Substring) return best;
    for (std::size_t p = 1; p + query.size() <= text.size(); ++p)
        if (matchAt(text, query, p) != MatchKind::None) return MatchKind::Substring;
    return MatchKind::None;
}
