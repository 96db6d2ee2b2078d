#include "app/layouts/ProfileDialogLayout.h"

#include <string>

#include "app/account/ProfileController.h"
#include "app/account/UtilImageCropper.h"
#include "app/layouts/LayoutKit.h"
#include "app/layouts/Theme.h"
#include "app/navigation/NodeNames.h"
#include "app/state/UtilGUILang.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CropView.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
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
constexpr float kBorder = 8;     // the ring around the learner's picture
constexpr float kCropBar = 200;  // the crop view's button bar
constexpr float kCropTitle = 160;
constexpr float kZoomButton = theme::minTouchTarget;
constexpr float kNoticeHeight = 96;

// A soft button with an icon left of its caption: the camera and the gallery.
engine::ui::Button& pictureButton(engine::Node& node, std::string_view text, const char* key, const char* icon) {
    const kit::CaptionButton made = kit::captionButton(node, text, key, theme::primarySoft, theme::primaryStrong);
    engine::Node& caption = made.caption.node();
    engine::ui::RectTransform::of(caption)->setOffsetMin({theme::spaceM + theme::iconSize + theme::spaceS, 0});
    engine::ui::RectTransform::of(caption)->setOffsetMax({-theme::spaceS, 0});
    // "Thư viện ảnh", "Галерея": one line, smaller where the button is short of room.
    made.caption.setBestFit(true, 26, theme::fontButton);
    made.caption.setBestFitOneLineFirst(true);
    engine::Node& glyph = engine::ui::createUiNode(node, "Icon");
    kit::place(glyph, {theme::spaceM + theme::iconSize / 2, 0}, {theme::iconSize, theme::iconSize}, {0, 0.5f});
    kit::picture(glyph, icon).setColor(theme::primaryStrong);
    return made.button;
}

// A button of the crop panel's bottom bar, `x` from the bar's centre.
engine::ui::Button& barButton(engine::Node& panel, std::string name, float x, float width, std::string_view text,
                              const char* key, engine::Color face) {
    engine::Node& node = engine::ui::createUiNode(panel, std::move(name));
    kit::place(node, {x, theme::spaceL + theme::buttonHeight / 2}, {width, theme::buttonHeight}, {0.5f, 0});
    return kit::captionButton(node, text, key, face, theme::onPrimary).button;
}

}  // namespace

// The crop panel: a dark screen with a title, the crop view filling the middle, and a bar of
// cancel, zoom out, zoom in and confirm.
engine::ui::CropView& buildCropPanel(engine::Node& panel) {
    kit::panel(panel, theme::hex(0x0B1220));

    engine::Node& title = engine::ui::createUiNode(panel, "Title");
    auto& titleRect = kit::rectOf(title);
    titleRect.setAnchors({0, 1}, {1, 1});
    titleRect.setPivot({0.5f, 1});
    titleRect.setOffsetMin({theme::screenMargin, -kCropTitle});
    titleRect.setOffsetMax({-theme::screenMargin, 0});
    kit::translate(title, kit::centredLabel(title, "Move and resize the frame", theme::fontBody, theme::onPrimary),
                   "n_crop_title");

    engine::Node& viewNode = kit::fill(panel, "CropView");
    engine::ui::RectTransform::of(viewNode)->setOffsetMin({theme::spaceS, kCropBar + theme::spaceL});
    engine::ui::RectTransform::of(viewNode)->setOffsetMax({-theme::spaceS, -kCropTitle});
    auto& view = viewNode.addComponent<engine::ui::CropView>();
    view.setColor(theme::onPrimary);  // the frame
    auto viewHandle = view.handle<engine::ui::CropView>();

    const engine::Color glass = theme::hex(0xFFFFFF, 0.14f);
    const float side = (kWidth - kZoomButton * 2 - theme::spaceS * 3) / 2;
    const float sideX = (side + kZoomButton) / 2 + kZoomButton / 2 + theme::spaceS * 2;
    const float zoomX = (kZoomButton + theme::spaceS) / 2;
    barButton(panel, "BtnCropCancel", -sideX, side, "Cancel", "n_cancel", glass).onClick().addListener([viewHandle] {
        if (viewHandle) viewHandle->cancel();
    });
    barButton(panel, "BtnZoomOut", -zoomX, kZoomButton, "\u2212", nullptr, glass).onClick().addListener([viewHandle] {
        if (viewHandle) viewHandle->zoomOut();
    });
    barButton(panel, "BtnZoomIn", zoomX, kZoomButton, "+", nullptr, glass).onClick().addListener([viewHandle] {
        if (viewHandle) viewHandle->zoomIn();
    });
    barButton(panel, "BtnCropConfirm", sideX, side, "Use picture", "n_crop_confirm", theme::primaryStrong)
        .onClick()
        .addListener([viewHandle] {
            if (viewHandle) viewHandle->confirm();
        });
    return view;
}

