// End-to-end: the built vkbusiness program runs the head_*.txt scripts (the header bar, the
// tutorial, the introduction screen) against a fresh storage folder whose learner records the
// test writes first. Texts are named by placeholders the test fills from the shipped tables in
// the learner's language ({{gui KEY}}, {{intro KEY}}, {{chapter C N}}, and {{crumb ...}} for a
// name as a breadcrumb shows it), so the scripts hold while the content is edited.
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

#include "app/content/GUITextData.h"
#include "app/content/IntroduceData.h"
#include "app/content/LanguageColumns.h"
#include "app/content/StartupTables.h"
#include "app/content/TableReader.h"
#include "app/content/UtilGUILang.h"
#include "app/navigation/MenuController.h"
#include "app/state/GlobalState.h"
#include "app/state/UtilLocalStorage.h"
#include "tests/app/navigation/HeaderScriptPlaceholders.h"

namespace {

namespace fs = std::filesystem;

const fs::path kBinary = fs::path(VK_BINARY_DIR) / "app" / "vkbusiness";
const fs::path kScripts = fs::path(VK_SOURCE_DIR) / "tests" / "e2e";

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string shellQuoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

class HeadE2e : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vk_head_e2e_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        storage_ = dir_ / "storage";
        fs::create_directories(storage_);
        ASSERT_TRUE(fs::exists(kBinary)) << kBinary;
        GlobalState::Clear();
        InstallStartupTables(LoadStartupTables(VK_DATA_DIR));
        UtilLocalStorage::SetStorageRoot(storage_);
        introduce_ = TableReader().read<IntroduceData>(fs::path(VK_DATA_DIR) / "Tables" / "Introduce.json").dataArray;
    }
    void TearDown() override {
        GlobalState::Clear();
        fs::remove_all(dir_);
    }

    // An offline learner at the category screen; category 2 reached up to chapter 1, step 2.
    void writeLearner(LANGCODE lang, bool novice) {
        auto auth = std::make_shared<Auth>();
        auth->type = NetworkStatus::offline;
        auth->userId = "offline";
        auth->nickname = "tester";
        auth->langCode = lang;
        GlobalState::gAuth = auth;
        UtilLocalStorage::SaveStorage(*auth);
        Auth marker;
        marker.type = NetworkStatus::offline;
        UtilLocalStorage::SaveStorage(marker, "Auth");
        Progress progress = Progress::NewLearner();
        progress.Location = static_cast<int>(LOCATION::Category);
        progress.Overview[2] = "1_2";
        UtilLocalStorage::SaveStorage(progress);
        AppMeta meta;
        meta.isNovice = novice;
        UtilLocalStorage::SaveStorage(meta, "AppMeta");
    }

    std::string fillPlaceholders(std::string script) const { return headtest::fillPlaceholders(script, introduce_); }

    // Runs a script of tests/e2e; every command must pass.
    void runScript(const std::string& name) {
        const fs::path script = dir_ / name;
        std::ofstream(script, std::ios::binary) << fillPlaceholders(readFile(kScripts / name));
        std::string command = shellQuoted(kBinary.string()) + " --headless --data " + shellQuoted(VK_DATA_DIR) +
                              " --storage " + shellQuoted(storage_.string()) + " --script " +
                              shellQuoted(script.string()) + " < /dev/null > " + shellQuoted((dir_ / "out").string()) +
                              " 2> " + shellQuoted((dir_ / "err").string());
        const int status = std::system(command.c_str());
        const int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        const std::string out = readFile(dir_ / "out");
        EXPECT_EQ(exitCode, 0) << name << "\n" << readFile(dir_ / "err") << out;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) {
            auto parsed = nlohmann::json::parse(line, nullptr, false);
            ASSERT_FALSE(parsed.is_discarded()) << line;
            if (parsed.contains("ok")) {
                EXPECT_EQ(parsed["ok"], true) << name << ": " << line;
            }
        }
    }

    fs::path dir_;
    fs::path storage_;
    Rows<IntroduceData> introduce_;
};

class HeadE2eLanguages : public HeadE2e, public ::testing::WithParamInterface<LANGCODE> {};

TEST_P(HeadE2eLanguages, TheCategoryBarItsSettingsTutorialAndTheIntroduction) {
    writeLearner(GetParam(), false);
    runScript("head_category_header.txt");
}

TEST_P(HeadE2eLanguages, BreadcrumbsOfTheStudyListAndAStep) {
    writeLearner(GetParam(), false);
    runScript("head_study_header.txt");
}

INSTANTIATE_TEST_SUITE_P(Learners, HeadE2eLanguages, ::testing::Values(LANGCODE::KOR, LANGCODE::ENG, LANGCODE::VNM),
                         [](const ::testing::TestParamInfo<LANGCODE>& info) {
                             return std::string(memberName(info.param));
                         });

TEST_F(HeadE2e, TheTutorialComesOnTheFirstVisitOnly) {
    writeLearner(LANGCODE::KOR, true);
    runScript("head_tutorial_first_visit.txt");
    auto meta = UtilLocalStorage::LoadStorage<AppMeta>("AppMeta");
    ASSERT_NE(meta, nullptr);
    EXPECT_FALSE(meta->isNovice);
    runScript("head_tutorial_later_visit.txt");
}

} // namespace
