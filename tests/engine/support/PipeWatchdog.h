// Reading a path that is a pipe, with a watchdog: a reader that waits on the pipe (opening a pipe
// without a writer blocks) fails the test instead of hanging it, and is let go by opening the
// pipe's other end.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <utility>

namespace engine_test {

// A pipe at `path` (removed with the test's folder).
inline void makePipe(const std::filesystem::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path; }

// The result of `read()`, which is given two seconds before it counts as waiting on `pipe`.
template <class Read>
auto readWithoutWaitingOn(const std::filesystem::path& pipe, Read read) {
    auto result = std::async(std::launch::async, std::move(read));
    if (result.wait_for(std::chrono::seconds(2)) == std::future_status::timeout) {
        ADD_FAILURE() << "the read waits on the pipe " << pipe;
        for (int attempt = 0;
             attempt < 100 && result.wait_for(std::chrono::milliseconds(50)) == std::future_status::timeout;
             ++attempt) {
            const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
        }
    }
    return result.get();
}

}  // namespace engine_test
