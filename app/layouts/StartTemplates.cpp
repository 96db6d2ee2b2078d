// The contents of the start screen's dialogs: the language dialog, the profile dialog it leads
// to on first use, and the sign-in dialog's content.
#include "app/layouts/Scenes.h"

#include "app/account/GuestProgressController.h"
#include "app/layouts/GuestProgressLayout.h"
#include "app/layouts/LanguageDialogLayout.h"
#include "app/layouts/PlainModalLayout.h"
#include "app/layouts/ProfileDialogLayout.h"
#include "app/layouts/SignInDialogLayout.h"
#include "app/layouts/Theme.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"

void registerStartTemplates(engine::Engine& engine) {
    auto& resources = engine.resources();
    resources.registerTemplate(std::string(kProfileContentPath), buildProfileDialogContent);
    resources.registerTemplate(std::string(kLanguageContentPath), [&resources](engine::Node& root) {
        buildLanguageDialogContent(root, resources.findTemplate(kProfileContentPath));
    });
    resources.registerTemplate(std::string(kSignInContentPath), [&resources](engine::Node& root) {
        buildSignInDialogContent(root, resources.findTemplate(kPlainModalTemplate));
    });
    resources.registerTemplate(GuestProgressController::kTemplatePath, buildGuestProgressQuestion);
}
