// End-to-end: the built vkbusiness program runs the music_*.txt scripts against one storage folder
// that lives for the whole case, so a later launch sees what an earlier one stored. The settings
// record a run leaves is read back with the app's own record reader.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/state/AppMeta.h"
#include "app/state/GlobalState.h"
#include "app/state/UtilLocalStorage.h"
#include "tests/e2e/support/ProgramRun.h"

namespace {

class MusicE2e : public e2e::ProgramCase {
protected:
    MusicE2e() : ProgramCase("vk_music_e2e") {}

    e2e::RunResult runScript(const std::string& script) { return program_.runScript(e2e::scriptsFolder() / script); }

    std::unique_ptr<AppMeta> storedSettings() { return UtilLocalStorage::LoadStorage<AppMeta>("AppMeta"); }
    std::string log() const { return program_.log(); }
};

#define EXPECT_RUN_PASSES(result) EXPECT_EQ((result).exitCode, 0) << (result).out << (result).err

TEST_F(MusicE2e, TheTutorialGreetsAFirstStartOnceAndNotTheNextLaunch) {
    e2e::RunResult first = runScript("music_first_start.txt");
    EXPECT_RUN_PASSES(first);
    // The category screen's first visit has been recorded, with the music on as for a new record.
    auto settings = storedSettings();
    ASSERT_NE(settings, nullptr) << log();
    AppMeta expected;
    expected.isNovice = false;
    EXPECT_EQ(*settings, expected);

    e2e::RunResult second = runScript("music_second_start.txt");
    EXPECT_RUN_PASSES(second);
    settings = storedSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(*settings, expected);
    EXPECT_EQ(log().find("Sounds/BGM/menu_theme\" not found"), std::string::npos) << "the tune is missing: " << log();
}

TEST_F(MusicE2e, OneServiceFromScreenToScreen) {
    ASSERT_EQ(runScript("music_first_start.txt").exitCode, 0);
    e2e::RunResult r = runScript("music_menu_screens.txt");
    EXPECT_RUN_PASSES(r);
}

}  // namespace
