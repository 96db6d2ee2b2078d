// The app's look in one place: palette, type scale, spacing, corner radii and the common sizes of
// bars, buttons and icons, in canvas units of the portrait reference (canvasWidth x canvasHeight). Screen builders
// take every colour and measure from here, so that the screens stay consistent and a change of
// look is one edit. The pictures that go with this look are drawn from the sources in art/.
#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {
class Engine;
}
namespace engine::ui {
struct UiStyle;
}
struct DisplaySetting;

namespace theme {

// Colours are written as sRGB hex like the pictures and the rich-text markup ("<color=#2A96FF>"),
// so the same byte values appear in code, in art/ and on screen.
constexpr engine::Color hex(std::uint32_t rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

// ---- Palette ------------------------------------------------------------------------------------

// Brand blue: the colour of highlighted expressions in dialogue and word study, of progress and of
// selection marks. Too light for small text on white (about 3:1), so it is used for bold highlights,
// icons and fills; filled buttons use `primaryStrong`.
inline constexpr engine::Color primary = hex(0x2A96FF);
inline constexpr engine::Color primaryStrong = hex(0x1A6FD1);  // filled buttons, links, pressed state
inline constexpr engine::Color primarySoft = hex(0xE6F2FF);    // selected rows, chips, progress track
inline constexpr engine::Color onPrimary = hex(0xFFFFFF);      // text and icons on primaryStrong

// One accent per workplace category, in category order 1..6 (travel, entertainment, cosmetics,
// electronics, trade, hospital); the category pictures use the same colours.
inline constexpr engine::Color accentTravel = hex(0x16A5B8);
inline constexpr engine::Color accentEntertainment = hex(0x7C4DFF);
inline constexpr engine::Color accentCosmetics = hex(0xE8508E);
inline constexpr engine::Color accentElectronics = hex(0x3D63E6);
inline constexpr engine::Color accentTrade = hex(0xE8891C);
inline constexpr engine::Color accentHospital = hex(0x1E9E6A);

// Neutrals.
inline constexpr engine::Color ink = hex(0x1B2430);           // titles and body text
inline constexpr engine::Color inkSecondary = hex(0x56606E);  // translations, captions
inline constexpr engine::Color inkDisabled = hex(0x9AA3AF);   // locked steps; never for reading text
inline constexpr engine::Color line = hex(0xE2E7EE);          // dividers, outlines of inputs
inline constexpr engine::Color surface = hex(0xFFFFFF);       // cards, dialogs, bubbles
inline constexpr engine::Color background = hex(0xF3F6FA);    // screen background behind cards
inline constexpr engine::Color scrim = hex(0x0B1220, 0.55f);  // behind dialogs and the tutorial

// Dialogue bubbles stay white: the highlight blue reaches only about 3:1 even on white, and any
// tint would push the highlighted words below that. The learner's bubble is told apart by its
// outline instead.
inline constexpr engine::Color bubbleNpc = surface;
inline constexpr engine::Color bubbleNpcOutline = line;
inline constexpr engine::Color bubblePlayer = surface;
inline constexpr engine::Color bubblePlayerOutline = primary;

// States.
inline constexpr engine::Color success = hex(0x197A42);  // right answers, passed quiz
inline constexpr engine::Color successSoft = hex(0xE3F5EA);
inline constexpr engine::Color error = hex(0xC42B2F);  // wrong answers, failed quiz
inline constexpr engine::Color errorSoft = hex(0xFDE8E8);
inline constexpr engine::Color warning = hex(0xF5A524);  // the sticker gold and score badges
inline constexpr engine::Color warningSoft = hex(0xFFF4DC);

// The accent of a category number 1..6; `primary` for anything else, so an unknown category still
// draws in the brand colour instead of failing a screen.
engine::Color categoryAccent(int category);

// WCAG relative luminance of an sRGB colour (alpha ignored) and the contrast ratio of two colours,
// 1 to 21. Used to keep text readable when colours are combined on the fly.
float relativeLuminance(engine::Color c);
float contrastRatio(engine::Color a, engine::Color b);

// ---- The dark theme ---------------------------------------------------------------------------
// Screens are built in the light palette above; the dark theme swaps colours as they are drawn
// (engine::ui::UiStyle): panels by `darkPanelColours`, text by `darkTextColours`. Filled buttons
// (primaryStrong with white text) and the category accents stay; pictures are drawn as they are.

inline constexpr engine::Color darkBackground = hex(0x10151C);
inline constexpr engine::Color darkSurface = hex(0x1B222C);
inline constexpr engine::Color darkLine = hex(0x333D4B);
inline constexpr engine::Color darkInk = hex(0xE8EDF3);
inline constexpr engine::Color darkInkSecondary = hex(0xAEB8C5);
inline constexpr engine::Color darkPrimarySoft = hex(0x1D3553);
inline constexpr engine::Color darkPrimaryText = hex(0x7DB8FF);  // links and outlined labels
inline constexpr engine::Color darkSuccessSoft = hex(0x173526);
inline constexpr engine::Color darkErrorSoft = hex(0x3E1F22);
inline constexpr engine::Color darkWarningSoft = hex(0x3A311F);

const std::vector<std::pair<engine::Color, engine::Color>>& darkPanelColours();
const std::vector<std::pair<engine::Color, engine::Color>>& darkTextColours();

// The text colours the screens put on each background colour (light palette), for the contrast
// check of the dark theme.
const std::vector<std::pair<engine::Color, engine::Color>>& textOnBackgroundPairs();

// The UI's interaction look (hover and pressed layers, focus ring) and colour swaps for a theme.
engine::ui::UiStyle uiStyle(bool dark);

// Puts the learner's display setting into the UI: the text scale and the theme.
void applyDisplay(engine::Engine& engine, const DisplaySetting& setting);

// ---- Type scale (font size in canvas units; the line height is 1.4 times unless noted) ----------

inline constexpr float fontTitle = 72;    // screen titles, the start screen
inline constexpr float fontHeading = 56;  // chapter names, dialog titles
inline constexpr float fontBody = 44;     // dialogue lines, words, quiz questions
inline constexpr float fontCaption = 34;  // translations, breadcrumbs, scores
inline constexpr float fontButton = 46;   // labels of filled and outlined buttons
inline constexpr float lineHeightFactor = 1.4f;
inline constexpr float lineHeightTight = 1.2f;  // titles and button labels

// ---- Spacing (a 12-unit grid: 4 device pixels at the 3x density of the reference) ---------------

inline constexpr float spaceXs = 12;
inline constexpr float spaceS = 24;
inline constexpr float spaceM = 36;
inline constexpr float spaceL = 48;
inline constexpr float spaceXl = 72;
inline constexpr float screenMargin = 48;  // left and right margin of screen content

// ---- Corner radii -------------------------------------------------------------------------------

inline constexpr float radiusS = 12;      // badges, score panels
inline constexpr float radiusM = 24;      // buttons, inputs
inline constexpr float radiusL = 36;      // cards, dialogs, chat bubbles
inline constexpr float radiusPill = 999;  // clamps to half the height: toggles, chips

// ---- Common sizes -------------------------------------------------------------------------------

// The portrait reference every screen is laid out for; the canvas scaler fits it to the display.
inline constexpr float canvasWidth = 1080;
inline constexpr float canvasHeight = 1920;

// The header bar: a row of buttons, then a row of breadcrumbs across the full width.
inline constexpr float headerHeight = 228;
inline constexpr float headerButtonRow = 144;
inline constexpr float buttonHeight = 144;
inline constexpr float minTouchTarget = 132;  // 44 device points at the reference density
inline constexpr float iconSize = 72;         // header and toolbar icons (pictures are 96 x 96)
inline constexpr float studyButtonHeight = 200;

}  // namespace theme
