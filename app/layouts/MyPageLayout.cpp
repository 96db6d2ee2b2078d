/*
 * Builds the my page content under a given root: a framed picture area, three lines of facts
 * sharing their place with a hint, a row of four buttons and a hidden crop panel. MyPageController
 * does the work; the buttons only call it. The cropper and the controller are joined to the nodes
 * by handles filled in after the nodes exist, so a node added here has no effect on the controller
 * until its handle is assigned at the end.
 */
#include "app/layouts/MyPageLayout.h"

#include <string>

#include "app/account/MyPageController.h"
#include "app/account/NetworkSettings.h"
#include "app/account/UtilImageCropper.h"
#include "app/layouts/LayoutKit.h"
#include "app/layouts/ProfileDialogLayout.h"
#include "app/layouts/Theme.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"

namespace {

constexpr float kInset = 40;
constexpr float kArea = 600;  // the frame area; the picture area inside it is sized by the screen
constexpr int kButtons = 4;
// Four buttons and the three gaps between them fill the width inside the insets exactly: 900 - 2 *
// 40 = 820, less three gaps, divided by four. A change to kButtons must match the indexes passed
// to button() below.
constexpr float kButtonWidth = (kMyPageWidth - 2 * kInset - (kButtons - 1) * theme::spaceS) / kButtons;

// One line of facts, empty until the controller fills it. Rich text is off because a path may hold
// markup characters, which must show as they are.
engine::ui::Text& fact(engine::Node& root, const char* name, float top) {
    engine::Node& node = kit::box(root, name, {kInset, top, kMyPageWidth - 2 * kInset, 56});
    auto& text = kit::label(node, "", theme::fontCaption, theme::inkSecondary);
    text.setRichText(false);
    text.setHorizontalOverflow(engine::text::Overflow::Wrap);
    return text;
}

// Places a button by its column: index 0 starts at the inset of 40, and each further index moves
// right by one button width and one gap.
engine::ui::Button& button(engine::Node& root, const char* name, int index, float top, std::string_view text,
                           const char* key) {
    engine::Node& node = kit::box(
        root, name,
        {kInset + static_cast<float>(index) * (kButtonWidth + theme::spaceS), top, kButtonWidth, theme::buttonHeight});
    return kit::captionButton(node, text, key, theme::primarySoft, theme::primaryStrong, theme::radiusM,
                              theme::fontCaption)
        .button;
}

}  // namespace

