/*
 * Lets the learner crop a given picture or a capture of the screen, stores the result as the
 * profile picture and shows it. Both Crop calls note the request in members and start one routine,
 * which waits for the end of the frame and opens the crop view; the view's answer arrives in
 * OnCropResult, which saves and displays. The request flag covers the time before the view is open
 * and keeps a second crop from starting. Saving writes the picture file first and the learner's
 * record second, so a failed write leaves the record as it was.
 */
#include "app/account/UtilImageCropper.h"

#include <algorithm>
#include <array>
#include <span>
#include <stdexcept>
#include <system_error>

#include "app/state/Auth.h"
#include "app/state/GlobalState.h"
#include "app/state/ProfilePicture.h"
#include "app/state/RecordFile.h"
#include "app/state/StorageError.h"
#include "app/state/UtilLocalStorage.h"
#include "engine/core/Engine.h"
#include "engine/core/FileBytes.h"
#include "engine/core/LocalClock.h"
#include "engine/core/Log.h"
#include "engine/media/Picture.h"
#include "engine/media/PictureCodec.h"
#include "engine/media/PictureScale.h"
#include "engine/platform/Gallery.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenCapture.h"

namespace fs = std::filesystem;

namespace {

constexpr std::int64_t kTicksPerMicrosecond = 10;
// Civil seconds of 2001-01-01 00:00:00 counted from 1970-01-01 00:00:00.
constexpr std::int64_t k2001Seconds = 978307200;

// A name is taken when a picture of any extension already has it: the record names one of them.
bool nameTaken(const fs::path& base) {
    // Both cases are listed because a case-sensitive file system treats ".png" and ".PNG" as
    // different files. A check that fails with an error counts as not existing.
    static constexpr std::array<std::string_view, 6> kExtensions{".png", ".jpg", ".jpeg", ".PNG", ".JPG", ".JPEG"};
    std::error_code ec;
    if (fs::exists(base, ec)) return true;
    for (std::string_view ext : kExtensions)
        if (fs::exists(fs::path(base.string() + std::string(ext)), ec)) return true;
    return false;
}

// The stored name follows the bytes, not the source's name: a crop of "photo.jpg" is PNG, and a
// gallery, a file manager or a browser that goes by the name must get what the file holds.
// Empty for bytes that are no picture.
std::string extensionOf(std::span<const std::uint8_t> bytes) {
    switch (engine::detectPictureFormat(bytes)) {
        case engine::PictureFormat::Png: return ".png";
        case engine::PictureFormat::Jpeg: return ".jpg";
        case engine::PictureFormat::Unknown: break;
    }
    return {};
}

const char* modeName(UtilImageCropper::SaveMode mode) {
    return mode == UtilImageCropper::SaveMode::COPY ? "COPY" : "WRITE";
}

// The identity marker's kind and account, for a picture saved before any learner is current.
std::shared_ptr<Auth> learnerFromMarker() {
    // Just the account and its kind are taken from the marker. If it is absent or cannot be read,
    // the result is still a usable offline learner, not null.
    auto auth = std::make_shared<Auth>();
    try {
        if (auto marker = UtilLocalStorage::LoadStorage<Auth>("Auth")) {
            auth->userId = marker->userId;
            auth->type = marker->type;
        }
    } catch (const StorageError& e) {
        engine::Log::warning(std::string("The identity marker cannot be read: ") + e.what());
    }
    // A marker of a first start (logout) names no learner; the picture belongs to the offline one.
    if (auth->type != NetworkStatus::online) auth->type = NetworkStatus::offline;
    return auth;
}

}  // namespace

// One second after the start of 2001, 978307201000000 microseconds, gives 10000000 ticks. Earlier
// times give negative numbers.
std::int64_t UtilImageCropper::TicksSince2001(std::int64_t localMicroseconds) {
    return (localMicroseconds - k2001Seconds * 1000000) * kTicksPerMicrosecond;
}

std::string UtilImageCropper::GetNewDataPath(std::string_view album, const engine::LocalClock& clock) {
    // Without a storage folder (a programming error of the set-up) nothing may be written.
    if (PrivateStorageDirectory().empty()) throw std::logic_error("GetNewDataPath: the program has no record store");
    const fs::path folder = PrivateStorageDirectory() / std::string(album);
    std::int64_t ticks = TicksSince2001(clock.nowMicroseconds());
    while (nameTaken(folder / std::to_string(ticks))) ++ticks;
    fileName = std::to_string(ticks);
    return PrivateStorageDirectory().string() + "/" + std::string(album) + "/" + fileName;
}

