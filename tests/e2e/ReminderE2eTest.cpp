// End-to-end: the built vkbusiness program with --debug-console runs the reminder_*.txt and
// console_*.txt scripts. A daily reminder that skips weekends is set on a fixed Friday in a zone
// with a clock change ahead (Europe/Berlin, 28 March 2027); a second launch on the same storage
// shows the choice and finds the schedule, whose file the test also reads back; the console jumps
// into the dialogue of category 2, chapter 1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "app/state/AppMeta.h"
#include "app/state/GlobalState.h"
#include "app/state/StartupTables.h"
#include "app/state/UtilLocalStorage.h"
#include "engine/core/LocalTimeZone.h"
#include "engine/platform/ScheduleFile.h"
#include "tests/app/navigation/HeaderScriptPlaceholders.h"
#include "tests/e2e/support/ProgramRun.h"
#include "tests/engine/support/TimeZoneGuard.h"

namespace {

class ReminderE2e : public e2e::ProgramCase {
protected:
    ReminderE2e() : ProgramCase("vk_reminder_e2e") {}

    e2e::RunResult runConsole(const std::string& name, const std::string& text) {
        const auto script = program_.writeFile(name, text);
        e2e::RunOptions options;
        options.prefix = "TZ=Europe/Berlin";
        const e2e::RunResult result = program_.run({"--headless", "--debug-console", "--data", VK_DATA_DIR, "--storage",
                                                    program_.storage().string(), "--script", script.string()},
                                                   options);
        EXPECT_EQ(result.exitCode, 0) << name << "\n" << result.err << result.out;
        e2e::expectEveryCommandPassed(name, result);
        return result;
    }
    e2e::RunResult runConsole(const std::string& name) {
        return runConsole(name, e2e::readFile(e2e::scriptsFolder() / name));
    }

    engine::ScheduleFile schedule() const {
        engine::ScheduleFile file;
        std::string error;
        EXPECT_TRUE(engine::ScheduleFile::read(program_.storage() / engine::ScheduleFile::kFileName, file, error))
            << error;
        return file;
    }
};

TEST_F(ReminderE2e, ADailyWeekdayReminderIsKeptAcrossARestartAndTheClockChange) {
    runConsole("reminder_set_daily.txt");
    const std::unique_ptr<AppMeta> stored = UtilLocalStorage::LoadStorage<AppMeta>("AppMeta");
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(stored->isAlarmOn);
    EXPECT_TRUE(stored->isAlarmDaily);
    EXPECT_TRUE(stored->isAlarmWeekendSkip);
    EXPECT_EQ(stored->timeAMPM, 1);
    EXPECT_EQ(stored->timeHour, 7);
    EXPECT_EQ(stored->timeMinute, 4);

    // The file the system keeps: each reminder at 19:04 Berlin time, which is 18:04 UTC before
    // the clocks go forward on Sunday 28 March and 17:04 UTC after.
    const engine::ScheduleFile file = schedule();
    ASSERT_EQ(file.entries.size(), 21u);
    {
        engine_test::TimeZoneGuard berlin("Europe/Berlin");
        for (const auto& entry : file.entries) {
            EXPECT_EQ(entry.fireTime.hour, 19);
            EXPECT_EQ(entry.fireTime.minute, 4);
            EXPECT_EQ(engine::LocalTimeZone::wallTimeAt(entry.fireEpoch), entry.fireTime);
        }
    }
    EXPECT_EQ(file.entries[0].fireEpoch % 86400, 18 * 3600 + 4 * 60);
    EXPECT_EQ(file.entries[1].fireEpoch % 86400, 17 * 3600 + 4 * 60) << "Monday 29 March, summer time";
    ASSERT_NE(file.channel("studyalarm"), nullptr);
    EXPECT_EQ(file.channel("studyalarm")->name, "StudyAlarm");

    runConsole("reminder_restart.txt");
    EXPECT_EQ(schedule().entries.size(), 22u);
}

TEST_F(ReminderE2e, TheConsoleJumpsIntoTheDialogueOfCategoryTwoChapterOne) {
    InstallStartupTables(LoadStartupTables(VK_DATA_DIR));
    // The console takes the identity marker as the learner, whose language is then Korean.
    Progress progress = Progress::NewLearner();
    e2e::writeOfflineLearner(progress, LANGCODE::KOR, false);
    GlobalState::gAuth->langCode = LANGCODE::KOR;
    const std::string script =
        headtest::fillPlaceholders(e2e::readFile(e2e::scriptsFolder() / "console_jump_dialogue.txt"), {});
    runConsole("console_jump_dialogue.txt", script);
}

// The screenshots of docs/screenshots.md, in three languages (VK_SHOTS_OUT=<folder> keeps them).
class ReminderScreens : public ReminderE2e, public ::testing::WithParamInterface<std::pair<LANGCODE, const char*>> {};

TEST_P(ReminderScreens, TheConsoleAndTheReminderDialogWithItsHourListOpen) {
    const auto [lang, tag] = GetParam();
    Progress progress = Progress::NewLearner();
    e2e::writeOfflineLearner(progress, lang, false);
    // The console takes the identity marker as its learner: the marker carries the language here.
    Auth marker;
    marker.type = NetworkStatus::offline;
    marker.langCode = lang;
    UtilLocalStorage::SaveStorage(marker, "Auth");

    std::string text = e2e::readFile(e2e::scriptsFolder() / "screens_reminder.txt");
    for (std::size_t at; (at = text.find("{{lang}}")) != std::string::npos;) text.replace(at, 8, tag);
    const auto dir = program_.dir();
    std::filesystem::create_directories(dir / "docs" / "screenshots");
    const auto script = program_.writeFile("screens_reminder.txt", text);
    const e2e::RunResult result = program_.run({"--offscreen", "--debug-console", "--data", VK_DATA_DIR, "--storage",
                                                program_.storage().string(), "--script", script.string()},
                                               {.workingFolder = dir});
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    for (const std::string screen : {"console", "alarm"}) {
        const auto shot = dir / "docs" / "screenshots" / (screen + "_" + tag + ".png");
        ASSERT_TRUE(std::filesystem::exists(shot)) << shot;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ReminderScreens,
                         ::testing::Values(std::pair{LANGCODE::KOR, "kor"}, std::pair{LANGCODE::ENG, "eng"},
                                           std::pair{LANGCODE::RUS, "rus"}, std::pair{LANGCODE::VNM, "vnm"}));

}  // namespace
