// End-to-end: the built vkbusiness program runs the study_*.txt scripts against a fresh storage
// folder whose learner records the test writes first, through the app's own record storage. The
// scripts name content by placeholders ({{chapter CATEGORY CHAPTER}}, {{step LOCATION}}) that
// the test fills from the shipped tables, so they hold while the course texts are edited.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/content/StartupTables.h"
#include "app/state/GlobalState.h"
#include "app/state/UtilLocalStorage.h"

namespace {

namespace fs = std::filesystem;

const fs::path kBinary = fs::path(VK_BINARY_DIR) / "app" / "vkbusiness";
const fs::path kScripts = fs::path(VK_SOURCE_DIR) / "tests" / "e2e";

// Single quotes keep the shell from reading anything in the (test-made) paths.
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

// The Korean texts the screens show for the placeholders.
std::string fillPlaceholders(std::string script) {
    static const std::regex chapter(R"(\{\{chapter (\d+) (\d+)\}\})");
    static const std::regex step(R"(\{\{step (\w+)\}\})");
    std::smatch match;
    while (std::regex_search(script, match, chapter)) {
        const int category = std::stoi(match[1]), number = std::stoi(match[2]);
        std::string name;
        for (const ChaptersData& row : *GlobalState::gChapterData)
            if (row.categoryid == category && row.chapterid == number) name = row.chapterkor;
        script.replace(match.position(0), match.length(0), std::to_string(number) + ". " + name);
    }
    while (std::regex_search(script, match, step)) {
        std::string name;
        for (const LocationsData& row : *GlobalState::gLocationData)
            if (row.scenename == match[1].str()) name = row.menukor;
        script.replace(match.position(0), match.length(0), name);
    }
    return script;
}

class StudyE2e : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vk_study_e2e_XXXXXX").string();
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

    // An offline learner who has seen the tutorial, with `progress` as the progress record.
    void writeLearner(const Progress& progress) {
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
        meta.isNovice = false;
        UtilLocalStorage::SaveStorage(meta, "AppMeta");
    }

    // Runs a script of tests/e2e through the program (`vkbusiness --headless --script`) over the
    // storage folder; every command must pass, and every tap must land on what it names.
    void runScript(const std::string& name) {
        const fs::path script = dir_ / name;
        std::ofstream(script, std::ios::binary) << fillPlaceholders(readFile(kScripts / name));
        const std::string command = shellQuoted(kBinary.string()) + " --headless --data " + shellQuoted(VK_DATA_DIR) +
                                    " --storage " + shellQuoted(storage_.string()) + " --script " +
                                    shellQuoted(script.string()) + " < /dev/null > " +
                                    shellQuoted((dir_ / "out").string()) + " 2> " + shellQuoted((dir_ / "err").string());
        const int status = std::system(command.c_str());
        const int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        const std::string out = readFile(dir_ / "out");
        EXPECT_EQ(exitCode, 0) << readFile(dir_ / "err") << out;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) {
            auto parsed = nlohmann::json::parse(line, nullptr, false);
            ASSERT_FALSE(parsed.is_discarded()) << line;
            if (parsed.contains("ok")) {
                EXPECT_EQ(parsed["ok"], true) << line;
            }
            if (parsed.value("cmd", "") == "tap" && parsed.contains("hit")) {
                const std::string node = parsed["node"], hit = parsed["hit"].is_string() ? parsed["hit"] : "";
                EXPECT_EQ(hit.rfind(node, 0), 0u) << line;
            }
        }
    }

    fs::path dir_;
    fs::path storage_;
};

Progress atCategoryScreen() {
    Progress progress = Progress::NewLearner();
    progress.Location = static_cast<int>(LOCATION::Category);
    progress.Overview[1] = "1_2";
    progress.Overview[2] = "1_2";
    return progress;
}

TEST_F(StudyE2e, ACategoryOpensItsListALockedStepStaysAndAnOpenStepOpensAndBackReturns) {
    writeLearner(atCategoryScreen());
    runScript("study_open_step.txt");
    auto saved = UtilLocalStorage::LoadStorage<Progress>("Progress");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->Category, 1);
    EXPECT_EQ(saved->Location, static_cast<int>(LOCATION::Category));
}

TEST_F(StudyE2e, BackFromAStepReturnsToTheChapterThatWasShown) {
    writeLearner(atCategoryScreen());
    runScript("study_browse_back.txt");
    auto saved = UtilLocalStorage::LoadStorage<Progress>("Progress");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->Category, 2);
    EXPECT_EQ(saved->Chapter, 2);
    EXPECT_EQ(saved->Location, static_cast<int>(LOCATION::StudyList));
}

TEST_F(StudyE2e, StoryMarksAndTheBestScoreComeFromTheStoredRecord) {
    Progress progress = Progress::NewLearner();
    progress.Category = 3;
    progress.HistoryCategory = 3;
    progress.Chapter = 1;
    progress.HistoryChapter = 1;
    progress.Location = static_cast<int>(LOCATION::StudyList);
    progress.Overview[3] = "2_1";
    progress.SynthesisList = std::map<std::string, std::int32_t>{{"3_1", 92}};
    GlobalState::gProgress = std::make_shared<Progress>(progress);
    GlobalState::gProgress->Stickers.emplace();
    GlobalState::gProgress->Stickers->AddScenarioSticker("000");
    GlobalState::gProgress->Stickers->AddScenarioSticker("101");
    writeLearner(*GlobalState::gProgress);
    runScript("study_marks_score.txt");
}

} // namespace
