/*
 * Turns the palette into the colour tables and the interaction style that the UI draws with, and
 * measures contrast between colours. `applyDisplay` is where a display setting enters: it passes
 * the text scale on and has `uiStyle` assemble a style, which takes in the two dark colour tables
 * only for the dark theme. The tables are built once, on first use, and returned by reference.
 */
#include "app/layouts/Theme.h"

#include <algorithm>
#include <cmath>

#include "app/state/DisplaySetting.h"
#include "engine/ui/UiStyle.h"
#include "engine/ui/UiSystem.h"

namespace theme {

engine::Color categoryAccent(int category) {
    switch (category) {
        case 1: return accentTravel;
        case 2: return accentEntertainment;
        case 3: return accentCosmetics;
        case 4: return accentElectronics;
        case 5: return accentTrade;
        case 6: return accentHospital;
        default: return primary;
    }
}

namespace {

// The sRGB transfer curve: linear near black, a power curve above. Luminance weights apply only to
// linear light, so each channel passes through here first.
float linearChannel(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

}  // namespace

float relativeLuminance(engine::Color c) {
    return 0.2126f * linearChannel(c.r) + 0.7152f * linearChannel(c.g) + 0.0722f * linearChannel(c.b);
}

// Symmetric, since the lighter colour always goes on top. Black on white gives (1 + 0.05) / (0 +
// 0.05) = 21, and equal colours give 1.
float contrastRatio(engine::Color a, engine::Color b) {
    const float la = relativeLuminance(a);
    const float lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

using Pairs = std::vector<std::pair<engine::Color, engine::Color>>;

// Pairs of light colour and dark replacement. `warning` darkens because `ink` is written on it and
// turns light in the dark theme.
const Pairs& darkPanelColours() {
    static const Pairs pairs{
        {background, darkBackground},   {surface, darkSurface},         {line, darkLine},
        {primarySoft, darkPrimarySoft}, {successSoft, darkSuccessSoft}, {errorSoft, darkErrorSoft},
        {warningSoft, darkWarningSoft}, {warning, hex(0x7A5200)},
    };
    return pairs;
}

// Kept apart from the panel table because one colour can need different treatment by role:
// `surface` and `onPrimary` are the same white, yet cards darken while button text stays white.
const Pairs& darkTextColours() {
    static const Pairs pairs{
        {ink, darkInk},
        {inkSecondary, darkInkSecondary},
        {inkDisabled, hex(0x7D8896)},
        {primaryStrong, darkPrimaryText},
        {primary, darkPrimaryText},
        {success, hex(0x5FD39A)},
        {error, hex(0xFF8A8D)},
    };
    return pairs;
}

// Each pair is text first, background second.
const Pairs& textOnBackgroundPairs() {
    static const Pairs pairs{
        {ink, surface},
        {ink, background},
        {ink, primarySoft},
        {ink, warningSoft},
        {ink, successSoft},
        {ink, errorSoft},
        {inkSecondary, surface},
        {inkSecondary, background},
        {inkSecondary, primarySoft},
        {primaryStrong, surface},
        {primaryStrong, background},
        {primaryStrong, primarySoft},
        {primary, surface},
        {success, surface},
        {success, successSoft},
        {error, surface},
        {error, errorSoft},
        {onPrimary, primaryStrong},
        {onPrimary, success},
        {onPrimary, error},
        {ink, warning},
        {ink, line},
    };
    return pairs;
}

engine::ui::UiStyle uiStyle(bool dark) {
    engine::ui::UiStyle style;
    style.bareRadius = radiusM;
    style.focusRing = dark ? darkPrimaryText : primaryStrong;
    if (dark) {
        // On dark faces a state lightens.
        style.hoverLayer = hex(0xFFFFFF, 0.08f);
        style.pressedLayer = hex(0xFFFFFF, 0.16f);
        style.panelColours = darkPanelColours();
        style.textColours = darkTextColours();
        style.inkPictures = darkInk;
    } else {
        style.hoverLayer = hex(0x0B1220, 0.08f);
        style.pressedLayer = hex(0x0B1220, 0.16f);
    }
    return style;
}

// Without a UiSystem the setting is dropped, so call this again once one exists. The style is
// built afresh each time, so returning to the light theme carries over no dark tables.
void applyDisplay(engine::Engine& engine, const DisplaySetting& setting) {
    auto* ui = engine::ui::UiSystem::find(engine);
    if (!ui) return;
    ui->setTextScale(setting.textScale());
    ui->setStyle(uiStyle(setting.dark));
}

}  // namespace theme
