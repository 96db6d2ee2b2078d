// The practice panel of shadowing: the learner hears a model sentence, says it after it, hears
// both, and sees the two melodies one over the other with a short note where they differ much.
// It opens over the word, grammar or dialogue screen on the sentences that screen hands it (the
// examples of an entry, the line on screen) and keeps each take in the TakeStore, one per
// sentence and learner, replaced by the next.
//
// Without a microphone, or with access refused, the record button says so once and stays off for
// the rest of the run; listening to the model still works. Nothing here grades the learner.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/speaking/ContourLines.h"
#include "app/speaking/ContourView.h"
#include "app/speaking/PitchContour.h"
#include "app/speaking/TakeRecorder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/media/AudioPlayer.h"
#include "engine/media/Microphone.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

struct ShadowingSentence {
    std::string text;        // as shown, without the table's highlight marks
    std::string modelSound;  // resource path of the model clip, "Sounds/Word/1_1_w01_1"
};

class ShadowingPanel : public engine::ComponentOf<ShadowingPanel> {
public:
    static constexpr int kMaxSentences = 2;
    static constexpr int kMaxSyllables = 40;
    // The pause between the model and the take when both are played.
    static constexpr double kGapSeconds = 0.4;

    // Set by the layout.
    struct View {
        engine::Handle<engine::Node> window;  // the whole panel, shown while open
        engine::Handle<engine::ui::Text> sentence;
        // How far the sentence moves up into the tabs' place when there is one sentence only.
        float sentenceRise = 0;
        std::array<engine::Handle<engine::Node>, kMaxSentences> tabs;  // child "On": the chosen one
        engine::Handle<engine::Node> record;  // children "Recording" (while recording), "Off" (no microphone)
        engine::Handle<engine::ui::Text> recordCaption;
        engine::Handle<engine::Node> meterBox;  // shown while recording
        engine::Handle<engine::ui::Image> meter;
        engine::Handle<ContourView> contour;
        std::vector<engine::Handle<engine::ui::Text>> syllables;  // kMaxSyllables labels over the contour's width
        engine::Handle<engine::Node> legendTake;                  // shown with the take's line
        engine::Handle<engine::ui::Text> hint;
        engine::Handle<engine::ui::Text> status;
        engine::Handle<engine::Node> playTake, playBoth;  // child "Off": no take yet
        engine::Handle<engine::AudioPlayer> modelPlayer, takePlayer;
    };
    View view;

    ShadowingPanel() = default;
    // A template copy takes the layout, never a recording.
    ShadowingPanel(const ShadowingPanel& other) : engine::ComponentOf<ShadowingPanel>(other), view(other.view) {}

    // Opens on `sentences` (at most kMaxSentences are offered), the first chosen; the model plays
    // at `modelSpeed` (0.75 when the learner listens slowed). Nothing opens without a sentence.
    void Open(std::vector<ShadowingSentence> sentences, double modelSpeed);
    void Close();
    bool IsOpen() const;
    void Select(int index);

    // Bound to the panel's buttons.
    void OnRecord();
    void PlayModel();
    void PlayTake();
    void PlayBoth();
    void StopSound();

    bool HasTake() const { return take_ != nullptr; }
    const ContourLines& Lines() const { return lines_; }

protected:
    void update() override;
    void onDisable() override;

private:
    void showSentence();
    void finishTake();
    void compare();
    void showMicrophoneOff(engine::MicrophoneOpen answer, bool tell);
    void showRecording(bool recording);
    void setStatus(const char* key, const char* korean);
    void placeSyllables();

    void placeSentence(bool raised);

    std::vector<ShadowingSentence> sentences_;
    bool raised_ = false;
    int selected_ = 0;
    double modelSpeed_ = 1;
    std::shared_ptr<const engine::SoundClip> model_;
    std::shared_ptr<const engine::SoundClip> take_;
    PitchContour modelContour_;
    ContourLines lines_;
    std::unique_ptr<TakeRecorder> recorder_;
};
