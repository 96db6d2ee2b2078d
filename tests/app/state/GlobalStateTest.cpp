/*
 * Checks the lookups, table builders and progress rules that work on the static members of
 * GlobalState. A test puts rows or a progress object into those members, picks a language where
 * names are read, then calls a function and compares its result or the members it changed. Because
 * the state is global, tests that expect a refused change first install a valid value, so that
 * "left alone" can be told from "emptied". The progress tests also read the saved record back from
 * storage, and the last test runs the same lookups on the shipped tables.
 */
#include <gtest/gtest.h>

#include "app/state/StartupTables.h"
#include "engine/core/Log.h"
#include "tests/app/content/GlobalStateTestSupport.h"

namespace {

// Builds one category row. The name parameters are all strings, so a swapped pair still compiles:
// the order is Korean, English, Russian, Chinese, Indonesian, Vietnamese. The four defaults differ
// from each other, so a lookup that reads the wrong column gives a visibly wrong text.
CategoriesData category(int id, std::string kor, std::string eng, std::string rus = "rus", std::string chn = "chn",
                        std::string idn = "idn", std::string vnm = "vnm") {
    CategoriesData row;
    row.id = id;
    row.categoryname = std::move(kor);
    row.categoryeng = std::move(eng);
    row.categoryrus = std::move(rus);
    row.categorychn = std::move(chn);
    row.categoryidn = std::move(idn);
    row.categoryvnm = std::move(vnm);
    return row;
}

// ---- Category names

TEST_F(GlobalStateTest, CategoryNameByLanguage) {
    // Both rows have id 1 and differ in their Korean and English names, so a lookup that went on
    // to the second row would return "두번째" or "Second" and fail.
    GlobalState::gCategoryData =
        makeRows<CategoriesData>({category(1, "여행", "Travel", "Путешествия", "旅游", "Perjalanan", "Du lịch"),
                                  category(1, "두번째", "Second")});
    struct Case {
        LANGCODE lang;
        const char* name;
        // An empty text here still means a row was found: the lookup must return a present but
        // empty string, since a null result does not compare equal to "".
        const char* notKor;
    };
    // The last two values lie outside the named languages and must act like Korean in both
    // lookups: the Korean name from one, an empty text from the other.
    const Case cases[] = {
        {LANGCODE::KOR, "여행", ""},
        {LANGCODE::ENG, "Travel", "Travel"},
        {LANGCODE::RUS, "Путешествия", "Путешествия"},
        {LANGCODE::CHN, "旅游", "旅游"},
        {LANGCODE::IDN, "Perjalanan", "Perjalanan"},
        {LANGCODE::VNM, "Du lịch", "Du lịch"},
        {static_cast<LANGCODE>(9), "여행", ""},
        {static_cast<LANGCODE>(-1), "여행", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.lang));
        setLanguage(c.lang);
        EXPECT_EQ(GlobalState::GetCategoryName(1), c.name);  // the first matching row wins
        EXPECT_EQ(GlobalState::GetCategoryNameNotKor(1), c.notKor);
    }
}

TEST_F(GlobalStateTest, CategoryNameIsNullWithoutDataOrMatch) {
    setLanguage(LANGCODE::ENG);
    EXPECT_EQ(GlobalState::GetCategoryName(1), std::nullopt);  // no rows
    GlobalState::gCategoryData = makeRows<CategoriesData>({category(0, "없음", "None"), category(2, "엔터", "Ent")});
    EXPECT_EQ(GlobalState::GetCategoryName(0), std::nullopt);  // 0 is no category, even with a row 0
    EXPECT_EQ(GlobalState::GetCategoryName(3), std::nullopt);
    EXPECT_EQ(GlobalState::GetCategoryNameNotKor(3), std::nullopt);
    // Category 2 has a row with an English name, so the two null results below can only come from
    // the missing gAuth.
    GlobalState::gAuth.reset();
    EXPECT_EQ(GlobalState::GetCategoryName(2), std::nullopt);
    EXPECT_EQ(GlobalState::GetCategoryNameNotKor(2), std::nullopt);
}

// ---- Chapter names

