/*
 * Serves HTTP/1.1 with one thread that polls the wake pipe, the listening socket and the
 * connections still sending, and a fixed set of workers that run the handler. A socket goes from
 * acceptAll through readFrom and parseHead to dispatch, which queues it as a Job; a worker then
 * calls the handler, sends the answer and closes it. A descriptor has one owner at a time, and -1
 * in a Connection means it was closed or handed on. The queue and workersEnd are shared under one
 * mutex, the counters are atomics. listen must succeed before run, which otherwise returns at
 * once.
 */
#include "tools/member_service/BoundedServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

namespace member {

namespace {

using Clock = std::chrono::steady_clock;

const char* reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 408: return "Request Timeout";
        case 413: return "Content Too Large";
        case 431: return "Request Header Fields Too Large";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
        default: return "Status";
    }
}

// The length is taken from the body itself, so a handler cannot make the two disagree. An empty
// contentType leaves its header out.
std::string serialize(const Answer& answer) {
    std::string text = "HTTP/1.1 " + std::to_string(answer.status) + " " + reason(answer.status) + "\r\n";
    if (!answer.contentType.empty()) text += "Content-Type: " + answer.contentType + "\r\n";
    text += "Content-Length: " + std::to_string(answer.body.size()) + "\r\nConnection: close\r\n\r\n";
    return text + answer.body;
}

Answer plain(int status) { return Answer{status, "text/plain", std::string(reason(status)) + "\n"}; }

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for a negative char, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The request line and the headers that matter here. Status 0: fine; else the answer's status.
struct ParsedHead {
    RequestHead head;
    std::size_t bodyBytes = 0;
    int status = 0;
};

// Expects the text up to and including the blank line, so the first "\r\n" is there to be found.
// For "GET /a HTTP/1.1" the spaces are at 3 and 6, which gives the method "GET" and the target
// "/a".
ParsedHead parseHead(std::string_view text) {
    ParsedHead parsed;
    const std::size_t lineEnd = text.find("\r\n");
    const std::string_view line = text.substr(0, lineEnd);
    const std::size_t first = line.find(' ');
    const std::size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
    // With no space at all, second is npos too. The other tests refuse an empty method, an empty
    // target, and a target with a space in it, since what follows the second space must then start
    // with "HTTP/1.".
    if (second == std::string_view::npos || first == 0 || second == first + 1 ||
        line.substr(second + 1).rfind("HTTP/1.", 0) != 0) {
        parsed.status = 400;
        return parsed;
    }
    parsed.head.method = std::string(line.substr(0, first));
    parsed.head.target = std::string(line.substr(first + 1, second - first - 1));
    std::optional<std::size_t> length;
    std::size_t at = lineEnd + 2;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        const std::string_view field =
            text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        at = end == std::string_view::npos ? text.size() : end + 2;
        // The blank line: the headers end here.
        if (field.empty()) break;
        const std::size_t colon = field.find(':');
        if (colon == std::string_view::npos) {
            parsed.status = 400;
            return parsed;
        }
        const std::string_view name = field.substr(0, colon), value = trimmed(field.substr(colon + 1));
        if (equalsIgnoringCase(name, "Authorization")) parsed.head.authorization = std::string(value);
        if (equalsIgnoringCase(name, "Transfer-Encoding")) {
            // A body of undeclared length: it could go on without end.
            parsed.status = 413;
            return parsed;
        }
        if (equalsIgnoringCase(name, "Content-Length")) {
            // Checked apart from from_chars, which stops at the first character that is no digit
            // and would take "12x" as 12.
            const bool digits =
                !value.empty() && std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
            std::size_t n = 0;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            if (!digits || ec != std::errc()) {
                // Digits too many for a size are a size too large; anything else is malformed.
                parsed.status = digits && ec == std::errc::result_out_of_range ? 413 : 400;
                return parsed;
            }
            // A repeated header with the same number passes; two different numbers would leave the
            // end of the body undecided.
            if (length && *length != n) {
                parsed.status = 400;
                return parsed;
            }
            length = n;
        }
    }
    // Without a Content-Length the request has no body and is complete as soon as its head is.
    parsed.bodyBytes = length.value_or(0);
    return parsed;
}

