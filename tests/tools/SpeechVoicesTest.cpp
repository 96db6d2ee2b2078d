// What the synthesizer is given for the course: the standard pronunciation (so espeak-ng says
// the nasalised -ㅂ니다), and a voice per speaker from the course sources.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "app/content/ContentSet.h"
#include "app/content/KoreanPronunciation.h"
#include "app/content/SpeechScript.h"
#include "tools/media/Espeak.h"
#include "tools/media/SpeechVoices.h"

namespace {

// The path is taken from the source root, so the test runs from any working directory. A file that
// cannot be opened reads as an empty string, and the caller's parse has to deal with that.
std::string readSource(const char* relative) {
    std::ifstream in(std::string(VK_SOURCE_DIR) + "/" + relative);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

SpeechScript shippedSpeech() {
    std::vector<TableProblem> problems;
    ProblemSink sink(problems);
    return CollectSpeech(LoadContentSet(VK_DATA_DIR, sink));
}

// The slash in front keeps a name such as 11_1_ from matching, and the character after keeps 1_10
// out.
bool inTravelChapter1(const SpeechLine& line) {
    return line.path.find("/1_1_") != std::string::npos || line.path.find("/1_1/") != std::string::npos;
}

// A syllable whose final is ㅂ right before 니: the spelling of -(스)ㅂ니다 / -(스)ㅂ니까.
bool spellsBNi(const std::string& text) {
    std::u32string cps;
    for (std::size_t pos = 0; pos < text.size();) {
        const auto c = static_cast<unsigned char>(text[pos]);
        // The lead byte gives the length of the sequence, which assumes valid UTF-8. 니 is EB 8B
        // 88: n is 3, the mask 0x0F leaves 0xB, and two continuation bytes of six bits each make
        // U+B2C8.
        const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : c & (0xFF >> (n + 1));
        // The bound on the text's size keeps a sequence cut off at the end from being read past
        // it.
        for (int k = 1; k < n && pos + static_cast<std::size_t>(k) < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[pos + static_cast<std::size_t>(k)]) & 0x3F);
        cps.push_back(cp);
        pos += static_cast<std::size_t>(n);
    }
    // Precomposed syllables run from U+AC00 in blocks of 28, one place per final, and ㅂ is place
    // 17. 합 is U+D569, 10601 after the start, and 10601 % 28 = 17, so 합니 matches. Writing i + 1 <
    // size() also holds for empty text, where size() - 1 would wrap around.
    for (std::size_t i = 0; i + 1 < cps.size(); ++i)
        if (cps[i] >= 0xAC00 && cps[i] <= 0xD7A3 && (cps[i] - 0xAC00) % 28 == 17 && cps[i + 1] == U'니') return true;
    return false;
}

// espeak-ng's phonemes with its stress and syllable marks taken out: "h'amnid,a" -> "hamnida".
std::string plainPhonemes(const std::string& text) {
    std::string error;
    // A failed run is reported but does not end the test; the caller then gets an empty string.
    const auto out = media_tools::phonemes({}, "ko", text, error);
    EXPECT_TRUE(out) << error;
    std::string plain;
    for (char c : out.value_or(""))
        if (c != '\'' && c != ',' && c != ':' && c != '_') plain.push_back(c);
    return plain;
}

TEST(SpeechPronunciation, EspeakSaysTheNasalisedEndingInTravelChapter1) {
    if (!media_tools::speechProgramFound({})) GTEST_SKIP() << "espeak-ng is not installed";
    const auto respellings = PronunciationRespellings::parse(readSource("scripts/course/pronunciation.txt"));
    std::size_t checked = 0;
    for (const SpeechLine& line : shippedSpeech().lines) {
        if (!inTravelChapter1(line) || line.voice != "ko" || !spellsBNi(line.text)) continue;
        // Counted so that the loop cannot pass by finding no lines to check.
        ++checked;
        const std::string said = StandardPronunciation(line.text, respellings);
        const std::string written = plainPhonemes(line.text);
        const std::string pronounced = plainPhonemes(said);
        // Read as written, espeak-ng says [p] before [n]: the fault the pronunciation mends.
        EXPECT_NE(written.find("pn"), std::string::npos) << line.text << " -> " << written;
        EXPECT_EQ(pronounced.find("pn"), std::string::npos) << said << " -> " << pronounced;
        // A voiced stop before the nasal is no better than [p], so both are ruled out before [mn]
        // is asked for.
        EXPECT_EQ(pronounced.find("bn"), std::string::npos) << said << " -> " << pronounced;
        EXPECT_NE(pronounced.find("mn"), std::string::npos) << said << " -> " << pronounced;
        // Only lines with 함니다, the respelled 합니다, can be held to the whole syllable.
        if (said.find("함니다") != std::string::npos) {
            EXPECT_NE(pronounced.find("hamnid"), std::string::npos) << pronounced;
        }
    }
    EXPECT_GE(checked, 10u) << "travel chapter 1 has fewer -(스)ㅂ니다 clips than expected";
}

TEST(SpeechVoices, EachSpeakerOfADialogueHasAVoiceOfTheirOwn) {
    std::string error;
    const auto voices = media_tools::VoiceChoice::parse(readSource("scripts/course/voices.json"), error);
    ASSERT_TRUE(voices) << error;
    // Sets fold repeated voices together, so a size of one means that the speaker has lines and
    // that they all share one voice.
    std::set<std::string> partner, learner;
    for (const SpeechLine& line : shippedSpeech().lines) {
        if (line.chapter != "1_1") continue;
        if (line.speaker == SpeechSpeaker::Partner) partner.insert(voices->voiceOf(line));
        if (line.speaker == SpeechSpeaker::Learner) learner.insert(voices->voiceOf(line));
    }
    // These must stop the test on failure, since begin() of an empty set may not be dereferenced
    // below.
    ASSERT_EQ(partner.size(), 1u);
    ASSERT_EQ(learner.size(), 1u);
    EXPECT_NE(*partner.begin(), *learner.begin());
    EXPECT_TRUE(partner.begin()->starts_with("ko+")) << *partner.begin();
}

TEST(SpeechVoices, TheListNamesVariantsPerChapterWithADefault) {
    std::string error;
    const auto voices = media_tools::VoiceChoice::parse(
        R"({"default": {"partner": "m3", "learner": "f2"}, "chapters": {"2_1": {"partner": "f3"}}})", error);
    ASSERT_TRUE(voices) << error;
    auto line = [](SpeechSpeaker who, std::string chapter, std::string language = "ko") {
        SpeechLine l;
        l.voice = std::move(language);
        l.speaker = who;
        l.chapter = std::move(chapter);
        return l;
    };
    EXPECT_EQ(voices->voiceOf(line(SpeechSpeaker::Partner, "1_1")), "ko+m3");
    EXPECT_EQ(voices->voiceOf(line(SpeechSpeaker::Partner, "2_1")), "ko+f3");
    // Chapter 2_1 overrides the partner alone, so its learner still gets f2 from the default.
    EXPECT_EQ(voices->voiceOf(line(SpeechSpeaker::Learner, "2_1")), "ko+f2");
    EXPECT_EQ(voices->voiceOf(line(SpeechSpeaker::Study, "")), "ko");
    // The variant is added to the line's own language, and an empty chapter falls back to the
    // default.
    EXPECT_EQ(voices->voiceOf(line(SpeechSpeaker::Learner, "", "en-us")), "en-us+f2");

    for (const char* bad : {"[]", R"({"chapters": {}})", R"({"default": {"partner": "-v x"}})",
                            R"({"default": {}, "chapters": {"1_1": {"learner": 3}}})", "{broken"}) {
        EXPECT_FALSE(media_tools::VoiceChoice::parse(bad, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
