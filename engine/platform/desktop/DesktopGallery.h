// The desktop's gallery. A pick asks, in turn, the XDG desktop portal's file chooser (when a
// session bus and a portal answer), zenity (when installed and it can open its window), and
// last the app's own chooser set with setFallback (a list of the pictures folder). PNG and JPEG
// files are offered. A save writes into the user's pictures folder (xdg-user-dir PICTURES), in
// a subfolder per album. The choosers run on a thread of their own; answers reach the app on
// the main thread.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "engine/platform/Gallery.h"

namespace engine {
class MainThreadQueue;
}

namespace engine::desktop {

class DesktopGallery final : public Gallery {
public:
    // Shows the app's own chooser of the pictures folder and reports the pick, on the main thread.
    using Fallback = std::function<void(const std::string& title, Picked done)>;

    explicit DesktopGallery(Engine& engine);
    ~DesktopGallery() override;

    void setFallback(Fallback fallback) { fallback_ = std::move(fallback); }

    Permission pickImage(const std::string& title, const std::string& mimeType, Picked done) override;
    Permission saveImageToGallery(std::vector<std::uint8_t> bytes, const std::string& album,
                                  const std::string& fileName, Saved done) override;

    // The pieces, for tests and for the fallback: the portal's pick (outer none: no portal
    // answered) and zenity's (outer none: zenity could not run).
    static std::optional<std::optional<std::string>> pickWithPortal(const std::string& title);
    static std::optional<std::optional<std::string>> pickWithZenity(const std::string& title);
    // Writes `bytes` as folder/album/fileName through a temporary file; the written path, or none
    // when the album or name would leave the folder or the file cannot be written.
    static std::optional<std::string> saveInto(const std::filesystem::path& folder,
                                               const std::vector<std::uint8_t>& bytes, const std::string& album,
                                               const std::string& fileName);

private:
    // Lets a chooser thread that outlives the gallery drop its answer instead of posting it.
    struct Mailbox {
        std::mutex mutex;
        MainThreadQueue* queue = nullptr;
    };

    std::shared_ptr<Mailbox> mailbox_;
    Fallback fallback_;
};

}  // namespace engine::desktop
