// End-to-end: the built vkbusiness program run with scripts, in a fresh storage folder each time,
// checked by its exit code, its JSON lines and its messages. The scripts use only what every
// start scene has (scene 0 and its "Canvas"), so they hold whatever the screens look like.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

// Starts the built program as a separate process, mostly with small scripts written on the spot,
// and checks what comes back: the exit code, the parsed JSON lines, the text on standard error and
// the files left behind. Tests usually go through runHeadless, which adds the script and storage
// options and calls run; those that need another mode, standard input or a changed environment
// call run directly. Together they pin three exit codes: 0 for success, 1 for a script command
// that fails or cannot be parsed, and 2 for a start that cannot go ahead.
class ScriptRun : public ::testing::Test {
protected:
    void SetUp() override {
        program_.expectReady();
        storage_ = program_.storage();
    }

    fs::path writeScript(const std::string& name, const std::string& text) { return program_.writeFile(name, text); }

    // Runs the binary with `args` (each quoted); `prefix` goes before it (environment changes),
    // `stdinFile` feeds standard input.
    e2e::RunResult run(const std::vector<std::string>& args, const std::string& prefix = "",
                       const fs::path& stdinFile = "/dev/null") {
        return program_.run(args, {.prefix = prefix, .stdinFile = stdinFile});
    }

    // The options in extra go after the usual ones, so a test can add a timeout or --verbose. The
    // check below reads notJson.front() only when it fails, because gtest evaluates the streamed
    // message only then; an empty list is never read.
    e2e::RunResult runHeadless(const fs::path& script, std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"--headless", "--script", script.string(), "--storage", storage_.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        e2e::RunResult result = run(args);
        // A script run prints nothing but JSON lines on standard output.
        EXPECT_TRUE(result.notJson.empty()) << result.notJson.front();
        return result;
    }

    e2e::ProgramRun program_{"vk_e2e"};
    fs::path storage_;
};

TEST_F(ScriptRun, PassingScriptExitsZeroWithOneOkLinePerCommand) {
    // The last line would fail if it ran, as the scene is 0, so exit code 0 also proves that quit
    // ends the script at once.
    fs::path script = writeScript("pass.txt",
                                  "# the start scene comes up\n"
                                  "expect-scene 0\n"
                                  "expect-exists Canvas\n"
                                  "expect-active /Canvas true\n"
                                  "expect-missing Canvas/NoSuchNode\n"
                                  "\n"
                                  "wait 0.25\n"
                                  "frames 3\n"
                                  "focus lost\n"
                                  "focus gained\n"
                                  "set-time \"2024-05-01 08:00\"\n"
                                  "back\n"
                                  "dump Canvas\n"
                                  "quit\n"
                                  "expect-scene 99\n");
    e2e::RunResult r = runHeadless(script);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::vector<int> resultLines;
    for (const auto& line : r.lines) {
        if (!line.contains("ok")) continue;  // a dumped node
        EXPECT_EQ(line["ok"], true) << line.dump();
        resultLines.push_back(line["line"]);
    }
    // Line numbers count every line of the script: 1 is a comment and 6 is blank, so neither gives
    // a result, and 15 stands after quit. A skipped, repeated or reordered command would change
    // this list.
    EXPECT_EQ(resultLines, (std::vector<int>{2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14}));
    // The log goes to the storage folder.
    EXPECT_TRUE(fs::exists(storage_ / "vkbusiness.log"));
}

TEST_F(ScriptRun, FailingExpectationExitsOneAndNamesItsLine) {
    fs::path script = writeScript("fail.txt",
                                  "expect-scene 0\n"
                                  "# the next line cannot pass\n"
                                  "expect-exists Canvas/NoSuchNode\n"
                                  "quit\n");
    e2e::RunResult r = runHeadless(script, {"--timeout", "0.2"});
    EXPECT_EQ(r.exitCode, 1);
    ASSERT_EQ(r.lines.size(), 2u) << r.out;
    EXPECT_EQ(r.lines.back()["line"], 3);
    EXPECT_EQ(r.lines.back()["cmd"], "expect-exists");
    EXPECT_EQ(r.lines.back()["ok"], false);
    std::string error = r.lines.back()["error"];
    // rfind from position 0 is a test for a prefix: the message must begin with the script's path
    // as it was passed, then the line number.
    EXPECT_EQ(error.rfind(script.string() + ":3: no node at Canvas/NoSuchNode", 0), 0u) << error;
    EXPECT_NE(r.err.find(script.string() + ":3: "), std::string::npos) << r.err;
}

TEST_F(ScriptRun, BadCommandExitsOneWithItsLineNumber) {
    fs::path script = writeScript("bad.txt",
                                  "expect-scene 0\n"
                                  "frames 1\n"
                                  "tap-text \"unterminated\n"
                                  "quit\n");
    e2e::RunResult r = runHeadless(script);
    EXPECT_EQ(r.exitCode, 1);
    // Fatal, because back() on an empty list is undefined. Only the last line is examined, so the
    // test leaves open whether the good commands before the bad one were reported.
    ASSERT_FALSE(r.lines.empty());
    EXPECT_EQ(r.lines.back()["line"], 3);
    EXPECT_EQ(r.lines.back()["ok"], false);
    std::string error = r.lines.back()["error"];
    EXPECT_NE(error.find(":3: bad command: unterminated quote"), std::string::npos) << error;
    EXPECT_NE(r.err.find("bad.txt:3: bad command"), std::string::npos) << r.err;
}

