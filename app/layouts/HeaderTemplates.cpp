// The header group's templates: the header bar, its breadcrumb pieces and the search screen it opens.
#include "app/layouts/Scenes.h"

#include "app/layouts/HeaderLayout.h"
#include "app/layouts/SearchScreenLayout.h"
#include "app/navigation/UtilHeaderController.h"
#include "app/search/SearchController.h"
#include "engine/core/Engine.h"

void registerHeaderTemplates(engine::Engine& engine) {
    auto& resources = engine.resources();
    resources.registerTemplate(kMenuButtonTemplate, buildMenuButtonLayout);
    resources.registerTemplate(kNoEvtButtonTemplate, buildNoEvtButtonLayout);
    resources.registerTemplate(kDividerTemplate, buildDividerLayout);
    resources.registerTemplate(UtilHeaderController::kTemplatePath, buildHeaderLayout);
    resources.registerTemplate(SearchController::kTemplatePath, buildSearchScreenLayout);
}
