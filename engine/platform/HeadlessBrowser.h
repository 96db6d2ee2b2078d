// The browser of a machine without one: every address asked for is logged and kept in order.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/Browser.h"

namespace engine {

class HeadlessBrowser final : public Browser {
public:
    void openUrl(const std::string& url) override;
    const std::vector<std::string>& openedUrls() const { return opened_; }

private:
    std::vector<std::string> opened_;
};

} // namespace engine
