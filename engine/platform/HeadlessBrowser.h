// The browser of a machine without one: every address asked for is logged (scheme and host only:
// the rest can hold search words or credentials) and kept in order (Browser::openedUrls).
#pragma once

#include <string>

#include "engine/platform/Browser.h"

namespace engine {

class HeadlessBrowser final : public Browser {
protected:
    void launch(const std::string& url) override;
};

}  // namespace engine
