// The built vkbusiness program fed its script one command at a time through standard input, for
// a test that changes the world between two commands (a disk filled or freed) while the app runs.
// Each command's report line is waited for (with a time-out, so a stuck program fails the test
// instead of hanging it); standard error goes to a file.
#pragma once

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/support/ProgramRun.h"

extern char** environ;

namespace e2e {

class LiveProgram {
public:
    // Starts the program with `args` (its script must be "-").
    LiveProgram(const std::vector<std::string>& args, const std::filesystem::path& errFile) {
        // A program that ended early must fail the test, not kill it through a write to its pipe.
        previousPipeHandler_ = ::signal(SIGPIPE, SIG_IGN);
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_adddup2(&files, in[0], 0);
        posix_spawn_file_actions_adddup2(&files, out[1], 1);
        posix_spawn_file_actions_addopen(&files, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const std::string binary = programBinary().string();
        std::vector<std::string> all{binary};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& arg : all) argv.push_back(arg.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, binary.c_str(), &files, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&files);
        ::close(in[0]);
        ::close(out[1]);
        toProgram_ = in[1];
        fromProgram_ = out[0];
    }
    ~LiveProgram() {
        finish();
        ::signal(SIGPIPE, previousPipeHandler_);
    }
    LiveProgram(const LiveProgram&) = delete;
    LiveProgram& operator=(const LiveProgram&) = delete;

    bool running() const { return pid_ > 0; }

    // Sends one command and returns its report line; none when the program ended or said
    // nothing within `seconds`.
    std::optional<nlohmann::json> send(const std::string& command, int seconds = 60) {
        const std::string line = command + "\n";
        if (toProgram_ < 0 || ::write(toProgram_, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            return std::nullopt;
        ++sent_;
        // Every command reports once, with its line number; a dump's node lines come first.
        while (auto report = nextLine(seconds)) {
            auto parsed = nlohmann::json::parse(*report, nullptr, false);
            if (!parsed.is_discarded() && parsed.contains("ok") && parsed.value("line", 0) == sent_) return parsed;
        }
        return std::nullopt;
    }

    // Closes standard input and waits for the program to end; its exit code, or -1.
    int finish() {
        if (toProgram_ >= 0) ::close(toProgram_);
        toProgram_ = -1;
        if (pid_ > 0) {
            int status = 0;
            while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {}
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            pid_ = -1;
        }
        if (fromProgram_ >= 0) ::close(fromProgram_);
        fromProgram_ = -1;
        return exitCode_;
    }

private:
    std::optional<std::string> nextLine(int seconds) {
        for (;;) {
            if (const auto end = buffer_.find('\n'); end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return line;
            }
            pollfd ready{fromProgram_, POLLIN, 0};
            if (fromProgram_ < 0 || ::poll(&ready, 1, seconds * 1000) <= 0) return std::nullopt;
            char chunk[4096];
            const ssize_t got = ::read(fromProgram_, chunk, sizeof chunk);
            if (got <= 0) return std::nullopt;
            buffer_.append(chunk, static_cast<std::size_t>(got));
        }
    }

    pid_t pid_ = -1;
    int toProgram_ = -1;
    int fromProgram_ = -1;
    int sent_ = 0;
    int exitCode_ = -1;
    std::string buffer_;
    void (*previousPipeHandler_)(int) = SIG_DFL;
};

}  // namespace e2e
