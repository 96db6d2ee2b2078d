// The member service's HTTP/1.1 server, made to hold under clients that are slow, many or hostile.
// One thread reads every connection's request head at once (poll), each connection with a deadline
// for its whole head, so a client that sends nothing, or a byte now and then, holds a slot and
// never a thread. A complete request goes to a bounded queue served by a few workers (each
// sign-in hashes with 64 MiB); a full queue or a full house is answered 503 at once. A request
// body over a limit is refused (413) from its declared length, before a byte of it is read;
// a body of undeclared length likewise. Every answer closes its connection: an idle kept-alive
// connection would be a slow client of its own.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace member {

struct ServerLimits {
    double headSeconds = 5.0;  // from accepting a connection to the end of its request
    std::size_t maxHeadBytes = 8 * 1024;
    std::size_t maxBodyBytes = 256 * 1024;  // a sync carries a learner's progress; the sign-in none
    std::size_t maxConnections = 512;       // being read at once; more are answered 503
    std::size_t maxQueued = 64;             // complete requests waiting for a worker; more are answered 503
    unsigned workers = 2;
    double writeSeconds = 5.0;  // for an answer to leave
};

struct RequestHead {
    std::string method;
    std::string target;         // as sent, still percent-encoded
    std::string authorization;  // the Authorization header's value, trimmed; empty when none
    std::string body;
};

struct Answer {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
};

// What the server has done so far; for tests and benchmarks.
struct ServerCounts {
    std::size_t accepted = 0;
    std::size_t handled = 0;    // requests the handler answered
    std::size_t timedOut = 0;   // heads that missed their deadline (408)
    std::size_t tooLarge = 0;   // heads over the limit (431) and bodies refused (413)
    std::size_t malformed = 0;  // 400
    std::size_t busy = 0;       // 503: the queue or the connection slots were full
    std::size_t bytesRead = 0;
    std::size_t waiting = 0;  // requests in the queue now
};

class BoundedServer {
public:
    using Handler = std::function<Answer(const RequestHead&)>;

    // `busy` is the answer for a request the server has no room for.
    BoundedServer(Handler handler, Answer busy, ServerLimits limits = {});
    ~BoundedServer();
    BoundedServer(const BoundedServer&) = delete;
    BoundedServer& operator=(const BoundedServer&) = delete;

    // Binds `host`:`port` (0: a free port) and listens; the port, or -1 with `error`.
    int listen(const std::string& host, int port, std::string& error);
    // Serves until requestStop(); the workers start and end with it.
    void run();
    // Safe from any thread and from a signal handler.
    void requestStop();

    ServerCounts counts() const;

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace member
