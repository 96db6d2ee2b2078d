// compare_shots FRESH COMMITTED [--allow=N]: every picture in FRESH against the picture of the same
// name in COMMITTED. Two pictures match when they have one size and at most N pixels (0 unless
// given) have a channel more than 2 apart, the tolerance the renderer's own pixel tests use:
// blending rounds differently from one pixel path to another. Prints one line per picture that
// differs or has no committed copy and exits 1 if there is any; pictures only in COMMITTED (the
// ones made by hand) are not compared.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/media/PictureCodec.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTolerance = 2;

struct Gap {
    long pixels = 0;  // pixels with a channel beyond the tolerance
    int largest = 0;  // the largest channel difference seen
};

Gap gapBetween(const engine::Picture& fresh, const engine::Picture& committed) {
    Gap gap;
    const auto a = fresh.bytes();
    const auto b = committed.bytes();
    for (std::size_t at = 0; at + 4 <= a.size() && at + 4 <= b.size(); at += 4) {
        int widest = 0;
        for (std::size_t c = 0; c < 4; ++c) widest = std::max(widest, std::abs(int(a[at + c]) - int(b[at + c])));
        gap.largest = std::max(gap.largest, widest);
        if (widest > kTolerance) ++gap.pixels;
    }
    return gap;
}

int usage() {
    std::cerr << "usage: compare_shots FRESH COMMITTED [--allow=N]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) return usage();
    const fs::path freshFolder = argv[1];
    const fs::path committedFolder = argv[2];
    long allowed = 0;
    if (argc == 4) {
        const std::string_view option = argv[3];
        if (!option.starts_with("--allow=")) return usage();
        allowed = std::strtol(std::string(option.substr(8)).c_str(), nullptr, 10);
    }
    std::error_code error;
    if (!fs::is_directory(freshFolder, error) || !fs::is_directory(committedFolder, error)) return usage();

    std::vector<fs::path> fresh;
    for (const auto& entry : fs::directory_iterator(freshFolder, error))
        if (entry.path().extension() == ".png") fresh.push_back(entry.path());
    std::sort(fresh.begin(), fresh.end());

    int differing = 0;
    for (const fs::path& shot : fresh) {
        const std::string name = shot.filename().string();
        const fs::path committedShot = committedFolder / name;
        if (!fs::exists(committedShot, error)) {
            std::cout << "missing  " << name << ": no committed picture\n";
            ++differing;
            continue;
        }
        const engine::Picture a = engine::loadPicture(shot);
        const engine::Picture b = engine::loadPicture(committedShot);
        if (a.empty() || b.empty()) {
            std::cout << "differs  " << name << ": unreadable\n";
            ++differing;
        } else if (a.width() != b.width() || a.height() != b.height()) {
            std::cout << "differs  " << name << ": " << a.width() << "x" << a.height() << " made, " << b.width() << "x"
                      << b.height() << " committed\n";
            ++differing;
        } else if (const Gap gap = gapBetween(a, b); gap.pixels > allowed) {
            std::cout << "differs  " << name << ": " << gap.pixels << " pixels beyond +-" << kTolerance
                      << " (largest difference " << gap.largest << ")\n";
            ++differing;
        }
    }
    std::cout << fresh.size() << " pictures compared, " << differing << " differ\n";
    return differing == 0 ? 0 : 1;
}
