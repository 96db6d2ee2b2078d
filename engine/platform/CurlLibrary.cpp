/*
 * Opens the shared libcurl at run time and looks up by name the functions the engine calls through
 * a table of pointers. The result is all or nothing: one missing function yields the empty table,
 * so callers test a single pointer instead of each entry. The outcome of the first call, good or
 * bad, stays for the rest of the run.
 */
#include "engine/platform/CurlLibrary.h"

#include <dlfcn.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

CurlLibrary load() {
    void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        Log::error(std::string("libcurl could not be loaded (Debian package libcurl4); no network: ") +
                   (why ? why : "?"));
        return {};
    }
    CurlLibrary curl;
    bool all = true;
    auto resolve = [&](const char* name, auto& slot) {
        // decltype(slot) is a reference to the function pointer type, so the reference is stripped
        // before dlsym's void* is cast to it.
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(dlsym(handle, name));
        if (!slot) {
            Log::error(std::string("libcurl has no ") + name + "; no network");
            // The lookups go on after a miss, so one run logs every missing name.
            all = false;
        }
    };
    resolve("curl_global_init", curl.global_init);
    resolve("curl_global_cleanup", curl.global_cleanup);
    resolve("curl_easy_init", curl.easy_init);
    resolve("curl_easy_setopt", curl.easy_setopt);
    resolve("curl_easy_getinfo", curl.easy_getinfo);
    resolve("curl_easy_cleanup", curl.easy_cleanup);
    resolve("curl_easy_strerror", curl.easy_strerror);
    resolve("curl_free", curl.free);
    resolve("curl_multi_init", curl.multi_init);
    resolve("curl_multi_add_handle", curl.multi_add_handle);
    resolve("curl_multi_remove_handle", curl.multi_remove_handle);
    resolve("curl_multi_perform", curl.multi_perform);
    resolve("curl_multi_info_read", curl.multi_info_read);
    resolve("curl_multi_poll", curl.multi_poll);
    resolve("curl_multi_wakeup", curl.multi_wakeup);
    resolve("curl_multi_cleanup", curl.multi_cleanup);
    resolve("curl_url", curl.url);
    resolve("curl_url_cleanup", curl.url_cleanup);
    resolve("curl_url_set", curl.url_set);
    resolve("curl_url_get", curl.url_get);
    resolve("curl_slist_append", curl.slist_append);
    resolve("curl_slist_free_all", curl.slist_free_all);
    // Kept loaded for the whole run: the transfer thread lives until the program ends.
    return all ? curl : CurlLibrary{};
}

}  // namespace

const CurlLibrary* curlLibrary() {
    static const CurlLibrary curl = load();
    // load() returns either a full table or an empty one, so easy_init stands for all the entries.
    return curl.easy_init ? &curl : nullptr;
}

}  // namespace engine