// Best effort, never blocking: for the short refusals written by the reading thread.
void sendNow(int fd, const std::string& text) {
    (void)::send(fd, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

// Sends all of `text` within `seconds`; false when the client did not take it in time.
bool sendAll(int fd, const std::string& text, double seconds) {
    // One deadline for the whole answer: a client that takes a few bytes at a time does not extend
    // it.
    const auto deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::size_t done = 0;
    while (done < text.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE,
        // which would end the process by default.
        const ssize_t n = ::send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
        // Reached when the socket's buffer is full. Less than a millisecond left counts as 0 and
        // gives up; a poll that times out comes back here through one more send.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd out{fd, POLLOUT, 0};
        if (::poll(&out, 1, static_cast<int>(left)) < 0 && errno != EINTR) return false;
    }
    return true;
}

// A connection whose request is still being read. The reading thread alone uses it, so it needs no
// lock.
struct Connection {
    int fd = -1;
    Clock::time_point deadline;
    std::string buffer;
    // Also the index of the first body byte. 0 is free to mean "not yet" because a head ends with
    // at least the four bytes of "\r\n\r\n".
    std::size_t headEnd = 0;  // 0 until the head is complete
    ParsedHead parsed;
};

// A complete request. Whoever takes it from the queue must close fd.
struct Job {
    int fd = -1;
    RequestHead head;
};

}  // namespace

struct BoundedServer::State {
    Handler handler;
    Answer busy;
    ServerLimits limits;
    int listenFd = -1;
    // run polls wake[0]; requestStop writes to wake[1] to end a poll that is waiting.
    int wake[2] = {-1, -1};
    // Nothing sets it back to false, so a run that starts after requestStop ends without serving.
    std::atomic<bool> stopping{false};

    std::mutex mutex;
    std::condition_variable ready;
    std::deque<Job> queue;    // guarded by mutex
    // Tells the workers to return once the queue is empty.
    bool workersEnd = false;  // guarded by mutex

    std::atomic<std::size_t> accepted{0}, handled{0}, timedOut{0}, tooLarge{0}, malformed{0}, busyCount{0},
        bytesRead{0};

    Clock::duration headTime() const {
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limits.headSeconds));
    }

    void refuse(Connection& c, int status) {
        (status == 408 ? timedOut : status == 400 ? malformed : status == 503 ? busyCount : tooLarge)++;
        // Runs on the reading thread, so the answer is tried once without waiting. Statuses other
        // than 408, 400 and 503 are counted as tooLarge, which fits the 413 and 431 passed here.
        sendNow(c.fd, serialize(status == 503 ? busy : plain(status)));
        ::close(c.fd);
        c.fd = -1;
    }

    // Hands a complete request to the workers, or answers 503 when the queue is full.
    void dispatch(Connection& c) {
        {
            std::lock_guard lock(mutex);
            // The head is moved out only when there is room; otherwise the connection keeps its
            // socket and refuse can still answer on it.
            if (queue.size() < limits.maxQueued) {
                c.parsed.head.body = c.buffer.substr(c.headEnd, c.parsed.bodyBytes);
                queue.push_back(Job{c.fd, std::move(c.parsed.head)});
                c.fd = -1;
            }
        }
        // Notifying and refusing both happen after the lock is released, so a woken worker does
        // not run into it and no send is made while holding it.
        if (c.fd < 0) {
            ready.notify_one();
            return;
        }
        refuse(c, 503);
    }

    // Reads what has come; may answer, hand on or close the connection (fd then -1).
    void readFrom(Connection& c) {
        char chunk[4096];
        for (;;) {
            // Never more than the head limit, or than the declared body once the head is in.
            const std::size_t limit = c.headEnd ? c.headEnd + c.parsed.bodyBytes : limits.maxHeadBytes + 1;
            // The one byte over maxHeadBytes lets the test below see an overrun: at 8192, a buffer
            // that reaches 8193 without a blank line is refused. Once the head is in, the limit
            // moves to the end of the body, and bytes already there may satisfy it without another
            // recv.
            if (c.buffer.size() >= limit) break;
            const ssize_t n = ::recv(c.fd, chunk, std::min(sizeof chunk, limit - c.buffer.size()), 0);
            if (n < 0 && errno == EINTR) continue;
            // Nothing more for now: the connection keeps its buffer and waits for the next poll.
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
            // 0 means the client closed before its request was complete; an error ends the
            // connection too. Neither gets an answer.
            if (n <= 0) {
                ::close(c.fd);
                c.fd = -1;
                return;
            }
            bytesRead += static_cast<std::size_t>(n);
            // The blank line may be split between two reads, so the search steps back three bytes.
            // With 100 bytes ending in "\r\n\r" and a "\n" arriving, it starts at 97 and finds the
            // end there.
            const std::size_t searchFrom = c.buffer.size() >= 3 ? c.buffer.size() - 3 : 0;
            c.buffer.append(chunk, static_cast<std::size_t>(n));
            if (c.headEnd) continue;
            const std::size_t end = c.buffer.find("\r\n\r\n", searchFrom);
            if (end == std::string::npos) {
                if (c.buffer.size() > limits.maxHeadBytes) return refuse(c, 431);
                continue;
            }
            c.headEnd = end + 4;
            c.parsed = parseHead(std::string_view(c.buffer).substr(0, c.headEnd));
            if (c.parsed.status) return refuse(c, c.parsed.status);
            if (c.parsed.bodyBytes > limits.maxBodyBytes) return refuse(c, 413);
        }
        if (c.headEnd && c.buffer.size() >= c.headEnd + c.parsed.bodyBytes) dispatch(c);
    }

    void acceptAll(std::vector<Connection>& connections) {
        for (;;) {
            const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) return;  // EAGAIN: none left; other errors: the next round tries again
            ++accepted;
            Connection c;
            c.fd = fd;
            // Set once and never extended, so it covers the head and the body together.
            c.deadline = Clock::now() + headTime();
            // Counts only connections still being read; those queued or with a worker have left
            // the vector.
            if (connections.size() >= limits.maxConnections) {
                refuse(c, 503);
                continue;
            }
            connections.push_back(std::move(c));
        }
    }

    void work() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex);
                ready.wait(lock, [this] { return workersEnd || !queue.empty(); });
                // The wait ended with nothing queued, so workersEnd must be set.
                if (queue.empty()) return;
                job = std::move(queue.front());
                queue.pop_front();
            }
            Answer answer;
            try {
                // Called without the lock, by several workers at once, so the handler must bear
                // concurrent calls.
                answer = handler(job.head);
            } catch (const std::exception&) { answer = plain(500); }
            ++handled;
            // The result is ignored because the socket is closed either way.
            sendAll(job.fd, serialize(answer), limits.writeSeconds);
            ::close(job.fd);
        }
    }
};

