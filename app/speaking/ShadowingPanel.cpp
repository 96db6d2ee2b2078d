/*
 * Runs the practice loop: Open stores the sentences and selects the first, Select ends sound and
 * recording and loads the model clip and any kept take, and compare measures the take and
 * refreshes lines and hints. OnRecord starts a recorder, and either a second tap or update ends
 * it; both paths meet in finishTake, which saves the take and compares again. These steps share
 * the selected index, the model with its contour and the current take, which the playback methods
 * use as they find them. The microphone's refusal lives in an engine service, outside the panel.
 */
#include "app/speaking/ShadowingPanel.h"

#include <algorithm>
#include <string_view>

#include "app/speaking/ContourAlignment.h"
#include "app/speaking/ShadowingHints.h"
#include "app/speaking/TakeStore.h"
#include "app/state/StorageError.h"
#include "app/state/UtilGUILang.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/media/MediaLibrary.h"
#include "engine/ui/RectTransform.h"

namespace {

// What the microphone answered when it would not record: the button stays off for the run, and
// says why once. A new microphone (a script's answer) is asked again.
struct MicrophoneAccess final : engine::Service {
    // Only compared by address with the current microphone; null means none has refused.
    const engine::Microphone* offFor = nullptr;
    engine::MicrophoneOpen answer = engine::MicrophoneOpen::NoDevice;
    bool told = false;
};

// The service is created at first use and then shared through the engine, so a refusal outlasts
// closing and reopening the panel.
MicrophoneAccess& access(engine::Engine& engine) {
    auto* a = engine.findService<MicrophoneAccess>();
    return a ? *a : engine.addService<MicrophoneAccess>();
}

void show(const engine::Handle<engine::Node>& node, bool on) {
    if (node && node->activeSelf() != on) node->setActive(on);
}

void showChild(const engine::Handle<engine::Node>& node, const char* child, bool on) {
    if (!node) return;
    if (engine::Node* c = node->find(child))
        if (c->activeSelf() != on) c->setActive(on);
}

// The syllables the contour is drawn over: each Hangul syllable, each letter or digit of a Latin
// word; spaces and punctuation take no place.
std::vector<std::string> syllablesOf(std::string_view text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length of the UTF-8 sequence; a stray byte counts as 1 so that
        // the loop always moves on.
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // A sequence cut off by the end of the text is stepped over bytewise, so the reads at i +
        // 1 and i + 2 stay inside it.
        if (i + n > text.size()) n = 1;
        bool keep = false;
        if (n == 1) {
            keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        } else if (n == 3) {
            // The payload bits are joined as 4, 6 and 6: EA B0 80 gives A000 + C00 + 0 = AC00, the
            // first Hangul syllable of the range kept below.
            const char32_t cp = ((c & 0x0F) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3F) << 6) |
                                (static_cast<unsigned char>(text[i + 2]) & 0x3F);
            keep = cp >= 0xAC00 && cp <= 0xD7A3;
        }
        if (keep) out.emplace_back(text.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace

void ShadowingPanel::Open(std::vector<ShadowingSentence> sentences, double modelSpeed) {
    if (sentences.empty()) return;
    // Sentences beyond the limit are dropped without a message.
    if (sentences.size() > kMaxSentences) sentences.resize(kMaxSentences);
    sentences_ = std::move(sentences);
    modelSpeed_ = modelSpeed;
    show(view.window, true);
    // Tabs appear only when there is a choice, and only as many as there are sentences.
    for (std::size_t i = 0; i < view.tabs.size(); ++i)
        show(view.tabs[i], sentences_.size() > 1 && i < sentences_.size());
    placeSentence(sentences_.size() == 1);
    MicrophoneAccess& a = access(engine());
    if (a.offFor == &engine::Microphone::of(engine()))
        showMicrophoneOff(a.answer, false);
    else
        showMicrophoneOff(engine::MicrophoneOpen::Open, false);
    Select(0);
}

void ShadowingPanel::placeSentence(bool raised) {
    // The shift is relative to the present position, so it may run only when the state changes;
    // repeating it at each Open would move the sentence further every time.
    if (raised == raised_ || !view.sentence) return;
    if (auto* rect = engine::ui::RectTransform::of(view.sentence->node())) {
        const engine::Vector2 at = rect->anchoredPosition();
        rect->setAnchoredPosition({at.x, at.y + (raised ? view.sentenceRise : -view.sentenceRise)});
        raised_ = raised;
    }
}

bool ShadowingPanel::IsOpen() const { return view.window && view.window->activeSelf(); }

void ShadowingPanel::Close() {
    StopSound();
    if (recorder_) recorder_->cancel();
    showRecording(false);
    show(view.window, false);
}

void ShadowingPanel::onDisable() {
    if (recorder_) recorder_->cancel();
    StopSound();
}

void ShadowingPanel::Select(int index) {
    if (index < 0 || index >= static_cast<int>(sentences_.size())) return;
    // Sound and recorder must end before the index changes: finishTake files a recording under
    // whichever sentence is selected when it runs.
    StopSound();
    if (recorder_) recorder_->cancel();
    showRecording(false);
    selected_ = index;
    for (std::size_t i = 0; i < view.tabs.size(); ++i) showChild(view.tabs[i], "On", static_cast<int>(i) == index);
    showSentence();
}

void ShadowingPanel::showSentence() {
    const ShadowingSentence& s = sentences_[static_cast<std::size_t>(selected_)];
    if (view.sentence) view.sentence->setText(s.text);
    model_ = s.modelSound.empty() ? nullptr : engine::MediaLibrary::of(engine()).loadSound(s.modelSound);
    if (!model_ || model_->empty()) engine::Log::warning("Shadowing: no model clip " + s.modelSound);
    // Measured once for each selection and reused by compare for every new take; without a clip it
    // is an empty contour.
    modelContour_ = model_ ? measurePitch(*model_) : PitchContour{};
    if (view.modelPlayer) view.modelPlayer->setClip(model_);

    const TakeStore store = TakeStore::forBoundStorage();
    // Takes are filed by learner and model sound, the same key under which finishTake saves them.
    engine::SoundClip kept = store.load(TakeStore::currentLearner(), s.modelSound);
    // The previous sentence's take must go even when nothing is kept for this one, or compare
    // would draw it against the wrong model.
    take_.reset();
    if (!kept.empty()) {
        kept.setName("Takes/" + s.modelSound);
        take_ = std::make_shared<const engine::SoundClip>(std::move(kept));
    }
    placeSyllables();
    compare();
    const MicrophoneAccess& a = access(engine());
    if (a.offFor == &engine::Microphone::of(engine()))
        setStatus("n_speak_listen_only", "모델을 듣고 따라 말해 보세요.");
    else
        setStatus(take_ ? "n_speak_again" : "n_speak_listen_first",
                  take_ ? "다시 녹음하면 새 녹음으로 바뀌어요." : "모델을 듣고 마이크를 눌러 따라 말해 보세요.");
}

void ShadowingPanel::placeSyllables() {
    const std::vector<std::string> syllables =
        syllablesOf(sentences_.empty() ? std::string_view() : sentences_[static_cast<std::size_t>(selected_)].text);
    // Syllables beyond the available labels are not shown, and the spacing below counts only the
    // shown ones.
    const std::size_t shown = std::min(syllables.size(), view.syllables.size());
    for (std::size_t k = 0; k < view.syllables.size(); ++k) {
        const auto& label = view.syllables[k];
        if (!label) continue;
        engine::Node& node = label->node();
        if (k >= shown) {
            if (node.activeSelf()) node.setActive(false);
            continue;
        }
        label->setText(syllables[k]);
        if (auto* rect = engine::ui::RectTransform::of(node)) {
            // Each label sits in the middle of an equal share of the width: with 4 shown, at
            // 0.125, 0.375, 0.625 and 0.875.
            const float x = (static_cast<float>(k) + 0.5f) / static_cast<float>(shown);
            rect->setAnchors({x, 0}, {x, 1});
        }
        if (!node.activeSelf()) node.setActive(true);
    }
}

void ShadowingPanel::compare() {
    std::string hints;
    if (take_) {
        const PitchContour takeContour = measurePitch(*take_);
        lines_ = makeContourLines(modelContour_, takeContour, alignContours(modelContour_, takeContour));
        for (ShadowingHint h : shadowingHints(modelContour_, takeContour, modelSpeed_)) {
            if (!hints.empty()) hints += " ";
            hints += GUITextOr(hintKey(h), hintKorean(h));
        }
    } else {
        // An empty take and alignment leave only the model's line, and the empty hint text clears
        // the notes of an earlier take.
        lines_ = makeContourLines(modelContour_, {}, {});
    }
    if (view.contour) view.contour->setLines(lines_);
    show(view.legendTake, !lines_.take.empty());
    if (view.hint) view.hint->setText(hints);
    // The "Off" child marks both playback buttons as unavailable while there is no take.
    showChild(view.playTake, "Off", !take_);
    showChild(view.playBoth, "Off", !take_);
}

void ShadowingPanel::OnRecord() {
    if (sentences_.empty()) return;
    if (recorder_ && recorder_->recording()) {
        recorder_->stop();
        finishTake();
        return;
    }
    MicrophoneAccess& a = access(engine());
    engine::Microphone& microphone = engine::Microphone::of(engine());
    if (a.offFor == &microphone) return;  // the button is off
    // Playback ends before the microphone opens, so the model's sound does not run into the
    // recording.
    StopSound();
    recorder_ = std::make_unique<TakeRecorder>(microphone);
    const engine::MicrophoneOpen answer = recorder_->start();
    if (answer != engine::MicrophoneOpen::Open) {
        // Remembering this microphone turns later taps away at the check above; a different one is
        // tried afresh.
        a.offFor = &microphone;
        a.answer = answer;
        // The reason goes to the status line only the first time in a run; told lives in the
        // shared service, so reopening the panel does not repeat it.
        showMicrophoneOff(answer, !a.told);
        a.told = true;
        recorder_.reset();
        return;
    }
    showRecording(true);
    setStatus("n_speak_listening", "듣고 있어요. 말을 마치면 저절로 멈춰요.");
}

void ShadowingPanel::update() {
    if (!recorder_ || !recorder_->recording()) return;
    const bool ended = recorder_->update();
    if (view.meter) view.meter->setFillAmount(recorder_->level());
    // The recorder reports the end of speech by itself; finishTake then releases it, so the next
    // update returns at once.
    if (ended) finishTake();
}

void ShadowingPanel::finishTake() {
    showRecording(false);
    // The clip has to be taken out before the recorder is released on the next line.
    engine::SoundClip clip = recorder_ ? recorder_->take() : engine::SoundClip();
    recorder_.reset();
    // An empty recording returns early, so the earlier take, its lines and its stored copy all
    // stay.
    if (clip.empty()) {
        setStatus("n_speak_nothing_heard", "목소리가 들리지 않았어요. 마이크 가까이에서 다시 말해 보세요.");
        return;
    }
    const std::string& key = sentences_[static_cast<std::size_t>(selected_)].modelSound;
    clip.setName("Takes/" + key);
    bool kept = true;
    try {
        TakeStore::forBoundStorage().save(TakeStore::currentLearner(), key, clip);
    } catch (const StorageError& e) {
        // A failed save is not the end of the take: it is still played and compared from memory,
        // and only the status differs.
        engine::Log::error(std::string("녹음을 저장할 수 없어요: ") + e.what());
        kept = false;
    }
    // The clip is moved away here, so saving has to come first.
    take_ = std::make_shared<const engine::SoundClip>(std::move(clip));
    if (view.takePlayer) view.takePlayer->setClip(take_);
    compare();
    if (kept)
        setStatus("n_speak_compare", "두 선의 높낮이와 길이를 비교해 보세요.");
    else
        setStatus("n_speak_not_kept", "녹음을 저장하지 못했어요. 이 화면에서만 들을 수 있어요.");
}

void ShadowingPanel::PlayModel() {
    StopSound();
    if (!view.modelPlayer || !model_) return;
    view.modelPlayer->setClip(model_);
    view.modelPlayer->setSpeed(modelSpeed_);
    view.modelPlayer->play();
}

void ShadowingPanel::PlayTake() {
    StopSound();
    if (!view.takePlayer || !take_) return;
    // Set at each play because showSentence loads a kept take without handing it to the player.
    view.takePlayer->setClip(take_);
    view.takePlayer->play();
}

void ShadowingPanel::PlayBoth() {
    if (!take_) return;
    // PlayModel begins with StopSound, which also cancels a take still waiting from an earlier
    // tap; the new wait must therefore be set up after it.
    PlayModel();
    const double wait = view.modelPlayer && model_ ? view.modelPlayer->clipLength() + kGapSeconds : 0.0;
    // Plays the take directly instead of through PlayTake, which would first stop all sound. The
    // pointers are tested again because they may have changed during the wait.
    invoke("PlayTake", wait, [this] {
        if (view.takePlayer && take_) {
            view.takePlayer->setClip(take_);
            view.takePlayer->play();
        }
    });
}

void ShadowingPanel::StopSound() {
    // Stopping the players alone would leave a take scheduled by PlayBoth to start later.
    cancelInvoke("PlayTake");
    if (view.modelPlayer) view.modelPlayer->stop();
    if (view.takePlayer) view.takePlayer->stop();
}

void ShadowingPanel::showRecording(bool recording) {
    showChild(view.record, "Recording", recording);
    show(view.meterBox, recording);
    // Emptied at both start and end, so the meter never opens with the level of the last
    // recording.
    if (view.meter) view.meter->setFillAmount(0);
    if (view.recordCaption)
        view.recordCaption->setText(recording ? GUITextOr("n_speak_stop", "멈추기")
                                              : GUITextOr("n_speak_record", "녹음"));
}

// With `tell` false only the button changes and the status line is left to the caller, as Open
// needs before Select writes it.
void ShadowingPanel::showMicrophoneOff(engine::MicrophoneOpen answer, bool tell) {
    const bool off = answer != engine::MicrophoneOpen::Open;
    showChild(view.record, "Off", off);
    if (!off) {
        if (view.recordCaption) view.recordCaption->setText(GUITextOr("n_speak_record", "녹음"));
        return;
    }
    if (view.recordCaption) view.recordCaption->setText(GUITextOr("n_speak_mic_off", "마이크 없음"));
    if (!tell) return;
    if (answer == engine::MicrophoneOpen::Refused)
        setStatus("n_speak_mic_refused", "마이크 사용이 허용되지 않아 녹음할 수 없어요. 모델은 들을 수 있어요.");
    else
        setStatus("n_speak_mic_missing", "마이크를 찾을 수 없어 녹음할 수 없어요. 모델은 들을 수 있어요.");
}

void ShadowingPanel::setStatus(const char* key, const char* korean) {
    if (view.status) view.status->setText(GUITextOr(key, korean));
}
