/*
 * Builds the pair of font paths by starting from the built-in ones and replacing a path at each
 * accepted line, so the last line for a key wins.
 */
#include "engine/text/FontReference.h"

#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/text/FontLibrary.h"

namespace engine::text {
namespace {

// The set includes "\r" because std::getline leaves it at the end of lines that finish with CRLF.
std::string trimmed(const std::string& text) {
    const auto begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return {};
    const auto end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

}  // namespace

FontFiles readFontReference(std::istream& reference) {
    FontFiles files{FontLibrary::defaultRegularPath(), FontLibrary::defaultBoldPath()};
    int number = 0;
    for (std::string line; std::getline(reference, line);) {
        // Counted before blank lines and comments are skipped, so the warning gives the real line
        // of the file.
        ++number;
        line = trimmed(line);
        if (line.empty() || line.front() == '#') continue;
        // Only the first "=" splits, so a path may contain one: "bold = /a=b.otf" gives "bold" and
        // "/a=b.otf".
        const auto eq = line.find('=');
        const std::string key = eq == std::string::npos ? line : trimmed(line.substr(0, eq));
        const std::string value = eq == std::string::npos ? std::string() : trimmed(line.substr(eq + 1));
        if (value.empty() || (key != "regular" && key != "bold")) {
            Log::warning("font reference, line " + std::to_string(number) +
                         ": expected regular=PATH or bold=PATH, skipped");
            continue;
        }
        (key == "regular" ? files.regular : files.bold) = value;
    }
    return files;
}

FontFiles fontFilesFor(const std::filesystem::path& dataFolder) {
    std::ifstream reference(dataFolder / "Fonts" / "fonts.txt");
    if (!reference) return {FontLibrary::defaultRegularPath(), FontLibrary::defaultBoldPath()};
    return readFontReference(reference);
}

}  // namespace engine::text
