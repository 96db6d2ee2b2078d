#include "app/main/ProgramOptions.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kData = "/src/data";

EnvironmentLookup environmentOf(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const char* name) -> const char* {
        auto it = values.find(name);
        return it == values.end() ? nullptr : it->second.c_str();
    };
}

ProgramOptionsResult parse(std::vector<std::string> args,
                           std::map<std::string, std::string> env = {{"HOME", "/home/learner"}}) {
    return parseProgramOptions(args, kData, environmentOf(std::move(env)));
}

struct ModeCase {
    std::vector<std::string> args;
    DisplayMode mode;
    std::string script;
};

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

    r = parse({"--headless", "--data", "/d", "--storage=/tmp/s", "--timeout", "0.5"});
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(r.options.dataFolder, "/d");
    EXPECT_EQ(r.options.storageFolder, "/tmp/s");
    EXPECT_DOUBLE_EQ(r.options.timeoutSeconds, 0.5);
}

struct StorageCase {
    std::map<std::string, std::string> env;
    std::filesystem::path expected;   // empty: no folder can be chosen
};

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

    ProgramOptionsResult r = parse({"--headless"}, {});
    EXPECT_NE(r.error.find("--storage"), std::string::npos) << r.error;
    EXPECT_TRUE(parse({"--headless", "--storage", "/s"}, {}).error.empty());
}

struct ErrorCase {
    std::vector<std::string> args;
    std::string fragment;
};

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
    };
    for (const auto& c : cases) {
        ProgramOptionsResult r = parse(c.args);
        EXPECT_NE(r.error.find(c.fragment), std::string::npos)
            << "args[0]: " << c.args.front() << " error: " << r.error;
    }
}

TEST(ProgramOptions, HelpWinsOverOtherProblems) {
    ProgramOptionsResult r = parse({"--headless", "--offscreen", "--help"});
    EXPECT_TRUE(r.helpRequested);
    EXPECT_TRUE(r.error.empty());
    EXPECT_NE(programUsage().find("--offscreen"), std::string::npos);
    EXPECT_NE(programUsage().find("--headless"), std::string::npos);
}

} // namespace
