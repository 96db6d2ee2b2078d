// The profile dialog's content: on first use the learner gives a nickname (and later, if they
// wish, a picture); confirming makes them the offline learner with that nickname and opens their
// first screen. It also fits the picture area to the screen for the cropping view.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Geometry.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace engine {
class Picture;
}

class UtilImageCropper;

class ProfileController : public engine::ComponentOf<ProfileController> {
public:
    // ---- Inputs set by the layout.
    engine::Handle<UtilImageCropper> cropperUtil;
    // Shown when the learner asks for the camera on a device that has none.
    engine::Handle<engine::Node> cameraNotice;
    engine::Handle<engine::Node> cropPanel;
    engine::Handle<engine::ui::RawImage> croppedImageHolder;
    engine::Handle<engine::ui::Text> nickname;  // shows the nickname as typed
    engine::Handle<engine::Node> validation;    // the hint that a nickname is required
    // Under the field once the nickname has reached the longest it may be: typing on adds nothing,
    // and the learner is told why.
    engine::Handle<engine::Node> lengthNotice;
    int nicknameLimit = 0;  // UTF-16 units; 0: none
    bool isInModal = false;

    // ---- Own values.
    static constexpr std::string_view albumName = "VK_business/ProfileImage";
    static constexpr int _profileImgSize = 2048;
    static constexpr std::string_view _pickImgInstruction = "Please Select App picks the image";
    std::array<float, 2> canvasResolution{};

    // Any non-empty nickname is accepted, a single space included: the learner's own word.
    static bool IsValidNickname(std::string_view text) { return !text.empty(); }

    // Bound to the confirm button.
    void OnSubmit();
    // Bound to the nickname field's changes: the "nickname required" hint goes as soon as the
    // field holds a valid name (it comes back only with the next failed submit).
    void OnNicknameChanged(const std::string& typed);
    // Bound to the camera and gallery buttons: a photo or a picked picture goes to the crop view.
    void TakePicture();
    void PickImage();
    // Crop a picture already in private storage: "VK_business/" + path + ".png".
    void CallCropper(const std::string& path);

    // Sizes the picture area to the largest size with the picture's aspect ratio that fits the
    // canvas, and hands the picture on unchanged.
    std::shared_ptr<const engine::Picture> GetImgToCropHandler(std::shared_ptr<const engine::Picture> texture);
    // The two rules of that fit: the canvas width sets the height, or the canvas height the width;
    // each hands over to the other once when its result would not fit.
    void DeviceWidthControlsImgHeight(float imgWidth, float imgHeight);
    void DeviceHeightControlsImgWidth(float imgWidth, float imgHeight);

    // The fitted size for a canvas and a picture size, as the two rules above compute it.
    static engine::Vector2 FitToCanvas(engine::Vector2 canvas, engine::Vector2 picture);

protected:
    void start() override;

private:
    void setHolderSize(engine::Vector2 size);
    // Loads a photo or picked file (largest side 2048) and hands it to the cropper.
    void cropFile(const std::string& path);
};
