#include "tools/media/SpeechLevels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <limits>
#include <memory>

#include <ebur128.h>

namespace media_tools {

namespace {

double toDb(double linear) { return linear > 0 ? 20.0 * std::log10(linear) : -std::numeric_limits<double>::infinity(); }
double fromDb(double db) { return std::pow(10.0, db / 20.0); }

struct Meter {
    explicit Meter(int channels, int rate)
        : state(ebur128_init(static_cast<unsigned>(channels), static_cast<unsigned long>(rate),
                             EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK)) {}
    ~Meter() {
        if (state) ebur128_destroy(&state);
    }
    Meter(const Meter&) = delete;
    Meter& operator=(const Meter&) = delete;
    ebur128_state* state;
};

// Integrated loudness and true peak (dB) of float samples.
std::optional<std::pair<double, double>> measure(std::span<const float> samples, int rate, int channels) {
    Meter meter(channels, rate);
    if (!meter.state) return std::nullopt;
    const auto frames = samples.size() / static_cast<std::size_t>(channels);
    if (frames > 0 && ebur128_add_frames_float(meter.state, samples.data(), frames) != EBUR128_SUCCESS)
        return std::nullopt;
    double loudness = -std::numeric_limits<double>::infinity();
    if (ebur128_loudness_global(meter.state, &loudness) != EBUR128_SUCCESS) return std::nullopt;
    double peak = 0;
    for (int c = 0; c < channels; ++c) {
        double p = 0;
        if (ebur128_true_peak(meter.state, static_cast<unsigned>(c), &p) != EBUR128_SUCCESS) return std::nullopt;
        peak = std::max(peak, p);
    }
    return std::pair{loudness, toDb(peak)};
}

// Peaks over `ceiling` (linear) brought down with a gain that never jumps: the gain needed at
// each sample is spread over a short window around it (so it is in place before the peak
// arrives) and recovers slowly after it.
void limit(std::vector<float>& x, int rate, float ceiling) {
    const std::size_t n = x.size();
    const auto half = static_cast<std::size_t>(std::max(1, rate / 1000));  // about 1 ms
    std::vector<float> need(n);
    bool any = false;
    for (std::size_t i = 0; i < n; ++i) {
        const float a = std::fabs(x[i]);
        need[i] = a > ceiling ? ceiling / a : 1.0f;
        any = any || need[i] < 1.0f;
    }
    if (!any) return;
    // The least gain within ±2·half of each sample (a sliding minimum).
    const std::size_t reach = 2 * half;
    std::vector<float> low(n);
    std::deque<std::size_t> window;
    for (std::size_t i = 0, next = 0; i < n; ++i) {
        while (next < n && next <= i + reach) {
            while (!window.empty() && need[window.back()] >= need[next]) window.pop_back();
            window.push_back(next++);
        }
        while (window.front() + reach < i) window.pop_front();
        low[i] = need[window.front()];
    }
    // Averaged over ±half: every value in reach of a peak is at most its gain, so is the mean.
    std::vector<float> gain(n);
    double sum = 0;
    std::size_t count = 0;
    for (std::size_t i = 0; i < n + half; ++i) {
        if (i < n) {
            sum += low[i];
            ++count;
        }
        if (i >= 2 * half + 1) {
            sum -= low[i - 2 * half - 1];
            --count;
        }
        if (i >= half) gain[i - half] = static_cast<float>(sum / static_cast<double>(count));
    }
    // Recovery over about 50 ms.
    const float step = 1.0f / (0.05f * static_cast<float>(rate));
    float g = 1.0f;
    for (std::size_t i = 0; i < n; ++i) {
        g = std::min(gain[i], g + step);
        x[i] *= g;
    }
}

}  // namespace

std::optional<ClipLevels> measureLevels(std::span<const std::int16_t> samples, int sampleRate, int channels,
                                        const LevelTargets& targets) {
    if (sampleRate <= 0 || channels <= 0) return std::nullopt;
    std::vector<float> x(samples.size());
    ClipLevels levels;
    const auto threshold = static_cast<float>(fromDb(targets.speechThreshold));
    std::size_t firstLoud = samples.size();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        x[i] = static_cast<float>(samples[i]) / 32768.0f;
        if (samples[i] == 32767 || samples[i] == -32768) ++levels.clippedSamples;
        if (firstLoud == samples.size() && std::fabs(x[i]) >= threshold) firstLoud = i;
    }
    levels.leadSeconds = static_cast<double>(firstLoud / static_cast<std::size_t>(channels)) / sampleRate;
    const auto measured = measure(x, sampleRate, channels);
    if (!measured) return std::nullopt;
    levels.loudness = measured->first;
    levels.truePeak = measured->second;
    return levels;
}

