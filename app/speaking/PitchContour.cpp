/*
 * Measures pitch and loudness frame by frame and derives the figures the other code compares.
 * measurePitch feeds the samples through aubio one hop at a time, moves the delayed pitch back
 * into step with the loudness, clears frames that do not count as voiced, then smooths and drops
 * short runs. A pitch of 0 marks an unvoiced frame throughout, and the median, trend and range
 * skip such frames. Loudness stays unfiltered, and speechSpan works from it alone.
 */
#include "app/speaking/PitchContour.h"

#include <aubio/aubio.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/media/MonoSamples.h"

namespace {

constexpr int kHop = static_cast<int>(PitchContour::kSampleRate * PitchContour::kHopSeconds);  // 160
// 64 ms: two periods of a low voice (60 Hz) fit, which YIN needs.
constexpr int kWindow = 1024;
constexpr float kLowestHz = 60, kHighestHz = 500;
// YIN's confidence (one minus its dip) from which a frame counts as voiced.
constexpr float kVoicedConfidence = 0.75f;
// Quieter than this below the loudest frame is background, not speech.
constexpr float kSpeechRangeDb = 30;
// An absolute floor in RMS, so that a clip with nothing but faint noise has no speech at all.
constexpr float kQuietestSpeech = 0.003f;
// Voiced runs shorter than this are glitches of the detector on a consonant.
constexpr std::size_t kShortestRun = 4;

struct PitchDeleter {
    void operator()(aubio_pitch_t* p) const { del_aubio_pitch(p); }
};
struct VectorDeleter {
    void operator()(fvec_t* v) const { del_fvec(v); }
};

// 30 dB is a factor of about 0.0316: a loudest frame of 0.5 gives a floor near 0.0158, while one
// of 0.05 would give 0.0016 and the fixed 0.003 holds instead.
float loudFloor(const std::vector<float>& level) {
    const float loudest = level.empty() ? 0 : *std::max_element(level.begin(), level.end());
    return std::max(kQuietestSpeech, loudest * std::pow(10.0f, -kSpeechRangeDb / 20));
}

// Median of five over each voiced run, so that a single octave slip does not draw a spike.
void smoothRuns(std::vector<float>& hz) {
    // The medians read this untouched copy; reading hz while writing it would feed smoothed values
    // into later windows.
    const std::vector<float> raw = hz;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] <= 0) continue;
        float window[5];
        std::size_t n = 0;
        // Unvoiced neighbours are left out, so the window may hold fewer than five values, but at
        // least the frame itself. With an even count n / 2 picks the upper of the two middle ones.
        for (std::size_t j = i >= 2 ? i - 2 : 0; j <= i + 2 && j < raw.size(); ++j)
            if (raw[j] > 0) window[n++] = raw[j];
        std::nth_element(window, window + n / 2, window + n);
        hz[i] = window[n / 2];
    }
}

void dropShortRuns(std::vector<float>& hz) {
    for (std::size_t i = 0; i < hz.size();) {
        if (hz[i] <= 0) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < hz.size() && hz[end] > 0) ++end;
        if (end - i < kShortestRun)
            std::fill(hz.begin() + static_cast<std::ptrdiff_t>(i), hz.begin() + static_cast<std::ptrdiff_t>(end), 0.0f);
        i = end;
    }
}

std::vector<float> voicedSemitones(const PitchContour& contour, double reference) {
    std::vector<float> out;
    for (float f : contour.hz)
        if (f > 0) out.push_back(static_cast<float>(semitonesAbove(f, reference)));
    return out;
}

}  // namespace

// Twice the reference gives 12, half of it -12. Both arguments must be above 0.
double semitonesAbove(double hz, double reference) { return 12 * std::log2(hz / reference); }

