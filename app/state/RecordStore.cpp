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

// The stores in use, newest first through `previous_`; only the newest is current.
RecordStore*& newestStore() {
    static RecordStore* newest = nullptr;
    return newest;
}

template <class T>
void checkRanges(T&, const std::string&) {}

template <>
void checkRanges<Progress>(Progress& progress, const std::string& file) {
    for (const std::string& dropped : progress.DropOutOfRange())
        engine::Log::error(file + ": " + dropped + "; read as absent");
}

} // namespace

RecordStore::RecordStore(std::filesystem::path storageFolder, RecordFile::Operations& ops)
    : storageFolder_(std::move(storageFolder)), ops_(ops), previous_(newestStore()) {
    if (storageFolder_.empty()) throw std::logic_error("RecordStore needs a storage folder");
    newestStore() = this;
}

RecordStore::~RecordStore() {
    // Stores end in reverse order of making (engines and test fixtures nest); unlink wherever
    // this one is, so that a store outliving a newer one does not leave a dangling link.
    RecordStore** link = &newestStore();
    while (*link != nullptr && *link != this) link = &(*link)->previous_;
    if (*link == this) *link = previous_;
}

RecordStore& RecordStore::of(const engine::Engine& engine) {
    if (auto* store = engine.findService<RecordStore>()) return *store;
    throw std::logic_error("the engine has no RecordStore: the program makes one from its options");
}

RecordStore& RecordStore::current() {
    if (newestStore() == nullptr) throw std::logic_error("no RecordStore: the program makes one from its options");
    return *newestStore();
}

bool RecordStore::exists() { return newestStore() != nullptr; }

std::filesystem::path RecordStore::pathOf(std::string_view name) const { return folder() / storageFileName(name); }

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

template <class T>
std::unique_ptr<T> RecordStore::load(std::string_view name, std::string_view asked) {
    const std::filesystem::path file = pathOf(name);
    engine::Log::info("Storage path: " + folder().string());
    std::error_code error;
    if (!std::filesystem::is_directory(folder(), error)) {
        engine::Log::info("Folder doesn't exist");
        return nullptr;
    }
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
    } catch (const RecordTooLarge& e) {
        setAside(file, std::string("cannot be a record (") + e.what() + ")");
        return nullptr;
    } catch (const StorageError& e) {
        engine::Log::error(e.what());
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

template <class T>
std::unique_ptr<T> RecordStore::peek(std::string_view name) const {
    try {
        return std::make_unique<T>(nrbfDecode<T>(RecordFile::read(pathOf(name), maxRecordBytes, ops_)));
    } catch (const StorageError&) {
        return nullptr;
    } catch (const NrbfError&) {
        return nullptr;
    }
}

template <class T>
void RecordStore::save(const T& data, std::string_view name) {
    const std::filesystem::path file = pathOf(name);
    engine::Log::info("Storage path: " + folder().string());
    try {
        std::error_code error;
        std::filesystem::create_directories(folder(), error);
        if (error) throw StorageError("cannot create " + folder().string() + ": " + error.message());
        if (std::filesystem::exists(file, error)) engine::Log::info("file already exists, delete");
        RecordFile::replace(file, nrbfEncode(data), RecordFile::Stop::Never, ops_);
    } catch (const StorageError& e) {
        engine::Log::error(e.what());
        saveFailed();
        throw;
    }
    saved();
}

void RecordStore::saved() { failedInARow_ = 0; }

void RecordStore::saveFailed() {
    ++failedInARow_;
    if (failedInARow_ < 2 || noticeShown_) return;
    noticeShown_ = true;
    engine::Log::error("Two saves in a row failed: the learner's records are kept in memory only");
    if (notice_) notice_();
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

template std::unique_ptr<Auth> RecordStore::load<Auth>(std::string_view, std::string_view);
template std::unique_ptr<Progress> RecordStore::load<Progress>(std::string_view, std::string_view);
template std::unique_ptr<AppMeta> RecordStore::load<AppMeta>(std::string_view, std::string_view);
template std::unique_ptr<Auth> RecordStore::peek<Auth>(std::string_view) const;
template void RecordStore::save<Auth>(const Auth&, std::string_view);
template void RecordStore::save<Progress>(const Progress&, std::string_view);
template void RecordStore::save<AppMeta>(const AppMeta&, std::string_view);
