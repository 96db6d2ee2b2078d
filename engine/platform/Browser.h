// Opening an address in the system browser. The app asks the engine's browser; the window build
// installs the desktop browser (DesktopBrowser), and without one the headless browser only notes
// the address. Every browser keeps the addresses it was asked to open, in order, so that tests and
// the automation driver (expect-opened) can read them back whatever the backend.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;

class Browser {
public:
    virtual ~Browser() = default;
    void openUrl(const std::string& url) {
        opened_.push_back(url);
        launch(url);
    }
    const std::vector<std::string>& openedUrls() const { return opened_; }

    // The engine's browser; a HeadlessBrowser is installed on first use when none was.
    static Browser& of(Engine& engine);
    // Replaces the engine's browser; the engine owns it afterwards.
    static void install(Engine& engine, std::unique_ptr<Browser> browser);

protected:
    virtual void launch(const std::string& url) = 0;

private:
    std::vector<std::string> opened_;
};

}  // namespace engine
