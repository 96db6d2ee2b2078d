// End-to-end: the built program finds a word by its initial consonants from the keyboard and
// opens it at its entry (search_initials_opens_entry.txt), and photographs the search screen in
// Korean, English and Russian (search_shots_<language>.txt, the search_*.png of
// docs/screenshots.md).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/state/StartupTables.h"
#include "tests/e2e/support/ChapterPlaceholders.h"
#include "tests/e2e/support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

// Drives the search screen in two ways. One test fills the chapter names into a script, runs the
// filled copy and requires every command and tap in it to succeed; the other runs a ready script
// for each language and looks for the pictures it should leave. The first needs the startup tables
// installed in the test's own process, apart from those the program loads for itself.
class SearchE2e : public e2e::ProgramCase {
protected:
    SearchE2e() : ProgramCase("vk_search_e2e") {}
    void SetUp() override {
        // The override replaces the base SetUp, so it has to be called by hand, before anything
        // else.
        ProgramCase::SetUp();
        InstallStartupTables(LoadStartupTables(VK_DATA_DIR));
    }
};

TEST_F(SearchE2e, InitialConsonantsFindAWordThatOpensAtItsEntry) {
    const std::string name = "search_initials_opens_entry.txt";
    // The filled script goes to the scratch folder under the same name, leaving the one in the
    // scripts folder untouched.
    const fs::path script = program_.writeFile(name, e2e::fillChapterNames(e2e::readFile(e2e::scriptsFolder() / name)));
    const e2e::RunResult r = program_.runScript(script);
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    e2e::expectEveryCommandPassed(name, r);
    e2e::expectEveryTapLanded(name, r);
}

class SearchShotsE2e : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        program_.expectReady();
        fs::create_directories(program_.dir() / "docs" / "screenshots");
    }
    e2e::ProgramRun program_{"vk_search_shots_e2e"};
};

TEST_P(SearchShotsE2e, TheScriptPhotographsTheSearchScreen) {
    const std::string language = GetParam();
    const fs::path& dir = program_.dir();
    const e2e::RunResult r =
        program_.run({"--offscreen", "--data", VK_DATA_DIR, "--storage", (dir / "storage").string(), "--script",
                      (e2e::scriptsFolder() / ("search_shots_" + language + ".txt")).string()},
                     {.workingFolder = dir});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    e2e::expectEveryCommandPassed("search_shots_" + language + ".txt", r);
    // For "rus" the second name is search_korean_rus.png. Only the files' existence is checked,
    // not their size or content.
    for (const char* shot : {"empty", "korean", "meaning"})
        EXPECT_TRUE(
            fs::exists(dir / "docs" / "screenshots" / ("search_" + std::string(shot) + "_" + language + ".png")))
            << shot;
}

INSTANTIATE_TEST_SUITE_P(Languages, SearchShotsE2e, ::testing::Values("kor", "eng", "rus", "vnm"));

}  // namespace