void buildMyPageContent(engine::Node& root) {
    kit::rectOf(root).setSizeDelta({kMyPageWidth, kMyPageHeight});
    auto& page = root.addComponent<MyPageController>();

    // Centred across the page: (900 - 600) / 2 leaves 150 on either side.
    engine::Node& area = kit::box(root, "CropFrame", {(kMyPageWidth - kArea) / 2, 10, kArea, kArea});
    kit::panel(area, theme::background, theme::radiusM).setRaycastTarget(false);
    engine::Node& picture = engine::ui::createUiNode(area, "Picture");
    constexpr auto side = static_cast<float>(MyPageController::_profileImgSize);
    kit::place(picture, {0, 0}, {side, side});
    auto& raw = picture.addComponent<engine::ui::RawImage>();
    raw.setRaycastTarget(false);
    engine::Node& frame = engine::ui::createUiNode(area, "Frame");
    kit::place(frame, {0, 0}, {kArea, kArea});
    auto& holder = frame.addComponent<engine::ui::RawImage>();
    // A faint blue tint at 12 percent opacity; the frame is created after the picture and so lies
    // over it, and must stay see-through.
    holder.setColor(theme::hex(0x2A96FF, 0.12f));
    holder.setRaycastTarget(false);
    // Nothing chosen yet: the person the picture will show.
    engine::Node& placeholder = engine::ui::createUiNode(area, "Placeholder");
    kit::place(placeholder, {0, 0}, {kArea * 0.45f, kArea * 0.45f});
    kit::picture(placeholder, "Images/Icons/person").setColor(theme::inkDisabled);

    // The running top edge for what lies below the picture area. The facts start at steps of 60
    // and are 56 high, so 4 units separate them.
    float top = 10 + kArea + theme::spaceM;
    auto& permission = fact(root, "Permission", top);
    auto& size = fact(root, "ImageSize", top + 60);
    auto& path = fact(root, "ImagePath", top + 120);
    path.setFontSize(28);
    // In the facts' place until there are any.
    engine::Node& hint = kit::box(root, "Hint", {kInset, top, kMyPageWidth - 2 * kInset, 176});
    // The hint's box is 176 high, the same as the three facts together: the last starts 120 down
    // and is 56 high. The two share the space, so they are not meant to show together.
    auto& hintText =
        kit::label(hint, "카메라나 앨범에서 사진을 골라 프로필 사진으로 쓸 수 있어요.", theme::fontBody * 0.8f,
                   theme::inkSecondary, false, engine::text::HorizontalAlign::Center);
    hintText.setLineSpacing(theme::lineHeightTight);
    hintText.setBestFit(true, 26, theme::fontBody * 0.8f);
    kit::translate(hint, hintText, "n_mypage_hint");
    // Moves past the facts to the button row: 210 down from the first fact, which leaves 34 below
    // the end of the last one at 176.
    top += 120 + 90;

    // The listeners hold a handle instead of a reference and test it on each tap, so a tap that
    // arrives after the controller is gone does nothing.
    auto self = page.handle<MyPageController>();
    button(root, "BtnCamera", 0, top, "Camera", "n_camera").onClick().addListener([self] {
        if (self) self->TakePicture(2048);
    });
    button(root, "BtnGallery", 1, top, "Gallery", "n_gallery").onClick().addListener([self] {
        if (self) self->PickImage(2048);
    });
    button(root, "BtnStored", 2, top, "Stored picture", "n_stored_picture").onClick().addListener([self] {
        if (self) self->LoadImageFromStorage(std::string(MyPageController::_fileName));
    });
    button(root, "BtnWeb", 3, top, "Web picture", "n_web_picture").onClick().addListener([self] {
        // The address is asked for at the tap, not when the page is built, so a setting changed in
        // between is picked up.
        if (self) self->GetImageFromUri(NetworkSettings::PictureAddress());
    });

    // The crop of the screen capture after a web picture: a square, as the learner's picture is.
    engine::Node& cropPanel = engine::ui::createUiNode(root, "CropPanel");
    // Created before buildCropPanel adds its children, so that the picture area lies behind the
    // crop view.
    engine::Node& cropped = engine::ui::createUiNode(cropPanel, "CroppedImage");
    auto& croppedPicture = cropped.addComponent<engine::ui::RawImage>();
    croppedPicture.setColor(theme::hex(0xFFFFFF, 0));
    croppedPicture.setRaycastTarget(false);
    auto& view = buildCropPanel(cropPanel);
    cropPanel.setActive(false);
    auto& cropper = root.addComponent<UtilImageCropper>();
    cropper.cropPanel = cropPanel.handle();
    cropper.croppedImageHolder = croppedPicture.handle<engine::ui::RawImage>();
    cropper.cropView = view.handle<engine::ui::CropView>();
    cropper.isOvalSelection = true;
    // Equal limits of 1 pin the selection to a square, which makes the oval selection a circle.
    cropper.minAspectRatio = 1;
    cropper.maxAspectRatio = 1;
    page.cropperUtil = cropper.handle<UtilImageCropper>();
    page.cropPanel = cropPanel.handle();

    page.permissionComp = permission.handle<engine::ui::Text>();
    page.imgSizeComp = size.handle<engine::ui::Text>();
    page.imgPathComp = path.handle<engine::ui::Text>();
    page.rawImage = raw.handle<engine::ui::RawImage>();
    // This is the tinted Frame in the picture area. The cropper's field of the same name points at
    // CroppedImage inside the crop panel, so the two must not be swapped.
    page.croppedImageHolder = holder.handle<engine::ui::RawImage>();
    page.placeholder = placeholder.handle();
    page.hint = hint.handle();
}
