#include "engine/platform/HeadlessBrowser.h"

#include "engine/core/Log.h"

namespace engine {

void HeadlessBrowser::openUrl(const std::string& url) {
    Log::info("open in browser: " + url);
    opened_.push_back(url);
}

} // namespace engine
