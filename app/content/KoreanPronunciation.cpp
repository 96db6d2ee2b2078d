#include "app/content/KoreanPronunciation.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/text/Utf8.h"

namespace {

constexpr char32_t kFirstSyllable = 0xAC00;
constexpr char32_t kLastSyllable = 0xD7A3;

bool isSyllable(char32_t c) { return c >= kFirstSyllable && c <= kLastSyllable; }

// Initials, in the order of the Unicode syllable block.
enum Initial : int { G, GG, N, D, DD, R, M, B, BB, S, SS, NG, J, JJ, CH, K, T, P, H };

// Finals, likewise (0 = none).
enum Final : int {
    None,
    Fg,
    Fgg,
    Fgs,
    Fn,
    Fnj,
    Fnh,
    Fd,
    Fl,
    Flg,
    Flm,
    Flb,
    Fls,
    Flt,
    Flp,
    Flh,
    Fm,
    Fb,
    Fbs,
    Fs,
    Fss,
    Fng,
    Fj,
    Fch,
    Fk,
    Ft,
    Fp,
    Fh
};

// Vowels that the rules look at.
constexpr int kYeo = 6;  // ㅕ
constexpr int kEo = 4;   // ㅓ
constexpr int kUi = 19;  // ㅢ
constexpr int kI = 20;   // ㅣ

struct Syllable {
    int initial = NG;
    int vowel = 0;
    int final = None;
    char32_t written = 0;         // the syllable as written (or respelled), for the words the rules name
    bool consonantFirst = false;  // written with a consonant initial (not ㅇ)
};

struct Piece {
    std::optional<Syllable> syllable;
    std::string other;  // text that is not a Hangul syllable, as it was
};

enum class Join { Hard, Within, Space };

Syllable split(char32_t c) {
    const int index = static_cast<int>(c - kFirstSyllable);
    Syllable s;
    s.initial = index / (21 * 28);
    s.vowel = (index / 28) % 21;
    s.final = index % 28;
    s.written = c;
    s.consonantFirst = s.initial != NG;
    return s;
}

char32_t compose(const Syllable& s) {
    return kFirstSyllable + static_cast<char32_t>((s.initial * 21 + s.vowel) * 28 + s.final);
}

// The initial that a single final becomes when it moves to the next syllable.
int asInitial(int final) {
    switch (final) {
        case Fg: return G;
        case Fgg: return GG;
        case Fn: return N;
        case Fd: return D;
        case Fl: return R;
        case Fm: return M;
        case Fb: return B;
        case Fs: return S;
        case Fss: return SS;
        case Fj: return J;
        case Fch: return CH;
        case Fk: return K;
        case Ft: return T;
        case Fp: return P;
        case Fh: return H;
        default: return NG;
    }
}

// A double final as the two finals it is made of.
std::optional<std::pair<int, int>> parts(int final) {
    switch (final) {
        case Fgs: return std::pair{Fg, Fs};
        case Fnj: return std::pair{Fn, Fj};
        case Fnh: return std::pair{Fn, Fh};
        case Flg: return std::pair{Fl, Fg};
        case Flm: return std::pair{Fl, Fm};
        case Flb: return std::pair{Fl, Fb};
        case Fls: return std::pair{Fl, Fs};
        case Flt: return std::pair{Fl, Ft};
        case Flp: return std::pair{Fl, Fp};
        case Flh: return std::pair{Fl, Fh};
        case Fbs: return std::pair{Fb, Fs};
        default: return std::nullopt;
    }
}

// The seven sounds a final can have before a consonant or at the end.
int representative(int final) {
    switch (final) {
        case Fg:
        case Fgg:
        case Fk:
        case Fgs:
        case Flg: return Fg;
        case Fn:
        case Fnj:
        case Fnh: return Fn;
        case Fd:
        case Fs:
        case Fss:
        case Fj:
        case Fch:
        case Ft:
        case Fh: return Fd;
        case Fl:
        case Flb:
        case Fls:
        case Flt:
        case Flh: return Fl;
        case Fm:
        case Flm: return Fm;
        case Fb:
        case Fp:
        case Flp:
        case Fbs: return Fb;
        case Fng: return Fng;
        default: return None;
    }
}

bool isObstruentFinal(int final) {
    switch (final) {
        case Fg:
        case Fgg:
        case Fk:
        case Fgs:
        case Flg:
        case Fd:
        case Fs:
        case Fss:
        case Fj:
        case Fch:
        case Ft:
        case Fb:
        case Fp:
        case Flp:
        case Fbs: return true;
        default: return false;
    }
}

int tense(int initial) {
    switch (initial) {
        case G: return GG;
        case D: return DD;
        case B: return BB;
        case S: return SS;
        case J: return JJ;
        default: return initial;
    }
}

int aspirate(int initial) {
    switch (initial) {
        case G: return K;
        case D: return T;
        case J: return CH;
        default: return initial;
    }
}

int nasal(int final) {
    switch (final) {
        case Fg: return Fng;
        case Fd: return Fn;
        case Fb: return Fm;
        default: return final;
    }
}

// ㄷ, ㅌ turn into ㅈ, ㅊ before the 이 of a particle or suffix (굳이, 같이) and before 히, 여, 혀
// made of it (닫히다, 붙여, 닫혀서); a syllable such as 형 (맏형) is a word of its own.
bool palatalises(const Syllable& next) {
    return next.vowel == kI || (next.vowel == kYeo && (next.final == None || next.final == Fss));
}

// Nouns whose ㄺ keeps its ㄱ before ㄱ; in a verb stem (맑게, 읽고) it is ㄹ.
bool nounWithLg(char32_t written) {
    return written == U'닭' || written == U'흙' || written == U'칡' || written == U'삵' || written == U'슭';
}

bool isOneOf(char32_t c, std::u32string_view set) { return set.find(c) != std::u32string_view::npos; }

// The word of syllables that starts at piece `at`, as written.
std::u32string wordAt(const std::vector<Piece>& pieces, std::size_t at) {
    std::u32string word;
    for (std::size_t i = at; i < pieces.size() && pieces[i].syllable; ++i) word.push_back(pieces[i].syllable->written);
    return word;
}

// After the adnominal -(으)ㄹ the next word's lax initial is tensed (할 수, 갈 거예요); these
// are the words that follow it, which say that the ㄹ was that ending and not part of a noun.
bool followsAdnominal(std::u32string_view word) {
    static constexpr std::u32string_view kWhole[] = {
        U"수",   U"수가",     U"수는", U"수도", U"수를", U"수밖에", U"거",   U"건",   U"건가요", U"건지",
        U"건데", U"건데요",   U"걸",   U"걸요", U"게",   U"게요",   U"데",   U"데가", U"데는",   U"데도",
        U"데를", U"줄",       U"줄은", U"줄을", U"줄도", U"적",     U"적이", U"적은", U"적도",   U"적을",
        U"적에", U"적이에요", U"바",   U"바가", U"바는", U"바를",   U"바에"};
    static constexpr std::u32string_view kStart[] = {U"것",   U"거예", U"거야", U"거에", U"거라", U"거든",
                                                     U"거니", U"거면", U"거지", U"거죠", U"겁니", U"듯"};
    for (std::u32string_view w : kWhole)
        if (word == w) return true;
    for (std::u32string_view s : kStart)
        if (word.starts_with(s)) return true;
    return false;
}

// The noun 일 (work, a matter) after a word ending in a consonant takes [ㄴ] before it (할 일
// -> 할 릴, 급한 일 -> 그판 닐), as words beginning with 이, 야, 여, 요, 유 do after another word;
// the Sino-Korean 일 of numbers and dates (일주일, 일정) does not, so only these forms count.
bool takesInsertedN(std::u32string_view word) {
    static constexpr std::u32string_view kForms[] = {U"일",     U"일은",     U"일을",     U"일이",   U"일도",
                                                     U"일에",   U"일만",     U"일이에요", U"일이나", U"일부터",
                                                     U"일이요", U"일이라서", U"일이니까"};
    for (std::u32string_view form : kForms)
        if (word == form) return true;
    return false;
}

class Pronouncer {
public:
    explicit Pronouncer(std::vector<Piece> pieces) : pieces_(std::move(pieces)) {}

