/*
 * Builds two settings rows, three text size buttons and a dark theme switch, and ties both to one
 * DisplaySettingRows component on a holder stretched over the root. The component comes first
 * because the click handlers capture its handle; its node handles are filled in as the looks are
 * made. A touch goes from a button to the component, whose apply callback hands a setting to the
 * theme.
 */
#include "app/layouts/DisplayRowsLayout.h"

#include <string>

#include "app/layouts/LayoutKit.h"
#include "app/layouts/Theme.h"
#include "app/navigation/NodeNames.h"
#include "app/settings/DisplaySettingRows.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"

namespace ui = engine::ui;

namespace {

constexpr float kRowHeight = 150;
constexpr float kSizeButton = 150;
constexpr float kSizeHeight = 96;
constexpr float kTrackWidth = 180;
constexpr float kTrackHeight = 90;
constexpr float kKnob = 90;

engine::Node& row(engine::Node& root, const char* name, float top, float width, float controls, const char* caption,
                  const char* key) {
    const kit::SettingsRow made = kit::settingsRow(root, name, top, kRowHeight, width, controls, caption, key);
    // The caption may shrink from body size to caption size, so longer wording can still fit
    // beside the controls.
    made.caption.setBestFit(true, theme::fontCaption, theme::fontBody);
    return made.node;
}

}  // namespace

float buildDisplayRows(engine::Node& root, float top, float width) {
    engine::Node& holder = ui::createUiNode(root, "DisplaySetting");
    kit::rectOf(holder).stretchToParent();
    auto& rows = holder.addComponent<DisplaySettingRows>();
    engine::Engine* app = &root.engine();
    // The engine is held as a plain pointer, so it must outlive this callback.
    rows.apply = [app](const DisplaySetting& setting) { theme::applyDisplay(*app, setting); };
    const engine::Handle<DisplaySettingRows> self = rows.handle<DisplaySettingRows>();

    const float sizes = 3 * kSizeButton + 2 * theme::spaceXs;
    engine::Node& sizeRow = row(root, "TextSizeRow", top, width, sizes, "글자 크기", "n_text_size");
    for (std::size_t i = 0; i < DisplaySetting::kTextSizes.size(); ++i) {
        const int percent = DisplaySetting::kTextSizes[i];
        engine::Node& button = ui::createUiNode(sizeRow, "BtnTextSize" + std::to_string(percent));
        // Offsets count from the row's right edge: i = 0 lies two button steps in, i = 2 at the
        // edge itself. The 2 here and the 3 in the width above both assume three sizes.
        const float right = static_cast<float>(2 - static_cast<int>(i)) * (kSizeButton + theme::spaceXs);
        kit::place(button, {-right - kSizeButton / 2, 0}, {kSizeButton, kSizeHeight}, {1, 0.5f});
        kit::panel(button, theme::primarySoft, theme::radiusPill);
        const std::string caption = std::to_string(percent) + "%";
        kit::centredLabel(kit::fill(button, "Text"), caption, theme::fontCaption, theme::primaryStrong, true);
        // The chosen look covers the plain one, caption and all.
        engine::Node& on = kit::fill(button, nodes::On);
        kit::panel(on, theme::primaryStrong, theme::radiusPill).setRaycastTarget(false);
        kit::centredLabel(kit::fill(on, "Text"), caption, theme::fontCaption, theme::onPrimary, true);
        // Slot i must stay paired with kTextSizes[i].
        rows.sizeOn[i] = on.handle();
        button.addComponent<ui::Button>().onClick().addListener([self, percent] {
            if (self) self->ChooseTextSize(percent);
        });
    }
    top += kRowHeight;

    engine::Node& darkRow = row(root, "DarkThemeRow", top, width, kTrackWidth, "어두운 화면", "n_dark_theme");
    engine::Node& track = ui::createUiNode(darkRow, "DarkToggle");
    kit::place(track, {-kTrackWidth / 2, 0}, {kTrackWidth, kTrackHeight}, {1, 0.5f});
    // Fully transparent, but it takes the touches for the whole switch, since the visible parts
    // all have raycasts off.
    track.addComponent<ui::Image>().setColor(theme::hex(0xFFFFFF, 0));
    kit::panel(kit::fill(track, "BgOff"), theme::line, theme::radiusPill).setRaycastTarget(false);
    engine::Node& on = kit::fill(track, "BgOn");
    kit::panel(on, theme::primary, theme::radiusPill).setRaycastTarget(false);
    engine::Node& knob = ui::createUiNode(track, "Knob");
    auto& knobRect = kit::rectOf(knob);
    // Anchored and pivoted at the left middle, so x = 0 is the left end of the track.
    knobRect.setAnchors({0, 0.5f}, {0, 0.5f});
    knobRect.setPivot({0, 0.5f});
    knobRect.setSizeDelta({kKnob, kKnob});
    engine::Node& disc = ui::createUiNode(knob, "Disc");
    kit::place(disc, {0, 0}, {kKnob - 12, kKnob - 12});
    kit::panel(disc, theme::surface, theme::radiusPill).setRaycastTarget(false);
    rows.darkOn = on.handle();
    rows.darkKnob = knobRect.handle<ui::RectTransform>();
    // 180 - 90 = 90: moved this far, the knob ends flush with the track's right edge.
    rows.knobTravel = kTrackWidth - kKnob;
    track.addComponent<ui::Button>().onClick().addListener([self] {
        if (self) self->ToggleDark();
    });
    // Two rows in all: a top of 100 gives 400.
    return top + kRowHeight;
}
