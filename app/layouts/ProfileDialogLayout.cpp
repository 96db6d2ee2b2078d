#include "app/layouts/ProfileDialogLayout.h"

#include <string>

#include "app/account/ProfileController.h"
#include "app/account/UtilImageCropper.h"
#include "app/content/UtilGUILang.h"
#include "app/layouts/Theme.h"
#include "engine/core/Node.h"
#include "engine/media/MediaLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/CropView.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"

namespace {

constexpr float kWidth = 900;
constexpr float kHeight = 1120;
constexpr float kInnerWidth = kWidth - 2 * theme::spaceL;
constexpr float kAvatarSize = 240;
constexpr int kNicknameLimit = 20;  // UTF-16 units; fits the header and the sticker board
constexpr float kPictureButtonWidth = (kInnerWidth - theme::spaceS) / 2;
constexpr float kBorder = 8;  // the ring around the learner's picture
constexpr float kCropBar = 200;  // the crop view's button bar
constexpr float kCropTitle = 160;
constexpr float kZoomButton = theme::minTouchTarget;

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

// A button with a face colour and a centred label (the label translated by `key`).
engine::ui::Button& labelButton(engine::Node& node, std::string_view text, const char* key, engine::Color face,
                                engine::Color ink) {
    auto& image = node.addComponent<engine::ui::Image>();
    image.setColor(face);
    image.setCornerRadius(theme::radiusM);
    auto& button = node.addComponent<engine::ui::Button>();
    engine::Node& caption = stretchedChild(node, "Text");
    label(caption, text, theme::fontButton, ink, engine::text::HorizontalAlign::Center).setBold(true);
    if (key) translate(caption, key);
    return button;
}

// An outlined button with an icon left of its label: the camera and the gallery.
engine::ui::Button& pictureButton(engine::Node& node, std::string_view text, const char* key, const char* icon) {
    auto& button = labelButton(node, text, key, theme::primarySoft, theme::primaryStrong);
    auto* caption = node.find("Text");
    engine::ui::RectTransform::of(*caption)->setOffsetMin({theme::iconSize + theme::spaceS, 0});
    engine::Node& glyph = engine::ui::createUiNode(node, "Icon");
    auto& rect = *engine::ui::RectTransform::of(glyph);
    rect.setAnchors({0, 0.5f}, {0, 0.5f});
    rect.setPivot({0, 0.5f});
    rect.setAnchoredPosition({theme::spaceM, 0});
    rect.setSizeDelta({theme::iconSize, theme::iconSize});
    auto& image = glyph.addComponent<engine::ui::Image>();
    image.setPicture(engine::MediaLibrary::of(node.engine()).loadPicture(icon));
    image.setPreserveAspect(true);
    image.setColor(theme::primaryStrong);
    image.setRaycastTarget(false);
    return button;
}

engine::ui::RectTransform& bottomBar(engine::Node& node, float x, float width, float height) {
    auto& rect = *engine::ui::RectTransform::of(node);
    rect.setAnchors({0.5f, 0}, {0.5f, 0});
    rect.setPivot({0.5f, 0});
    rect.setAnchoredPosition({x, theme::spaceL});
    rect.setSizeDelta({width, height});
    return rect;
}

// The crop panel: a dark screen with a title, the crop view filling the middle, and a bar of
// cancel, zoom out, zoom in and confirm.
engine::ui::CropView& buildCropPanel(engine::Node& panel) {
    panel.addComponent<engine::ui::Image>().setColor(theme::hex(0x0B1220));

    engine::Node& title = engine::ui::createUiNode(panel, "Title");
    auto& titleRect = *engine::ui::RectTransform::of(title);
    titleRect.setAnchors({0, 1}, {1, 1});
    titleRect.setPivot({0.5f, 1});
    titleRect.setOffsetMin({theme::screenMargin, -kCropTitle});
    titleRect.setOffsetMax({-theme::screenMargin, 0});
    label(title, "Move and resize the frame", theme::fontBody, theme::onPrimary, engine::text::HorizontalAlign::Center);
    translate(title, "n_crop_title");

    engine::Node& viewNode = engine::ui::createUiNode(panel, "CropView");
    auto& viewRect = *engine::ui::RectTransform::of(viewNode);
    viewRect.stretchToParent();
    viewRect.setOffsetMin({theme::spaceS, kCropBar + theme::spaceL});
    viewRect.setOffsetMax({-theme::spaceS, -kCropTitle});
    auto& view = viewNode.addComponent<engine::ui::CropView>();
    view.setColor(theme::onPrimary);  // the frame
    auto viewHandle = view.handle<engine::ui::CropView>();

    const float side = (kWidth - kZoomButton * 2 - theme::spaceS * 3) / 2;
    const float sideX = (side + kZoomButton) / 2 + kZoomButton / 2 + theme::spaceS;
    engine::Node& cancel = engine::ui::createUiNode(panel, "BtnCropCancel");
    bottomBar(cancel, -sideX - theme::spaceS, side, theme::buttonHeight);
    labelButton(cancel, "Cancel", "n_cancel", theme::hex(0xFFFFFF, 0.14f), theme::onPrimary)
        .onClick().addListener([viewHandle] {
            if (viewHandle) viewHandle->cancel();
        });
    engine::Node& zoomOut = engine::ui::createUiNode(panel, "BtnZoomOut");
    bottomBar(zoomOut, -(kZoomButton + theme::spaceS) / 2, kZoomButton, theme::buttonHeight);
    labelButton(zoomOut, "\u2212", nullptr, theme::hex(0xFFFFFF, 0.14f), theme::onPrimary)
        .onClick().addListener([viewHandle] {
            if (viewHandle) viewHandle->zoomOut();
        });
    engine::Node& zoomIn = engine::ui::createUiNode(panel, "BtnZoomIn");
    bottomBar(zoomIn, (kZoomButton + theme::spaceS) / 2, kZoomButton, theme::buttonHeight);
    labelButton(zoomIn, "+", nullptr, theme::hex(0xFFFFFF, 0.14f), theme::onPrimary)
        .onClick().addListener([viewHandle] {
            if (viewHandle) viewHandle->zoomIn();
        });
    engine::Node& confirm = engine::ui::createUiNode(panel, "BtnCropConfirm");
    bottomBar(confirm, sideX + theme::spaceS, side, theme::buttonHeight);
    labelButton(confirm, "Use picture", "n_crop_confirm", theme::primaryStrong, theme::onPrimary)
        .onClick().addListener([viewHandle] {
            if (viewHandle) viewHandle->confirm();
        });
    return view;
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
    // Once a picture is cropped: a ring, and the picture inside a round mask.
    engine::Node& border = stretchedChild(avatar, "MaskingImageBorder");
    auto& ring = border.addComponent<engine::ui::Image>();
    ring.setColor(theme::primary);
    ring.setCornerRadius(theme::radiusPill);
    ring.setRaycastTarget(false);
    border.setActive(false);
    engine::Node& maskArea = stretchedChild(avatar, "MaskingImageArea");
    engine::ui::RectTransform::of(maskArea)->setOffsetMin({kBorder, kBorder});
    engine::ui::RectTransform::of(maskArea)->setOffsetMax({-kBorder, -kBorder});
    auto& maskFace = maskArea.addComponent<engine::ui::Image>();
    maskFace.setColor(theme::surface);
    maskFace.setRaycastTarget(false);
    maskArea.addComponent<engine::ui::Mask>().setShape(engine::ui::MaskShape::Oval);
    engine::Node& masked = stretchedChild(maskArea, "MaskingImage");
    auto& maskedPicture = masked.addComponent<engine::ui::RawImage>();
    maskedPicture.setRaycastTarget(false);
    maskArea.setActive(false);

    float top = theme::spaceM + kAvatarSize + theme::spaceM;
    engine::Node& camera = engine::ui::createUiNode(root, "BtnCamera");
    row(camera, top, theme::buttonHeight, kPictureButtonWidth);
    engine::ui::RectTransform::of(camera)->setAnchoredPosition({-(kPictureButtonWidth + theme::spaceS) / 2, -top});
    auto& cameraButton = pictureButton(camera, "Camera", "n_camera", "Images/Icons/camera");
    engine::Node& gallery = engine::ui::createUiNode(root, "BtnGallery");
    row(gallery, top, theme::buttonHeight, kPictureButtonWidth);
    engine::ui::RectTransform::of(gallery)->setAnchoredPosition({(kPictureButtonWidth + theme::spaceS) / 2, -top});
    auto& galleryButton = pictureButton(gallery, "Gallery", "n_gallery", "Images/Icons/gallery");
    top += theme::buttonHeight + theme::spaceXs;

    // Where a device without a camera says so; the space stays free otherwise.
    engine::Node& notice = engine::ui::createUiNode(root, "CameraNotice");
    row(notice, top, 96);
    label(notice, "No camera was found on this device.", theme::fontCaption, theme::error,
          engine::text::HorizontalAlign::Center)
        .setHorizontalOverflow(engine::text::Overflow::Wrap);
    translate(notice, "n_camera_none");
    notice.setActive(false);
    top += 96 + theme::spaceXs;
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
    // is taken or picked. The picture area behind the view is sized to fit the screen.
    engine::Node& cropPanel = engine::ui::createUiNode(root, "CropPanel");
    engine::Node& holder = engine::ui::createUiNode(cropPanel, "CroppedImage");
    auto& picture = holder.addComponent<engine::ui::RawImage>();
    picture.setColor(theme::hex(0xFFFFFF, 0));
    picture.setRaycastTarget(false);
    auto& view = buildCropPanel(cropPanel);
    cropPanel.setActive(false);

    auto& cropper = root.addComponent<UtilImageCropper>();
    cropper.cropPanel = cropPanel.handle();
    cropper.croppedImageHolder = picture.handle<engine::ui::RawImage>();
    cropper.maskingImage = maskedPicture.handle<engine::ui::RawImage>();
    cropper.initImage = glyph.handle();
    cropper.maskingImageArea = maskArea.handle();
    cropper.maskingImageBorder = border.handle();
    cropper.cropView = view.handle<engine::ui::CropView>();
    cropper.isOvalSelection = true;
    cropper.isAutoZoom = false;
    cropper.minAspectRatio = 1;
    cropper.maxAspectRatio = 1;

    auto& controller = root.addComponent<ProfileController>();
    controller.cropperUtil = cropper.handle<UtilImageCropper>();
    controller.cameraNotice = notice.handle();
    controller.cropPanel = cropPanel.handle();
    controller.croppedImageHolder = picture.handle<engine::ui::RawImage>();
    controller.nickname = typedText.handle<engine::ui::Text>();
    controller.validation = validation.handle();
    controller.isInModal = true;
    auto self = controller.handle<ProfileController>();
    button.onClick().addListener([self] {
        if (self) self->OnSubmit();
    });
    cameraButton.onClick().addListener([self] {
        if (self) self->TakePicture();
    });
    galleryButton.onClick().addListener([self] {
        if (self) self->PickImage();
    });
}