BoundedServer::BoundedServer(Handler handler, Answer busy, ServerLimits limits) : state_(std::make_unique<State>()) {
    state_->handler = std::move(handler);
    state_->busy = std::move(busy);
    state_->limits = limits;
    // With no worker, queued requests would never be taken.
    if (state_->limits.workers == 0) state_->limits.workers = 1;
    // Non-blocking at both ends: the draining loop in run stops when the pipe is empty, and
    // requestStop does not hang on a full one. A failure is kept as -1 for listen to report.
    if (::pipe2(state_->wake, O_NONBLOCK | O_CLOEXEC) != 0) state_->wake[0] = state_->wake[1] = -1;
}

// run must have returned before this, since it and its workers use the state throughout.
BoundedServer::~BoundedServer() {
    if (state_->listenFd >= 0) ::close(state_->listenFd);
    for (int fd : state_->wake)
        if (fd >= 0) ::close(fd);
}

int BoundedServer::listen(const std::string& host, int port, std::string& error) {
    State& s = *state_;
    if (s.wake[0] < 0) {
        error = "cannot make a pipe: " + std::string(std::strerror(errno));
        return -1;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    // Takes dotted IPv4 only and resolves no names: "localhost" is refused.
    if (::inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) {
        error = "not an IPv4 address: " + host;
        return -1;
    }
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int on = 1;
    socklen_t length = sizeof address;
    // The chain stops at the first failure, so errno still belongs to it when it is read, before
    // the close. getsockname writes the port really bound into address, which matters when port is
    // 0.
    if (fd < 0 || ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, SOMAXCONN) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        error = std::strerror(errno);
        if (fd >= 0) ::close(fd);
        return -1;
    }
    s.listenFd = fd;
    return ntohs(address.sin_port);
}

