#include "app/state/LocalStorageController.h"

#include <stdexcept>

#include "app/state/StorageError.h"
#include "engine/core/Log.h"

void LocalStorageController::start() { engine::Log::info("LocalStorageController started"); }

void LocalStorageController::Load() {
    // A developer tool: a file that cannot be read is reported, not fatal (one of another kind
    // reads as none).
    try {
        if (const auto progress = UtilLocalStorage::LoadStorage<Progress>(memberName(type))) progress->Check();
    } catch (const StorageError& e) { engine::Log::error(std::string("LocalStorageController.Load: ") + e.what()); }
}

void LocalStorageController::Save() {
    Progress progress;
    progress.Category = category;
    progress.Chapter = chapter;
    progress.Location = static_cast<std::int32_t>(location);
    UtilLocalStorage::SaveStorage(progress, memberName(type));
}

void LocalStorageController::TestSaveAndUserLevel(int /*userLevel*/) { Save(); }

void LocalStorageController::TestSaveAndProgress() { Save(); }
