// The driver with the window backend (SDL's offscreen driver): its input reaches the UI through
// the Input stage instead of the headless queue, and screenshots are real pictures.
#include "app/driver/ScriptDriver.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <sstream>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/SceneTree.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInstall.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/UiRenderer.h"

#if VK_HAVE_SDL
#include "engine/backend/sdl/SdlBackend.h"

namespace {

namespace ui = engine::ui;

class ScriptDriverWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        fonts_ = engine::text::FontLibrary::open(engine::text::FontLibrary::defaultRegularPath(),
                                                 engine::text::FontLibrary::defaultBoldPath());
        ASSERT_NE(fonts_, nullptr);
        engine::sdl::SdlBackendConfig config;
        config.offscreen = true;
        config.drawList = [](engine::Engine& e) -> const engine::DrawList* {
            auto* renderer = e.findService<ui::UiRenderer>();
            return renderer ? &renderer->drawList() : nullptr;
        };
        std::string error;
        auto backend = engine::sdl::SdlBackend::create(std::move(config), error);
        ASSERT_NE(backend, nullptr) << error;
        sdl_ = backend.get();
        engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{VK_DATA_DIR}, std::move(backend));
    }

    void buildScene() {
        engine_->scenes().registerScene(0, "Start", [this](engine::Engine& e) {
            engine::Node& canvas = ui::createCanvas(e, "Canvas");
            engine::Node& button = ui::createUiNode(canvas, "BtnOk");
            ui::RectTransform::of(button)->setSizeDelta({400, 200});
            button.addComponent<ui::Image>().setColor(engine::Color{1, 0, 0, 1});
            button.addComponent<ui::Button>().onClick().addListener([this] { ++clicks_; });
        });
        engine_->scenes().loadScene(0);
        engine_->runFrame();
    }

    std::unique_ptr<engine::text::FontLibrary> fonts_;
    engine::sdl::SdlBackend* sdl_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
    int clicks_ = 0;
};

TEST_F(ScriptDriverWindowTest, TapAndScreenshotThroughTheWindowBackend) {
    std::ostringstream out, err;
    DriverReport report(out, err, "window.txt");
    DriverSettings settings;
    const auto shot =
        std::filesystem::temp_directory_path() / ("vk_driver_shot_" + std::to_string(::getpid()) + ".png");
    settings.screenshot = [this](const std::filesystem::path& file) {
        return sdl_->screenshot(file) ? std::string() : std::string("failed");
    };
    ScriptDriver driver(*engine_, settings, report);
    ui::install(*engine_, *fonts_);
    buildScene();

    std::istringstream script("tap Canvas/BtnOk\ntap /BtnOk\nscreenshot " + shot.string() + "\n");
    EXPECT_EQ(driver.run(script), 0) << err.str();
    EXPECT_EQ(clicks_, 2);
    ASSERT_TRUE(std::filesystem::exists(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 100u);
    std::filesystem::remove(shot);
}

// Input goes in through the engine's own injection, after the backend's events and before any
// reader of the frame, so the order of making driver and UI no longer matters: each tap is one
// click, in the frames it was meant for.
TEST_F(ScriptDriverWindowTest, ADriverMadeAfterTheUiTapsAsWell) {
    ui::install(*engine_, *fonts_);
    buildScene();
    std::ostringstream out, err;
    DriverReport report(out, err, "window.txt");
    ScriptDriver driver(*engine_, DriverSettings{}, report);
    std::istringstream script("tap Canvas/BtnOk\ntap /BtnOk\n");
    EXPECT_EQ(driver.run(script), 0) << err.str();
    EXPECT_EQ(clicks_, 2);
}

}  // namespace
#endif
