/*
 * Feeds argument lists to the command-line parser and checks the options or the error text that
 * comes back. The environment reaches the parser as a lookup function built from a map, so each
 * case fixes its own HOME and XDG_DATA_HOME and the process's real variables play no part. Most
 * tests walk a table of cases through the same small parse helper. The last one works on disk
 * instead: it builds a temporary install tree step by step and watches the chosen data folder
 * change.
 */
#include "app/main/ProgramOptions.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// The fallback data folder given to every parse; it is expected back unchanged when the arguments
// hold no --data.
const std::filesystem::path kData = "/src/data";

// The lambda owns the map, so the pointers it returns stay valid only while that lookup object
// lives. A name that is not in the map gives nullptr, as getenv does, which keeps an unset
// variable distinct from one set to an empty string.
EnvironmentLookup environmentOf(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const char* name) -> const char* {
        auto it = values.find(name);
        return it == values.end() ? nullptr : it->second.c_str();
    };
}

// The default environment holds just HOME, enough to derive a storage folder. Pass an empty map to
// test a command line that has to name its own.
ProgramOptionsResult parse(std::vector<std::string> args,
                           std::map<std::string, std::string> env = {{"HOME", "/home/learner"}}) {
    return parseProgramOptions(args, kData, environmentOf(std::move(env)));
}

struct ModeCase {
    std::vector<std::string> args;
    DisplayMode mode;
    std::string script;
};

// Without a window the script defaults to "-", while window mode leaves it empty. An explicit
// --script wins over that default whether it stands before or after the mode option.
TEST(ProgramOptions, ModeAndScript) {
    const std::vector<ModeCase> cases{
        {{}, DisplayMode::Window, ""},
        {{"--script", "demo.txt"}, DisplayMode::Window, "demo.txt"},
        {{"--headless"}, DisplayMode::Headless, "-"},
        {{"--headless", "--script", "demo.txt"}, DisplayMode::Headless, "demo.txt"},
        {{"--headless", "--script", "-"}, DisplayMode::Headless, "-"},
        {{"--script=demo.txt", "--headless"}, DisplayMode::Headless, "demo.txt"},
        {{"--offscreen"}, DisplayMode::Offscreen, "-"},
        {{"--offscreen", "--script", "a b.txt"}, DisplayMode::Offscreen, "a b.txt"},
    };
    for (const auto& c : cases) {
        ProgramOptionsResult r = parse(c.args);
        ASSERT_TRUE(r.error.empty()) << r.error;
        EXPECT_EQ(r.options.mode, c.mode);
        EXPECT_EQ(r.options.script, c.script);
    }
}

TEST(ProgramOptions, FoldersAndTimeout) {
    ProgramOptionsResult r = parse({"--headless"});
    EXPECT_EQ(r.options.dataFolder, kData);
    EXPECT_EQ(r.options.storageFolder, "/home/learner/.local/share/vkbusiness");
    EXPECT_DOUBLE_EQ(r.options.timeoutSeconds, 2.0);

    // Mixes both spellings, "--data /d" as two arguments and "--storage=/tmp/s" as one, to show
    // that they are read alike in one command line.
    r = parse({"--headless", "--data", "/d", "--storage=/tmp/s", "--timeout", "0.5"});
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(r.options.dataFolder, "/d");
    EXPECT_EQ(r.options.storageFolder, "/tmp/s");
    EXPECT_DOUBLE_EQ(r.options.timeoutSeconds, 0.5);
}

struct StorageCase {
    std::map<std::string, std::string> env;
    std::filesystem::path expected;  // empty: no folder can be chosen
};

