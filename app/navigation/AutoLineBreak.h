// Moves the element below a text label down by the label's extra lines whenever the label wraps
// onto more than one line, so a label that grows (a longer translation) never covers it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class AutoLineBreak : public engine::ComponentOf<AutoLineBreak> {
public:
    // ---- Inputs set by the layout.
    engine::Handle<engine::ui::Text> _txt;
    engine::Handle<engine::ui::RectTransform> _bottomObj;

    // The height of one line of `_txt`, measured when it starts.
    float LineHeight() const { return _cloneTxtHeigth; }

protected:
    void start() override;
    void update() override;

private:
    float _cloneTxtHeigth = 0;
    float _prevTxtHeigth = 0;
};
