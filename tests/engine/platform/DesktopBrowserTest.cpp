// The desktop browser: only http and https reach the opener, and the address reaches it as one
// argument, untouched by any shell.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/DesktopBrowser.h"

namespace {

namespace fs = std::filesystem;

// Puts a small shell script in the place of the system's opener. The script leaves one file per
// call in a temporary folder, and the tests learn from those files what was really started and
// with which argument.
class DesktopBrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vk_browser_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        // The script numbers its output by the "arg" files already present, so the first call
        // writes arg0 and the next arg1. Its own name must not begin with "arg", or it would be
        // counted too. It prints without a trailing newline, which allows an exact comparison.
        opener_ = folder_ / "opener";
        // Writes its first argument, exactly, to a file named after the call count.
        std::ofstream(opener_) << "#!/bin/sh\nn=$(ls \"" << folder_.string() << "\" | grep -c '^arg')\n"
                               << "printf '%s' \"$1\" > \"" << folder_.string() << "/arg$n\"\n";
        ::chmod(opener_.c_str(), 0755);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The opener runs as a separate process, so its files may appear after openUrl has returned.
    // This polls for up to 300 * 10 ms = 3 s, then returns whatever is there; a missing call shows
    // up as a failed comparison rather than a hang.
    std::vector<std::string> arguments(std::size_t expected) {
        for (int i = 0; i < 300 && count() < expected; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::vector<std::string> out;
        for (std::size_t i = 0; i < count(); ++i) {
            std::ifstream in(folder_ / ("arg" + std::to_string(i)));
            std::stringstream text;
            text << in.rdbuf();
            out.push_back(text.str());
        }
        return out;
    }
    // The shell creates the output file before printf fills it, so an empty file is a call still
    // being written and is not counted yet. A call with an empty argument would therefore not be
    // counted either.
    std::size_t count() const {
        std::size_t n = 0;
        for (const auto& entry : fs::directory_iterator(folder_))
            if (entry.path().filename().string().rfind("arg", 0) == 0 && entry.file_size() > 0) ++n;
        return n;
    }

    fs::path folder_;
    fs::path opener_;
};

TEST_F(DesktopBrowserTest, OnlyWebAddressesAreWebAddresses) {
    struct Case {
        const char* url;
        bool web;
    };
    // The scheme must be present and is compared without regard to case. A bare host name, a path
    // or something shaped like an option, such as "-h", is not a web address.
    const Case cases[] = {
        {"https://example.org/faq", true},
        {"http://127.0.0.1:8080/a?b=c", true},
        {"HTTPS://example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"example.org", false},
        {"ftp://example.org/", false},
        {"", false},
        {"-h", false},
        {"mailto:a@example.org", false},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::DesktopBrowser::isWebAddress(c.url), c.web) << c.url;
}

TEST_F(DesktopBrowserTest, AWebAddressReachesTheOpenerAsOneUntouchedArgument) {
    engine::DesktopBrowser browser(opener_.string());
    // Holds characters that a shell would act on: a semicolon, an ampersand, command substitutions
    // and both kinds of quote. The script saves only its first argument, so an address split on
    // the way would arrive shortened.
    const std::string tricky = "https://example.org/search?q=a;touch%20x&w=$(id)`id`'\"";
    browser.openUrl(tricky);
    EXPECT_EQ(arguments(1), std::vector<std::string>{tricky});
    EXPECT_FALSE(fs::exists(folder_ / "x"));
    EXPECT_EQ(browser.openedUrls(), std::vector<std::string>{tricky});
}

TEST_F(DesktopBrowserTest, OtherSchemesAreRefusedAndLogged) {
    engine::DesktopBrowser browser(opener_.string());
    engine::Log::Capture log;
    browser.openUrl("file:///etc/passwd");
    browser.openUrl("javascript:alert(1)");
    // There is no event to wait for when nothing should start, so this gives a wrongly started
    // opener time to leave its file before the count.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(count(), 0u);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "open in browser refused"));
    // The warning must say that an address was refused without repeating its path.
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("passwd"), std::string::npos) << line.text;
}

TEST_F(DesktopBrowserTest, AMissingOpenerIsLoggedNotFatal) {
    engine::DesktopBrowser browser((folder_ / "no-such-program").string());
    engine::Log::Capture log;
    browser.openUrl("https://example.org/");
    // Checked straight after the call, so the failure to start must be logged before openUrl
    // returns.
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "cannot start"));
}

}  // namespace
