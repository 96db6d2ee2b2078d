// The navigation group's templates: the dialog window, the exit question and one-message contents,
// and the sliding navigator's placeholders.
#include "app/layouts/Scenes.h"

#include "app/layouts/ExitQuestionLayout.h"
#include "app/layouts/KeyHelpLayout.h"
#include "app/layouts/LoaderLayouts.h"
#include "app/layouts/ModalWindowLayout.h"
#include "app/layouts/PlainModalLayout.h"
#include "app/navigation/ModalController.h"
#include "app/navigation/Navigation.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"

// Ties each template path to the function that fills its root. The loader paths come from
// Navigation::LOADER, so an entry added to that map is registered without a change here, but
// buildLoaderLayout must be able to draw its kind.
void registerNavigationTemplates(engine::Engine& engine) {
    auto& resources = engine.resources();
    resources.registerTemplate(ModalController::kTemplatePath, buildModalWindow);
    resources.registerTemplate(kExitQuestionTemplate, buildExitQuestion);
    resources.registerTemplate(kLeaveQuestionTemplate, buildLeaveQuestion);
    resources.registerTemplate(kKeyHelpTemplate, buildKeyHelp);
    resources.registerTemplate(kPlainModalTemplate, buildPlainModal);
    for (const auto& entry : Navigation::LOADER) {
        const auto kind = entry.first;
        // The kind is captured by value because the builder is kept and called after this loop has
        // ended.
        resources.registerTemplate(entry.second, [kind](engine::Node& root) { buildLoaderLayout(root, kind); });
    }
}
