/*
 * Brings in a picture from the camera, the gallery, a web address or private storage and shows it
 * scaled to the picture area. Camera, gallery and web results arrive in callbacks that hold a
 * handle to the page and stop if it is gone; on success they show the picture and have
 * UtilImageCropper store it in the album folder. Stored pictures load directly through loadStored,
 * and two methods fit them in different ways. The album name, file name and last image path are
 * class-wide, and start must have set the album name before a web picture is cropped.
 */
#include "app/account/MyPageController.h"

#include <cmath>

#include "app/account/UtilImageCropper.h"
#include "app/account/UtilNetwork.h"
#include "app/navigation/NodeNames.h"
#include "app/state/GlobalState.h"
#include "app/state/ProfilePicture.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/media/Picture.h"
#include "engine/media/PictureCodec.h"
#include "engine/media/PictureScale.h"
#include "engine/platform/Camera.h"
#include "engine/platform/Gallery.h"
#include "engine/ui/RectTransform.h"

namespace {

std::string format(float value) {
    // Whole numbers as such, as the screen's log lines show them.
    if (std::fabs(value - std::round(value)) < 1e-3f) return std::to_string(static_cast<long>(std::lround(value)));
    // Other values keep six decimals: 250.5 gives "250.500000", while 249.9996 counts as whole and
    // gives "250".
    return std::to_string(value);
}

}  // namespace

void MyPageController::start() {
    albumName = std::string(_album);
    fileName = std::string(_fileName);
    // Inactive nodes are searched too, so the panel can be moved even while the canvas is switched
    // off.
    engine::Node* canvas = engine().scenes().findByName(nodes::Canvas, engine::IncludeInactive::Yes);
    if (cropPanel && canvas != nullptr) {
        // The cropping view covers the whole screen, not just the dialog this page sits in.
        cropPanel->setParent(canvas);
        if (auto* rect = engine::ui::RectTransform::of(*cropPanel)) rect->stretchToParent();
        cropPanel->setActive(false);
        // Tells onDestroy that the panel is no longer a child of this page and has to be destroyed
        // separately. Without a canvas the panel stays in the page and the flag stays false.
        _panelMoved = true;
    }
    // The page opens on the learner's own picture, where there is one.
    std::shared_ptr<const engine::Picture> current = GlobalState::gUserPic;
    if (!current) current = LoadProfilePicture();
    if (current) showPicture(current);
    // Run once by hand so that the placeholder and the hint are already right when the page first
    // appears.
    update();
}

void MyPageController::update() {
    // Until the area shows a picture and the labels their facts, the page says what it is for.
    const bool picture = rawImage && rawImage->texture();
    // The placeholder must be the opposite of the picture, so equal states mean it is out of date.
    // Comparing first avoids setting the active state again on each update; the hint below works
    // the same way.
    if (placeholder && placeholder->activeSelf() == picture) placeholder->setActive(!picture);
    const bool facts = (permissionComp && !permissionComp->text().empty()) ||
                       (imgSizeComp && !imgSizeComp->text().empty()) || (imgPathComp && !imgPathComp->text().empty());
    if (hint && hint->activeSelf() == facts) hint->setActive(!facts);
}

void MyPageController::onDestroy() {
    // The panel was moved out of this page: it goes with it.
    if (_panelMoved && cropPanel) cropPanel->destroy();
}

void MyPageController::GetImageFromUri(const std::string& uri) {
    auto self = handle<MyPageController>();
    startRoutine(UtilNetwork::GetImageFromUri(uri, [self, uri](std::shared_ptr<const engine::Picture> picture) {
        // A failed or empty fetch ends here, before a label, the picture or a file has been
        // touched.
        if (!self || !picture || picture->empty()) return;
        const std::string size =
            "width: " + std::to_string(picture->width()) + " / height: " + std::to_string(picture->height());
        self->showText(self->imgSizeComp, size);
        self->showPicture(picture);
        // The bytes written are PNG whatever the address ends with, and the address (outside
        // input) never becomes part of a file name: the file takes ".png".
        auto file = UtilImageCropper::SaveImgToPersistentPath(_album, picture.get(), UtilImageCropper::SaveMode::WRITE,
                                                              "", self->engine().clock());
        self->showText(self->imgPathComp, "from: " + uri + " // to: " + file.value_or(""));
        // Comes after showPicture, because the crop works on a capture of the screen and the new
        // picture has to be in place.
        if (self->cropperUtil) self->cropperUtil->Crop(false, albumName, "");
    }));
}

void MyPageController::showText(const engine::Handle<engine::ui::Text>& label, const std::string& text) {
    if (label) label->setText(text);
}

