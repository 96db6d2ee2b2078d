// Keeps a node shown only while a condition holds, checked once a frame: the dialogue's
// microphone button goes away while the study panel offers a choice instead of a line. It sits on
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
