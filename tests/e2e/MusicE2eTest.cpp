// End-to-end: the built vkbusiness program runs the music_*.txt scripts against one storage folder
// that lives for the whole case, so a later launch sees what an earlier one stored. The settings
// record a run leaves is read back with the app's own record reader.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/state/AppMeta.h"
#include "app/state/GlobalState.h"
#include "app/state/UtilLocalStorage.h"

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

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class MusicE2e : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vk_music_e2e_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        storage_ = dir_ / "storage";
        fs::create_directories(storage_);
        ASSERT_TRUE(fs::exists(kBinary)) << kBinary;
        GlobalState::Clear();
        UtilLocalStorage::SetStorageRoot(storage_);
    }
    void TearDown() override {
        GlobalState::Clear();
        fs::remove_all(dir_);
    }

    RunResult runScript(const std::string& script) {
        const fs::path file = kScripts / script;
        std::string command = shellQuoted(kBinary.string()) + " --headless --data " + shellQuoted(VK_DATA_DIR) +
                              " --storage " + shellQuoted(storage_.string()) + " --script " +
                              shellQuoted(file.string()) + " < /dev/null > " + shellQuoted((dir_ / "out").string()) +
                              " 2> " + shellQuoted((dir_ / "err").string());
        const int status = std::system(command.c_str());
        RunResult result;
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = readFile(dir_ / "out");
        result.err = readFile(dir_ / "err");
        return result;
    }

    std::unique_ptr<AppMeta> storedSettings() { return UtilLocalStorage::LoadStorage<AppMeta>("AppMeta"); }
    std::string log() const { return readFile(storage_ / "vkbusiness.log"); }

    fs::path dir_;
    fs::path storage_;
};

#define EXPECT_RUN_PASSES(result) EXPECT_EQ((result).exitCode, 0) << (result).out << (result).err

TEST_F(MusicE2e, TheTutorialGreetsAFirstStartOnceAndNotTheNextLaunch) {
    RunResult first = runScript("music_first_start.txt");
    EXPECT_RUN_PASSES(first);
    // The category screen's first visit has been recorded, with the music on as for a new record.
    auto settings = storedSettings();
    ASSERT_NE(settings, nullptr) << log();
    AppMeta expected;
    expected.isNovice = false;
    EXPECT_EQ(*settings, expected);

    RunResult second = runScript("music_second_start.txt");
    EXPECT_RUN_PASSES(second);
    settings = storedSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(*settings, expected);
    EXPECT_EQ(log().find("Sounds/BGM/menu_theme\" not found"), std::string::npos) << "the tune is missing: " << log();
}

TEST_F(MusicE2e, OneServiceFromScreenToScreen) {
    ASSERT_EQ(runScript("music_first_start.txt").exitCode, 0);
    RunResult r = runScript("music_menu_screens.txt");
    EXPECT_RUN_PASSES(r);
}

} // namespace
