// Lengths of texts as the system counts them: in UTF-16 code units. Texts are UTF-8 in code, so
// a character beyond U+FFFF counts two units and any other character one.
#pragma once

#include <cstddef>
#include <string_view>

// Malformed UTF-8 bytes count one unit each, so a length never fails.
std::size_t utf16Length(std::string_view utf8);
