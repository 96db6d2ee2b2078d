// The learner's recordings, one per sentence and learner: "Takes/<learner>/<sentence>.ogg" in the
// storage folder, Ogg Vorbis, readable by the learner alone (mode 0600, folders 0700). A new take
// replaces the last one the crash-safe way of the records; the settings delete them all at once.
// Learner and sentence names may hold anything: they are encoded into single file names.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/media/SoundClip.h"

class TakeStore {
public:
    static constexpr std::string_view kFolderName = "Takes";
    // A take is ten seconds of mono speech: a few hundred kB even uncompressed.
    static constexpr std::size_t kMaxTakeBytes = 4u << 20;

    explicit TakeStore(std::filesystem::path storageFolder) : storageFolder_(std::move(storageFolder)) {}

    // The store in the bound record store's storage folder; without one, a store that keeps
    // nothing (folder empty).
    static TakeStore forBoundStorage();
    // The name the learner's takes go under: the signed-in account, else the offline identity.
    static std::string currentLearner();

    std::filesystem::path folder() const { return storageFolder_ / kFolderName; }
    std::filesystem::path fileOf(std::string_view learner, std::string_view sentence) const;

    // Writes `take` over the learner's last take of `sentence`. Throws StorageError (the last
    // take then stays); a store without a folder or an empty take keeps nothing.
    void save(std::string_view learner, std::string_view sentence, const engine::SoundClip& take) const;
    // The learner's take of `sentence`; an empty clip when there is none or it does not read.
    engine::SoundClip load(std::string_view learner, std::string_view sentence) const;
    bool has(std::string_view learner, std::string_view sentence) const;
    // Removes every take of every learner; the number of files removed. Throws StorageError when
    // the folder cannot be removed.
    int deleteAll() const;

private:
    std::filesystem::path storageFolder_;
};
