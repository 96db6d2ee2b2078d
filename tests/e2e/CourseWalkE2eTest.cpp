// End-to-end: every complete chapter of the shipped course (data/, not a fixture) walked through the
// built program, in Korean and in one other language: the warm-up quiz, the words and the grammar
// with every entry's sounds, the dialogue down to a story end, the true/false step, the final quiz
// with every answer right and the culture piece where the chapter has one. The scripts
// (tests/e2e/walk_*.txt) are made from the tables by scripts/course/walk_scripts.py; the log must
// name no missing text, picture or sound, and the progress record must show the chapter done.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <ostream>
#include <sstream>
#include <string>

#include "app/state/GlobalState.h"
#include "app/state/UtilLocalStorage.h"
#include "tests/e2e/support/ProgramRun.h"

namespace {

// Each row of kWalks becomes one test. The test writes a learner's progress record, lets the built
// program play the row's script on the shipped data, then reads the stored record back and
// compares it with the row. The record must be written before the run and read after it, because
// the storage folder is the only channel for progress between test and program. The second half
// reuses the pattern for pictures: photograph() fills the language into a script, runs it in the
// test's own folder and looks for the image files it should leave there. Both halves also pass the
// program's log through complaints().
struct Walk {
    // Serves as index into Overview, as the value cast to CATEGORY for the stickers and as the
    // first half of the score key. The check on the following category assumes the range 1..6.
    int category;
    int chapter;
    LANGCODE language;
    // A file name inside the scripts folder. Its part before the first dot also becomes the test's
    // name, so it has to be unique in the table and, up to that dot, made of letters, digits and
    // underscores only.
    const char* script;
    // Also the index of the one sticker slot that must be filled afterwards. A value outside 0..7
    // would match no slot, and the test would then expect the chapter to have no story sticker at
    // all.
    int story;       // the ending the script reaches, 0..7
    int finalScore;  // every answer right: 100 at any number of questions
};

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the same
// namespace as Walk. Without it a failing row would be shown as raw bytes instead of its script
// name.
void PrintTo(const Walk& walk, std::ostream* out) { *out << walk.script; }

// Keep in step with WALKS in scripts/course/walk_scripts.py.
constexpr Walk kWalks[] = {
    {1, 1, LANGCODE::KOR, "walk_c1_1_kor.txt", 0, 100},   {1, 1, LANGCODE::ENG, "walk_c1_1_eng.txt", 7, 100},
    {1, 2, LANGCODE::KOR, "walk_c1_2_kor.txt", 1, 100},   {1, 2, LANGCODE::RUS, "walk_c1_2_rus.txt", 6, 100},
    {1, 3, LANGCODE::KOR, "walk_c1_3_kor.txt", 2, 100},   {1, 3, LANGCODE::CHN, "walk_c1_3_chn.txt", 5, 100},
    {1, 4, LANGCODE::KOR, "walk_c1_4_kor.txt", 3, 100},   {1, 4, LANGCODE::IDN, "walk_c1_4_idn.txt", 4, 100},
    {1, 5, LANGCODE::KOR, "walk_c1_5_kor.txt", 4, 100},   {1, 5, LANGCODE::VNM, "walk_c1_5_vnm.txt", 3, 100},
    {1, 6, LANGCODE::KOR, "walk_c1_6_kor.txt", 5, 100},   {1, 6, LANGCODE::ENG, "walk_c1_6_eng.txt", 2, 100},
    {1, 7, LANGCODE::KOR, "walk_c1_7_kor.txt", 6, 100},   {1, 7, LANGCODE::RUS, "walk_c1_7_rus.txt", 1, 100},
    {1, 8, LANGCODE::KOR, "walk_c1_8_kor.txt", 7, 100},   {1, 8, LANGCODE::IDN, "walk_c1_8_idn.txt", 0, 100},
    {1, 9, LANGCODE::KOR, "walk_c1_9_kor.txt", 0, 100},   {1, 9, LANGCODE::VNM, "walk_c1_9_vnm.txt", 7, 100},
    {1, 10, LANGCODE::KOR, "walk_c1_10_kor.txt", 1, 100}, {1, 10, LANGCODE::CHN, "walk_c1_10_chn.txt", 6, 100},
    {1, 11, LANGCODE::KOR, "walk_c1_11_kor.txt", 2, 100}, {1, 11, LANGCODE::ENG, "walk_c1_11_eng.txt", 5, 100},
    {1, 12, LANGCODE::KOR, "walk_c1_12_kor.txt", 3, 100}, {1, 12, LANGCODE::RUS, "walk_c1_12_rus.txt", 4, 100},
    {2, 1, LANGCODE::KOR, "walk_c2_1_kor.txt", 2, 100},   {2, 1, LANGCODE::CHN, "walk_c2_1_chn.txt", 5, 100},
    {2, 2, LANGCODE::KOR, "walk_c2_2_kor.txt", 1, 100},   {2, 2, LANGCODE::VNM, "walk_c2_2_vnm.txt", 6, 100},
    {2, 3, LANGCODE::KOR, "walk_c2_3_kor.txt", 3, 100},   {2, 3, LANGCODE::ENG, "walk_c2_3_eng.txt", 4, 100},
    {2, 4, LANGCODE::KOR, "walk_c2_4_kor.txt", 0, 100},   {2, 4, LANGCODE::RUS, "walk_c2_4_rus.txt", 7, 100},
    {2, 5, LANGCODE::KOR, "walk_c2_5_kor.txt", 5, 100},   {2, 5, LANGCODE::IDN, "walk_c2_5_idn.txt", 2, 100},
    {2, 6, LANGCODE::KOR, "walk_c2_6_kor.txt", 6, 100},   {2, 6, LANGCODE::CHN, "walk_c2_6_chn.txt", 3, 100},
    {2, 7, LANGCODE::KOR, "walk_c2_7_kor.txt", 4, 100},   {2, 7, LANGCODE::ENG, "walk_c2_7_eng.txt", 1, 100},
    {2, 8, LANGCODE::KOR, "walk_c2_8_kor.txt", 2, 100},   {2, 8, LANGCODE::VNM, "walk_c2_8_vnm.txt", 5, 100},
    {2, 9, LANGCODE::KOR, "walk_c2_9_kor.txt", 7, 100},   {2, 9, LANGCODE::IDN, "walk_c2_9_idn.txt", 0, 100},
    {2, 10, LANGCODE::KOR, "walk_c2_10_kor.txt", 3, 100}, {2, 10, LANGCODE::RUS, "walk_c2_10_rus.txt", 4, 100},
    {2, 11, LANGCODE::KOR, "walk_c2_11_kor.txt", 5, 100}, {2, 11, LANGCODE::CHN, "walk_c2_11_chn.txt", 6, 100},
    {2, 12, LANGCODE::KOR, "walk_c2_12_kor.txt", 0, 100}, {2, 12, LANGCODE::ENG, "walk_c2_12_eng.txt", 7, 100},
    {3, 1, LANGCODE::KOR, "walk_c3_1_kor.txt", 3, 100},   {3, 1, LANGCODE::IDN, "walk_c3_1_idn.txt", 4, 100},
    {3, 2, LANGCODE::KOR, "walk_c3_2_kor.txt", 0, 100},   {3, 2, LANGCODE::ENG, "walk_c3_2_eng.txt", 7, 100},
    {3, 3, LANGCODE::KOR, "walk_c3_3_kor.txt", 1, 100},   {3, 3, LANGCODE::RUS, "walk_c3_3_rus.txt", 6, 100},
    {3, 4, LANGCODE::KOR, "walk_c3_4_kor.txt", 2, 100},   {3, 4, LANGCODE::CHN, "walk_c3_4_chn.txt", 5, 100},
    {3, 5, LANGCODE::KOR, "walk_c3_5_kor.txt", 5, 100},   {3, 5, LANGCODE::IDN, "walk_c3_5_idn.txt", 2, 100},
    {3, 6, LANGCODE::KOR, "walk_c3_6_kor.txt", 6, 100},   {3, 6, LANGCODE::VNM, "walk_c3_6_vnm.txt", 1, 100},
    {3, 7, LANGCODE::KOR, "walk_c3_7_kor.txt", 7, 100},   {3, 7, LANGCODE::ENG, "walk_c3_7_eng.txt", 0, 100},
    {3, 8, LANGCODE::KOR, "walk_c3_8_kor.txt", 0, 100},   {3, 8, LANGCODE::RUS, "walk_c3_8_rus.txt", 4, 100},
    {3, 9, LANGCODE::KOR, "walk_c3_9_kor.txt", 3, 100},   {3, 9, LANGCODE::CHN, "walk_c3_9_chn.txt", 6, 100},
    {3, 10, LANGCODE::KOR, "walk_c3_10_kor.txt", 4, 100}, {3, 10, LANGCODE::IDN, "walk_c3_10_idn.txt", 3, 100},
    {3, 11, LANGCODE::KOR, "walk_c3_11_kor.txt", 5, 100}, {3, 11, LANGCODE::VNM, "walk_c3_11_vnm.txt", 2, 100},
    {3, 12, LANGCODE::KOR, "walk_c3_12_kor.txt", 6, 100}, {3, 12, LANGCODE::ENG, "walk_c3_12_eng.txt", 1, 100},
    {4, 1, LANGCODE::KOR, "walk_c4_1_kor.txt", 4, 100},   {4, 1, LANGCODE::VNM, "walk_c4_1_vnm.txt", 3, 100},
    {4, 2, LANGCODE::KOR, "walk_c4_2_kor.txt", 0, 100},   {4, 2, LANGCODE::ENG, "walk_c4_2_eng.txt", 7, 100},
    {4, 3, LANGCODE::KOR, "walk_c4_3_kor.txt", 1, 100},   {4, 3, LANGCODE::RUS, "walk_c4_3_rus.txt", 6, 100},
    {4, 4, LANGCODE::KOR, "walk_c4_4_kor.txt", 2, 100},   {4, 4, LANGCODE::CHN, "walk_c4_4_chn.txt", 5, 100},
    {4, 5, LANGCODE::KOR, "walk_c4_5_kor.txt", 3, 100},   {4, 5, LANGCODE::IDN, "walk_c4_5_idn.txt", 4, 100},
    {4, 6, LANGCODE::KOR, "walk_c4_6_kor.txt", 5, 100},   {4, 6, LANGCODE::VNM, "walk_c4_6_vnm.txt", 2, 100},
    {4, 7, LANGCODE::KOR, "walk_c4_7_kor.txt", 6, 100},   {4, 7, LANGCODE::ENG, "walk_c4_7_eng.txt", 1, 100},
    {4, 8, LANGCODE::KOR, "walk_c4_8_kor.txt", 7, 100},   {4, 8, LANGCODE::CHN, "walk_c4_8_chn.txt", 0, 100},
    {4, 9, LANGCODE::KOR, "walk_c4_9_kor.txt", 2, 100},   {4, 9, LANGCODE::IDN, "walk_c4_9_idn.txt", 5, 100},
    {4, 10, LANGCODE::KOR, "walk_c4_10_kor.txt", 4, 100}, {4, 10, LANGCODE::VNM, "walk_c4_10_vnm.txt", 3, 100},
    {4, 11, LANGCODE::KOR, "walk_c4_11_kor.txt", 6, 100}, {4, 11, LANGCODE::RUS, "walk_c4_11_rus.txt", 1, 100},
    {4, 12, LANGCODE::KOR, "walk_c4_12_kor.txt", 5, 100}, {4, 12, LANGCODE::ENG, "walk_c4_12_eng.txt", 2, 100},
    {5, 1, LANGCODE::KOR, "walk_c5_1_kor.txt", 5, 100},   {5, 1, LANGCODE::ENG, "walk_c5_1_eng.txt", 2, 100},
    {5, 2, LANGCODE::KOR, "walk_c5_2_kor.txt", 0, 100},   {5, 2, LANGCODE::RUS, "walk_c5_2_rus.txt", 7, 100},
    {5, 3, LANGCODE::KOR, "walk_c5_3_kor.txt", 1, 100},   {5, 3, LANGCODE::CHN, "walk_c5_3_chn.txt", 6, 100},
    {5, 4, LANGCODE::KOR, "walk_c5_4_kor.txt", 3, 100},   {5, 4, LANGCODE::IDN, "walk_c5_4_idn.txt", 4, 100},
    {5, 5, LANGCODE::KOR, "walk_c5_5_kor.txt", 6, 100},   {5, 5, LANGCODE::VNM, "walk_c5_5_vnm.txt", 1, 100},
    {5, 6, LANGCODE::KOR, "walk_c5_6_kor.txt", 7, 100},   {5, 6, LANGCODE::ENG, "walk_c5_6_eng.txt", 0, 100},
    {5, 7, LANGCODE::KOR, "walk_c5_7_kor.txt", 2, 100},   {5, 7, LANGCODE::IDN, "walk_c5_7_idn.txt", 5, 100},
    {5, 8, LANGCODE::KOR, "walk_c5_8_kor.txt", 4, 100},   {5, 8, LANGCODE::CHN, "walk_c5_8_chn.txt", 3, 100},
    {5, 9, LANGCODE::KOR, "walk_c5_9_kor.txt", 5, 100},   {5, 9, LANGCODE::RUS, "walk_c5_9_rus.txt", 2, 100},
    {5, 10, LANGCODE::KOR, "walk_c5_10_kor.txt", 6, 100}, {5, 10, LANGCODE::VNM, "walk_c5_10_vnm.txt", 7, 100},
    {5, 11, LANGCODE::KOR, "walk_c5_11_kor.txt", 0, 100}, {5, 11, LANGCODE::ENG, "walk_c5_11_eng.txt", 3, 100},
    {5, 12, LANGCODE::KOR, "walk_c5_12_kor.txt", 1, 100}, {5, 12, LANGCODE::CHN, "walk_c5_12_chn.txt", 4, 100},
    {6, 1, LANGCODE::KOR, "walk_c6_1_kor.txt", 6, 100},   {6, 1, LANGCODE::RUS, "walk_c6_1_rus.txt", 1, 100},
    {6, 2, LANGCODE::KOR, "walk_c6_2_kor.txt", 0, 100},   {6, 2, LANGCODE::ENG, "walk_c6_2_eng.txt", 5, 100},
    {6, 3, LANGCODE::KOR, "walk_c6_3_kor.txt", 2, 100},   {6, 3, LANGCODE::CHN, "walk_c6_3_chn.txt", 3, 100},
    {6, 4, LANGCODE::KOR, "walk_c6_4_kor.txt", 4, 100},   {6, 4, LANGCODE::IDN, "walk_c6_4_idn.txt", 7, 100},
    {6, 5, LANGCODE::KOR, "walk_c6_5_kor.txt", 1, 100},   {6, 5, LANGCODE::VNM, "walk_c6_5_vnm.txt", 6, 100},
    {6, 6, LANGCODE::KOR, "walk_c6_6_kor.txt", 7, 100},   {6, 6, LANGCODE::RUS, "walk_c6_6_rus.txt", 2, 100},
    {6, 7, LANGCODE::KOR, "walk_c6_7_kor.txt", 5, 100},   {6, 7, LANGCODE::ENG, "walk_c6_7_eng.txt", 4, 100},
    {6, 8, LANGCODE::KOR, "walk_c6_8_kor.txt", 6, 100},   {6, 8, LANGCODE::CHN, "walk_c6_8_chn.txt", 1, 100},
    {6, 9, LANGCODE::KOR, "walk_c6_9_kor.txt", 3, 100},   {6, 9, LANGCODE::IDN, "walk_c6_9_idn.txt", 0, 100},
    {6, 10, LANGCODE::KOR, "walk_c6_10_kor.txt", 0, 100}, {6, 10, LANGCODE::VNM, "walk_c6_10_vnm.txt", 5, 100},
    {6, 11, LANGCODE::KOR, "walk_c6_11_kor.txt", 6, 100}, {6, 11, LANGCODE::RUS, "walk_c6_11_rus.txt", 1, 100},
    {6, 12, LANGCODE::KOR, "walk_c6_12_kor.txt", 4, 100}, {6, 12, LANGCODE::IDN, "walk_c6_12_idn.txt", 2, 100},
};

// The log lines that say something the screens asked for was not there: a resource file, a table
// row, a clip, a picture, an interface text.
std::string complaints(const std::string& log) {
    // The matching lines are returned as text instead of a count, so that a comparison with ""
    // prints the offending lines themselves when it fails.
    std::istringstream lines(log);
    std::string found;
    // A last line without a newline is still read. A line is kept once even if it carries both
    // markers, and each kept line gets its newline back because getline removes it.
    for (std::string line; std::getline(lines, line);)
        if (line.find("[warning]") != std::string::npos || line.find("[error]") != std::string::npos)
            found += line + "\n";
    return found;
}

// WithParamInterface is used instead of TestWithParam because ProgramCase already brings in the
// GoogleTest fixture base. TestWithParam would add a second one and make the class ambiguous.
class CourseWalkE2e : public e2e::ProgramCase, public ::testing::WithParamInterface<Walk> {
protected:
    CourseWalkE2e() : ProgramCase("vk_walk_e2e") {}
};

// The checks run from the general to the particular: first that the program ended well and the
// script ran through, then what the log says, and last what was stored. A failure early in the
// list usually explains the later ones.
TEST_P(CourseWalkE2e, TheChapterIsWalkedFromTheWarmUpToItsLastStepWithNothingMissing) {
    const Walk& walk = GetParam();
    // Starting from a new learner matters for the checks below: no score or sticker from earlier
    // play can stand in for one this walk should have earned.
    Progress progress = Progress::NewLearner();
    progress.Category = walk.category;
    progress.HistoryCategory = walk.category;
    progress.Chapter = walk.chapter;
    progress.HistoryChapter = walk.chapter;
    progress.Location = static_cast<int>(LOCATION::StudyList);
    // The value reads chapter_step. The row for category 2, chapter 5 gets "5_1" at Overview[2],
    // so the course stands at that chapter's first step, the warm-up.
    progress.Overview[walk.category] = std::to_string(walk.chapter) + "_1";
    // The last argument says whether the learner is a novice; false stands for one who has been
    // here before. The call has to come before the run, which starts from this record.
    e2e::writeOfflineLearner(progress, walk.language, false);

    // Sound sequences (a word, then its two examples) take several seconds of virtual time.
    const std::filesystem::path script = e2e::scriptsFolder() / walk.script;
    // The program gets the shipped data folder but the test's own storage folder, so the walk
    // reads real content while its progress stays apart from any other learner's.
    const e2e::RunResult result = program_.run({"--headless", "--timeout", "20", "--data", VK_DATA_DIR, "--storage",
                                                program_.storage().string(), "--script", script.string()});
    // Not fatal on purpose: with a bad exit code the checks below still run and can show which
    // command or tap went wrong.
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // A complete walk prints well over a hundred lines, so 100 or fewer means it broke off. This
    // one is fatal, since the stored results of a broken walk would only add follow-up failures;
    // the whole output is printed instead.
    ASSERT_GT(result.lines.size(), 100u) << walk.script << ": the script stopped early\n" << result.out;
    e2e::expectEveryCommandPassed(walk.script, result);
    e2e::expectEveryTapLanded(walk.script, result);
    EXPECT_EQ(complaints(program_.log()), "") << walk.script;

    // Reads back what the program left in storage, not the local progress object, which still
    // holds the starting values.
    auto saved = UtilLocalStorage::LoadStorage<Progress>("Progress");
    ASSERT_NE(saved, nullptr);
    // Final scores are stored under category_chapter: category 3, chapter 7 is looked up as "3_7".
    const std::string key = std::to_string(walk.category) + "_" + std::to_string(walk.chapter);
    // The list is optional in the record, so its presence is asserted before it is dereferenced.
    // The same goes for Stickers below.
    ASSERT_TRUE(saved->SynthesisList);
    // at() makes a missing entry fail the test, where operator[] could quietly create one with a
    // default score.
    EXPECT_EQ(saved->SynthesisList->at(key), walk.finalScore);
    ASSERT_TRUE(saved->Stickers);
    // Stickers are grouped by the CATEGORY enum and then by plain chapter number, hence the cast
    // on the first key only.
    const auto& stickers = saved->Stickers->Contents.at(static_cast<CATEGORY>(walk.category)).at(walk.chapter);
    // Checks both directions in one pass. With story 3, slot 3 must hold a sticker and the other
    // seven must be empty, so an ending credited to the wrong slot fails twice: once for the empty
    // slot and once for the filled one.
    for (int slot = 0; slot < 8; ++slot) EXPECT_EQ(stickers.scenario[slot].has_value(), slot == walk.story) << slot;
    // The chapter's last step done (the culture piece, or the final quiz where there is none): the
    // course goes on at the next chapter's warm-up. After a category's last chapter it goes on at
    // the next category's first, and the finished one keeps its last step, the final quiz (step 6).
    const std::string next = walk.chapter < 12 ? std::to_string(walk.chapter + 1) + "_1" : "12_6";
    EXPECT_EQ(saved->Overview.at(walk.category), next);
    // After category 5, chapter 12, Overview at 6 must be "1_1". Category 6 is the last one, so
    // there is no following entry to look up and the check is skipped.
    if (walk.chapter == 12 && walk.category < 6) { EXPECT_EQ(saved->Overview.at(walk.category + 1), "1_1"); }
}

// Supplies the last part of the test name, so one chapter can be picked with a test filter.
std::string walkName(const ::testing::TestParamInfo<Walk>& info) {
    std::string name = info.param.script;
    // GoogleTest rejects a dot in a parameter name, so the extension is cut: "walk_c1_1_kor.txt"
    // becomes "walk_c1_1_kor". A name without a dot would be kept whole.
    name = name.substr(0, name.find('.'));
    return name;
}

// A row added to kWalks becomes a test of its own without further code here.
INSTANTIATE_TEST_SUITE_P(ShippedCourse, CourseWalkE2e, ::testing::ValuesIn(kWalks), walkName);

}  // namespace

