// End-to-end: the built vkbusiness program runs the backkey_*.txt and dialogs_*.txt scripts (the
// back key along the history, over dialogs and the tutorial, the exit question, the dialog stack)
// against a fresh storage folder whose learner records the test writes first, through the app's
// own record storage. Placeholders ({{chapter CATEGORY CHAPTER}}, {{scene}}) are filled from the
// shipped tables and the case, so the scripts hold while the course texts are edited.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/content/StartupTables.h"
#include "app/content/UtilGUILang.h"
#include "app/state/GlobalState.h"
#include "app/state/UtilLocalStorage.h"

namespace {

namespace fs = std::filesystem;

const fs::path kBinary = fs::path(VK_BINARY_DIR) / "app" / "vkbusiness";
const fs::path kScripts = fs::path(VK_SOURCE_DIR) / "tests" / "e2e";

std::string shellQuoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The chapter names as the study list shows them, then the case's own values.
std::string fillPlaceholders(std::string script, const std::map<std::string, std::string>& values) {
    static const std::regex chapter(R"(\{\{chapter (\d+) (\d+)\}\})");
    std::smatch match;
    while (std::regex_search(script, match, chapter)) {
        const int category = std::stoi(match[1]), number = std::stoi(match[2]);
        std::string name;
        for (const ChaptersData& row : *GlobalState::gChapterData)
            if (row.categoryid == category && row.chapterid == number) name = row.chapterkor;
        script.replace(match.position(0), match.length(0), std::to_string(number) + ". " + name);
    }
    for (const auto& [key, value] : values) {
        const std::string placeholder = "{{" + key + "}}";
        for (auto at = script.find(placeholder); at != std::string::npos; at = script.find(placeholder, at))
            script.replace(at, placeholder.size(), value);
    }
    return script;
}

int sceneOf(LOCATION location) { return GlobalState::gLocationDictionary.at(location)->sceneid; }

// What one run of the program left: its exit code, its JSON lines and its standard error.
struct ProgramRun {
    int exitCode = -1;
    std::vector<nlohmann::json> lines;
    std::string out;
    std::string err;
};

class BackKeyE2e : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vk_backkey_e2e_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        storage_ = dir_ / "storage";
        fs::create_directories(storage_);
        ASSERT_TRUE(fs::exists(kBinary)) << kBinary;
        GlobalState::Clear();
        InstallStartupTables(LoadStartupTables(VK_DATA_DIR));
        UtilLocalStorage::SetStorageRoot(storage_);
    }
    void TearDown() override {
        GlobalState::Clear();
        fs::remove_all(dir_);
    }

    // A Korean offline learner with `progress` as the progress record.
    void writeLearner(const Progress& progress, bool novice = false) {
        auto auth = std::make_shared<Auth>();
        auth->type = NetworkStatus::offline;
        auth->userId = "offline";
        auth->nickname = "tester";
        auth->langCode = LANGCODE::KOR;
        GlobalState::gAuth = auth;
        UtilLocalStorage::SaveStorage(*auth);
        Auth marker;
        marker.type = NetworkStatus::offline;
        UtilLocalStorage::SaveStorage(marker, "Auth");
        UtilLocalStorage::SaveStorage(progress);
        AppMeta meta;
        meta.isNovice = novice;
        UtilLocalStorage::SaveStorage(meta, "AppMeta");
    }

    // The progress record as the program left it on disk.
    Progress savedProgress() {
        auto saved = UtilLocalStorage::LoadStorage<Progress>("Progress");
        if (!saved) {
            ADD_FAILURE() << "no progress record was saved";
            return {};
        }
        return *saved;
    }

    // Runs a script of tests/e2e through the program (`vkbusiness --headless --script`) over the
    // storage folder.
    ProgramRun run(const std::string& name, const std::map<std::string, std::string>& values = {}) {
        const fs::path script = dir_ / name;
        std::ofstream(script, std::ios::binary) << fillPlaceholders(readFile(kScripts / name), values);
        const std::string command = shellQuoted(kBinary.string()) + " --headless --data " + shellQuoted(VK_DATA_DIR) +
                                    " --storage " + shellQuoted(storage_.string()) + " --script " +
                                    shellQuoted(script.string()) + " < /dev/null > " +
                                    shellQuoted((dir_ / "out").string()) + " 2> " + shellQuoted((dir_ / "err").string());
        const int status = std::system(command.c_str());
        ProgramRun result;
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = readFile(dir_ / "out");
        result.err = readFile(dir_ / "err");
        std::istringstream lines(result.out);
        for (std::string line; std::getline(lines, line);) {
            auto parsed = nlohmann::json::parse(line, nullptr, false);
            EXPECT_FALSE(parsed.is_discarded()) << name << ": " << line;
            if (!parsed.is_discarded()) result.lines.push_back(std::move(parsed));
        }
        return result;
    }

    // Every command must pass, and every tap must land on what it names (a tap that an overlay
    // takes would otherwise pass as a tap on the dialog or screen below).
    void runScript(const std::string& name, const std::map<std::string, std::string>& values = {}) {
        const ProgramRun result = run(name, values);
        EXPECT_EQ(result.exitCode, 0) << name << "\n" << result.err << result.out;
        expectAllPassed(name, result);
    }

    static void expectAllPassed(const std::string& name, const ProgramRun& result) {
        for (const nlohmann::json& line : result.lines) {
            if (line.contains("ok")) {
                EXPECT_EQ(line["ok"], true) << name << ": " << line.dump();
            }
            if (line.value("cmd", "") == "tap" && line.contains("hit")) {
                const std::string node = line["node"], hit = line["hit"].is_string() ? line["hit"] : "";
                EXPECT_EQ(hit.rfind(node, 0), 0u) << name << ": " << line.dump();
            }
        }
    }

    // The titles of the dialog windows that a run's dumps show as active.
    static std::vector<std::string> shownDialogTitles(const ProgramRun& result) {
        std::vector<std::string> titles;
        for (const nlohmann::json& line : result.lines) {
            if (line.value("cmd", "") != "dump" || !line.contains("path") || !line.value("active", false)) continue;
            const std::string path = line["path"];
            if (path.find("Window(Clone)/Wrap/Content/Header/Title/Text") != std::string::npos && line["text"].is_string())
                titles.push_back(line["text"]);
        }
        return titles;
    }

    fs::path dir_;
    fs::path storage_;
};

