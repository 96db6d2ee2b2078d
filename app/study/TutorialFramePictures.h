// The tutorial's frames are photographs of the app's own screens, one set per interface language
// (Images/Tutorial/<lang>/frame_<page>_<n>, made by the build), with a spots file naming where a
// frame shows the learner what to touch. Each showing of the tutorial puts in the frames and pointer
// hints of the learner's language when it moved since the last showing, as the captions follow it.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/content/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/Geometry.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"

// The folder of a language's frames: its member name in lower case ("kor", "eng", ... "vnm").
std::string tutorialLanguageFolder(LANGCODE lang);

// "frame_1_2 163.6 302.0" lines ('#' starts a comment line): where each frame shows what to touch,
// in its 620 x 620 picture from the top-left corner. A missing file gives no spots; a line that is
// not a name and two numbers inside the picture is logged and skipped.
std::map<std::string, engine::Vector2, std::less<>> readTutorialSpots(const std::filesystem::path& file);

class TutorialFramePictures : public engine::ComponentOf<TutorialFramePictures> {
public:
    struct Frame {
        std::string name;  // "frame_1_2"
        engine::Handle<engine::ui::Image> image;
        engine::Handle<engine::Node> pointer;  // its pointer hint, shown only where the frame has a spot
    };
    // Inputs set by the layout.
    std::vector<Frame> frames;
    float frameSize = 620;  // the frame's size in canvas units, its pictures' in their own pixels

    // The language whose frames are in; KOR until the first showing.
    LANGCODE shownIn() const { return filledIn_; }

protected:
    void onEnable() override;
    void start() override;

private:
    void fill();

    bool filled_ = false;
    LANGCODE filledIn_ = LANGCODE::KOR;
};
