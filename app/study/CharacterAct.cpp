/*
 * Drives one boolean animator parameter from the clips' own events: start subscribes to the
 * animator on the same node, and each event either draws a number that may set the parameter on
 * _anim or clears it again.
 */
#include "app/study/CharacterAct.h"

#include <string_view>

#include "engine/core/Node.h"

namespace {

std::function<int()> drawFrom(std::mt19937& random) {
    // The lambda refers to the generator it was given, so each object binds its own random_.
    return [&random] { return std::uniform_int_distribution<int>(0, 8)(random); };
}

}  // namespace

CharacterAct::CharacterAct() : random_(std::random_device{}()) { randomInt = drawFrom(random_); }

// A copy draws from its own generator, never from the original's.
CharacterAct::CharacterAct(const CharacterAct& other)
    : ComponentOf<CharacterAct>(other), _anim(other._anim), random_(std::random_device{}()) {
    randomInt = drawFrom(random_);
}

void CharacterAct::start() {
    if (auto* own = node().getComponent<engine::Animator>()) {
        animator = own->handle<engine::Animator>();
        if (!_anim) _anim = animator;
    }
    // The animation events of the character's clips call the two operations.
    if (animator) {
        engine::Handle<CharacterAct> self = handle<CharacterAct>();
        animator->addEventListener([self](std::string_view event) {
            // The listener holds a handle and tests it on each event, because the component may be
            // gone by then.
            if (!self) return;
            if (event == kActEvent)
                self->RandomAct();
            else if (event == kResetEvent)
                self->RandomActReset();
        });
    }
}

void CharacterAct::RandomAct() {
    if (randomInt && randomInt() == 0 && _anim) _anim->SetBool(kParameter, true);
}

void CharacterAct::RandomActReset() {
    if (_anim) _anim->SetBool(kParameter, false);
}
