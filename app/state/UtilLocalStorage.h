// Reads and writes the learner's record files in the storage folder and picks the files of the
// current identity. Every save replaces the whole record safely (see RecordFile); a file that
// cannot be decoded is kept aside and treated as missing, so a damaged file never blocks the app.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/content/Enums.h"
#include "app/state/AppMeta.h"
#include "app/state/Auth.h"
#include "app/state/Progress.h"

class UtilLocalStorage {
public:
    UtilLocalStorage() = delete;

    // The record kinds; a member's name serves as a file name ("AppMeta").
    enum class Type : std::int32_t { Auth = 0, Progress = 1, AppMeta = 2 };

    // The folder of the record files inside the private storage directory.
    static constexpr std::string_view root = "VK_business";

    // The app's private storage directory: by default the XDG data folder ($XDG_DATA_HOME, or
    // ~/.local/share); a folder given on the command line replaces it.
    static void SetStorageRoot(const std::filesystem::path& directory);
    static std::filesystem::path PrivateStorageDirectory();

    // The full path of the record file named `path`: private storage directory + "/" + root +
    // "/" + the name with user-id characters that could leave the folder percent-encoded.
    static std::string GetStoragePath(std::string_view path);

    // The record in file `path`, or null when the folder or file is missing or the file cannot
    // be decoded (then it is kept aside and an error logged). A name containing "progress" in
    // any case reads the current identity's progress file. Throws NrbfRecordKindError when the
    // file holds another kind of record, StorageError when it cannot be read, std::logic_error
    // for a progress load without a current identity.
    template <class T>
    static std::unique_ptr<T> LoadStorage(std::string_view path);

    // Saves under the current identity's file for the record's kind ("Auth." + user id,
    // "Progress.offline", ...). Throws std::logic_error without a current identity.
    template <class T>
    static void SaveStorage(const T& data);
    // Saves under the file name `path`. Throws StorageError when the file cannot be written;
    // the old file then stays as it was.
    template <class T>
    static void SaveStorage(const T& data, std::string_view path);

    // Makes the given learner current without an account, writes the identity, the marker and
    // (if missing) the progress, and returns the scene number of the learner's location.
    static int InitAuthProgressAndGetScene(NetworkStatus networkStatus, const std::optional<std::string>& userId,
                                           const std::optional<std::string>& nickname);

    // The scene number of a location value, from GlobalState::gLocationDictionary.
    static std::optional<int> SceneOfLocation(std::int32_t location);
};

std::string_view memberName(UtilLocalStorage::Type value);
