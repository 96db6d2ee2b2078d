// A real SDL backend on the offscreen driver (software renderer) with the real fonts, and a
// draw list to fill: tests draw a small screen, capture it and read pixels. The window is
// 540 x 960, so one pixel is two canvas units.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "engine/backend/sdl/FontRasterizer.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/media/Picture.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/DrawList.h"

namespace engine::sdl::testing {

inline constexpr Rgba8 kWhite{255, 255, 255, 255};

// Channels within a tolerance: blending rounds differently from one pixel path to another.
inline ::testing::AssertionResult near(Rgba8 got, Rgba8 want, int tolerance = 2) {
    auto close = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (close(got.r, want.r) && close(got.g, want.g) && close(got.b, want.b) && close(got.a, want.a))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ","
                                         << int(got.a) << ") want (" << int(want.r) << "," << int(want.g) << ","
                                         << int(want.b) << "," << int(want.a) << ")";
}

// A canvas position of a drawn frame and the colour it must show, named for the failure message.
struct PixelCase {
    const char* name;
    float x, y;
    Rgba8 want;
};

class OffscreenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        fonts_ = text::FontLibrary::open(text::FontLibrary::defaultRegularPath(), text::FontLibrary::defaultBoldPath());
    }
    static void TearDownTestSuite() { fonts_.reset(); }

    void SetUp() override {
        ASSERT_NE(fonts_, nullptr) << "Noto Sans CJK fonts are needed";
        SdlBackendConfig config;
        config.offscreen = true;
        config.rasterizer = fontRasterizer(*fonts_);
        std::string error;
        backend = SdlBackend::create(std::move(config), error);
        ASSERT_NE(backend, nullptr) << error;
        list.clearColor = Color{1, 1, 1, 1};
    }

    DrawCommand& add(DrawKind kind, Rect rect, Color color = {}) {
        DrawCommand command;
        command.kind = kind;
        command.rect = rect;
        command.color = color;
        list.commands.push_back(command);
        return list.commands.back();
    }
    void pop() { add(DrawKind::PopClip, {}); }

    // Draws the list and reads the frame back.
    Picture draw() {
        ++list.revision;
        backend->presentList(&list);
        return backend->captureFrame();
    }

    // A canvas position to the captured pixel that shows it.
    static Rgba8 at(const Picture& frame, float canvasX, float canvasY) {
        return frame.pixel(int(canvasX / 2), int(canvasY / 2));
    }

    static void expectPixels(const Picture& frame, std::initializer_list<PixelCase> cases) {
        for (const PixelCase& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_TRUE(near(at(frame, c.x, c.y), c.want));
        }
    }

    // Pixels in a canvas rectangle that differ from `background`.
    static int inkIn(const Picture& frame, Rect canvas, Rgba8 background = kWhite) {
        int count = 0;
        for (int y = int(canvas.y / 2); y < int(canvas.bottom() / 2); ++y)
            for (int x = int(canvas.x / 2); x < int(canvas.right() / 2); ++x)
                if (x >= 0 && y >= 0 && x < frame.width() && y < frame.height() && !(frame.pixel(x, y) == background))
                    ++count;
        return count;
    }
    static int inkTotal(const Picture& frame, Rgba8 background = kWhite) {
        return inkIn(frame, Rect{0, 0, 1080, 1920}, background);
    }

    static inline std::unique_ptr<text::FontLibrary> fonts_;
    std::unique_ptr<SdlBackend> backend;
    DrawList list;
};

}  // namespace engine::sdl::testing