// Asks the camera for a photo and returns; the work happens in the callback. The permission answer
// comes back from the call itself, so its label is filled whether or not a photo follows.
void MyPageController::TakePicture(int maxSize) {
    auto self = handle<MyPageController>();
    const engine::Permission permission =
        engine::Camera::of(engine()).takePicture(maxSize, [self, maxSize](engine::CameraShot shot) {
            if (!self) return;
            engine::Log::info("Image path: " + shot.path.value_or(""));
            // Class-wide, and overwritten even when no photo was taken, so it then holds no path.
            imagePath = shot.path;
            if (!shot.path) {
                self->showText(self->imgPathComp, "there is no path");
                return;
            }
            auto photo = std::make_shared<const engine::Picture>(engine::loadPictureFitting(*shot.path, maxSize));
            if (photo->empty()) {
                engine::Log::error("Couldn't load texture from " + *shot.path);
                return;
            }
            const std::string size =
                "width: " + std::to_string(photo->width()) + " / height: " + std::to_string(photo->height());
            engine::Log::info(size);
            self->showText(self->imgSizeComp, size);
            self->showPicture(photo);
            auto file = UtilImageCropper::SaveImgToPersistentPath(
                _album, photo.get(), UtilImageCropper::SaveMode::WRITE, *shot.path, self->engine().clock());
            self->showText(self->imgPathComp, "from: " + *shot.path + " // to: " + file.value_or(""));
            // The gallery copy is skipped when the picture cannot be turned into bytes; the album
            // file has been dealt with by then. The result callback only logs and uses nothing of
            // the page, so it needs no handle.
            if (auto bytes = UtilImageCropper::GetTextureBytesFromCopy(*photo, false))
                engine::Gallery::of(self->engine())
                    .saveImageToGallery(
                        std::move(*bytes), std::string(_album), std::string(_fileName),
                        [](bool ok, const std::string& where) {
                            engine::Log::info(std::string("Gallery save ") + (ok ? "done: " : "failed: ") + where);
                        });
            // The area now shows the photo, so the gallery picture chosen before it must count as
            // new if it is picked again.
            self->_lastPickedImgName.clear();
        });
    const std::string name(engine::permissionName(permission));
    showText(permissionComp, name);
    engine::Log::info("Permission result: " + name);
}

void MyPageController::PickImage(int maxSize) {
    auto self = handle<MyPageController>();
    const engine::Permission permission = engine::Gallery::of(engine()).pickImage(
        std::string(_pickImgInstruction), "image/png", [self, maxSize](std::optional<std::string> path) {
            if (!self) return;
            engine::Log::info("[PickImage] Image path: " + path.value_or(""));
            imagePath = path;
            // Picking the same path twice in a row stops here, before the file is decoded and
            // copied again.
            if (!self->_lastPickedImgName.empty() && path && self->_lastPickedImgName == *path) {
                engine::Log::info("방금 전과 같은 이미지를 선택했음.");
                return;
            }
            // A cancelled pick stores an empty name, which the check above ignores, so the earlier
            // picture can then be chosen again.
            self->_lastPickedImgName = path.value_or("");
            if (!path) {
                engine::Log::info("선택된 이미지 파일이 존재하지 않습니다.");
                return;
            }
            auto picture = std::make_shared<const engine::Picture>(engine::loadPictureFitting(*path, maxSize));
            if (picture->empty()) {
                engine::Log::error("Couldn't load texture from " + *path);
                return;
            }
            self->showPicture(picture);
            // The picked file itself is copied, byte for byte.
            UtilImageCropper::SaveImgToPersistentPath(_album, picture.get(), UtilImageCropper::SaveMode::COPY, *path,
                                                      self->engine().clock());
        });
    engine::Log::info("Permission result: " + std::string(engine::permissionName(permission)));
}

void MyPageController::showPicture(const std::shared_ptr<const engine::Picture>& picture) {
    if (!rawImage || !picture || picture->empty()) return;
    rawImage->setTexture(picture);
    if (auto* rect = engine::ui::RectTransform::of(rawImage->node())) {
        // The longer side becomes _profileImgSize and the other follows in proportion: 1000x400
        // gives 500x200 and 300x600 gives 250x500. Smaller pictures are enlarged the same way,
        // 100x50 to 500x250. The emptiness check above also keeps the divisor from being zero.
        const float side = static_cast<float>(_profileImgSize);
        const float w = static_cast<float>(picture->width()), h = static_cast<float>(picture->height());
        rect->setSizeDelta(w >= h ? engine::Vector2{side, side * h / w} : engine::Vector2{side * w / h, side});
    }
}

std::shared_ptr<const engine::Picture> MyPageController::loadStored(const std::string& filename) {
    const std::string path = PrivateStorageDirectory().string() + "/" + std::string(_album) + "/" + filename + ".png";
    // Stored pictures share this field with PickImage, so picking this very file from the gallery
    // next counts as a repeat. The field and the label are set before loading and keep the path
    // even if the load fails.
    _lastPickedImgName = path;
    showText(imgPathComp, "Image path: " + path);
    auto picture = std::make_shared<const engine::Picture>(engine::loadPictureFitting(path, std::nullopt));
    if (picture->empty()) {
        engine::Log::error("Couldn't load texture from " + path);
        return nullptr;
    }
    return picture;
}

