// The my page screen: a picture workbench that takes a photo, picks a gallery picture, loads a
// stored one or fetches one from a web address, shows it with its size and paths, and stores it as
// the learner's picture through the image cropper. Its labels show the raw facts (permission answer, pixel size, paths).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Geometry.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

class UtilImageCropper;

class MyPageController : public engine::ComponentOf<MyPageController> {
public:
    // ---- Inputs set by the layout.
    engine::Handle<engine::ui::Text> permissionComp;
    engine::Handle<engine::ui::Text> imgSizeComp;
    engine::Handle<engine::ui::Text> imgPathComp;
    engine::Handle<engine::ui::RawImage> rawImage;
    engine::Handle<engine::ui::RawImage> croppedImageHolder;
    engine::Handle<UtilImageCropper> cropperUtil;
    // The cropper's panel, laid out inside this screen; moved to cover the whole screen at start.
    engine::Handle<engine::Node> cropPanel;
    // In the picture area while it shows nothing: a person and a line saying what the buttons do.
    engine::Handle<engine::Node> placeholder;
    engine::Handle<engine::Node> hint;

    // ---- Own values.
    static constexpr std::string_view _album = "VK_business";
    static constexpr std::string_view _fileName = "profile";
    static constexpr std::string_view _pickImgInstruction = "PNG image 선택해봐";
    static constexpr int _profileImgSize = 500;
    std::string _lastPickedImgName;

    // Class-wide, shared with the screen-capture crop.
    static inline std::string albumName;
    static inline std::string fileName;
    static inline std::optional<std::string> imagePath;

    // Bound in the layout.
    void TakePicture(int maxSize);
    void PickImage(int maxSize);
    void LoadImageFromStorage(const std::string& filename);
    void _LoadImageFromStorage(const std::string& filename);
    // Fetches the picture (http(s) or file://), shows and stores it, then crops a capture of the
    // screen showing it; a failed fetch changes nothing.
    void GetImageFromUri(const std::string& uri);

    // The sizes LoadImageFromStorage gives, for a picture (w, h), the frame area (Rw, Rh) and the
    // side S: the picture area (unchanged when `area` is none) and the frame.
    struct StorageFit {
        std::optional<engine::Vector2> area;
        engine::Vector2 frame;
    };
    static StorageFit FitStoredPicture(engine::Vector2 picture, engine::Vector2 frame, float side);

protected:
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void showText(const engine::Handle<engine::ui::Text>& label, const std::string& text);
    // Shows a taken or picked picture in its area, kept in proportion within _profileImgSize.
    void showPicture(const std::shared_ptr<const engine::Picture>& picture);
    // The stored picture "<storage>/VK_business/<filename>.png", or none (logged).
    std::shared_ptr<const engine::Picture> loadStored(const std::string& filename);

    bool _panelMoved = false;
};
