// The one logger of the process: information, warning and error lines to standard error and,
// once a storage folder is known, to a log file in it. Each line of the file carries its local time
// and level; the file is capped, and on reaching the cap it becomes "<name>.1" (one older file is
// kept) and a new one starts, so a learner's disk never fills with log. Both files are readable by
// their owner only. Tests can capture the lines.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Information, Warning, Error };

std::string_view toString(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void info(std::string_view text);
    static void warning(std::string_view text);
    static void error(std::string_view text);
    static void write(LogLevel level, std::string_view text);

    static constexpr std::uintmax_t kDefaultFileCap = 1024 * 1024;

    // Also append every line to this file (created if missing); an empty path stops the file.
    // When a line would take the file past `capBytes`, the file is moved to "<file>.1" (replacing
    // an older one) and a fresh file begins.
    static void setFile(const std::filesystem::path& file, std::uintmax_t capBytes = kDefaultFileCap);
    // Lines below this level are dropped from standard error (the file and captures get all).
    static void setConsoleLevel(LogLevel minimum);

    // Collects every line written while it lives; for tests that check what was logged. Captures
    // nest: each one alive gets every line.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        const std::vector<LogLine>& lines() const { return lines_; }
        bool contains(LogLevel level, std::string_view fragment) const;
        void clear() { lines_.clear(); }

    private:
        friend class Log;
        std::vector<LogLine> lines_;
        Capture* previous_ = nullptr;
    };
};

}  // namespace engine