std::vector<std::string> levelFaults(const ClipLevels& levels, const LevelTargets& targets) {
    std::vector<std::string> faults;
    char text[160];
    if (!(std::fabs(levels.loudness - targets.loudness) <= targets.loudnessTolerance)) {
        std::snprintf(text, sizeof text, "loudness %.1f LUFS, not %.1f ± %.1f", levels.loudness, targets.loudness,
                      targets.loudnessTolerance);
        faults.emplace_back(text);
    }
    if (levels.truePeak > targets.truePeakCeiling) {
        std::snprintf(text, sizeof text, "true peak %.2f dBFS, above %.1f", levels.truePeak, targets.truePeakCeiling);
        faults.emplace_back(text);
    }
    if (levels.clippedSamples > 0) {
        std::snprintf(text, sizeof text, "%zu clipped sample(s)", levels.clippedSamples);
        faults.emplace_back(text);
    }
    if (!(std::fabs(levels.leadSeconds - targets.leadSeconds) <= targets.leadTolerance)) {
        std::snprintf(text, sizeof text, "speech starts after %.0f ms of silence, not %.0f ± %.0f",
                      levels.leadSeconds * 1000, targets.leadSeconds * 1000, targets.leadTolerance * 1000);
        faults.emplace_back(text);
    }
    return faults;
}

std::vector<std::int16_t> levelSpeech(std::span<const std::int16_t> samples, int sampleRate,
                                      const LevelTargets& targets, double peakMargin, double loudnessOffset) {
    std::vector<float> x(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) x[i] = static_cast<float>(samples[i]) / 32768.0f;
    const auto before = measure(x, sampleRate, 1);
    if (!before || !std::isfinite(before->first)) return {};

    const double target = targets.loudness + loudnessOffset;
    const auto ceiling = static_cast<float>(fromDb(targets.truePeakCeiling - peakMargin));
    const auto threshold = static_cast<float>(fromDb(targets.speechThreshold));
    const auto lead = static_cast<std::size_t>(std::lround(targets.leadSeconds * sampleRate));
    double gainDb = target - before->first;
    std::vector<std::int16_t> out;
    // Limiting takes a little loudness away, and the loudness is measured on what is kept; a
    // second or third pass gives it back.
    for (int pass = 0; pass < 4; ++pass) {
        std::vector<float> y = x;
        const auto g = static_cast<float>(fromDb(gainDb));
        for (float& s : y) s *= g;
        // The limiter works on samples; the peaks between them (true peak) are at most about
        // 0.5 dB higher for speech at this rate, which the margin covers.
        limit(y, sampleRate, ceiling * static_cast<float>(fromDb(-0.5)));

        // The speech starts at the first sample at the threshold; the lead-in replaces what is
        // before it, except a few milliseconds of the rise, which stay with the speech.
        std::size_t start = 0;
        while (start < y.size() && std::fabs(y[start]) < threshold) ++start;
        if (start == y.size()) return {};
        const std::size_t keep = std::min<std::size_t>(start, static_cast<std::size_t>(sampleRate / 200));
        out.assign(lead > keep ? lead - keep : 0, 0);
        for (std::size_t i = start - keep; i < y.size(); ++i)
            out.push_back(
                static_cast<std::int16_t>(std::lround(std::clamp(y[i], -1.0f, 32767.0f / 32768.0f) * 32767.0f)));

        std::vector<float> kept(out.size());
        for (std::size_t i = 0; i < out.size(); ++i) kept[i] = static_cast<float>(out[i]) / 32768.0f;
        const auto after = measure(kept, sampleRate, 1);
        if (!after) return {};
        const double shortfall = target - after->first;
        if (std::fabs(shortfall) < 0.05) break;
        gainDb += shortfall;
    }
    return out;
}

}  // namespace media_tools
