// HTTP GETs and POSTs in the background: one worker thread drives every transfer of the process through
// libcurl's multi interface, so a hundred requests in flight cost one thread and the main thread
// only ever looks at a finished flag. A request is released when its HttpRequest goes: a transfer
// still running is cancelled and its result never read.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Bounds and rules of one transfer: a server that accepts and never answers, or sends without
// end, must not keep a request (and the screen waiting for it) forever.
struct HttpLimits {
    double connectSeconds = 10.0;
    double totalSeconds = 30.0;
    std::size_t maxBodyBytes = 8u * 1024 * 1024;
    // Local file addresses (file://) are allowed besides http and https.
    bool allowFile = false;
    // A PEM file of the authorities trusted for https instead of the system's (a deployment whose
    // service has a certificate of its own authority); empty: the system's.
    std::string caFile;
    // A redirect is an answer like any other unless this is set; then at most five are followed,
    // to http and https addresses only.
    bool followRedirects = false;
    // For addresses that carry credentials: every address contacted must be https, or plain http
    // to this machine (its host a loopback name or address, and the peer actually connected to a
    // loopback address). Anything else ends the transfer before a byte of the request is sent.
    bool encryptedUnlessLoopback = false;
};

struct HttpResult {
    // An answer came back from the server (any status); false for connection-level failures,
    // time-outs, a refused scheme and a body over the cap.
    bool answered = false;
    long status = 0;  // the HTTP status; 0 for file addresses and failures
    std::string body;
    std::string error;  // why it failed, or for an error status its reason; never the address
};

class HttpClient;

class HttpRequest {
public:
    HttpRequest() = default;
    HttpRequest(HttpRequest&&) noexcept;
    HttpRequest& operator=(HttpRequest&&) noexcept;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;
    ~HttpRequest();  // cancels a transfer still in flight

    bool valid() const { return static_cast<bool>(state_); }
    // Safe to call from the main thread every frame; a cheap atomic read.
    bool done() const;
    // Only once done(); the body may be moved out.
    HttpResult& result();

    struct State;

private:
    friend class HttpClient;
    explicit HttpRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}
    void cancel();
    std::shared_ptr<State> state_;
};

class HttpClient {
public:
    // The process's client; its worker starts on first use and is joined at exit.
    static HttpClient& shared();

    HttpRequest get(std::string url, const HttpLimits& limits);
    // A POST of `body` (sent as `contentType`) with extra header lines ("Name: value"); the header
    // lines are never logged (they can carry a session's key).
    HttpRequest post(std::string url, std::string body, std::string contentType, std::vector<std::string> headers,
                     const HttpLimits& limits);

    // Transfers queued or running; for tests and benchmarks.
    std::size_t inFlight() const;
    // The same without starting the client: 0 when it was never used.
    static std::size_t pending();

    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    struct Worker;

private:
    friend class HttpRequest;
    HttpClient();
    void wake();
    std::unique_ptr<Worker> worker_;
};

// https, or http to a loopback host (127.0.0.0/8, [::1], localhost); false for anything else,
// including text that is not an address.
bool isHttpsOrLoopback(std::string_view url);

// "scheme://host" of an address, for log lines: the path, query, user name, password and port
// can hold credentials or search words and are left out. "(address)" when it does not parse.
std::string addressForLog(std::string_view url);

}  // namespace engine
