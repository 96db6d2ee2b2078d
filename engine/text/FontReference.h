// Which font files the app draws with. The shipped data names them in "Fonts/fonts.txt" rather
// than carrying the fonts: they come from the system (Debian's fonts-noto-cjk), and a package or
// a developer can point at other files without a rebuild. Lines are "regular=PATH" and
// "bold=PATH"; "#" starts a comment; a key that is missing keeps the built-in default.
#pragma once

#include <filesystem>
#include <istream>

namespace engine::text {

struct FontFiles {
    std::filesystem::path regular;
    std::filesystem::path bold;
};

// The built-in defaults, overridden by what `reference` names. Unknown keys are logged and skipped.
FontFiles readFontReference(std::istream& reference);

// The same for the reference file in a data folder ("Fonts/fonts.txt"); the defaults when the
// file does not exist.
FontFiles fontFilesFor(const std::filesystem::path& dataFolder);

}  // namespace engine::text
