// A live engine on the headless backend with the UI installed on the real fonts, a canvas on the
// 1080 x 1920 reference screen, and helpers to build nodes quickly.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInstall.h"
#include "engine/ui/UiNode.h"

namespace engine::ui::test {

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        auto backend = std::make_unique<HeadlessBackend>();
        backend_ = backend.get();
        engine_ = std::make_unique<Engine>(EngineConfig{VK_DATA_DIR}, std::move(backend));
        if (fonts()) install(*engine_, *fonts());
    }

    void SetUp() override {
        ASSERT_NE(fonts(), nullptr) << "Noto Sans CJK must be installed";
        canvas_ = &createCanvas(*engine_);
    }

    static text::FontLibrary* fonts() {
        static std::unique_ptr<text::FontLibrary> library =
            text::FontLibrary::open(text::FontLibrary::defaultRegularPath(), text::FontLibrary::defaultBoldPath());
        return library.get();
    }

    Engine& engine() { return *engine_; }
    HeadlessBackend& backend() { return *backend_; }
    Node& canvas() { return *canvas_; }

    // A child with a rectangle at the given anchors, pivot, position and size difference.
    Node& node(Node& parent, std::string name, Vector2 anchorMin = {0.5f, 0.5f}, Vector2 anchorMax = {0.5f, 0.5f},
               Vector2 sizeDelta = {100, 100}, Vector2 anchoredPosition = {0, 0}, Vector2 pivot = {0.5f, 0.5f}) {
        Node& n = createUiNode(parent, std::move(name));
        RectTransform& r = rect(n);
        r.setAnchors(anchorMin, anchorMax);
        r.setPivot(pivot);
        r.setSizeDelta(sizeDelta);
        r.setAnchoredPosition(anchoredPosition);
        return n;
    }

    static RectTransform& rect(Node& n) { return *RectTransform::of(n); }
    static Rect world(Node& n) { return RectTransform::of(n)->worldRect(); }

    std::unique_ptr<Engine> engine_;
    HeadlessBackend* backend_ = nullptr;
    Node* canvas_ = nullptr;
};

// Rectangles compared to a hundredth of a unit (layout math is in floats).
inline void expectRect(const Rect& actual, const Rect& expected, const std::string& what = {}) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

}  // namespace engine::ui::test