void BoundedServer::run() {
    State& s = *state_;
    if (s.listenFd < 0) return;
    {
        std::lock_guard lock(s.mutex);
        // An earlier run left this true, which would send the new workers home at once.
        s.workersEnd = false;
    }
    std::vector<std::thread> workers;
    for (unsigned i = 0; i < s.limits.workers; ++i) workers.emplace_back([&s] { s.work(); });

    std::vector<Connection> connections;
    std::vector<pollfd> polled;
    while (!s.stopping.load()) {
        // Rebuilt each round in a fixed order: the pipe, the listening socket, then connections[i]
        // at polled[i + 2].
        polled.assign({{s.wake[0], POLLIN, 0}, {s.listenFd, POLLIN, 0}});
        auto timeout = std::chrono::milliseconds(1000);
        const auto now = Clock::now();
        for (const Connection& c : connections) {
            polled.push_back({c.fd, POLLIN, 0});
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(c.deadline - now);
            // Shrinks the wait to the nearest deadline: 300 ms left turns 1000 into 300, and a
            // deadline already past gives 0. Rounding up keeps poll from returning just before a
            // deadline and spinning until it.
            timeout = std::clamp(left, std::chrono::milliseconds(0), timeout);
        }
        if (::poll(polled.data(), polled.size(), static_cast<int>(timeout.count())) < 0 && errno != EINTR) break;
        if (polled[0].revents) {
            char drained[64];
            while (::read(s.wake[0], drained, sizeof drained) > 0) {}
        }
        if (s.stopping.load()) break;
        // Connections first: those accepted below have nothing polled yet.
        for (std::size_t i = 0; i < connections.size(); ++i)
            if (polled[i + 2].revents) s.readFrom(connections[i]);
        // Checked after the reads, so a request completed in this round is handed on rather than
        // timed out.
        const auto later = Clock::now();
        for (Connection& c : connections)
            if (c.fd >= 0 && later >= c.deadline) s.refuse(c, 408);
        // Erased only after both loops, since removing one earlier would shift the indexes that
        // match polled.
        std::erase_if(connections, [](const Connection& c) { return c.fd < 0; });
        if (polled[1].revents) s.acceptAll(connections);
    }

    for (Connection& c : connections)
        if (c.fd >= 0) ::close(c.fd);
    {
        std::lock_guard lock(s.mutex);
        s.workersEnd = true;
        // What is queued is dropped: its clients see the connection close.
        for (const Job& job : s.queue) ::close(job.fd);
        s.queue.clear();
    }
    s.ready.notify_all();
    // A worker in the middle of a request finishes it first, so run may outlast requestStop by a
    // handler call and a write.
    for (auto& worker : workers) worker.join();
}

void BoundedServer::requestStop() {
    // The flag is set before the byte is written, so the loop woken by the byte finds it set.
    state_->stopping.store(true);
    if (state_->wake[1] >= 0) {
        const char byte = 1;
        (void)!::write(state_->wake[1], &byte, 1);
    }
}

ServerCounts BoundedServer::counts() const {
    State& s = *state_;
    // Each counter is loaded on its own, so together they need not show one single moment.
    ServerCounts counts{s.accepted.load(),  s.handled.load(),   s.timedOut.load(),  s.tooLarge.load(),
                        s.malformed.load(), s.busyCount.load(), s.bytesRead.load(), 0};
    std::lock_guard lock(s.mutex);
    counts.waiting = s.queue.size();
    return counts;
}

}  // namespace member
