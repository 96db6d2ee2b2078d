#include "engine/backend/sdl/SdlBackend.h"
#include "engine/platform/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "engine/backend/sdl/DisplayProbe.h"
#include "engine/backend/sdl/WindowShakeVibrator.h"
#include "engine/core/Engine.h"
#include "engine/media/PictureCodec.h"
#include "engine/platform/Vibrator.h"

namespace engine::sdl {
namespace {

// The backend inside a real engine, drawing a list the test owns.
class SdlBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        SdlBackendConfig config;
        config.offscreen = true;
        config.idleWaitSeconds = 0.08;
        config.drivenIdleWaitSeconds = 0.08;
        config.drawList = [this](Engine&) { return &list; };
        std::string error;
        auto made = SdlBackend::create(std::move(config), error);
        ASSERT_NE(made, nullptr) << error;
        backend = made.get();
        engine = std::make_unique<Engine>(EngineConfig{}, std::move(made));
        DrawCommand panel;
        panel.rect = {0, 0, 540, 960};
        panel.color = Color{1, 0, 0, 1};
        list.commands.push_back(panel);
        list.revision = 1;
    }

    void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    DrawList list;
    SdlBackend* backend = nullptr;
    std::unique_ptr<Engine> engine;
};

TEST_F(SdlBackendTest, UnchangedFramesAreNotDrawnAgainAndTheLoopWaits) {
    engine->runFrame();
    EXPECT_EQ(backend->framesDrawn(), 1u);
    engine->runFrame();  // drew last time: paced, not idle
    EXPECT_EQ(backend->framesDrawn(), 1u) << "same revision";
    engine->runFrame();  // nothing drawn last frame: waits for an event up to the idle timeout
    EXPECT_GE(engine->time().deltaTime(), 0.07);
    EXPECT_EQ(backend->framesDrawn(), 1u);
    list.commands[0].color = Color{0, 0, 1, 1};
    list.revision = 2;
    engine->runFrame();
    EXPECT_EQ(backend->framesDrawn(), 2u);
    // A new revision that looks the same (a bar moved by a hundredth of a pixel) is not drawn.
    list.commands[0].rect.width -= 0.01f;
    list.revision = 3;
    engine->runFrame();
    EXPECT_EQ(backend->framesDrawn(), 2u);
    list.commands[0].rect.width -= 10;
    list.revision = 4;
    engine->runFrame();
    EXPECT_EQ(backend->framesDrawn(), 3u);
    // A resize needs a new picture even though the list is the same.
    backend->setWindowSize(600, 960);
    engine->runFrame();
    EXPECT_EQ(backend->framesDrawn(), 4u);
}

TEST_F(SdlBackendTest, IdleWaitEndsEarlyOnInput) {
    engine->runFrame();
    engine->runFrame();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    push(key);
    engine->runFrame();
    EXPECT_LT(engine->time().deltaTime(), 0.05) << "an event wakes the idle loop";
    EXPECT_TRUE(engine->input().keyDown(Key::Back));
}

TEST_F(SdlBackendTest, TheRestEndsWhenWorkIsDueOrAThreadHandsSomethingOver) {
    engine->runFrame();
    engine->runFrame();
    // A frame asked for (a caret's blink) ends the rest at its time, not at the time-out.
    engine->requestFrameIn(0.02);
    engine->runFrame();
    EXPECT_GE(engine->time().deltaTime(), 0.015);
    EXPECT_LT(engine->time().deltaTime(), 0.06);
    // Work posted from another thread wakes the main thread at once and runs in that frame.
    engine->runFrame();
    bool ran = false;
    std::thread worker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        MainThreadQueue::of(*engine).post([&ran] { ran = true; });
    });
    engine->runFrame();
    worker.join();
    EXPECT_TRUE(ran);
    EXPECT_LT(engine->time().deltaTime(), 0.06) << "the post woke the rest before its time-out";
}

