#include "app/state/UtilLocalStorage.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include "app/nrbf/NrbfError.h"
#include "app/state/GlobalState.h"
#include "app/state/NrbfRecordCodec.h"
#include "app/state/RecordFile.h"
#include "app/state/StorageError.h"
#include "app/state/StorageFileName.h"
#include "engine/core/Log.h"

namespace {

// The platform's private storage directory; empty until set or first asked for.
std::filesystem::path& privateDirectory() {
    static std::filesystem::path directory;
    return directory;
}

std::filesystem::path defaultPrivateDirectory() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && data[0] == '/') return data;
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return std::filesystem::path(home) / ".local" / "share";
    }
    engine::Log::warning("No HOME or XDG_DATA_HOME: records are kept in the working folder");
    return std::filesystem::current_path();
}

template <class T>
constexpr std::string_view kindName();
template <>
constexpr std::string_view kindName<Auth>() { return "Auth"; }
template <>
constexpr std::string_view kindName<Progress>() { return "Progress"; }
template <>
constexpr std::string_view kindName<AppMeta>() { return "AppMeta"; }

const Auth& currentIdentity(std::string_view forWhat) {
    if (!GlobalState::gAuth) {
        throw std::logic_error(std::string(forWhat) + " needs a current identity (GlobalState::gAuth)");
    }
    return *GlobalState::gAuth;
}

// "<kind>.offline" for the offline identity, "<kind>." + user id otherwise.
std::string identityFileName(std::string_view kind) {
    const Auth& auth = currentIdentity("a record file of the current identity");
    std::string name(kind);
    name += '.';
    name += auth.type == NetworkStatus::offline ? std::string(memberName(NetworkStatus::offline))
                                                : auth.userId.value_or(std::string());
    return name;
}

bool namesProgress(std::string_view path) {
    std::string lower(path);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("progress") != std::string::npos;
}

std::string folderOf(const std::string& fullPath) {
    return std::filesystem::path(fullPath).parent_path().string();
}

} // namespace

std::string_view memberName(UtilLocalStorage::Type value) {
    switch (value) {
    case UtilLocalStorage::Type::Auth:
        return "Auth";
    case UtilLocalStorage::Type::Progress:
        return "Progress";
    case UtilLocalStorage::Type::AppMeta:
        return "AppMeta";
    }
    return {};
}

void UtilLocalStorage::SetStorageRoot(const std::filesystem::path& directory) { privateDirectory() = directory; }

std::filesystem::path UtilLocalStorage::PrivateStorageDirectory() {
    if (privateDirectory().empty()) privateDirectory() = defaultPrivateDirectory();
    return privateDirectory();
}

std::string UtilLocalStorage::GetStoragePath(std::string_view path) {
    return PrivateStorageDirectory().string() + "/" + std::string(root) + "/" + storageFileName(path);
}

template <class T>
std::unique_ptr<T> UtilLocalStorage::LoadStorage(std::string_view path) {
    const std::string name = namesProgress(path) ? identityFileName("Progress") : std::string(path);
    const std::string fullPath = GetStoragePath(name);
    const std::string folder = folderOf(fullPath);
    engine::Log::info("Storage path: " + folder);
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        engine::Log::info("Folder doesn't exist");
        return nullptr;
    }
    if (!std::filesystem::exists(fullPath, error)) {
        engine::Log::info("Save file not found in " + std::string(path));
        return nullptr;
    }
    std::string bytes;
    try {
        bytes = RecordFile::read(fullPath);
    } catch (const StorageError& e) {
        engine::Log::error(e.what());
        throw;
    }
    try {
        return std::make_unique<T>(nrbfDecode<T>(bytes));
    } catch (const NrbfRecordKindError& e) {
        engine::Log::error(fullPath + ": " + e.what());
        throw;
    } catch (const NrbfError& e) {
        // A damaged record must not keep the app from starting: keep the bytes for a later look
        // and go on as if there were none.
        try {
            const auto aside = RecordFile::setAside(fullPath);
            engine::Log::error(fullPath + " cannot be decoded (" + e.what() + "); kept aside as " + aside.string());
        } catch (const StorageError& moveError) {
            engine::Log::error(fullPath + " cannot be decoded (" + e.what() + ") nor set aside: " + moveError.what());
        }
        return nullptr;
    }
}

