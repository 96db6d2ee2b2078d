#include "app/navigation/AutoLineBreak.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"

void AutoLineBreak::start() {
    if (!_txt) return;
    // One line is measured on a copy with the label's own width and style, so it matches
    // whatever font size and spacing the layout gave the label.
    engine::Node& label = _txt->node();
    engine::Node& copy = engine().instantiate(label, &label);
    if (auto* text = copy.getComponent<engine::ui::Text>()) {
        text->setText("T");
        _cloneTxtHeigth = text->preferredHeight();
    }
    copy.setActive(false);
    copy.destroy();
}

void AutoLineBreak::update() {
    if (!_txt || !_bottomObj) return;
    const float height = _txt->preferredHeight();
    if (height == _prevTxtHeigth) return;
    _prevTxtHeigth = height;
    _bottomObj->setOffsetMin({0, 0});
    _bottomObj->setOffsetMax({0, 0});
    const float line = _cloneTxtHeigth;
    if (height > line) {
        _bottomObj->setOffsetMin({0, -(height + line)});
        _bottomObj->setOffsetMax({0, line - height});
    }
}
