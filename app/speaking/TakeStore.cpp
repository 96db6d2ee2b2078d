/*
 * Maps a learner and a sentence to one file, encoding the clip on the way in and decoding it on
 * the way out. An empty storage folder is checked before any disk access, since folder() would
 * otherwise be a path relative to the working directory. save() and deleteAll() report failure by
 * throwing, while load() falls back to an empty clip.
 */
#include "app/speaking/TakeStore.h"

#include <sys/stat.h>

#include <system_error>

#include "app/state/GlobalState.h"
#include "app/state/RecordFile.h"
#include "app/state/RecordStore.h"
#include "app/state/StorageError.h"
#include "app/state/StorageFileName.h"
#include "engine/core/Log.h"
#include "engine/media/OggVorbisEncoder.h"
#include "engine/media/SoundDecoder.h"

namespace {

// Made readable by the owner alone: recordings of a person's voice are theirs.
void makePrivateFolder(const std::filesystem::path& folder) {
    // An existing folder is no error here, so the mode is applied again on each call.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) throw StorageError("cannot make " + folder.string() + ": " + ec.message());
    ::chmod(folder.c_str(), S_IRWXU);
}

}  // namespace

TakeStore TakeStore::forBoundStorage() {
    return TakeStore(RecordStore::isBound() ? RecordStore::bound().storageFolder() : std::filesystem::path());
}

std::string TakeStore::currentLearner() {
    const auto& auth = GlobalState::gAuth;
    // A missing identity, a missing id and an empty id all lead to the same offline name.
    if (auth && auth->userId && !auth->userId->empty()) return *auth->userId;
    return "offline";
}

std::filesystem::path TakeStore::fileOf(std::string_view learner, std::string_view sentence) const {
    return folder() / storageFileName(learner) / (storageFileName(sentence) + ".ogg");
}

void TakeStore::save(std::string_view learner, std::string_view sentence, const engine::SoundClip& take) const {
    if (storageFolder_.empty() || take.empty()) return;
    // Encoding comes before any disk work, so a failure here leaves the earlier take untouched.
    const std::string bytes = engine::encodeOggVorbis(take);
    if (bytes.empty()) throw StorageError("the take could not be encoded");
    const std::filesystem::path file = fileOf(learner, sentence);
    // The outer folder needs its own call: making the learner's folder would create both, but set
    // the mode on the inner one only.
    makePrivateFolder(folder());
    makePrivateFolder(file.parent_path());
    // The temporary file of a replace is made with mode 0600, and the rename keeps it.
    RecordFile::replace(file, bytes);
}

engine::SoundClip TakeStore::load(std::string_view learner, std::string_view sentence) const {
    if (storageFolder_.empty()) return {};
    const std::filesystem::path file = fileOf(learner, sentence);
    std::error_code ec;
    // Having no take yet is normal and logs nothing.
    if (!std::filesystem::exists(file, ec)) return {};
    try {
        const std::string bytes = RecordFile::read(file, kMaxTakeBytes);
        return engine::decodeSound({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()},
                                   file.filename().string());
    } catch (const StorageError& e) {
        engine::Log::warning(std::string("녹음을 읽을 수 없어요: ") + e.what());
        return {};
    }
}

// Looks only for the file without decoding it, so load() may still return an empty clip after a
// true.
bool TakeStore::has(std::string_view learner, std::string_view sentence) const {
    if (storageFolder_.empty()) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(fileOf(learner, sentence), ec);
}

int TakeStore::deleteAll() const {
    if (storageFolder_.empty()) return 0;
    std::error_code ec;
    int files = 0;
    // Files are counted first because the result of remove_all would include the folders.
    for (auto it = std::filesystem::recursive_directory_iterator(folder(), ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) ++files;
    // With no folder yet, the iterator sets an error and the count stays 0; remove_all accepts a
    // missing path, so nothing is thrown.
    ec.clear();
    std::filesystem::remove_all(folder(), ec);
    if (ec) throw StorageError("cannot remove " + folder().string() + ": " + ec.message());
    return files;
}
