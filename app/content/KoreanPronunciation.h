// Written Korean turned into its standard pronunciation, written in Hangul the way the standard
// dictionary gives it in brackets: 합니다 -> 함니다, 같이 -> 가치, 값을 -> 갑쓸, finals as their
// representative sound (있다 -> 읻따). The speech build gives the synthesizer this form, since
// it reads Hangul letter by letter; a screen can show it under the spelling.
//
// The rules work on the meeting of one syllable's final with the next syllable's initial:
// inside a word, and across a space between the words of one phrase (옷 한 벌 -> 오 탄 벌, 밥
// 먹는다 -> 밤 멍는다); a space is kept where it was. Punctuation and any other character end
// the phrase: nothing carries across them, and they pass through unchanged, as do Latin
// letters, digits and bare jamo.
//
// What spelling alone cannot tell (compounds, Sino-Korean words, stems of verbs) follows the
// common case; the words it gets wrong, loanwords and names among them, are respelled through
// PronunciationRespellings.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Words written as they sound before the rules run: "겉옷" respelled "거돗" gives 거돋 alone and
// 거도슬 in 겉옷을. A respelling applies where its word starts a word of the text (a word is a
// run of Hangul syllables), so the particles after it still follow the rules.
class PronunciationRespellings {
public:
    // Lines "written = respelled"; "#" starts a comment, blank lines are skipped. Either side
    // may be a phrase of several words ("할 일 = 할 닐"). A line that is not two such texts of
    // Hangul syllables and single spaces is reported in `problems` ("line 3: ...") and skipped.
    static PronunciationRespellings parse(std::string_view text, std::vector<std::string>* problems = nullptr);

    // Both must be Hangul syllables in words separated by single spaces, or the call is ignored
    // and false.
    bool add(std::string written, std::string respelled);
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    // The longest written form at the start of `text`: its length in bytes (0 when none) and its
    // respelling.
    std::size_t match(std::string_view text, const std::string*& respelled) const;

private:
    std::map<std::string, std::string, std::less<>> entries_;
    std::size_t longest_ = 0;
};

// The standard pronunciation of `text`.
std::string StandardPronunciation(std::string_view text, const PronunciationRespellings& respellings = {});