TEST_F(ScriptRun, HeadlessWithoutScriptReadsStandardInput) {
    fs::path script = writeScript("stdin.txt", "expect-scene 0\nwait 0.1\n");
    // Called through run because runHeadless would add --script. The input has no quit, so exit
    // code 0 shows that reaching its end finishes the run normally.
    e2e::RunResult r = run({"--headless", "--storage", storage_.string()}, "", script);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 2u) << r.out;
    EXPECT_EQ(r.lines[1]["cmd"], "wait");

    // A single dash names standard input explicitly; with no path to report, the error gives
    // <stdin> as the place.
    r = run({"--headless", "--script", "-", "--storage", storage_.string()}, "", writeScript("s2.txt", "nope\n"));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("<stdin>:1: bad command"), std::string::npos) << r.err;
}

TEST_F(ScriptRun, ScreenshotIsAClearErrorWhenHeadless) {
    e2e::RunResult r = runHeadless(writeScript("shot.txt", "screenshot shot.png\n"));
    EXPECT_EQ(r.exitCode, 1);
    ASSERT_FALSE(r.lines.empty());
    std::string error = r.lines.back()["error"];
    // The message must name both the option that rules out pictures and the one to use instead.
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
    EXPECT_NE(error.find("--offscreen"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(program_.dir() / "shot.png"));
}

TEST_F(ScriptRun, OffscreenScreenshotWritesAPng) {
    fs::path shot = program_.dir() / "shot.png";
    fs::path script = writeScript("offscreen.txt", "expect-scene 0\nscreenshot " + shot.string() + "\nquit\n");
    // The two variables make SDL use its offscreen video and dummy audio drivers, so the test
    // needs neither a display nor a sound device.
    e2e::RunResult r = run({"--offscreen", "--script", script.string(), "--storage", storage_.string()},
                           "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    ASSERT_TRUE(fs::exists(shot)) << r.out << r.err;
    // The eight bytes every PNG file starts with; what the picture shows is not checked here.
    EXPECT_EQ(e2e::readFile(shot).substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

// One row of the table below. An argument that is exactly STORAGE is replaced by the test's
// storage folder, and prefix is put before the command, as with env -u, which hides the display
// even on a desktop machine.
struct CommandLineCase {
    std::vector<std::string> args;
    std::string prefix;
    int exitCode;
    std::vector<std::string> messageParts;  // all must be in stderr (or stdout for --help)
};

TEST_F(ScriptRun, CommandLineProblemsExitTwoWithAClearMessage) {
    const std::vector<CommandLineCase> cases{
        {{"--headles"}, "", 2, {"unknown option --headles", "usage:"}},
        {{"--headless", "--offscreen"}, "", 2, {"exclude each other"}},
        {{"--headless", "--script"}, "", 2, {"--script needs a value"}},
        {{"--headless", "--script", "/no/such/script.txt", "--storage", "STORAGE"},
         "",
         2,
         {"cannot read the script /no/such/script.txt"}},
        // a window without any display
        {{"--storage", "STORAGE"}, "env -u DISPLAY -u WAYLAND_DISPLAY", 2, {"no display", "--offscreen", "--headless"}},
        {{"--help"}, "", 0, {"--headless", "--offscreen", "--script", "--storage", "--data"}},
    };
    for (const auto& c : cases) {
        // The rows are const, so the replacement is made in a copy.
        std::vector<std::string> args = c.args;
        for (auto& arg : args)
            if (arg == "STORAGE") arg = storage_.string();
        e2e::RunResult r = run(args, c.prefix);
        // Not fatal, so one bad row does not hide the others. args.front() needs each row to have
        // at least one argument.
        EXPECT_EQ(r.exitCode, c.exitCode) << args.front() << "\n" << r.err;
        // Help that was asked for succeeds and goes to standard output; complaints go to standard
        // error.
        const std::string& text = c.exitCode == 0 ? r.out : r.err;
        for (const auto& part : c.messageParts)
            EXPECT_NE(text.find(part), std::string::npos) << "missing \"" << part << "\" in:\n" << text;
    }
}

}  // namespace

// Standard error is for what a learner or a developer must see: a normal first start (the demo
// tour, on a fresh storage folder) prints nothing there, while the log file keeps every line;
// --verbose prints the information lines too.
TEST_F(ScriptRun, StandardErrorCarriesOnlyWarningsUnlessVerbose) {
    const fs::path demo = fs::path(VK_SOURCE_DIR) / "examples" / "demo.txt";
    e2e::RunResult quiet = runHeadless(demo);
    ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
    // Compared with the empty string, so even one stray warning during the tour fails the test and
    // is shown.
    EXPECT_EQ(quiet.err, "");
    EXPECT_NE(program_.log().find("Storage path"), std::string::npos) << "the log file keeps the information lines";

    // Emptying the folder makes the second run a first start again, so --verbose is the only
    // difference between the two. The log lies in this folder, which is why it is checked before
    // this step.
    fs::remove_all(storage_);
    fs::create_directories(storage_);
    e2e::RunResult verbose = runHeadless(demo, {"--verbose"});
    ASSERT_EQ(verbose.exitCode, 0) << verbose.err;
    EXPECT_NE(verbose.err.find("[info] "), std::string::npos) << verbose.err;
}
