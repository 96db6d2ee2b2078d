// The log file: every line carries its local time and level, and the file never grows past its
// cap: the full file becomes "<name>.1" and a fresh one starts, so at most two files exist.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "engine/core/Log.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

class LogFileTest : public ::testing::Test {
protected:
    LogFileTest() {
        folder = fs::temp_directory_path() / ("core_log_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Keep the console quiet; the file still receives every line.
        Log::setConsoleLevel(LogLevel::Error);
    }
    ~LogFileTest() override {
        Log::setFile({});
        Log::setConsoleLevel(LogLevel::Information);
        fs::remove_all(folder);
    }

    static std::vector<std::string> readLines(const fs::path& file) {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    fs::path folder;
};

TEST_F(LogFileTest, EachLineCarriesItsLocalTimeAndLevel) {
    const fs::path file = folder / "app.log";
    Log::setFile(file);
    Log::info("시작 화면");
    Log::warning("picture missing");
    Log::error("cannot save");
    Log::setFile({});

    const auto lines = readLines(file);
    ASSERT_EQ(lines.size(), 3u);
    const std::regex stamped(R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3} \[(info|warning|error)\] .+$)");
    for (const std::string& line : lines) EXPECT_TRUE(std::regex_match(line, stamped)) << line;
    EXPECT_NE(lines[0].find("[info] 시작 화면"), std::string::npos);
    EXPECT_NE(lines[1].find("[warning] picture missing"), std::string::npos);
    EXPECT_NE(lines[2].find("[error] cannot save"), std::string::npos);
}

TEST_F(LogFileTest, TheTimeIsLocalTime) {
    // A zone far from UTC shows the stamp follows TZ rather than the clock's UTC reading.
    const char* previous = std::getenv("TZ");
    const std::string saved = previous ? previous : "";
    const fs::path utcFile = folder / "utc.log", farFile = folder / "far.log";
    setenv("TZ", "UTC", 1);
    tzset();
    Log::setFile(utcFile);
    Log::info("x");
    setenv("TZ", "Etc/GMT-14", 1);  // UTC+14
    tzset();
    Log::setFile(farFile);
    Log::info("x");
    Log::setFile({});
    if (previous)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();

    const int utcHour = std::stoi(readLines(utcFile).at(0).substr(11, 2));
    const int farHour = std::stoi(readLines(farFile).at(0).substr(11, 2));
    EXPECT_EQ((utcHour + 14) % 24, farHour);
}

TEST_F(LogFileTest, TheFileRotatesAtItsCapAndKeepsOneOlderFile) {
    const fs::path file = folder / "app.log", older = folder / "app.log.1";
    constexpr std::uintmax_t cap = 4096;
    Log::setFile(file, cap);
    for (int i = 0; i < 500; ++i) Log::info("line " + std::to_string(i) + " of a long study session");
    Log::setFile({});

    ASSERT_TRUE(fs::exists(older));
    EXPECT_LE(fs::file_size(file), cap);
    EXPECT_LE(fs::file_size(older), cap);
    // Nothing else piles up beside them.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++files;
    EXPECT_EQ(files, 2);
    // The newest line is in the current file, and the older file holds the lines just before it.
    const auto current = readLines(file);
    ASSERT_FALSE(current.empty());
    EXPECT_NE(current.back().find("line 499 "), std::string::npos);
    const auto previousLines = readLines(older);
    ASSERT_FALSE(previousLines.empty());
    const std::string firstCurrent = current.front();
    const int firstNumber = std::stoi(firstCurrent.substr(firstCurrent.find("line ") + 5));
    const std::string lastOlder = previousLines.back();
    EXPECT_EQ(std::stoi(lastOlder.substr(lastOlder.find("line ") + 5)), firstNumber - 1);
}

// Rotation moves a full file aside, not every line: the older file holds about a cap's worth of
// lines and the new one grows line by line until it is full in turn.
TEST_F(LogFileTest, TheOlderFileHoldsACapsWorthAndTheNewOneKeepsGrowing) {
    const fs::path file = folder / "app.log", older = folder / "app.log.1";
    constexpr std::uintmax_t cap = 4096;
    auto numbered = [](int i) {
        std::string n = std::to_string(i);
        return "study line " + std::string(4 - n.size(), '0') + n;  // every line the same length
    };
    Log::setFile(file, cap);
    Log::info(numbered(0));
    const std::uintmax_t lineBytes = fs::file_size(file);
    const int perFile = static_cast<int>(cap / lineBytes);
    ASSERT_GT(perFile, 10);
    for (int i = 1; i < perFile + 5; ++i) Log::info(numbered(i));
    ASSERT_TRUE(fs::exists(older));
    EXPECT_EQ(readLines(older).size(), static_cast<std::size_t>(perFile));
    EXPECT_GT(fs::file_size(older), cap - lineBytes);
    EXPECT_EQ(readLines(file).size(), 5u);
    for (int i = perFile + 5; i < perFile + 20; ++i) {
        const std::uintmax_t before = fs::file_size(file);
        Log::info(numbered(i));
        EXPECT_EQ(fs::file_size(file), before + lineBytes) << "line " << i << " started a new file";
    }
    Log::setFile({});
    EXPECT_EQ(readLines(file).size(), 20u);
    EXPECT_NE(readLines(older).back().find(numbered(perFile - 1)), std::string::npos);
}

TEST_F(LogFileTest, AReopenedFileCountsWhatItAlreadyHolds) {
    // A second run appends to the first run's file; the cap counts both runs' lines.
    const fs::path file = folder / "app.log";
    constexpr std::uintmax_t cap = 2048;
    {
        std::ofstream previousRun(file);
        previousRun << std::string(2000, 'x') << '\n';
    }
    Log::setFile(file, cap);
    Log::info("the next run's first line");
    Log::setFile({});
    EXPECT_TRUE(fs::exists(folder / "app.log.1"));
    EXPECT_EQ(readLines(file).size(), 1u);
}

TEST_F(LogFileTest, TheFilesAreReadableByTheirOwnerOnly) {
    const fs::path file = folder / "app.log", older = folder / "app.log.1", earlier = folder / "earlier.log";
    {
        // A file an older version left readable by everyone.
        std::ofstream(earlier) << "an earlier run\n";
        fs::permissions(
            earlier, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    }
    Log::setFile(earlier);
    Log::info("x");
    Log::setFile(file, 256);
    for (int i = 0; i < 20; ++i) Log::info("a line of about forty bytes");
    Log::setFile({});
    ASSERT_TRUE(fs::exists(older));
    for (const fs::path& path : {file, older, earlier}) {
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0) << path;
        EXPECT_EQ(info.st_mode & 0777, 0600u) << path;
    }
}

}  // namespace
}  // namespace engine::test
