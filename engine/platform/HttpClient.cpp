/*
 * Runs HTTP transfers on one worker thread, with one curl multi handle, while callers hold a
 * request they can poll or cancel. get() and post() fill a shared state and queue it; the worker
 * starts it, drives it and fills in the result, then sets `done`, after which the owner may read
 * it. The state is shared by both sides, so an owner can let go while the worker still uses it.
 * Cancelling only sets a flag and wakes the worker, which does the curl clean-up itself. Requests
 * limited to encrypted or loopback addresses are checked again once each connection stands.
 */
#include "engine/platform/HttpClient.h"

#include "engine/core/MainThreadWake.h"
#include "engine/platform/CurlLibrary.h"

#include <arpa/inet.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// Shared by the HttpRequest and the worker. The caller fills in the request fields before submit()
// and leaves them alone afterwards; curl holds raw pointers into this object, so it must outlive
// its easy handle.
struct HttpRequest::State {
    std::string url;
    HttpLimits limits;
    bool post = false;
    std::string postBody;
    std::vector<std::string> headers;
    std::atomic<bool> done{false};
    std::atomic<bool> cancelled{false};
    HttpResult result;  // written by the worker before `done`, read by the owner after it
    // Worker side only.
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    // Set by writeBody, because curl reports the stop only as a write error.
    bool overCap = false;
    std::string refused;  // scheme and host of an address the check before sending refused
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {

std::atomic<std::size_t> gPending{0};

// curl may call this many times per answer, and a return value short of the byte count ends the
// transfer. With a limit of 10 bytes and 8 held, 2 more are accepted and 3 are refused whole.
std::size_t writeBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& state = *static_cast<HttpRequest::State*>(user);
    const std::size_t bytes = size * count;
    if (state.result.body.size() + bytes > state.limits.maxBodyBytes) {
        state.overCap = true;
        return 0;  // ends the transfer with a write error
    }
    state.result.body.append(data, bytes);
    return bytes;
}

bool isLoopbackPeer(const char* ip) {
    if (!ip) return false;
    in_addr v4{};
    if (::inet_pton(AF_INET, ip, &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (::inet_pton(AF_INET6, ip, &v6) != 1) return false;
    if (IN6_IS_ADDR_LOOPBACK(&v6)) return true;
    return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
}

// The scheme and host of an address as libcurl reads it; false when it does not parse.
bool schemeAndHost(std::string_view url, std::string& scheme, std::string& host) {
    const CurlLibrary* c = curlLibrary();
    if (!c) return false;
    CURLU* parsed = c->url();
    if (!parsed) return false;
    const std::string text(url);
    bool ok = false;
    if (c->url_set(parsed, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK) {
        char* s = nullptr;
        char* h = nullptr;
        c->url_get(parsed, CURLUPART_SCHEME, &s, 0);
        c->url_get(parsed, CURLUPART_HOST, &h, 0);
        scheme = s ? s : "";
        host = h ? h : "";
        ok = s != nullptr;
        c->free(s);
        c->free(h);
    }
    c->url_cleanup(parsed);
    return ok;
}

// Runs once a connection stands and before the request goes out, for the first address and for
// every address a redirect leads to: the only point where both the address and the peer are known.
int checkBeforeSending(void* user, char* peerIp, char*, int, int) {
    auto& state = *static_cast<HttpRequest::State*>(user);
    const CurlLibrary* c = curlLibrary();
    char* effective = nullptr;
    if (c && state.easy) c->easy_getinfo(state.easy, CURLINFO_EFFECTIVE_URL, &effective);
    std::string scheme, host;
    // A plain http name such as localhost passes the text check, but where it really leads is
    // known only from peerIp, so both must agree. For https the peer may be anywhere.
    const bool allowed = effective && isHttpsOrLoopback(effective) && schemeAndHost(effective, scheme, host) &&
                         (scheme == "https" || isLoopbackPeer(peerIp));
    if (allowed) return CURL_PREREQFUNC_OK;
    state.refused = effective ? addressForLog(effective) : "(address)";
    return CURL_PREREQFUNC_ABORT;
}

long milliseconds(double seconds) { return seconds <= 0 ? 0 : static_cast<long>(seconds * 1000.0 + 0.5); }

}  // namespace

// Owns the thread, the multi handle and the running transfers. Other threads reach it only through
// the locked queue, the atomic counters and curl_multi_wakeup, which curl allows from any thread.
struct HttpClient::Worker {
    CURLM* multi = nullptr;
    std::mutex mutex;
    std::vector<std::shared_ptr<HttpRequest::State>> incoming;  // guarded by mutex
    bool stopping = false;                                      // guarded by mutex
    std::atomic<std::size_t> inFlight{0};
    // Worker side only: the running transfers by easy handle.
    std::unordered_map<CURL*, std::shared_ptr<HttpRequest::State>> running;
    std::thread thread;

    // Null when libcurl cannot be loaded: every request then ends at once as unreachable.
    const CurlLibrary* c = curlLibrary();

    Worker() {
        if (!c) return;
        c->global_init(CURL_GLOBAL_DEFAULT);
        multi = c->multi_init();
        thread = std::thread([this] { run(); });
    }

    ~Worker() {
        if (!c) return;
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        c->multi_wakeup(multi);
        // `running` has no lock, so it is touched here only after the thread has ended.
        thread.join();
        for (auto& [easy, state] : running) {
            c->multi_remove_handle(multi, easy);
            c->easy_cleanup(easy);
            freeHeaders(*state);
        }
        c->multi_cleanup(multi);
        c->global_cleanup();
    }

    void submit(std::shared_ptr<HttpRequest::State> state) {
        // Counted before queueing: the worker could finish the request at once, and the unsigned
        // counters would wrap below zero.
        ++inFlight;
        ++gPending;
        {
            std::lock_guard lock(mutex);
            incoming.push_back(std::move(state));
        }
        if (!c) {
            drainWithoutLibrary();
            return;
        }
        c->multi_wakeup(multi);
    }

    void wake() {
        if (c) c->multi_wakeup(multi);
    }

    // Without the library nothing can be fetched: each request ends as unreachable.
    void drainWithoutLibrary() {
        std::vector<std::shared_ptr<HttpRequest::State>> failed;
        {
            std::lock_guard lock(mutex);
            failed.swap(incoming);
        }
        for (auto& state : failed) {
            state->result.error = "the network library (libcurl) is not available";
            finish(*state);
        }
    }

    void freeHeaders(HttpRequest::State& state) {
        if (state.headerList) c->slist_free_all(state.headerList);
        state.headerList = nullptr;
    }

    void finish(HttpRequest::State& state) {
        // Publishes the result: the release store pairs with the acquire load in done(), so the
        // result fields must be written before it.
        state.done.store(true, std::memory_order_release);
        --inFlight;
        --gPending;
        // The screen that waits for this answer looks at it in its next frame.
        wakeMainThread();
    }

    // Turns a queued state into a running transfer, or finishes it on the spot when it was
    // cancelled or cannot be set up. Nothing enters `running` until the options are set.
    void begin(const std::shared_ptr<HttpRequest::State>& state) {
        if (state->cancelled.load()) {
            finish(*state);
            return;
        }
        CURL* easy = c->easy_init();
        if (!easy) {
            state->result.error = "the HTTP client could not make a transfer";
            finish(*state);
            return;
        }
        const char* protocols = state->limits.allowFile ? "http,https,file" : "http,https";
        c->easy_setopt(easy, CURLOPT_URL, state->url.c_str());
        c->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, protocols);
        if (state->limits.followRedirects) {
            // allowFile covers just the address asked for; a redirect cannot lead to a file.
            c->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
            c->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
            c->easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        } else {
            c->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        }
        if (state->limits.encryptedUnlessLoopback &&
            (c->easy_setopt(easy, CURLOPT_PREREQFUNCTION, checkBeforeSending) != CURLE_OK ||
             c->easy_setopt(easy, CURLOPT_PREREQDATA, state.get()) != CURLE_OK)) {
            // Without the check the rule cannot hold: nothing is sent.
            c->easy_cleanup(easy);
            state->result.error = "this libcurl cannot check where a request goes (7.80 or newer is needed)";
            finish(*state);
            return;
        }
        c->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        c->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(state->limits.connectSeconds));
        c->easy_setopt(easy, CURLOPT_TIMEOUT_MS, milliseconds(state->limits.totalSeconds));
        // Stops early when the server announces a larger size; writeBody catches bodies whose size
        // is not announced or that grow when decoded.
        c->easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(state->limits.maxBodyBytes));
        c->easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        c->easy_setopt(easy, CURLOPT_USERAGENT, "vkbusiness");
        c->easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeBody);
        c->easy_setopt(easy, CURLOPT_WRITEDATA, state.get());
        c->easy_setopt(easy, CURLOPT_ERRORBUFFER, state->errorBuffer);
        if (!state->limits.caFile.empty()) c->easy_setopt(easy, CURLOPT_CAINFO, state->limits.caFile.c_str());
        if (state->post) {
            c->easy_setopt(easy, CURLOPT_POST, 1L);
            c->easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(state->postBody.size()));
            // curl does not copy the body, so postBody must stay unchanged until the transfer
            // ends.
            c->easy_setopt(easy, CURLOPT_POSTFIELDS, state->postBody.data());
        }
        for (const std::string& line : state->headers) {
            if (curl_slist* longer = c->slist_append(state->headerList, line.c_str())) state->headerList = longer;
        }
        if (state->headerList) c->easy_setopt(easy, CURLOPT_HTTPHEADER, state->headerList);
        state->easy = easy;
        running.emplace(easy, state);
        c->multi_add_handle(multi, easy);
    }

    void complete(CURL* easy, CURLcode code) {
        auto found = running.find(easy);
        if (found == running.end()) return;
        auto state = std::move(found->second);
        running.erase(found);
        c->multi_remove_handle(multi, easy);
        HttpResult& result = state->result;
        if (code == CURLE_OK) {
            result.answered = true;
            c->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
            // An error status is still an answer: `answered` stays true and the body is kept.
            if (result.status >= 400) result.error = "HTTP status " + std::to_string(result.status);
        } else {
            result.answered = false;
            result.body.clear();
            // The refusal and the size limit come first because curl's own text would only name an
            // aborted callback or a write error.
            if (!state->refused.empty())
                result.error = "refused: " + state->refused + " is neither https nor on this machine; nothing was sent";
            else if (state->overCap || code == CURLE_FILESIZE_EXCEEDED)
                result.error = "the answer is larger than " + std::to_string(state->limits.maxBodyBytes) + " bytes";
            else if (state->errorBuffer[0] != '\0')
                result.error = state->errorBuffer;
            else
                result.error = c->easy_strerror(code);
        }
        c->easy_cleanup(easy);
        state->easy = nullptr;
        freeHeaders(*state);
        finish(*state);
    }

    void dropCancelled() {
        for (auto it = running.begin(); it != running.end();) {
            if (!it->second->cancelled.load()) {
                ++it;
                continue;
            }
            c->multi_remove_handle(multi, it->first);
            c->easy_cleanup(it->first);
            it->second->easy = nullptr;
            freeHeaders(*it->second);
            finish(*it->second);
            // Erased last: the map may hold the final reference, as the owner lets go when it
            // cancels.
            it = running.erase(it);
        }
    }

    void run() {
        for (;;) {
            std::vector<std::shared_ptr<HttpRequest::State>> batch;
            {
                std::lock_guard lock(mutex);
                if (stopping) return;
                batch.swap(incoming);
            }
            for (auto& state : batch) begin(state);
            dropCancelled();
            int active = 0;
            c->multi_perform(multi, &active);
            while (CURLMsg* message = c->multi_info_read(multi, &active)) {
                // The message is invalid once its handle is removed, so its handle and code are
                // passed by value.
                if (message->msg == CURLMSG_DONE) complete(message->easy_handle, message->data.result);
            }
            // Sleeps until a socket is ready, a timeout nears, a wakeup comes or a second passes.
            // A wakeup sent before the poll begins makes it return at once, so a request queued
            // after the swap is not left waiting.
            c->multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
    }
};