namespace {

// The course's screens photographed on the shipped content (offscreen renderer) in four languages.
class CourseShotsE2e : public e2e::ProgramCase, public ::testing::WithParamInterface<const char*> {
protected:
    CourseShotsE2e() : ProgramCase("vk_course_shots") {}

    // Runs `scriptName` for the language of the test and checks that it photographed each of
    // `screens` as docs/screenshots/<prefix><screen>_<language>.png.
    void photograph(const std::string& scriptName, const std::string& prefix,
                    std::initializer_list<const char*> screens) {
        // Copied into a std::string so that the comparisons below compare the text; on the bare
        // const char* they would compare pointers.
        const std::string language = GetParam();
        // Anything but the first three names falls through to VNM, which is right for the four
        // values the suite passes. A further language needs its own branch here as well as its
        // name in the instantiation.
        const LANGCODE code = language == "kor"   ? LANGCODE::KOR
                              : language == "eng" ? LANGCODE::ENG
                              : language == "rus" ? LANGCODE::RUS
                                                  : LANGCODE::VNM;
        Progress progress = Progress::NewLearner();
        progress.Category = 1;
        progress.HistoryCategory = 1;
        progress.Chapter = 1;
        progress.HistoryChapter = 1;
        progress.Location = static_cast<int>(LOCATION::StudyList);
        progress.Overview[1] = "1_7";  // every step of the chapter open
        e2e::writeOfflineLearner(progress, code, false);

        std::string script = e2e::readFile(e2e::scriptsFolder() / scriptName);
        // 8 is the length of "{{lang}}". Each round searches from the start again, and the loop
        // ends because the language names put in never contain the placeholder.
        for (std::size_t at; (at = script.find("{{lang}}")) != std::string::npos;) script.replace(at, 8, language);
        // The filled script is saved as a copy under the test's program folder, so the shared
        // original keeps its placeholders for the other languages.
        const std::filesystem::path file = program_.writeFile(scriptName, script);
        const std::filesystem::path shots = program_.dir() / "docs" / "screenshots";
        // Made before the run, so the folder is already there when the script takes its first
        // picture.
        std::filesystem::create_directories(shots);
        // The working folder is the test's own, so the relative docs/screenshots path leads into
        // the folder made above and not into the source tree.
        const e2e::RunResult result = program_.run(
            {"--offscreen", "--data", VK_DATA_DIR, "--storage", program_.storage().string(), "--script", file.string()},
            {.workingFolder = program_.dir()});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        e2e::expectEveryCommandPassed(scriptName, result);
        e2e::expectEveryTapLanded(scriptName, result);
        EXPECT_EQ(complaints(program_.log()), "");
        for (const char* screen : screens) {
            // Prefix "course_", screen "word" and language "kor" give course_word_kor.png. These
            // parts have to agree with the names written in the script.
            const std::filesystem::path shot = shots / (prefix + screen + "_" + language + ".png");
            // Fatal because file_size() on the next line throws for a missing file. An ASSERT can
            // only be used here because photograph() returns void.
            ASSERT_TRUE(std::filesystem::exists(shot)) << shot;
            // Existing is not enough: a picture of 10000 bytes or less counts as a failed shot.
            EXPECT_GT(std::filesystem::file_size(shot), 10000u) << shot;
        }
    }
};

TEST_P(CourseShotsE2e, TheCourseScreensArePhotographed) {
    // The list names the screens whose pictures are required. A picture the script takes beyond
    // these is not checked.
    photograph("shots_course.txt", "course_", {"word", "dialogue", "quiz", "culture"});
}

// The pronunciation under a headword and the model sentences, under the dialogue's line, and the
// slow-listening switch turned on (kept for the later screens).
TEST_P(CourseShotsE2e, ThePronunciationLinesAndTheSlowSwitchArePhotographed) {
    // A prefix of its own keeps these pictures apart from the course_ ones, since both scripts
    // photograph a word and a dialogue screen.
    photograph("shots_said.txt", "said_", {"word", "grammar", "dialogue", "culture"});
}

// Both tests run for each of the four languages, eight runs in all. Without a name generator
// GoogleTest numbers them, so "kor" ends in /0 and "vnm" in /3.
INSTANTIATE_TEST_SUITE_P(Languages, CourseShotsE2e, ::testing::Values("kor", "eng", "rus", "vnm"));

}  // namespace