    std::string run() {
        for (std::size_t i = 0; i < pieces_.size(); ++i) {
            if (!pieces_[i].syllable) continue;
            const auto [next, join] = following(i);
            Syllable& here = *pieces_[i].syllable;
            if (join == Join::Hard)
                here.final = alone(here);
            else
                meet(i, next, join);
        }
        std::string out;
        for (Piece& piece : pieces_) {
            if (!piece.syllable) {
                out += piece.other;
                continue;
            }
            Syllable& s = *piece.syllable;
            // ㅢ after a written consonant is [ㅣ] (희망, 무늬); 져, 쪄, 쳐 are [저, 쩌, 처].
            if (s.consonantFirst && s.vowel == kUi) s.vowel = kI;
            if ((s.initial == J || s.initial == JJ || s.initial == CH) && s.vowel == kYeo) s.vowel = kEo;
            engine::text::appendUtf8(out, compose(s));
        }
        return out;
    }

private:
    // The next syllable and how it is joined to syllable `i`.
    std::pair<std::size_t, Join> following(std::size_t i) const {
        if (i + 1 < pieces_.size() && pieces_[i + 1].syllable) return {i + 1, Join::Within};
        if (i + 2 < pieces_.size() && pieces_[i + 2].syllable && !pieces_[i + 1].other.empty() &&
            pieces_[i + 1].other.find_first_not_of(' ') == std::string::npos)
            return {i + 2, Join::Space};
        return {0, Join::Hard};
    }

