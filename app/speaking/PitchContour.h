// The melody of a spoken sentence: its pitch every 10 ms by YIN (aubio's FFT form, "yinfast"),
// with the unvoiced moments (consonants, pauses, breath) marked as none, and its loudness on the
// same frames. Both the model clip and the learner's take are measured this way.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/media/SoundClip.h"

struct PitchContour {
    static constexpr double kHopSeconds = 0.01;
    static constexpr int kSampleRate = 16000;

    std::vector<float> hz;     // per frame; 0 where unvoiced
    std::vector<float> level;  // RMS per frame, 0..1

    std::size_t size() const { return hz.size(); }
    double seconds() const { return static_cast<double>(hz.size()) * kHopSeconds; }
    bool voiced(std::size_t frame) const { return hz[frame] > 0; }
};

// Frames [first, end) from the first to the last loud moment; empty (first == end) for silence.
struct SpeechSpan {
    std::size_t first = 0, end = 0;
    std::size_t frames() const { return end - first; }
};

PitchContour measurePitch(const engine::SoundClip& clip);

SpeechSpan speechSpan(const PitchContour& contour);
// The middle pitch of the voiced frames in Hz; 0 without any.
double medianPitch(const PitchContour& contour);
// How far the voice rises (positive) or falls over the sentence: the least-squares slope of the
// voiced pitch in semitones per second; 0 with fewer than two voiced frames.
double pitchTrend(const PitchContour& contour);
// How much the melody moves: semitones between the 10th and 90th percentile of the voiced pitch.
double pitchRange(const PitchContour& contour);
// `hz` in semitones above `reference` Hz.
double semitonesAbove(double hz, double reference);