TEST_F(GlobalStateTest, ChapterNameMatchesCategoryTextInAnyCaseAndTakesTheLastRow) {
    // Two rows share category 1 and chapter 2 and differ in the case of the category text. Both
    // match, and the later one must win, which is the opposite of the category lookup, where the
    // first row wins.
    auto first = chapter(1, 2, "travel");
    first.chapterkor = "첫째";
    first.chaptereng = "First";
    auto last = chapter(1, 2, "TRAVEL");
    last.chapterkor = "마지막";
    last.chaptereng = "Last";
    auto other = chapter(2, 2, "Entertainment");
    other.chapterkor = "다른";
    GlobalState::gChapterData = makeRows<ChaptersData>({first, last, other});
    setLanguage(LANGCODE::KOR);
    EXPECT_EQ(GlobalState::GetChapterName(CATEGORY::TRAVEL, 2), "마지막");
    setLanguage(LANGCODE::ENG);
    EXPECT_EQ(GlobalState::GetChapterName(CATEGORY::TRAVEL, 2), "Last");
    EXPECT_EQ(GlobalState::GetChapterName(CATEGORY::ENTERTAINMENT, 2), "");  // row found, no English text
    EXPECT_EQ(GlobalState::GetChapterName(CATEGORY::TRAVEL, 3), std::nullopt);
    EXPECT_EQ(GlobalState::GetChapterName(CATEGORY::TRAVEL, 0), std::nullopt);
    EXPECT_EQ(GlobalState::GetChapterName(CATEGORY::HOSPITAL, 2), std::nullopt);
    GlobalState::gAuth.reset();
    EXPECT_EQ(GlobalState::GetChapterName(CATEGORY::TRAVEL, 2), std::nullopt);
}

// ---- Location names and scene names

TEST_F(GlobalStateTest, LocationNameFromTheFirstRowOfThatName) {
    // The two names differ only in case and both match LOCATION::Word, so the result shows which
    // row is taken: "Words" from the first, not "Second".
    GlobalState::gLocationData = makeRows<LocationsData>(
        {location(3, "word", "study", 2, "어휘", "Words"), location(9, "Word", "study", 9, "두번째", "Second")});
    setLanguage(LANGCODE::KOR);
    EXPECT_EQ(GlobalState::GetLocationName(LOCATION::Word), "어휘");
    setLanguage(LANGCODE::ENG);
    EXPECT_EQ(GlobalState::GetLocationName(LOCATION::Word), "Words");
    EXPECT_EQ(GlobalState::GetLocationName(LOCATION::Grammar), std::nullopt);
    GlobalState::gAuth.reset();
    EXPECT_EQ(GlobalState::GetLocationName(LOCATION::Word), std::nullopt);
}

// Home is the answer for a name that cannot be matched as well as for an empty one, so a caller
// cannot tell "not found" from the real Home. "Exercise" shows that having a row is not enough:
// its row has scene number 12, yet the result is Home.
TEST_F(GlobalStateTest, LocationBySceneName) {
    GlobalState::gLocationData = makeRows<LocationsData>(
        {location(12, "Exercise"), location(3, "Word"), location(5, "PRIORLEARN"), location(0, "Other")});
    struct Case {
        const char* sceneName;
        LOCATION expected;
    };
    const Case cases[] = {
        {"word", LOCATION::Word},     {"WORD", LOCATION::Word},    {"priorlearn", LOCATION::PriorLearn},
        {"Exercise", LOCATION::Home},                               // a row whose name is not one of Home..Introduce
        {"other", LOCATION::Home},    {"Grammar", LOCATION::Home},  // no row
        {"", LOCATION::Home},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sceneName);
        EXPECT_EQ(GlobalState::GetLocationBySceneName(c.sceneName), c.expected);
    }
}

// An empty table is treated differently from an unmatched name: it is an error and does not fall
// back to Home.
TEST_F(GlobalStateTest, LocationBySceneNameWithoutRowsLogsAndThrows) {
    // The capture has to exist before the call, as the message is logged on the way to the
    // exception.
    engine::Log::Capture capture;
    try {
        GlobalState::GetLocationBySceneName("Word");
        // FAIL returns from the test, so the log check after the try block is reached only when
        // the expected exception was caught.
        FAIL() << "no error";
    } catch (const std::runtime_error& error) { EXPECT_STREQ(error.what(), "LocationsData[] 가 존재하지 않아요."); }
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "LocationsData[] 가 존재하지 않아요."));
}

