// One recording of the learner saying a sentence: it starts on the microphone, takes what it
// heard each frame and ends by itself after ten seconds, or after a second of silence once the
// voice has been heard (a learner who needs a moment before speaking is not cut off). The level
// of the last moment feeds the meter. The take it gives is cut a little after the last voice.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/media/Microphone.h"
#include "engine/media/SoundClip.h"

class TakeRecorder {
public:
    static constexpr int kSampleRate = 16000;
    static constexpr double kMaxSeconds = 10;
    static constexpr double kSilenceSeconds = 1;
    // The loudness (RMS over 20 ms) below which a moment counts as silence: about -34 dBFS, above
    // the hiss of a laptop microphone and well below a voice at arm's length.
    static constexpr float kSilenceLevel = 0.02f;
    // Room kept after the last voice, so a word's last sound is not clipped.
    static constexpr double kTailSeconds = 0.25;

    enum class State { Idle, Recording, Ended };

    explicit TakeRecorder(engine::Microphone& microphone) : microphone_(microphone) {}
    ~TakeRecorder();
    TakeRecorder(const TakeRecorder&) = delete;
    TakeRecorder& operator=(const TakeRecorder&) = delete;

    // Opens the microphone and starts a new take; anything but Open leaves the recorder idle.
    engine::MicrophoneOpen start();
    // Takes what the microphone heard since the last call; true when the recording has just
    // ended (the microphone is then closed).
    bool update();
    // Ends the recording now (a second press of the button).
    void stop();
    // Drops the recording, whatever state it is in.
    void cancel();

    State state() const { return state_; }
    bool recording() const { return state_ == State::Recording; }
    // Seconds heard so far.
    double seconds() const;
    // The meter's level, 0 (silence) .. 1 (loud), from the last 20 ms, on a decibel scale.
    float level() const { return level_; }
    // Whether any voice was heard.
    bool heardVoice() const { return heardVoice_; }

    // The ended take (mono, kSampleRate), cut kTailSeconds after the last voice; empty when no
    // voice was heard. Valid after update() returned true or stop().
    engine::SoundClip take() const;

private:
    void analyse();
    void end();

    engine::Microphone& microphone_;
    State state_ = State::Idle;
    std::vector<float> samples_;
    std::size_t analysed_ = 0;      // samples looked at in whole 20 ms windows
    std::size_t silentSince_ = 0;   // first sample of the current silence
    std::size_t lastVoiceEnd_ = 0;  // end of the last window with voice
    bool heardVoice_ = false;
    float level_ = 0;
};