TEST_F(SdlBackendTest, MousePositionIsMappedThroughTheLetterbox) {
    backend->setWindowSize(1000, 960);  // 230 points of bar on each side
    EXPECT_EQ(backend->screen().width, 540);
    EXPECT_EQ(backend->screen().height, 960);
    EXPECT_EQ(backend->screen().safeArea.width, 540);
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 500;
    down.button.y = 480;
    push(down);
    engine->runFrame();
    ASSERT_EQ(engine->input().pointerEvents().size(), 1u);
    EXPECT_FLOAT_EQ(engine->input().pointerEvents()[0].x, 270);
    EXPECT_FLOAT_EQ(engine->input().pointerEvents()[0].y, 480);
    // The capture is the canvas only, not the bars.
    Picture frame = backend->captureFrame();
    EXPECT_EQ(frame.width(), 540);
    EXPECT_EQ(frame.pixel(0, 0), (Rgba8{255, 0, 0, 255}));
}

TEST_F(SdlBackendTest, TheWindowGoesAtOnceWhenTheAppHasEnded) {
    // Hidden before any teardown, so a slow sound device cannot keep a closed app on the screen.
    EXPECT_TRUE(backend->windowShown());
    backend->hideWindow();
    EXPECT_FALSE(backend->windowShown());
}

TEST_F(SdlBackendTest, QuitEventRequestsClose) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_FALSE(backend->closeRequested());
    EXPECT_EQ(engine->run(), 0) << "run ends when the window closes";
    EXPECT_TRUE(backend->closeRequested());
}

TEST_F(SdlBackendTest, ScreenshotWritesThePngOfTheFinishedFrame) {
    const auto file = std::filesystem::temp_directory_path() / ("sdl_shot_" + std::to_string(::getpid()) + ".png");
    EXPECT_FALSE(backend->screenshot(file)) << "nothing drawn yet";
    engine->runFrame();
    ASSERT_TRUE(backend->screenshot(file));
    Picture written = loadPicture(file);
    std::filesystem::remove(file);
    EXPECT_EQ(written, backend->captureFrame());
    EXPECT_EQ(written.width(), 540);
    EXPECT_EQ(written.pixel(100, 100), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(written.pixel(400, 100), (Rgba8{255, 255, 255, 255})) << "only the panel's half is red";
    EXPECT_FALSE(backend->screenshot("/nonexistent-folder/shot.png"));
}

TEST_F(SdlBackendTest, TextInputFollowsTheFocusedField) {
    EXPECT_FALSE(backend->textInputActive());
    EXPECT_FALSE(SDL_IsTextInputActive()) << "off until a field asks";
    backend->setTextInputActive(true, Rect{100, 200, 600, 80});
    EXPECT_TRUE(SDL_IsTextInputActive());
    backend->setTextInputActive(false);
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST(DisplayProbe, NoDisplayVariablesMeansNoDisplay) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::string savedDisplay = display ? display : "", savedWayland = wayland ? wayland : "";
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    EXPECT_FALSE(displayAvailable());
    // Set but with the offscreen driver forced: still no window can be shown.
    ::setenv("DISPLAY", ":12345", 1);
    EXPECT_FALSE(displayAvailable());
    if (display)
        ::setenv("DISPLAY", savedDisplay.c_str(), 1);
    else
        ::unsetenv("DISPLAY");
    if (wayland) ::setenv("WAYLAND_DISPLAY", savedWayland.c_str(), 1);
}

}  // namespace
}  // namespace engine::sdl

namespace engine::sdl {
namespace {

TEST_F(SdlBackendTest, TheWindowShakesForAVibrationAndTheFramesGoOnUntilItEnds) {
    engine->runFrame();
    engine->runFrame();
    Vibrator::install(*engine, std::make_unique<WindowShakeVibrator>(*backend));
    Vibrator::of(*engine).vibrate();
    EXPECT_EQ(Vibrator::of(*engine).count(), 1);
    EXPECT_TRUE(backend->shaking());
    // While it shakes the loop does not wait for events: the picture must move.
    engine->runFrame();
    EXPECT_LT(engine->time().deltaTime(), 0.07);
    const Uint64 end = SDL_GetTicks64() + Uint64(WindowShakeVibrator::kSeconds * 1000) + 50;
    while (SDL_GetTicks64() < end) engine->runFrame();
    engine->runFrame();
    EXPECT_FALSE(backend->shaking());
    // The drawn frame itself never moved: nothing was drawn again for the shake.
    EXPECT_EQ(backend->framesDrawn(), 1u);
}

}  // namespace
}  // namespace engine::sdl
