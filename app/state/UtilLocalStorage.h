// The record operations the screens use: they pick the files of the current identity and go
// through the app's RecordStore (the one owner of the storage folder, made by the program), which
// replaces whole records safely and reads a bad file as missing, so a damaged file never blocks
// the app.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/content/Enums.h"
#include "app/state/AppMeta.h"
#include "app/state/Auth.h"
#include "app/state/Progress.h"
#include "app/state/RecordStore.h"

class UtilLocalStorage {
public:
    UtilLocalStorage() = delete;

    // The record kinds; a member's name serves as a file name ("AppMeta").
    enum class Type : std::int32_t { Auth = 0, Progress = 1, AppMeta = 2 };

    // The folder of the record files inside the private storage directory.
    static constexpr std::string_view root = RecordStore::folderName;

    // The full path of the record file named `path`: private storage directory + "/" + root +
    // "/" + the name with user-id characters that could leave the folder percent-encoded.
    static std::string GetStoragePath(std::string_view path);

    // The record in file `path`, or null when the folder or file is missing or the file is bad
    // (cannot be decoded, another kind of record, far too long, a folder: then it is kept aside
    // and an error logged). A name containing "progress" in any case reads the current
    // identity's progress file. Throws StorageError when the file cannot be read (permissions),
    // std::logic_error for a progress load without a current identity.
    template <class T>
    static std::unique_ptr<T> LoadStorage(std::string_view path);

    // Saves under the current identity's file for the record's kind ("Auth." + user id,
    // "Progress.offline", ...). Throws std::logic_error without a current identity.
    template <class T>
    static void SaveStorage(const T& data);
    // Saves under the file name `path`. Throws StorageError when the file cannot be written;
    // the old file then stays as it was, and the record is written at the next chance
    // (RecordStore). The caller logs the failure.
    template <class T>
    static void SaveStorage(const T& data, std::string_view path);

    // The one save of the progress record: GlobalState::gProgress under the current identity's
    // file. A failed save is logged and reported by the result, never thrown: the learner goes on
    // with the record in memory. Nothing is saved (true) when there is no current progress.
    static bool SaveProgress();
    // The same for any record under `path`, for saves whose failure must not stop the caller.
    template <class T>
    static bool TrySaveStorage(const T& data, std::string_view path);
    template <class T>
    static bool TrySaveStorage(const T& data);

    // Saves made while one lives reach the disk when it ends, each file once with its last
    // content: for changes that must not be stored one without the other.
    class SaveTogether : RecordStore::SaveTogether {
    public:
        SaveTogether() : RecordStore::SaveTogether(RecordStore::bound()) {}
    };

    // Makes the given learner current without an account, writes the identity, the marker and
    // (if missing) the progress, and returns the scene number of the learner's location. A save
    // that fails is logged and the learner goes on with the records in memory.
    static int InitAuthProgressAndGetScene(NetworkStatus networkStatus, const std::optional<std::string>& userId,
                                           const std::optional<std::string>& nickname);

    // The record name of an identity's file of kind `kind` ("Auth", "Progress"): kind + ".offline"
    // for the offline identity, kind + "." + user id for an account. An account whose id is
    // "offline" gets a name no typed id can give ("%FF" in front: never valid UTF-8), so that it
    // never shares the offline learner's files.
    static std::string IdentityFileName(std::string_view kind, NetworkStatus type,
                                        const std::optional<std::string>& userId);

    // The scene number of a location value, from GlobalState::gLocationDictionary.
    static std::optional<int> SceneOfLocation(std::int32_t location);
};

std::string_view memberName(UtilLocalStorage::Type value);
