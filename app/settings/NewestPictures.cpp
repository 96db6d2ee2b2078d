/*
 * Sorts paths by write time, newest first, and keeps at most `limit`.
 */
#include "app/settings/NewestPictures.h"

#include <algorithm>
#include <system_error>

std::vector<std::filesystem::path> NewestPictures(std::vector<std::filesystem::path> files, std::size_t limit) {
    std::error_code ec;
    // With an error_code, an unreadable time becomes the minimum, so that file sorts last.
    std::sort(files.begin(), files.end(), [&](const std::filesystem::path& a, const std::filesystem::path& b) {
        return std::filesystem::last_write_time(a, ec) > std::filesystem::last_write_time(b, ec);
    });
    if (files.size() > limit) files.resize(limit);
    return files;
}
