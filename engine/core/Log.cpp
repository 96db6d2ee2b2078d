#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <mutex>

namespace engine {
namespace {

// The logger is the process's single sink; it is written from the main thread and, rarely, from
// background transfers, hence the mutex.
struct Sink {
    std::mutex mutex;
    std::ofstream file;
    LogLevel consoleLevel = LogLevel::Information;
    Log::Capture* capture = nullptr;
};

Sink& sink() {
    static Sink instance;
    return instance;
}

} // namespace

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
        std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(toString(level).size()),
                     toString(level).data(), static_cast<int>(text.size()), text.data());
    }
    if (s.file.is_open()) {
        s.file << '[' << toString(level) << "] " << text << '\n';
        s.file.flush();
    }
    if (s.capture) s.capture->lines_.push_back({level, std::string(text)});
}

void Log::setFile(const std::filesystem::path& file) {
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    s.file.close();
    if (file.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    s.file.open(file, std::ios::app);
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

Log::Capture::~Capture() {
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    s.capture = previous_;
}

bool Log::Capture::contains(LogLevel level, std::string_view fragment) const {
    for (const LogLine& line : lines_)
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

} // namespace engine
