/*
 * Applies what the study list decides to the widgets of one step button. Widget handles are tested
 * before use, so a button may lack some of the marks. Marks stay as last set, so a caller that
 * reuses the button for another chapter has to switch the old ones off as well.
 */
#include "app/study/StudyButtonController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/media/MediaLibrary.h"

void StudyButtonController::SetSymbol(const std::string& imgName) {
    if (!Symbol) return;
    if (imgName.empty()) {
        // An empty name clears the picture, so the symbol of an earlier call does not linger.
        Symbol->setPicture(nullptr);
        return;
    }
    Symbol->setPicture(engine::MediaLibrary::of(engine()).loadPicture(std::string(kSymbolFolder) + imgName));
}

void StudyButtonController::SetText(const std::string& text) {
    if (ButtonText) ButtonText->setText(text);
}

void StudyButtonController::ActivatePanelDoneCheck() {
    if (panelDoneCheck) panelDoneCheck->setActive(true);
}

void StudyButtonController::ActivateOnIcon(int idx) {
    // The index is checked against the array before use: 0 to 7 are accepted, while -1 or 8 only
    // logs a warning.
    if (idx < 0 || idx >= static_cast<int>(onIcons.size())) {
        engine::Log::warning("StudyButtonController: no story mark " + std::to_string(idx));
        return;
    }
    if (onIcons[idx]) onIcons[idx]->setActive(true);
}

void StudyButtonController::DisabledOnIcon(int idx) {
    if (idx < 0 || idx >= static_cast<int>(onIcons.size())) {
        engine::Log::warning("StudyButtonController: no story mark " + std::to_string(idx));
        return;
    }
    if (onIcons[idx]) onIcons[idx]->setActive(false);
}

void StudyButtonController::ActivatePanelScore(int score) {
    if (panelScore) panelScore->setActive(true);
    if (txtScore) txtScore->setText(std::to_string(score) + "/100");
}

void StudyButtonController::DisabledPanelScore() {
    if (panelScore) panelScore->setActive(false);
}

// A step not reached yet wears the lock badge but still opens: the course lets a learner look
// ahead; only the final quiz's score is held back until it is reached.
void StudyButtonController::SetLock(bool locked) {
    // Stored even when there is no lock panel, so IsLocked answers correctly for any button.
    _locked = locked;
    if (panelLock) panelLock->setActive(locked);
}
