/*
 * Restores the learner's state at launch by following the marker to an identity, then reading
 * progress and settings. Each record found or made is shared between the result and GlobalState,
 * so a change through one shows in the other. A first start returns early, before progress and
 * settings are touched.
 */
#include "app/state/StartupRecords.h"

#include <string>

#include "app/state/GlobalState.h"
#include "app/state/UtilLocalStorage.h"
#include "engine/core/Log.h"

StartupRecords ReadStartupRecords(LANGCODE langcode, const Auth* debugMarker) {
    StartupRecords result;
    // A given marker is copied and replaces the file read, so the caller's object is never shared
    // or changed.
    std::unique_ptr<Auth> marker = debugMarker != nullptr
                                       ? std::make_unique<Auth>(*debugMarker)
                                       : UtilLocalStorage::LoadStorage<Auth>(memberName(UtilLocalStorage::Type::Auth));

    if (!marker || marker->type == NetworkStatus::logout) {
        auto fresh = std::make_shared<Auth>();
        fresh->type = NetworkStatus::offline;
        fresh->langCode = langcode;
        GlobalState::gAuth = fresh;
        result.firstStart = true;
        result.identity = std::move(fresh);
        return result;
    }

    std::unique_ptr<Auth> identity;
    if (marker->type == NetworkStatus::online && marker->userId) {
        identity = UtilLocalStorage::LoadStorage<Auth>(UtilLocalStorage::IdentityFileName("Auth", NetworkStatus::online, marker->userId));
    }
    // Reached for an offline marker, an online one without a user id, and an online one whose
    // identity could not be loaded.
    if (!identity) {
        identity = UtilLocalStorage::LoadStorage<Auth>("Auth." + std::string(memberName(NetworkStatus::offline)));
    }
    if (!identity) {
        // The first start writes the offline identity together with the marker; without it the
        // learner goes on as a new offline identity rather than not at all.
        engine::Log::warning("Auth.offline is missing; going on with a new offline identity");
        identity = std::make_unique<Auth>();
        identity->langCode = langcode;
    }
    result.identity = std::move(identity);
    // Taken from the result because the move above has emptied `identity`.
    GlobalState::gAuth = result.identity;

    std::unique_ptr<Progress> progress = UtilLocalStorage::LoadStorage<Progress>("Progress");
    if (!progress) {
        engine::Log::info("isProgress is null");
        progress = std::make_unique<Progress>(Progress::NewLearner());
        UtilLocalStorage::SaveStorage(*progress);
    }
    result.progress = std::move(progress);
    GlobalState::gProgress = result.progress;

    const std::string_view settingsName = memberName(UtilLocalStorage::Type::AppMeta);
    result.loadedSettings = UtilLocalStorage::LoadStorage<AppMeta>(settingsName);
    // A separate copy, so that later changes to the current settings leave `loadedSettings` as it
    // was read.
    result.settings = result.loadedSettings ? std::make_shared<AppMeta>(*result.loadedSettings)
                                            : std::make_shared<AppMeta>();
    GlobalState::gAppMeta = result.settings;
    UtilLocalStorage::SaveStorage(*result.settings, settingsName);
    return result;
}