    // A final before a pause or at the end of the text.
    int alone(const Syllable& s) const {
        if (s.written == U'밟') return Fb;
        return representative(s.final);
    }

    // The sound of syllable i's final before the consonant initial of syllable `next`.
    int beforeConsonant(std::size_t i, std::size_t next, Join join) const {
        const Syllable& s = *pieces_[i].syllable;
        const Syllable& t = *pieces_[next].syllable;
        if (s.final == Flb &&
            (s.written == U'밟' || (s.written == U'넓' && join == Join::Within && isOneOf(t.written, U"죽둥"))))
            return Fb;
        if (s.final == Flg && join == Join::Within && t.initial == G && !nounWithLg(s.written)) return Fl;
        return representative(s.final);
    }

    // Whether a lax initial after a written ㄹ is tensed: after the adnominal -(으)ㄹ (할 수,
    // 할게요, 할수록) and in Sino-Korean words before ㄷ, ㅅ, ㅈ (일정, 출장, 결제). Verb stems in
    // ㄹ and nouns with their particles (만들다, 알지요, 일도) are told from those by what
    // follows.
    bool tensedAfterL(std::size_t next, Join join) const {
        const Syllable& t = *pieces_[next].syllable;
        if (join == Join::Space) return followsAdnominal(wordAt(pieces_, next));
        const std::u32string rest = wordAt(pieces_, next);
        if (t.initial == G) {
            if (t.written == U'걸' || t.written == U'겁') return true;
            return t.written == U'게' && (rest == U"게" || rest.starts_with(U"게요")) &&
                   following(next).second != Join::Space;
        }
        for (std::u32string_view ending : {U"수록", U"밖에", U"세라", U"지라도", U"지언정", U"진대"})
            if (rest.starts_with(ending)) return true;
        if (t.initial != D && t.initial != S && t.initial != J) return false;
        return !isOneOf(t.written, U"다도지죠자잖더던든대데디");
    }

