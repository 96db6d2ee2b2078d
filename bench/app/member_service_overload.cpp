// The member service program (build/.../tools/member_service serve) under bad clients on loopback.
// Goals: with 64 slow clients connected (half silent, half sending their head a byte every 100 ms)
// a normal sign-in is delayed by no more than 1 s; with four clients sending 512 MiB bodies at it,
// the service's peak resident memory stays under 100 MiB. Counters are milliseconds and MiB; the
// memory is the service process's own (VmHWM of /proc/PID/status).
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "bench/app/ProcessRun.h"
#include "tools/member_service/AccountStore.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Converts to fractional milliseconds, so times below 1 ms are not cut to zero.
double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Nearest-rank percentile for p from 0 to 1. The vector is taken by value, so sorting leaves the
// caller's order alone. With 20 values, p = 0.5 gives 0.5 * 19 + 0.5 = 10, the eleventh smallest,
// and p = 1.0 gives 19.5, cut to 19, the largest.
double percentile(std::vector<double> values, double p) {
    // Besides giving empty input a result, this keeps size() - 1 below from wrapping around.
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

std::string readAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A "kB" line of /proc/PID/status in MiB (VmHWM: the peak resident size, VmRSS: now).
double statusMiB(pid_t pid, const std::string& key) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    // The key must start the line and be followed by a colon. For "VmHWM: 20480 kB", stod skips
    // the blanks, stops at the unit and yields 20480, which is returned as 20 MiB.
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) / 1024.0;
    // Zero stands for "not read": the process is gone or the key is not listed.
    return 0;
}

