/*
 * Stands in for a browser by logging a shortened address and starting nothing.
 */
#include "engine/platform/HeadlessBrowser.h"

#include "engine/core/Log.h"
#include "engine/platform/HttpClient.h"

namespace engine {

void HeadlessBrowser::launch(const std::string& url) { Log::info("open in browser: " + addressForLog(url)); }

}  // namespace engine
