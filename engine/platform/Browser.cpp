/*
 * Gives each engine one browser, held in a service seat that lookup or install adds on first need,
 * with a headless one filled in when the seat is empty.
 */
#include "engine/platform/Browser.h"

#include "engine/core/Engine.h"
#include "engine/platform/HeadlessBrowser.h"

namespace engine {

namespace {

// Keeps the engine's browser for as long as the engine lives.
class BrowserSeat final : public Service {
public:
    std::unique_ptr<Browser> browser;
};

}  // namespace

Browser& Browser::of(Engine& engine) {
    auto* seat = engine.findService<BrowserSeat>();
    if (!seat) seat = &engine.addService<BrowserSeat>();
    if (!seat->browser) seat->browser = std::make_unique<HeadlessBrowser>();
    return *seat->browser;
}

void Browser::install(Engine& engine, std::unique_ptr<Browser> browser) {
    auto* seat = engine.findService<BrowserSeat>();
    if (!seat) seat = &engine.addService<BrowserSeat>();
    // Destroys the browser held before, along with its list of opened addresses.
    seat->browser = std::move(browser);
}

}  // namespace engine