// An absolute XDG_DATA_HOME comes first and gets "vkbusiness" appended. An empty or relative one
// counts as unset, and HOME then supplies .local/share/vkbusiness. A relative HOME is refused too,
// which leaves an empty path.
TEST(ProgramOptions, DefaultStorageFollowsXdg) {
    const std::vector<StorageCase> cases{
        {{{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/a"}}, "/xdg/vkbusiness"},
        {{{"HOME", "/home/a"}}, "/home/a/.local/share/vkbusiness"},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/a"}}, "/home/a/.local/share/vkbusiness"},
        // a relative XDG_DATA_HOME is ignored rather than writing into the current folder
        {{{"XDG_DATA_HOME", "rel"}, {"HOME", "/home/a"}}, "/home/a/.local/share/vkbusiness"},
        {{{"HOME", "relative"}}, ""},
        {{}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(defaultStorageFolder(environmentOf(c.env)), c.expected);

    // With no environment no default folder exists, so the error must name the option that solves
    // it. Giving --storage then succeeds under the same empty environment.
    ProgramOptionsResult r = parse({"--headless"}, {});
    EXPECT_NE(r.error.find("--storage"), std::string::npos) << r.error;
    EXPECT_TRUE(parse({"--headless", "--storage", "/s"}, {}).error.empty());
}

// The fragment is searched for inside the error, so the rest of the message may be reworded
// without breaking a case.
struct ErrorCase {
    std::vector<std::string> args;
    std::string fragment;
};

// In "--timeout -1" the dash does not turn the value into an option: it is read as the timeout and
// refused as a number. Among the sizes, 10x960 has the right form but its width is below 90, and
// 99999 is above 8192. The headless row uses a valid size, so the mode alone causes its error.
TEST(ProgramOptions, BadCommandLinesAreNamed) {
    const std::vector<ErrorCase> cases{
        {{"--headles"}, "unknown option --headles"},
        {{"-x"}, "unknown option -x"},
        {{"demo.txt"}, "unexpected argument \"demo.txt\""},
        {{"--script"}, "--script needs a value"},
        {{"--script="}, "--script needs a non-empty value"},
        {{"--data"}, "--data needs a value"},
        {{"--storage"}, "--storage needs a value"},
        {{"--script", "a", "--script", "b"}, "--script is given twice"},
        {{"--headless", "--offscreen"}, "exclude each other"},
        {{"--timeout", "soon"}, "--timeout needs a number of seconds"},
        {{"--timeout", "-1"}, "--timeout needs a number of seconds"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--offscreen", "--window-size", "1080"}, "--window-size needs WIDTHxHEIGHT"},
        {{"--offscreen", "--window-size", "1080x"}, "--window-size needs WIDTHxHEIGHT"},
        {{"--offscreen", "--window-size", "x1920"}, "--window-size needs WIDTHxHEIGHT"},
        {{"--offscreen", "--window-size", "-540x960"}, "--window-size needs WIDTHxHEIGHT"},
        {{"--offscreen", "--window-size", "540x960x2"}, "--window-size needs WIDTHxHEIGHT"},
        {{"--offscreen", "--window-size", "10x960"}, "each 90 to 8192"},
        {{"--offscreen", "--window-size", "99999x960"}, "--window-size needs WIDTHxHEIGHT"},
        {{"--offscreen", "--window-size", "540 x960"}, "--window-size needs WIDTHxHEIGHT"},
        {{"--headless", "--window-size", "1080x1920"}, "--window-size needs a window or --offscreen"},
    };
    for (const auto& c : cases) {
        ProgramOptionsResult r = parse(c.args);
        EXPECT_NE(r.error.find(c.fragment), std::string::npos)
            << "args[0]: " << c.args.front() << " error: " << r.error;
    }
}

TEST(ProgramOptions, WindowSize) {
    ProgramOptionsResult r = parse({"--offscreen"});
    EXPECT_EQ(r.options.windowWidth, 0) << "no size given keeps the backend's own";
    EXPECT_EQ(r.options.windowHeight, 0);
    struct Case {
        std::vector<std::string> args;
        int width, height;
    };
    // The second row names no mode, so it sizes a normal window, and its capital X is accepted as
    // the separator. 90x8192 sits on both ends of the allowed range, which shows that the limits
    // themselves are included.
    for (const Case& c : std::vector<Case>{{{"--offscreen", "--window-size", "1080x1920"}, 1080, 1920},
                                           {{"--window-size=720X1280"}, 720, 1280},
                                           {{"--offscreen", "--window-size", "90x8192"}, 90, 8192}}) {
        r = parse(c.args);
        EXPECT_TRUE(r.error.empty()) << r.error;
        EXPECT_EQ(r.options.windowWidth, c.width) << c.args.back();
        EXPECT_EQ(r.options.windowHeight, c.height) << c.args.back();
    }
}

// The two modes together are an error on their own, yet --help suppresses it even as the last
// argument.
TEST(ProgramOptions, HelpWinsOverOtherProblems) {
    ProgramOptionsResult r = parse({"--headless", "--offscreen", "--help"});
    EXPECT_TRUE(r.helpRequested);
    EXPECT_TRUE(r.error.empty());
    EXPECT_NE(programUsage().find("--offscreen"), std::string::npos);
    EXPECT_NE(programUsage().find("--headless"), std::string::npos);
}

}  // namespace

namespace {

TEST(ProgramOptions, VersionIsAskedWithoutOtherChecks) {
    ProgramOptionsResult r = parse({"--version", "--headless", "--offscreen"});
    EXPECT_TRUE(r.versionRequested);
    EXPECT_TRUE(r.error.empty());
}

// An installed program finds its data beside itself; a development build keeps the source tree's.
TEST(ProgramOptions, ShippedDataIsFoundBesideAnInstalledProgram) {
    namespace fs = std::filesystem;
    // The process id keeps test programs running at the same time out of each other's folder.
    const fs::path prefix = fs::temp_directory_path() / ("options_prefix_" + std::to_string(::getpid()));
    fs::create_directories(prefix / "bin");
    const fs::path buildTree = "/src/vkbusiness/data";

    EXPECT_EQ(shippedDataFolder(prefix / "bin" / "vkbusiness", buildTree), buildTree) << "no share/vkbusiness/data yet";
    fs::create_directories(prefix / "share" / "vkbusiness" / "data");
    // The program file is never created: its path alone leads from bin to the sibling share
    // folder, which must exist to be chosen.
    EXPECT_EQ(shippedDataFolder(prefix / "bin" / "vkbusiness", buildTree), prefix / "share" / "vkbusiness" / "data");
    // A program that is not in a bin folder is a build tree's, whatever lies around it.
    fs::create_directories(prefix / "app");
    EXPECT_EQ(shippedDataFolder(prefix / "app" / "vkbusiness", buildTree), buildTree);
    // An empty program path, where the location is unknown, also falls back to the build tree.
    EXPECT_EQ(shippedDataFolder({}, buildTree), buildTree);
    // The checks above are EXPECTs, which carry on after a failure, so the folder is removed even
    // then.
    fs::remove_all(prefix);
}

}  // namespace
