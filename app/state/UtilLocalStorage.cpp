/*
 * Works out which file belongs to the current identity and passes loads and saves on to the bound
 * RecordStore. Saves without a path build the name from the record's kind and GlobalState::gAuth,
 * so the identity must be set before them. InitAuthProgressAndGetScene keeps that order: it
 * settles the identity, saves it, and only then loads the progress and finds the scene to open.
 * The Try variants turn a StorageError into false and let other exceptions through.
 */
#include "app/state/UtilLocalStorage.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "app/state/GlobalState.h"
#include "app/state/StorageError.h"
#include "engine/core/Log.h"

namespace {

// Has no general body: a record type needs its own specialization before it can be saved by kind.
template <class T>
constexpr std::string_view kindName();
template <>
constexpr std::string_view kindName<Auth>() {
    return "Auth";
}
template <>
constexpr std::string_view kindName<Progress>() {
    return "Progress";
}
template <>
constexpr std::string_view kindName<AppMeta>() {
    return "AppMeta";
}

// A missing identity is an error of the calling code and not of the disk, hence logic_error
// instead of StorageError.
const Auth& currentIdentity(std::string_view forWhat) {
    if (!GlobalState::gAuth) {
        throw std::logic_error(std::string(forWhat) + " needs a current identity (GlobalState::gAuth)");
    }
    return *GlobalState::gAuth;
}

// "<kind>.offline" for the offline identity, "<kind>." + user id otherwise.
std::string identityFileName(std::string_view kind) {
    const Auth& auth = currentIdentity("a record file of the current identity");
    return UtilLocalStorage::IdentityFileName(kind, auth.type, auth.userId);
}

// Matches the word anywhere in the name, so "Progress" and "old_PROGRESS" both count. The lambda
// takes unsigned char because std::tolower is undefined for negative values.
bool namesProgress(std::string_view path) {
    std::string lower(path);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("progress") != std::string::npos;
}

}  // namespace

std::string_view memberName(UtilLocalStorage::Type value) {
    switch (value) {
        case UtilLocalStorage::Type::Auth: return "Auth";
        case UtilLocalStorage::Type::Progress: return "Progress";
        case UtilLocalStorage::Type::AppMeta: return "AppMeta";
    }
    // Reached only by a number cast to Type that is none of its members.
    return {};
}

std::string UtilLocalStorage::GetStoragePath(std::string_view path) {
    return RecordStore::bound().pathOf(path).string();
}

template <class T>
std::unique_ptr<T> UtilLocalStorage::LoadStorage(std::string_view path) {
    // A progress name is replaced, not extended: for the account "kim" both "Progress" and "my
    // progress" read "Progress.kim". Other names are used as given.
    const std::string name = namesProgress(path) ? identityFileName("Progress") : std::string(path);
    return RecordStore::bound().load<T>(name, path);
}

template <class T>
void UtilLocalStorage::SaveStorage(const T& data) {
    SaveStorage(data, identityFileName(kindName<T>()));
}

template <class T>
void UtilLocalStorage::SaveStorage(const T& data, std::string_view path) {
    RecordStore::bound().save(data, path);
}

template <class T>
bool UtilLocalStorage::TrySaveStorage(const T& data, std::string_view path) {
    try {
        SaveStorage(data, path);
        return true;
    } catch (const StorageError& e) {
        engine::Log::error(std::string("The record ") + std::string(path) +
                           " was not saved; going on with it in memory: " + e.what());
        return false;
    }
}

template <class T>
bool UtilLocalStorage::TrySaveStorage(const T& data) {
    // The file name is built before the try block is entered, so a missing identity still throws
    // std::logic_error from here.
    return TrySaveStorage(data, identityFileName(kindName<T>()));
}

bool UtilLocalStorage::SaveProgress() {
    // Checked first, so that without progress no identity is needed either.
    if (!GlobalState::gProgress) return true;
    return TrySaveStorage(*GlobalState::gProgress, identityFileName(kindName<Progress>()));
}

