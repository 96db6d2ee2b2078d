// The sticker book's operations against a current progress record.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "app/state/GlobalState.h"
#include "app/state/Sticker.h"
#include "engine/core/Log.h"
#include "tests/support/AppStateReset.h"

namespace {

// The book's operations read the current progress from GlobalState::gProgress, which outlives a
// single test. The reset before each test gives it a known state, with no current progress, and
// the reset after it keeps a progress set here from reaching other tests. The book itself is a
// fixture member, so each test gets a new one.
class StickerTest : public ::testing::Test {
protected:
    void SetUp() override { apptest::resetAppState(); }
    void TearDown() override { apptest::resetAppState(); }

    // Makes a progress current at this category, chapter and location.
    void at(int category, int chapter, LOCATION location) {
        // A new Progress takes the place of the old one, so nothing but these three values carries
        // over from an earlier call.
        auto progress = std::make_shared<Progress>();
        progress->Category = category;
        progress->Chapter = chapter;
        progress->Location = static_cast<std::int32_t>(location);
        GlobalState::gProgress = progress;
    }

    Sticker book;
};

TEST_F(StickerTest, NewBookHasTheEightEndings) {
    EXPECT_EQ(book.Count(), 0);
    EXPECT_TRUE(book.Contents.empty());
    EXPECT_TRUE(book.totalSticker.empty());
    // A key reads as a binary number that gives its slot: "110" is 4 + 2 + 0, so slot 6.
    const std::map<std::string, std::int32_t> expected = {{"000", 0}, {"001", 1}, {"010", 2}, {"011", 3},
                                                          {"100", 4}, {"101", 5}, {"110", 6}, {"111", 7}};
    EXPECT_EQ(book._scenarioIdx, expected);
}

TEST_F(StickerTest, AddScenarioStickerAwardsOnce) {
    // Category 2 is ENTERTAINMENT and "010" maps to slot 2, so the award lands in scenario[2] of
    // chapter 3 and its image path ends in 2. The second award finds the slot filled, returns
    // false and leaves the count at 1.
    at(2, 3, LOCATION::Scenario);
    EXPECT_TRUE(book.AddScenarioSticker("010"));
    EXPECT_EQ(book.Contents.at(CATEGORY::ENTERTAINMENT).at(3).scenario[2], "Images/Common/sticker2");
    EXPECT_EQ(book.Count(), 1);
    EXPECT_FALSE(book.AddScenarioSticker("010"));
    EXPECT_EQ(book.Count(), 1);

    book.DeleteScenarioSticker("010");
    // Deleting empties the slot but keeps the chapter's entry; at(3) would throw if the entry had
    // gone too.
    EXPECT_FALSE(book.Contents.at(CATEGORY::ENTERTAINMENT).at(3).scenario[2]);
    EXPECT_EQ(book.Count(), 0);
    book.DeleteScenarioSticker("010");  // nothing there: no change
    EXPECT_EQ(book.Count(), 0);
}

TEST_F(StickerTest, WithoutACurrentProgressNothingIsAwarded) {
    // SetUp has left no current progress, so the book cannot tell which chapter is meant. The
    // calls must neither throw nor create an entry, which is why Contents is checked at the end as
    // well as the count.
    engine::Log::Capture log;
    EXPECT_FALSE(book.AddScenarioSticker("000"));
    book.AddSticker("x");
    book.DeleteSticker();
    EXPECT_EQ(book.GetContent(), nullptr);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "Home Scene에서부터 시작해야"));
    EXPECT_EQ(book.Count(), 0);
    EXPECT_TRUE(book.Contents.empty());
}

TEST_F(StickerTest, EndingKeys) {
    struct Case {
        const char* key;
        bool inDecision;
    };
    // Only a complete key of the table ends the decisions. Shorter, empty and overlong keys all
    // count as still deciding, so "0110" is true although it begins with the valid key "011".
    for (const Case& c :
         {Case{"01", true}, Case{"011", false}, Case{"", true}, Case{"0110", true}, Case{"111", false}}) {
        EXPECT_EQ(book.CheckChatInDecision(c.key), c.inDecision) << c.key;
    }
    // The story number is the slot plus one: "111" is slot 7 and gives 8, "000" is slot 0 and
    // gives 1.
    EXPECT_EQ(book.GetStoryIdx("111"), 8);
    EXPECT_EQ(book.GetStoryIdx("000"), 1);
    // Without a progress AddScenarioSticker returns false even for a valid key, so one is set here
    // to let the bad keys show their exception.
    at(1, 1, LOCATION::Scenario);
    EXPECT_THROW(book.GetStoryIdx("01"), std::out_of_range);
    EXPECT_THROW(book.AddScenarioSticker("2"), std::out_of_range);
    // Slots run from 0 to 7, so 8 is the first number past the end. The key is still found, so
    // this exception comes from the slot number and not from the key.
    book._scenarioIdx["000"] = 8;  // a slot number no slot has, as a damaged file could hold
    EXPECT_THROW(book.AddScenarioSticker("000"), std::out_of_range);
}

