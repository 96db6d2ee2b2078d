// End-to-end: the built program signs in from the settings dialog against the member service
// (build/.../tools/member_service) that the test starts on 127.0.0.1 with a free port, and the
// music switch of the settings dialog holds across screens and launches. Records are read back
// with the app's own record reader.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/state/AppMeta.h"
#include "app/state/GlobalState.h"
#include "app/state/UtilLocalStorage.h"
#include "tests/e2e/support/ProgramRun.h"
#include "tests/support/AppStateReset.h"
#include "tests/tools/support/MemberServiceProcess.h"

namespace {

namespace fs = std::filesystem;

fs::path memberServiceBinary() { return membertest::binary(); }
using MemberServiceProcess = membertest::Serving;

// Each case works on records from two sides: the built program runs as its own process on the
// storage folder, and the test then loads what that run left through the app's reader. SetUp puts
// an offline English learner there first, so a script starts with a known learner and not at a
// first start.
class SignInE2e : public e2e::ProgramCase {
protected:
    SignInE2e() : ProgramCase("vk_signin_e2e") {}

    void SetUp() override {
        ProgramCase::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so a service that was not
        // built is reported once, by its path.
        ASSERT_TRUE(fs::exists(memberServiceBinary())) << memberServiceBinary();
        e2e::writeOfflineLearner(Progress::NewLearner(), LANGCODE::ENG, false);
        apptest::resetAppState();
    }

    // `member_service add-account` with the password on standard input.
    void addAccount(const std::string& id, const std::string& password) {
        // The password goes through a file and a redirect, so it never stands on the command line
        // and its special characters need no quoting.
        const fs::path input = program_.writeFile("password", password + "\n");
        // The line is run by a shell, so the id and each path are quoted. Only standard output is
        // dropped; the tool's error messages still reach the test log.
        const std::string command = e2e::shellQuoted(memberServiceBinary().string()) + " add-account --accounts " +
                                    e2e::shellQuoted(accounts().string()) + " " + e2e::shellQuoted(id) + " < " +
                                    e2e::shellQuoted(input.string()) + " > /dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
        fs::remove(input);
    }

    fs::path accounts() const { return program_.dir() / "accounts.json"; }

    // The service's address reaches the program through VK_MEMBER_URL, so the port must be that of
    // a service still running when a script signs in.
    e2e::RunResult runScript(const std::string& script, int port) {
        e2e::RunOptions options;
        options.prefix = "VK_MEMBER_URL=http://127.0.0.1:" + std::to_string(port);
        return program_.run({"--headless", "--data", VK_DATA_DIR, "--storage", program_.storage().string(), "--timeout",
                             "5", "--script", (e2e::scriptsFolder() / script).string()},
                            options);
    }

    // The records as the program left them, read through the app's own reader.
    template <class T>
    std::unique_ptr<T> stored(const std::string& name) {
        // Done again on each read, because a program run may have rewritten the records since the
        // last one.
        program_.openRecords();
        return UtilLocalStorage::LoadStorage<T>(name);
    }
};

// The argument is named three times, so pass a variable: a call that launches the program would
// run again when the check fails.
#define EXPECT_RUN_PASSES(result) EXPECT_EQ((result).exitCode, 0) << (result).out << (result).err

TEST_F(SignInE2e, SignInStudySignOutSignInAgainAndRestart) {
    // Space, slash, #, ? and % mean something in a URL or a shell, so a missing escape on the way
    // to the service would change the password.
    addAccount("kim", "pa ss/#?%");
    // Taken before the first run, for the byte comparison after kim has signed in and studied.
    const std::string offlineProgress = e2e::readFile(program_.record("Progress.offline"));
    MemberServiceProcess service(accounts(), program_.dir());
    ASSERT_GT(service.port(), 0) << service.err();

    e2e::RunResult run = runScript("signin_settings.txt", service.port());
    EXPECT_RUN_PASSES(run);
    e2e::expectEveryCommandPassed("signin_settings", run);
    // Neither the driver's output nor the log holds the password.
    for (const std::string& text : {run.out, run.err, program_.log()}) {
        // The opening piece is enough to find the password, even where the characters after it are
        // written in another form. The next check looks for the same piece with its space
        // percent-encoded.
        EXPECT_EQ(text.find("pa ss"), std::string::npos);
        EXPECT_EQ(text.find("pa%20ss"), std::string::npos);
        // The word may not occur in the output or the log at all, so a message worded with it
        // would fail the case too.
        EXPECT_EQ(text.find("wrong"), std::string::npos);
    }

    auto marker = stored<Auth>("Auth");
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->type, NetworkStatus::online);
    EXPECT_EQ(marker->userId, std::optional<std::string>("kim"));
    program_.openRecords();
    // The move empties marker, so its fields are checked before this line.
    GlobalState::gAuth = std::shared_ptr<Auth>(std::move(marker));  // progress loads go by the current learner
    auto kimProgress = UtilLocalStorage::LoadStorage<Progress>("Progress");
    ASSERT_TRUE(kimProgress);
    EXPECT_EQ(kimProgress->HistoryCategory, std::optional<std::int32_t>(1)) << "the category kim chose";
    EXPECT_EQ(e2e::readFile(program_.record("Progress.offline")), offlineProgress)
        << "the offline learner's progress is untouched";

