/*
 * Collects microphone samples into one buffer and decides when the recording is over. Each
 * update() appends what arrived and lets analyse() walk it in 20 ms windows, moving the marks for
 * the last voice and the current silence. end() closes the microphone and freezes the buffer, from
 * which take() copies the part worth keeping.
 */
#include "app/speaking/TakeRecorder.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::size_t kWindow = TakeRecorder::kSampleRate / 50;  // 20 ms
constexpr auto kMaxSamples = static_cast<std::size_t>(TakeRecorder::kMaxSeconds * TakeRecorder::kSampleRate);
constexpr auto kSilenceSamples = static_cast<std::size_t>(TakeRecorder::kSilenceSeconds * TakeRecorder::kSampleRate);
constexpr auto kTailSamples = static_cast<std::size_t>(TakeRecorder::kTailSeconds * TakeRecorder::kSampleRate);

// The meter shows -60 dBFS .. 0 dBFS as 0 .. 1: a linear scale would leave a normal voice a sliver.
float meterLevel(float rms) {
    // The logarithm of zero is minus infinity, so near-zero input returns early. An rms of 0.1 is
    // -20 dB and gives about 0.67.
    if (rms <= 1e-6f) return 0;
    const float db = 20 * std::log10(rms);
    return std::clamp((db + 60) / 60, 0.0f, 1.0f);
}

}  // namespace

TakeRecorder::~TakeRecorder() {
    if (state_ == State::Recording) microphone_.close();
}

engine::MicrophoneOpen TakeRecorder::start() {
    cancel();
    const engine::MicrophoneOpen answer = microphone_.open(kSampleRate);
    if (answer != engine::MicrophoneOpen::Open) return answer;
    samples_.reserve(kMaxSamples);
    state_ = State::Recording;
    return answer;
}

bool TakeRecorder::update() {
    if (state_ != State::Recording) return false;
    microphone_.take(samples_);
    analyse();
    // True is returned once only: the next call finds the state Ended and leaves at the top.
    return state_ == State::Ended;
}

void TakeRecorder::analyse() {
    // A partial window waits for the next call: of 1000 samples, three windows of 320 are analysed
    // and 40 remain. The state is tested because end() may run inside the loop.
    while (state_ == State::Recording && analysed_ + kWindow <= samples_.size() && analysed_ < kMaxSamples) {
        double sum = 0;
        for (std::size_t i = analysed_; i < analysed_ + kWindow; ++i) sum += double(samples_[i]) * samples_[i];
        const auto rms = static_cast<float>(std::sqrt(sum / kWindow));
        level_ = meterLevel(rms);
        analysed_ += kWindow;
        // Voice moves both marks, so a pause is counted from the last loud window. Voice ending at
        // sample 32000 ends the recording once 48000 are analysed.
        if (rms >= kSilenceLevel) {
            heardVoice_ = true;
            lastVoiceEnd_ = analysed_;
            silentSince_ = analysed_;
        } else if (heardVoice_ && analysed_ - silentSince_ >= kSilenceSamples) {
            end();
        }
    }
    if (state_ == State::Recording && samples_.size() >= kMaxSamples) end();
}

void TakeRecorder::end() {
    microphone_.close();
    state_ = State::Ended;
    level_ = 0;
    samples_.resize(std::min(samples_.size(), kMaxSamples));
}

void TakeRecorder::stop() {
    if (state_ != State::Recording) return;
    // Fetches the samples that arrived since the last update(), so the final word is in the take.
    microphone_.take(samples_);
    analyse();
    if (state_ == State::Recording) end();
}

void TakeRecorder::cancel() {
    if (state_ == State::Recording) microphone_.close();
    state_ = State::Idle;
    samples_.clear();
    analysed_ = silentSince_ = lastVoiceEnd_ = 0;
    heardVoice_ = false;
    level_ = 0;
}

double TakeRecorder::seconds() const {
    return static_cast<double>(std::min(samples_.size(), kMaxSamples)) / kSampleRate;
}

engine::SoundClip TakeRecorder::take() const {
    if (state_ != State::Ended || !heardVoice_) return {};
    // The minimum matters when stop() comes right after the voice and the full tail was never
    // recorded.
    const std::size_t end = std::min(samples_.size(), lastVoiceEnd_ + kTailSamples);
    std::vector<float> kept(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(end));
    return engine::SoundClip("take", kSampleRate, 1, std::move(kept));
}