TEST_F(StickerTest, StepStickersFollowTheLocation) {
    struct Case {
        LOCATION location;
        // A pointer to member lets one loop check a different field of Content for each location.
        std::optional<std::string> Sticker::Content::*slot;
    };
    const Case cases[] = {{LOCATION::Word, &Sticker::Content::word},
                          {LOCATION::Grammar, &Sticker::Content::grammar},
                          {LOCATION::Exercise, &Sticker::Content::exercise},
                          {LOCATION::Assessment, &Sticker::Content::assessment}};
    int expectedCount = 0;
    for (const Case& c : cases) {
        // All four steps use the same category and chapter, so one Content fills up slot by slot
        // and the count climbs from 0 to 4.
        at(4, 9, c.location);
        book.DeleteSticker();  // empty slot: the count stays
        EXPECT_EQ(book.Count(), expectedCount);
        book.AddSticker("first");
        book.AddSticker("second");  // replaces without counting again
        book.AddSticker(std::nullopt);
        // Three calls raise the count by one: the first fills the slot, the second only replaces
        // the text, and the nullopt changes neither text nor count.
        EXPECT_EQ(book.Count(), ++expectedCount);
        EXPECT_EQ(book.GetContent()->*c.slot, "second");
    }
    at(4, 9, LOCATION::Scenario);  // no slot for this location
    book.AddSticker("x");
    EXPECT_EQ(book.Count(), expectedCount);
    at(4, 9, LOCATION::Word);
    // Only the word slot is emptied, so the count goes from 4 to 3.
    book.DeleteSticker();
    EXPECT_EQ(book.Count(), expectedCount - 1);
    EXPECT_FALSE(book.GetContent()->word);
}

TEST_F(StickerTest, SetTotalStickerFillsSlotsWithoutCounting) {
    const std::map<LOCATION, std::string> status = {
        {LOCATION::Word, "w"}, {LOCATION::Grammar, ""}, {LOCATION::Assessment, "85"}, {LOCATION::Scenario, "s"}};
    // GetContent with a category and chapter creates a missing entry and returns a reference to
    // it, so this writes straight into the book.
    book.GetContent(5, 2).grammar = "kept";
    book.SetTotalSticker(5, 2, &status);
    const Sticker::Content& c = book.GetContent(5, 2);
    EXPECT_EQ(c.word, "w");
    EXPECT_EQ(c.grammar, "kept");  // empty text leaves the slot
    EXPECT_FALSE(c.exercise);      // missing location leaves the slot
    EXPECT_EQ(c.assessment, "85");
    EXPECT_EQ(book.Count(), 0);
    // Even a null status creates the empty chapter entry; category 6 is HOSPITAL.
    book.SetTotalSticker(6, 1, nullptr);
    EXPECT_TRUE(book.Contents.at(CATEGORY::HOSPITAL).contains(1));
}

TEST_F(StickerTest, TotalCountRecountsTheContents) {
    at(1, 1, LOCATION::Scenario);
    book.AddScenarioSticker("000");
    book.AddScenarioSticker("111");
    // Writing through the reference bypasses the running count, so the total has to come from the
    // contents: two scenario slots and one word make 3.
    book.GetContent(3, 2).word = "w";
    book.GetContent(3, 3).grammar = "";  // an empty text is no sticker
    EXPECT_EQ(book.GetTotalCount(), 3);
}

TEST_F(StickerTest, TotalStickerSummarisesOneChapter) {
    book.GetContent(1, 1).word = "w";
    // A chapter never visited in a book that holds other categories.
    const auto& fresh = book.GetTotalSticker(6, 12);
    EXPECT_TRUE(book.Contents.at(CATEGORY::HOSPITAL).contains(12));
    // Empty steps get no key, while SCENARIO is present even when all its slots are empty. These
    // checks must come before the next GetTotalSticker call, because the returned reference is to
    // the book's own totalSticker.
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(std::get<Sticker::ScenarioSlots>(fresh.at("SCENARIO")), Sticker::ScenarioSlots{});

    Sticker::Content& c = book.GetContent(2, 2);
    c.scenario[4] = "Images/Common/sticker4";
    c.word = "w";
    c.exercise = "e";
    c.assessment = "72.5";
    // Word and exercise are reduced to "ON", the assessment keeps its own text, and the empty
    // grammar step is left out.
    const auto& summary = book.GetTotalSticker(2, 2);
    EXPECT_EQ(std::get<Sticker::ScenarioSlots>(summary.at("SCENARIO"))[4], "Images/Common/sticker4");
    EXPECT_EQ(std::get<std::string>(summary.at("WORD")), "ON");
    EXPECT_FALSE(summary.contains("GRAMMAR"));
    EXPECT_EQ(std::get<std::string>(summary.at("EXERCISE")), "ON");
    EXPECT_EQ(std::get<std::string>(summary.at("ASSESSMENT")), "72.5");
    EXPECT_EQ(&summary, &book.totalSticker);
}

}  // namespace
