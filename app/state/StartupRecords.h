// What the start screen reads when the app starts: the identity marker, the learner's identity,
// progress and settings records, made current in GlobalState. The start screen then shows the
// language dialog on a first start, or changes to the scene of the stored location.
#pragma once

#include <memory>

#include "app/content/Enums.h"
#include "app/state/AppMeta.h"
#include "app/state/Auth.h"
#include "app/state/Progress.h"

struct StartupRecords {
    // No marker, or a marker of type logout: only gAuth is set (a new offline identity in
    // `langcode`); the language and profile dialogs complete the first start.
    bool firstStart = false;
    std::shared_ptr<Auth> identity;        // = GlobalState::gAuth
    std::shared_ptr<Progress> progress;    // = GlobalState::gProgress; null on a first start
    std::shared_ptr<AppMeta> settings;     // = GlobalState::gAppMeta; null on a first start
    // The settings as found in the file, for the developer mirror; null when there was none.
    std::unique_ptr<AppMeta> loadedSettings;
};

// Reads the records in start-up order and makes them current: the marker ("Auth", or
// `debugMarker` when given), the identity ("Auth." + the marker's user id for an online marker
// whose file exists, else "Auth.offline"), the progress (made new at the category screen and
// saved when missing) and the settings (defaults when missing; saved back in every case).
// Identity files are never written here.
StartupRecords ReadStartupRecords(LANGCODE langcode, const Auth* debugMarker = nullptr);
