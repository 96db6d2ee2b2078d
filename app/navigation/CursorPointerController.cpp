/*
 * Steps an Image through its sprites; each enabling stops the earlier routine before starting a
 * new one, so that two never set the sprite in turn.
 */
#include "app/navigation/CursorPointerController.h"

#include <cstddef>

#include "engine/core/Node.h"

void CursorPointerController::onEnable() {
    currentIndex = 0;
    isTouch = true;
    waitSec = speed;
    stopAllRoutines();
    startRoutine(play());
}

engine::Routine CursorPointerController::play() {
    auto* image = node().getComponent<engine::ui::Image>();
    if (!image) co_return;
    for (std::size_t i = 0; i < pointerSprites.size(); ++i) {
        currentIndex = static_cast<int>(i);
        image->setSprite(pointerSprites[i]);
        co_await engine::WaitSeconds{waitSec};
    }
}
