// The settings dialog's text size and dark theme rows: the size buttons (100, 125, 150 percent)
// with the chosen one filled, and the theme switch. A choice is kept (DisplaySetting) and put
// into the UI at once (`apply`, which the layout gives: the look is the layout's).
#pragma once

#include <array>
#include <functional>

#include "app/state/DisplaySetting.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

class DisplaySettingRows : public engine::ComponentOf<DisplaySettingRows> {
public:
    // ---- Inputs set by the layout.
    std::array<engine::Handle<engine::Node>, DisplaySetting::kTextSizes.size()> sizeOn;  // "On" look of each size
    engine::Handle<engine::Node> darkOn;                                                 // the switch's "on" track
    engine::Handle<engine::ui::RectTransform> darkKnob;                                  // slides right when on
    float knobTravel = 0;
    std::function<void(const DisplaySetting&)> apply;

    const DisplaySetting& current() const { return current_; }
    void ChooseTextSize(int percent);
    void ToggleDark();

protected:
    void awake() override;

private:
    void change(const DisplaySetting& next);
    void refresh();

    DisplaySetting current_;
};