    // Same storage and same service process as the first run, so this launch starts from the
    // records that run left.
    e2e::RunResult restart = runScript("signin_restart.txt", service.port());
    EXPECT_RUN_PASSES(restart);
}

TEST_F(SignInE2e, MusicSwitchedOffStaysOffOnEveryScreenAndAfterARestart) {
    // No member service is started in this case; the port only fills the URL.
    e2e::RunResult run = runScript("music_off_settings.txt", 9);
    EXPECT_RUN_PASSES(run);
    auto settings = stored<AppMeta>("AppMeta");
    ASSERT_TRUE(settings);
    EXPECT_FALSE(settings->isBgmPlay);
    e2e::RunResult restart = runScript("music_off_restart.txt", 9);
    EXPECT_RUN_PASSES(restart);
    // Read again after the second launch, which must not put the switch back to on.
    settings = stored<AppMeta>("AppMeta");
    EXPECT_FALSE(settings->isBgmPlay);
}

}  // namespace

namespace {

// The screenshot scripts of the settings and sign-in dialogs, offscreen, against the service.
class SettingsScreensE2e : public ::testing::TestWithParam<const char*> {
protected:
    // The parameterised base class takes the place of ProgramCase, so the program is held as a
    // member and the test calls expectReady itself.
    e2e::ProgramRun program_{"vk_settings_screens_e2e"};
};

TEST_P(SettingsScreensE2e, TheScriptPhotographsTheSettingsAndSignInDialogs) {
    program_.expectReady();
    const std::string language = GetParam();
    const fs::path& dir = program_.dir();
    fs::create_directories(dir / "docs" / "screenshots");
    const fs::path accounts = dir / "accounts.json";
    const fs::path input = program_.writeFile("password", "pa ss/#?%\n");
    const std::string add = e2e::shellQuoted(memberServiceBinary().string()) + " add-account --accounts " +
                            e2e::shellQuoted(accounts.string()) + " kim < " + e2e::shellQuoted(input.string()) +
                            " > /dev/null";
    ASSERT_EQ(std::system(add.c_str()), 0);
    MemberServiceProcess service(accounts, dir);
    ASSERT_GT(service.port(), 0);
    e2e::RunOptions options;
    options.prefix = "VK_MEMBER_URL=http://127.0.0.1:" + std::to_string(service.port());
    // The pictures are looked for under this folder, so it is also the program's working folder,
    // against which relative paths resolve.
    options.workingFolder = dir;
    const e2e::RunResult result =
        program_.run({"--offscreen", "--data", VK_DATA_DIR, "--storage", (dir / "storage").string(), "--timeout", "5",
                      "--script", (e2e::scriptsFolder() / ("settings_screens_" + language + ".txt")).string()},
                     options);
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    for (const char* screen : {"settings_offline", "signin_message", "settings_online"}) {
        // For "kor" the first name is settings_offline_kor.png.
        const fs::path shot = dir / "docs" / "screenshots" / (std::string(screen) + "_" + language + ".png");
        EXPECT_TRUE(fs::exists(shot)) << shot;
    }
}

// Each value names both a script, such as settings_screens_kor.txt, and the ending of its
// pictures, so a new language needs its own script.
INSTANTIATE_TEST_SUITE_P(Languages, SettingsScreensE2e, ::testing::Values("kor", "eng", "rus", "vnm"));

}  // namespace
