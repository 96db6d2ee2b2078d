/*
 * Brings the clip files under Sounds in line with the wanted speech lines, making only what
 * changed. buildSpeech takes a lock, reads the manifest of the last run and compares each line's
 * clipHash with the one stored there. Worker threads make the clips that differ; then clips no
 * line names any more are removed and the new manifest is written. The manifest comes last, so a
 * run that stops halfway leaves the old hashes, and the same lines are found changed again next
 * time.
 */
#include "tools/media/SpeechBuild.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace media_tools {

namespace fs = std::filesystem;

namespace {

constexpr const char* kManifest = ".speech-manifest";
constexpr const char* kLock = ".speech-lock";

// Each line is a hash, one space and a path. The split is at the first space, so a path may
// contain spaces itself. A missing manifest gives an empty map, and every clip is then made anew.
std::map<std::string, std::string> readManifest(const fs::path& file) {
    std::map<std::string, std::string> entries;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const auto space = line.find(' ');
        if (space == std::string::npos) continue;
        std::string path = line.substr(space + 1);
        // These paths later decide which files are deleted, so a line that fails the check is
        // dropped.
        if (isSafeSoundPath(path)) entries[std::move(path)] = line.substr(0, space);
    }
    return entries;
}

bool writeWhole(const fs::path& file, std::string_view bytes) {
    // The bytes go to a neighbour file that is then renamed over the target, so a reader meets the
    // old clip or the new one, not a half-written one. Being in the same folder keeps the rename
    // within one file system, and the process id separates runs from each other.
    const fs::path aside = file.string() + "." + std::to_string(::getpid()) + ".tmp";
    {
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::error_code ec;
            fs::remove(aside, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(aside, file, ec);
    if (ec) fs::remove(aside, ec);
    return !ec;
}

// Holds an exclusive lock on a file for as long as it lives.
class FolderLock {
public:
    explicit FolderLock(const fs::path& file) : fd_(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        // Waits here while another run holds the lock.
        if (fd_ >= 0) ::flock(fd_, LOCK_EX);
    }
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_;
};

fs::path clipFile(const fs::path& dataFolder, const std::string& path) { return dataFolder / (path + ".ogg"); }

}  // namespace

// Accepts relative names below Sounds/ without the .ogg ending, for both wanted lines and manifest
// entries.
bool isSafeSoundPath(std::string_view path) {
    if (!path.starts_with("Sounds/")) return false;
    std::size_t start = 0;
    // The comparison includes the end of the string so that a trailing slash is seen as an empty
    // last part: "Sounds/a/" has 9 characters, the third part starts at 9 and is empty, and the
    // name is refused.
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = slash + 1;
    }
    // A line break in a name would split its manifest entry in two. The unsigned type keeps UTF-8
    // bytes from 0x80 up from counting as negative and being refused.
    for (unsigned char c : path)
        if (c < 0x20 || c == 0x7F || c == '\\') return false;
    return true;
}

std::vector<std::string> speechManifestClips(const fs::path& dataFolder) {
    std::vector<std::string> clips;
    for (auto& [path, hash] : readManifest(dataFolder / "Sounds" / kManifest)) clips.push_back(path);
    return clips;
}

// The path is not part of the hash, because the manifest stores the hash beside it. A changed
// settings key changes the input for all clips and so has them all remade. The result is 16 hex
// digits without a space, as readManifest's split needs.
std::string clipHash(const SpeechLine& line, std::string_view settingsKey) {
    // 64-bit FNV-1a: stable across runs and machines, enough to tell texts apart.
    std::uint64_t h = 0xcbf29ce484222325ull;
    auto mix = [&](std::string_view s) {
        for (unsigned char c : s) {
            h ^= c;
            h *= 0x100000001b3ull;
        }
        h ^= 0xFF;  // separator, so ("ab","c") and ("a","bc") differ
        h *= 0x100000001b3ull;
    };
    mix(settingsKey);
    mix(line.voice);
    mix(line.text);
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
}

