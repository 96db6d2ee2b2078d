#include "app/driver/DriverReport.h"

#include <ostream>

DriverReport::DriverReport(std::ostream& out, std::ostream& err, std::string scriptName)
    : out_(out), err_(err), scriptName_(std::move(scriptName)) {}

std::string DriverReport::location(int line) const { return scriptName_ + ":" + std::to_string(line); }

void DriverReport::success(int line, std::string_view cmd, const DriverJson& details) {
    DriverJson object{{"line", line}, {"cmd", cmd}, {"ok", true}};
    for (const auto& [key, value] : details.items()) object[key] = value;
    write(object);
}

void DriverReport::failure(int line, std::string_view cmd, std::string_view message, const DriverJson& details) {
    std::string located = location(line) + ": " + std::string(message);
    DriverJson object{{"line", line}, {"cmd", cmd}, {"ok", false}, {"error", located}};
    for (const auto& [key, value] : details.items()) object[key] = value;
    write(object);
    err_ << located << '\n';
    err_.flush();
}

void DriverReport::detail(int line, std::string_view cmd, const DriverJson& fields) {
    DriverJson object{{"line", line}, {"cmd", cmd}};
    for (const auto& [key, value] : fields.items()) object[key] = value;
    write(object);
}

void DriverReport::write(const DriverJson& object) {
    // Texts from the screen are not always valid UTF-8 (a content error); a replaced character is
    // better than a driver that throws halfway through a run.
    out_ << object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Flushed per line so that a caller reading a pipe sees each result as it happens.
    out_.flush();
}
