/*
 * Checks how study lists are filled from table rows and which language's table they are filled
 * from. The lists pick rows by the category and chapter of GlobalState::gProgress, and the
 * exercise list also by the quiz kind of its location, so a test sets the progress before it fills
 * a list. SetDataArray appends the matching rows of one table. The Make functions choose the
 * learner's table and turn to a fallback table when it yields no rows. The last test runs the same
 * path from table files in a temporary folder.
 */
#include <gtest/gtest.h>

#include "app/state/CulturePeekDataArray.h"
#include "app/state/ExerciseDataArray.h"
#include "app/state/GrammarDataArray.h"
#include "app/state/WordDataArray.h"
#include "engine/core/Log.h"
#include "tests/app/content/GlobalStateTestSupport.h"

namespace {

template <TableLanguage L>
ExerciseTableRow<L> exercise(int category, int chapter, std::string quiztype, std::string filename) {
    ExerciseTableRow<L> row;
    row.category = category;
    row.chapter = chapter;
    row.quiztype = std::move(quiztype);
    row.filename = std::move(filename);
    // The literal is split because "b" is a hex digit and would otherwise be read as part of the
    // \x85 escape. The three bytes are one UTF-8 star, so the text also shows that multi-byte
    // characters survive the copy.
    row.answers =
        "a\xE2\x98\x85"
        "b";
    row.answer = "a";
    row.remark = "not copied";
    return row;
}

template <TableLanguage L>
WordTableRow<L> word(int category, int chapter, std::string text) {
    WordTableRow<L> row;
    row.category = category;
    row.chapter = chapter;
    row.word = std::move(text);
    row.star = 2;
    // Built from row.word, because text has already been moved from.
    row.tranlation = "translation of " + row.word;
    return row;
}

std::vector<std::string> filenames(const ExerciseDataArray& list) {
    std::vector<std::string> out;
    for (const auto& r : list.dataArray) out.push_back(r.filename);
    return out;
}

std::vector<std::string> words(const std::vector<WordData>& list) {
    std::vector<std::string> out;
    for (const auto& r : list) out.push_back(r.word);
    return out;
}

// The base SetUp runs first, then a new Progress is stored for the lists to read. Tests about a
// missing progress reset the pointer themselves.
class StudyRecordsTest : public GlobalStateTest {
protected:
    void SetUp() override {
        GlobalStateTest::SetUp();
        GlobalState::gProgress = std::make_shared<Progress>();
    }
    static void at(LOCATION location, int category, int chapter) {
        // Writes into the current Progress in place, so it must not be called after a test has
        // reset the pointer.
        GlobalState::gProgress->Location = static_cast<int>(location);
        GlobalState::gProgress->Category = category;
        GlobalState::gProgress->Chapter = chapter;
    }
};

// Only four rows match category 2, chapter 5 and a known quiz kind. The others each differ in one
// respect: chapter, category or letter case. The tests share these rows and only read them.
const auto kExerciseRows = makeRows<Exercise_USAData>({
    exercise<TableLanguage::USA>(2, 5, "OX", "ox1"),
    exercise<TableLanguage::USA>(2, 5, "Synthesis", "syn1"),
    exercise<TableLanguage::USA>(2, 4, "OX", "other chapter"),
    exercise<TableLanguage::USA>(3, 5, "OX", "other category"),
    exercise<TableLanguage::USA>(2, 5, "ox", "lower case"),
    exercise<TableLanguage::USA>(2, 5, "OX", "ox2"),
    exercise<TableLanguage::USA>(2, 5, "PriorLearn", "prior1"),
});

TEST_F(StudyRecordsTest, ExerciseListCollectsTheQuizKindOfTheLocation) {
    struct Case {
        LOCATION location;
        std::string kind;
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {LOCATION::OX, "OX", {"ox1", "ox2"}},  // in table order; "ox" is not "OX"
        {LOCATION::Synthesis, "Synthesis", {"syn1"}},
        {LOCATION::PriorLearn, "PriorLearn", {"prior1"}},
        {LOCATION::Word, "", {}},
        {LOCATION::Category, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        at(c.location, 2, 5);
        // A new list for each case, because a list keeps its quiz kind and its rows from one call
        // to the next. With a shared list, the Word and Category cases would not come out empty.
        ExerciseDataArray list;
        list.SetDataArray(kExerciseRows);
        EXPECT_EQ(list.location, c.kind);
        EXPECT_EQ(filenames(list), c.files);
    }
}

TEST_F(StudyRecordsTest, ExerciseRecordTakesTheColumnsOfTheRow) {
    at(LOCATION::OX, 2, 5);
    ExerciseDataArray list;
    list.SetDataArray(kExerciseRows);
    // Stops the test here if nothing matched, before element 0 is read.
    ASSERT_FALSE(list.dataArray.empty());
    const ExerciseData& r = list.dataArray[0];
    EXPECT_EQ(r.category, 2);
    EXPECT_EQ(r.chapter, 5);
    EXPECT_EQ(r.quiztype, "OX");
    EXPECT_EQ(r.answers,
              "a\xE2\x98\x85"
              "b");
    EXPECT_EQ(r.answer, "a");
    // The row helper leaves image unset, so the record's text is empty.
    EXPECT_EQ(r.image, "");
}

TEST_F(StudyRecordsTest, ExerciseListWithoutProgressTakesTheFinalQuizOfTheFirstChapter) {
    GlobalState::gProgress.reset();
    // With no progress the list behaves as if it stood at category 1, chapter 1, Synthesis. "ox"
    // drops out by its quiz kind and "other" by its chapter, which leaves "final".
    const auto rows = makeRows<Exercise_KORData>({exercise<TableLanguage::KOR>(1, 1, "OX", "ox"),
                                                  exercise<TableLanguage::KOR>(1, 1, "Synthesis", "final"),
                                                  exercise<TableLanguage::KOR>(1, 2, "Synthesis", "other")});
    ExerciseDataArray list;
    list.SetDataArray(rows);
    EXPECT_EQ(list.location, "Synthesis");
    EXPECT_EQ(filenames(list), std::vector<std::string>{"final"});
    EXPECT_EQ(GlobalState::gProgress, nullptr);  // the stand-in is not stored
}

TEST_F(StudyRecordsTest, AnotherLocationKeepsThePreviousQuizKind) {
    at(LOCATION::OX, 2, 5);
    ExerciseDataArray list;
    list.SetDataArray(kExerciseRows);
    // Word has no quiz kind of its own, so the second call still looks for "OX" and appends the
    // same two rows again, four in all.
    at(LOCATION::Word, 2, 5);
    list.SetDataArray(kExerciseRows);
    EXPECT_EQ(list.location, "OX");
    EXPECT_EQ(filenames(list), (std::vector<std::string>{"ox1", "ox2", "ox1", "ox2"}));
}

TEST_F(StudyRecordsTest, SecondCallAppendsAfterTheFirst) {
    at(LOCATION::Word, 1, 3);
    // The two tables have different row types, but both end up as WordData in one list. The
    // chapter 4 row is left out, and the rows of the second table follow those of the first.
    const auto usa =
        makeRows<Word_USAData>({word<TableLanguage::USA>(1, 3, "출근"), word<TableLanguage::USA>(1, 4, "x")});
    const auto chn =
        makeRows<Word_CHNData>({word<TableLanguage::CHN>(1, 3, "퇴근"), word<TableLanguage::CHN>(1, 3, "회의")});
    WordDataArray list;
    list.SetDataArray(usa);
    list.SetDataArray(chn);
    EXPECT_EQ(words(list.dataArray), (std::vector<std::string>{"출근", "퇴근", "회의"}));
    EXPECT_EQ(list.dataArray[0].star, 2);
    EXPECT_EQ(list.dataArray[0].tranlation, "translation of 출근");
}

TEST_F(StudyRecordsTest, EmptyOrAbsentRowsAddNothing) {
    at(LOCATION::Word, 1, 3);
    WordDataArray list;
    // Two kinds of nothing: a default-made Rows with no table behind it, and a table that exists
    // but has no rows.
    list.SetDataArray(Rows<Word_USAData>());
    list.SetDataArray(makeRows<Word_RUSData>({}));
    EXPECT_TRUE(list.dataArray.empty());
}

TEST_F(StudyRecordsTest, WordAndCultureListsWithoutProgressLogAndStayEmpty) {
    GlobalState::gProgress.reset();
    engine::Log::Capture capture;
    WordDataArray wordsList;
    wordsList.SetDataArray(makeRows<Word_USAData>({word<TableLanguage::USA>(1, 1, "a")}));
    CulturePeekDataArray culture;
    CulturePeek_KORData piece;
    piece.category = 1;
    piece.chapter = 1;
    culture.SetDataArray(makeRows<CulturePeek_KORData>({piece}));
    EXPECT_TRUE(wordsList.dataArray.empty());
    EXPECT_TRUE(culture.dataArray.empty());
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "WordDataArray"));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "CulturePeekDataArray"));
}