// ---- Synthesis score

TEST_F(GlobalStateTest, SynthesisScoreOfTheCurrentChapter) {
    EXPECT_EQ(GlobalState::GetSynthesisScore(), 0.f);  // no progress at all
    GlobalState::gProgress = std::make_shared<Progress>();
    GlobalState::gProgress->Category = 2;
    GlobalState::gProgress->Chapter = 5;
    EXPECT_EQ(GlobalState::GetSynthesisScore(), 0.f);  // no list
    // The score key is category, underscore, chapter, here "2_5". The entry "5_2" with 90 would be
    // picked up if the two numbers were swapped, and "2_4" with 70 if a neighbouring chapter were
    // accepted.
    GlobalState::gProgress->SynthesisList = std::map<std::string, std::int32_t>{{"2_4", 70}, {"5_2", 90}};
    EXPECT_EQ(GlobalState::GetSynthesisScore(), 0.f);  // no score for 2_5
    (*GlobalState::gProgress->SynthesisList)["2_5"] = 85;
    EXPECT_EQ(GlobalState::GetSynthesisScore(), 85.f);
    // The list still holds 85 for "2_5", so the zero below comes from the missing chapter alone.
    GlobalState::gProgress->Chapter.reset();
    EXPECT_EQ(GlobalState::GetSynthesisScore(), 0.f);
}

// ---- Builders

TEST_F(GlobalStateTest, LocationDictionaryMapsEachNamedLocationToItsRow) {
    // Four rows go in and three entries come out: names match in any case, and Exercise is skipped
    // without an error because it is not a matchable location.
    const auto rows = makeRows<LocationsData>(
        {location(0, "home"), location(3, "Word", "study", 2), location(12, "Exercise"), location(10, "INTRODUCE")});
    GlobalState::SetLocationDictionary(rows);
    ASSERT_EQ(GlobalState::gLocationDictionary.size(), 3u);
    EXPECT_EQ(GlobalState::gLocationDictionary.at(LOCATION::Home).get(), &(*rows)[0]);  // shared, not copied
    EXPECT_EQ(GlobalState::gLocationDictionary.at(LOCATION::Word)->sceneid, 3);
    EXPECT_EQ(GlobalState::gLocationDictionary.at(LOCATION::Introduce)->sceneid, 10);
    EXPECT_FALSE(GlobalState::gLocationDictionary.contains(LOCATION::Exercise));

    GlobalState::SetLocationDictionary(nullptr);  // does nothing
    EXPECT_EQ(GlobalState::gLocationDictionary.size(), 3u);
    GlobalState::SetLocationDictionary(makeRows<LocationsData>({location(1, "Category")}));  // replaced whole
    EXPECT_EQ(GlobalState::gLocationDictionary.size(), 1u);
}

TEST_F(GlobalStateTest, LocationNamedTwiceIsAnErrorAndLeavesTheDictionary) {
    // A valid dictionary goes in first. The failing call must then leave exactly this one entry,
    // so a new dictionary may replace the old one only after its rows have been accepted.
    GlobalState::SetLocationDictionary(makeRows<LocationsData>({location(1, "Category")}));
    // The scene numbers 3 and 4 differ, but the key is the location matched from the name, so
    // "Word" and "WORD" collide.
    EXPECT_THROW(
        GlobalState::SetLocationDictionary(makeRows<LocationsData>({location(3, "Word"), location(4, "WORD")})),
        std::invalid_argument);
    ASSERT_EQ(GlobalState::gLocationDictionary.size(), 1u);
    EXPECT_TRUE(GlobalState::gLocationDictionary.contains(LOCATION::Category));
}

