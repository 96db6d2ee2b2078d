/*
 * Sends each message to standard error, the log file and the live captures while holding one
 * mutex. The public functions fetch the shared state from sink() and take the lock; the file
 * helpers do not lock, so they must run with it held. setFile opens the file and finds its
 * starting size, and write then keeps the running count that decides when to rotate. Failures to
 * open, rename or write the file are not reported to the caller.
 */
#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace engine {
namespace {

// The logger is the process's single sink; it is written from the main thread and, rarely, from
// background transfers, hence the mutex.
struct Sink {
    std::mutex mutex;
    // Descriptor of the open log file; -1 means none, and write then skips the file.
    int file = -1;
    std::filesystem::path filePath;
    std::uintmax_t fileCap = Log::kDefaultFileCap;
    // Running count that starts from the size found by setFile, so that the cap check needs no
    // file query for each line.
    std::uintmax_t fileSize = 0;
    LogLevel consoleLevel = LogLevel::Information;
    // Newest live capture, the head of a list linked through previous_.
    Log::Capture* capture = nullptr;
};

// Built on the first call, so logging also works during the start-up of other static objects.
Sink& sink() {
    static Sink instance;
    return instance;
}

// "2026-12-25 09:30:01.123" in the device's local time (TZ respected).
std::string localTimestamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(millis));
    return text;
}

std::filesystem::path olderFile(const std::filesystem::path& file) {
    std::filesystem::path older = file;
    older += ".1";
    return older;
}

// The log is the learner's own, like the records: readable by its owner only, also a file an
// older version left readable by others.
int openLogFile(const std::filesystem::path& path) {
    // The mode given here applies only when the file is created, which is why fchmod follows.
    // Append mode keeps the lines already there, and close-on-exec keeps the descriptor out of
    // programs the process starts.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd >= 0) ::fchmod(fd, 0600);
    return fd;
}

void closeLogFile(Sink& s) {
    if (s.file >= 0) ::close(s.file);
    s.file = -1;
}

void writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        // A write may accept only part of the text, so the loop goes on from the first byte not
        // yet written; a call interrupted by a signal is repeated.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // a full disk loses the line, never the app
        done += static_cast<std::size_t>(n);
    }
}

// Called with the mutex held. A failed rename keeps writing to the full file rather than losing
// lines; the next line tries again.
void rotateIfFull(Sink& s, std::uintmax_t incoming) {
    // An empty file is never rotated, so a single line longer than the cap is still written. With
    // a cap of 100 and 90 bytes in the file, a line of 10 stays and a line of 11 rotates.
    if (s.fileSize == 0 || s.fileSize + incoming <= s.fileCap) return;
    std::error_code ec;
    // The open descriptor follows the file through the rename, so it is closed only after the
    // rename has worked; on failure it still serves for writing.
    std::filesystem::rename(s.filePath, olderFile(s.filePath), ec);
    if (ec) return;
    closeLogFile(s);
    s.file = openLogFile(s.filePath);
    s.fileSize = 0;
}

}  // namespace

std::string_view toString(LogLevel level) {
    switch (level) {
        case LogLevel::Information: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::info(std::string_view text) { write(LogLevel::Information, text); }
void Log::warning(std::string_view text) { write(LogLevel::Warning, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }

void Log::write(LogLevel level, std::string_view text) {
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    if (level >= s.consoleLevel) {
        // A string_view need not end in a null character, so the lengths are passed as precisions.
        std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(toString(level).size()), toString(level).data(),
                     static_cast<int>(text.size()), text.data());
    }
    if (s.file >= 0) {
        std::string line = localTimestamp();
        line += " [";
        line += toString(level);
        line += "] ";
        line += text;
        line += '\n';
        rotateIfFull(s, line.size());
        // Checked again because the rotation just above may have closed the file without managing
        // to open a new one.
        if (s.file >= 0) writeAll(s.file, line);
        s.fileSize += line.size();
    }
    // Walks from the newest capture to the oldest, whatever the console level, and gives each its
    // own copy because the caller's text is only a view.
    for (Log::Capture* capture = s.capture; capture; capture = capture->previous_)
        capture->lines_.push_back({level, std::string(text)});
}

void Log::setFile(const std::filesystem::path& file, std::uintmax_t capBytes) {
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    closeLogFile(s);
    s.filePath = file;
    s.fileCap = capBytes;
    s.fileSize = 0;
    if (file.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    s.file = openLogFile(file);
    struct stat info {};
    // Lines are appended, so what an existing file already holds counts toward the cap.
    if (s.file >= 0 && ::fstat(s.file, &info) == 0) s.fileSize = static_cast<std::uintmax_t>(info.st_size);
}

void Log::setConsoleLevel(LogLevel minimum) {
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    s.consoleLevel = minimum;
}

Log::Capture::Capture() {
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    previous_ = s.capture;
    s.capture = this;
}

// Puts back the head found at construction, so captures must end in the reverse order of their
// creation, as nested scopes do.
Log::Capture::~Capture() {
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    s.capture = previous_;
}

// The level must match exactly: asking for a warning does not find an error with the same text.
bool Log::Capture::contains(LogLevel level, std::string_view fragment) const {
    for (const LogLine& line : lines_)
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