TEST_F(StudyRecordsTest, GrammarListWithoutProgressPassesTheErrorOn) {
    // Unlike the word and culture lists, the grammar list does not turn a missing progress into a
    // log entry, so a caller has to expect the exception.
    GlobalState::gProgress.reset();
    GrammarDataArray list;
    Grammar_USAData row;
    EXPECT_THROW(list.SetDataArray(makeRows<Grammar_USAData>({row})), std::logic_error);
}

// ---- Which table a learner reads, and the fallback

struct LanguageCase {
    LANGCODE lang;
    TableLanguage wordTable;
    TableLanguage exerciseTable;
};

TEST(TableLanguage, ChoicePerLearnerLanguage) {
    // Korean learners get different languages for the two kinds: USA for words, KOR for exercises.
    // The value 42, which matches none of the languages listed before it, gets the same pair as
    // KOR.
    const LanguageCase cases[] = {
        {LANGCODE::KOR, TableLanguage::USA, TableLanguage::KOR},
        {LANGCODE::ENG, TableLanguage::USA, TableLanguage::USA},
        {LANGCODE::RUS, TableLanguage::RUS, TableLanguage::RUS},
        {LANGCODE::CHN, TableLanguage::CHN, TableLanguage::CHN},
        {LANGCODE::IDN, TableLanguage::IDN, TableLanguage::IDN},
        {LANGCODE::VNM, TableLanguage::VNM, TableLanguage::VNM},
        {static_cast<LANGCODE>(42), TableLanguage::USA, TableLanguage::KOR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.lang));
        EXPECT_EQ(wordTableFor(c.lang), c.wordTable);
        EXPECT_EQ(exerciseTableFor(c.lang), c.exerciseTable);
    }
}

