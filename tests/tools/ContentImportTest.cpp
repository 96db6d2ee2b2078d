/*
 * Feeds CSV text to the importer and reads the resulting tables back through TableReader, so what
 * the importer writes is checked by what the reader makes of it. The folder tests write CSV files
 * into one TempFolder, import into a second, then compare the returned table names and the
 * problems collected. Problems go through a ProblemSink into a vector, which is declared first
 * because it has to outlive the sink. One test imports a text directly and stores the JSON itself,
 * and the last looks only at the schema lookup.
 */
#include <gtest/gtest.h>

#include "app/content/ContentImport.h"
#include "app/content/Csv.h"
#include "app/content/TableReader.h"
#include "tests/app/content/ContentTestSupport.h"

namespace {

// The name must be one that findTableSchema knows. A function that returns a reference cannot use
// ASSERT_NE, which needs a void return type, so a wrong name is reported with EXPECT_NE.
const TableSchema& schema(std::string_view name) {
    const TableSchema* found = findTableSchema(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

TEST(ContentImport, RoundTripKeepsEveryTextAndTypesTheNumbers) {
    TempFolder csv;
    TempFolder data;
    // The first record is the header; the rest hold what CSV has to quote: commas, quotes, CRLF
    // and bare LF. The star is split over two literals because the b after it is a hex digit and
    // would be read as part of the \x85 escape.
    const std::vector<std::vector<std::string>> records = {
        {"key", "kor", "chn", "usa", "idn", "rus", "vnm"},
        {"n_quote", "\"따옴표\"", "中文", "say \"hi\", please", "", "Привет", "Xin chào"},
        {"n_lines", "첫 줄\r\n둘째 줄", "a\nb", "comma, inside", "{bold}", "[x]",
         "a\xE2\x98\x85"
         "b"},
    };
    // The byte order mark has to be dropped on import, or it would stick to the first header name
    // and "key" would not be recognised.
    csv.write("GUIText.csv", "\xEF\xBB\xBF" + writeCsv(records));
    // Written by hand, because the numbers need blanks around them and an empty last cell: the row
    // must come back as 1, 2 and 0.
    csv.write("StudyScene.csv", "studyinfo,categoryid,chapterid,studyorder\r\n\"1-1, first\",1, 2 ,\r\n");

    std::vector<TableProblem> problems;
    ProblemSink sink(problems);
    // "Sheet" comes back as SheetName below, while WorksheetName is the table's own name.
    const auto written = ImportCsvFolder(csv.path(), data.path(), sink, {"Sheet"});
    for (const auto& p : problems) ADD_FAILURE() << describe(p);
    // The comparison depends on order, so the importer must return names in a fixed order and not
    // as a directory listing happens to give them.
    EXPECT_EQ(written, (std::vector<std::string>{"GUIText", "StudyScene"}));

    TableReader reader;
    // The row type selects the table; only the folder is passed.
    const auto texts = readTable<GUITextData>(reader, data.path());
    EXPECT_EQ(texts.SheetName, "Sheet");
    EXPECT_EQ(texts.WorksheetName, "GUIText");
    ASSERT_EQ(texts.dataArray->size(), 2u);
    const auto& a = (*texts.dataArray)[0];
    EXPECT_EQ(a.key, "n_quote");
    EXPECT_EQ(a.kor, "\"따옴표\"");
    EXPECT_EQ(a.usa, "say \"hi\", please");
    EXPECT_EQ(a.idn, "");
    // Line breaks inside a field are data: CRLF stays CRLF and LF stays LF.
    const auto& b = (*texts.dataArray)[1];
    EXPECT_EQ(b.kor, "첫 줄\r\n둘째 줄");
    EXPECT_EQ(b.chn, "a\nb");
    EXPECT_EQ(b.vnm,
              "a\xE2\x98\x85"
              "b");

    const auto steps = readTable<StudySceneData>(reader, data.path());
    ASSERT_EQ(steps.dataArray->size(), 1u);
    EXPECT_EQ((*steps.dataArray)[0].studyinfo, "1-1, first");
    EXPECT_EQ((*steps.dataArray)[0].chapterid, 2);   // spaces around a number are fine
    EXPECT_EQ((*steps.dataArray)[0].studyorder, 0);  // an empty number cell is 0
}

TEST(ContentImport, HeaderInAnyOrderAndTextArrays) {
    std::vector<TableProblem> problems;
    ProblemSink sink(problems);
    std::string header;
    // Walks the columns backwards, so an importer that went by position and not by header name
    // would fill the wrong fields. Both calls have to return the same schema object, or the two
    // iterators would not belong together.
    for (auto it = schema("Scenario").columns.rbegin(); it != schema("Scenario").columns.rend(); ++it)
        header += (header.empty() ? "" : ",") + std::string(it->name);
    // Reversed: the last column (playertranslationrus) comes first; dictionary is the 11th.
    std::vector<std::string> cells(schema("Scenario").columns.size());
    const auto& columns = schema("Scenario").columns;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // Mirrors the index to match the reversed header: with four columns, column 0 goes to
        // field 3 and column 3 to field 0.
        const std::size_t field = columns.size() - 1 - i;
        if (columns[i].name == "category")
            cells[field] = "1";
        else if (columns[i].name == "chapter")
            cells[field] = "3";
        else if (columns[i].name == "dictionary")
            cells[field] = " 출근 | 인사 ";
        else if (columns[i].name == "npc")
            cells[field] = "안녕하세요, [NAME]씨";
        else
            cells[field] = "";
    }
    // Returns the JSON as a string, so the test stores it itself. "Scenario.csv" is only a label
    // for problems here; no such file exists.
    const std::string json =
        ImportCsvText(header + "\r\n" + writeCsv({cells}), schema("Scenario"), "Scenario.csv", "S", sink);
    for (const auto& p : problems) ADD_FAILURE() << describe(p);
    TempFolder data;
    const auto file = data.writeTable("Scenario", json);
    TableReader reader;
    const auto rows = reader.read<ScenarioData>(file).dataArray;
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ((*rows)[0].chapter, 3);
    // The cell is split at the bar and the blanks around each part are dropped.
    EXPECT_EQ((*rows)[0].dictionary, (std::vector<std::string>{"출근", "인사"}));
    // The comma makes writeCsv quote this cell; unquoted, it would give the row one field too
    // many.
    EXPECT_EQ((*rows)[0].npc, "안녕하세요, [NAME]씨");
}

// One faulty StudyScene.csv and the place its first problem must name.
struct BadImport {
    const char* what;
    std::string csv;
    // Counts data rows from 1, without the header; 0 stands for the header or the file as a whole.
    std::size_t row;
    // Empty when the fault belongs to a whole row or file and not to one column.
    std::string column;
    std::string fragment;
};

TEST(ContentImport, ProblemsNameFileRowAndColumnAndNothingIsWritten) {
    // The first case has a good row before the bad one, which shows that one bad cell holds back
    // the whole table. 99999999999 is a valid number but lies above the 32-bit limit of
    // 2147483647. An unclosed quote swallows the rest of the file, so that problem carries row 0.
    const BadImport cases[] = {
        {"text in a number", "studyinfo,categoryid,chapterid,studyorder\r\na,1,2,3\r\nb,x,2,3\r\n", 2, "categoryid",
         "expected int"},
        {"number beyond 32 bits", "studyinfo,categoryid,chapterid,studyorder\r\na,1,2,99999999999\r\n", 1, "studyorder",
         "expected int"},
        {"missing column", "studyinfo,categoryid,chapterid\r\na,1,2\r\n", 0, "studyorder", "missing column"},
        {"unknown column", "studyinfo,categoryid,chapterid,studyorder,extra\r\na,1,2,3,4\r\n", 0, "extra",
         "unknown column"},
        {"column twice", "studyinfo,categoryid,chapterid,studyorder,studyorder\r\na,1,2,3,3\r\n", 0, "studyorder",
         "twice"},
        {"short row", "studyinfo,categoryid,chapterid,studyorder\r\na,1,2\r\n", 1, "", "fields"},
        {"broken quoting", "studyinfo,categoryid,chapterid,studyorder\r\n\"a,1,2,3\r\n", 0, "", "not closed"},
        {"not UTF-8", "studyinfo,categoryid,chapterid,studyorder\r\n\xFF\xFE,1,2,3\r\n", 1, "", "UTF-8"},
        {"empty file", "", 0, "", "no header"},
    };
    for (const BadImport& c : cases) {
        SCOPED_TRACE(c.what);
        // New folders for each case, so that a table left by an earlier one cannot affect the
        // exists check.
        TempFolder csv;
        TempFolder data;
        const auto file = csv.write("StudyScene.csv", c.csv);
        std::vector<TableProblem> problems;
        ProblemSink sink(problems);
        const auto written = ImportCsvFolder(csv.path(), data.path(), sink);
        EXPECT_TRUE(written.empty());
        EXPECT_FALSE(std::filesystem::exists(tableFile(data.path(), "StudyScene")));
        // Guards the indexing below. Only the first problem is compared; a file may report more.
        ASSERT_FALSE(problems.empty());
        EXPECT_EQ(problems[0].file, file.string());
        EXPECT_EQ(problems[0].row, c.row);
        EXPECT_EQ(problems[0].column, c.column);
        EXPECT_NE(problems[0].message.find(c.fragment), std::string::npos) << describe(problems[0]);
    }
}

// A file that matches no table must not stop the import of its neighbours, and it counts as
// exactly one problem.
TEST(ContentImport, AFileNamedAfterNoTableIsAProblemAndTheOthersAreImported) {
    TempFolder csv;
    TempFolder data;
    csv.write("Sheet1.csv", "a\r\n1\r\n");
    csv.write("StudyScene.csv", "studyinfo,categoryid,chapterid,studyorder\r\n");
    std::vector<TableProblem> problems;
    ProblemSink sink(problems);
    const auto written = ImportCsvFolder(csv.path(), data.path(), sink);
    EXPECT_EQ(written, std::vector<std::string>{"StudyScene"});
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].message.find("no table is named Sheet1"), std::string::npos);
    TableReader reader;
    EXPECT_TRUE(readTable<StudySceneData>(reader, data.path()).dataArray->empty());  // header only: empty table
}

