/*
 * Tests the check of the content tables, first through CheckContentFolder and then through the
 * content_tool program. Most tests copy the shipped tables to a temporary folder, change the JSON
 * rows of one table, run the check on the copy and look for a problem with the right file, row,
 * column and text. The shipped tables are thus the starting point, and cases that pick a row by
 * its index depend on their order. The tool tests run the built program through a shell and judge
 * its exit code and printed text; they are skipped when it has not been built. Problem rows count
 * from 1 while the JSON arrays count from 0.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "app/content/AnswerList.h"
#include "app/content/ContentCheck.h"
#include "app/content/TableReader.h"
#include "tests/app/content/ContentTestSupport.h"

namespace {

using Json = nlohmann::ordered_json;

// The index of the table row with interface-text key `key` (rows are added at the top of the
// table, so a row is found by its key, not its place).
std::size_t rowWithKey(const Json& rows, std::string_view key) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i]["key"] == key) return i;
    // The failure is recorded but the caller goes on with row 0, so the test fails without reading
    // past the end of the rows.
    ADD_FAILURE() << "no row " << key;
    return 0;
}

// A copy of the shipped content to break on purpose.
class ContentFixture {
public:
    // Copies the tables alone, not the pictures and sounds, so a resource named in the copy has no
    // file until a test creates one.
    ContentFixture() {
        std::filesystem::copy(std::filesystem::path(VK_DATA_DIR) / "Tables", folder_.path() / "Tables",
                              std::filesystem::copy_options::recursive);
    }
    const std::filesystem::path& path() const { return folder_.path(); }
    // Compared as text with the file of a problem, so it has to spell the path just as the check
    // does; both start from path().
    std::string file(std::string_view table) const { return tableFile(path(), table).string(); }

    // change receives the table's own array, not a copy: it may alter single rows or assign a
    // whole new array, and whatever it leaves is written back.
    void edit(std::string_view table, const std::function<void(Json& rows)>& change) {
        Json doc;
        {
            // The inner block closes the input before the same file is opened for writing, which
            // empties it.
            std::ifstream in(file(table));
            doc = Json::parse(in);
        }
        change(doc["dataArray"]);
        // The temporary stream is flushed and closed at the end of this statement, so a check or a
        // tool run that follows reads the whole table.
        std::ofstream(file(table)) << doc.dump(1);
    }

    // Resources are off by default because the copy holds none; otherwise every test would drown
    // in names without files.
    std::vector<TableProblem> check(ResourceCheck resources = ResourceCheck::Off) const {
        return CheckContentFolder(path(), CheckOptions{resources});
    }

private:
    TempFolder folder_;
};

// A row of chapter 1-1 whose other columns are filled in, so that a case breaks only what it
// passes. O/X rows pass empty answers; SELECTION rows pass their choices joined by kStar, with
// answer equal to one of them.
Json exerciseRow(std::string quiztype, std::string explaintype, std::string answertype, std::string answers,
                 std::string answer, std::string explain = "") {
    return Json{{"category", 1},        {"chapter", 1},       {"filename", "q1"},           {"description", "d"},
                {"quiztype", quiztype}, {"explain", explain}, {"explaintype", explaintype}, {"answertype", answertype},
                {"statement", ""},      {"question", "q"},    {"answers", answers},         {"answer", answer},
                {"remark", ""}};
}

// The same for the culture tables: a good row has four choices in answers, and answer repeats one
// of them.
Json cultureRow(std::string answers, std::string answer) {
    return Json{{"category", 1},   {"chapter", 1}, {"soundname", "s"},   {"charname", "c"},        {"flag", "f"},
                {"flagname", "k"}, {"title", "t"}, {"description", "d"}, {"nextdescription", "n"}, {"answers", answers},
                {"answer", answer}};
}

// Stands between the choices of an answers cell: "a" + kStar + "b" offers the two choices a and b.
// It takes three bytes in UTF-8, so it has to be joined as a string and not as a char.
const std::string kStar = "\xE2\x98\x85";

TEST(ContentCheck, ShippedContentIsClean) {
    // With resources at Warning, a picture or sound that has not been built does not fail the
    // test, since only errors count below. Each error is its own failure, so one run lists them
    // all.
    const auto problems = CheckContentFolder(VK_DATA_DIR, CheckOptions{ResourceCheck::Warning});
    for (const auto& p : problems)
        if (p.severity == ProblemSeverity::Error) ADD_FAILURE() << describe(p);
}

// One change to one table and the problem it must cause. change uses indexes from 0 and row counts
// from 1, so an edit of r[5] is expected at row 6. Row 0 stands for a problem of the table or a
// chapter as a whole, such as a row that is not there.
struct BadContent {
    const char* what;
    std::string table;
    std::function<void(Json&)> change;
    std::size_t row;
    std::string column;
    std::string fragment;
};

TEST(ContentCheck, FindsEachKindOfProblemWithFileRowAndColumn) {
    const BadContent cases[] = {
        {"location named twice", "Locations", [](Json& r) { r[5]["scenename"] = "word"; }, 6, "scenename",
         "named twice"},
        {"scene number off the LOCATION value", "Locations", [](Json& r) { r[1]["sceneid"] = 5; }, 2, "sceneid",
         "must equal the LOCATION value 1"},
        {"repeated study order", "Locations", [](Json& r) { r[5]["studyorder"] = 2; }, 6, "studyorder", "used twice"},
        {"study step that is no location", "Locations", [](Json& r) { r[3]["scenename"] = "Quiz"; }, 4, "scenename",
         "names none of the locations"},
        {"study list buttons out of place", "Locations", [](Json& r) { std::swap(r[6], r[7]); }, 7, "scenename",
         "study button 4 must be Scenario"},
        {"missing introduce location", "Locations", [](Json& r) { r.erase(10); }, 0, "scenename",
         "needs a row for Introduce"},
        {"chapters of a category not contiguous", "Chapters", [](Json& r) { std::swap(r[11], r[12]); }, 13,
         "categoryid", "not contiguous"},
        {"chapter twice", "Chapters", [](Json& r) { r[1]["chapterid"] = 1; }, 2, "chapterid", "occurs twice"},
        {"chapter out of the study list's place", "Chapters", [](Json& r) { r[1]["chapterid"] = 12; }, 2, "chapterid",
         "reads category 1, chapter 2 here"},
        {"category text of another category", "Chapters", [](Json& r) { r[0]["category"] = "Hospital"; }, 1, "category",
         "must name the category TRAVEL"},
        {"chapter without a name", "Chapters", [](Json& r) { r[4]["chaptervnm"] = ""; }, 5, "chaptervnm",
         "must not be empty"},
        {"eleven chapters", "Chapters", [](Json& r) { r.erase(71); }, 0, {}, "must have 72 rows"},
        {"category row on the wrong button", "Categories", [](Json& r) { std::swap(r[0], r[1]); }, 1, "id",
         "must hold category 1"},
        {"category without picture", "Categories", [](Json& r) { r[2]["categoryimage"] = ""; }, 3, "categoryimage",
         "must not be empty"},
        {"study step not in Locations", "StudyScene", [](Json& r) { r[0]["studyorder"] = 9; }, 1, "studyorder",
         "not the study order of a study row"},
        {"culture step outside chapters 1 and 7", "StudyScene", [](Json& r) { r[12]["studyorder"] = 7; }, 0,
         "studyorder", "chapter 1-2 must list the steps 1,2,3,4,5,6"},
        {"step of an unknown chapter", "StudyScene", [](Json& r) { r[0]["chapterid"] = 13; }, 1, "chapterid",
         "not a chapter of the Chapters table"},
        {"interface text the code needs", "GUIText", [](Json& r) { r.erase(rowWithKey(r, "n_proceed")); }, 0, "key",
         "n_proceed is looked up by the app and missing"},
        {"interface text key twice", "GUIText",
         [](Json& r) {
             // The first "n_setting" moved to the top, so that the second is row 8 wherever rows were added.
             const std::size_t first = rowWithKey(r, "n_setting");
             // A copy and not a reference: after the erase, the same place in the array holds the
             // row that followed.
             Json row = r[first];
             r.erase(first);
             r.insert(r.begin(), row);
             // Whatever key row 8 had is overwritten. The row moved to the top is the first
             // n_setting, so the check must name this one as the repeat.
             r[7]["key"] = "n_setting";
         },
         8, "key", "occurs twice"},
        {"interface text without translation", "GUIText", [](Json& r) { r[0]["rus"] = ""; }, 1, "rus",
         "must not be empty"},
        {"introduction key twice", "Introduce", [](Json& r) { r[1]["key"] = r[0]["key"]; }, 2, "key", "occurs twice"},
        {"unknown explanation kind", "Exercise_KOR",
         [](Json& r) { r.insert(r.begin(), exerciseRow("OX", "VIDEO", "OX", "", "O")); }, 1, "explaintype", "VIDEO"},
        {"unknown answer kind", "Exercise_USA",
         [](Json& r) { r.insert(r.begin(), exerciseRow("OX", "NONE", "CHOICE", "", "O")); }, 1, "answertype", "CHOICE"},
        {"quiz kind in the wrong case", "Exercise_CHN",
         [](Json& r) { r.insert(r.begin(), exerciseRow("ox", "NONE", "OX", "", "O")); }, 1, "quiztype", "exact case"},
        {"answer that is no choice", "Exercise_KOR",
         [&](Json& r) { r.insert(r.begin(), exerciseRow("Synthesis", "TEXT", "SELECTION", "a" + kStar + "b", "c")); },
         1, "answer", "none of the choices"},
        {"a chapter's right answers all first", "Exercise_KOR",
         [&](Json& r) {
             // Moves the right answer of each choice question of chapter 1-1 to the front. With
             // the choices b, a, c and the answer a, rest becomes "★b★c" and the cell "a★b★c". The
             // rows stay valid one by one; only the chapter as a whole is wrong. The expected "7
             // of its 7" follows the shipped table, so a choice question added to or taken from
             // this chapter changes it.
             for (Json& row : r) {
                 // Rows with other answer kinds are passed over, as they offer no choices to
                 // reorder.
                 if (row["category"] != 1 || row["chapter"] != 1 || row["answertype"] != "SELECTION") continue;
                 std::string rest;
                 for (const std::string& choice : SplitAnswers(row["answers"].get<std::string>()))
                     if (choice != row["answer"].get<std::string>()) rest += kStar + choice;
                 row["answers"] = row["answer"].get<std::string>() + rest;
             }
         },
         1, "answer", "chapter 1-1: the right answer is choice 1 in 7 of its 7"},
        {"one distractor in three questions", "Exercise_USA",
         [&](Json& r) {
             // Each row goes in at the top, so the finished order is a2, a1, a0. Going down the
             // table, the shared wrong answer turns up for the third time in the a0 row, which is
             // row 3. The right answers differ so that nothing else repeats.
             for (int i : {0, 1, 2})
                 r.insert(r.begin(),
                          exerciseRow("Synthesis", "NONE", "SELECTION",
                                      "a" + std::to_string(i) + kStar + "네, 잘 먹겠습니다.", "a" + std::to_string(i)));
         },
         3, "answers", "offered a third time"},
        {"a choice twice", "Exercise_IDN",
         [&](Json& r) { r.insert(r.begin(), exerciseRow("Synthesis", "NONE", "SELECTION", "a" + kStar + "a", "a")); },
         1, "answers", "exactly one right answer"},
        {"two culture answers alike", "CulturePeek_CHN",
         [&](Json& r) { r.insert(r.begin(), cultureRow("a" + kStar + "b" + kStar + "b" + kStar + "d", "a")); }, 1,
         "answers", "choices 2 and 3 are both"},
        {"O/X answer", "Exercise_RUS", [](Json& r) { r.insert(r.begin(), exerciseRow("OX", "NONE", "OX", "", "Y")); },
         1, "answer", "\"O\" or \"X\""},
        {"unclosed bold mark", "Exercise_KOR",
         [](Json& r) { r.insert(r.begin(), exerciseRow("OX", "TEXT", "OX", "", "O", "{bold")); }, 1, "explain", "{"},
        {"three culture answers", "CulturePeek_KOR",
         [&](Json& r) { r.insert(r.begin(), cultureRow("a" + kStar + "b" + kStar + "c", "a")); }, 1, "answers",
         "four answers"},
        {"culture answer that is none of them", "CulturePeek_VNM",
         [&](Json& r) { r.insert(r.begin(), cultureRow("a" + kStar + "b" + kStar + "c" + kStar + "d", "e")); }, 1,
         "answer", "none of the answers"},
        {"one clip named for two texts", "WordSound", [](Json& r) { r[1]["sound"] = r[0]["sound"]; }, 2, "sound",
         "is already spoken as"},
        {"a dialogue clip with nothing to say", "Scenario", [](Json& r) { r[0]["npc"] = "[NAME] 씨,"; }, 1, "sound",
         "no text to say"},
        {"wrong cell type", "Menus", [](Json& r) { r[0]["id"] = "one"; }, 1, "id", "expected int, found string"},
        {"missing column", "Types", [](Json& r) { r[1].erase("typeeng"); }, 2, "typeeng", "missing column"},
    };
    for (const BadContent& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so that no case sees the damage of the one before.
        ContentFixture fixture;
        fixture.edit(c.table, c.change);
        const auto problems = fixture.check();
        // One edit can cause several problems, so the expected one is searched for and the rest
        // are allowed. File, row, column, text and severity must all fit the same problem; the
        // right text as a mere warning is not enough.
        bool found = false;
        for (const auto& p : problems)
            found = found || (p.file == fixture.file(c.table) && p.row == c.row && p.column == c.column &&
                              p.message.find(c.fragment) != std::string::npos && p.severity == ProblemSeverity::Error);
        EXPECT_TRUE(found) << "expected " << c.table << " row " << c.row << " column " << c.column << ": " << c.fragment
                           << "\nfound:\n"
                           << [&] {
                                  // Built only when the expectation fails, because gtest evaluates
                                  // the streamed message only then.
                                  std::string all;
                                  for (const auto& p : problems) all += describe(p) + "\n";
                                  return all;
                              }();
    }
}

TEST(ContentCheck, ReportsAllProblemsAtOnce) {
    ContentFixture fixture;
    fixture.edit("Locations", [](Json& r) { r[5]["scenename"] = "word"; });
    fixture.edit("Chapters", [](Json& r) { r[0]["category"] = "Hospital"; });
    fixture.edit("GUIText", [](Json& r) { r.erase(rowWithKey(r, "n_proceed")); });
    // The other three tables are there with bad rows; this one cannot be read at all, and that
    // must not end the check before the others are reported.
    std::filesystem::remove(fixture.file("Menus"));
    const auto problems = fixture.check();
    std::set<std::string> files;
    // Only the files matter here: a set folds the several problems that one table may have into
    // one entry.
    for (const auto& p : problems) files.insert(p.file);
    EXPECT_TRUE(files.contains(fixture.file("Locations")));
    EXPECT_TRUE(files.contains(fixture.file("Chapters")));
    EXPECT_TRUE(files.contains(fixture.file("GUIText")));
    EXPECT_TRUE(files.contains(fixture.file("Menus")));  // the missing file
}

TEST(ContentCheck, ResourceNamesWithoutFilesFollowTheSwitch) {
    ContentFixture fixture;
    // The picture named by the first row of Chapters. Its content is no real image, which is
    // enough because the check asks only whether the file exists.
    const auto picture = fixture.path() / "Images" / "Scenarios" / "Npc" / "npc_travel_01.png";
    std::filesystem::create_directories(picture.parent_path());
    std::ofstream(picture) << "png";
    // Runs the check in the given mode and returns the rows of Chapters whose npc picture is
    // reported with exactly this severity. The filter on the column is needed since the copy lacks
    // the other pictures and sounds as well.
    auto npcProblems = [&](ResourceCheck mode, ProblemSeverity severity) {
        std::vector<std::size_t> rows;
        for (const auto& p : fixture.check(mode))
            if (p.file == fixture.file("Chapters") && p.column == "npc" && p.severity == severity)
                rows.push_back(p.row);
        return rows;
    };
    EXPECT_TRUE(npcProblems(ResourceCheck::Off, ProblemSeverity::Warning).empty());
    const auto warnings = npcProblems(ResourceCheck::Warning, ProblemSeverity::Warning);
    ASSERT_EQ(warnings.size(), 71u);  // every chapter but the one with a picture
    // Row 1 has its picture, so the 71 warnings left from 72 chapters begin at row 2.
    EXPECT_EQ(warnings.front(), 2u);
    // The mode changes only the severity: the same 71 rows come back as errors.
    EXPECT_EQ(npcProblems(ResourceCheck::Error, ProblemSeverity::Error).size(), 71u);
}

TEST(ContentCheck, SoundsAreLookedForWhereTheScreensLoadThem) {
    // Dialogue lines in the chapter's folder "Sounds/Scenarios/<category>_<chapter>/"; a quiz
    // sound under its file name alone, while a quiz picture takes the "<category>_<chapter>_" prefix.
    ContentFixture fixture;
    // The whole table becomes one row, so its sound is the only one the Scenario table can name.
    // Category 2, chapter 5 and the sound "line" must lead to "Sounds/Scenarios/2_5/line".
    fixture.edit("Scenario", [](Json& r) {
        r = Json::array();
        r.push_back(Json{{"category", 2},
                         {"chapter", 5},
                         {"selection", "일반"},
                         {"npc", "안녕하세요."},
                         {"player", ""},
                         {"sound", "line"},
                         {"dictionary", Json::array()}});
    });
    fixture.edit("Exercise_KOR", [&](Json& r) {
        r = Json::array();
        Json sound = exerciseRow("Synthesis", "SOUND", "SELECTION", "a" + kStar + "b", "a");
        // The row itself belongs to chapter 1-1, so the 2_5 is just part of the file name. Were a
        // prefix added, the check would look for "1_1_2_5_f3".
        sound["filename"] = "2_5_f3";
        Json picture = exerciseRow("Synthesis", "IMAGE", "SELECTION", "a" + kStar + "b", "a");
        // For a picture the row's chapter is put in front: "f1" in chapter 1-1 becomes "1_1_f1".
        picture["filename"] = "f1";
        r.push_back(sound);
        r.push_back(picture);
    });
    // Gathers only the messages about files that are not there. Tables cut down this far can break
    // other rules too, and those problems do not matter here.
    auto missing = [&] {
        std::set<std::string> names;
        for (const auto& p : fixture.check(ResourceCheck::Error))
            if ((p.file == fixture.file("Scenario") || p.file == fixture.file("Exercise_KOR")) &&
                p.message.find("which has no file") != std::string::npos)
                names.insert(p.message);
        return names;
    };
    EXPECT_EQ(missing(), (std::set<std::string>{"names \"Sounds/Scenarios/2_5/line\", which has no file",
                                                "names \"Sounds/Quiz/2_5_f3\", which has no file",
                                                "names \"Images/Quiz/Ex/1_1_f1\", which has no file"}));
    // The messages name the resources without an extension; an .ogg for the sounds and a .png for
    // the picture satisfy the check.
    for (const char* file : {"Sounds/Scenarios/2_5/line.ogg", "Sounds/Quiz/2_5_f3.ogg", "Images/Quiz/Ex/1_1_f1.png"}) {
        std::filesystem::create_directories((fixture.path() / file).parent_path());
        std::ofstream(fixture.path() / file) << "x";
    }
    EXPECT_TRUE(missing().empty());
}

// The row (counted from 1) of chapter 1-1's dialogue with this selection, or 0.
std::size_t dialogueRow(const Json& rows, const std::string& selection) {
    // Returns the first match, in the counting the problems use. A caller that wants the array
    // element has to take 1 off, so it may do so only with a selection that is in the table.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i]["category"] == 1 && rows[i]["chapter"] == 1 && rows[i]["selection"] == selection) return i + 1;
    return 0;
}

TEST(ContentCheck, DialogueTreesLeadThroughThreeChoicesToAStoryEnd) {
    // One change to the dialogue of chapter 1-1. A selection spells the way through the tree:
    // "선택1-선택2" is reached by answer 1 and then answer 2. A last part "분기" marks lines that offer
    // the next choice, "일반" lines that offer none, and a selection without any "선택" belongs to the
    // trunk before the first choice.
    struct BrokenTree {
        const char* what;
        std::function<void(Json&)> change;
        std::string rowSelection;  // the row the problem names, found after the change
        std::string fragment;
    };
    // Two cases relabel the same row, "선택2-선택1-분기", and look at different ends of the damage: the
    // branch now stops without a choice, and the answers below it are offered by none. Group
    // numbers in the messages count answers from 0, so the group of "선택1-선택2" is 01.
    const BrokenTree cases[] = {
        {"an answer group without rows",
         [](Json& r) {
             // Runs backwards because an erase moves the later rows down; a forward loop would
             // skip the row that slides into the gap. With three rows i takes 2, 1 and 0, and with
             // none the body never runs. The prefix also matches deeper selections such as
             // "선택1-선택2-선택1", so the whole branch goes.
             for (std::size_t i = r.size(); i-- > 0;)
                 if (r[i]["category"] == 1 && r[i]["chapter"] == 1 &&
                     r[i]["selection"].get<std::string>().starts_with("선택1-선택2"))
                     r.erase(i);
         },
         "선택1-분기", "offers the answer group 01, which has no rows"},
        {"an answer group that does not open with the answer",
         [](Json& r) { r[dialogueRow(r, "선택1-선택1-선택1") - 1]["selection"] = "선택1-선택1-선택1-일반"; },
         "선택1-선택1-선택1-일반", "must open with the answer"},
        {"a story end with a fourth choice",
         [](Json& r) { r[dialogueRow(r, "선택2-선택2-선택2-일반") - 1]["selection"] = "선택2-선택2-선택2-분기"; },
         "선택2-선택2-선택2-분기", "cannot offer a fourth choice"},
        {"a branch that stops before the third choice",
         [](Json& r) { r[dialogueRow(r, "선택2-선택1-분기") - 1]["selection"] = "선택2-선택1-일반"; }, "선택2-선택1",
         "ends without a choice"},
        {"answers that no choice offers",
         [](Json& r) { r[dialogueRow(r, "선택2-선택1-분기") - 1]["selection"] = "선택2-선택1-일반"; },
         "선택2-선택1-선택1", "offered by no choice"},
        {"a fourth choice",
         [](Json& r) { r[dialogueRow(r, "선택1-선택1-선택1-일반") - 1]["selection"] = "선택1-선택1-선택1-선택1"; },
         "선택1-선택1-선택1-선택1", "behind a fourth"},
        {"no trunk",
         [](Json& r) {
             // Takes out each row of the chapter without an answer in its selection. What is left
             // opens directly with answer 1, and that is the row the check must name.
             for (std::size_t i = r.size(); i-- > 0;)
                 if (r[i]["category"] == 1 && r[i]["chapter"] == 1 &&
                     r[i]["selection"].get<std::string>().find("선택") == std::string::npos)
                     r.erase(i);
         },
         "선택1", "no trunk"},
    };
    // Used only to read the shipped dialogue once; each case then changes its own copy of the
    // rows.
    ContentFixture shipped;
    Json rows;
    {
        std::ifstream in(shipped.file("Scenario"));
        rows = Json::parse(in)["dataArray"];
    }
    ASSERT_NE(dialogueRow(rows, "선택1-분기"), 0u) << "chapter 1-1 needs its full dialogue for this test";
    for (const BrokenTree& c : cases) {
        SCOPED_TRACE(c.what);
        ContentFixture fixture;
        Json changed = rows;
        c.change(changed);
        // Looked up in the changed rows, because erased rows shift the later ones and some cases
        // look for the label they have just written.
        const std::size_t row = dialogueRow(changed, c.rowSelection);
        // A selection that is not found gives 0, which is also the row of a table-wide problem, so
        // the search below must not start with it.
        ASSERT_NE(row, 0u);
        fixture.edit("Scenario", [&](Json& r) { r = changed; });
        bool found = false;
        std::string seen;
        for (const auto& p : fixture.check()) {
            if (p.file != fixture.file("Scenario")) continue;
            seen += describe(p) + "\n";
            found = found || (p.row == row && p.column == "selection" &&
                              p.message.find(c.fragment) != std::string::npos && p.severity == ProblemSeverity::Error);
        }
        EXPECT_TRUE(found) << "expected row " << row << ": " << c.fragment << "\nfound:\n" << seen;
    }
}

// ---- The program itself

std::filesystem::path toolPath() { return std::filesystem::path(VK_BINARY_DIR) / "tools" / "content_tool"; }

// Runs the tool in a shell and returns its exit code, or -1 if it did not exit by itself.
// arguments is shell text and may hold a redirection such as "pronounce < file"; paths are not
// quoted, so they must not contain spaces. Each call overwrites output, so its text has to be read
// before the next run.
int runTool(const std::string& arguments, const std::filesystem::path& output) {
    // The order matters: 2>&1 comes after the redirection, so error messages land in the same file
    // as normal output.
    const std::string command = toolPath().string() + " " + arguments + " > " + output.string() + " 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The buffer iterators keep spaces and line ends as they are. A file that cannot be opened gives
// an empty string.
std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ContentTool, ExitCodes) {
    if (!std::filesystem::exists(toolPath())) GTEST_SKIP() << "content_tool is not built";
    TempFolder out;
    const auto log = out.path() / "out.txt";
    // The shipped content names only pictures and sounds that the build makes. A build without
    // the speech step (no dialogue clips folder yet) may lack the clips, and nothing else.
    const int shipped = runTool(std::string("check ") + VK_DATA_DIR + " --resources=error", log);
    // With the clips folder present there is no excuse for a missing file, so the run must end
    // with 0. Otherwise the exit code is not looked at and the report is read line by line.
    if (std::filesystem::is_directory(std::filesystem::path(VK_DATA_DIR) / "Sounds" / "Scenarios")) {
        EXPECT_EQ(shipped, 0) << readAll(log);
    } else {
        std::istringstream lines(readAll(log));
        for (std::string line; std::getline(lines, line);) {
            // Only lines that report a table row are judged; a line without ": row " is passed
            // over. Each one judged must name something under Sounds/, so a missing picture still
            // fails the test.
            if (line.find(": row ") != std::string::npos) {
                EXPECT_NE(line.find("names \"Sounds/"), std::string::npos) << line;
            }
        }
    }

    // A copy of the tables without the pictures: every picture name points at no file.
    ContentFixture fixture;
    // Without the switch, names without files do not fail the run; with --resources=error the same
    // folder gives 1.
    EXPECT_EQ(runTool("check " + fixture.path().string(), log), 0) << readAll(log);
    EXPECT_EQ(runTool("check " + fixture.path().string() + " --resources=error", log), 1);
    EXPECT_NE(readAll(log).find("which has no file"), std::string::npos);

    fixture.edit("Chapters", [](Json& r) { r[1]["chapterid"] = 1; });
    EXPECT_EQ(runTool("check " + fixture.path().string(), log), 1);
    const std::string text = readAll(log);
    // Fixes the form of a printed problem: file, row, column, then the message. The edit gave the
    // second row the chapter number of the first, so row 2 is the repeat.
    EXPECT_NE(text.find(fixture.file("Chapters") + ": row 2, column chapterid: chapter 1-1 occurs twice"),
              std::string::npos)
        << text;

    // Exit code 2 means the command could not be carried out as given, as opposed to 1 for
    // problems found: no command, no folder, an unknown command, a folder that does not exist, an
    // unknown switch value, one argument too few. The fixture still holds the broken chapter here,
    // so 2 for "maybe" also shows that the bad switch wins over the content.
    EXPECT_EQ(runTool("", log), 2);
    EXPECT_EQ(runTool("check", log), 2);
    EXPECT_EQ(runTool("frobnicate x", log), 2);
    EXPECT_EQ(runTool("check " + (out.path() / "none").string(), log), 2);
    EXPECT_EQ(runTool("check " + fixture.path().string() + " --resources=maybe", log), 2);
    EXPECT_EQ(runTool("import onlyone", log), 2);
}

TEST(ContentTool, PronounceGivesTheReadmesExamples) {
    if (!std::filesystem::exists(toolPath())) GTEST_SKIP() << "content_tool is not built";
    const std::pair<const char*, const char*> examples[] = {
        {"저는 오늘부터 이 팀에서 일합니다.", "저는 오늘부터 이 티메서 일함니다."},
        {"값을 같이 읽어요", "갑쓸 가치 일거요"},
        {"할 수 있어요?", "할 쑤 이써요?"},
        {"설날에 국물을 먹어요", "설라레 궁무를 머거요"},
    };
    const std::string readme = readAll(std::filesystem::path(VK_SOURCE_DIR) / "README.md");
    TempFolder folder;
    std::string input, expected;
    for (const auto& [written, said] : examples) {
        // The README must quote the written sentence in single quotes and give the spoken one on a
        // line of its own. Changing an example there or here without the other fails the test.
        EXPECT_NE(readme.find(std::string("'") + written + "'"), std::string::npos) << written;
        EXPECT_NE(readme.find(std::string("\n") + said + "\n"), std::string::npos) << said;
        input += std::string(written) + "\n";
        expected += std::string(said) + "\n";
    }
    // A respelling from the course's list, and a line with no Hangul at all.
    input += "여권을 보여 주세요\r\nOK, 100%\n";
    // The first added line ends in \r\n and must come out with a plain \n; the second must pass
    // through unchanged.
    expected += "여꿔늘 보여 주세요\nOK, 100%\n";
    folder.write("in.txt", input);
    const auto out = folder.path() / "out.txt";
    EXPECT_EQ(runTool("pronounce < " + (folder.path() / "in.txt").string(), out), 0);
    // Compares the complete output, error stream included, so a single extra message would fail it
    // too.
    EXPECT_EQ(readAll(out), expected);

    // The second line is deliberately malformed. The tool must report it by number and end with 1,
    // yet still apply the good line: 겉옷 is read 거돗, and before 을 its last consonant moves over,
    // giving 거도슬.
    folder.write("list.txt", "겉옷 = 거돗\nnot a respelling\n");
    folder.write("one.txt", "겉옷을\n");
    EXPECT_EQ(runTool("pronounce --respellings " + (folder.path() / "list.txt").string() + " < " +
                          (folder.path() / "one.txt").string(),
                      out),
              1);
    const std::string text = readAll(out);
    EXPECT_NE(text.find("거도슬"), std::string::npos) << text;
    EXPECT_NE(text.find("line 2"), std::string::npos) << text;
    // A list that cannot be opened is a different case from one with a bad line: exit code 2, not
    // 1.
    EXPECT_EQ(runTool("pronounce --respellings " + (folder.path() / "none.txt").string(), out), 2);
}

TEST(ContentTool, ImportWritesTablesThatCheckCleanly) {
    if (!std::filesystem::exists(toolPath())) GTEST_SKIP() << "content_tool is not built";
    ContentFixture fixture;
    TempFolder csv;
    // Packs the awkward parts of CSV into one file: a byte order mark before the first column
    // name, \r\n line ends, a comma inside quotes, doubled quotes, and a line break inside a
    // quoted cell. The seven keys are enough for the check that follows; without n_proceed, for
    // one, it would report an error.
    csv.write("GUIText.csv",
              "\xEF\xBB\xBFkey,kor,chn,usa,idn,rus,vnm\r\n"
              "n_introduce,소개,介绍,About,Tentang,О программе,Giới thiệu\r\n"
              "n_proceed,계속진행,继续,Continue,Lanjutkan,Продолжить,Tiếp tục\r\n"
              "n_progress,진도,进度,Progress,Kemajuan,Прогресс,Tiến độ\r\n"
              "n_quiz_fail,달성 실패,未达标,\"Not yet, try again\",Belum,Нет,Chưa\r\n"
              "n_quiz_success,달성 성공,达标,\"Passed \"\"well\"\"\",Lulus,Да,Đạt\r\n"
              "n_setting,설정,设置,Settings,Pengaturan,Настройки,Cài đặt\r\n"
              "n_studydone,\"학습\n완료\",完成,Done,Selesai,Готово,Xong\r\n");
    TempFolder out;
    const auto log = out.path() / "out.txt";
    // Only GUIText has a CSV here, so the other tables stay the shipped ones and the check
    // afterwards covers the mixture.
    EXPECT_EQ(runTool("import " + csv.path().string() + " " + fixture.path().string(), log), 0) << readAll(log);
    EXPECT_EQ(runTool("check " + fixture.path().string() + " --resources=off", log), 0) << readAll(log);
    TableReader reader;
    // Reads the result back through the table reader, not as raw JSON. The rows keep the order of
    // the CSV, so index 3 is n_quiz_fail, 4 is n_quiz_success and 6 is n_studydone.
    const auto rows = readTable<GUITextData>(reader, fixture.path()).dataArray;
    ASSERT_EQ(rows->size(), 7u);
    EXPECT_EQ((*rows)[3].usa, "Not yet, try again");
    EXPECT_EQ((*rows)[4].usa, "Passed \"well\"");
    EXPECT_EQ((*rows)[6].kor, "학습\n완료");

    // GUIText.csv is still in the folder and still good, so the 1 comes from this file. The
    // problem names the CSV and counts its rows after the header line, so "one" is in row 1.
    csv.write("StudyScene.csv", "studyinfo,categoryid,chapterid,studyorder\r\nx,one,1,1\r\n");
    EXPECT_EQ(runTool("import " + csv.path().string() + " " + fixture.path().string(), log), 1);
    EXPECT_NE(readAll(log).find("StudyScene.csv: row 1, column categoryid: expected int"), std::string::npos)
        << readAll(log);
}

}  // namespace

namespace {

// Files where the tables' shorthand would put them ("Sounds/Scenarios/" + sound, "Sounds/Quiz/"
// with the chapter prefix, a quiz picture without it) are not what the screens load.
TEST(ContentCheck, FilesAtTheShorthandPlacesOrInFormatsTheEngineCannotLoadDoNotCount) {
    ContentFixture fixture;
    fixture.edit("Scenario", [](Json& rows) {
        rows = Json::array();
        rows.push_back(Json{{"category", 1},
                            {"chapter", 2},
                            {"selection", "1"},
                            {"npc", "안녕하세요."},
                            {"player", ""},
                            {"sound", "s_1_2_001"},
                            {"dictionary", Json::array()}});
        // Fills the translation columns so that they raise no problem of their own: the npc speaks
        // and gets a text in every language, the player says nothing and gets empty ones. The
        // sound is then all that is left to report.
        for (const char* language : {"usa", "chn", "idn", "vnm", "rus"}) {
            rows.back()[std::string("npctranslation") + language] = "-";
            rows.back()[std::string("playertranslation") + language] = "";
        }
    });
    fixture.edit("Exercise_KOR", [](Json& rows) {
        Json sound = exerciseRow("PriorLearn", "SOUND", "OX", "", "O");
        sound["filename"] = "q_1_1_01";
        sound["remark"] = "회의실은 3층에 있어요.";
        Json picture = exerciseRow("PriorLearn", "IMAGE", "OX", "", "O");
        picture["filename"] = "q_1_1_02";
        rows = Json::array();
        rows.push_back(sound);
        rows.push_back(picture);
    });
    // Returns all messages for the table except those on the selection column. Nothing else is
    // filtered out, so the exact counts below also show that the rows are otherwise in order.
    auto problemsOf = [&](std::string_view table) {
        std::vector<std::string> messages;
        for (const auto& p : fixture.check(ResourceCheck::Error))
            // The one-line dialogue is no whole dialogue tree; only what it names matters here.
            if (p.file == fixture.file(table) && p.column != "selection") messages.push_back(p.message);
        return messages;
    };
    // Files at the places the tables' shorthand suggests are not what the screens load.
    const auto data = fixture.path();
    // Creates the folders on the way and a one-letter file; the check goes by place and extension,
    // not by content.
    auto touch = [&](const std::string& relative) {
        std::filesystem::create_directories((data / relative).parent_path());
        std::ofstream(data / relative) << "x";
    };
    touch("Sounds/Scenarios/s_1_2_001.ogg");
    touch("Sounds/Quiz/1_1_q_1_1_01.ogg");
    touch("Images/Quiz/Ex/q_1_1_02.png");
    const auto scenario = problemsOf("Scenario");
    // The file just created lies directly in Sounds/Scenarios, but the row is of chapter 1-2, so
    // the check must still ask for the folder 1_2.
    ASSERT_EQ(scenario.size(), 1u);
    EXPECT_NE(scenario[0].find("\"Sounds/Scenarios/1_2/s_1_2_001\""), std::string::npos) << scenario[0];
    const auto quiz = problemsOf("Exercise_KOR");
    ASSERT_EQ(quiz.size(), 2u);
    // Messages come in row order, the sound first. The sound keeps its bare name, while the
    // picture gets "1_1_" in front although its own name already contains 1_1.
    EXPECT_NE(quiz[0].find("\"Sounds/Quiz/q_1_1_01\""), std::string::npos) << quiz[0];
    EXPECT_NE(quiz[1].find("\"Images/Quiz/Ex/1_1_q_1_1_02\""), std::string::npos) << quiz[1];

    touch("Sounds/Scenarios/1_2/s_1_2_001.ogg");
    // A .wav is accepted for a sound as well as an .ogg.
    touch("Sounds/Quiz/q_1_1_01.wav");
    touch("Images/Quiz/Ex/1_1_q_1_1_02.png");
    EXPECT_TRUE(problemsOf("Scenario").empty());
    EXPECT_TRUE(problemsOf("Exercise_KOR").empty());

    // A file the engine cannot load as a sound does not count.
    std::filesystem::remove(data / "Sounds/Quiz/q_1_1_01.wav");
    // The .wav had to go first, or it would still satisfy the lookup and the .mp3 would prove
    // nothing.
    touch("Sounds/Quiz/q_1_1_01.mp3");
    // One problem and not two: the picture is still in its place, so only the sound is reported
    // again.
    EXPECT_EQ(problemsOf("Exercise_KOR").size(), 1u);
}

}  // namespace
