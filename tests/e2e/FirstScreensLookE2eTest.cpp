// End-to-end: the first screens' look and texts, one script each, run by the built program from an
// empty storage folder (or from a learner the script itself creates).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/support/ProgramRun.h"

namespace {

class FirstScreensLookE2e : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { program_.expectReady(); }
    e2e::ProgramRun program_{"vk_first_screens_look_e2e"};
};

TEST_P(FirstScreensLookE2e, TheScriptPasses) {
    const std::string script = GetParam();
    const e2e::RunResult r = program_.runScript(e2e::scriptsFolder() / script);
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    e2e::expectEveryCommandPassed(script, r);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, FirstScreensLookE2e,
    ::testing::Values("dialogs_profile_follows_language.txt",   // texts follow a language change
                      "dialogs_language_list_below.txt",        // the list: below, a card, back closes it
                      "dialogs_title_subtitle.txt",             // the learner's language under English titles
                      "head_links_and_pointer_hints.txt",       // link buttons, pointer hints
                      "tutorial_caption_keeps_place.txt",       // no hole when the caption goes
                      "tutorial_frames_follow_language.txt"));  // the app's screens, the learner's language

// The scripts that make the look_*.png pictures of docs/screenshots.md keep working; each writes
// docs/screenshots/look_<screen>_<language>.png relative to where it runs.
class LookScreenshotsE2e : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        program_.expectReady();
        std::filesystem::create_directories(program_.dir() / "docs" / "screenshots");
    }
    e2e::ProgramRun program_{"vk_look_shots_e2e"};
};

TEST_P(LookScreenshotsE2e, TheScriptPhotographsEachMendedScreen) {
    namespace fs = std::filesystem;
    const std::string language = GetParam();
    const fs::path& dir = program_.dir();
    const e2e::RunResult r =
        program_.run({"--offscreen", "--data", VK_DATA_DIR, "--storage", (dir / "storage").string(), "--script",
                      (e2e::scriptsFolder() / ("screens_look_" + language + ".txt")).string()},
                     {.workingFolder = dir});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    for (const char* screen : {"list", "profile", "tutorial", "intro"})
        EXPECT_TRUE(
            fs::exists(dir / "docs" / "screenshots" / ("look_" + std::string(screen) + "_" + language + ".png")))
            << screen;
}

INSTANTIATE_TEST_SUITE_P(Languages, LookScreenshotsE2e, ::testing::Values("kor", "eng", "rus", "vnm"));

}  // namespace
