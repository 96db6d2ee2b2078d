#include "app/search/SearchShortcut.h"

#include "app/search/SearchController.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"

namespace {

// The find key itself, Ctrl+F, or "/" alone (with Shift it is the question mark of the keys list).
bool findPressed(const engine::Input& input) {
    return input.keyDown(engine::Key::Find) || input.keyDown(engine::Key::F, engine::ModCtrl) ||
           input.keyDown(engine::Key::Slash, engine::ModNone);
}

}  // namespace

void SearchShortcut::update() {
    engine::Input& input = engine().input();
    if (!findPressed(input)) return;
    if (auto* events = engine::ui::EventSystem::find(engine()))
        if (engine::Node* selected = events->selected())
            if (auto* typing = selected->getComponent<engine::ui::InputField>(); typing && typing->isFocused()) return;
    input.consumeKey(engine::Key::Find);
    input.consumeKey(engine::Key::F);
    input.consumeKey(engine::Key::Slash);
    SearchController::Open(engine());
}
