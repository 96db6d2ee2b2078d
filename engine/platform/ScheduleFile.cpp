/*
 * Stores a reminder schedule as lines of tab-separated fields, the first field naming the kind of
 * line. encode and decode are mirror images that share the escaping and field order. The file
 * changes in two ways: write replaces it whole through a temporary and a rename, while markHandled
 * appends one line in place. Several handled lines may therefore stand in a file, and the greatest
 * counts; write first reads the existing file to carry its mark over.
 */
#include "engine/platform/ScheduleFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "engine/core/FileBytes.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// decode compares the whole first line with this, so changing it makes files already written
// unreadable.
constexpr const char* kMagic = "vkbusiness-reminders 1";
constexpr const char* kTemporaryMark = ".tmp-";

// Keeps a field free of raw tabs and line breaks, which separate fields and lines; the backslash
// is doubled so that unescape can tell it from an escape.
std::string escape(const std::string& field) {
    std::string out;
    out.reserve(field.size());
    for (char c : field) {
        switch (c) {
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\\': out += "\\\\"; break;
            default: out += c;
        }
    }
    return out;
}

// Works pair by pair from the left, so an escaped backslash followed by "t" gives a backslash and
// a "t", not a tab. A lone backslash at the end stays, and an unknown escape yields its second
// character.
std::string unescape(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\' || i + 1 == field.size()) {
            out += field[i];
            continue;
        }
        const char next = field[++i];
        out += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return out;
}

// Splits before unescaping, so a tab inside a field cannot divide it. Empty fields are kept, and
// even an empty line gives one field, which is why decode may read f[0] unchecked.
std::vector<std::string> splitTabs(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(unescape(line.substr(start, tab == std::string_view::npos ? line.npos : tab - start)));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    return fields;
}

// The whole text must be a number in range: "12x" and an empty text fail. After a failure `out`
// may still have been written, as "12x" leaves 12 there.
bool parseInt(const std::string& text, std::int64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

std::string formatWall(const LocalDateTime& t) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
    return buffer;
}

bool parseWall(const std::string& text, LocalDateTime& out) {
    int y, mo, d, h, mi;
    char tail;
    // The extra %c catches trailing text: "2024-03-05 09:07" converts five items, while the same
    // with ":30" behind it converts six and is refused.
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d%c", &y, &mo, &d, &h, &mi, &tail) != 5) return false;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59) return false;
    out = LocalDateTime::make(y, mo, d, h, mi);
    return true;
}

// Shared by encode and markHandled, so an appended mark reads like a written one.
std::string handledLine(std::int64_t upTo) { return "handled\t" + std::to_string(upTo) + "\n"; }

const char* importanceName(NotificationChannel::Importance importance) {
    switch (importance) {
        case NotificationChannel::Importance::Low: return "low";
        case NotificationChannel::Importance::High: return "high";
        case NotificationChannel::Importance::Default: break;
    }
    return "default";
}

// An unknown name falls back to Default instead of failing the file.
NotificationChannel::Importance importanceOf(const std::string& name) {
    if (name == "low") return NotificationChannel::Importance::Low;
    if (name == "high") return NotificationChannel::Importance::High;
    return NotificationChannel::Importance::Default;
}

}  // namespace

// The pointer goes into `channels` and holds only until that vector changes; of duplicate ids the
// first wins.
const NotificationChannel* ScheduleFile::channel(const std::string& id) const {
    for (const auto& c : channels)
        if (c.id == id) return &c;
    return nullptr;
}

std::string ScheduleFile::encode() const {
    std::string out = kMagic;
    out += "\ndismiss\t" + std::to_string(dismissGeneration) + "\n";
    if (handledUpTo > 0) out += handledLine(handledUpTo);
    if (!icon.empty()) out += "icon\t" + escape(icon) + "\n";
    // Only these four properties are stored; the badge, lights, vibration and lock screen settings
    // come back from decode as their defaults.
    for (const auto& c : channels)
        out += "channel\t" + escape(c.id) + "\t" + escape(c.name) + "\t" + escape(c.description) + "\t" +
               importanceName(c.importance) + "\n";
    for (const auto& e : entries)
        out += "at\t" + std::to_string(e.fireEpoch) + "\t" + formatWall(e.fireTime) + "\t" + escape(e.channelId) +
               "\t" + escape(e.title) + "\t" + escape(e.body) + "\n";
    return out;
}

