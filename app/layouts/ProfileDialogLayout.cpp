#include "app/layouts/ProfileDialogLayout.h"

#include <string>

#include "app/account/ProfileController.h"
#include "app/layouts/LayoutKit.h"
#include "app/layouts/Theme.h"
#include "app/state/UtilGUILang.h"
#include "engine/core/Node.h"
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

} // namespace

void buildProfileDialogContent(engine::Node& root) {
    auto& rootRect = root.getComponent<engine::ui::RectTransform>() ? *engine::ui::RectTransform::of(root)
                                                                   : root.addComponent<engine::ui::RectTransform>();
    rootRect.setSizeDelta({kWidth, kHeight});

    engine::Node& avatar = engine::ui::createUiNode(root, "Avatar");
    kit::row(avatar, theme::spaceM, kAvatarSize, kAvatarSize);
    auto& disc = avatar.addComponent<engine::ui::Image>();
    disc.setColor(theme::primarySoft);
    disc.setCornerRadius(theme::radiusPill);
    disc.setRaycastTarget(false);
    // The person icon, at its drawn size, until the learner has a picture of their own.
    engine::Node& glyph = engine::ui::createUiNode(avatar, "Icon");
    kit::row(glyph, (kAvatarSize - theme::iconSize - 24) / 2, theme::iconSize + 24, theme::iconSize + 24);
    kit::picture(glyph, "Images/Icons/person");

    float top = theme::spaceM + kAvatarSize + theme::spaceL;
    engine::Node& nicknameLabel = engine::ui::createUiNode(root, "LabelNickname");
    kit::row(nicknameLabel, top, 60, kInnerWidth);
    kit::translate(nicknameLabel, kit::label(nicknameLabel, kNicknameLabel, theme::fontCaption, theme::inkSecondary),
                   "n_nickname");
    top += 60 + theme::spaceXs;

    engine::Node& input = engine::ui::createUiNode(root, "InputNickname");
    kit::row(input, top, theme::buttonHeight, kInnerWidth);
    // The field's own graphic only takes the touch; what shows is drawn by its children, so that
    // the focus ring can sit under the field's face.
    auto& touchArea = input.addComponent<engine::ui::Image>();
    touchArea.setColor(engine::Color{0, 0, 0, 0});
    auto& inputField = input.addComponent<engine::ui::InputField>();
    inputField.setCharacterLimit(kNicknameLimit);
    engine::Node& ring = kit::fill(input, "FocusRing");
    engine::ui::RectTransform::of(ring)->setOffsetMin({-4, -4});
    engine::ui::RectTransform::of(ring)->setOffsetMax({4, 4});
    kit::panel(ring, theme::primary, theme::radiusM + 4).setRaycastTarget(false);
    inputField.setFocusRing(&ring);
    engine::Node& fieldFace = kit::fill(input, "Face");
    kit::panel(fieldFace, theme::background, theme::radiusM).setRaycastTarget(false);
    engine::Node& typed = kit::fill(input, "Text");
    engine::ui::RectTransform::of(typed)->setOffsetMin({theme::spaceL, 0});
    engine::ui::RectTransform::of(typed)->setOffsetMax({-theme::spaceL, 0});
    auto& typedText = kit::label(typed, "", theme::fontBody, theme::ink);
    // A nickname is shown as typed, markup characters included.
    typedText.setRichText(false);
    inputField.setTextComponent(&typedText);
    engine::Node& placeholder = kit::fill(input, "Placeholder");
    engine::ui::RectTransform::of(placeholder)->setOffsetMin({theme::spaceL, 0});
    engine::ui::RectTransform::of(placeholder)->setOffsetMax({-theme::spaceL, 0});
    kit::translate(placeholder, kit::label(placeholder, kNicknamePlaceholder, theme::fontBody, theme::inkSecondary),
                   "n_nickname_hint");
    inputField.setPlaceholder(&placeholder);
    engine::Node& caret = engine::ui::createUiNode(input, "Caret");
    kit::rectOf(caret).setSizeDelta({4, theme::fontBody * 1.3f});
    kit::panel(caret, theme::primaryStrong, 2).setRaycastTarget(false);
    inputField.setCaret(&caret);
    top += theme::buttonHeight + theme::spaceXs;

    // Units used against the limit, so that the limit never cuts silently.
    engine::Node& counter = engine::ui::createUiNode(root, "Counter");
    kit::row(counter, top, 56, kInnerWidth);
    inputField.setCounter(&kit::label(counter, "", theme::fontCaption, theme::inkSecondary, false,
                                      engine::text::HorizontalAlign::Right, engine::text::VerticalAlign::Middle));

    engine::Node& validation = engine::ui::createUiNode(root, "Validation");
    kit::row(validation, top, 56, kInnerWidth);
    kit::translate(validation, kit::label(validation, kNicknameRequired, theme::fontCaption, theme::error),
                   "n_nickname_required");
    validation.setActive(false);
    top += 56 + theme::spaceL;

    engine::Node& submit = engine::ui::createUiNode(root, "BtnProfileStart");
    kit::row(submit, top, theme::buttonHeight, kInnerWidth);
    auto& face = submit.addComponent<engine::ui::Image>();
    face.setColor(theme::primaryStrong);
    face.setCornerRadius(theme::radiusM);
    auto& button = submit.addComponent<engine::ui::Button>();
    engine::Node& submitLabel = kit::fill(submit, "Text");
    kit::translate(submitLabel,
                   kit::label(submitLabel, kProfileSubmit, theme::fontButton, theme::onPrimary, true,
                              engine::text::HorizontalAlign::Center),
                   "n_start");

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
    inputField.onValueChanged().addListener([self](const std::string& typed) {
        if (self) self->OnNicknameChanged(typed);
    });
}