TEST_F(StudyRecordsTest, KoreanLearnerReadsUsaWordsAndKoreanExercises) {
    at(LOCATION::OX, 1, 1);
    // Both tables hold a row for the same chapter, so the text in the result tells which table was
    // read.
    WordTables wordTables;
    wordTables.set<TableLanguage::USA>(makeRows<Word_USAData>({word<TableLanguage::USA>(1, 1, "usa")}));
    wordTables.set<TableLanguage::CHN>(makeRows<Word_CHNData>({word<TableLanguage::CHN>(1, 1, "chn")}));
    EXPECT_EQ(words(MakeWordDataArray(wordTables, LANGCODE::KOR).dataArray), std::vector<std::string>{"usa"});
    EXPECT_EQ(words(MakeWordDataArray(wordTables, LANGCODE::CHN).dataArray), std::vector<std::string>{"chn"});

    ExerciseTables exerciseTables;
    exerciseTables.set<TableLanguage::KOR>(
        makeRows<Exercise_KORData>({exercise<TableLanguage::KOR>(1, 1, "OX", "kor")}));
    exerciseTables.set<TableLanguage::USA>(
        makeRows<Exercise_USAData>({exercise<TableLanguage::USA>(1, 1, "OX", "usa")}));
    EXPECT_EQ(filenames(MakeExerciseDataArray(exerciseTables, LANGCODE::KOR)), std::vector<std::string>{"kor"});
    EXPECT_EQ(filenames(MakeExerciseDataArray(exerciseTables, LANGCODE::ENG)), std::vector<std::string>{"usa"});
}

