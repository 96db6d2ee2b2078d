/*
 * Runs a dialog in which the learner enters a nickname or brings in a picture. Confirming a
 * non-empty name has the local storage set up an offline learner, and the scene number it returns
 * is opened. Camera shots, gallery picks and stored pictures share one path: load the file, stop
 * if it is empty, size the picture area to the canvas, call the cropper. That sizing uses the
 * canvas size read in start(), so start() has to run before a picture is cropped.
 */
#include "app/account/ProfileController.h"

#include <string>

#include "app/account/UtilImageCropper.h"
#include "app/navigation/NodeNames.h"
#include "app/navigation/SceneController.h"
#include "app/state/ProfilePicture.h"
#include "app/state/StorageError.h"
#include "app/state/UtilLocalStorage.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"
#include "engine/media/Picture.h"
#include "engine/media/PictureScale.h"
#include "engine/platform/Camera.h"
#include "engine/platform/Gallery.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

namespace {

// Names the canvas side that the result fills exactly; the other side then follows from the
// picture's proportions.
enum class Rule { Width, Height };

// One rule, and at most one hand-over to the other: with exact numbers one is always enough,
// and rounding must not make the two rules pass the size back and forth.
engine::Vector2 fit(engine::Vector2 canvas, engine::Vector2 size, Rule rule, bool mayHandOver) {
    if (rule == Rule::Width) {
        const float height = size.y / size.x * canvas.x;
        // A 3000 x 2000 picture on a 1000 x 500 canvas gets height 2000 / 3000 * 1000 = 667, which
        // is too tall. The height rule then takes 1000 x 667 and returns 750 x 500, still 3 to 2.
        if (mayHandOver && canvas.y < height) return fit(canvas, {canvas.x, height}, Rule::Height, false);
        return {canvas.x, height};
    }
    const float width = size.x / size.y * canvas.y;
    if (mayHandOver && canvas.x < width) return fit(canvas, {width, canvas.y}, Rule::Width, false);
    return {width, canvas.y};
}

}  // namespace

void ProfileController::start() {
    if (validation) validation->setActive(false);
    if (lengthNotice) lengthNotice->setActive(false);
    if (cameraNotice) cameraNotice->setActive(false);
    // Inactive nodes are searched too, so a canvas that is switched off at this moment is still
    // found.
    engine::Node* canvas = engine().scenes().findByName(nodes::Canvas, engine::IncludeInactive::Yes);
    if (isInModal && cropPanel && canvas != nullptr) {
        // The cropping view covers the whole screen, not just the dialog it was laid out in.
        cropPanel->setParent(canvas);
        // Has to follow setParent(), because the panel stretches to whichever parent it has at
        // this point.
        if (auto* rect = engine::ui::RectTransform::of(*cropPanel)) rect->stretchToParent();
        cropPanel->setActive(false);
    }
    if (canvas != nullptr) {
        // Without a canvas or its rectangle the resolution stays 0 x 0, and each later fit yields
        // a size of zero.
        if (const auto* rect = engine::ui::RectTransform::of(*canvas)) {
            const engine::Vector2 size = rect->size();
            canvasResolution = {size.x, size.y};
        }
    }
}

void ProfileController::OnNicknameChanged(const std::string& typed) {
    if (validation && IsValidNickname(typed)) validation->setActive(false);
    // With a limit of 10 the notice appears at the tenth UTF-16 unit and goes again when one is
    // deleted. Testing for a positive limit first also keeps a negative one from becoming a huge
    // number in the cast.
    const bool full = nicknameLimit > 0 && engine::ui::utf16Length(typed) >= static_cast<std::size_t>(nicknameLimit);
    if (lengthNotice) lengthNotice->setActive(full);
}

void ProfileController::OnSubmit() {
    // A missing text widget reads as an empty name, so it ends in the validation hint below.
    const std::string typed = nickname ? nickname->text() : std::string();
    if (!IsValidNickname(typed)) {
        if (validation) validation->setActive(true);
        return;
    }
    if (validation) validation->setActive(false);
    int scene = 0;
    try {
        scene = UtilLocalStorage::InitAuthProgressAndGetScene(NetworkStatus::offline, std::nullopt, typed);
    } catch (const StorageError& e) {
        // Nothing was confirmed: the learner stays in the dialog and can try again.
        engine::Log::error(std::string("The new learner cannot be saved: ") + e.what());
        return;
    }
    // Reached only once the learner is stored; the scene number comes from that same call.
    auto& scenes = node().addComponent<SceneController>();
    scenes.CallSceneWithoutEffect(scene);
}