namespace {

// The learner's picture: the person icon until there is one, then the picture in a ringed circle.
struct AvatarRegion {
    engine::Node& icon;
    engine::Node& border;
    engine::Node& maskArea;
    engine::ui::RawImage& picture;
};

AvatarRegion buildAvatar(engine::Node& root) {
    engine::Node& avatar = engine::ui::createUiNode(root, "Avatar");
    kit::row(avatar, theme::spaceM, kAvatarSize, kAvatarSize);
    kit::panel(avatar, theme::primarySoft, theme::radiusPill).setRaycastTarget(false);
    // The person icon, at its drawn size, until the learner has a picture of their own.
    engine::Node& glyph = engine::ui::createUiNode(avatar, nodes::Icon);
    kit::row(glyph, (kAvatarSize - theme::iconSize - 24) / 2, theme::iconSize + 24, theme::iconSize + 24);
    kit::picture(glyph, "Images/Icons/person");
    // Once a picture is cropped: a ring, and the picture inside a round mask.
    engine::Node& border = kit::fill(avatar, "MaskingImageBorder");
    kit::panel(border, theme::primary, theme::radiusPill).setRaycastTarget(false);
    border.setActive(false);
    engine::Node& maskArea = kit::fillInset(avatar, "MaskingImageArea", kBorder);
    kit::panel(maskArea, theme::surface).setRaycastTarget(false);
    maskArea.addComponent<engine::ui::Mask>().setShape(engine::ui::MaskShape::Oval);
    engine::Node& masked = kit::fill(maskArea, "MaskingImage");
    auto& maskedPicture = masked.addComponent<engine::ui::RawImage>();
    maskedPicture.setRaycastTarget(false);
    maskArea.setActive(false);
    return {glyph, border, maskArea, maskedPicture};
}

// Camera and gallery side by side, and under them the notice of a device without a camera.
struct PictureSourceRegion {
    engine::ui::Button& camera;
    engine::ui::Button& gallery;
    engine::Node& cameraNotice;
};

PictureSourceRegion buildPictureSources(engine::Node& root, float& top) {
    engine::Node& camera = engine::ui::createUiNode(root, "BtnCamera");
    kit::row(camera, top, theme::buttonHeight, kPictureButtonWidth);
    engine::ui::RectTransform::of(camera)->setAnchoredPosition({-(kPictureButtonWidth + theme::spaceS) / 2, -top});
    auto& cameraButton = pictureButton(camera, "Camera", "n_camera", "Images/Icons/camera");
    engine::Node& gallery = engine::ui::createUiNode(root, "BtnGallery");
    kit::row(gallery, top, theme::buttonHeight, kPictureButtonWidth);
    engine::ui::RectTransform::of(gallery)->setAnchoredPosition({(kPictureButtonWidth + theme::spaceS) / 2, -top});
    auto& galleryButton = pictureButton(gallery, "Gallery", "n_gallery", "Images/Icons/gallery");
    top += theme::buttonHeight + theme::spaceXs;

    // Where a device without a camera says so; the space stays free otherwise.
    engine::Node& notice = engine::ui::createUiNode(root, "CameraNotice");
    kit::row(notice, top, kNoticeHeight, kInnerWidth);
    auto& noticeText = kit::label(notice, "No camera was found on this device.", theme::fontCaption, theme::error,
                                  false, engine::text::HorizontalAlign::Center);
    noticeText.setHorizontalOverflow(engine::text::Overflow::Wrap);
    kit::translate(notice, noticeText, "n_camera_none");
    notice.setActive(false);
    top += kNoticeHeight + theme::spaceXs;
    return {cameraButton, galleryButton, notice};
}

// The nickname field: its face under a focus ring, the typed text or the hint, and the caret.
engine::ui::InputField& buildNicknameField(engine::Node& input, engine::ui::Text*& typed) {
    // The field's own graphic only takes the touch; what shows is drawn by its children, so that
    // the focus ring can sit under the field's face.
    auto& touchArea = input.addComponent<engine::ui::Image>();
    touchArea.setColor(engine::Color{0, 0, 0, 0});
    auto& inputField = input.addComponent<engine::ui::InputField>();
    inputField.setCharacterLimit(kNicknameLimit);
    engine::Node& ring = kit::fillInset(input, "FocusRing", -4);
    kit::panel(ring, theme::primary, theme::radiusM + 4).setRaycastTarget(false);
    inputField.setFocusRing(&ring);
    engine::Node& fieldFace = kit::fill(input, "Face");
    kit::panel(fieldFace, theme::background, theme::radiusM).setRaycastTarget(false);
    engine::Node& text = kit::fill(input, nodes::Text);
    engine::ui::RectTransform::of(text)->setOffsetMin({theme::spaceL, 0});
    engine::ui::RectTransform::of(text)->setOffsetMax({-theme::spaceL, 0});
    auto& typedText = kit::label(text, "", theme::fontBody, theme::ink);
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
    typed = &typedText;
    return inputField;
}

// The nickname: its label, the field, and under it the count of units used against the limit
// and the notices of a missing or too long name.
struct NicknameRegion {
    engine::ui::InputField& field;
    engine::ui::Text& typed;
    engine::Node& validation;
    engine::Node& lengthNotice;
};

NicknameRegion buildNickname(engine::Node& root, float& top) {
    engine::Node& nicknameLabel = engine::ui::createUiNode(root, "LabelNickname");
    kit::row(nicknameLabel, top, 60, kInnerWidth);
    kit::translate(nicknameLabel, kit::label(nicknameLabel, kNicknameLabel, theme::fontCaption, theme::inkSecondary),
                   "n_nickname");
    top += 60 + theme::spaceXs;

    engine::Node& input = engine::ui::createUiNode(root, "InputNickname");
    kit::row(input, top, theme::buttonHeight, kInnerWidth);
    engine::ui::Text* typed = nullptr;
    auto& inputField = buildNicknameField(input, typed);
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
    engine::Node& lengthNotice = engine::ui::createUiNode(root, "LengthNotice");
    kit::row(lengthNotice, top, 56, kInnerWidth - 160);
    // Left of the counter, which keeps the row's right end.
    auto& lengthRect = engine::ui::RectTransform::required(lengthNotice);
    lengthRect.setAnchoredPosition({-80, lengthRect.anchoredPosition().y});
    auto& lengthText = kit::label(lengthNotice, kNicknameLimitNote, theme::fontCaption, theme::error);
    lengthText.setBestFit(true, 22, theme::fontCaption);
    kit::translate(lengthNotice, lengthText, "n_nickname_limit");
    lengthNotice.setActive(false);
    top += 56 + theme::spaceL;
    return {inputField, *typed, validation, lengthNotice};
}

// The cropping view's panel; it is moved to cover the screen and stays hidden until a picture
// is taken or picked. The picture area behind the view is sized to fit the screen.
struct CropRegion {
    engine::Node& panel;
    engine::ui::RawImage& picture;
    engine::ui::CropView& view;
};

CropRegion buildCropRegion(engine::Node& root) {
    engine::Node& cropPanel = engine::ui::createUiNode(root, "CropPanel");
    engine::Node& holder = engine::ui::createUiNode(cropPanel, "CroppedImage");
    auto& picture = holder.addComponent<engine::ui::RawImage>();
    picture.setColor(theme::hex(0xFFFFFF, 0));
    picture.setRaycastTarget(false);
    auto& view = buildCropPanel(cropPanel);
    cropPanel.setActive(false);
    return {cropPanel, picture, view};
}

UtilImageCropper& placeCropper(engine::Node& root, const AvatarRegion& avatar, const CropRegion& crop) {
    auto& cropper = root.addComponent<UtilImageCropper>();
    cropper.cropPanel = crop.panel.handle();
    cropper.croppedImageHolder = crop.picture.handle<engine::ui::RawImage>();
    cropper.maskingImage = avatar.picture.handle<engine::ui::RawImage>();
    cropper.initImage = avatar.icon.handle();
    cropper.maskingImageArea = avatar.maskArea.handle();
    cropper.maskingImageBorder = avatar.border.handle();
    cropper.cropView = crop.view.handle<engine::ui::CropView>();
    cropper.isOvalSelection = true;
    cropper.isAutoZoom = false;
    cropper.minAspectRatio = 1;
    cropper.maxAspectRatio = 1;
    return cropper;
}

}  // namespace

