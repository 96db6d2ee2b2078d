/*
 * Walks the name from left to right, copying whole characters and escaping the bytes that must not
 * reach the file system. Since "%" is escaped too, two different names cannot end in the same file
 * name.
 */
#include "app/state/StorageFileName.h"

#include <cstdint>
#include <stdexcept>

#include "app/nrbf/NrbfUtf8.h"

namespace {

void escapeByte(std::string& out, std::uint8_t byte) {
    static constexpr char hex[] = "0123456789ABCDEF";
    out.push_back('%');
    // High half first: "/" is 0x2F and gives "%2F".
    out.push_back(hex[byte >> 4]);
    out.push_back(hex[byte & 0x0F]);
}

// Length of the well-formed UTF-8 sequence at `i` (1 for ASCII), or 0.
std::size_t sequenceAt(std::string_view name, std::size_t i) {
    // Shortest first, so that one character is taken at a time. A three-byte Korean letter fails
    // at lengths 1 and 2 and returns 3.
    for (std::size_t length = 1; length <= 4 && i + length <= name.size(); ++length) {
        if (nrbfIsValidUtf8(name.substr(i, length))) return length;
    }
    return 0;
}

}  // namespace

std::string storageFileName(std::string_view name) {
    if (name.empty()) throw std::invalid_argument("a record file name must not be empty");
    // Only the whole name is special; "..a" passes through unchanged.
    if (name == ".") return "%2E";
    if (name == "..") return "%2E%2E";
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size();) {
        const auto byte = static_cast<std::uint8_t>(name[i]);
        if (byte < 0x80) {
            if (byte < 0x20 || byte == 0x7F || byte == '/' || byte == '\\' || byte == '%') {
                escapeByte(out, byte);
            } else {
                out.push_back(static_cast<char>(byte));
            }
            ++i;
            continue;
        }
        const std::size_t length = sequenceAt(name, i);
        // U+0080..U+009F are control characters too (C2 80..C2 9F).
        const bool c1Control = length == 2 && byte == 0xC2 && static_cast<std::uint8_t>(name[i + 1]) < 0xA0;
        if (length == 0 || c1Control) {
            // One ill-formed byte is escaped and reading resumes right after it: FF 41 gives
            // "%FFA". A control character loses both bytes: C2 85 gives "%C2%85".
            const std::size_t count = length == 0 ? 1 : length;
            for (std::size_t k = 0; k < count; ++k) escapeByte(out, static_cast<std::uint8_t>(name[i + k]));
            i += count;
            continue;
        }
        out.append(name.substr(i, length));
        i += length;
    }
    return out;
}
