/*
 * Holds decoded samples in a variant of two vectors, so the format is simply which vector is
 * active. The constructors check the layout once, and the frame count and length are computed from
 * the vector on request. The span getters lend the clip's own storage, while the conversions
 * return new vectors.
 */
#include "engine/media/SoundClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

// The channel check must come before the remainder, which would otherwise divide by zero. No
// samples at all is accepted; 5 samples in 2 channels throws.
void checkLayout(int sampleRate, int channels, std::size_t samples) {
    if (sampleRate <= 0) throw std::invalid_argument("SoundClip: sample rate must be positive");
    if (channels <= 0) throw std::invalid_argument("SoundClip: channel count must be positive");
    if (samples % static_cast<std::size_t>(channels) != 0)
        throw std::invalid_argument("SoundClip: sample count is not a whole number of frames");
}

}  // namespace

SoundClip::SoundClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels) {
    checkLayout(sampleRate, channels, samples.size());
    samples_ = std::move(samples);
}

SoundClip::SoundClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels) {
    checkLayout(sampleRate, channels, samples.size());
    samples_ = std::move(samples);
}

SampleFormat SoundClip::format() const {
    return std::holds_alternative<std::vector<float>>(samples_) ? SampleFormat::Float32 : SampleFormat::Int16;
}

std::int64_t SoundClip::frames() const {
    // A default-constructed clip has 0 channels, so it reports no frames instead of dividing by
    // zero.
    if (channels_ == 0) return 0;
    const std::size_t count = std::visit([](const auto& v) { return v.size(); }, samples_);
    return static_cast<std::int64_t>(count / static_cast<std::size_t>(channels_));
}

double SoundClip::lengthSeconds() const { return sampleRate_ > 0 ? static_cast<double>(frames()) / sampleRate_ : 0.0; }

// The span points into this clip, so it must not outlive it or be used after the clip is assigned
// to.
std::span<const std::int16_t> SoundClip::int16Samples() const {
    if (const auto* v = std::get_if<std::vector<std::int16_t>>(&samples_)) return *v;
    return {};
}

std::span<const float> SoundClip::floatSamples() const {
    if (const auto* v = std::get_if<std::vector<float>>(&samples_)) return *v;
    return {};
}

std::vector<std::int16_t> SoundClip::toInt16() const {
    if (const auto* v = std::get_if<std::vector<std::int16_t>>(&samples_)) return *v;
    const auto& in = std::get<std::vector<float>>(samples_);
    std::vector<std::int16_t> out(in.size());
    std::transform(in.begin(), in.end(), out.begin(), [](float s) {
        // Clamping first keeps the result within 16 bits: 1.5 becomes 32767 and -1.0 becomes
        // -32767.
        return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    return out;
}

std::vector<float> SoundClip::toFloat() const {
    if (const auto* v = std::get_if<std::vector<float>>(&samples_)) return *v;
    const auto& in = std::get<std::vector<std::int16_t>>(samples_);
    std::vector<float> out(in.size());
    // Dividing by 32768 maps -32768 to exactly -1.0. toInt16 scales by 32767, so a round trip is
    // not exact: 32767 comes back as 32766.
    std::transform(in.begin(), in.end(), out.begin(), [](std::int16_t s) { return s / 32768.0f; });
    return out;
}

}  // namespace engine
