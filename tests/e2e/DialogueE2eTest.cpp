// End-to-end: the built vkbusiness program on the fixture dialogue's data folder
// (tests/app/support/DialogueContent.h): a whole dialogue from the study list to a story end with
// the sticker on the study list and in the progress record, the same story end followed into the
// achievement dialog (swiped to its category: the new sticker, the count and the level), and a
// dictionary link opened while the connectivity probe is answered by a server on 127.0.0.1.
#include <gtest/gtest.h>

#include <string>

#include "app/state/GlobalState.h"
#include "app/state/StartupTables.h"
#include "app/state/UtilLocalStorage.h"
#include "tests/app/support/DialogueContent.h"
#include "tests/app/support/LoopbackServer.h"
#include "tests/e2e/support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

// Runs dialogue scripts through the built program on a small data folder made for each test, then
// judges the result by the stored progress record or by the pictures left behind. SetUp() builds
// the folder, learnerAt() prepares a record that a test may still change, and runScript() plays a
// script and checks its commands and taps. A test has to store the learner before running a
// script, since the program starts from that record. DialogueScreensE2e inherits all this and
// repeats one script in four languages.
class DialogueE2e : public e2e::ProgramCase {
protected:
    DialogueE2e() : ProgramCase("vk_dialogue_e2e") {}

    // The base class goes first, as the lines after it already work inside the folder of program_.
    // The startup tables come from the shipped data and are installed in the test process, while
    // the program is pointed at the fixture folder.
    void SetUp() override {
        ProgramCase::SetUp();
        InstallStartupTables(LoadStartupTables(VK_DATA_DIR));
        dialoguetest::makeDataFolder(data(), dialoguetest::fixtureDialogue());
    }
    fs::path data() const { return program_.dir() / "data"; }

    // Only builds the record; nothing is stored until the test passes it to writeOfflineLearner().
    // The "1_4" puts the course at chapter 1, step 4 of the fixture's category.
    static Progress learnerAt(LOCATION location) {
        Progress progress = Progress::NewLearner();
        progress.Category = dialoguetest::kCategory;
        progress.HistoryCategory = dialoguetest::kCategory;
        progress.Chapter = dialoguetest::kChapter;
        progress.HistoryChapter = dialoguetest::kChapter;
        progress.Location = static_cast<int>(location);
        progress.Overview[dialoguetest::kCategory] = "1_4";
        return progress;
    }

    // `mode` "--headless" (virtual time) or "--offscreen" (real time, for transfers to finish).
    e2e::RunResult runScript(const std::string& name, const std::string& script, const std::string& environment = "",
                             const std::string& mode = "--headless") {
        // The script arrives as text, not as a path, so that a test can fill in placeholders
        // first; it is written to a file for the program here.
        const fs::path file = program_.writeFile(name, script);
        // `environment` goes in front of the command as shell assignments, several of them
        // separated by spaces, so values with special characters must be quoted by the caller.
        e2e::RunResult result = program_.run(
            {mode, "--data", data().string(), "--storage", program_.storage().string(), "--script", file.string()},
            {.prefix = environment, .workingFolder = program_.dir()});
        EXPECT_EQ(result.exitCode, 0) << result.err << result.out;
        e2e::expectEveryCommandPassed(name, result);
        e2e::expectEveryTapLanded(name, result);
        return result;
    }
};

