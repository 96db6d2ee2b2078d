/*
 * Loads and saves encoded records by name in one folder and keeps in memory what the disk has not
 * taken. save encodes, then holds the bytes while a SaveTogether is alive or else writes them; a
 * failed write parks them in unsaved_, and a later successful save retries those. load and peek
 * look at held and parked bytes before the file. load moves undecodable files aside, whereas peek
 * leaves them. The constructor registers the store as the bound one, so a second cannot be made
 * while it lives.
 */
#include "app/state/RecordStore.h"

#include <chrono>
#include <stdexcept>
#include <system_error>

#include "app/nrbf/NrbfError.h"
#include "app/state/NrbfRecordCodec.h"
#include "app/state/StorageError.h"
#include "app/state/StorageFileName.h"
#include "engine/core/Log.h"

namespace {

// The store bound now; set and cleared by the store itself.
RecordStore*& boundStore() {
    static RecordStore* store = nullptr;
    return store;
}

// The general case checks nothing; progress records get the specialization below.
template <class T>
void checkRanges(T&, const std::string&) {}

template <>
void checkRanges<Progress>(Progress& progress, const std::string& file) {
    for (const std::string& dropped : progress.DropOutOfRange())
        engine::Log::error(file + ": " + dropped + "; read as absent");
}

// Bytes this store encoded itself; null when they hold another kind of record than asked for.
template <class T>
std::unique_ptr<T> decoded(const std::string& bytes) {
    try {
        return std::make_unique<T>(nrbfDecode<T>(bytes));
    } catch (const NrbfError&) { return nullptr; }
}

}  // namespace

RecordStore::RecordStore(std::filesystem::path storageFolder, RecordFile::Operations& ops)
    : storageFolder_(std::move(storageFolder)), ops_(ops) {
    // Tests the member, since the parameter has been moved from.
    if (storageFolder_.empty()) throw std::logic_error("RecordStore needs a storage folder");
    if (boundStore() != nullptr)
        throw std::logic_error("a RecordStore over " + boundStore()->storageFolder_.string() + " is already bound");
    boundStore() = this;
}

RecordStore::~RecordStore() {
    if (boundStore() == this) boundStore() = nullptr;
}

RecordStore& RecordStore::bound() {
    if (boundStore() == nullptr) throw std::logic_error("no RecordStore: the program makes one from its options");
    return *boundStore();
}

bool RecordStore::isBound() { return boundStore() != nullptr; }

std::filesystem::path RecordStore::pathOf(std::string_view name) const { return folder() / storageFileName(name); }

// A failed move is only logged: load returns null either way, and a file that cannot be moved
// stays in its place.
void RecordStore::setAside(const std::filesystem::path& file, const std::string& why) {
    // A bad record must not keep the app from starting: keep it for a later look and go on as
    // if there were none.
    try {
        const auto aside = RecordFile::setAside(file);
        engine::Log::error(file.string() + " " + why + "; kept aside as " + aside.string());
    } catch (const StorageError& moveError) {
        engine::Log::error(file.string() + " " + why + " and cannot be set aside: " + moveError.what());
    }
}

// held_ is searched first because a record saved inside a SaveTogether is newer than one whose
// earlier write failed. The pointer leads into the map, so use it before the entry changes.
const std::string* RecordStore::pendingBytes(const std::string& name) const {
    if (const auto held = held_.find(name); held != held_.end()) return &held->second;
    if (const auto unsaved = unsaved_.find(name); unsaved != unsaved_.end()) return &unsaved->second;
    return nullptr;
}

template <class T>
std::unique_ptr<T> RecordStore::load(std::string_view name, std::string_view asked) {
    // A record whose save has not reached the disk yet is newer than its file.
    if (const std::string* bytes = pendingBytes(std::string(name))) return decoded<T>(*bytes);
    const std::filesystem::path file = pathOf(name);
    engine::Log::info("Storage path: " + folder().string());
    std::error_code error;
    if (!std::filesystem::is_directory(folder(), error)) {
        engine::Log::info("Folder doesn't exist");
        return nullptr;
    }
    // symlink_status does not follow links, so a link whose target is gone still counts as present
    // and goes on to the read.
    const auto status = std::filesystem::symlink_status(file, error);
    if (!std::filesystem::exists(status)) {
        engine::Log::info("Save file not found in " + std::string(asked));
        return nullptr;
    }
    if (std::filesystem::is_directory(status)) {
        setAside(file, "is a folder, not a record");
        return nullptr;
    }
    std::string bytes;
    try {
        bytes = RecordFile::read(file, maxRecordBytes, ops_);
    } catch (const NotARecordFile& e) {
        setAside(file, std::string("cannot be a record (") + e.what() + ")");
        return nullptr;
    } catch (const StorageError& e) {
        engine::Log::error(e.what());
        // A failed read says nothing about the record's content, so the file stays and the caller
        // is told; null would mean there is no record.
        throw;
    }
    try {
        auto record = std::make_unique<T>(nrbfDecode<T>(bytes));
        checkRanges(*record, file.string());
        return record;
    } catch (const NrbfError& e) {
        // Another kind of record is as useless here as a damaged one.
        setAside(file, std::string("cannot be decoded (") + e.what() + ")");
        return nullptr;
    }
}

