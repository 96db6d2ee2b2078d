/*
 * Fills a dropdown with language names and, on confirmation, writes the chosen index into the
 * shared GlobalState::gAuth. A submit makes the profile dialog if there is none yet, works out
 * from the stored and current progress whether the learner is still at home, then sets the
 * language. At home the profile dialog opens and the learner is not saved; past it the learner is
 * saved. When modalController is set, the Category scene is called as well.
 */
#include "app/account/DropdownController.h"

#include <memory>
#include <string>

#include "app/navigation/ModalController.h"
#include "app/navigation/NodeNames.h"
#include "app/navigation/SceneController.h"
#include "app/navigation/SceneNumbers.h"
#include "app/state/GlobalState.h"
#include "app/state/StorageError.h"
#include "app/state/UtilLocalStorage.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"

namespace {

constexpr const char* kProfileTitle = "Profile";

bool isHome(const Progress& progress) { return progress.Location == static_cast<std::int32_t>(LOCATION::Home); }

}  // namespace

// The dialog can be shown and used in the very frame it was made, before it has started: the
// list and the learner's language are there as soon as it exists or is shown.
void DropdownController::awake() {
    if (!dropdown) return;
    dropdown->clearOptions();
    dropdown->addOptions(languages);
}

void DropdownController::onEnable() {
    if (dropdown && GlobalState::gAuth) {
        dropdown->setValueWithoutNotify(static_cast<int>(GlobalState::gAuth->langCode));
    }
}

void DropdownController::start() { ensureProfileModal(); }

void DropdownController::ensureProfileModal() {
    // Both start and OnSubmit come here, and the early return keeps it to one dialog. The call
    // from OnSubmit covers a submit made before start has run or after the canvas was not found.
    if (_profileAddModal || !ProfileAddModalContent) return;
    engine::Node* canvas = engine().scenes().findByName(nodes::Canvas);
    if (canvas == nullptr) {
        engine::Log::error("DropdownController: no object named Canvas for the profile dialog");
        return;
    }
    _profileAddModal = ModalController::CreateModal(*canvas, *ProfileAddModalContent, kProfileTitle, false, false);
}

bool DropdownController::AtHome(const Progress* stored, const Progress* current) {
    // A missing record on either side counts as home, so only two records that are both past Home
    // give false.
    if (stored == nullptr || current == nullptr || isHome(*stored)) return true;
    return isHome(*current);
}

bool DropdownController::IsAtHome() const {
    std::unique_ptr<Progress> stored;
    if (GlobalState::gAuth) {
        try {
            stored = UtilLocalStorage::LoadStorage<Progress>(memberName(UtilLocalStorage::Type::Progress));
        } catch (const StorageError& e) {
            // Unreadable counts as not stored: the learner then goes on with the profile, which
            // writes a fresh record, instead of the button doing nothing.
            engine::Log::warning(std::string("The stored progress cannot be read: ") + e.what());
        }
    }
    return AtHome(stored.get(), GlobalState::gProgress.get());
}

void DropdownController::OnSubmit() {
    ensureProfileModal();
    // Read before SetValue, which may create gAuth: without a learner the stored progress is not
    // looked up and the answer is home.
    const bool atHome = IsAtHome();
    engine::Log::info(std::string("amIatHome ") + (atHome ? "True" : "False"));
    SetValue(atHome);
    if (atHome && _profileAddModal) _profileAddModal->OnShow();
    if (modalController) {
        auto& scenes = node().addComponent<SceneController>();
        scenes.CallSceneWithoutEffect(scene::Category);
    }
}

void DropdownController::SetValue(bool amIatHome) {
    if (!dropdown) {
        engine::Log::error("DropdownController: no dropdown to read the language from");
        return;
    }
    const int index = dropdown->value();
    const auto& options = dropdown->options();
    // The caption serves the log line only; an index outside the options, such as -1, gives an
    // empty one.
    const std::string caption = index >= 0 && index < static_cast<int>(options.size()) ? options[index].text : "";
    engine::Log::info(std::to_string(index) + " / " + caption);
    if (!GlobalState::gAuth) GlobalState::gAuth = std::make_shared<Auth>();
    GlobalState::gAuth->langCode = static_cast<LANGCODE>(index);
    if (!amIatHome) UtilLocalStorage::TrySaveStorage(*GlobalState::gAuth);
}
