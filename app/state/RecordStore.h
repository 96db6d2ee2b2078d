// The one owner of the learner's storage folder: made and bound once by the program at start-up,
// from its options (or by a test over a temporary folder), and reached through bound() by
// UtilLocalStorage and whatever else needs the folder. It reads and writes whole records and
// decides what a bad file means:
// - a file that cannot be decoded, holds another kind of record, is far too long or is a folder
//   is set aside as "<name>.corrupt-<time>" and read as missing, so it never blocks a launch;
// - numbers out of their range in a progress record are dropped and logged (Progress.h);
// - a save that fails throws StorageError to its caller, which logs it, and the record is kept:
//   reads of that file give it, and it is written again at the next save that goes through and
//   before the program ends (a full disk that has room again loses nothing). From the second
//   failed save in a row until then, savesFailing() tells the notice that shows it to the learner.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
    // Replaces the file `name` with `data`. Throws StorageError; the old file then stays and the
    // record waits in memory for the next chance (above). Inside a SaveTogether the file is
    // written when the outermost one ends.
    template <class T>
    void save(const T& data, std::string_view name);

    // Removes the temporaries of interrupted saves left in the folder; returns how many went.
    int removeStaleTemporaries();

    // ---- Saves that did not reach the disk.
    // Writes the records whose last save failed, in name order, and stops at the first that
    // fails again (logged). Every save that goes through calls it; the program calls it before it
    // ends. True when nothing is left unsaved.
    bool saveUnsaved();
    // From the second failed save in a row until a save goes through with nothing left unsaved:
    // the learner's records live in memory only, and the learner is to be told.
    bool savesFailing() const { return failing_; }
    int failedSavesInARow() const { return failedInARow_; }
    // The names of the records kept in memory for want of a save.
    std::vector<std::string> unsavedNames() const;

    // While one lives, the store's saves only note their record; the outermost one's end writes
    // each noted file once, with its last content. For records that must reach the disk together
    // (a quiz's score and the step it opens: a stop between two saves kept one without the other).
    // Failures at the end are logged and kept as above, never thrown.
    class SaveTogether {
    public:
        explicit SaveTogether(RecordStore& store);
        ~SaveTogether();
        SaveTogether(const SaveTogether&) = delete;
        SaveTogether& operator=(const SaveTogether&) = delete;

    private:
        RecordStore& store_;
    };

private:
    // Writes `bytes` as the file `name`, keeping them in `unsaved_` when that fails (rethrown).
    void write(const std::string& name, const std::string& bytes);
    void writeHeld();
    // The bytes of `name` that are newer than its file (held or unsaved), or null.
    const std::string* pendingBytes(const std::string& name) const;
    void setAside(const std::filesystem::path& file, const std::string& why);

    std::filesystem::path storageFolder_;
    RecordFile::Operations& ops_;
    std::map<std::string, std::string> unsaved_;  // file name -> record bytes its last save failed to write
    std::map<std::string, std::string> held_;     // the same for saves inside a SaveTogether
    int together_ = 0;
    int failedInARow_ = 0;
    bool failing_ = false;
};
