#include "engine/platform/HttpClient.h"

#include <curl/curl.h>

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

    Worker() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
        thread = std::thread([this] { run(); });
    }

    ~Worker() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        curl_multi_wakeup(multi);
        thread.join();
        for (auto& [easy, state] : running) {
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
        }
        curl_multi_cleanup(multi);
        curl_global_cleanup();
    }

    void submit(std::shared_ptr<HttpRequest::State> state) {
        ++inFlight;
        ++gPending;
        {
            std::lock_guard lock(mutex);
            incoming.push_back(std::move(state));
        }
        curl_multi_wakeup(multi);
    }

    void wake() { curl_multi_wakeup(multi); }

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
        CURL* easy = curl_easy_init();
        if (!easy) {
            state->result.error = "the HTTP client could not make a transfer";
            finish(*state);
            return;
        }
        const char* protocols = state->limits.allowFile ? "http,https,file" : "http,https";
        curl_easy_setopt(easy, CURLOPT_URL, state->url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, protocols);
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(state->limits.connectSeconds));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, milliseconds(state->limits.totalSeconds));
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(state->limits.maxBodyBytes));
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "vkbusiness");
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, state.get());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, state->errorBuffer);
        state->easy = easy;
        running.emplace(easy, state);
        curl_multi_add_handle(multi, easy);
    }

    void complete(CURL* easy, CURLcode code) {
        auto found = running.find(easy);
        if (found == running.end()) return;
        auto state = std::move(found->second);
        running.erase(found);
        curl_multi_remove_handle(multi, easy);
        HttpResult& result = state->result;
        if (code == CURLE_OK) {
            result.answered = true;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
            if (result.status >= 400) result.error = "HTTP status " + std::to_string(result.status);
        } else {
            result.answered = false;
            result.body.clear();
            if (state->overCap || code == CURLE_FILESIZE_EXCEEDED)
                result.error = "the answer is larger than " + std::to_string(state->limits.maxBodyBytes) + " bytes";
            else if (state->errorBuffer[0] != '\0')
                result.error = state->errorBuffer;
            else
                result.error = curl_easy_strerror(code);
        }
        curl_easy_cleanup(easy);
        state->easy = nullptr;
        finish(*state);
    }

    void dropCancelled() {
        for (auto it = running.begin(); it != running.end();) {
            if (!it->second->cancelled.load()) {
                ++it;
                continue;
            }
            curl_multi_remove_handle(multi, it->first);
            curl_easy_cleanup(it->first);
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
            curl_multi_perform(multi, &active);
            while (CURLMsg* message = curl_multi_info_read(multi, &active)) {
                if (message->msg == CURLMSG_DONE) complete(message->easy_handle, message->data.result);
            }
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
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
    CURLU* parsed = curl_url();
    std::string text(url);
    std::string shown = "(address)";
    if (parsed && curl_url_set(parsed, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0);
        curl_url_get(parsed, CURLUPART_HOST, &host, 0);
        if (scheme) shown = std::string(scheme) + "://" + (host ? host : "");
        curl_free(scheme);
        curl_free(host);
    }
    curl_url_cleanup(parsed);
    return shown;
}

} // namespace engine
