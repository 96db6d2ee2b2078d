/*
 * Writes small JSON tables into a temporary folder, reads them back through TableReader and checks
 * the rows, the defaults and the reported problems. A read without a sink throws a TableError on a
 * bad table; a read with a ProblemSink collects the problems and still returns a table. The
 * malformed tables run as a parameterised suite in throwing mode, while the refused files and the
 * multi-problem table use collecting mode. The last test loads the real data folder, so changes to
 * the shipped tables can fail it too.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include "app/content/CategoriesData.h"
#include "app/content/ContentSet.h"
#include "app/content/ScenarioData.h"
#include "app/content/StudySceneData.h"
#include "app/content/TableReader.h"
#include "tests/app/content/ContentTestSupport.h"
#include "tests/engine/support/PipeWatchdog.h"

namespace {

// A valid row with all four columns. Error cases put it before a broken row, so the expected row
// number is 2 and a reader that always reported the first row would fail.
constexpr const char* kStudyRow = R"({"studyinfo": "a", "categoryid": 1, "chapterid": 2, "studyorder": 3})";

// Pastes the row text in unchanged, without parsing or escaping it. That lets a caller pass
// several rows joined by commas, or deliberately malformed ones.
std::string studyTable(const std::string& rows) {
    return R"({"SheetName": "Sheet", "WorksheetName": "StudyScene", "dataArray": [)" + rows + "]}";
}

TEST(TableReader, ReadsRowsInOrderWithNames) {
    TempFolder folder;
    const auto file = folder.writeTable(
        "StudyScene", studyTable(std::string(kStudyRow) + "," +
                                 R"({"studyinfo": "b", "categoryid": 4, "chapterid": 5, "studyorder": 6})"));
    TableReader reader;
    const auto table = reader.read<StudySceneData>(file);
    EXPECT_EQ(table.SheetName, "Sheet");
    EXPECT_EQ(table.WorksheetName, "StudyScene");
    // Asserted rather than expected, because the lines below index into the array and would run
    // past its end if a row were missing.
    ASSERT_EQ(table.dataArray->size(), 2u);
    EXPECT_EQ((*table.dataArray)[0].studyinfo, "a");
    EXPECT_EQ((*table.dataArray)[0].studyorder, 3);
    EXPECT_EQ((*table.dataArray)[1].categoryid, 4);
}

// An empty array, a null one, an absent one and a wholly empty object all have to give a non-null,
// empty array, so that callers can loop over the rows without a null check.
TEST(TableReader, TableWithoutRowsReadsAsEmptyArray) {
    const std::string cases[] = {
        R"({"SheetName": "", "WorksheetName": "", "dataArray": []})",
        R"({"SheetName": "", "WorksheetName": "", "dataArray": null})",
        R"({"SheetName": "S"})",
        R"({})",
    };
    TempFolder folder;
    TableReader reader;
    for (const std::string& json : cases) {
        SCOPED_TRACE(json);
        const auto table = reader.read<StudySceneData>(folder.writeTable("StudyScene", json));
        ASSERT_NE(table.dataArray, nullptr);
        EXPECT_TRUE(table.dataArray->empty());
    }
}

// A null cell differs from an absent one: null leaves the field at its default without an error,
// while a column that is left out is reported as missing.
TEST(TableReader, NullCellsKeepTheDefaults) {
    TempFolder folder;
    const auto file = folder.writeTable(
        "StudyScene", studyTable(R"({"studyinfo": null, "categoryid": null, "chapterid": 2, "studyorder": 3})"));
    TableReader reader;
    // The table itself is a temporary here. Holding its shared array keeps the rows alive after
    // the table is gone.
    const auto rows = reader.read<StudySceneData>(file).dataArray;
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ((*rows)[0].studyinfo, "");
    EXPECT_EQ((*rows)[0].categoryid, 0);
}

// Cells are matched to fields by column name, not by position.
TEST(TableReader, ColumnsInAnotherOrderAreAccepted) {
    TempFolder folder;
    const auto file = folder.writeTable(
        "StudyScene", studyTable(R"({"studyorder": 3, "chapterid": 2, "categoryid": 1, "studyinfo": "x"})"));
    TableReader reader;
    const auto rows = reader.read<StudySceneData>(file).dataArray;
    EXPECT_EQ((*rows)[0].studyorder, 3);
    EXPECT_EQ((*rows)[0].studyinfo, "x");
}

TEST(TableReader, TextArrayColumns) {
    TempFolder folder;
    // Every column has to be present even when its text is empty, since a missing one would be an
    // error. Only the dictionary cell holds an array.
    const std::string row = R"({"category": 1, "chapter": 2, "selection": "1", "npc": "안녕하세요", "player": "",
        "sound": "s", "dictionary": ["출근", "인사"], "npctranslationusa": "", "playertranslationusa": "",
        "npctranslationchn": "", "playertranslationchn": "", "npctranslationidn": "", "playertranslationidn": "",
        "npctranslationvnm": "", "playertranslationvnm": "", "npctranslationrus": "", "playertranslationrus": ""})";
    // Leaves out both sheet names, which are optional, unlike the columns of a row.
    const auto file = folder.writeTable("Scenario", R"({"dataArray": [)" + row + "]}");
    TableReader reader;
    const auto rows = reader.read<ScenarioData>(file).dataArray;
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ((*rows)[0].dictionary, (std::vector<std::string>{"출근", "인사"}));
    EXPECT_EQ((*rows)[0].npc, "안녕하세요");
}

// One malformed table and the place its error must name. Rows count from 1, and row 0 stands for a
// problem of the file as a whole; an empty column means that no single column is at fault. The
// fragment is only a part of the message, so the rest of the wording may change.
struct ErrorCase {
    const char* what;
    std::string json;
    std::size_t row;
    std::string column;
    std::string fragment;
};

class TableReaderErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(TableReaderErrors, NameFileRowAndColumn) {
    const ErrorCase& c = GetParam();
    TempFolder folder;
    const auto file = folder.writeTable("StudyScene", c.json);
    TableReader reader;
    try {
        reader.read<StudySceneData>(file);
        // FAIL returns from the test body instead of throwing, so the handler below doesn't catch
        // it.
        FAIL() << "no error for " << c.what;
    } catch (const TableError& error) {
        EXPECT_EQ(error.problem().file, file.string());
        EXPECT_EQ(error.problem().row, c.row);
        EXPECT_EQ(error.problem().column, c.column);
        EXPECT_NE(error.problem().message.find(c.fragment), std::string::npos) << error.what();
        // The same place is checked twice, as fields for code and as text for people. Row and
        // column are looked for in the text only when the case has them.
        const std::string text = error.what();
        EXPECT_NE(text.find(file.string()), std::string::npos);
        if (c.row > 0) { EXPECT_NE(text.find("row " + std::to_string(c.row)), std::string::npos) << text; }
        if (!c.column.empty()) { EXPECT_NE(text.find("column " + c.column), std::string::npos) << text; }
    }
}

// The number 4294967296 is 2 to the power 32, a whole number that doesn't fit the column, so its
// message differs from the one for the fraction 1.5. A row that isn't an object has a row number
// but no column. The last four cases fail outside the rows and therefore expect row 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableReaderErrors,
    testing::Values(
        ErrorCase{"text in an int column",
                  studyTable(std::string(kStudyRow) +
                             R"(,{"studyinfo": "a", "categoryid": "1", "chapterid": 2, "studyorder": 3})"),
                  2, "categoryid", "expected int, found string"},
        ErrorCase{"number in a text column",
                  studyTable(R"({"studyinfo": 5, "categoryid": 1, "chapterid": 2, "studyorder": 3})"), 1, "studyinfo",
                  "expected text"},
        ErrorCase{"fraction in an int column",
                  studyTable(R"({"studyinfo": "", "categoryid": 1.5, "chapterid": 2, "studyorder": 3})"), 1,
                  "categoryid", "expected int, found number"},
        ErrorCase{"int beyond 32 bits",
                  studyTable(R"({"studyinfo": "", "categoryid": 4294967296, "chapterid": 2, "studyorder": 3})"), 1,
                  "categoryid", "32-bit"},
        ErrorCase{"missing column", studyTable(R"({"studyinfo": "", "categoryid": 1, "chapterid": 2})"), 1,
                  "studyorder", "missing column"},
        ErrorCase{"unknown column",
                  studyTable(R"({"studyinfo": "", "categoryid": 1, "chapterid": 2, "studyorder": 3, "extra": 1})"), 1,
                  "extra", "unknown column"},
        ErrorCase{"column twice",
                  studyTable(R"({"studyinfo": "", "categoryid": 1, "categoryid": 1, "chapterid": 2, "studyorder": 3})"),
                  1, "categoryid", "twice"},
        ErrorCase{"row not an object", studyTable(std::string(kStudyRow) + ",[1]"), 2, "", "expected a row object"},
        ErrorCase{"not JSON", "{\"dataArray\": [", 0, "", "not JSON"},
        ErrorCase{"not a table object", "[1, 2]", 0, "", "expected a table object"},
        ErrorCase{"rows not an array", R"({"dataArray": 3})", 0, "dataArray", "expected an array"},
        ErrorCase{"sheet name not text", R"({"SheetName": 3, "dataArray": []})", 0, "SheetName", "expected text"}));

TEST(TableReader, MissingFileIsAProblemOfTheFile) {
    TempFolder folder;
    TableReader reader;
    // Nothing was written to this path. The missing file has to surface as the same error type as
    // bad content, so one handler covers both.
    EXPECT_THROW(reader.read<StudySceneData>(folder.path() / "Tables" / "StudyScene.json"), TableError);
}

// A table file that is a pipe froze the start; a sparse one of gigabytes was read whole. Each is
// a problem of the file, found without reading it.
TEST(TableReader, APipeAFolderOrAHugeFileIsAProblemOfTheFileFoundUnread) {
    TempFolder folder;
    const auto tables = folder.path() / "Tables";
    // Creates a folder that bears the name of a table file.
    std::filesystem::create_directories(tables / "Categories.json");
    // No process writes to this pipe, so opening it for reading in the ordinary blocking way would
    // wait forever.
    engine_test::makePipe(tables / "Chapters.json");
    {
        const int fd = ::open((tables / "StudyScene.json").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        // Extends the file's length without writing data, so the test needs hardly any disk space.
        // 3 shifted left by 30 is 3221225472, the size quoted in the expected message; the LL
        // suffix is needed because that doesn't fit a 32-bit int.
        ASSERT_EQ(::ftruncate(fd, 3LL << 30), 0);
        ::close(fd);
    }
    struct Case {
        const char* table;
        const char* said;
    };
    // The last fragment stops just before the limit, so changing the limit doesn't break the test.
    for (const Case c : {Case{"Categories", "is a folder, not a file"}, Case{"Chapters", "is a pipe, not a file"},
                         Case{"StudyScene", "holds 3221225472 bytes, more than the"}}) {
        SCOPED_TRACE(c.table);
        const auto file = tableFile(folder.path(), c.table);
        // Declared inside the loop so that each file starts with an empty list and the count of
        // one below holds for that file alone.
        std::vector<TableProblem> problems;
        ProblemSink sink(problems);
        TableReader reader;
        // The file is refused before its rows matter, so any row type will do.
        const Table<StudySceneData> table =
            engine_test::readWithoutWaitingOn(file, [&] { return reader.read<StudySceneData>(file, sink); });
        // Even a refused file gives a table with an empty array rather than a null one, the same
        // promise as for tables without rows.
        EXPECT_TRUE(table.dataArray->empty());
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].row, 0u);
        EXPECT_NE(problems[0].message.find(c.said), std::string::npos) << problems[0].message;
    }
}

// The first row has two cells of the wrong type and the second lacks studyorder, which makes three
// problems in row order. Neither row is dropped: chapterid 2 of the first and the text of the
// second survive, so row positions still match the file.
TEST(TableReader, CollectingModeReportsEveryProblemAndKeepsTheGoodCells) {
    TempFolder folder;
    const auto file = folder.writeTable(
        "StudyScene", studyTable(R"({"studyinfo": 1, "categoryid": "x", "chapterid": 2, "studyorder": 3},)"
                                 R"({"studyinfo": "ok", "categoryid": 1, "chapterid": 2})"));
    std::vector<TableProblem> problems;
    ProblemSink sink(problems);
    TableReader reader;
    const auto rows = reader.read<StudySceneData>(file, sink).dataArray;
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].column, "studyinfo");
    EXPECT_EQ(problems[1].column, "categoryid");
    EXPECT_EQ(problems[2].row, 2u);
    EXPECT_EQ(problems[2].column, "studyorder");
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0].chapterid, 2);
    EXPECT_EQ((*rows)[1].studyinfo, "ok");
}

TEST(TableReader, RowsAreSharedNotCopied) {
    TempFolder folder;
    const auto file = folder.writeTable("StudyScene", studyTable(kStudyRow));
    TableReader reader;
    const Table<StudySceneData> table = reader.read<StudySceneData>(file);
    const Table<StudySceneData> copy = table;
    EXPECT_EQ(copy.dataArray.get(), table.dataArray.get());
    // Points at the element inside the array and shares ownership of the whole array, so a single
    // row can outlive the table it came from.
    const auto row = rowOf(table.dataArray, 0);
    EXPECT_EQ(row.get(), &(*table.dataArray)[0]);
    // The three owners are the table, its copy and the row. A row that had been copied out would
    // leave only two.
    EXPECT_EQ(table.dataArray.use_count(), 3);
}

TEST(TableReader, EveryShippedTableReadsWithoutProblems) {
    std::vector<TableProblem> problems;
    ProblemSink sink(problems);
    const ContentSet set = LoadContentSet(VK_DATA_DIR, sink);
    // Turns each problem into a failure of its own without stopping, so one run lists everything
    // wrong with the shipped tables.
    for (const auto& p : problems) ADD_FAILURE() << describe(p);
    // These counts belong to the shipped data and have to be updated whenever rows are added or
    // removed there.
    EXPECT_EQ(set.categories.dataArray->size(), 6u);
    EXPECT_EQ(set.chapters.dataArray->size(), 72u);
    EXPECT_EQ(set.locations.dataArray->size(), 11u);
    EXPECT_TRUE(set.words.get<TableLanguage::USA>() != nullptr);
}

}  // namespace
