// The category screen: six category buttons named in Korean with the learner's language below,
// the header bar, the background fitted to the screen, and the tutorial on the first visit.
#pragma once

#include <vector>

#include "app/content/CategoriesData.h"
#include "app/content/Table.h"
#include "app/navigation/UtilTutorialHost.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"

class CategoryController : public engine::ComponentOf<CategoryController>, public UtilTutorialHost {
public:
    // Inputs set by the screen layout.
    Rows<CategoriesData> _categoryData;
    engine::Handle<engine::Node> HeaderPanel;
    engine::Handle<engine::Node> MainCanvas;
    // One button per category row, in table order; each carries a CategoryEvent.
    std::vector<engine::Handle<engine::Node>> arrBtnCategory;
    // The labels in category order 1, 2, ...; the layout writes the Korean name into each.
    std::vector<engine::Handle<engine::ui::Text>> arrCategoryTxt;
    engine::Handle<engine::Node> gameLayout;
    engine::Handle<engine::Node> tutorial;
    engine::Handle<engine::Node> tutorialBg;

    void ShowTutorial() override;
    void CloseTutorial();
    // Adds the name in the learner's language as a second line under each Korean label.
    void SetCategoryTextLang();
    void ResizeSpriteToScreen();

protected:
    void start() override;
    // The header gives way to the tutorial while it is shown.
    void update() override;

private:
    void fillCategoryButtons();
};
