// End-to-end: the study screens used from the keyboard alone, through the built program on the
// fixture content folder (tests/support/StudyContent.h): the focus ring's order on each screen,
// the warm-up quiz answered and finished without a tap, Escape asking before it leaves a quiz in
// progress, the keys dialog, and the settings changed by keyboard.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/state/GlobalState.h"
#include "tests/e2e/support/ProgramRun.h"
#include "tests/support/StudyContent.h"

namespace {

namespace fs = std::filesystem;

// Runs key scripts through the built program and checks the report lines, stored files and
// pictures each run leaves. A case first writes the learner's records with writeLearner, because
// the program takes its starting screen and progress from storage, and then calls run, which
// returns one report per script command. Runs within a case share the same storage folder, so a
// later launch sees what an earlier one saved. The parameterized class at the end reuses this
// setup but starts the program itself, since it needs rendered pictures and a script filled in per
// language.
class KeyboardE2e : public e2e::ProgramCase {
protected:
    KeyboardE2e() : ProgramCase("vk_keys_e2e") {}

    void SetUp() override {
        ProgramCase::SetUp();
        content_ = program_.dir() / "content";
        studyfixture::makeStudyContent(content_, studyfixture::Slips::LeftOut);
    }

    // An offline learner on travel chapter 1's study list, past the tutorial, reached up to `overview`.
    static void writeLearner(LANGCODE language, const std::string& overview, LOCATION location = LOCATION::StudyList) {
        Progress progress = Progress::NewLearner();
        progress.Category = 1;
        progress.HistoryCategory = 1;
        progress.Chapter = 1;
        progress.HistoryChapter = 1;
        progress.Location = static_cast<int>(location);
        // The number before the underscore is the chapter: "1_7" opens every step of chapter 1,
        // and finishing that chapter leaves "2_1".
        progress.Overview[1] = overview;
        e2e::writeOfflineLearner(progress, language, false);
    }

    e2e::RunResult run(const std::string& name) {
        const fs::path script = e2e::scriptsFolder() / name;
        e2e::RunResult result = program_.run({"--headless", "--data", content_.string(), "--storage",
                                              program_.storage().string(), "--script", script.string()},
                                             {.workingFolder = program_.dir()});
        // EXPECT rather than ASSERT, which cannot be used in a function that returns a value. A
        // failed run therefore still hands its result back, and the caller's own checks go on.
        EXPECT_EQ(result.exitCode, 0) << result.err << result.out;
        e2e::expectEveryCommandPassed(name, result);
        return result;
    }

