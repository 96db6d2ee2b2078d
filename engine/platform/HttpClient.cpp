#include "engine/platform/HttpClient.h"

#include "engine/platform/CurlLibrary.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest::State {
    std::string url;
    HttpLimits limits;
    std::atomic<bool> done{false};
    std::atomic<bool> cancelled{false};
    HttpResult result;  // written by the worker before `done`, read by the owner after it
    // Worker side only.
    CURL* easy = nullptr;
    bool overCap = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {

std::atomic<std::size_t> gPending{0};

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

long milliseconds(double seconds) { return seconds <= 0 ? 0 : static_cast<long>(seconds * 1000.0 + 0.5); }

} // namespace

struct HttpClient::Worker {
    CURLM* multi = nullptr;
    std::mutex mutex;
    std::vector<std::shared_ptr<HttpRequest::State>> incoming;   // guarded by mutex
    bool stopping = false;                                       // guarded by mutex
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
        thread.join();
        for (auto& [easy, state] : running) {
            c->multi_remove_handle(multi, easy);
            c->easy_cleanup(easy);
        }
        c->multi_cleanup(multi);
        c->global_cleanup();
    }

    void submit(std::shared_ptr<HttpRequest::State> state) {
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

    void finish(HttpRequest::State& state) {
        state.done.store(true, std::memory_order_release);
        --inFlight;
        --gPending;
    }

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
        c->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        c->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        c->easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        c->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        c->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(state->limits.connectSeconds));
        c->easy_setopt(easy, CURLOPT_TIMEOUT_MS, milliseconds(state->limits.totalSeconds));
        c->easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(state->limits.maxBodyBytes));
        c->easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        c->easy_setopt(easy, CURLOPT_USERAGENT, "vkbusiness");
        c->easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeBody);
        c->easy_setopt(easy, CURLOPT_WRITEDATA, state.get());
        c->easy_setopt(easy, CURLOPT_ERRORBUFFER, state->errorBuffer);
        if (!state->limits.caFile.empty()) c->easy_setopt(easy, CURLOPT_CAINFO, state->limits.caFile.c_str());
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
            if (result.status >= 400) result.error = "HTTP status " + std::to_string(result.status);
        } else {
            result.answered = false;
            result.body.clear();
            if (state->overCap || code == CURLE_FILESIZE_EXCEEDED)
                result.error = "the answer is larger than " + std::to_string(state->limits.maxBodyBytes) + " bytes";
            else if (state->errorBuffer[0] != '\0')
                result.error = state->errorBuffer;
            else
                result.error = c->easy_strerror(code);
        }
        c->easy_cleanup(easy);
        state->easy = nullptr;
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
            finish(*it->second);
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
                if (message->msg == CURLMSG_DONE) complete(message->easy_handle, message->data.result);
            }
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
        state_->cancelled.store(true);
        HttpClient::shared().wake();
    }
    state_.reset();
}

bool HttpRequest::done() const { return state_ && state_->done.load(std::memory_order_acquire); }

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

std::size_t HttpClient::inFlight() const { return worker_->inFlight.load(); }

std::size_t HttpClient::pending() { return gPending.load(); }

std::string addressForLog(std::string_view url) {
    const CurlLibrary* c = curlLibrary();
    if (!c) return "(address)";
    CURLU* parsed = c->url();
    std::string text(url);
    std::string shown = "(address)";
    if (parsed && c->url_set(parsed, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        c->url_get(parsed, CURLUPART_SCHEME, &scheme, 0);
        c->url_get(parsed, CURLUPART_HOST, &host, 0);
        if (scheme) shown = std::string(scheme) + "://" + (host ? host : "");
        c->free(scheme);
        c->free(host);
    }
    c->url_cleanup(parsed);
    return shown;
}

} // namespace engine
