// Lets an animated character play an occasional random action: its idle clip calls RandomAct at
// the end of each loop (an animation event), which sets the animator's "Act" parameter one time
// in nine on average; the action clip calls RandomActReset when it has played.
#pragma once

#include <functional>
#include <random>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Animator.h"

class CharacterAct : public engine::ComponentOf<CharacterAct> {
public:
    static constexpr const char* kParameter = "Act";
    // The names of the animation events that call the two operations.
    static constexpr const char* kActEvent = "RandomAct";
    static constexpr const char* kResetEvent = "RandomActReset";

    engine::Handle<engine::Animator> _anim;     // set by the layout: the animator driven
    engine::Handle<engine::Animator> animator;  // the one on this component's own node

    // A random integer from 0 to 8, each equally likely; tests replace it.
    std::function<int()> randomInt;

    CharacterAct();
    CharacterAct(const CharacterAct& other);

    void RandomAct();
    void RandomActReset();

protected:
    void start() override;

private:
    std::mt19937 random_;
};