void buildProfileDialogContent(engine::Node& root) {
    auto& rootRect = root.getComponent<engine::ui::RectTransform>() ? *engine::ui::RectTransform::of(root)
                                                                    : root.addComponent<engine::ui::RectTransform>();
    rootRect.setSizeDelta({kWidth, kHeight});

    const AvatarRegion avatar = buildAvatar(root);
    float top = theme::spaceM + kAvatarSize + theme::spaceM;
    const PictureSourceRegion sources = buildPictureSources(root, top);
    const NicknameRegion nickname = buildNickname(root, top);
    engine::Node& submit = engine::ui::createUiNode(root, "BtnProfileStart");
    kit::row(submit, top, theme::buttonHeight, kInnerWidth);
    auto& button = kit::captionButton(submit, kProfileSubmit, "n_start", theme::primaryStrong, theme::onPrimary).button;
    const CropRegion crop = buildCropRegion(root);
    auto& cropper = placeCropper(root, avatar, crop);

    auto& controller = root.addComponent<ProfileController>();
    controller.cropperUtil = cropper.handle<UtilImageCropper>();
    controller.cameraNotice = sources.cameraNotice.handle();
    controller.cropPanel = crop.panel.handle();
    controller.croppedImageHolder = crop.picture.handle<engine::ui::RawImage>();
    controller.nickname = nickname.typed.handle<engine::ui::Text>();
    controller.validation = nickname.validation.handle();
    controller.lengthNotice = nickname.lengthNotice.handle();
    controller.nicknameLimit = kNicknameLimit;
    controller.isInModal = true;
    auto self = controller.handle<ProfileController>();
    button.onClick().addListener([self] {
        if (self) self->OnSubmit();
    });
    nickname.field.onValueChanged().addListener([self](const std::string& typed) {
        if (self) self->OnNicknameChanged(typed);
    });
    sources.camera.onClick().addListener([self] {
        if (self) self->TakePicture();
    });
    sources.gallery.onClick().addListener([self] {
        if (self) self->PickImage();
    });
}