    fs::path content_;
};

// The focus ring's order on each screen: node names in the order Tab visits them.
TEST_F(KeyboardE2e, TabVisitsEveryWidgetOfAScreenInReadingOrderAndStaysInAnOpenDialog) {
    writeLearner(LANGCODE::KOR, "1_6");
    const e2e::RunResult result = run("keys_focus_order.txt");
    std::vector<std::string> visited;
    // The order of the conditions matters: "focus" is read only on reports of the Tab key, since
    // indexing a const JSON object needs the key to be there. A Tab that leaves nothing focused
    // adds no name, so it shows up as a shorter list.
    for (const auto& line : result.lines)
        if (line.value("cmd", "") == "key" && line.value("key", "") == "Tab" && line["focus"].is_string()) {
            const std::string path = line["focus"];
            // Keeps the node's own name: "A/B/BackBtn" gives "BackBtn". Without a slash rfind
            // returns npos, npos + 1 wraps to 0 and the whole string is kept.
            visited.push_back(path.substr(path.rfind('/') + 1));
        }
    struct Screen {
        const char* name;
        // The first name comes again at the end, which proves that the ring closes instead of
        // stopping at the last widget.
        std::vector<std::string> order;
    };
    const Screen screens[] = {
        {"study list (the first chapter: no previous chapter)",
         {"BackBtn", "HomeBtn", "ProfileBtn", "SearchBtn", "QnABtn", "MenuButton(Clone)", "BtnNextChapter",
          "BtnPriorLearn", "BtnWord", "BtnGrammar", "BtnScenario", "BtnOX", "BtnSynthesis", "BtnCulture", "BackBtn"}},
        {"final quiz, first question (three answers, confirm still off)",
         {"BackBtn", "HomeBtn", "ProfileBtn", "QnABtn", "MenuButton(Clone)", "MenuButton(Clone)", "Answer1", "Answer2",
          "Answer3", "BackBtn"}},
        {"the leave question (the screen behind is out of reach)", {"BtnClose", "BtnCancel", "BtnExit", "BtnClose"}},
    };
    std::vector<std::string> expected;
    // The visited names carry no mark of their screen, so the rows must stand in the order the
    // script reaches the screens: 15 + 10 + 4 = 29 names. One Tab too few on a screen shifts
    // everything after it.
    for (const Screen& s : screens) expected.insert(expected.end(), s.order.begin(), s.order.end());
    EXPECT_EQ(visited, expected);
}

TEST_F(KeyboardE2e, TheCategoryScreenAndTheSettingsDialogAreTabbedInReadingOrder) {
    writeLearner(LANGCODE::KOR, "1_6", LOCATION::Category);
    const e2e::RunResult result = run("keys_focus_order_category.txt");
    std::vector<std::string> visited;
    for (const auto& line : result.lines)
        if (line.value("cmd", "") == "key" && line.value("key", "") == "Tab" && line["focus"].is_string()) {
            const std::string path = line["focus"];
            visited.push_back(path.substr(path.rfind('/') + 1));
        }
    struct Screen {
        const char* name;
        std::vector<std::string> order;
    };
    // The logo's picture is a button of its own inside the logo button (it opens the about page).
    const Screen screens[] = {
        {"category screen",
         {"VKBtn", "VKBtnIcon", "ProfileBtn", "SearchBtn", "TutorialBtn", "SettingBtn", "MenuButton(Clone)",
          "BtnCategory1", "BtnCategory2", "BtnCategory3", "BtnCategory4", "BtnCategory5", "BtnCategory6", "BtnReview",
          "BtnReviewProgress", "VKBtn"}},
        {"settings dialog (the screen behind is out of reach)",
         {"BtnClose", "BtnLogin", "AlarmRow", "AlarmToggle", "BGMToggle", "LanguageRow", "BtnLanguage",
          "BtnTextSize100", "BtnTextSize125", "BtnTextSize150", "DarkToggle", "BtnFaq", "BtnDeleteTakes", "BtnClose"}},
    };
    std::vector<std::string> expected;
    // 16 names for the category screen and 14 for the dialog, compared as one list of 30.
    for (const Screen& s : screens) expected.insert(expected.end(), s.order.begin(), s.order.end());
    EXPECT_EQ(visited, expected);
}

TEST_F(KeyboardE2e, TheFinalQuizIsLeftAfterAskingAndThenDoneWithoutATap) {
    writeLearner(LANGCODE::KOR, "1_6");
    const e2e::RunResult result = run("keys_final_quiz.txt");
    // A tap in the script could pass as a command like any other, so the exit code alone would not
    // show that the keyboard was enough.
    for (const auto& line : result.lines) EXPECT_NE(line.value("cmd", ""), "tap") << "the script taps";
}

TEST_F(KeyboardE2e, TheTextSizeAndTheDarkThemeAreChosenByKeyboardAndKeptAcrossARestart) {
    writeLearner(LANGCODE::KOR, "1_6", LOCATION::Category);
    run("keys_settings.txt");
    std::ifstream file(program_.storage() / "Display.txt");
    // The extra parentheses keep this from being parsed as a function declaration, and {} is the
    // end-of-stream iterator. A missing file reads as an empty string and fails the comparison
    // below.
    const std::string kept((std::istreambuf_iterator<char>(file)), {});
    EXPECT_EQ(kept, "text-size 150\ntheme dark\n");
    // Must come second: this new launch starts from the storage the first run left.
    run("keys_settings_kept.txt");
}

TEST_F(KeyboardE2e, TheVocabularyStepIsPlayedAndSteppedThroughWithoutATap) {
    writeLearner(LANGCODE::ENG, "1_2");
    const e2e::RunResult result = run("keys_word_step.txt");
    for (const auto& line : result.lines) EXPECT_NE(line.value("cmd", ""), "tap") << "the script taps";
}

// WithParamInterface adds only GetParam; TestWithParam would bring in a second Test base beside
// the one KeyboardE2e already has.
class KeyboardScreensE2e : public KeyboardE2e, public ::testing::WithParamInterface<LANGCODE> {};

TEST_P(KeyboardScreensE2e, TheFocusRingTheKeysDialogAndTheLeaveQuestionArePhotographed) {
    const LANGCODE language = GetParam();
    // Vietnamese is the fall-through, so a language added to the suite's values needs a branch
    // here or its pictures are named "vnm".
    const std::string lang = language == LANGCODE::KOR   ? "kor"
                             : language == LANGCODE::ENG ? "eng"
                             : language == LANGCODE::RUS ? "rus"
                                                         : "vnm";
    writeLearner(language, "1_6");
    std::string script = e2e::readFile(e2e::scriptsFolder() / "shots_keys.txt");
    // 8 is the length of "{{lang}}". Each search starts again from the beginning, and the loop
    // ends because the replacement never contains the placeholder.
    for (std::size_t at; (at = script.find("{{lang}}")) != std::string::npos;) script.replace(at, 8, lang);
    const fs::path file = program_.writeFile("shots_keys.txt", script);
    fs::create_directories(program_.dir() / "docs" / "screenshots");
    const e2e::RunResult result = program_.run({"--offscreen", "--data", content_.string(), "--storage",
                                                program_.storage().string(), "--script", file.string()},
                                               {.workingFolder = program_.dir()});
    EXPECT_EQ(result.exitCode, 0) << result.err << result.out;
    e2e::expectEveryCommandPassed("shots_keys.txt", result);
    // Looks for names such as keys_help_kor.png. file_size throws when the picture is missing,
    // which fails the case too.
    for (const char* shot : {"keys_focus_", "keys_help_", "keys_leave_"})
        EXPECT_GT(fs::file_size(program_.dir() / "docs" / "screenshots" / (shot + lang + ".png")), 10000u) << shot;
}

// With no name generator the cases are numbered by position, /0 for KOR to /3 for VNM, so
// reordering the values renames them.
INSTANTIATE_TEST_SUITE_P(Languages, KeyboardScreensE2e,
                         ::testing::Values(LANGCODE::KOR, LANGCODE::ENG, LANGCODE::RUS, LANGCODE::VNM));

}  // namespace