TEST(ContentImport, EveryTableHasASchema) {
    for (const char* name : {"Categories",
                             "Chapters",
                             "Locations",
                             "StudyScene",
                             "GUIText",
                             "Introduce",
                             "Scenario",
                             "WordSound",
                             "GrammarSound",
                             "Word_USA",
                             "Word_CHN",
                             "Word_IDN",
                             "Word_RUS",
                             "Word_VNM",
                             "Grammar_USA",
                             "Grammar_CHN",
                             "Grammar_IDN",
                             "Grammar_RUS",
                             "Grammar_VNM",
                             "Exercise_KOR",
                             "Exercise_USA",
                             "Exercise_CHN",
                             "Exercise_IDN",
                             "Exercise_RUS",
                             "Exercise_VNM",
                             "CulturePeek_KOR",
                             "CulturePeek_USA",
                             "CulturePeek_CHN",
                             "CulturePeek_IDN",
                             "CulturePeek_RUS",
                             "CulturePeek_VNM",
                             "Menus",
                             "Types",
                             "ChapterTravel",
                             "ChapterEntertainment",
                             "ChapterCosmetics",
                             "ChapterElectronic",
                             "ChapterTrade",
                             "ChapterHospital"})
        EXPECT_NE(findTableSchema(name), nullptr) << name;
    // The list above has 39 different names, so an equal count means that no schema exists outside
    // it. A new table needs both the list and this number changed.
    EXPECT_EQ(allTableSchemas().size(), 39u);
    EXPECT_EQ(findTableSchema("Word_KOR"), nullptr);  // the Korean words stand in every language's table
    const auto& word = schema("Word_USA").columns;
    ASSERT_EQ(word.size(), 11u);
    // This spelling is the name a CSV header must carry; any other would be reported as an unknown
    // column.
    EXPECT_EQ(word[4].name, "tranlation");
    EXPECT_EQ(word[3].type, ColumnType::Int);
}

}  // namespace