// Lines of an unknown kind or with too few fields are skipped, and surplus fields are ignored. A
// bad time or dismiss number fails the whole decode, leaving `out` partly filled.
bool ScheduleFile::decode(const std::string& text, ScheduleFile& out, std::string& error) {
    out = ScheduleFile{};
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kMagic) {
        error = "not a reminder schedule (first line is not \"" + std::string(kMagic) + "\")";
        return false;
    }
    int number = 1;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty()) continue;
        std::vector<std::string> f = splitTabs(line);
        const std::string& kind = f[0];
        if (kind == "dismiss" && f.size() >= 2) {
            if (!parseInt(f[1], out.dismissGeneration)) {
                error = "line " + std::to_string(number) + ": bad dismiss generation";
                return false;
            }
        } else if (kind == "handled" && f.size() >= 2) {
            // An agent's line cut short by a reader that came at the moment it was written reads
            // as an earlier moment, which marks less, never more.
            std::int64_t upTo = 0;
            // Appended marks need not rise: lines with 200 and then 150 give 200. An unreadable
            // number is passed over.
            if (parseInt(f[1], upTo)) out.handledUpTo = std::max(out.handledUpTo, upTo);
        } else if (kind == "icon" && f.size() >= 2) {
            out.icon = f[1];
        } else if (kind == "channel" && f.size() >= 5) {
            NotificationChannel c;
            c.id = f[1];
            c.name = f[2];
            c.description = f[3];
            c.importance = importanceOf(f[4]);
            out.channels.push_back(std::move(c));
        } else if (kind == "at" && f.size() >= 6) {
            ScheduledNotification e;
            if (!parseInt(f[1], e.fireEpoch) || !parseWall(f[2], e.fireTime)) {
                error = "line " + std::to_string(number) + ": bad time";
                return false;
            }
            e.channelId = f[3];
            e.title = f[4];
            e.body = f[5];
            out.entries.push_back(std::move(e));
        }
    }
    // Stable, so entries due at the same second keep their order in the file.
    std::stable_sort(out.entries.begin(), out.entries.end(),
                     [](const auto& a, const auto& b) { return a.fireEpoch < b.fireEpoch; });
    return true;
}

bool ScheduleFile::read(const std::filesystem::path& file, ScheduleFile& out, std::string& error) {
    std::string text;
    const FileRead read = readFileBytes(file, kMaxBytes, text);
    if (!read.ok()) {
        out = ScheduleFile{};
        // A file not there yet counts as an empty schedule, not as an error.
        if (read.status == FileReadStatus::Missing) return true;
        error = read.describe(file, kMaxBytes);
        return false;
    }
    return decode(text, out, error);
}

int ScheduleFile::removeStaleTemporaries(const std::filesystem::path& file) {
    const std::string prefix = file.filename().string() + kTemporaryMark;
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::error_code ec;
    std::filesystem::directory_iterator entries(folder, ec);
    if (ec) return 0;
    const auto now = std::filesystem::file_time_type::clock::now();
    int removed = 0;
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        // Only this file's temporaries qualify: the mark followed by digits alone, as write names
        // them. For a file "x", "x.tmp-123" matches and "x.tmp-12a" does not.
        if (!name.starts_with(prefix) || name.size() == prefix.size()) continue;
        if (!std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                         [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        if (!entry.is_regular_file(ec)) continue;
        const auto written = entry.last_write_time(ec);
        // A young temporary may belong to another process still writing it, so it stays.
        if (ec || now - written < std::chrono::seconds(kStaleTemporarySeconds)) continue;
        if (std::filesystem::remove(entry.path(), ec)) {
            Log::info("Removed " + entry.path().string() + ", left by an interrupted schedule write");
            ++removed;
        }
    }
    return removed;
}

bool ScheduleFile::write(const std::filesystem::path& file, std::string& error) const {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    removeStaleTemporaries(file);
    // Beside the target, because rename replaces a file in one step only within one file system;
    // the process id keeps two writing processes apart.
    const std::filesystem::path temp = file.string() + kTemporaryMark + std::to_string(::getpid());
    ScheduleFile merged = *this;
    ScheduleFile current;
    std::string ignored;
    // Keeps a mark appended since this schedule was loaded: with 100 here and 250 in the file, 250
    // is written. If the file cannot be read, the write goes ahead with its own mark.
    if (read(file, current, ignored)) merged.handledUpTo = std::max(handledUpTo, current.handledUpTo);
    const std::string text = merged.encode();
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot create " + temp.string() + ": " + std::strerror(errno);
        return false;
    }
    std::size_t written = 0;
    bool ok = true;
    // write may take only part of the text or be interrupted by a signal, so the loop resumes at
    // the first byte not yet written.
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (!ok || ::rename(temp.c_str(), file.c_str()) != 0) {
        error = "cannot write " + file.string() + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

bool ScheduleFile::markHandled(const std::filesystem::path& file, std::int64_t upTo, std::string& error) {
    // No O_CREAT: a missing schedule is an error here. O_NOFOLLOW refuses a symbolic link as the
    // last part of the path, and O_NONBLOCK keeps the open from hanging on a pipe without a
    // reader.
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot mark " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    struct stat info {};
    // Checked on the open descriptor, so the answer concerns the very file written to below.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "cannot mark " + file.string() + ": not a file";
        ::close(fd);
        return false;
    }
    // One short write: appended whole, after whatever the file holds at that moment.
    const std::string line = handledLine(upTo);
    ssize_t n;
    // Only an interrupted call that wrote nothing is repeated; finishing a short write separately
    // could let another writer's bytes fall in between.
    do { n = ::write(fd, line.data(), line.size()); } while (n < 0 && errno == EINTR);
    const bool ok = n == static_cast<ssize_t>(line.size());
    if (!ok) error = "cannot mark " + file.string() + ": " + (n < 0 ? std::strerror(errno) : "short write");
    ::close(fd);
    return ok;
}

}  // namespace engine
