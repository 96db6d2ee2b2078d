#include "app/search/SearchShortcut.h"

#include "app/search/SearchController.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"

void SearchShortcut::update() {
    engine::Input& input = engine().input();
    if (!input.keyDown(engine::Key::Find)) return;
    if (auto* events = engine::ui::EventSystem::find(engine()))
        if (engine::Node* selected = events->selected())
            if (auto* typing = selected->getComponent<engine::ui::InputField>(); typing && typing->isFocused()) return;
    input.consumeKey(engine::Key::Find);
    SearchController::Open(engine());
}