PitchContour measurePitch(const engine::SoundClip& clip) {
    PitchContour contour;
    const std::vector<float> samples = engine::monoSamplesAt(clip, PitchContour::kSampleRate);
    if (samples.empty()) return contour;
    std::unique_ptr<aubio_pitch_t, PitchDeleter> pitch(
        new_aubio_pitch("yinfast", kWindow, kHop, PitchContour::kSampleRate));
    std::unique_ptr<fvec_t, VectorDeleter> in(new_fvec(kHop)), out(new_fvec(1));
    // If aubio cannot set up, the result is the same empty contour as for a clip without samples.
    if (!pitch || !in || !out) return contour;
    aubio_pitch_set_unit(pitch.get(), "Hz");
    aubio_pitch_set_silence(pitch.get(), -70);

    // A last piece shorter than one hop is dropped; a clip shorter than a hop gives 0 frames.
    const std::size_t frames = samples.size() / kHop;
    contour.hz.resize(frames);
    contour.level.resize(frames);
    std::vector<float> confidence(frames);
    for (std::size_t f = 0; f < frames; ++f) {
        const float* hop = samples.data() + f * kHop;
        double sum = 0;
        for (int i = 0; i < kHop; ++i) {
            in->data[i] = hop[i];
            sum += double(hop[i]) * hop[i];
        }
        contour.level[f] = static_cast<float>(std::sqrt(sum / kHop));
        aubio_pitch_do(pitch.get(), in.get(), out.get());
        contour.hz[f] = out->data[0];
        confidence[f] = aubio_pitch_get_confidence(pitch.get());
    }
    // aubio reports a window's pitch once the window is complete: its middle lies half a window
    // minus a hop behind the frame that reported it.
    const std::size_t lag = (kWindow / 2 - kHop) / kHop;
    // Here lag is 2 (352 / 160, rounded down): pitch and confidence move two frames earlier
    // together and the end is filled with 0, which is unvoiced. The level is measured on the hop
    // itself and must not move.
    if (lag > 0 && frames > lag) {
        contour.hz.erase(contour.hz.begin(), contour.hz.begin() + static_cast<std::ptrdiff_t>(lag));
        contour.hz.resize(frames, 0.0f);
        confidence.erase(confidence.begin(), confidence.begin() + static_cast<std::ptrdiff_t>(lag));
        confidence.resize(frames, 0.0f);
    }
    const float floor = loudFloor(contour.level);
    for (std::size_t f = 0; f < frames; ++f) {
        const float hz = contour.hz[f];
        const bool voiced =
            confidence[f] >= kVoicedConfidence && hz >= kLowestHz && hz <= kHighestHz && contour.level[f] >= floor;
        if (!voiced) contour.hz[f] = 0;
    }
    // Smoothing never turns a voiced frame unvoiced or the reverse, so the runs measured next keep
    // their length.
    smoothRuns(contour.hz);
    dropShortRuns(contour.hz);
    return contour;
}

SpeechSpan speechSpan(const PitchContour& contour) {
    const float floor = loudFloor(contour.level);
    SpeechSpan span;
    // Starting at the frame count means "none found": if no frame reaches the floor, the span
    // stays empty.
    std::size_t first = contour.level.size(), last = 0;
    for (std::size_t f = 0; f < contour.level.size(); ++f)
        if (contour.level[f] >= floor) {
            first = std::min(first, f);
            last = f;
        }
    if (first <= last && first < contour.level.size()) span = {first, last + 1};
    return span;
}

double medianPitch(const PitchContour& contour) {
    std::vector<float> voiced;
    for (float f : contour.hz)
        if (f > 0) voiced.push_back(f);
    if (voiced.empty()) return 0;
    // Only the middle element is put in place, which is cheaper than a full sort; an even count
    // gives the upper middle value.
    std::nth_element(voiced.begin(), voiced.begin() + static_cast<std::ptrdiff_t>(voiced.size() / 2), voiced.end());
    return voiced[voiced.size() / 2];
}

double pitchTrend(const PitchContour& contour) {
    // This is 0 without voiced frames, but then the loop never uses it. The choice of reference
    // shifts every value equally and leaves the slope unchanged.
    const double reference = medianPitch(contour);
    double n = 0, st = 0, sp = 0, stt = 0, stp = 0;
    for (std::size_t f = 0; f < contour.size(); ++f) {
        if (!contour.voiced(f)) continue;
        const double t = static_cast<double>(f) * PitchContour::kHopSeconds;
        const double p = semitonesAbove(contour.hz[f], reference);
        n += 1;
        st += t;
        sp += p;
        stt += t * t;
        stp += t * p;
    }
    const double denominator = n * stt - st * st;
    if (n < 2 || denominator <= 0) return 0;
    return (n * stp - st * sp) / denominator;
}

double pitchRange(const PitchContour& contour) {
    std::vector<float> st = voicedSemitones(contour, std::max(1.0, medianPitch(contour)));
    if (st.size() < 2) return 0;
    std::sort(st.begin(), st.end());
    // The index is rounded down without interpolation: of 11 sorted values, 0.1 and 0.9 pick those
    // at 1 and 9.
    const auto at = [&](double q) { return st[static_cast<std::size_t>(q * static_cast<double>(st.size() - 1))]; };
    return at(0.9) - at(0.1);
}
