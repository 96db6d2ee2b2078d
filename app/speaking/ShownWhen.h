// Keeps a node shown only while a condition holds, checked once a frame: a microphone button is
// there only while its screen shows a sentence with a model clip (not over a dialogue's choice). It sits on
// an always active holder, since a hidden node's own components stop running.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"

class ShownWhen : public engine::ComponentOf<ShownWhen> {
public:
    std::function<bool()> condition;
    engine::Handle<engine::Node> target;

protected:
    void update() override {
        const bool on = condition && condition();
        if (target && target->activeSelf() != on) target->setActive(on);
    }
};
