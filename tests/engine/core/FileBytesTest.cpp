// The bounded read on real files in a temporary folder: what it takes, what it refuses without
// reading a byte (a folder, a pipe, a device, a huge sparse file) and what it does when a file
// changes under it, seen through the system calls it makes.
#include "engine/core/FileBytes.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using engine::FileReadStatus;

namespace {

// The POSIX calls, with the bytes read counted; the size reported and a read failure can be
// changed to stand for a file that changes while it is read.
class WatchedCalls : public engine::FileCalls {
public:
    std::size_t readCalls = 0;
    std::size_t bytesRead = 0;
    std::function<void(struct stat&)> changeStatus;
    int readFailure = 0;

    int status(int fd, struct stat& info) override {
        const int rc = FileCalls::status(fd, info);
        if (rc == 0 && changeStatus) changeStatus(info);
        return rc;
    }
    ssize_t read(int fd, void* buffer, std::size_t size) override {
        ++readCalls;
        if (readFailure != 0) {
            errno = readFailure;
            return -1;
        }
        const ssize_t count = FileCalls::read(fd, buffer, size);
        if (count > 0) bytesRead += static_cast<std::size_t>(count);
        return count;
    }
};

class FileBytesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "file-bytes-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path write(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
        return dir_ / name;
    }
    fs::path sparse(const std::string& name, off_t size) const {
        const int fd = ::open((dir_ / name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        EXPECT_GE(fd, 0);
        EXPECT_EQ(::ftruncate(fd, size), 0);
        ::close(fd);
        return dir_ / name;
    }

    fs::path dir_;
};

TEST_F(FileBytesTest, ARegularFileWithinTheCapIsReadWholeIntoEitherBuffer) {
    const fs::path file = write("table.json", "{\"dataArray\":[]}");
    std::string text;
    const engine::FileRead read = engine::readFileBytes(file, 16, text, 32);
    ASSERT_TRUE(read.ok()) << read.describe(file, 16);
    EXPECT_EQ(text, "{\"dataArray\":[]}");
    EXPECT_EQ(read.size, 16u);
    EXPECT_GE(text.capacity(), text.size() + 32) << "the slack a parser reads past the end";

    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(engine::readFileBytes(write("empty", ""), 16, bytes).ok());
    EXPECT_TRUE(bytes.empty());
}

// Each of these froze the app, aborted it or cost gigabytes; each is refused before a byte is
// read, and at once.
TEST_F(FileBytesTest, WhatIsNotASmallRegularFileIsRefusedWithoutReadingIt) {
    fs::create_directory(dir_ / "folder");
    ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir_ / "zero");
    sparse("sparse", 3LL << 30);
    write("one-too-many", std::string(17, 'x'));
    fs::create_symlink(dir_ / "gone", dir_ / "dangling");
    struct Case {
        const char* name;
        FileReadStatus status;
        const char* said;
    };
    const Case cases[] = {
        {"folder", FileReadStatus::NotAFile, "is a folder, not a file"},
        {"pipe", FileReadStatus::NotAFile, "is a pipe, not a file"},
        {"zero", FileReadStatus::NotAFile, "is a device, not a file"},
        {"sparse", FileReadStatus::TooLarge, "holds 3221225472 bytes, more than the 16 allowed"},
        {"one-too-many", FileReadStatus::TooLarge, "holds 17 bytes, more than the 16 allowed"},
        {"missing", FileReadStatus::Missing, "No such file or directory"},
        {"dangling", FileReadStatus::Missing, "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WatchedCalls calls;
        std::string out = "stale";
        const auto started = std::chrono::steady_clock::now();
        const engine::FileRead read = engine::readFileBytes(dir_ / c.name, 16, out, 0, calls);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(calls.readCalls, 0u);
        EXPECT_TRUE(out.empty());
        EXPECT_NE(read.describe(dir_ / c.name, 16).find(c.said), std::string::npos) << read.describe(dir_ / c.name, 16);
    }
}

// The size is taken before reading, but a file may change while it is read: one that grows past
// the cap is refused, one that shrank gives what it holds.
TEST_F(FileBytesTest, AFileThatChangesWhileReadIsReadToItsEndButNeverPastTheCap) {
    const fs::path file = write("record", std::string(100, 'r'));
    struct Case {
        const char* name;
        off_t reportedSize;
        std::size_t cap;
        FileReadStatus status;
        std::size_t bytes;
    };
    const Case cases[] = {
        {"grew past the cap", 10, 50, FileReadStatus::TooLarge, 0},
        {"grew within the cap", 10, 200, FileReadStatus::Read, 100},
        {"grew to the cap", 10, 100, FileReadStatus::Read, 100},
        {"shrank", 500, 1000, FileReadStatus::Read, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WatchedCalls calls;
        calls.changeStatus = [&](struct stat& info) { info.st_size = c.reportedSize; };
        std::vector<std::uint8_t> out;
        const engine::FileRead read = engine::readFileBytes(file, c.cap, out, calls);
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(out.size(), c.bytes);
        EXPECT_LE(calls.bytesRead, c.cap + 1) << "never reads far past the cap";
    }
}

TEST_F(FileBytesTest, AReadFailureIsReportedWithItsReasonAndLeavesNothing) {
    const fs::path file = write("picture.png", "not much");
    WatchedCalls calls;
    calls.readFailure = EIO;
    std::vector<std::uint8_t> out;
    const engine::FileRead read = engine::readFileBytes(file, 64, out, calls);
    EXPECT_EQ(read.status, FileReadStatus::Failed);
    EXPECT_EQ(read.error, EIO);
    EXPECT_TRUE(out.empty());
    EXPECT_NE(read.describe(file, 64).find("Input/output error"), std::string::npos);
}

TEST_F(FileBytesTest, ARegularFileOpensForPartialReadsAndAPipeDoesNot) {
    const fs::path file = write("header.png", "0123456789");
    ASSERT_EQ(::mkfifo((dir_ / "pipe.png").c_str(), 0600), 0);
    {
        engine::RegularFile opened(file);
        ASSERT_GE(opened.fd(), 0);
        EXPECT_EQ(opened.result().size, 10u);
        char four[4];
        EXPECT_EQ(::pread(opened.fd(), four, sizeof four, 3), 4);
        EXPECT_EQ(std::string(four, 4), "3456");
    }
    engine::RegularFile pipe(dir_ / "pipe.png");
    EXPECT_LT(pipe.fd(), 0);
    EXPECT_EQ(pipe.result().status, FileReadStatus::NotAFile);
}

}  // namespace
