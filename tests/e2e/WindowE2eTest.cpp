// End-to-end in a real window: the program opened on an X display (a private Xvfb server that
// the test starts), driven by a script, with the screenshot read back from the window.
#include <gtest/gtest.h>

#include <cstdio>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/media/PictureCodec.h"

namespace {

namespace fs = std::filesystem;

const fs::path kBinary = fs::path(VK_BINARY_DIR) / "app" / "vkbusiness";

std::string findXvfb() {
    for (const char* candidate : {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"})
        if (fs::exists(candidate)) return candidate;
    return {};
}

// A display number no other server uses, then the server itself, stopped with the test.
class XvfbServer {
public:
    bool start(const std::string& binary) {
        for (int number = 90 + static_cast<int>(::getpid() % 500); number < 1200; number += 7) {
            if (fs::exists("/tmp/.X11-unix/X" + std::to_string(number)) ||
                fs::exists("/tmp/.X" + std::to_string(number) + "-lock"))
                continue;
            pid_ = ::fork();
            if (pid_ == 0) {
                const std::string display = ":" + std::to_string(number);
                ::execl(binary.c_str(), binary.c_str(), display.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
                        "tcp", static_cast<char*>(nullptr));
                ::_exit(127);
            }
            const auto socket = fs::path("/tmp/.X11-unix/X" + std::to_string(number));
            for (int i = 0; i < 100 && !fs::exists(socket); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (!fs::exists(socket)) return false;
            // Formatted rather than ":" + std::to_string(...), which GCC 12 misreads as an
            // overlapping copy (-Wrestrict).
            char name[16];
            std::snprintf(name, sizeof name, ":%d", number);
            display_ = name;
            return true;
        }
        return false;
    }
    ~XvfbServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace

TEST(WindowE2e, TheStartScreenOpensInAWindowAndTheScreenshotCapturesIt) {
    const std::string xvfb = findXvfb();
    if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_TRUE(fs::exists(kBinary)) << kBinary;
    XvfbServer server;
    ASSERT_TRUE(server.start(xvfb));

    std::string pattern = (fs::temp_directory_path() / "vk_window_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const fs::path shot = dir / "window.png";
    std::ofstream(dir / "script.txt") << "expect-scene 0\n"
                                         "expect-active /BtnLanguageOk true\n"
                                         "wait 0.5\n"
                                         "screenshot "
                                      << shot.string()
                                      << "\n"
                                         "quit\n";
    // The X and D-Bus client libraries keep allocations to the end of the process, which a leak
    // checker would report; our own code is leak-checked by the in-process suites.
    const std::string command = "env -u SDL_VIDEODRIVER DISPLAY=" + server.display() +
                                " SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 '" + kBinary.string() +
                                "' --storage '" + (dir / "storage").string() + "' --script '" +
                                (dir / "script.txt").string() + "' > '" + (dir / "out").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream outFile(dir / "out");
    const std::string out((std::istreambuf_iterator<char>(outFile)), {});
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;

    const engine::Picture picture = engine::loadPicture(shot);
    ASSERT_FALSE(picture.empty()) << out;
    // The default window is a 9:16 phone shape; the language dialog's white card is in the middle.
    EXPECT_EQ(picture.width() * 16, picture.height() * 9);
    const engine::Rgba8 centre = picture.pixel(picture.width() / 2, picture.height() / 2);
    // The display's pointer may rest on the card and hover it (a slight shade), so the bar sits
    // between that and the dimmed screen behind the dialog.
    EXPECT_GT(int(centre.r) + centre.g + centre.b, 3 * 210) << "the dialog card is not drawn at the centre";
    fs::remove_all(dir);
}
