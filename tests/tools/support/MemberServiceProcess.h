// The built member service (build/.../tools/member_service) as its own process: a run of one
// command to its end with its standard input, output and error, and "serve" running on a free
// port of 127.0.0.1 until the object goes.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace membertest {

namespace fs = std::filesystem;

inline fs::path binary() { return fs::path(VK_BINARY_DIR) / "tools" / "member_service"; }

inline std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Starts the program with `args`; its standard streams from and to the given files.
inline pid_t spawn(const std::vector<std::string>& args, const fs::path& in, const fs::path& out, const fs::path& err) {
    std::vector<std::string> all{binary().string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0) pid = 0;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

struct Run {
    int exitCode = -1;  // -1: did not start or did not exit normally
    std::string out, err;
};

// One command to its end with `input` on standard input; its files in `dir` are removed after.
// Safe to call from several threads at once.
inline Run run(const std::vector<std::string>& args, const std::string& input, const fs::path& dir) {
    static std::atomic<int> counter{0};
    const fs::path stem = dir / ("run-" + std::to_string(counter++));
    const fs::path in = stem.string() + ".in", out = stem.string() + ".out", err = stem.string() + ".err";
    std::ofstream(in, std::ios::binary) << input;
    Run result;
    if (const pid_t pid = spawn(args, in, out, err); pid > 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    }
    result.out = readAll(out);
    result.err = readAll(err);
    for (const fs::path& file : {in, out, err}) fs::remove(file);
    return result;
}

// "serve" on a free port of 127.0.0.1, stopped (SIGTERM) when the object goes.
class Serving {
public:
    Serving(const fs::path& accounts, const fs::path& dir, const std::vector<std::string>& more = {})
        : out_(dir / "serve.out"), err_(dir / "serve.err") {
        std::vector<std::string> args{"serve", "--accounts", accounts.string(), "--port", "0"};
        args.insert(args.end(), more.begin(), more.end());
        pid_ = spawn(args, "/dev/null", out_, err_);
        // "listening on 127.0.0.1:PORT" once it accepts connections.
        for (int i = 0; i < 500 && pid_ > 0 && port_ == 0; ++i) {
            const std::string text = readAll(out_);
            const auto colon = text.rfind(':');
            if (text.find("listening on") != std::string::npos && colon != std::string::npos && text.back() == '\n')
                port_ = std::stoi(text.substr(colon + 1));
            else if (::waitpid(pid_, &status_, WNOHANG) == pid_)
                pid_ = 0;  // it ended without serving
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~Serving() { stop(); }
    Serving(const Serving&) = delete;
    Serving& operator=(const Serving&) = delete;

    // The port, or 0 when it is not serving.
    int port() const { return port_; }
    std::string out() const { return readAll(out_); }
    std::string err() const { return readAll(err_); }
    // Stops it (when still running) and gives its exit code, -1 when it did not exit normally.
    int stop() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, &status_, 0);
            pid_ = 0;
        }
        return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
    }

private:
    fs::path out_, err_;
    pid_t pid_ = 0;
    int port_ = 0;
    int status_ = -1;  // not an exit status until waited for
};

}  // namespace membertest