TEST_F(GlobalStateTest, StudyListNumbersTheStudyRowsInTableOrder) {
    // Only rows of the study type count, in any case, so Category and Introduce drop out. The
    // remaining rows have study orders 1, 2 and 7.
    const auto rows = makeRows<LocationsData>({location(1, "Category"), location(5, "PriorLearn", "Study", 1),
                                               location(3, "Word", "STUDY", 2), location(10, "Introduce"),
                                               location(9, "Culture", "study", 7)});
    GlobalState::SetStudyList(rows);
    ASSERT_EQ(GlobalState::gStudyListData.size(), 3u);
    // This list is keyed by position from 0, without gaps, whatever the study order says: Culture
    // is at 2 here.
    EXPECT_EQ(GlobalState::gStudyListData.at(0)->scenename, "PriorLearn");
    EXPECT_EQ(GlobalState::gStudyListData.at(1)->scenename, "Word");
    EXPECT_EQ(GlobalState::gStudyListData.at(2)->scenename, "Culture");
    ASSERT_EQ(GlobalState::gStudyListByStudyOrder.size(), 3u);
    // The second list is keyed by the study order itself, so Culture is at 7 and nothing stands at
    // 3 to 6. Index 4 is its place in the table, and the equal address shows that the row is
    // shared.
    EXPECT_EQ(GlobalState::gStudyListByStudyOrder.at(7).get(), &(*rows)[4]);
    EXPECT_EQ(GlobalState::gStudyListByStudyOrder.at(2)->scenename, "Word");
}

TEST_F(GlobalStateTest, RepeatedStudyOrderIsAnErrorAndLeavesTheLists) {
    // One good row is installed first, so the size and name checked at the end prove that the
    // rejected rows changed nothing. Those rows clash because both have study order 1.
    GlobalState::SetStudyList(makeRows<LocationsData>({location(3, "Word", "study", 2)}));
    EXPECT_THROW(GlobalState::SetStudyList(
                     makeRows<LocationsData>({location(5, "PriorLearn", "study", 1), location(3, "Word", "study", 1)})),
                 std::invalid_argument);
    ASSERT_EQ(GlobalState::gStudyListData.size(), 1u);
    EXPECT_EQ(GlobalState::gStudyListData.at(0)->scenename, "Word");
}

// NPC images are keyed "category-chapter" with a dash, unlike the underscore in the progress keys.
// Player images are keyed by category alone and come from its first row, so "player_other" of
// chapter 1-2 is ignored.
TEST_F(GlobalStateTest, ImageNamesOfChaptersAndTheFirstPlayerOfEachCategory) {
    GlobalState::SetNpcAndPlayerImageNameCollection(makeRows<ChaptersData>(
        {chapter(1, 1, "Travel", "npc_a", "player_1"), chapter(1, 2, "Travel", "npc_b", "player_other"),
         chapter(3, 7, "Cosmetics", "npc_c", "player_3")}));
    EXPECT_EQ(GlobalState::gNpcImageCollection,
              (std::map<std::string, std::string>{{"1-1", "npc_a"}, {"1-2", "npc_b"}, {"3-7", "npc_c"}}));
    EXPECT_EQ(GlobalState::gPlayerImageCollection, (std::map<int, std::string>{{1, "player_1"}, {3, "player_3"}}));
}

