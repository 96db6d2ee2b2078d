/*
 * Stores a yes-or-no choice as one word in a small file and reads it back by comparing the whole
 * content. The overloads that take a folder do the work and turn a StorageError into a log line
 * and false. The others pass them the bound store's folder.
 */
#include "app/state/PlaybackSpeedSetting.h"

#include <string>

#include "app/state/RecordFile.h"
#include "app/state/RecordStore.h"
#include "app/state/StorageError.h"
#include "engine/core/Log.h"

namespace PlaybackSpeedSetting {

namespace {

constexpr std::size_t kMaxBytes = 64;
// The newline is part of the comparison: "slow" without it reads as normal speed.
constexpr std::string_view kSlow = "slow\n";
constexpr std::string_view kNormal = "normal\n";

}  // namespace

std::filesystem::path fileIn(const std::filesystem::path& storageFolder) { return storageFolder / kFileName; }

bool IsSlow(const std::filesystem::path& storageFolder) {
    const std::filesystem::path file = fileIn(storageFolder);
    std::error_code ec;
    // A missing file is an ordinary case, so it returns here before read would throw and log.
    if (!std::filesystem::exists(file, ec)) return false;
    try {
        return RecordFile::read(file, kMaxBytes) == kSlow;
    } catch (const StorageError& e) {
        engine::Log::error(std::string("재생 속도 설정을 읽을 수 없어요: ") + e.what());
        return false;
    }
}

bool SetSlow(const std::filesystem::path& storageFolder, bool slow) {
    try {
        std::error_code ec;
        std::filesystem::create_directories(storageFolder, ec);
        RecordFile::replace(fileIn(storageFolder), slow ? kSlow : kNormal);
        return true;
    } catch (const StorageError& e) {
        engine::Log::error(std::string("재생 속도 설정을 저장할 수 없어요: ") + e.what());
        return false;
    }
}

// isBound is asked first because bound() throws a logic_error without a store.
bool IsSlow() { return RecordStore::isBound() && IsSlow(RecordStore::bound().storageFolder()); }

bool SetSlow(bool slow) { return RecordStore::isBound() && SetSlow(RecordStore::bound().storageFolder(), slow); }

}  // namespace PlaybackSpeedSetting
