/*
 * Fills the tutorial's frames with the pictures of the learner's language and moves the pointer
 * hints to the spots read from that language's spots.txt. start() does the first fill; later
 * showings go through onEnable(), which fills again when the language differs from filledIn_. Each
 * fill reads the spots file anew, then walks the frames the layout set and matches a frame to its
 * spot by name.
 */
#include "app/study/TutorialFramePictures.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

#include "app/state/GlobalState.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/media/MediaLibrary.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr float kSpotsPictureSize = 620;  // the frame pictures' own size, which spots are given in

// The whole word has to be a number: "12px" stops before its end and is refused, and so is an
// empty word, which is how a line with a missing coordinate gets rejected.
std::optional<float> number(std::string_view word) {
    float value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string tutorialLanguageFolder(LANGCODE lang) {
    std::string folder(memberName(lang));
    // std::tolower is undefined for negative values, which a plain char can hold, hence the cast.
    for (char& c : folder) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folder;
}

std::map<std::string, engine::Vector2, std::less<>> readTutorialSpots(const std::filesystem::path& file) {
    std::map<std::string, engine::Vector2, std::less<>> spots;
    std::ifstream in(file);
    if (!in) {
        engine::Log::warning("tutorial: no pointer spots at " + file.string());
        return spots;
    }
    std::string line;
    for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
        if (line.empty() || line.front() == '#') continue;
        std::istringstream words(line);
        std::string name, x, y, extra;
        words >> name >> x >> y;
        const auto fx = number(x), fy = number(y);
        const bool inside = fx && fy && *fx >= 0 && *fy >= 0 && *fx <= kSpotsPictureSize && *fy <= kSpotsPictureSize;
        // Reading into extra succeeds when the line has a fourth word, and that rejects it.
        if (name.empty() || !inside || (words >> extra)) {
            engine::Log::warning("tutorial: " + file.string() + ":" + std::to_string(lineNumber) +
                                 ": not a frame name and a point inside its picture");
            continue;
        }
        spots[name] = {*fx, *fy};
    }
    return spots;
}

void TutorialFramePictures::onEnable() {
    // Until the first fill the work is left to start().
    if (filled_ && GlobalState::LearnerLanguage() != filledIn_) fill();
}

void TutorialFramePictures::start() { fill(); }

void TutorialFramePictures::fill() {
    const LANGCODE lang = GlobalState::LearnerLanguage();
    const std::string folder = "Images/Tutorial/" + tutorialLanguageFolder(lang) + "/";
    const auto spots = readTutorialSpots(engine().resources().dataFolder() / (folder + "spots.txt"));
    // With frameSize 620 the scale is 1, and the spot 163.6 302.0 lands at (-146.4, 8): 163.6 -
    // 310 across and 310 - 302 up, since spots count downwards. A frameSize of 310 halves both.
    const float scale = frameSize / kSpotsPictureSize;
    for (const Frame& frame : frames) {
        if (frame.image) frame.image->setPicture(engine::MediaLibrary::of(engine()).loadPicture(folder + frame.name));
        if (!frame.pointer) continue;
        const auto spot = spots.find(frame.name);
        frame.pointer->setActive(spot != spots.end());
        if (spot == spots.end()) continue;
        // Spots are from the picture's top-left corner; the hint sits on the frame's centre.
        if (auto* rect = engine::ui::RectTransform::of(*frame.pointer))
            rect->setAnchoredPosition(
                {(spot->second.x - kSpotsPictureSize / 2) * scale, (kSpotsPictureSize / 2 - spot->second.y) * scale});
    }
    filled_ = true;
    filledIn_ = lang;
}
