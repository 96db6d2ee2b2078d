// The introduction's tab labels in all six languages: one line at a readable size, or two lines at
// the full size, never two small lines and never past the pill's rounded ends.
#include <gtest/gtest.h>

#include <string>

#include "app/layouts/Scenes.h"
#include "app/layouts/Theme.h"
#include "app/state/GlobalState.h"
#include "engine/core/Node.h"
#include "engine/core/SceneTree.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/app/support/LiveApp.h"
#include "tests/support/AppStateReset.h"

namespace {

class IntroduceTabsTest : public ::testing::TestWithParam<LANGCODE> {};

// Opens the real scene in the language under test and measures the finished text layout, so a
// longer translation, another font size or a narrower pill can each make it fail.
TEST_P(IntroduceTabsTest, EveryTabLabelKeepsToOneReadableLineOrTwoFullSizeLines) {
    apptest::LiveApp app("vk_intro_tabs");
    app.expectReady();
    apptest::resetAppState();
    apptest::installShippedTables();
    apptest::setOfflineLearner();
    // Language and location are set after the reset, which could otherwise undo them, and before
    // the scene is opened.
    GlobalState::gAuth->langCode = GetParam();
    GlobalState::gProgress->Location = static_cast<int>(LOCATION::Introduce);
    registerScenes(app.engine());
    app.open(10, 5);
    engine::Node* tabs = app.canvas().find("Tabs");
    ASSERT_NE(tabs, nullptr);
    int checked = 0;
    // Three tabs with two looks each give six labels, from Tab1/BtnActive/Text to
    // Tab3/BtnInActive/Text.
    for (int t = 1; t <= 3; ++t) {
        for (const char* look : {"BtnActive", "BtnInActive"}) {
            const std::string path = "Tab" + std::to_string(t) + "/" + look + "/Text";
            auto* text = tabs->find<engine::ui::Text>(path);
            ASSERT_NE(text, nullptr) << path;
            ASSERT_FALSE(text->text().empty()) << path;
            const engine::text::TextLayout& laid = text->layout();
            const engine::Rect rect = engine::ui::RectTransform::of(text->node())->worldRect();
            const std::string what = path + " \"" + text->text() + "\" at " + std::to_string(laid.fontSizeUsed);
            if (laid.lineCount == 1)
                EXPECT_GE(laid.fontSizeUsed, 28) << what << ": one line, but too small";
            else {
                EXPECT_EQ(laid.lineCount, 2) << what;
                EXPECT_EQ(laid.fontSizeUsed, theme::fontCaption) << what << ": a second line comes at the full size";
            }
            EXPECT_FALSE(laid.wordBroken) << what;
            // Clear of the pill's rounded ends by at least the small spacing.
            const engine::Rect pill = engine::ui::RectTransform::of(*text->node().parent())->worldRect();
            // A line's x counts from the text's own rectangle, so rect.x is added before comparing
            // with the pill. Both lines of a wrapped label are checked, as either may be the wider
            // one. The half unit allows for rounding.
            for (const auto& line : laid.lines) {
                EXPECT_GE(rect.x + line.x, pill.x + theme::spaceS - 0.5f) << what;
                EXPECT_LE(rect.x + line.x + line.width, pill.right() - theme::spaceS + 0.5f) << what;
            }
            EXPECT_LE(laid.contentHeight, rect.height + 0.5f) << what;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 6);
    // The app is closed before the shared state is reset, so the open scene does not lose that
    // state while it is still running.
    app.close();
    apptest::resetAppState();
}

INSTANTIATE_TEST_SUITE_P(Languages, IntroduceTabsTest,
                         ::testing::Values(LANGCODE::KOR, LANGCODE::ENG, LANGCODE::RUS, LANGCODE::CHN, LANGCODE::IDN,
                                           LANGCODE::VNM),
                         [](const ::testing::TestParamInfo<LANGCODE>& info) {
                             // googletest accepts only letters, digits and underscores here, and
                             // each language needs a different name.
                             return std::string(memberName(info.param));
                         });

}  // namespace
