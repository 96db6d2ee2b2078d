// A decoded sound: interleaved PCM samples (16-bit integers or 32-bit floats, as the source
// had them), the sample rate and the channel count. Its length is exact: frames / rate.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace engine {

enum class SampleFormat { Int16, Float32 };

class SoundClip {
public:
    SoundClip() = default;
    SoundClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);
    SoundClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

    // The resource path or file it came from; for logs and for tests that check what played.
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    SampleFormat format() const;
    // Sample frames: one sample per channel.
    std::int64_t frames() const;
    double lengthSeconds() const;
    bool empty() const { return frames() == 0; }

    // Interleaved; empty when the clip holds the other format.
    std::span<const std::int16_t> int16Samples() const;
    std::span<const float> floatSamples() const;

    // Interleaved copies in the other format, for outputs that take one format only.
    std::vector<std::int16_t> toInt16() const;
    std::vector<float> toFloat() const;

private:
    std::string name_;
    int sampleRate_ = 0;
    int channels_ = 0;
    std::variant<std::vector<std::int16_t>, std::vector<float>> samples_;
};

}  // namespace engine