// Rows of one category must stand together. In the first case the chapter keys 1-1, 2-1 and 1-2
// are all different, so the error comes only from category 1 returning after category 2; in the
// second it comes from the repeated key 1-1.
TEST_F(GlobalStateTest, ChapterRowsThatBreakTheGroupingAreAnError) {
    struct Case {
        const char* what;
        std::vector<ChaptersData> rows;
    };
    const Case cases[] = {
        {"category reappears", {chapter(1, 1, "Travel"), chapter(2, 1, "Entertainment"), chapter(1, 2, "Travel")}},
        {"chapter twice", {chapter(1, 1, "Travel"), chapter(1, 1, "Travel")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Installed anew on each pass, so that the check after the exception compares with a known
        // collection and not with what the previous case left.
        GlobalState::SetNpcAndPlayerImageNameCollection(makeRows<ChaptersData>({chapter(6, 1, "Hospital", "n", "p")}));
        EXPECT_THROW(GlobalState::SetNpcAndPlayerImageNameCollection(makeRows(c.rows)), std::invalid_argument);
        EXPECT_EQ(GlobalState::gPlayerImageCollection, (std::map<int, std::string>{{6, "p"}}));
    }
}

// ---- Progress overview

class ProgressOverviewTest : public GlobalStateTest {
protected:
    // The base set-up runs first and the two objects are assigned after it. A fresh Progress holds
    // "1_1" for the categories the tests below start from.
    void SetUp() override {
        GlobalStateTest::SetUp();
        GlobalState::gAuth = std::make_shared<Auth>();  // the offline learner
        GlobalState::gProgress = std::make_shared<Progress>();
    }
    // Reads the record from storage into a new object, so it shows what was saved and not what is
    // in memory. It is null when nothing was saved.
    static std::unique_ptr<Progress> saved() { return UtilLocalStorage::LoadStorage<Progress>("Progress"); }
};

// The arguments are category, chapter and step, and an entry reads "chapter_step". Chapters are
// compared first: "1_6" moves to "2_4" although 6 is above 4. "10_1" stays because 10 is above 2,
// while a comparison of texts would put it before "2_4".
TEST_F(ProgressOverviewTest, MovesForwardOnlyAndSavesWhenItMoves) {
    struct Case {
        const char* stored;
        const char* expected;
        bool saves;
    };
    const Case cases[] = {
        {"2_6", "2_6", false},                           // same chapter, 6 >= 4
        {"1_6", "2_4", true},    {"3_1", "3_1", false},  // chapter 3 comes after chapter 2
        {"2_3", "2_4", true},    {"2_4", "2_4", false},  // the same step again
        {"10_1", "10_1", false},                         // compared as numbers, not texts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Removes the record of the previous case. Without this, the file saved for "1_6" would
        // still be there for "3_1", which expects none.
        std::filesystem::remove_all(storage_.path() / "VK_business");
        GlobalState::gProgress->Overview[3] = c.stored;
        GlobalState::SetProgressOverview(3, 2, 4);
        EXPECT_EQ(GlobalState::gProgress->Overview[3], c.expected);
        const auto file = saved();
        ASSERT_EQ(file != nullptr, c.saves);
        if (file) { EXPECT_EQ(file->Overview.at(3), c.expected); }
    }
}

TEST_F(ProgressOverviewTest, OtherCategoriesAreLeftAlone) {
    GlobalState::SetProgressOverview(1, 3, 2);
    EXPECT_EQ(GlobalState::gProgress->Overview[1], "3_2");
    for (int c = 2; c <= 6; ++c) EXPECT_EQ(GlobalState::gProgress->Overview[c], "1_1");
}

TEST_F(ProgressOverviewTest, MalformedOrMissingEntryIsLoggedAndChangesNothing) {
    engine::Log::Capture capture;
    // The call offers chapter 5, which is ahead of the chapter 2 in these texts, so an unchanged
    // entry means the text was refused and not that the step was behind. "2_4_1" shows that extra
    // parts are refused too.
    for (const char* stored : {"", "2", "a_b", "2_", "_4", "2_4_1"}) {
        SCOPED_TRACE(stored);
        GlobalState::gProgress->Overview[3] = stored;
        GlobalState::SetProgressOverview(3, 5, 1);
        EXPECT_EQ(GlobalState::gProgress->Overview[3], stored);
    }
    GlobalState::gProgress->Overview.erase(4);
    GlobalState::SetProgressOverview(4, 5, 1);
    // Uses contains because operator[] would itself create the entry whose absence is being
    // checked.
    EXPECT_FALSE(GlobalState::gProgress->Overview.contains(4));
    EXPECT_EQ(saved(), nullptr);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "SetProgressOverview"));
}

// The step is the row's study order, not its scene number: Grammar has scene 4 and order 3, so
// chapter 1 gives "1_3".
TEST_F(ProgressOverviewTest, TwoNumberFormTakesTheStudyOrderOfTheCurrentLocation) {
    GlobalState::SetLocationDictionary(makeRows<LocationsData>({location(4, "Grammar", "study", 3)}));
    GlobalState::gProgress->Location = static_cast<int>(LOCATION::Grammar);
    GlobalState::SetProgressOverview(2, 1);
    EXPECT_EQ(GlobalState::gProgress->Overview[2], "1_3");

    // Started after the successful call, so the captured error belongs to the call with the
    // unknown location. That call asks for chapter 5, which would otherwise have moved the entry
    // forward.
    engine::Log::Capture capture;
    GlobalState::gProgress->Location = static_cast<int>(LOCATION::Word);  // not in the dictionary
    GlobalState::SetProgressOverview(2, 5);
    EXPECT_EQ(GlobalState::gProgress->Overview[2], "1_3");
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "SetProgressOverview"));
}

