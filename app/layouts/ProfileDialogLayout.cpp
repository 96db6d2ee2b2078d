#include "app/layouts/ProfileDialogLayout.h"

#include <string>

#include "app/account/ProfileController.h"
#include "app/content/UtilGUILang.h"
#include "app/layouts/Theme.h"
#include "engine/core/Node.h"
#include "engine/media/MediaLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"

namespace {

constexpr float kWidth = 900;
constexpr float kHeight = 900;
constexpr float kInnerWidth = kWidth - 2 * theme::spaceL;
constexpr float kAvatarSize = 240;
constexpr int kNicknameLimit = 20;  // UTF-16 units; fits the header and the sticker board

engine::ui::RectTransform& row(engine::Node& node, float top, float height, float width = kInnerWidth) {
    auto& rect = *engine::ui::RectTransform::of(node);
    rect.setAnchors({0.5f, 1}, {0.5f, 1});
    rect.setPivot({0.5f, 1});
    rect.setAnchoredPosition({0, -top});
    rect.setSizeDelta({width, height});
    return rect;
}

engine::ui::Text& label(engine::Node& node, std::string_view text, float size, engine::Color color,
                        engine::text::HorizontalAlign align = engine::text::HorizontalAlign::Left) {
    auto& label = node.addComponent<engine::ui::Text>();
    label.setText(std::string(text));
    label.setFontSize(size);
    label.setColor(color);
    label.setRaycastTarget(false);
    label.setAlignment(align, engine::text::VerticalAlign::Middle);
    return label;
}

// The label shows the interface text of `key` in the chosen language once the dialog starts; the
// layout text stays when the table lacks it.
void translate(engine::Node& node, const char* key) {
    auto& lang = node.addComponent<UtilGUILang>();
    lang.key = key;
    lang.textComp = node.getComponent<engine::ui::Text>()->handle<engine::ui::Text>();
}

engine::Node& stretchedChild(engine::Node& parent, std::string name) {
    engine::Node& child = engine::ui::createUiNode(parent, std::move(name));
    engine::ui::RectTransform::of(child)->stretchToParent();
    return child;
}

} // namespace

void buildProfileDialogContent(engine::Node& root) {
    auto& rootRect = root.getComponent<engine::ui::RectTransform>() ? *engine::ui::RectTransform::of(root)
                                                                   : root.addComponent<engine::ui::RectTransform>();
    rootRect.setSizeDelta({kWidth, kHeight});

    engine::Node& avatar = engine::ui::createUiNode(root, "Avatar");
    row(avatar, theme::spaceM, kAvatarSize, kAvatarSize);
    auto& disc = avatar.addComponent<engine::ui::Image>();
    disc.setColor(theme::primarySoft);
    disc.setCornerRadius(theme::radiusPill);
    disc.setRaycastTarget(false);
    // The person icon, at its drawn size, until the learner has a picture of their own.
    engine::Node& glyph = engine::ui::createUiNode(avatar, "Icon");
    row(glyph, (kAvatarSize - theme::iconSize - 24) / 2, theme::iconSize + 24, theme::iconSize + 24);
    auto& icon = glyph.addComponent<engine::ui::Image>();
    icon.setPicture(engine::MediaLibrary::of(root.engine()).loadPicture("Images/Icons/person"));
    icon.setPreserveAspect(true);
    icon.setRaycastTarget(false);

    float top = theme::spaceM + kAvatarSize + theme::spaceL;
    label(engine::ui::createUiNode(root, "LabelNickname"), kNicknameLabel, theme::fontCaption, theme::inkSecondary);
    row(*root.find("LabelNickname"), top, 60);
    translate(*root.find("LabelNickname"), "n_nickname");
    top += 60 + theme::spaceXs;

    engine::Node& input = engine::ui::createUiNode(root, "InputNickname");
    row(input, top, theme::buttonHeight);
    auto& field = input.addComponent<engine::ui::Image>();
    field.setColor(theme::background);
    field.setCornerRadius(theme::radiusM);
    auto& inputField = input.addComponent<engine::ui::InputField>();
    inputField.setCharacterLimit(kNicknameLimit);
    engine::Node& typed = stretchedChild(input, "Text");
    engine::ui::RectTransform::of(typed)->setOffsetMin({theme::spaceL, 0});
    engine::ui::RectTransform::of(typed)->setOffsetMax({-theme::spaceL, 0});
    auto& typedText = label(typed, "", theme::fontBody, theme::ink);
    // A nickname is shown as typed, markup characters included.
    typedText.setRichText(false);
    inputField.setTextComponent(&typedText);
    engine::Node& placeholder = stretchedChild(input, "Placeholder");
    engine::ui::RectTransform::of(placeholder)->setOffsetMin({theme::spaceL, 0});
    engine::ui::RectTransform::of(placeholder)->setOffsetMax({-theme::spaceL, 0});
    label(placeholder, kNicknamePlaceholder, theme::fontBody, theme::inkSecondary);
    translate(placeholder, "n_nickname_hint");
    inputField.setPlaceholder(&placeholder);
    top += theme::buttonHeight + theme::spaceXs;

    engine::Node& validation = engine::ui::createUiNode(root, "Validation");
    row(validation, top, 56);
    label(validation, kNicknameRequired, theme::fontCaption, theme::error);
    translate(validation, "n_nickname_required");
    validation.setActive(false);
    top += 56 + theme::spaceL;

    engine::Node& submit = engine::ui::createUiNode(root, "BtnProfileStart");
    row(submit, top, theme::buttonHeight);
    auto& face = submit.addComponent<engine::ui::Image>();
    face.setColor(theme::primaryStrong);
    face.setCornerRadius(theme::radiusM);
    auto& button = submit.addComponent<engine::ui::Button>();
    engine::Node& submitLabel = stretchedChild(submit, "Text");
    label(submitLabel, kProfileSubmit, theme::fontButton, theme::onPrimary, engine::text::HorizontalAlign::Center)
        .setBold(true);
    translate(submitLabel, "n_start");

    // The cropping view's panel; it is moved to cover the screen and stays hidden until a picture
    // is taken or picked.
    engine::Node& cropPanel = engine::ui::createUiNode(root, "CropPanel");
    cropPanel.addComponent<engine::ui::Image>().setColor(theme::scrim);
    engine::Node& holder = engine::ui::createUiNode(cropPanel, "CroppedImage");
    auto& picture = holder.addComponent<engine::ui::RawImage>();
    cropPanel.setActive(false);

    auto& controller = root.addComponent<ProfileController>();
    controller.cropPanel = cropPanel.handle();
    controller.croppedImageHolder = picture.handle<engine::ui::RawImage>();
    controller.nickname = typedText.handle<engine::ui::Text>();
    controller.validation = validation.handle();
    controller.isInModal = true;
    auto self = controller.handle<ProfileController>();
    button.onClick().addListener([self] {
        if (self) self->OnSubmit();
    });
}
