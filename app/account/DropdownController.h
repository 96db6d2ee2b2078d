// The language dialog's content: a dropdown of the six interface languages and a confirm button.
// Confirming sets the current learner's language; a learner still at the very start goes on to
// the profile dialog, one who opened it from the settings screen gets every screen built again
// in the new language.
#pragma once

#include <string>
#include <vector>

#include "app/state/Progress.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/ui/Dropdown.h"

class ModalController;

class DropdownController : public engine::ComponentOf<DropdownController> {
public:
    // ---- Inputs set by the layout.
    engine::Handle<engine::ui::Dropdown> dropdown;
    // The language names in LANGCODE order: an option's index is its LANGCODE value.
    std::vector<std::string> languages;
    engine::Handle<engine::Node> ProfileAddModalContent;
    // The dialog this content sits in when the settings screen opened it; none on the start screen.
    engine::Handle<ModalController> modalController;

    // Bound to the confirm button.
    void OnSubmit();
    // Takes the chosen language into the current learner; saves the learner unless still at home.
    void SetValue(bool amIatHome);

    // Whether the learner has not moved past the start screen yet, from the stored progress
    // record (null: none) and the current one (null: none).
    static bool AtHome(const Progress* stored, const Progress* current);

    engine::Handle<ModalController> profileModal() const { return _profileAddModal; }

protected:
    void awake() override;
    void onEnable() override;
    void start() override;

private:
    void ensureProfileModal();
    bool IsAtHome() const;

    engine::Handle<ModalController> _profileAddModal;
};