TEST_F(ProgressOverviewTest, NoArgumentFormUsesTheCurrentStepAndNeedsAllOfIt) {
    GlobalState::SetLocationDictionary(makeRows<LocationsData>({location(6, "Scenario", "study", 4)}));
    GlobalState::gProgress->Location = static_cast<int>(LOCATION::Scenario);
    GlobalState::gProgress->Category = 5;
    GlobalState::SetProgressOverview();  // no chapter: nothing
    EXPECT_EQ(GlobalState::gProgress->Overview[5], "1_1");
    GlobalState::gProgress->Chapter = 3;
    GlobalState::SetProgressOverview();
    EXPECT_EQ(GlobalState::gProgress->Overview[5], "3_4");
    GlobalState::gLocationDictionary.clear();
    // Chapter 4 is ahead of the stored "3_4". If it stayed at 3, an unchanged entry would prove
    // nothing about the empty dictionary.
    GlobalState::gProgress->Chapter = 4;
    GlobalState::SetProgressOverview();  // no dictionary: nothing
    EXPECT_EQ(GlobalState::gProgress->Overview[5], "3_4");
    GlobalState::gProgress.reset();
    GlobalState::SetProgressOverview();  // no progress: nothing, no crash
}

// ---- The shipped tables

TEST_F(GlobalStateTest, ShippedStartupTablesBuildTheGlobalState) {
    const StartupTables tables = LoadStartupTables(VK_DATA_DIR);
    InstallStartupTables(tables);
    // The same address on both sides: installing shares the loaded array and does not copy it.
    EXPECT_EQ(GlobalState::gChapterData.get(), tables.chapterData.dataArray.get());
    EXPECT_EQ(GlobalState::gLocationDictionary.size(), 11u);
    // In the shipped table the scene number of each matchable location equals its enum value, so
    // reordering either one alone breaks this loop.
    for (int v = 0; v < kMatchableLocationCount; ++v)
        EXPECT_EQ(GlobalState::gLocationDictionary.at(static_cast<LOCATION>(v))->sceneid, v);
    EXPECT_EQ(GlobalState::gLocationDictionary.at(LOCATION::Category)->sceneid, 1);
    EXPECT_EQ(GlobalState::gLocationDictionary.at(LOCATION::StudyList)->sceneid, 2);
    // Stops the test on a wrong count, before the loop below asks for the keys 0 to 6.
    ASSERT_EQ(GlobalState::gStudyListData.size(), 7u);
    const char* buttons[] = {"PriorLearn", "Word", "Grammar", "Scenario", "OX", "Synthesis", "Culture"};
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(GlobalState::gStudyListData.at(k)->scenename, buttons[k]);
        // Positions start at 0 and study orders at 1, so Word is at key 1 with order 2.
        EXPECT_EQ(GlobalState::gStudyListData.at(k)->studyorder, k + 1);
        EXPECT_EQ(GlobalState::GetLocationBySceneName(buttons[k]),
                  static_cast<LOCATION>(GlobalState::gStudyListData.at(k)->sceneid));
    }
    EXPECT_EQ(GlobalState::gNpcImageCollection.size(), 72u);
    EXPECT_EQ(GlobalState::gNpcImageCollection.at("3-7"), "npc_cosmetics_07");
    EXPECT_EQ(GlobalState::gPlayerImageCollection.size(), 6u);
    setLanguage(LANGCODE::KOR);
    EXPECT_EQ(GlobalState::GetCategoryName(1), "여행");
    EXPECT_EQ(GlobalState::GetChapterName(CATEGORY::HOSPITAL, 2), "진료 예약");
    setLanguage(LANGCODE::ENG);
    EXPECT_EQ(GlobalState::GetCategoryNameNotKor(6), "Hospital");
    EXPECT_EQ(GlobalState::GetLocationName(LOCATION::Word), "Words and Expressions");
}

}  // namespace
