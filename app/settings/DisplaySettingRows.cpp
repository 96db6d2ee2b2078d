/*
 * Keeps one DisplaySetting in step with the stored file, the UI look and the rows, passing each
 * choice through change.
 */
#include "app/settings/DisplaySettingRows.h"

void DisplaySettingRows::awake() {
    current_ = DisplaySetting::Load();
    refresh();
}

void DisplaySettingRows::ChooseTextSize(int percent) {
    DisplaySetting next = current_;
    next.textSizePercent = percent;
    change(next);
}

void DisplaySettingRows::ToggleDark() {
    DisplaySetting next = current_;
    next.dark = !next.dark;
    change(next);
}

// Choosing the current value again neither saves nor reapplies anything.
void DisplaySettingRows::change(const DisplaySetting& next) {
    if (next == current_) return;
    current_ = next;
    // A file that cannot be written is logged; the choice still holds for this run.
    DisplaySetting::Save(current_);
    if (apply) apply(current_);
    refresh();
}

// A size that matches none of kTextSizes leaves every size button unfilled.
void DisplaySettingRows::refresh() {
    for (std::size_t i = 0; i < sizeOn.size(); ++i)
        if (engine::Node* on = sizeOn[i].get())
            on->setActive(DisplaySetting::kTextSizes[i] == current_.textSizePercent);
    if (engine::Node* on = darkOn.get()) on->setActive(current_.dark);
    if (auto* knob = darkKnob.get()) knob->setAnchoredPosition({current_.dark ? knobTravel : 0, 0});
}
