// Strict UTF-8 checking for the texts of record files: the format carries UTF-8 and independent
// decoders reject anything else, so the writer never emits an invalid sequence.
#pragma once

#include <string>
#include <string_view>

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool nrbfIsValidUtf8(std::string_view text);

// `text` with every ill-formed sequence replaced by U+FFFD, as a UTF-16 runtime would store it.
std::string nrbfRepairUtf8(std::string_view text);
