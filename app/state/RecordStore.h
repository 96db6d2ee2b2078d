// The one owner of the learner's storage folder: made and bound once by the program at start-up,
// from its options (or by a test over a temporary folder), and reached through bound() by
// UtilLocalStorage and whatever else needs the folder. It reads and writes whole records and
// decides what a bad file means:
// - a file that cannot be decoded, holds another kind of record, is far too long or is a folder
//   is set aside as "<name>.corrupt-<time>" and read as missing, so it never blocks a launch;
// - numbers out of their range in a progress record are dropped and logged (Progress.h);
// - a save that fails throws StorageError to its caller and is counted; when a second save in a
//   row fails the learner is told once (the notice set by the program), since from then on
//   their progress lives only in memory.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/state/RecordFile.h"

class RecordStore {
public:
    // The folder of the record files inside the storage folder.
    static constexpr std::string_view folderName = "VK_business";
    // Far above any record the app writes (a full sticker book is a few kilobytes).
    static constexpr std::size_t maxRecordBytes = 1u << 20;
    // A temporary file this old is left over from an interrupted save, not one being written.
    static constexpr int staleTemporarySeconds = 60;

    // `storageFolder` is the app's private storage folder; the records go into its "VK_business".
    // `ops` are the file operations (tests substitute their own; the store does not own them).
    // The new store is the bound one until it goes; a second store while one is bound is a
    // programming error (std::logic_error): two owners of the folder would count failures apart.
    explicit RecordStore(std::filesystem::path storageFolder,
                         RecordFile::Operations& ops = RecordFile::systemOperations());
    ~RecordStore();
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;

    // The store bound at start-up. std::logic_error when there is none.
    static RecordStore& bound();
    static bool isBound();

    const std::filesystem::path& storageFolder() const { return storageFolder_; }
    std::filesystem::path folder() const { return storageFolder_ / folderName; }
    // The full path of the record file `name` (user-id characters that could leave the folder
    // percent-encoded).
    std::filesystem::path pathOf(std::string_view name) const;

    // The record in file `name`, or null when it is missing or bad (see above). Throws
    // StorageError when the file exists but cannot be read (permissions).
    template <class T>
    std::unique_ptr<T> load(std::string_view name, std::string_view asked);
    // The record in file `name` if it reads and decodes; null otherwise. Sets nothing aside and
    // never throws: for looks that must not change the folder.
    template <class T>
    std::unique_ptr<T> peek(std::string_view name) const;
    // Replaces the file `name` with `data`. Throws StorageError; the old file then stays.
    template <class T>
    void save(const T& data, std::string_view name);

    // Removes the temporaries of interrupted saves left in the folder; returns how many went.
    int removeStaleTemporaries();

    // ---- Failed saves.
    // Shown once when two saves in a row failed. Set by the program; empty in most tests.
    void setRepeatedFailureNotice(std::function<void()> notice) { notice_ = std::move(notice); }
    int failedSavesInARow() const { return failedInARow_; }
    bool noticeShown() const { return noticeShown_; }

private:
    void saved();
    void saveFailed();
    void setAside(const std::filesystem::path& file, const std::string& why);

    std::filesystem::path storageFolder_;
    RecordFile::Operations& ops_;
    std::function<void()> notice_;
    int failedInARow_ = 0;
    bool noticeShown_ = false;
};
