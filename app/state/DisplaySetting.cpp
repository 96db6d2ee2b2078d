/*
 * Keeps the display choices as a short text of name and value pairs. Loading starts from the
 * defaults and overrides a member only when a known name is read, and saving writes both pairs
 * anew. A StorageError from reading or replacing the file is logged here and turned into defaults
 * or false. The forms without a folder add only the lookup of the bound record store.
 */
#include "app/state/DisplaySetting.h"

#include <algorithm>
#include <sstream>
#include <string>

#include "app/state/RecordFile.h"
#include "app/state/RecordStore.h"
#include "app/state/StorageError.h"
#include "engine/core/Log.h"

namespace {

constexpr std::size_t kMaxBytes = 256;

}  // namespace

std::filesystem::path DisplaySetting::fileIn(const std::filesystem::path& storageFolder) {
    return storageFolder / kFileName;
}

DisplaySetting DisplaySetting::Load(const std::filesystem::path& storageFolder) {
    DisplaySetting setting;
    const std::filesystem::path file = fileIn(storageFolder);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return setting;
    std::string text;
    try {
        text = RecordFile::read(file, kMaxBytes);
    } catch (const StorageError& e) {
        engine::Log::error(std::string("화면 설정을 읽을 수 없어요: ") + e.what());
        return setting;
    }
    std::istringstream lines(text);
    std::string name, value;
    // Words are paired across any whitespace, so a last name without a value ends the loop unused.
    while (lines >> name >> value) {
        if (name == "text-size") {
            int percent = 0;
            try {
                // Throws for a word that does not start with a number or exceeds int; that pair is
                // skipped and reading goes on.
                percent = std::stoi(value);
            } catch (const std::exception&) { continue; }
            // A size of 110 is not offered, so the size already held stays.
            if (std::find(kTextSizes.begin(), kTextSizes.end(), percent) != kTextSizes.end())
                setting.textSizePercent = percent;
        } else if (name == "theme") {
            setting.dark = value == "dark";
        }
    }
    return setting;
}

bool DisplaySetting::Save(const std::filesystem::path& storageFolder, const DisplaySetting& setting) {
    const std::string text =
        "text-size " + std::to_string(setting.textSizePercent) + "\ntheme " + (setting.dark ? "dark" : "light") + "\n";
    try {
        std::error_code ec;
        // The error code keeps a failed folder creation from throwing; the write below decides the
        // result.
        std::filesystem::create_directories(storageFolder, ec);
        RecordFile::replace(fileIn(storageFolder), text);
        return true;
    } catch (const StorageError& e) {
        engine::Log::error(std::string("화면 설정을 저장할 수 없어요: ") + e.what());
        return false;
    }
}

DisplaySetting DisplaySetting::Load() {
    return RecordStore::isBound() ? Load(RecordStore::bound().storageFolder()) : DisplaySetting{};
}

bool DisplaySetting::Save(const DisplaySetting& setting) {
    return RecordStore::isBound() && Save(RecordStore::bound().storageFolder(), setting);
}