TEST_F(StudyRecordsTest, ChapterMissingInTheLearnersTableFallsBack) {
    // Synthesis matters only to the exercises below; the word list goes by category and chapter
    // alone.
    at(LOCATION::Synthesis, 1, 2);
    WordTables wordTables;
    wordTables.set<TableLanguage::USA>(makeRows<Word_USAData>({word<TableLanguage::USA>(1, 2, "usa")}));
    // The Vietnamese table exists but covers only chapter 1, so chapter 2 yields nothing and the
    // USA rows are used. The fallback depends on matching rows, not on the table being there.
    wordTables.set<TableLanguage::VNM>(makeRows<Word_VNMData>({word<TableLanguage::VNM>(1, 1, "other chapter")}));
    EXPECT_EQ(words(MakeWordDataArray(wordTables, LANGCODE::VNM).dataArray), std::vector<std::string>{"usa"});
    EXPECT_EQ(words(MakeWordDataArray(wordTables, LANGCODE::IDN).dataArray),
              std::vector<std::string>{"usa"});  // no table

    ExerciseTables exerciseTables;
    exerciseTables.set<TableLanguage::KOR>(
        makeRows<Exercise_KORData>({exercise<TableLanguage::KOR>(1, 2, "Synthesis", "kor")}));
    exerciseTables.set<TableLanguage::RUS>(
        makeRows<Exercise_RUSData>({exercise<TableLanguage::RUS>(1, 2, "OX", "rus ox")}));
    // The Russian table has the chapter, but not this quiz kind: the Korean one is used.
    EXPECT_EQ(filenames(MakeExerciseDataArray(exerciseTables, LANGCODE::RUS)), std::vector<std::string>{"kor"});

    CulturePeekTables cultureTables;
    CulturePeek_KORData kor;
    kor.category = 1;
    kor.chapter = 2;
    kor.title = "kor";
    cultureTables.set<TableLanguage::KOR>(makeRows<CulturePeek_KORData>({kor}));
    // No Chinese table is set, so the Korean one supplies the piece. For culture pieces and
    // exercises the fallback is KOR, for words it is USA.
    const auto culture = MakeCulturePeekDataArray(cultureTables, LANGCODE::CHN);
    ASSERT_EQ(culture.dataArray.size(), 1u);
    EXPECT_EQ(culture.dataArray[0].title, "kor");
}

TEST_F(StudyRecordsTest, NoRowsInAnyLanguageLeaveTheListEmpty) {
    at(LOCATION::Grammar, 4, 4);
    // Neither the learner's table nor a fallback is set. With a progress in place this gives an
    // empty list and no exception.
    GrammarTables tables;
    EXPECT_TRUE(MakeGrammarDataArray(tables, LANGCODE::RUS).dataArray.empty());
}

TEST_F(StudyRecordsTest, LoadsTheLearnersAndTheFallbackTableFromAContentFolder) {
    TempFolder folder;
    const std::string row = R"({"category": 1, "chapter": 1, "word": "W", "star": 1, "tranlation": "", "meaning": "",
        "tranlationmeaning": "", "ex1": "", "translationex1": "", "ex2": "", "translationex2": ""})";
    folder.writeTable("Word_USA", R"({"dataArray": [)" + row + "]}");
    // The Russian table is valid but empty. It loads as a table, not as null, and still leads to
    // the fallback when the list is made.
    folder.writeTable("Word_RUS", R"({"dataArray": []})");
    // The capture starts before both loads, so the error from the second one is caught.
    engine::Log::Capture capture;
    const WordTables tables = LoadWordTables(folder.path(), LANGCODE::RUS);
    ASSERT_NE(tables.get<TableLanguage::RUS>(), nullptr);
    ASSERT_NE(tables.get<TableLanguage::USA>(), nullptr);
    EXPECT_EQ(tables.get<TableLanguage::CHN>(), nullptr);  // not needed, not loaded
    // Loading needed only the folder and the language; the progress must be set before the list is
    // made, since that is when rows are matched. The Russian table has none, so "W" comes from the
    // USA table.
    at(LOCATION::Word, 1, 1);
    EXPECT_EQ(words(MakeWordDataArray(tables, LANGCODE::RUS).dataArray), std::vector<std::string>{"W"});

    // A missing file does not throw: its table stays null and the error log names it.
    const WordTables broken = LoadWordTables(folder.path(), LANGCODE::VNM);  // no Word_VNM file
    EXPECT_EQ(broken.get<TableLanguage::VNM>(), nullptr);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "Word_VNM"));
}

}  // namespace