// Unlike load, this logs nothing, sets nothing aside and checks no ranges. NotARecordFile is a
// StorageError, so the first catch covers it too.
template <class T>
std::unique_ptr<T> RecordStore::peek(std::string_view name) const {
    try {
        if (const std::string* bytes = pendingBytes(std::string(name))) return decoded<T>(*bytes);
        return std::make_unique<T>(nrbfDecode<T>(RecordFile::read(pathOf(name), maxRecordBytes, ops_)));
    } catch (const StorageError&) { return nullptr; } catch (const NrbfError&) {
        return nullptr;
    }
}

template <class T>
void RecordStore::save(const T& data, std::string_view name) {
    // Encoding comes before any change of state, so an exception from it leaves the held bytes and
    // the file as they were.
    std::string bytes = nrbfEncode(data);
    if (together_ > 0) {
        // A later save under the same name replaces the earlier one: two saves in one scope cause
        // one file write, with the second's bytes.
        held_[std::string(name)] = std::move(bytes);
        return;
    }
    write(std::string(name), bytes);
    // The disk took this one: what it could not take before may fit now.
    saveUnsaved();
}

void RecordStore::write(const std::string& name, const std::string& bytes) {
    const std::filesystem::path file = pathOf(name);
    engine::Log::info("Storage path: " + folder().string());
    try {
        std::error_code error;
        std::filesystem::create_directories(folder(), error);
        if (error) throw StorageError("cannot create " + folder().string() + ": " + error.message());
        // Only a log line: the old file stays until replace renames the new one over it.
        if (std::filesystem::exists(file, error)) engine::Log::info("file already exists, delete");
        RecordFile::replace(file, bytes, RecordFile::Stop::Never, ops_);
    } catch (const StorageError&) {
        // Kept until a save goes through; whoever asked for this one logs the failure.
        unsaved_[name] = bytes;
        // One failure leaves failing_ as it is; the second in a row sets it. A success resets this
        // count but not the flag, which saveUnsaved clears once nothing is left.
        ++failedInARow_;
        if (failedInARow_ >= 2) failing_ = true;
        throw;
    }
    // Older bytes parked under this name must go, or the next saveUnsaved would write them over
    // the newer record.
    unsaved_.erase(name);
    failedInARow_ = 0;
}

// Each round erases an entry through write or stops at the first failure, so the loop ends. With
// three records parked and the second failing, one is written, two stay and the result is false.
bool RecordStore::saveUnsaved() {
    while (!unsaved_.empty()) {
        // Copied because write erases the entry, key included. The bytes go by reference, which
        // holds only while write leaves them alone after that erase.
        const std::string name = unsaved_.begin()->first;
        try {
            write(name, unsaved_.begin()->second);
        } catch (const StorageError& e) {
            engine::Log::error("The record " + name + " is still not saved; kept in memory: " + e.what());
            return false;
        }
    }
    failing_ = false;
    return true;
}

std::vector<std::string> RecordStore::unsavedNames() const {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : unsaved_) names.push_back(name);
    return names;
}

// Runs from the SaveTogether destructor, where an escaping exception would end the program, so a
// StorageError is logged per record and the others still get their turn.
void RecordStore::writeHeld() {
    std::map<std::string, std::string> held;
    held.swap(held_);
    bool wrote = false;
    for (const auto& [name, bytes] : held) {
        try {
            write(name, bytes);
            wrote = true;
        } catch (const StorageError& e) {
            engine::Log::error("The record " + name + " was not saved; going on with it in memory: " + e.what());
        }
    }
    // One success shows the disk takes data again, so records that failed in this same round get
    // another try as well.
    if (wrote) saveUnsaved();
}

RecordStore::SaveTogether::SaveTogether(RecordStore& store) : store_(store) { ++store_.together_; }

// Scopes may nest: with two alive, the end of the inner one takes together_ from 2 to 1 and writes
// nothing; the outer one takes it to 0 and writes.
RecordStore::SaveTogether::~SaveTogether() {
    if (--store_.together_ == 0) store_.writeHeld();
}

int RecordStore::removeStaleTemporaries() {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder(), error);
    if (error) return 0;
    const auto now = std::filesystem::file_time_type::clock::now();
    int removed = 0;
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (!RecordFile::isTemporaryName(name) || !entry.is_regular_file(error)) continue;
        const auto written = entry.last_write_time(error);
        // A young temporary may belong to a save still under way, so it is kept until it is
        // staleTemporarySeconds old. A file stamped in the future has a negative age and stays.
        if (error || now - written < std::chrono::seconds(staleTemporarySeconds)) continue;
        if (std::filesystem::remove(entry.path(), error)) {
            engine::Log::info("Removed " + entry.path().string() + ", left by an interrupted save");
            ++removed;
        } else if (error) {
            engine::Log::warning("Cannot remove " + entry.path().string() + ": " + error.message());
        }
    }
    return removed;
}

// The template bodies are in this file, so other files can link only to the combinations listed
// here; a further record type needs its own lines.
template std::unique_ptr<Auth> RecordStore::load<Auth>(std::string_view, std::string_view);
template std::unique_ptr<Progress> RecordStore::load<Progress>(std::string_view, std::string_view);
template std::unique_ptr<AppMeta> RecordStore::load<AppMeta>(std::string_view, std::string_view);
template std::unique_ptr<Auth> RecordStore::peek<Auth>(std::string_view) const;
template std::unique_ptr<AppMeta> RecordStore::peek<AppMeta>(std::string_view) const;
template void RecordStore::save<Auth>(const Auth&, std::string_view);
template void RecordStore::save<Progress>(const Progress&, std::string_view);
template void RecordStore::save<AppMeta>(const AppMeta&, std::string_view);
