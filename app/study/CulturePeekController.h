// The culture step: a chapter's listening piece. The question (the episode picture, the
// character's name and flag, an introductory text and four answers) and, after Confirm, the
// follow-up text with an audio player: play, pause, stop, jumps, a draggable position bar and the
// "mm:ss/mm:ss" display. Confirm opens the completion panel.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "app/content/LanguageTables.h"
#include "app/state/CulturePeekDataArray.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/media/AudioPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class CulturePeekController : public engine::ComponentOf<CulturePeekController> {
public:
    struct BottomObjects {
        engine::Handle<engine::ui::Image> flag;
        engine::Handle<engine::ui::Text> charName;
        engine::Handle<engine::Node> DescBox;
        engine::Handle<engine::Node> DescContent;  // child "Text"
        engine::Handle<engine::Node> BtnsAnswers;  // children 0..3, each with "Text" and "On"
        engine::Handle<engine::Node> NextDescBox;
        engine::Handle<engine::Node> NextDescContent;  // child "Text"
        engine::Handle<engine::Node> soundBox;
        engine::Handle<engine::Node> soundSlider;  // with a Slider 0..1
        engine::Handle<engine::Node> btnPlay;      // child "Stop"
        engine::Handle<engine::ui::Text> currentTime;
        engine::Handle<engine::ui::Toggle> toggleSlow;  // on: the recording plays at 0.75x
    };

    // ---- Inputs set by the screen layout (the tables by LoadContent).
    CulturePeekTables culturePeek;  // CulturePeek_KOR ... CulturePeek_VNM
    engine::Handle<engine::AudioPlayer> soundObj;
    std::array<engine::Handle<engine::Node>, 12> episodes;
    BottomObjects bottomObj;
    // Shown instead of the question when the chapter has no culture piece.
    engine::Handle<engine::Node> emptyNotice;
    engine::Handle<engine::Node> studyArea;
    // The verdict after Confirm: children "Right" and "Wrong"; the wrong one names the right answer.
    engine::Handle<engine::Node> verdictBox;
    engine::Handle<engine::ui::Text> verdictWrongText;

    // Takes the current chapter's rows of the culture tables of the learner's language (read once a
    // run); a table that cannot be read is logged and left empty.
    void LoadContent(engine::Engine& engine);

    // ---- State.
    CulturePeekDataArray culturePeekDataArray;
    CulturePeekData culturerPeek_data;
    std::vector<engine::Handle<engine::Node>> btnsAnswer;
    int chosenAnswer = -1;  // the answer button marked last, none yet
    bool isPlay = false;
    bool isSlow = false;
    float fTime = 0;
    std::string date;
    std::string currentTime;
    std::string playTime, min, sec;

    // Bound to the layout's controls.
    void OnTouchAnswerBtn(int num);
    void OnTouchConfirm(engine::Node& btn);
    void OnPlaySound();
    void OnPauseSound();
    void OnStropSound();
    void onTouchTimeChange(int num);
    void OnTouchSoundBar(engine::ui::Slider& slider);
    // Keeps the choice as the learner's setting; the recording goes on from the same place at the
    // new speed, and the time display and the position bar count the slowed clip.
    void OnToggleSlow(bool slow);

    void SetContents();
    void SetTopContents();
    void SetBottomContents();
    void SetDescription(const std::string& text);
    void SetNextDescription(const std::string& text);
    void OnGetSound();
    void SetSoundBar();
    void SetTimeText();

    // "mm:ss" of whole seconds (truncated), each part two digits at least.
    static std::string FormatTime(double seconds);
    // The element of `episodes` for a category and chapter.
    static int EpisodeIndex(int category, int chapter) { return chapter / 7 + category * 2 - 2; }
    bool hasRecord() const { return !culturePeekDataArray.dataArray.empty(); }

protected:
    void start() override;
    void update() override;

private:
    engine::ui::Slider* slider() const;
    // Stop, then the position at the clip's end (the end of a jump or a drag past it).
    void stopAtEnd();
    // Above the follow-up text: the answer was right, or which one was.
    void showVerdict();
    // The recording reached its end (played, jumped or dragged there).
    void recordingEnded();
    // The position bar's length in screen pixels; 0 when not known.
    double barPixels() const;
    // Asks for the frame in which what the player shows next changes.
    void requestNextChange();
    bool heardToTheEnd_ = false;
};