// A learner on the category screen who was last in chapter 3, with entertainment reached up to
// chapter 4, order 3.
Progress atCategoryScreenInChapter3() {
    Progress progress = Progress::NewLearner();
    progress.Chapter = 3;
    progress.HistoryChapter = 3;
    progress.Overview[2] = "4_3";
    return progress;
}

TEST_F(BackKeyE2e, TwoHistoryEntriesLeadBackToTheListAndTheCategoryScreenThenTheExitQuestionAsks) {
    writeLearner(atCategoryScreenInChapter3());
    const ProgramRun result = run("backkey_history_two_entries.txt");
    EXPECT_EQ(result.exitCode, 0) << result.err << result.out;
    expectAllPassed("backkey_history_two_entries.txt", result);
    EXPECT_EQ(shownDialogTitles(result), std::vector<std::string>{"Are you sure?"}) << result.out;
    // The back step onto the category screen restores what was recorded when the category screen
    // was left (category 2, the chapter then, 3), not the chapter browsed to (4), and it does not
    // reset the header's progress (category and chapter 0).
    const Progress saved = savedProgress();
    EXPECT_EQ(saved.Location, static_cast<int>(LOCATION::Category));
    EXPECT_EQ(saved.Category, 2);
    EXPECT_EQ(saved.Chapter, 3);
    runScript("backkey_history_restart.txt");
}

// Opened from the start screen, a screen has no history to go back along, whichever it is.
class BackKeyE2eAfterStart : public BackKeyE2e, public ::testing::WithParamInterface<LOCATION> {};