SpeechBuildResult buildSpeech(const std::vector<SpeechLine>& lines, const fs::path& dataFolder,
                              const SpeechBuildOptions& options, const ClipMaker& makeClip) {
    SpeechBuildResult result;
    const fs::path sounds = dataFolder / "Sounds";
    std::error_code ec;
    fs::create_directories(sounds, ec);
    if (ec) {
        result.errors.push_back("cannot create " + sounds.string() + ": " + ec.message());
        return result;
    }
    // Taken before the manifest is read and held until the function returns, so a second run
    // starts from the first one's finished manifest.
    FolderLock lock(sounds / kLock);
    const fs::path manifestFile = sounds / kManifest;
    const std::map<std::string, std::string> before = readManifest(manifestFile);

    struct Wanted {
        // Points into the caller's list, which has to stay unchanged until buildSpeech returns.
        const SpeechLine* line;
        std::string hash;
    };
    std::vector<Wanted> wanted;
    std::vector<std::size_t> todo;  // indexes into wanted
    std::set<std::string> paths;
    for (const SpeechLine& line : lines) {
        if (!isSafeSoundPath(line.path)) {
            result.errors.push_back(line.source + ": \"" + line.path + "\" is not a sound name the app can load");
            continue;
        }
        // The first line that names a path wins; later ones are skipped, so no two workers write
        // the same file.
        if (!paths.insert(line.path).second) continue;
        Wanted w{&line, clipHash(line, options.settingsKey)};
        const auto old = before.find(line.path);
        // A clip is made when it is new, when its text, voice or settings changed, or when its
        // file has gone missing. The index noted is the place the entry takes just below.
        if (old == before.end() || old->second != w.hash || !fs::is_regular_file(clipFile(dataFolder, line.path), ec))
            todo.push_back(wanted.size());
        wanted.push_back(std::move(w));
    }
    result.clips = wanted.size();

    // One byte per clip (not vector<bool>, whose bits share bytes): each worker writes only the
    // entries of the clips it took.
    std::vector<unsigned char> failed(wanted.size(), 0);
    std::mutex errorsMutex;
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> made{0};
    auto worker = [&] {
        for (;;) {
            // Each call hands out a different number, so a clip goes to exactly one worker, and a
            // fast worker simply takes more of them.
            const std::size_t k = next.fetch_add(1);
            if (k >= todo.size()) return;
            const Wanted& w = wanted[todo[k]];
            std::string error;
            // Called from several threads at once, so the maker must not change shared state
            // without its own locking.
            std::optional<std::string> bytes = makeClip(*w.line, error);
            const fs::path file = clipFile(dataFolder, w.line->path);
            std::error_code dirError;
            fs::create_directories(file.parent_path(), dirError);
            if (bytes && !bytes->empty() && writeWhole(file, *bytes)) {
                made.fetch_add(1);
                continue;
            }
            if (bytes) error = "could not write " + file.string();
            failed[todo[k]] = 1;
            // All workers append to this one list. Its order depends on which clip fails first,
            // not on the order of the lines.
            std::lock_guard guard(errorsMutex);
            result.errors.push_back(w.line->source + ": " + w.line->path + ": " + error);
        }
    };
    // With 8 jobs and 3 clips this gives 3: two pool threads and the calling one. Nothing to do
    // still gives 1, and that worker returns at once.
    const unsigned threads = std::max(1u, std::min<unsigned>(options.jobs, static_cast<unsigned>(todo.size())));
    {
        // The jthreads join when this block ends, so the counts, the failure marks and the errors
        // are final before the code below reads them.
        std::vector<std::jthread> pool;
        for (unsigned i = 1; i < threads; ++i) pool.emplace_back(worker);
        worker();
    }
    result.made = made.load();

    // Clips made before that no table names now.
    for (const auto& [path, hash] : before) {
        // A clip that failed this time is still in paths, so its earlier file is not deleted here.
        if (paths.contains(path)) continue;
        const fs::path file = clipFile(dataFolder, path);
        if (fs::remove(file, ec)) ++result.removed;
        // Folders of chapters that lost all their clips go too; a folder with files stays.
        for (fs::path dir = file.parent_path(); dir != sounds && dir.has_relative_path(); dir = dir.parent_path())
            if (!fs::remove(dir, ec)) break;
    }

    std::string manifest;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        // Leaving the entry out means the next run finds no hash for the clip.
        if (failed[i]) continue;  // tried again next time
        manifest += wanted[i].hash + " " + wanted[i].line->path + "\n";
        const std::uintmax_t size = fs::file_size(clipFile(dataFolder, wanted[i].line->path), ec);
        // Counts kept clips as well as new ones, so the figure is the size of the whole set.
        if (!ec) result.bytes += size;
    }
    if (!writeWhole(manifestFile, manifest)) result.errors.push_back("could not write " + manifestFile.string());
    return result;
}

}  // namespace media_tools
