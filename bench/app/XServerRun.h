// The app in a real window on a private X server (Xvfb, started on first use and ended with the
// benchmark), and what /proc tells about its process: shared by the window benchmarks.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/app/ProcessRun.h"

// A private X server for the whole benchmark run.
class PrivateXServer {
public:
    // Returns once the server has reported its display number, so a client can connect right away.
    // If the pipe, the start or the report fails, display() stays empty.
    explicit PrivateXServer(std::string size = "1280x1024x24") {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) return;
        // The child inherits the pipe under the same descriptor number, so that number can be
        // passed as text. Xvfb picks a free display itself and writes it there.
        const std::string fd = std::to_string(pipeFds[1]);
        std::vector<std::string> args{"/usr/bin/Xvfb", "-displayfd", fd,   "-screen", "0", size,
                                      "-nolisten",     "tcp",        "-br"};
        std::vector<char*> argv;
        // These pointers lead into `args`, which must stay unchanged until the spawn is done.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&files);
        ::close(pipeFds[1]);
        // This process has just closed its own write end. Otherwise the read below would wait
        // forever if the server died without answering; now it sees the end of the pipe.
        std::string number;
        char c = 0;
        while (pid_ && ::read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(pipeFds[0]);
        // A report of "97" and a newline becomes ":97", the form DISPLAY takes.
        if (!number.empty()) display_ = ":" + number;
    }
    ~PrivateXServer() {
        // The guard matters: kill() with pid 0 would signal this benchmark's whole process group.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = 0;
    std::string display_;
};

// The server starts at the first call and is stopped by the static's destructor at normal exit, so
// runs that never ask for it pay nothing.
inline PrivateXServer& xServer() {
    static PrivateXServer server;
    return server;
}

// Asks politely, then forces. Either way the child is reaped, so its pid is no longer valid on
// return.
inline void endApp(pid_t child) {
    ::kill(child, SIGTERM);
    // 300 waits of 10 ms give the app about 3 seconds to close by itself.
    for (int i = 0; i < 300; ++i) {
        if (::waitpid(child, nullptr, WNOHANG) == child) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

// The main thread's context switches, the process's CPU time (user and system), resident size
// and threads.
struct ProcSample {
    // Totals since the thread or process began, like cpuSeconds, so an interval needs the
    // difference of two samples; rssMiB and threads are momentary.
    long voluntary = 0, involuntary = 0;
    double cpuSeconds = 0;
    double rssMiB = 0;
    int threads = 0;
};

inline ProcSample sample(pid_t pid) {
    ProcSample s;
    // The main thread's id equals the process id, hence the pid twice in the path.
    std::ifstream status("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        // rfind at position 0 tests the start of the line, so this does not match the
        // "nonvoluntary" line. 24 is the label's length with its colon.
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0) s.voluntary = std::stol(line.substr(24));
        if (line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) s.involuntary = std::stol(line.substr(27));
    }
    std::ifstream whole("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(whole, line);) {
        // The kernel gives this in kB: 51200 becomes 50 MiB.
        if (line.rfind("VmRSS:", 0) == 0) s.rssMiB = std::stod(line.substr(6)) / 1024.0;
        if (line.rfind("Threads:", 0) == 0) s.threads = std::stoi(line.substr(8));
    }
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The program name in parentheses may itself hold spaces or brackets, so counting starts after
    // the last ')' and the space behind it, at field 3.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    // Fields 14 and 15 are user and system time in clock ticks: 150 and 50 at 100 ticks a second
    // make 2 seconds.
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i == 14 || i == 15) ticks += std::stol(field);
    s.cpuSeconds = double(ticks) / double(sysconf(_SC_CLK_TCK));
    return s;
}