TEST_P(BackKeyE2eAfterStart, TheBackKeyAsksBeforeLeavingAndStays) {
    Progress progress = Progress::NewLearner();
    progress.Location = static_cast<int>(GetParam());
    progress.Category = 2;
    progress.HistoryCategory = 2;
    progress.Chapter = 1;
    progress.HistoryChapter = 1;
    progress.Overview[2] = "1_3";
    writeLearner(progress);
    const ProgramRun result = run("backkey_after_start.txt", {{"scene", std::to_string(sceneOf(GetParam()))}});
    EXPECT_EQ(result.exitCode, 0) << result.err << result.out;
    expectAllPassed("backkey_after_start.txt", result);
    EXPECT_EQ(shownDialogTitles(result), std::vector<std::string>{"Are you sure?"}) << result.out;
    EXPECT_EQ(savedProgress().Location, static_cast<int>(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(BackKey, BackKeyE2eAfterStart,
                         ::testing::Values(LOCATION::Category, LOCATION::StudyList, LOCATION::Word,
                                           LOCATION::Introduce),
                         [](const ::testing::TestParamInfo<LOCATION>& info) {
                             return std::string(memberName(info.param));
                         });

TEST_F(BackKeyE2e, TheBackKeyHidesTheFirstVisitTutorialAndStaysOnTheScreen) {
    writeLearner(Progress::NewLearner(), true);
    runScript("backkey_tutorial_first_visit.txt");
    auto meta = UtilLocalStorage::LoadStorage<AppMeta>("AppMeta");
    ASSERT_NE(meta, nullptr);
    EXPECT_FALSE(meta->isNovice);
}

TEST_F(BackKeyE2e, TheExitQuestionIsDismissedOrCancelledAndItsLeavingButtonEndsTheProgram) {
    writeLearner(Progress::NewLearner());
    const ProgramRun result = run("backkey_exit_leave.txt");
    EXPECT_EQ(result.exitCode, 0) << result.err << result.out;
    expectAllPassed("backkey_exit_leave.txt", result);
    // The leaving tap is the last command that ran: the program ended with it, not at the end of
    // the script (the line after it would fail).
    ASSERT_FALSE(result.lines.empty()) << result.err;
    const nlohmann::json& last = result.lines.back();
    EXPECT_EQ(last.value("cmd", ""), "tap") << last.dump();
    EXPECT_TRUE(last.value("node", "").ends_with("/ExitQuestion(Clone)/BtnExit")) << last.dump();
    EXPECT_EQ(last.value("ok", false), true) << last.dump();
    EXPECT_EQ(result.out.find("expect-scene\",\"ok\":false"), std::string::npos) << result.out;
}

TEST_F(BackKeyE2e, TheBackKeyClosesOnlyTheSettingsDialogAndTheNextPressActsBelowIt) {
    writeLearner(Progress::NewLearner());
    const ProgramRun result = run("dialogs_settings_back.txt");
    EXPECT_EQ(result.exitCode, 0) << result.err << result.out;
    expectAllPassed("dialogs_settings_back.txt", result);
    // One dialog at a time: the settings dialog, then (after it was closed) the exit question.
    const std::string settings = FindGUIText(GlobalState::gGUITextData, "n_setting", LANGCODE::KOR);
    EXPECT_EQ(shownDialogTitles(result), (std::vector<std::string>{settings, "Are you sure?"})) << result.out;
}

TEST_F(BackKeyE2e, TheLanguageDialogOfAFirstStartIsNotClosedByTheBackKey) {
    const ProgramRun result = run("dialogs_language_first_start.txt");
    EXPECT_EQ(result.exitCode, 0) << result.err << result.out;
    expectAllPassed("dialogs_language_first_start.txt", result);
    // Only the top dialog is shown: the language dialog, then the profile dialog over it.
    EXPECT_EQ(shownDialogTitles(result), (std::vector<std::string>{"Select Language", "Profile"})) << result.out;
    // The dialogs still completed the first start.
    GlobalState::gAuth = std::make_shared<Auth>();
    GlobalState::gAuth->userId = "offline";
    auto auth = UtilLocalStorage::LoadStorage<Auth>("Auth.offline");
    ASSERT_NE(auth, nullptr);
    EXPECT_EQ(auth->nickname, "Mina");
    EXPECT_EQ(auth->langCode, LANGCODE::ENG);
}

// All dialog windows of the start screen are "Window(Clone)" siblings with the same child paths;
// the driver's path names the visible one, so the profile dialog's close button can be tapped.
TEST_F(BackKeyE2e, ClosingTheProfileDialogShowsTheLanguageDialogAgain) {
    runScript("dialogs_profile_close_reveals_language.txt");
    GlobalState::gAuth = std::make_shared<Auth>();
    GlobalState::gAuth->userId = "offline";
    auto auth = UtilLocalStorage::LoadStorage<Auth>("Auth.offline");
    ASSERT_NE(auth, nullptr);
    EXPECT_EQ(auth->langCode, LANGCODE::RUS);
}

} // namespace
