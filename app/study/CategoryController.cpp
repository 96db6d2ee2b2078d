/*
 * Prepares a category selection screen once in start; after that, update only keeps the header and
 * the tutorial from showing together. Table rows are paired with buttons by position, and each
 * button's CategoryEvent receives its row, so the button knows what to open when pressed.
 * GlobalState supplies the first-visit flag and the translated names.
 */
#include "app/study/CategoryController.h"

#include <exception>

#include "app/navigation/UtilHeaderController.h"
#include "app/state/GlobalState.h"
#include "app/state/UtilLocalStorage.h"
#include "app/study/CategoryEvent.h"
#include "app/study/SpriteScreenFit.h"
#include "engine/core/Log.h"

void CategoryController::ShowTutorial() {
    if (tutorialBg) tutorialBg->setActive(true);
    if (tutorial) tutorial->setActive(true);
}

void CategoryController::CloseTutorial() {
    if (tutorial) tutorial->setActive(false);
    if (tutorialBg) tutorialBg->setActive(false);
}

void CategoryController::start() {
    if (GlobalState::gAppMeta && GlobalState::gAppMeta->isNovice) {
        ShowTutorial();
        // Cleared before the save, so the stored copy already says the tutorial has been shown;
        // closing the tutorial plays no part in this.
        GlobalState::gAppMeta->isNovice = false;
        UtilLocalStorage::TrySaveStorage(*GlobalState::gAppMeta, memberName(UtilLocalStorage::Type::AppMeta));
    } else {
        CloseTutorial();
    }
    if (HeaderPanel) UtilHeaderController::Show(*HeaderPanel);
    fillCategoryButtons();
    ResizeSpriteToScreen();
    SetCategoryTextLang();
}

void CategoryController::fillCategoryButtons() {
    if (!_categoryData) return;
    // Stops at the shorter of the two lists. An empty handle or a button without a CategoryEvent
    // skips its row without shifting the later ones.
    for (std::size_t i = 0; i < _categoryData->size() && i < arrBtnCategory.size(); ++i) {
        if (!arrBtnCategory[i]) continue;
        auto* event = arrBtnCategory[i]->getComponent<CategoryEvent>();
        if (!event) continue;
        const CategoriesData& row = (*_categoryData)[i];
        event->SetCategory(row.id, row.categoryeng, row.categoryname, row.categoryimage);
    }
}

void CategoryController::SetCategoryTextLang() {
    for (std::size_t i = 0; i < arrCategoryTxt.size(); ++i) {
        if (!arrCategoryTxt[i]) continue;
        // Categories count from 1, so label 0 asks for category 1. The name is appended to the
        // label's current text, so a second call would add it again.
        const std::string second = GlobalState::GetCategoryNameNotKor(static_cast<int>(i) + 1).value_or("");
        // A Korean learner has no second line: an empty one would push the name up off the
        // card's middle.
        if (!second.empty()) arrCategoryTxt[i]->setText(arrCategoryTxt[i]->text() + "\n" + second);
    }
}

void CategoryController::ResizeSpriteToScreen() { ::ResizeSpriteToScreen(gameLayout.get(), MainCanvas.get()); }

void CategoryController::update() {
    if (!tutorial || !HeaderPanel) return;
    const bool tutorialShown = tutorial->activeSelf();
    if (HeaderPanel->activeSelf() == tutorialShown) HeaderPanel->setActive(!tutorialShown);
}
