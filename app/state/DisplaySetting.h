// How the learner wants the screens drawn: the text size (100, 125 or 150 percent) and the dark
// theme, kept across runs in a small text file of the app's own in the storage folder
// ("Display.txt", lines "text-size 125" and "theme dark"), not in a record: the records keep the
// members their format has always had.
#pragma once

#include <array>
#include <filesystem>
#include <string_view>

struct DisplaySetting {
    static constexpr std::string_view kFileName = "Display.txt";
    static constexpr std::array<int, 3> kTextSizes{100, 125, 150};

    int textSizePercent = 100;  // one of kTextSizes
    bool dark = false;

    float textScale() const { return static_cast<float>(textSizePercent) / 100.0f; }
    friend bool operator==(const DisplaySetting&, const DisplaySetting&) = default;

    // The file inside `storageFolder`.
    static std::filesystem::path fileIn(const std::filesystem::path& storageFolder);
    // What the file says; the defaults for a missing or unreadable file (logged) and for each
    // line it does not know (a size that is not offered, another word).
    static DisplaySetting Load(const std::filesystem::path& storageFolder);
    // Replaces the file the crash-safe way of the records. False when it cannot be written
    // (logged): the choice then lasts until the app ends.
    static bool Save(const std::filesystem::path& storageFolder, const DisplaySetting& setting);

    // The same for the storage folder of the bound record store; without one, the defaults and
    // nothing written.
    static DisplaySetting Load();
    static bool Save(const DisplaySetting& setting);
};