TEST_F(DialogueE2e, AWholeDialogueFromTheStudyListToAStoryEndMarksTheStoryAndStoresTheSticker) {
    // The fixture learner starts without stickers, so whatever the record holds afterwards was
    // earned in this run.
    e2e::writeOfflineLearner(learnerAt(LOCATION::StudyList), LANGCODE::KOR, false);
    // An unanswered probe must not hold anything up: a closed loopback port.
    runScript("dialogue_story_end.txt", e2e::readFile(e2e::scriptsFolder() / "dialogue_story_end.txt"),
              "VK_PROBE_URL=http://127.0.0.1:9/");
    const auto progress = UtilLocalStorage::LoadStorage<Progress>("Progress");
    ASSERT_TRUE(progress && progress->Stickers);
    const auto& chapter = progress->Stickers->Contents.at(CATEGORY::TRAVEL).at(dialoguetest::kChapter);
    // The slot is optional. An empty one compares unequal to the path and fails here without
    // throwing.
    EXPECT_EQ(chapter.scenario[3], "Images/Common/sticker3");
    for (std::size_t slot : {0u, 1u, 2u, 4u, 5u, 6u, 7u}) EXPECT_FALSE(chapter.scenario[slot]) << slot;
    EXPECT_EQ(progress->Stickers->Count(), 1);
}

// The learner is written only once. The second run therefore starts from the record the first one
// left, which is what makes it a restart.
TEST_F(DialogueE2e, TheSameStoryEndReachedAgainAfterARestartAwardsItsStickerOnce) {
    e2e::writeOfflineLearner(learnerAt(LOCATION::StudyList), LANGCODE::KOR, false);
    runScript("dialogue_story_end.txt", e2e::readFile(e2e::scriptsFolder() / "dialogue_story_end.txt"),
              "VK_PROBE_URL=http://127.0.0.1:9/");
    runScript("dialogue_story_end_again.txt", e2e::readFile(e2e::scriptsFolder() / "dialogue_story_end_again.txt"),
              "VK_PROBE_URL=http://127.0.0.1:9/");
    const auto progress = UtilLocalStorage::LoadStorage<Progress>("Progress");
    ASSERT_TRUE(progress && progress->Stickers);
    const auto& chapter = progress->Stickers->Contents.at(CATEGORY::TRAVEL).at(dialoguetest::kChapter);
    EXPECT_EQ(chapter.scenario[3], "Images/Common/sticker3");
    for (std::size_t slot : {0u, 1u, 2u, 4u, 5u, 6u, 7u}) EXPECT_FALSE(chapter.scenario[slot]) << slot;
    // Both figures must still be 1 after the second ending; a 2 would mean the repeat was counted
    // as a new sticker.
    EXPECT_EQ(progress->Stickers->Count(), 1);
    EXPECT_EQ(progress->Stickers->GetTotalCount(), 1);
}

// The fixture dialogue in entertainment (the second page of the achievement dialog), so that the
// dialog has to be swiped to the category whose story was just finished.
TEST_F(DialogueE2e, AStoryEndShowsItsNewStickerAndTheLevelInTheAchievementDialog) {
    // Has to be the number behind CATEGORY::ENTERTAINMENT, under which the sticker is looked up at
    // the end.
    constexpr int kEntertainment = 2;
    std::vector<ScenarioData> rows = dialoguetest::fixtureDialogue();
    for (ScenarioData& row : rows) row.category = kEntertainment;
    // SetUp() has already built this folder with the rows in their original category. It is
    // removed first so that nothing of that version stays beside the moved rows.
    fs::remove_all(data());
    dialoguetest::makeDataFolder(data(), rows);
    Progress progress = learnerAt(LOCATION::StudyList);
    // learnerAt() filled in the fixture's own category, so both category fields and the Overview
    // entry have to follow the moved rows. The chapter stays as it was.
    progress.Category = progress.HistoryCategory = kEntertainment;
    progress.Overview[kEntertainment] = "1_4";
    e2e::writeOfflineLearner(progress, LANGCODE::KOR, false);
    runScript("dialogue_story_end_achievements.txt",
              e2e::readFile(e2e::scriptsFolder() / "dialogue_story_end_achievements.txt"),
              "VK_PROBE_URL=http://127.0.0.1:9/");
    const auto stored = UtilLocalStorage::LoadStorage<Progress>("Progress");
    ASSERT_TRUE(stored && stored->Stickers);
    EXPECT_EQ(stored->Stickers->Contents.at(CATEGORY::ENTERTAINMENT).at(1).scenario[3], "Images/Common/sticker3");
}