template <class T>
void UtilLocalStorage::SaveStorage(const T& data) {
    SaveStorage(data, identityFileName(kindName<T>()));
}

template <class T>
void UtilLocalStorage::SaveStorage(const T& data, std::string_view path) {
    const std::string fullPath = GetStoragePath(path);
    const std::string folder = folderOf(fullPath);
    engine::Log::info("Storage path: " + folder);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        engine::Log::error("cannot create " + folder + ": " + error.message());
        throw StorageError("cannot create " + folder + ": " + error.message());
    }
    if (std::filesystem::exists(fullPath, error)) engine::Log::info("file already exists, delete");
    try {
        RecordFile::replace(fullPath, nrbfEncode(data));
    } catch (const StorageError& e) {
        engine::Log::error(e.what());
        throw;
    }
}

template std::unique_ptr<Auth> UtilLocalStorage::LoadStorage<Auth>(std::string_view);
template std::unique_ptr<Progress> UtilLocalStorage::LoadStorage<Progress>(std::string_view);
template std::unique_ptr<AppMeta> UtilLocalStorage::LoadStorage<AppMeta>(std::string_view);
template void UtilLocalStorage::SaveStorage<Auth>(const Auth&);
template void UtilLocalStorage::SaveStorage<Progress>(const Progress&);
template void UtilLocalStorage::SaveStorage<AppMeta>(const AppMeta&);
template void UtilLocalStorage::SaveStorage<Auth>(const Auth&, std::string_view);
template void UtilLocalStorage::SaveStorage<Progress>(const Progress&, std::string_view);
template void UtilLocalStorage::SaveStorage<AppMeta>(const AppMeta&, std::string_view);

std::optional<int> UtilLocalStorage::SceneOfLocation(std::int32_t location) {
    const auto found = GlobalState::gLocationDictionary.find(static_cast<LOCATION>(location));
    if (found == GlobalState::gLocationDictionary.end() || !found->second) return std::nullopt;
    return found->second->sceneid;
}

int UtilLocalStorage::InitAuthProgressAndGetScene(NetworkStatus networkStatus, const std::optional<std::string>& userId,
                                                  const std::optional<std::string>& nickname) {
    const LANGCODE language = GlobalState::gAuth ? GlobalState::gAuth->langCode : LANGCODE::KOR;
    if (!GlobalState::gAuth) {
        auto fresh = std::make_shared<Auth>();
        fresh->type = networkStatus;
        fresh->langCode = language;
        GlobalState::gAuth = std::move(fresh);
    }
    Auth& auth = *GlobalState::gAuth;
    if (userId && !userId->empty()) {
        auth.userId = networkStatus != NetworkStatus::offline ? *userId
                                                              : std::string(memberName(NetworkStatus::offline));
    }
    if (nickname && !nickname->empty()) auth.nickname = *nickname;
    auth.type = networkStatus;
    auth.langCode = language;
    SaveStorage(auth);

    Auth marker;
    marker.type = networkStatus;
    SaveStorage(marker, memberName(Type::Auth));

    std::int32_t location = static_cast<std::int32_t>(LOCATION::Category);
    if (auto progress = LoadStorage<Progress>(memberName(Type::Progress))) {
        location = progress->Location.value_or(static_cast<std::int32_t>(LOCATION::Category));
        GlobalState::gProgress = std::move(progress);
    } else {
        engine::Log::info("isProgress is null");
        GlobalState::gProgress = std::make_shared<Progress>(Progress::NewLearner());
        SaveStorage(*GlobalState::gProgress);
    }
    if (const auto scene = SceneOfLocation(location)) return *scene;
    // A stored location without a screen would leave the learner nowhere; the category screen
    // is where every learner can go on from.
    engine::Log::error("No scene for location " + std::to_string(location) + "; opening the category screen");
    if (const auto scene = SceneOfLocation(static_cast<std::int32_t>(LOCATION::Category))) return *scene;
    throw std::out_of_range("no scene for the category screen in GlobalState::gLocationDictionary");
}
