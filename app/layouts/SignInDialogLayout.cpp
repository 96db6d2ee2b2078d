#include "app/layouts/SignInDialogLayout.h"

#include <string>

#include "app/account/NetworkSettings.h"
#include "app/account/SignInController.h"
#include "app/layouts/LayoutKit.h"
#include "app/layouts/Theme.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"

namespace {

namespace ui = engine::ui;

constexpr float kWidth = 900;
constexpr float kInnerWidth = kWidth - 2 * theme::spaceL;
constexpr float kLabelHeight = 56;
// The most characters either field accepts.
constexpr int kFieldLimit = 64;

// A labelled one-line field; returns the field and its typed text.
ui::InputField& field(engine::Node& root, const char* name, float& top, std::string_view caption, const char* key,
                      ui::Text*& typedOut) {
    // The name becomes part of two node names: "Id" gives "LabelId" and "InputId".
    engine::Node& label = ui::createUiNode(root, std::string("Label") + name);
    kit::row(label, top, kLabelHeight, kInnerWidth);
    kit::translate(label, kit::label(label, caption, theme::fontCaption, theme::inkSecondary), key);
    // `top` is a reference, so the caller's offset moves along: first past the caption, then past
    // the input box, and the next part can start there.
    top += kLabelHeight + theme::spaceXs;

    engine::Node& input = ui::createUiNode(root, std::string("Input") + name);
    kit::row(input, top, theme::buttonHeight, kInnerWidth);
    auto& face = input.addComponent<ui::Image>();
    face.setColor(theme::background);
    face.setCornerRadius(theme::radiusM);
    auto& inputField = input.addComponent<ui::InputField>();
    inputField.setCharacterLimit(kFieldLimit);
    engine::Node& typed = kit::fill(input, "Text");
    // Insets the typed text by spaceL on the left and right, away from the rounded edges of the
    // box.
    ui::RectTransform::of(typed)->setOffsetMin({theme::spaceL, 0});
    ui::RectTransform::of(typed)->setOffsetMax({-theme::spaceL, 0});
    auto& typedText = kit::label(typed, "", theme::fontBody, theme::ink);
    // Typed characters appear as they are, so an ID or password with markup characters isn't
    // styled.
    typedText.setRichText(false);
    // Connects the field to the label that displays its text; the label starts out empty.
    inputField.setTextComponent(&typedText);
    top += theme::buttonHeight + theme::spaceM;
    typedOut = &typedText;
    return inputField;
}

ui::Button& wideButton(engine::Node& root, const char* name, float top, std::string_view caption, const char* key,
                       bool filled) {
    engine::Node& node = ui::createUiNode(root, name);
    kit::row(node, top, theme::buttonHeight, kInnerWidth);
    return kit::captionButton(node, caption, key, filled ? theme::primaryStrong : theme::primarySoft,
                              filled ? theme::onPrimary : theme::primaryStrong)
        .button;
}

}  // namespace

// Fills `root` with the form and wires it to a new SignInController. Call it once per root, since
// each call adds another controller and another set of nodes.
void buildSignInDialogContent(engine::Node& root, const engine::Node* messageContent) {
    auto& controller = root.addComponent<SignInController>();
    auto self = controller.handle<SignInController>();

    float top = theme::spaceS;
    ui::Text* idText = nullptr;
    ui::Text* passwordText = nullptr;
    ui::InputField& id = field(root, "Id", top, "ID", "n_userid", idText);
    ui::InputField& password = field(root, "Password", top, "Password", "n_password", passwordText);
    // `field` makes both inputs alike, so the masking is set here for the password alone.
    password.setContentType(ui::ContentType::Password);

    wideButton(root, "BtnSignIn", top, "Sign In", "n_login", true).onClick().addListener([self] {
        if (self) self->OnVelkorSignIn();
    });
    top += theme::buttonHeight + theme::spaceS;
    wideButton(root, "BtnOffline", top, "Continue without an account", "n_offline_signin", false)
        .onClick()
        .addListener([self] {
            if (self) self->OnOfflineSignIn();
        });
    top += theme::buttonHeight + theme::spaceS;

    engine::Node& signUp = ui::createUiNode(root, "BtnSignUp");
    kit::row(signUp, top, 80, kInnerWidth);
    signUp.addComponent<ui::Image>().setColor(theme::hex(0xFFFFFF, 0));  // takes the taps
    auto& link = signUp.addComponent<ui::Button>();
    engine::Node& linkText = kit::fill(signUp, "Text");
    kit::translate(linkText,
                   kit::label(linkText, "Create an account", theme::fontCaption, theme::primaryStrong, false,
                              engine::text::HorizontalAlign::Center),
                   "n_signup");
    link.onClick().addListener([self] {
        // The base address is read at the tap, and kSignUpPath is appended without a separator
        // because it starts with its own slash.
        if (self) self->OpenUrl(NetworkSettings::MemberServiceAddress() + std::string(kSignUpPath));
    });
    top += 80 + theme::spaceS;

    // The root may come without a RectTransform; an existing one is reused and otherwise one is
    // added, so the size can be set either way.
    auto& rect = ui::RectTransform::of(root) ? *ui::RectTransform::of(root) : root.addComponent<ui::RectTransform>();
    // By now `top` covers the whole column: two captions of 56 and the 80 unit link make 192, plus
    // four times buttonHeight and the gaps.
    rect.setSizeDelta({kWidth, top});

    controller.UserID = idText->handle<ui::Text>();
    controller.UserIdField = id.handle<ui::InputField>();
    controller.UserPWField = password.handle<ui::InputField>();
    // Without message content the controller's field keeps its default.
    if (messageContent) controller.PlainModalContent = messageContent->handle();
    // The text passed by the event is ignored, so the controller has to read it through the
    // references set above.
    id.onEndEdit().addListener([self](const std::string&) {
        if (self) self->UserIdOnEndEdit();
    });
    password.onEndEdit().addListener([self](const std::string&) {
        if (self) self->UserPwOnEndEdit();
    });
}
