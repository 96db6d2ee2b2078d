// The contents of the start screen's dialogs: the language dialog, the profile dialog it leads
// to on first use, and the sign-in dialog's content (a stand-in until sign-in has its own).
#include "app/layouts/Scenes.h"

#include "app/layouts/LanguageDialogLayout.h"
#include "app/layouts/ProfileDialogLayout.h"
#include "app/layouts/Theme.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"

namespace {

void buildSignInPlaceholder(engine::Node& root) {
    auto& rect = root.getComponent<engine::ui::RectTransform>() ? *engine::ui::RectTransform::of(root)
                                                               : root.addComponent<engine::ui::RectTransform>();
    rect.setSizeDelta({900, 300});
    engine::Node& message = engine::ui::createUiNode(root, "Message");
    engine::ui::RectTransform::of(message)->stretchToParent();
    auto& text = message.addComponent<engine::ui::Text>();
    text.setFontSize(theme::fontBody);
    text.setColor(theme::inkSecondary);
    text.setAlignment(engine::text::HorizontalAlign::Center, engine::text::VerticalAlign::Middle);
}

} // namespace

void registerStartTemplates(engine::Engine& engine) {
    auto& resources = engine.resources();
    resources.registerTemplate(std::string(kProfileContentPath), buildProfileDialogContent);
    resources.registerTemplate(std::string(kLanguageContentPath), [&resources](engine::Node& root) {
        buildLanguageDialogContent(root, resources.findTemplate(kProfileContentPath));
    });
    resources.registerTemplate("Prefabs/Contents/SignIn", buildSignInPlaceholder);
}
