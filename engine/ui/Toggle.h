// An on/off switch: a tap flips isOn and runs onValueChanged(isOn); the check graphic shows while
// on. In a toggle group turning one on turns the others off, and unless the group allows it the
// one that is on cannot be turned off by a tap.
#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Toggle : public ComponentOf<Toggle, Selectable>, public IPointerClickHandler {
public:
    bool isOn() const { return isOn_; }
    void setIsOn(bool value);
    void setIsOnWithoutNotify(bool value);

    Graphic* graphic() const { return graphic_.get(); }
    void setGraphic(Graphic* graphic);
    ToggleGroup* group() const { return group_.get(); }
    void setGroup(ToggleGroup* group);

    UiEvent<bool>& onValueChanged() { return onValueChanged_; }

    void onPointerClick(PointerEventData& data) override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class ToggleGroup;
    void set(bool value, bool notify);
    void showGraphic();

    bool isOn_ = false;
    Handle<Graphic> graphic_;
    Handle<ToggleGroup> group_;
    UiEvent<bool> onValueChanged_;
};

}  // namespace engine::ui