void ProfileController::TakePicture() {
    if (cameraNotice) cameraNotice->setActive(false);
    // The shot arrives through a callback, by which time the dialog may be gone; the handle then
    // tests false and the shot is dropped.
    auto self = handle<ProfileController>();
    const engine::Permission permission =
        engine::Camera::of(engine()).takePicture(_profileImgSize, [self](engine::CameraShot shot) {
            if (!self) return;
            engine::Log::info("Image path: " + shot.path.value_or(""));
            if (!shot.path) {
                engine::Log::error("there is no path");
                // No camera at all is worth telling: the learner would wait for nothing.
                if (shot.outcome == engine::CameraOutcome::NoDevice && self->cameraNotice)
                    self->cameraNotice->setActive(true);
                return;
            }
            self->cropFile(*shot.path);
        });
    // The returned permission is only logged. Whether there is a picture is decided in the
    // callback alone.
    engine::Log::info("Permission result: " + std::string(engine::permissionName(permission)));
}

void ProfileController::PickImage() {
    if (cameraNotice) cameraNotice->setActive(false);
    auto self = handle<ProfileController>();
    const engine::Permission permission = engine::Gallery::of(engine()).pickImage(
        std::string(_pickImgInstruction), "image/png", [self](std::optional<std::string> path) {
            if (!self) return;
            engine::Log::info("[PickImage] Image path: " + path.value_or(""));
            // Unlike a camera without a device, a pick without a path shows the learner no notice.
            if (!path) {
                engine::Log::info("선택된 이미지 파일이 존재하지 않습니다.");
                return;
            }
            self->cropFile(*path);
        });
    engine::Log::info("Permission result: " + std::string(engine::permissionName(permission)));
}

void ProfileController::cropFile(const std::string& path) {
    // Shared and const, because the same picture goes through the fitting step and on to the
    // cropper.
    auto picture = std::make_shared<const engine::Picture>(engine::loadPictureFitting(path, _profileImgSize));
    if (picture->empty()) {
        engine::Log::error("Couldn't load texture from " + path);
        return;
    }
    engine::Log::info("width: " + std::to_string(picture->width()) + " / height: " + std::to_string(picture->height()));
    if (!cropperUtil) {
        engine::Log::error("The profile dialog has no image cropper");
        return;
    }
    // The picture area is sized before Crop() starts, since GetImgToCropHandler() runs while the
    // arguments are evaluated.
    cropperUtil->Crop(GetImgToCropHandler(picture), std::string(albumName), path, false);
}

void ProfileController::CallCropper(const std::string& path) {
    // The argument is a bare name: "face" becomes VK_business/face.png under the private storage
    // directory.
    const std::string file = PrivateStorageDirectory().string() + "/VK_business/" + path + ".png";
    // No size limit is passed here, whereas cropFile() passes _profileImgSize.
    auto picture = std::make_shared<const engine::Picture>(engine::loadPictureFitting(file, std::nullopt));
    if (picture->empty()) {
        engine::Log::error("Couldn't load texture from " + file);
        return;
    }
    if (cropperUtil) cropperUtil->Crop(GetImgToCropHandler(picture), std::string(albumName), ".png", false);
}

engine::Vector2 ProfileController::FitToCanvas(engine::Vector2 canvas, engine::Vector2 picture) {
    // The rules divide by the picture's sides, so an empty picture gets a zero size instead of a
    // division by zero.
    if (picture.x <= 0 || picture.y <= 0) return {0, 0};
    // Starts with the picture's longer side; a square starts with the width. On a canvas of other
    // proportions the hand-over inside fit() corrects the choice.
    return fit(canvas, picture, picture.x < picture.y ? Rule::Height : Rule::Width, true);
}

std::shared_ptr<const engine::Picture> ProfileController::GetImgToCropHandler(
    std::shared_ptr<const engine::Picture> texture) {
    // A null or empty texture is returned as it came, and the picture area keeps its earlier size.
    if (!texture || texture->width() <= 0 || texture->height() <= 0) {
        engine::Log::warning("GetImgToCropHandler: no picture to fit");
        return texture;
    }
    const auto width = static_cast<float>(texture->width());
    const auto height = static_cast<float>(texture->height());
    if (width < height)
        DeviceHeightControlsImgWidth(width, height);
    else
        DeviceWidthControlsImgHeight(width, height);
    return texture;
}

void ProfileController::DeviceWidthControlsImgHeight(float imgWidth, float imgHeight) {
    // Callable on its own, so it repeats the check that keeps fit() from dividing by zero; the
    // area is then left alone.
    if (imgWidth <= 0 || imgHeight <= 0) return;
    setHolderSize(fit({canvasResolution[0], canvasResolution[1]}, {imgWidth, imgHeight}, Rule::Width, true));
}

void ProfileController::DeviceHeightControlsImgWidth(float imgWidth, float imgHeight) {
    if (imgWidth <= 0 || imgHeight <= 0) return;
    setHolderSize(fit({canvasResolution[0], canvasResolution[1]}, {imgWidth, imgHeight}, Rule::Height, true));
}

void ProfileController::setHolderSize(engine::Vector2 size) {
    if (!croppedImageHolder) return;
    if (auto* rect = engine::ui::RectTransform::of(croppedImageHolder->node())) rect->setSizeDelta(size);
}