    void meet(std::size_t i, std::size_t next, Join join) {
        Syllable& s = *pieces_[i].syllable;
        Syllable& t = *pieces_[next].syllable;
        const int final = s.final;
        if (final == None) return;

        const bool insertedN = join == Join::Space && t.initial == NG && takesInsertedN(wordAt(pieces_, next));
        if (insertedN) t.initial = N;
        if (t.initial == NG) {
            linkToVowel(s, t, join);
            return;
        }
        if (t.initial == H) {
            aspirateWithH(s, t, join);
            return;
        }
        int sound = 0;
        if (final == Fh || final == Fnh || final == Flh) {
            const int rest = final == Fh ? None : final == Fnh ? Fn : Fl;
            // ㅎ with ㄱ, ㄷ, ㅈ is aspirated (좋고, 싫다); with ㅅ tensed (좋소); before ㄴ it is [ㄴ]
            // (놓는), and ㄶ, ㅀ lose it (않는, 뚫는).
            if (t.initial == G || t.initial == D || t.initial == J) {
                t.initial = aspirate(t.initial);
                s.final = rest;
                return;
            }
            if (t.initial == S) {
                t.initial = SS;
                s.final = rest;
                return;
            }
            sound = final == Fh ? (t.initial == N ? Fn : Fd) : rest;
        } else {
            sound = beforeConsonant(i, next, join);
            // Tensing after a stop (국밥, 있다), after the stems in ㄵ, ㄻ (앉고, 젊지) and ㄼ, ㄾ
            // (넓게, 핥다), and after a ㄹ that calls for it.
            const bool tensing = isObstruentFinal(final) || final == Fnj || final == Flm || final == Flb ||
                                 final == Flt || final == Fls || (final == Fl && tensedAfterL(next, join));
            if (tensing) t.initial = tense(t.initial);
        }
        // ㄹ after ㅁ, ㅇ and after a stop is [ㄴ] (대통령, 협력), and a stop before ㄴ, ㅁ is nasal
        // (국물, 합니다); ㄴ next to ㄹ is [ㄹ] (신라, 설날) inside a word, and across a space only
        // where the ㄴ was inserted (할 일): otherwise each word keeps its sound (버튼을 누르면, 나온 로봇).
        if (t.initial == R && (sound == Fm || sound == Fng || sound == Fg || sound == Fd || sound == Fb)) t.initial = N;
        if (t.initial == N || t.initial == M) sound = nasal(sound);
        if (join != Join::Space || insertedN) {
            if (sound == Fn && t.initial == R)
                sound = Fl;
            else if (sound == Fl && t.initial == N)
                t.initial = R;
        }
        s.final = sound;
    }

    // A final before a vowel moves over to it: whole inside a word (옷이, 읽어, 값을), as its
    // representative across a space (밭 아래 -> 바 다래). ㅎ is not said (좋아, 싫어); ㄷ, ㅌ before
    // 이 are [ㅈ, ㅊ] (굳이, 같이).
    void linkToVowel(Syllable& s, Syllable& t, Join join) {
        const int final = s.final;
        if (final == Fng) return;
        if (final == Fh) {
            s.final = None;
            return;
        }
        if (join == Join::Space) {
            // Only a stop sounds different linked (voiced between the vowels); ㄴ, ㄹ, ㅁ stay
            // with their word, which keeps the words readable (저는 오늘).
            const int sound = representative(final);
            if (sound == Fg || sound == Fd || sound == Fb) {
                s.final = None;
                t.initial = asInitial(sound);
            } else {
                s.final = sound;
            }
            return;
        }
        if (final == Fnh || final == Flh) {
            s.final = None;
            t.initial = final == Fnh ? N : R;
            return;
        }
        if (const auto pair = parts(final)) {
            s.final = pair->first;
            const int moved = pair->second == Fs ? Fss : pair->second;
            t.initial = moved == Ft && palatalises(t) ? CH : asInitial(moved);
            return;
        }
        if ((final == Fd || final == Ft) && palatalises(t))
            t.initial = final == Fd ? J : CH;
        else
            t.initial = asInitial(final);
        s.final = None;
    }

