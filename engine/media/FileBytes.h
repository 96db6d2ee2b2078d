// Reading a whole file into memory for the decoders of this module.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

// False (and `out` empty) when the file cannot be opened or read; logs nothing, the caller
// knows what the file was for.
bool readFileBytes(const std::filesystem::path& file, std::vector<std::uint8_t>& out);

} // namespace engine
