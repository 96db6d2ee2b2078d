/*
 * Finds a picture file under the bound store's folder and decodes it, with null standing for any
 * step that yields nothing.
 */
#include "app/state/ProfilePicture.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "app/state/GlobalState.h"
#include "app/state/RecordStore.h"
#include "engine/media/Picture.h"
#include "engine/media/PictureCodec.h"

std::filesystem::path PrivateStorageDirectory() {
    return RecordStore::isBound() ? RecordStore::bound().storageFolder() : std::filesystem::path();
}

std::shared_ptr<const engine::Picture> LoadStoredPicture(std::string_view relativePath) {
    // Without a folder the path would be resolved against the working directory; an empty relative
    // path would name the folder itself.
    if (relativePath.empty() || PrivateStorageDirectory().empty()) return nullptr;
    const std::filesystem::path file = PrivateStorageDirectory() / std::string(relativePath);
    std::error_code ec;
    // With `ec` passed, a failed query counts as no file instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
    engine::Picture picture = engine::loadPicture(file);
    if (picture.empty()) return nullptr;
    return std::make_shared<const engine::Picture>(std::move(picture));
}

std::shared_ptr<const engine::Picture> LoadProfilePicture() {
    if (!GlobalState::gAuth || !GlobalState::gAuth->profileImage) return nullptr;
    return LoadStoredPicture(*GlobalState::gAuth->profileImage);
}
