#include "app/navigation/KeyShortcuts.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "app/navigation/ModalController.h"
#include "app/navigation/NodeNames.h"
#include "app/navigation/UtilScrollSwiper.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusOrder.h"

namespace {

// Where a screen keeps its answer choices: the quiz's list and O/X pair, the culture piece's
// numbered answers, the dialogue's two replies.
constexpr std::array<std::string_view, 4> kAnswerHolders{"MultipleContent", "OXContent", "BtnsAnswers",
                                                         nodes::BtnGroup};
// The buttons a screen steps with, in pairs (previous, next).
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kSteps{{
    {"BtnPrev", "BtnNext"},
    {"BtnPrevChapter", "BtnNextChapter"},
}};
// The sound buttons in the order Space tries them: the vocabulary screen's "Stop" shows over its
// play button while the entries play; elsewhere play toggles, or a separate stop shows instead.
constexpr std::array<std::string_view, 3> kSound{"Stop", "BtnPlay", "BtnStop"};

bool isInside(const engine::Node* n, const engine::Node& ancestor) {
    for (; n; n = n->parent())
        if (n == &ancestor) return true;
    return false;
}

// The first reachable widget named `name` (in the keyboard's reading order), or null.
engine::Node* reachable(const std::vector<engine::Node*>& order, std::string_view name) {
    for (engine::Node* n : order)
        if (n->name() == name) return n;
    return nullptr;
}

// The answer buttons of the first answer holder that shows, in reading order.
std::vector<engine::Node*> answers(const std::vector<engine::Node*>& order) {
    std::vector<engine::Node*> found;
    for (engine::Node* widget : order)
        for (engine::Node* n = widget->parent(); n; n = n->parent())
            if (std::find(kAnswerHolders.begin(), kAnswerHolders.end(), n->name()) != kAnswerHolders.end()) {
                if (!found.empty() && !isInside(found.front(), *n)) break;
                found.push_back(widget);
                break;
            }
    return found;
}

bool activate(engine::Engine& engine, engine::Node* node) {
    auto* events = engine::ui::EventSystem::find(engine);
    return node && events && events->activate(*node);
}

}  // namespace

void KeyShortcuts::start() {
    engine::Node* canvas = engine().scenes().findByName(nodes::Canvas, engine::IncludeInactive::Yes);
    if (canvas && helpContent)
        helpModal = ModalController::CreateModal(*canvas, *helpContent, kHelpTitle, false, false);
}

void KeyShortcuts::update() {
    auto* events = engine::ui::EventSystem::find(engine());
    if (events && events->focusedInputField()) return;
    engine::Input& input = engine().input();
    const std::vector<engine::Key> keys = input.keysDown();
    for (engine::Key key : keys)
        if (OnKey(key, input.modifiersOf(key))) input.consumeKey(key);
}

bool KeyShortcuts::OnKey(engine::Key key, std::uint8_t modifiers) {
    using engine::Key;
    if (key == Key::F1 && modifiers == engine::ModNone) {
        toggleHelp();
        return true;
    }
    if (key == Key::Slash && modifiers == engine::ModShift) {
        toggleHelp();
        return true;
    }
    if (modifiers != engine::ModNone) return false;
    switch (key) {
        case Key::Digit1: return chooseAnswer(0);
        case Key::Digit2: return chooseAnswer(1);
        case Key::Digit3: return chooseAnswer(2);
        case Key::Digit4: return chooseAnswer(3);
        case Key::Space: return toggleSound();
        case Key::Left: return step(-1);
        case Key::Right: return step(1);
        default: return false;
    }
}

bool KeyShortcuts::chooseAnswer(int index) const {
    const std::vector<engine::Node*> choices = answers(engine::ui::focusOrder(engine()));
    if (index >= static_cast<int>(choices.size())) return false;
    engine::Node& choice = *choices[static_cast<std::size_t>(index)];
    // The ring goes to the answer, so Tab goes on from it (to the confirm button).
    if (auto* events = engine::ui::EventSystem::find(engine())) events->focus(choice);
    return activate(engine(), &choice);
}

bool KeyShortcuts::toggleSound() const {
    const std::vector<engine::Node*> order = engine::ui::focusOrder(engine());
    for (std::string_view name : kSound)
        if (engine::Node* button = reachable(order, name)) return activate(engine(), button);
    return false;
}

bool KeyShortcuts::step(int direction) const {
    const std::vector<engine::Node*> order = engine::ui::focusOrder(engine());
    for (const auto& [previous, next] : kSteps)
        if (engine::Node* button = reachable(order, direction < 0 ? previous : next)) return activate(engine(), button);
    if (auto* swiper = engine().scenes().findComponent<UtilScrollSwiper>()) {
        swiper->TurnPage(direction);
        return true;
    }
    return false;
}

std::vector<std::string> KeyShortcuts::ApplicableRows() const {
    std::vector<std::string> rows{nodes::KeyRowTab, nodes::KeyRowEnter};
    const std::vector<engine::Node*> order = engine::ui::focusOrder(engine());
    bool sound = false, steps = false;
    for (std::string_view name : kSound) sound = sound || reachable(order, name);
    for (const auto& [previous, next] : kSteps) steps = steps || reachable(order, previous) || reachable(order, next);
    steps = steps || engine().scenes().findComponent<UtilScrollSwiper>();
    if (sound) rows.emplace_back(nodes::KeyRowSpace);
    if (steps) rows.emplace_back(nodes::KeyRowArrows);
    if (!answers(order).empty()) rows.emplace_back(nodes::KeyRowDigits);
    rows.emplace_back(nodes::KeyRowEscape);
    rows.emplace_back(nodes::KeyRowHelp);
    return rows;
}

void KeyShortcuts::toggleHelp() {
    ModalController* dialog = helpModal.get();
    if (!dialog || !dialog->modal) {
        engine::Log::warning("KeyShortcuts: the keys dialog is missing on this screen");
        return;
    }
    engine::Node& window = *dialog->modal;
    if (window.activeSelf()) {
        dialog->OnHide(window);
        return;
    }
    // Rows are read before the dialog covers the screen (it would hide the screen's buttons).
    const std::vector<std::string> rows = ApplicableRows();
    if (engine::Node* content = dialog->contentInstance().get()) {
        for (const char* name : {nodes::KeyRowTab, nodes::KeyRowEnter, nodes::KeyRowSpace, nodes::KeyRowArrows,
                                 nodes::KeyRowDigits, nodes::KeyRowEscape, nodes::KeyRowHelp})
            if (engine::Node* row = content->find(std::string(nodes::KeyRows) + "/" + name))
                row->setActive(std::find(rows.begin(), rows.end(), name) != rows.end());
    }
    dialog->OnShow();
}