// Yields no value, rather than an empty vector, both for an empty picture and for a failed
// encoding, so a caller has one test to make. The 100 is the JPEG quality; PNG takes none.
std::optional<std::vector<std::uint8_t>> UtilImageCropper::GetTextureBytesFromCopy(const engine::Picture& texture,
                                                                                   bool isJpeg) {
    if (texture.empty()) {
        engine::Log::error("GetTextureBytesFromCopy: the picture is empty");
        return std::nullopt;
    }
    // Our pictures are always readable in memory: the encoders read them directly, so no copy
    // outlives the encoding.
    std::vector<std::uint8_t> bytes = isJpeg ? engine::encodeJpeg(texture, 100) : engine::encodePng(texture);
    if (bytes.empty()) {
        engine::Log::error("GetTextureBytesFromCopy: the picture could not be encoded");
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> UtilImageCropper::SaveImgToPersistentPath(std::string_view album,
                                                                     const engine::Picture* texture, SaveMode savemode,
                                                                     std::string_view path,
                                                                     const engine::LocalClock& clock) {
    // Checked here so that a missing folder ends in a logged refusal; GetNewDataPath would throw
    // for the same condition.
    if (PrivateStorageDirectory().empty()) {
        engine::Log::error("The picture is not saved: there is no storage folder");
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    // WRITE encodes the given picture as PNG and uses the path just for the message below. COPY
    // ignores the picture and takes the source file's bytes unchanged, so a JPEG stays a JPEG
    // without being encoded again.
    if (savemode == SaveMode::WRITE) {
        auto encoded = texture ? GetTextureBytesFromCopy(*texture, false) : std::nullopt;
        if (!encoded) {
            engine::Log::error("The picture is not saved: there are no bytes to write");
            return std::nullopt;
        }
        bytes = std::move(*encoded);
    } else {
        const fs::path from{std::string(path)};
        const engine::FileRead read = engine::readFileBytes(from, engine::kMaxPictureFileBytes, bytes);
        if (path.empty() || !read.ok()) {
            engine::Log::error("The picture is not saved: the source file cannot be read: " +
                               read.describe(from, engine::kMaxPictureFileBytes));
            return std::nullopt;
        }
    }
    // Decided before a name is chosen or a folder made, so refused bytes leave nothing behind in
    // the storage.
    const std::string extension = extensionOf(bytes);
    if (extension.empty()) {
        engine::Log::error("The picture is not saved: " + std::string(path) + " is neither PNG nor JPEG");
        return std::nullopt;
    }

    // This call also sets fileName, which the relative path below depends on; it has to come
    // first.
    const std::string target = GetNewDataPath(album, clock);
    const std::string directory = fs::path(target).parent_path().string();
    const std::string file = target + extension;
    engine::Log::info("--- Savemode [" + std::string(modeName(savemode)) + "] - newDataPath: " + target +
                      ", dirName: " + directory + ", extension: " + extension + ", savePath: " + file);
    try {
        std::error_code ec;
        fs::create_directories(directory, ec);
        // Temporary file, flush, rename: a crash leaves no half picture under the new name.
        RecordFile::replace(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const StorageError& e) {
        engine::Log::error("The picture could not be written to " + file + ": " + e.what());
        return std::nullopt;
    }

    // The record holds the path relative to the storage folder, such as "album/10000000.png",
    // while the caller gets the full path back.
    const std::string relative = std::string(album) + "/" + fileName + extension;
    if (!GlobalState::gAuth) GlobalState::gAuth = learnerFromMarker();
    // Kept so that a failed save can put the learner in memory back to the picture the stored
    // record still names.
    const std::optional<std::string> previous = GlobalState::gAuth->profileImage;
    GlobalState::gAuth->profileImage = relative;
    try {
        UtilLocalStorage::SaveStorage(*GlobalState::gAuth);
    } catch (const StorageError& e) {
        // The file stays (pictures are never deleted); the record keeps its old picture.
        GlobalState::gAuth->profileImage = previous;
        engine::Log::error(std::string("The learner's picture could not be recorded: ") + e.what());
        return std::nullopt;
    }
    return file;
}

engine::ui::CropViewSettings UtilImageCropper::viewSettings() const {
    engine::ui::CropViewSettings settings;
    settings.ovalSelection = isOvalSelection;
    settings.autoZoom = isAutoZoom;
    settings.ratio = {minAspectRatio, maxAspectRatio};
    return settings;
}

// True from the moment a crop is asked for, not just while the view is on screen. Both Crop calls
// return at once while this holds.
bool UtilImageCropper::IsCropViewOpen() const { return _requested || (cropView && cropView->isOpen()); }

void UtilImageCropper::CancelCrop() {
    // An open view is told to cancel and the rest is left to it. The lines below serve a request
    // whose routine is still waiting.
    if (cropView && cropView->isOpen()) {
        cropView->cancel();
        return;
    }
    // Asked for but not open yet: the routine finds nothing to do.
    _requested = false;
    if (cropPanel) cropPanel->setActive(false);
}

void UtilImageCropper::Crop(std::shared_ptr<const engine::Picture> texture, std::string albumName, std::string fullPath,
                            bool saveToGalleryFolder) {
    if (IsCropViewOpen()) return;
    if (!texture || texture->empty()) {
        engine::Log::warning("Crop: there is no picture to crop");
        return;
    }
    // Has to be set before the routine starts, because the routine gives up when it finds the flag
    // false.
    _requested = true;
    _fromScreen = false;
    _albumName = std::move(albumName);
    _fullPath = std::move(fullPath);
    _saveToGallery = saveToGalleryFolder;
    if (cropPanel) cropPanel->setActive(true);
    startRoutine(TakeScreenshotAndCrop(std::move(texture), false));
}

void UtilImageCropper::Crop(bool saveToGalleryFolder, std::string albumName, std::string fullPath) {
    if (IsCropViewOpen()) return;
    _requested = true;
    // Remembered until the answer arrives, where it decides whether the image holder takes on the
    // size of the crop.
    _fromScreen = true;
    _albumName = std::move(albumName);
    _fullPath = std::move(fullPath);
    _saveToGallery = saveToGalleryFolder;
    // The panel shows once the screen is captured: the capture is of the screen, not of the view.
    startRoutine(TakeScreenshotAndCrop(nullptr, true));
}

// The picture is taken by value, so the routine holds its own reference while it is suspended,
// even if the caller lets go of its own.
engine::Routine UtilImageCropper::TakeScreenshotAndCrop(std::shared_ptr<const engine::Picture> texture,
                                                        bool captureScreen) {
    // A capture needs the finished frame. A given picture waits as well, which leaves CancelCrop a
    // moment to withdraw either kind of request.
    co_await engine::WaitEndOfFrame{};
    if (!_requested) co_return;  // cancelled before it opened
    if (captureScreen) {
        auto capture = std::make_shared<engine::Picture>(engine::ui::captureScreen(engine()));
        if (capture->empty()) {
            engine::Log::error("The screen could not be captured");
            // Each exit without an open view must clear the flag; otherwise IsCropViewOpen would
            // stay true and later crops would be turned away.
            _requested = false;
            co_return;
        }
        texture = std::move(capture);
        if (cropPanel) cropPanel->setActive(true);
    }
    if (!cropView) {
        engine::Log::error("Crop: the layout has no crop view");
        _requested = false;
        if (cropPanel) cropPanel->setActive(false);
        co_return;
    }
    // The view may answer long after this routine has ended. The callback therefore holds a handle
    // it can test, not a bare pointer to a component that may be gone.
    auto self = handle<UtilImageCropper>();
    const bool opened = cropView->open(
        std::move(texture), viewSettings(),
        [self](bool confirmed, std::shared_ptr<const engine::Picture>, std::shared_ptr<engine::Picture> cropped) {
            // The screen capture, if any, goes with the view's last reference.
            if (self) self->OnCropResult(confirmed, std::move(cropped));
        });
    if (!opened) {
        _requested = false;
        if (cropPanel) cropPanel->setActive(false);
    }
}

// Clears the request first, so no way out of this method leaves it pending. A confirmed answer
// with a missing or empty picture is treated like a cancel.
void UtilImageCropper::OnCropResult(bool confirmed, std::shared_ptr<engine::Picture> cropped) {
    _requested = false;
    engine::Log::info(std::string("Instance shown, result:") + (confirmed ? "True" : "False"));
    if (!confirmed || !cropped || cropped->empty()) {
        engine::Log::info("cancel 눌렀을 때");
        if (cropPanel) cropPanel->setActive(false);
        return;
    }
    engine::Log::info("crop 완료");
    if (cropPanel) cropPanel->setActive(false);
    std::shared_ptr<const engine::Picture> picture = cropped;
    // The holder shows the crop before it is saved and keeps it even if saving fails; the masked
    // image further down changes only after a successful save.
    if (croppedImageHolder) {
        croppedImageHolder->setTexture(picture);
        // A crop of 300 by 200 from the screen sets the size delta to 300, 200. For a picture
        // handed in, the holder keeps the size it had.
        if (_fromScreen)
            if (auto* rect = engine::ui::RectTransform::of(croppedImageHolder->node()))
                rect->setSizeDelta({static_cast<float>(picture->width()), static_cast<float>(picture->height())});
    }
    engine::Log::info("Cropped Image size: " + std::to_string(picture->width()) + ", " +
                      std::to_string(picture->height()));
    auto saved = SaveImgToPersistentPath(_albumName, picture.get(), SaveMode::WRITE, _fullPath, engine().clock());
    // The gallery gets its copy only once the private one is stored, since fileName then holds
    // that picture's name. The picture is encoded as PNG again, to match the ".png" given here.
    if (saved && _saveToGallery) {
        if (auto bytes = GetTextureBytesFromCopy(*picture, false)) {
            // The callback captures nothing and merely logs, so it does not depend on this
            // component still existing. A failed gallery save does not undo the profile picture.
            engine::Gallery::of(engine()).saveImageToGallery(
                std::move(*bytes), _albumName, fileName + ".png", [](bool success, const std::string& where) {
                    engine::Log::info(std::string("Gallery save ") + (success ? "succeeded: " : "failed: ") + where);
                });
        }
    }
    if (!saved) return;
    // Replaces the initial image with the masked one. The picture itself is set below even when
    // the layout has no masking area.
    if (maskingImageArea) {
        if (initImage) initImage->setActive(false);
        maskingImageArea->setActive(true);
        if (maskingImageBorder) maskingImageBorder->setActive(true);
    }
    if (maskingImage) maskingImage->setTexture(picture);
}

// Withdraws a request that has not opened yet: the flag is what the routine checks after its wait.
void UtilImageCropper::onDestroy() { _requested = false; }
