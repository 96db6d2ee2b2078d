// Input fields start the platform's text input when they gain the focus and stop it when they lose
// it, however that happens (a tap, code, Return, Back, a tap elsewhere, the field going away), and
// tell the backend where the field is in canvas units so the input method can open next to it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiInstall.h"
#include "engine/ui/UiNode.h"

namespace engine::ui::test {
namespace {

// The headless backend that also notes every text input call.
class RecordingBackend : public HeadlessBackend {
public:
    struct Call {
        bool active;
        Rect caret;
    };
    void setTextInputActive(bool active, Rect caret) override { calls.push_back({active, caret}); }
    std::vector<Call> calls;
};

class TextInputBackendTest : public ::testing::Test {
public:
    void SetUp() override {
        fonts_ = text::FontLibrary::open(text::FontLibrary::defaultRegularPath(), text::FontLibrary::defaultBoldPath());
        ASSERT_NE(fonts_, nullptr) << "Noto Sans CJK must be installed";
        auto backend = std::make_unique<RecordingBackend>();
        backend_ = backend.get();
        engine_ = std::make_unique<Engine>(EngineConfig{VK_DATA_DIR}, std::move(backend));
        install(*engine_, *fonts_);
        canvas_ = &createCanvas(*engine_);
        id_ = &field("UserIdField", 300);
        pw_ = &field("UserPWField", 100);
        engine_->runFrame();
    }

    // 600 x 100, centred horizontally, `y` up from the centre of the 1080 x 1920 canvas.
    InputField& field(std::string name, float y) {
        Node& n = createUiNode(*canvas_, std::move(name));
        auto& rt = *RectTransform::of(n);
        rt.setSizeDelta({600, 100});
        rt.setAnchoredPosition({0, y});
        n.addComponent<Image>();
        Node& textNode = createUiNode(n, "Text");
        RectTransform::of(textNode)->stretchToParent();
        auto& f = n.addComponent<InputField>();
        f.setTextComponent(&textNode.addComponent<Text>());
        return f;
    }

    // The calls since the last look, as "+" (started) and "-" (stopped).
    std::string calls() {
        std::string out;
        for (const auto& c : backend_->calls) out += c.active ? '+' : '-';
        backend_->calls.clear();
        return out;
    }

    std::unique_ptr<text::FontLibrary> fonts_;
    std::unique_ptr<Engine> engine_;
    RecordingBackend* backend_ = nullptr;
    Node* canvas_ = nullptr;
    InputField *id_ = nullptr, *pw_ = nullptr;
};

TEST_F(TextInputBackendTest, FocusStartsTextInputAtTheFieldInCanvasUnits) {
    ASSERT_TRUE(tap(*engine_, id_->node()));
    ASSERT_EQ(backend_->calls.size(), 1u);
    const auto& call = backend_->calls[0];
    EXPECT_TRUE(call.active);
    // Centred: (1080 - 600) / 2 across; 300 above the middle of 1920, 100 high.
    EXPECT_FLOAT_EQ(call.caret.x, 240);
    EXPECT_FLOAT_EQ(call.caret.y, 960 - 300 - 50);
    EXPECT_FLOAT_EQ(call.caret.width, 600);
    EXPECT_FLOAT_EQ(call.caret.height, 100);
    id_->activateInputField();  // already focused: nothing new
    engine_->runFrame();
    EXPECT_EQ(calls(), "+");
}

TEST_F(TextInputBackendTest, EveryWayOfLosingTheFocusStopsTextInput) {
    struct Case {
        const char* what;
        void (*focus)(TextInputBackendTest&);
        void (*end)(TextInputBackendTest&);
        const char* expected;
    };
    const Case cases[] = {
        {"Return", [](TextInputBackendTest& t) { t.id_->select(); },
         [](TextInputBackendTest& t) { t.backend_->queueKey(Key::Return); }, "+-"},
        {"Back puts the keyboard away", [](TextInputBackendTest& t) { t.id_->activateInputField(); },
         [](TextInputBackendTest& t) { t.backend_->queueKey(Key::Back); }, "+-"},
        {"deactivated from code", [](TextInputBackendTest& t) { t.id_->activateInputField(); },
         [](TextInputBackendTest& t) { t.id_->deactivateInputField(); }, "+-"},
        {"tap elsewhere", [](TextInputBackendTest& t) { tap(*t.engine_, t.id_->node()); },
         [](TextInputBackendTest& t) { tap(*t.engine_, *t.canvas_); }, "+-"},
        // The other field takes the focus: the first stops, the second starts.
        {"tap on the other field", [](TextInputBackendTest& t) { tap(*t.engine_, t.id_->node()); },
         [](TextInputBackendTest& t) { tap(*t.engine_, t.pw_->node()); }, "+-+"},
        {"field hidden", [](TextInputBackendTest& t) { t.id_->activateInputField(); },
         [](TextInputBackendTest& t) { t.id_->node().setActive(false); }, "+-"},
    };
    for (const Case& c : cases) {
        c.focus(*this);
        engine_->runFrame();
        c.end(*this);
        engine_->runFrame();
        EXPECT_EQ(calls(), c.expected) << c.what;
        // Back to no focus and both fields shown for the next case.
        id_->node().setActive(true);
        pw_->deactivateInputField();
        id_->deactivateInputField();
        engine_->runFrame();
        calls();
    }
}

TEST_F(TextInputBackendTest, DestroyingTheFocusedFieldStopsTextInput) {
    pw_->activateInputField();
    pw_->node().destroy();
    engine_->runFrame();
    EXPECT_EQ(calls(), "+-");
}

}  // namespace
}  // namespace engine::ui::test