// Shows the stored picture and resizes only the cropped image's holder, measured against its
// parent; LoadImageFromStorage also resizes the picture area.
void MyPageController::_LoadImageFromStorage(const std::string& filename) {
    auto picture = loadStored(filename);
    if (!picture) return;
    if (rawImage) rawImage->setTexture(picture);
    if (!croppedImageHolder) return;
    auto* rect = engine::ui::RectTransform::of(croppedImageHolder->node());
    auto* parent = croppedImageHolder->node().parent()
                       ? engine::ui::RectTransform::of(*croppedImageHolder->node().parent())
                       : nullptr;
    if (!rect) return;
    engine::Vector2 size{static_cast<float>(picture->width()), static_cast<float>(picture->height())};
    // Kept in proportion inside the parent.
    if (parent) {
        const engine::Vector2 room = parent->size();
        // The 1.0 keeps small pictures from being enlarged. A 600x400 picture in a 300x400 parent
        // gets min(1, 0.5, 1) = 0.5 and becomes 300x200.
        const float scale = std::min({1.0f, room.x / size.x, room.y / size.y});
        size = {size.x * scale, size.y * scale};
    }
    rect->setSizeDelta(size);
}

MyPageController::StorageFit MyPageController::FitStoredPicture(engine::Vector2 picture, engine::Vector2 frame,
                                                                float side) {
    const float w = picture.x, h = picture.y, rw = frame.x, rh = frame.y;
    StorageFit fit;
    // A portrait picture larger than the frame both ways: the picture area stays as it is and only
    // the frame is fitted. For 1000x2000 in a 400x400 frame, full width would need a height of
    // 800, so the frame becomes 200x400. If the scaled height fits, the frame keeps its size.
    if (h > w && rw < w && rh < h) {
        const float oneW = rw, oneH = rw / w * h;
        fit.frame = oneH > rh ? engine::Vector2{oneW * rh / oneH, rh} : engine::Vector2{rw, rh};
        return fit;
    }
    // Other portrait pictures fill the height. With 300x600, a 400x400 frame and side 500, the
    // area becomes 250x500 and the frame 200x400.
    if (h > w) {
        fit.area = engine::Vector2{side * w / h, side};
        fit.frame = {rh * w / h, rh};
        return fit;
    }
    // Landscape and square pictures fill the width. With 800x400, a 400x300 frame and side 500,
    // the area becomes 500x250 and the frame 400x200.
    fit.area = engine::Vector2{side, side * h / w};
    fit.frame = {rw, rw * h / w};
    return fit;
}

void MyPageController::LoadImageFromStorage(const std::string& filename) {
    auto picture = loadStored(filename);
    if (!picture) {
        engine::Log::info("선택된 이미지 파일이 존재하지 않습니다.");
        return;
    }
    if (rawImage) rawImage->setTexture(picture);
    auto* frameRect = croppedImageHolder ? engine::ui::RectTransform::of(croppedImageHolder->node()) : nullptr;
    auto* areaRect = rawImage ? engine::ui::RectTransform::of(rawImage->node()) : nullptr;
    // Without a frame there is nothing to fit against; the picture is already shown, in an area of
    // unchanged size.
    if (!frameRect) return;
    const engine::Vector2 frame = frameRect->size();
    const engine::Vector2 size{static_cast<float>(picture->width()), static_cast<float>(picture->height())};
    engine::Log::info("image width: " + format(size.x) + ", height: " + format(size.y) +
                      ", comp width: " + format(areaRect ? areaRect->size().x : 0) + " // " +
                      format(areaRect ? areaRect->sizeDelta().x : 0));
    const StorageFit fit = FitStoredPicture(size, frame, static_cast<float>(_profileImgSize));
    if (size.y > size.x && frame.x < size.x && frame.y < size.y)
        engine::Log::info("[if] w,h is more than rect");
    else if (size.y > size.x)
        engine::Log::info("[if] else: w > h");
    else
        engine::Log::info("[if] h < w");
    // No area means the fit leaves the picture area alone, which is the case for the large
    // portrait picture.
    if (fit.area && areaRect) areaRect->setSizeDelta(*fit.area);
    frameRect->setSizeDelta(fit.frame);
    if (areaRect)
        engine::Log::info("[imgRt]sizeDelta w: " + format(areaRect->sizeDelta().x) +
                          ", h: " + format(areaRect->sizeDelta().y));
    engine::Log::info("[cropRtSize]sizeDelta w: " + format(fit.frame.x) + ", h: " + format(fit.frame.y));
}
