/*
 * Finds the pictures folder through xdg-user-dir, falling back to one under the home folder, and
 * lists the pictures in a folder by content, not by extension.
 */
#include "engine/platform/desktop/PicturesFolder.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/media/PictureCodec.h"
#include "engine/platform/desktop/ProgramOutput.h"

namespace engine::desktop {

namespace fs = std::filesystem;

fs::path picturesFolder() {
    fs::path folder;
    ProgramResult asked = runProgram({"xdg-user-dir", "PICTURES"});
    if (asked.exitCode == 0) {
        std::string text = asked.output;
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        // Only an absolute path is accepted; a relative one would depend on the working directory.
        if (!text.empty() && text.front() == '/') folder = text;
    }
    const char* home = std::getenv("HOME");
    // With HOME unset or empty the result becomes /tmp/Pictures, unless xdg-user-dir names another
    // folder.
    const fs::path homeFolder = home && *home ? fs::path(home) : fs::path("/tmp");
    // Without a configured pictures folder xdg-user-dir answers the home folder itself.
    if (folder.empty() || fs::path(folder).lexically_normal() == homeFolder.lexically_normal())
        folder = homeFolder / "Pictures";
    std::error_code ec;
    fs::create_directories(folder, ec);
    return folder;
}

std::vector<fs::path> listPictureFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    // With the error code given, a folder that cannot be opened yields an empty list instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::uint8_t head[8] = {};
        in.read(reinterpret_cast<char*>(head), sizeof head);
        // A file shorter than the buffer passes only the bytes read, not the zero padding.
        if (detectPictureFormat(std::span<const std::uint8_t>(head, static_cast<std::size_t>(in.gcount()))) !=
            PictureFormat::Unknown)
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace engine::desktop