    // A stop meeting ㅎ becomes one aspirated sound (축하, 입학, 못하다, 옷 한 벌); ㄷ before 히 is
    // [치] (닫히다), ㅈ inside a word [ㅊ] (앉히다, 꽂히다).
    void aspirateWithH(Syllable& s, Syllable& t, Join join) {
        switch (s.final) {
            case Fg:
            case Fgg:
            case Fk:
            case Fgs:
                s.final = None;
                t.initial = K;
                return;
            case Fd:
                s.final = None;
                t.initial = join == Join::Within && palatalises(t) ? CH : T;
                return;
            case Fs:
            case Fss:
            case Fch:
            case Ft:
                s.final = None;
                t.initial = T;
                return;
            case Fj:
                s.final = None;
                t.initial = join == Join::Within ? CH : T;
                return;
            case Fb:
            case Fp:
            case Fbs:
                s.final = None;
                t.initial = P;
                return;
            case Flg:
                s.final = Fl;
                t.initial = K;
                return;
            case Flb:
            case Flp:
                s.final = Fl;
                t.initial = P;
                return;
            case Flt:
            case Fls:
                s.final = Fl;
                t.initial = T;
                return;
            case Fnj:
                s.final = Fn;
                t.initial = CH;
                return;
            case Flm: s.final = Fm; return;
            case Fh: s.final = None; return;
            case Fnh: s.final = Fn; return;
            case Flh: s.final = Fl; return;
            default: return;  // ㄴ, ㄹ, ㅁ, ㅇ keep the ㅎ after them (전화, 결혼)
        }
    }

    std::vector<Piece> pieces_;
};

bool isHangulPhrase(std::string_view text) {
    if (text.empty() || text.front() == ' ' || text.back() == ' ') return false;
    bool lastSpace = false;
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t c = engine::text::decodeUtf8(text, pos);
        if (c == U' ') {
            if (lastSpace) return false;
            lastSpace = true;
            continue;
        }
        if (!isSyllable(c)) return false;
        lastSpace = false;
    }
    return true;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

}  // namespace

PronunciationRespellings PronunciationRespellings::parse(std::string_view text, std::vector<std::string>* problems) {
    PronunciationRespellings list;
    std::size_t lineNumber = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = trim(line);
        if (line.empty()) continue;
        const auto equals = line.find('=');
        const bool ok = equals != std::string_view::npos &&
                        list.add(std::string(trim(line.substr(0, equals))), std::string(trim(line.substr(equals + 1))));
        if (!ok && problems)
            problems->push_back("line " + std::to_string(lineNumber) + ": \"" + std::string(line) +
                                "\" is not \"written = respelled\" in Hangul syllables");
    }
    return list;
}

bool PronunciationRespellings::add(std::string written, std::string respelled) {
    if (!isHangulPhrase(written) || !isHangulPhrase(respelled)) return false;
    longest_ = std::max(longest_, written.size());
    entries_[std::move(written)] = std::move(respelled);
    return true;
}

std::size_t PronunciationRespellings::match(std::string_view text, const std::string*& respelled) const {
    for (std::size_t length = std::min(longest_, text.size()); length > 0; --length) {
        const auto it = entries_.find(text.substr(0, length));
        if (it == entries_.end()) continue;
        respelled = &it->second;
        return length;
    }
    return 0;
}

std::string StandardPronunciation(std::string_view text, const PronunciationRespellings& respellings) {
    std::vector<Piece> pieces;
    auto addOther = [&](std::string_view piece) {
        if (pieces.empty() || pieces.back().syllable) pieces.emplace_back();
        pieces.back().other.append(piece);
    };
    auto addSyllables = [&](std::string_view syllables) {
        for (std::size_t pos = 0; pos < syllables.size();) {
            const std::size_t at = pos;
            const char32_t c = engine::text::decodeUtf8(syllables, pos);
            if (isSyllable(c))
                pieces.push_back({split(c), {}});
            else
                addOther(syllables.substr(at, pos - at));
        }
    };
    bool wordStart = true;
    for (std::size_t pos = 0; pos < text.size();) {
        if (wordStart && !respellings.empty()) {
            const std::string* respelled = nullptr;
            if (const std::size_t length = respellings.match(text.substr(pos), respelled)) {
                addSyllables(*respelled);
                pos += length;
                wordStart = false;
                continue;
            }
        }
        const std::size_t at = pos;
        const char32_t c = engine::text::decodeUtf8(text, pos);
        if (isSyllable(c))
            pieces.push_back({split(c), {}});
        else
            addOther(text.substr(at, pos - at));
        wordStart = !isSyllable(c);
    }
    return Pronouncer(std::move(pieces)).run();
}
