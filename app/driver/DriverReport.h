// What the driver prints: one JSON object per line on standard output, so a test or a person can
// follow a run line by line. A command's result line starts with "line", "cmd" and "ok" in that
// order; a dump adds one line per node (without "ok") before its result line.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

using DriverJson = nlohmann::ordered_json;

class DriverReport {
public:
    // `scriptName` prefixes the human-readable messages ("demo.txt:12: ...").
    DriverReport(std::ostream& out, std::ostream& err, std::string scriptName);

    // {"line":N,"cmd":"...","ok":true, ...details}
    void success(int line, std::string_view cmd, const DriverJson& details = DriverJson::object());
    // {"line":N,"cmd":"...","ok":false,"error":"script:N: message", ...details}, and the message
    // on the error stream as "script:N: message".
    void failure(int line, std::string_view cmd, std::string_view message,
                 const DriverJson& details = DriverJson::object());
    // A line that is not a command's result (a dumped node): {"line":N,"cmd":"...", ...fields}.
    void detail(int line, std::string_view cmd, const DriverJson& fields);

    const std::string& scriptName() const { return scriptName_; }
    std::string location(int line) const;

private:
    void write(const DriverJson& object);

    std::ostream& out_;
    std::ostream& err_;
    std::string scriptName_;
};