TEST_F(DialogueE2e, ADictionaryLinkOpensTheWordsSearchWhenTheProbeAnswers) {
    apptest::LoopbackServer probe;
    int probes = 0;
    // Registered before start(), so the route is there for the first request. The handler counts
    // its calls to prove later that the program really asked.
    probe.routes().Get("/generate_204", [&probes](const httplib::Request&, httplib::Response& response) {
        ++probes;
        response.status = 204;
    });
    ASSERT_TRUE(probe.start());
    e2e::writeOfflineLearner(learnerAt(LOCATION::Scenario), LANGCODE::ENG, false);
    // The .invalid ending is reserved and never resolves, so opening the link cannot reach a real
    // site.
    const std::string dictionary = "https://dict.test.invalid/learners";
    std::string script = e2e::readFile(e2e::scriptsFolder() / "dialogue_dictionary.txt");
    // The address put in does not contain the placeholder, so the search runs out after the last
    // replacement.
    for (std::size_t at; (at = script.find("{{dictionary}}")) != std::string::npos;)
        script.replace(at, std::string("{{dictionary}}").size(), dictionary);
    fs::create_directories(program_.dir() / "docs" / "screenshots");
    runScript("dialogue_dictionary.txt", script,
              "VK_PROBE_URL=" + e2e::shellQuoted(probe.url("/generate_204")) +
                  " VK_DICTIONARY_URL=" + e2e::shellQuoted(dictionary),
              "--offscreen");
    // At least one, not exactly one: the program may probe again while the script runs.
    EXPECT_GE(probes, 1);
    const fs::path shot = program_.dir() / "docs/screenshots/dialogue_dictionary_eng.png";
    EXPECT_TRUE(fs::exists(shot));
}

}  // namespace

namespace {

// The screenshot script in each language (VK_SHOTS_OUT=<folder> keeps the pictures).
class DialogueScreensE2e : public DialogueE2e,
                           public ::testing::WithParamInterface<std::pair<const char*, LANGCODE>> {};

// Calls program_.run() directly instead of runScript(), and a bad exit code is fatal here, since
// there would be no point in looking for the pictures of a failed run.
TEST_P(DialogueScreensE2e, TheScriptPhotographsTheDialogueBubblesStudyPanelAndChoice) {
    const auto [lang, code] = GetParam();
    e2e::writeOfflineLearner(learnerAt(LOCATION::Scenario), code, false);
    std::string script = e2e::readFile(e2e::scriptsFolder() / "dialogue_screens.txt");
    for (std::size_t at; (at = script.find("{{lang}}")) != std::string::npos;) script.replace(at, 8, lang);
    const fs::path shots = program_.dir() / "docs" / "screenshots";
    fs::create_directories(shots);
    const fs::path file = program_.writeFile("dialogue_screens.txt", script);
    const e2e::RunResult result = program_.run(
        {"--offscreen", "--data", data().string(), "--storage", program_.storage().string(), "--script", file.string()},
        {.prefix = "VK_PROBE_URL=http://127.0.0.1:9/", .workingFolder = program_.dir()});
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    for (const char* name : {"first", "choice", "answer", "end"}) {
        // Starts from a std::string because `name` and `lang` are plain character pointers, which
        // + cannot join. For "choice" and "kor" the result is dialogue_choice_kor.png.
        std::string file = "dialogue_";
        file.append(name).append("_").append(lang).append(".png");
        const fs::path shot = shots / file;
        EXPECT_TRUE(fs::exists(shot)) << shot;
    }
}

// The lambda names each run after its language, so one can be filtered by "kor" or "rus" instead
// of by number.
INSTANTIATE_TEST_SUITE_P(Languages, DialogueScreensE2e,
                         ::testing::Values(std::pair{"kor", LANGCODE::KOR}, std::pair{"eng", LANGCODE::ENG},
                                           std::pair{"rus", LANGCODE::RUS}, std::pair{"vnm", LANGCODE::VNM}),
                         [](const auto& info) { return std::string(info.param.first); });

}  // namespace
