#include "app/account/UtilNetwork.h"

#include "engine/core/Log.h"

engine::Routine UtilNetwork::CheckInternetConnection(std::function<void(bool)> action) {
    co_await engine::NextFrame{};
    engine::Log::info("Network Check Error");
    if (action) action(false);
}

std::string UtilNetwork::EscapeURL(std::string_view str) {
    static constexpr std::string_view kReserved = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(str.size());
    for (const char c : str) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0x20) {
            out += '+';
        } else if (byte < 0x20 || byte > 0x7E || kReserved.find(c) != std::string_view::npos) {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}
