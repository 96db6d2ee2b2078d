// The header group's templates: the header bar and its breadcrumb pieces.
#include "app/layouts/Scenes.h"

#include "app/layouts/HeaderLayout.h"
#include "app/layouts/SettingsDialogLayout.h"
#include "app/navigation/UtilHeaderController.h"
#include "engine/core/Engine.h"

// Each path constant is paired with the function that fills a root of that name, so code using the
// same constant reaches the piece registered here.
void registerHeaderTemplates(engine::Engine& engine) {
    auto& resources = engine.resources();
    resources.registerTemplate(kMenuButtonTemplate, buildMenuButtonLayout);
    resources.registerTemplate(kNoEvtButtonTemplate, buildNoEvtButtonLayout);
    resources.registerTemplate(kDividerTemplate, buildDividerLayout);
    // The header's path belongs to UtilHeaderController, not to HeaderLayout.h.
    resources.registerTemplate(UtilHeaderController::kTemplatePath, buildHeaderLayout);
    resources.registerTemplate(kAlarmContentPath, buildAlarmStandIn);
}
