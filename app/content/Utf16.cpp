/*
 * Counts UTF-16 units by stepping through UTF-8 one sequence at a time.
 */
#include "app/content/Utf16.h"

std::size_t utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t length = 1;
        if (lead >= 0xF0 && lead <= 0xF4)
            length = 4;
        else if (lead >= 0xE0)
            length = 3;
        else if (lead >= 0xC2 && lead < 0xE0)
            length = 2;
        // Refuses cut-off sequences before the loop reads ahead.
        bool valid = i + length <= utf8.size() && length <= 4 && lead < 0xF5;
        for (std::size_t k = 1; valid && k < length; ++k)
            valid = (static_cast<unsigned char>(utf8[i + k]) & 0xC0) == 0x80;
        // Moves on by a single byte, so a cut-off E2 82 counts two units.
        if (!valid) length = 1;
        units += (valid && length == 4) ? 2 : 1;
        i += length;
    }
    return units;
}
