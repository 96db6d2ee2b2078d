// Comparing markup and table words without regard to letter case. Only ASCII letters fold: tag
// names, colour names and enumeration member names hold no others, and folding the rest would
// need a locale the engine does not carry.
#pragma once

#include <cstddef>
#include <string_view>

namespace engine::text {

inline bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace engine::text
