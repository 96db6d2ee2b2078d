// The pronunciation line of the study screens: there for a text said otherwise than written,
// absent for one said as written, the table's markup not counting as a difference; and the
// respellings the course ships beside its tables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/content/PronunciationGuide.h"

namespace fs = std::filesystem;

namespace {

TEST(PronunciationLine, ShownOnlyForATextNotSaidAsWritten) {
    const PronunciationRespellings respellings = PronunciationRespellings::parse("인기 = 인끼\n");
    struct Case {
        const char* written;
        const char* line;
    };
    const Case cases[] = {
        {"합니다", "[함니다]"},  // a word that changes
        {"예약", ""},            // one that does not
        {"체크인", ""},
        {"감사합니다.", "[감사함니다.]"},
        {"[예약]했어요.", "[예야캐써요.]"},  // highlight brackets are not said
        {"호텔을 [예약]해요.", "[호테를 예야캐요.]"},
        {"<b>환전</b>", ""},  // nor are rich-text tags
        {"<color=#2A96FF>같이</color> 가요", "[가치 가요]"},
        {"[NAME] 씨, 안녕하세요?", ""},  // the name marker and its title go
        {"[NAME] 씨, 반갑습니다.", "[반갑씀니다.]"},
        {"-(으)ㄹ게요", ""},  // a grammar heading: bare jamo stay
        {"Check-in", ""},
        {"인기가 많아요", "[인끼가 마나요]"},  // a respelled word
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(PronunciationLine(c.written, respellings), c.line) << c.written;
}

TEST(PronunciationLine, TheShippedRespellingsAreTheCourseSourcesAndReadWithoutAProblem) {
    const fs::path data = fs::path(VK_SOURCE_DIR) / "data";
    std::ifstream shipped(respellingsFile(data), std::ios::binary);
    std::ifstream source(fs::path(VK_SOURCE_DIR) / "scripts" / "course" / "pronunciation.txt", std::ios::binary);
    ASSERT_TRUE(shipped && source);
    const std::string shippedText{std::istreambuf_iterator<char>(shipped), {}};
    const std::string sourceText{std::istreambuf_iterator<char>(source), {}};
    EXPECT_EQ(shippedText, sourceText) << "run scripts/course/build_tables.py";
    std::vector<std::string> problems;
    const PronunciationRespellings respellings = PronunciationRespellings::parse(shippedText, &problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_FALSE(respellings.empty());
    EXPECT_EQ(LoadRespellings(data).size(), respellings.size());
    EXPECT_EQ(PronunciationLine("여권", LoadRespellings(data)), "[여꿘]");
}

TEST(PronunciationLine, AContentFolderWithoutTheListStillHasTheRules) {
    std::string pattern = (fs::temp_directory_path() / "respellings-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    EXPECT_TRUE(LoadRespellings(dir).empty());
    EXPECT_EQ(PronunciationLine("합니다", LoadRespellings(dir)), "[함니다]");
    // A bad line is skipped, the good ones kept.
    fs::create_directories(dir / "Tables");
    std::ofstream(respellingsFile(dir)) << "여권 = 여꿘\nnot a line\n";
    EXPECT_EQ(LoadRespellings(dir).size(), 1u);
    fs::remove_all(dir);
}

}  // namespace