// The service with one account, in a folder of its own, until the object goes.
class Service {
public:
    Service() {
        std::string pattern = (fs::temp_directory_path() / "vk_bench_overload_XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable string. On failure
        // the constructor leaves port_ at 0, which the benchmarks check before using the service.
        if (!::mkdtemp(pattern.data())) return;
        dir_ = pattern;
        std::string error;
        // The account is written before the service is spawned. Its name and password must match
        // the sign-in path used below, where the space in the password is written as %20.
        member::AccountStore(dir_ / "accounts.json").add("kim", "pa ss", error);
        const fs::path out = dir_ / "serve.out";
        // Port 0 lets the system choose a free port, so the real number has to be read back from
        // the service's output.
        std::vector<std::string> args{(benchBuildFolder() / "tools" / "member_service").string(),
                                      "serve",
                                      "--accounts",
                                      (dir_ / "accounts.json").string(),
                                      "--port",
                                      "0"};
        // These pointers go into the strings of args, which must stay unchanged until the spawn.
        // The list has to end with a null pointer.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        // Standard output goes to a file that the loop below can poll while the service runs.
        posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
        // A failed spawn sets pid_ to 0, so neither the wait loop nor the destructor acts on a
        // process that does not exist.
        if (posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&files);
        // Polls up to 500 times with 10 ms pauses, about 5 s in all. If no port is announced by
        // then, port_ stays 0.
        for (int i = 0; i < 500 && pid_ > 0 && port_ == 0; ++i) {
            const std::string text = readAll(out);
            // The closing newline shows that the line is complete; without this check a port could
            // be read with its last digits still unwritten.
            if (text.find("listening on") != std::string::npos && text.back() == '\n')
                port_ = std::stoi(text.substr(text.rfind(':') + 1));
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // Stops the service, waits for it to exit so that no zombie is left, and only then deletes the
    // folder it was working in.
    ~Service() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    int port() const { return port_; }
    pid_t pid() const { return pid_; }

private:
    fs::path dir_;
    pid_t pid_ = 0;
    int port_ = 0;
};

// Returns a connected blocking socket that the caller must close, or -1 when the socket or the
// connection fails.
int connectTo(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Sends all the bytes, going on after partial sends and interrupted calls. It blocks while the
// socket's buffer is full. MSG_NOSIGNAL turns a write to a closed connection into a false result
// instead of a SIGPIPE that would end the benchmark.
bool sendAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Sign-ins one after another, each on a new connection (the service closes after its answer).
std::vector<double> signIns(int port, int count, int& failed) {
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        httplib::Client client("127.0.0.1", port);
        // Bounds the wait for an answer, so a service that stalls is counted as failed instead of
        // hanging the run.
        client.set_read_timeout(30, 0);
        const auto start = Clock::now();
        const auto answer = client.Get("/api/member/security/kim/pa%20ss/json");
        // The time covers connecting, the request and the answer. Failed sign-ins are recorded
        // too, so times has count entries whatever happens.
        times.push_back(ms(Clock::now() - start));
        if (!answer || answer->body != R"({"resultCode":0})") ++failed;
    }
    return times;
}

void BM_SignInAmongSixtyFourSlowClients(benchmark::State& state) {
    for (auto _ : state) {
        Service service;
        if (service.port() <= 0) {
            state.SkipWithError("the member service did not start");
            return;
        }
        int failed = 0;
        // The baseline is taken before any slow client connects.
        const std::vector<double> alone = signIns(service.port(), 20, failed);
        std::vector<int> slow;
        for (int i = 0; i < 64; ++i) slow.push_back(connectTo(service.port()));
        std::atomic<bool> trickling{true};
        std::thread trickle([&] {
            // The head lacks the blank line that ends HTTP headers, and starting over at its first
            // byte never produces one, so the request stays unfinished. At one byte per 100 ms,
            // its 64 bytes take about 6.4 s a round.
            const std::string head = "GET /api/member/security/kim/pa%20ss/json HTTP/1.1\r\nHost: slow\r\n";
            for (std::size_t at = 0; trickling; at = (at + 1) % head.size()) {
                // Odd entries get a byte each round and even ones stay silent, 32 of each. A
                // failed send is ignored, so one closed connection does not stop the others.
                for (std::size_t i = 1; i < slow.size(); i += 2) sendAll(slow[i], head.data() + at, 1);
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
        // Gives the slow connections time to reach the service before the measured sign-ins start.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const std::vector<double> among = signIns(service.port(), 20, failed);
        trickling = false;
        // The thread must have ended before the sockets are closed below, or it could write to a
        // closed or reused descriptor.
        trickle.join();
        int stillOpen = 0;
        for (int fd : slow) {
            char byte;
            // Peeks without blocking: "would block" means the connection is open with nothing to
            // read, while 0 means the service has closed it.
            const ssize_t n = ::recv(fd, &byte, 1, MSG_DONTWAIT | MSG_PEEK);
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) ++stillOpen;
            ::close(fd);
        }
        state.counters["alone_p50_ms"] = percentile(alone, 0.5);
        state.counters["alone_max_ms"] = percentile(alone, 1.0);
        state.counters["among_p50_ms"] = percentile(among, 0.5);
        state.counters["among_max_ms"] = percentile(among, 1.0);
        // Compares the worst sign-in among slow clients with the median one alone, which is
        // stricter than comparing medians.
        state.counters["delay_max_ms"] = percentile(among, 1.0) - percentile(alone, 0.5);
        state.counters["slow_still_open"] = stillOpen;
        state.counters["failed"] = failed;
        state.counters["service_peak_MiB"] = statusMiB(service.pid(), "VmHWM");
    }
}
BENCHMARK(BM_SignInAmongSixtyFourSlowClients)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FourBodiesOf512MiB(benchmark::State& state) {
    // 512 * 2^20 = 536,870,912 bytes, sent as 512 chunks of 1 MiB.
    constexpr std::size_t kBody = 512u << 20;
    for (auto _ : state) {
        Service service;
        if (service.port() <= 0) {
            state.SkipWithError("the member service did not start");
            return;
        }
        // The peak before any body is sent, to set against the later one.
        const double before = statusMiB(service.pid(), "VmHWM");
        std::atomic<std::size_t> sent{0};
        std::atomic<int> refused{0};
        std::vector<std::thread> senders;
        const auto start = Clock::now();
        for (int i = 0; i < 4; ++i) {
            // The index is copied because the loop changes it. The rest is shared by reference,
            // which holds because all senders are joined within this scope.
            senders.emplace_back([&, i] {
                const int fd = connectTo(service.port());
                // Odd senders post to /upload and even ones to the sign-in path, so two bodies go
                // to each.
                const std::string head =
                    std::string(i % 2 ? "POST /upload" : "POST /api/member/security/kim/pa%20ss/json") +
                    " HTTP/1.1\r\nContent-Length: " + std::to_string(kBody) + "\r\n\r\n";
                const std::string chunk(1u << 20, 'x');
                bool open = sendAll(fd, head.data(), head.size());
                std::size_t mine = 0;
                // Only chunks sent in full are counted; one cut off by a closed connection adds
                // nothing, even if part of it went out.
                while (open && mine < kBody) {
                    open = sendAll(fd, chunk.data(), chunk.size());
                    if (open) mine += chunk.size();
                }
                sent += mine;
                // A sender that gets its whole body out is not counted as refused, whatever the
                // service would answer, since no answer is read.
                if (!open) ++refused;
                ::close(fd);
            });
        }
        for (auto& t : senders) t.join();
        const double elapsed = ms(Clock::now() - start);
        // Read before the closing sign-in, so the figure belongs to the bodies alone.
        const double peak = statusMiB(service.pid(), "VmHWM");
        int failed = 0;
        signIns(service.port(), 1, failed);  // still serving
        state.counters["service_peak_at_start_MiB"] = before;
        state.counters["service_peak_MiB"] = peak;
        state.counters["bodies_refused"] = refused.load();
        // What the senders got into their sockets before the service closed them (kernel buffers).
        state.counters["body_MiB_sent_before_refused"] = static_cast<double>(sent.load()) / (1u << 20);
        state.counters["elapsed_ms"] = elapsed;
        state.counters["sign_in_after_failed"] = failed;
    }
}
BENCHMARK(BM_FourBodiesOf512MiB)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