// The template bodies are in this source file, so other sources can link only to the combinations
// listed here. A new record type, or the overload without a path for a kind other than Auth, needs
// its own line.
template std::unique_ptr<Auth> UtilLocalStorage::LoadStorage<Auth>(std::string_view);
template std::unique_ptr<Progress> UtilLocalStorage::LoadStorage<Progress>(std::string_view);
template std::unique_ptr<AppMeta> UtilLocalStorage::LoadStorage<AppMeta>(std::string_view);
template void UtilLocalStorage::SaveStorage<Auth>(const Auth&);
template void UtilLocalStorage::SaveStorage<Progress>(const Progress&);
template void UtilLocalStorage::SaveStorage<AppMeta>(const AppMeta&);
template void UtilLocalStorage::SaveStorage<Auth>(const Auth&, std::string_view);
template void UtilLocalStorage::SaveStorage<Progress>(const Progress&, std::string_view);
template void UtilLocalStorage::SaveStorage<AppMeta>(const AppMeta&, std::string_view);
template bool UtilLocalStorage::TrySaveStorage<Auth>(const Auth&, std::string_view);
template bool UtilLocalStorage::TrySaveStorage<Progress>(const Progress&, std::string_view);
template bool UtilLocalStorage::TrySaveStorage<AppMeta>(const AppMeta&, std::string_view);
template bool UtilLocalStorage::TrySaveStorage<Auth>(const Auth&);

std::optional<int> UtilLocalStorage::SceneOfLocation(std::int32_t location) {
    const auto found = GlobalState::gLocationDictionary.find(static_cast<LOCATION>(location));
    // An unknown location and an entry that holds null are treated alike.
    if (found == GlobalState::gLocationDictionary.end() || !found->second) return std::nullopt;
    return found->second->sceneid;
}

std::string UtilLocalStorage::IdentityFileName(std::string_view kind, NetworkStatus type,
                                               const std::optional<std::string>& userId) {
    const std::string offline(memberName(NetworkStatus::offline));
    std::string name(kind);
    name += '.';
    // The offline identity ignores `userId`, so it has one file per kind, such as "Auth.offline".
    if (type == NetworkStatus::offline) return name + offline;
    const std::string id = userId.value_or(std::string());
    // storageFileName writes the byte 0xFF as "%FF"; a typed id is valid UTF-8 and never holds it.
    return name + (id == offline ? "\xFF" + id : id);
}

int UtilLocalStorage::InitAuthProgressAndGetScene(NetworkStatus networkStatus, const std::optional<std::string>& userId,
                                                  const std::optional<std::string>& nickname) {
    // Read before gAuth may be filled below, so a new identity takes over the language in force at
    // the call.
    const LANGCODE language = GlobalState::LearnerLanguage();
    if (!GlobalState::gAuth) {
        auto fresh = std::make_shared<Auth>();
        fresh->type = networkStatus;
        fresh->langCode = language;
        GlobalState::gAuth = std::move(fresh);
    }
    Auth& auth = *GlobalState::gAuth;
    // A missing or empty id leaves the identity's present one in place; the nickname follows the
    // same rule. Offline, the word "offline" is stored instead of the given id.
    if (userId && !userId->empty()) {
        auth.userId =
            networkStatus != NetworkStatus::offline ? *userId : std::string(memberName(NetworkStatus::offline));
    }
    if (nickname && !nickname->empty()) auth.nickname = *nickname;
    auth.type = networkStatus;
    auth.langCode = language;
    // Must come after userId and type are set, because identityFileName reads both from gAuth;
    // earlier, the record would go to the previous identity's file.
    TrySaveStorage(auth, identityFileName(kindName<Auth>()));

    // The marker goes under the plain name "Auth", which can be found without knowing the
    // identity. Only its type is set here, so the id and nickname are not copied into it.
    Auth marker;
    marker.type = networkStatus;
    TrySaveStorage(marker, memberName(Type::Auth));

    std::int32_t location = static_cast<std::int32_t>(LOCATION::Category);
    // Reads the progress of the identity just set. A StorageError from this load is not caught
    // here and reaches the caller.
    if (auto progress = LoadStorage<Progress>(memberName(Type::Progress))) {
        location = progress->Location.value_or(static_cast<std::int32_t>(LOCATION::Category));
        GlobalState::gProgress = std::move(progress);
    } else {
        engine::Log::info("isProgress is null");
        // A new learner's record is saved at once, and `location` keeps the category screen set
        // above.
        GlobalState::gProgress = std::make_shared<Progress>(Progress::NewLearner());
        SaveProgress();
    }
    if (const auto scene = SceneOfLocation(location)) return *scene;
    // A stored location without a screen would leave the learner nowhere; the category screen
    // is where every learner can go on from.
    engine::Log::error("No scene for location " + std::to_string(location) + "; opening the category screen");
    if (const auto scene = SceneOfLocation(static_cast<std::int32_t>(LOCATION::Category))) return *scene;
    // Reached only when the dictionary has no scene even for the category screen, so there is
    // nothing left to open.
    throw std::out_of_range("no scene for the category screen in GlobalState::gLocationDictionary");
}
