// The study tables read once per run and handed out by chapter, over a small content folder of
// its own: what a screen gets, that a second screen does not read the file again, and the sound
// lookup by text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/state/GlobalState.h"
#include "app/state/StudyTables.h"
#include "engine/core/Engine.h"
#include "tests/app/content/ContentTestSupport.h"
#include "tests/engine/support/StepBackend.h"
#include "tests/support/AppStateReset.h"

namespace {

std::string wordRow(int category, int chapter, const std::string& word) {
    return R"({"category":)" + std::to_string(category) + R"(,"chapter":)" + std::to_string(chapter) + R"(,"word":")" +
           word +
           R"(","star":1,"tranlation":"t","meaning":"m","tranlationmeaning":"tm",)"
           R"("ex1":"e1","translationex1":"","ex2":"e2","translationex2":""})";
}

void writeTable(const TempFolder& folder, const std::string& name, const std::string& rows) {
    folder.writeTable(name,
                      R"({"SheetName":"VKBusiness","WorksheetName":")" + name + R"(","dataArray":[)" + rows + "]}");
}

class StudyTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        apptest::resetAppState();
        GlobalState::gProgress = std::make_shared<Progress>(Progress::NewLearner());
        writeTable(
            folder, "Word_USA",
            wordRow(1, 1, "가") + "," + wordRow(1, 2, "나") + "," + wordRow(2, 1, "다") + "," + wordRow(1, 1, "라"));
        writeTable(folder, "WordSound",
                   R"({"sound":"s1","word":"출근","ex1":"내일 [출근]!","ex1sound":"x1","ex2":"","ex2sound":"y1"},)"
                   R"({"sound":"s2","word":"출근 ","ex1":"other","ex1sound":"x2","ex2":"","ex2sound":"y2"})");
    }
    void TearDown() override { apptest::resetAppState(); }
    void at(int category, int chapter) {
        GlobalState::gProgress->Category = category;
        GlobalState::gProgress->Chapter = chapter;
    }
    std::vector<std::string> words() {
        std::vector<std::string> out;
        const auto rows = ChapterWordTables(*engine, LANGCODE::ENG).get<TableLanguage::USA>();
        for (const auto& row : *rows) out.push_back(row.word);
        return out;
    }

    TempFolder folder;
    std::unique_ptr<engine::Engine> engine = engine_test::makeEngine(folder.path());
};

}  // namespace

TEST_F(StudyTablesTest, AScreenGetsItsChaptersRowsInTableOrderAndTheFileIsReadOnce) {
    at(1, 1);
    EXPECT_EQ(words(), (std::vector<std::string>{"가", "라"}));
    // Read once: the file changed or gone, the next screens are served from what was read.
    std::filesystem::remove(folder.path() / "Tables" / "Word_USA.json");
    at(2, 1);
    EXPECT_EQ(words(), (std::vector<std::string>{"다"}));
    at(3, 5);
    EXPECT_TRUE(words().empty());
    // Without a current chapter the whole table, as the record lists then decide.
    GlobalState::gProgress->Chapter.reset();
    EXPECT_EQ(words().size(), 4u);
}

TEST_F(StudyTablesTest, AMissingTableReadsEmpty) {
    at(1, 1);
    const auto rows = ChapterWordTables(*engine, LANGCODE::VNM).get<TableLanguage::VNM>();
    ASSERT_TRUE(rows);
    EXPECT_TRUE(rows->empty());
}

TEST_F(StudyTablesTest, SoundsAreFoundByTheirTextsLettersAndTheLastRowWins) {
    const auto sounds = WordSoundIndex(*engine);
    ASSERT_TRUE(sounds);
    const std::string* headword = sounds->find(SoundIndex::Headword, "출근");
    ASSERT_TRUE(headword);
    EXPECT_EQ(*headword, "s2");
    const std::string* example = sounds->find(SoundIndex::Example1, "내일 출근");
    ASSERT_TRUE(example);
    EXPECT_EQ(*example, "x1");
    EXPECT_EQ(sounds->find(SoundIndex::Example1, "퇴근"), nullptr);
    // An empty example matches an empty cell, as the text comparison always did.
    const std::string* empty = sounds->find(SoundIndex::Example2, "");
    ASSERT_TRUE(empty);
    EXPECT_EQ(*empty, "y2");
    EXPECT_EQ(WordSoundIndex(*engine), sounds);
}