HttpRequest::HttpRequest(HttpRequest&& other) noexcept : state_(std::move(other.state_)) {}

HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
    if (this != &other) {
        cancel();
        state_ = std::move(other.state_);
    }
    return *this;
}

HttpRequest::~HttpRequest() { cancel(); }

void HttpRequest::cancel() {
    if (!state_) return;
    if (!state_->done.load(std::memory_order_acquire)) {
        // The flag is set before the wake-up, so the woken worker sees it. A finished request
        // needs neither.
        state_->cancelled.store(true);
        HttpClient::shared().wake();
    }
    state_.reset();
}

bool HttpRequest::done() const { return state_ && state_->done.load(std::memory_order_acquire); }

// Call it only once done() is true: before that the worker may be writing, and an empty request
// has no state.
HttpResult& HttpRequest::result() { return state_->result; }

HttpClient::HttpClient() : worker_(std::make_unique<Worker>()) {}

HttpClient::~HttpClient() = default;

void HttpClient::wake() { worker_->wake(); }

HttpClient& HttpClient::shared() {
    static HttpClient client;
    return client;
}

HttpRequest HttpClient::get(std::string url, const HttpLimits& limits) {
    auto state = std::make_shared<HttpRequest::State>();
    state->url = std::move(url);
    state->limits = limits;
    HttpRequest request(state);
    worker_->submit(std::move(state));
    return request;
}

