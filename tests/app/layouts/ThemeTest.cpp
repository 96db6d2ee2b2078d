// The palette's colour pairs must stay readable: every text colour on the backgrounds it is used
// on reaches the WCAG contrast for its size, computed with the same formula the app uses.
#include "app/layouts/Theme.h"
#include "engine/ui/UiStyle.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Known values from the WCAG definition, so that a wrong formula cannot pass the pairs below.
TEST(ThemeTest, ContrastRatioMatchesTheWcagDefinition) {
    struct Case {
        engine::Color a, b;
        float ratio;
    };
    const std::vector<Case> cases{
        {theme::hex(0x000000), theme::hex(0xFFFFFF), 21.0f}, {theme::hex(0xFFFFFF), theme::hex(0x000000), 21.0f},
        {theme::hex(0x777777), theme::hex(0xFFFFFF), 4.48f}, {theme::hex(0x2A96FF), theme::hex(0xFFFFFF), 3.04f},
        {theme::hex(0x336699), theme::hex(0x336699), 1.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(theme::contrastRatio(c.a, c.b), c.ratio, 0.01f);
}

TEST(ThemeTest, TextColoursAreReadableOnTheirBackgrounds) {
    // 4.5:1 for body text; 3:1 for bold or large text (buttons at fontButton, highlighted words).
    struct Pair {
        const char* name;
        engine::Color text, background;
        float minimum;
    };
    using namespace theme;
    const std::vector<Pair> pairs{
        {"ink on surface", ink, surface, 4.5f},
        {"ink on background", ink, background, 4.5f},
        {"ink on primarySoft", ink, primarySoft, 4.5f},
        {"inkSecondary on surface", inkSecondary, surface, 4.5f},
        {"inkSecondary on background", inkSecondary, background, 4.5f},
        {"inkSecondary on primarySoft", inkSecondary, primarySoft, 4.5f},
        {"onPrimary on primaryStrong", onPrimary, primaryStrong, 4.5f},
        {"primaryStrong link on surface", primaryStrong, surface, 4.5f},
        {"primaryStrong link on background", primaryStrong, background, 4.5f},
        {"success on surface", success, surface, 4.5f},
        {"success on successSoft", success, successSoft, 4.5f},
        {"onPrimary on success", onPrimary, success, 4.5f},
        {"error on surface", error, surface, 4.5f},
        {"error on errorSoft", error, errorSoft, 4.5f},
        {"onPrimary on error", onPrimary, error, 4.5f},
        {"ink on warning", ink, warning, 4.5f},
        {"ink on warningSoft", ink, warningSoft, 4.5f},
        {"highlight on the partner's bubble", primary, bubbleNpc, 3.0f},
        {"highlight on the learner's bubble", primary, bubblePlayer, 3.0f},
        {"ink on the learner's bubble", ink, bubblePlayer, 4.5f},
    };
    for (const Pair& p : pairs) { EXPECT_GE(theme::contrastRatio(p.text, p.background), p.minimum) << p.name; }
}

// The dark theme swaps colours as they are drawn; every text colour the screens put on a
// background keeps at least 4.5:1 once both are swapped (WCAG AA for body text).
TEST(ThemeTest, TheDarkThemeKeepsEveryTextReadableOnItsBackground) {
    const auto style = theme::uiStyle(true);
    ASSERT_FALSE(theme::textOnBackgroundPairs().empty());
    for (const auto& [text, background] : theme::textOnBackgroundPairs()) {
        const engine::Color darkText = engine::ui::swappedColour(style.textColours, text);
        const engine::Color darkBackground = engine::ui::swappedColour(style.panelColours, background);
        EXPECT_GE(theme::contrastRatio(darkText, darkBackground), 4.5f)
            << "text " << text.r << "," << text.g << "," << text.b << " on " << background.r << "," << background.g
            << "," << background.b << ": " << theme::contrastRatio(darkText, darkBackground);
    }
    // The light theme swaps nothing, and the check would catch a swap that loses contrast.
    EXPECT_TRUE(theme::uiStyle(false).panelColours.empty());
    EXPECT_LT(theme::contrastRatio(theme::darkInk, theme::surface), 4.5f);
}

TEST(ThemeTest, EachCategoryHasItsOwnAccentAndUnknownOnesFallBackToPrimary) {
    std::set<std::tuple<float, float, float>> seen;
    for (int category = 1; category <= 6; ++category) {
        const engine::Color c = theme::categoryAccent(category);
        EXPECT_TRUE(seen.insert({c.r, c.g, c.b}).second) << "category " << category << " repeats an accent";
        EXPECT_FALSE(c == theme::primary) << "category " << category << " looks like the brand colour";
    }
    for (int category : {0, 7, -1}) EXPECT_EQ(theme::categoryAccent(category), theme::primary) << category;
}

}  // namespace
