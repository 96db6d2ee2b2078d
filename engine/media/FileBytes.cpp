/*
 * Takes the size from the end position, then fills the buffer with one read; an empty file
 * succeeds.
 */
#include "engine/media/FileBytes.h"

#include <fstream>

namespace engine {

bool readFileBytes(const std::filesystem::path& file, std::vector<std::uint8_t>& out) {
    out.clear();
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // Must precede the cast, which would turn -1 into a huge size.
    if (size < 0) return false;
    in.seekg(0, std::ios::beg);
    out.resize(static_cast<std::size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), size)) {
        out.clear();
        return false;
    }
    return true;
}

} // namespace engine