HttpRequest HttpClient::post(std::string url, std::string body, std::string contentType,
                             std::vector<std::string> headers, const HttpLimits& limits) {
    auto state = std::make_shared<HttpRequest::State>();
    state->url = std::move(url);
    state->limits = limits;
    state->post = true;
    state->postBody = std::move(body);
    state->headers = std::move(headers);
    state->headers.push_back("Content-Type: " + contentType);
    // libcurl would otherwise wait for a "100 Continue" before sending a larger body.
    state->headers.emplace_back("Expect:");
    HttpRequest request(state);
    worker_->submit(std::move(state));
    return request;
}

std::size_t HttpClient::inFlight() const { return worker_->inFlight.load(); }

std::size_t HttpClient::pending() { return gPending.load(); }

// Judges by the text alone, with no name lookup; any https host passes, plain http just for this
// machine. libcurl gives an IPv6 host with its brackets.
bool isHttpsOrLoopback(std::string_view url) {
    std::string scheme, host;
    if (!schemeAndHost(url, scheme, host) || host.empty()) return false;
    if (scheme == "https") return true;
    if (scheme != "http") return false;
    in_addr v4{};
    return host == "localhost" || host == "[::1]" ||
           (::inet_pton(AF_INET, host.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127);
}

// Leaves out path, query, user name, password and port; an address that cannot be parsed gives a
// fixed word instead of being echoed.
std::string addressForLog(std::string_view url) {
    std::string scheme, host;
    if (!schemeAndHost(url, scheme, host)) return "(address)";
    return scheme + "://" + host;
}

}  // namespace engine
