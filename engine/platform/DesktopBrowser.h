// The browser of a desktop session: web addresses (http and https only) are handed to xdg-open,
// started directly (no shell reads the address). Every other scheme (file:, javascript:, a bare
// path, ...) is refused with a log line: an address from content or the network must not open
// local files or programs.
#pragma once

#include <string>
#include <string_view>

#include "engine/platform/Browser.h"

namespace engine {

class DesktopBrowser final : public Browser {
public:
    // `opener` is the program started with the address as its only argument.
    explicit DesktopBrowser(std::string opener = "xdg-open") : opener_(std::move(opener)) {}

    // http or https with a host, nothing else.
    static bool isWebAddress(std::string_view url);

protected:
    void launch(const std::string& url) override;

private:
    std::string opener_;
};

}  // namespace engine
