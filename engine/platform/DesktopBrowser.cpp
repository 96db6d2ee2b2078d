#include "engine/platform/DesktopBrowser.h"

#include <spawn.h>
#include <sys/wait.h>
#include "engine/platform/CurlLibrary.h"

#include <cstring>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/HttpClient.h"

extern char** environ;

namespace engine {

bool DesktopBrowser::isWebAddress(std::string_view url) {
    const engine::CurlLibrary* c = engine::curlLibrary();
    if (!c) return {};
    CURLU* parsed = c->url();
    if (!parsed) return false;
    const std::string text(url);
    bool web = false;
    // Without CURLU_NON_SUPPORT_SCHEME curl refuses schemes it does not know; it must still name
    // a scheme itself (no guessing of "http://" for a bare host).
    if (c->url_set(parsed, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        c->url_get(parsed, CURLUPART_SCHEME, &scheme, 0);
        c->url_get(parsed, CURLUPART_HOST, &host, 0);
        web = scheme && host && *host && (std::strcmp(scheme, "http") == 0 || std::strcmp(scheme, "https") == 0);
        c->free(scheme);
        c->free(host);
    }
    c->url_cleanup(parsed);
    return web;
}

void DesktopBrowser::launch(const std::string& url) {
    const std::string shown = addressForLog(url);
    if (!isWebAddress(url)) {
        Log::warning("open in browser refused: not an http or https address (" + shown + ")");
        return;
    }
    std::string program = opener_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int failed = ::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    if (failed != 0) {
        Log::warning("open in browser: cannot start " + opener_ + ": " + std::strerror(failed));
        return;
    }
    Log::info("open in browser: " + shown);
    // The opener returns quickly; its exit is collected off the main thread so it leaves no zombie.
    std::thread([child] {
        int status = 0;
        ::waitpid(child, &status, 0);
    }).detach();
}

}  // namespace engine
