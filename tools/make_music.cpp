// make_music [KIND] OUTPUT.wav — writes one of the app's synthesised sounds, made by adding sine
// partials. Mono, 16-bit, 22050 Hz. KIND is
//
//   menu   (default) the menu screens' background tune: about twenty seconds of a gentle
//          I–vi–IV–V progression in C major, played twice. A soft pad holds each chord, a bass
//          note marks it and a plucked arpeggio walks through it.
//   study  the study screens' background loop: calmer and slower, seventh chords in F major with
//          a sparse bell line, quiet enough to sit under speech.
//   right  the right-answer sound: two bright bell notes rising a fourth.
//   wrong  the wrong-answer sound: two soft low notes falling a minor third.
//
// The two tunes loop without a seam: every note is written into the buffer circularly, so the
// tail of the last chord rings on into the start of the first one, just as it will when the
// player wraps around. The answer sounds are one-shots and simply end.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

constexpr int kRate = 22050;
constexpr double kBeat = 60.0 / 96.0;       // 96 beats a minute
constexpr double kChordLength = 4 * kBeat;  // one bar per chord
constexpr int kBars = 8;                    // the progression twice
constexpr double kLength = kBars * kChordLength;

// MIDI note numbers of each chord, root first.
struct Chord {
    std::array<int, 3> notes;
};
constexpr std::array<Chord, 4> kProgression{{
    {{60, 64, 67}},  // C
    {{57, 60, 64}},  // Am
    {{53, 57, 60}},  // F
    {{55, 59, 62}},  // G
}};

double frequency(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Partial amplitudes per kind of voice: the pad is nearly pure, the pluck a little brighter.
constexpr std::array<double, 4> kPadPartials{1.0, 0.25, 0.08, 0.03};
constexpr std::array<double, 4> kPluckPartials{1.0, 0.45, 0.2, 0.1};
constexpr std::array<double, 4> kBassPartials{1.0, 0.35, 0.1, 0.0};

class Track {
public:
    // A looping track wraps what runs past its end round to its start; a one-shot drops it.
    explicit Track(std::size_t frames, bool loops = true) : samples_(frames, 0.0), loops_(loops) {}

    // One note from `start` seconds for `seconds` seconds (its envelope included), with an
    // envelope given as a function of the time since the note began.
    template <class Envelope>
    void note(double start, double seconds, double hz, double gain, const std::array<double, 4>& partials,
              Envelope envelope) {
        const auto first = static_cast<std::size_t>(std::lround(start * kRate));
        const auto count = static_cast<std::size_t>(std::lround(seconds * kRate));
        for (std::size_t i = 0; i < count; ++i) {
            const double t = double(i) / kRate;
            double wave = 0;
            for (std::size_t k = 0; k < partials.size(); ++k) {
                if (partials[k] == 0) continue;
                wave += partials[k] * std::sin(2 * std::numbers::pi * hz * double(k + 1) * t);
            }
            const std::size_t at = first + i;
            if (!loops_ && at >= samples_.size()) break;
            samples_[at % samples_.size()] += gain * envelope(t) * wave;
        }
    }

    // Scaled so the loudest moment sits well below full scale.
    std::vector<std::int16_t> pcm(double peak) const {
        double loudest = 0;
        for (double s : samples_) loudest = std::max(loudest, std::abs(s));
        const double scale = loudest > 0 ? peak / loudest : 0;
        std::vector<std::int16_t> out(samples_.size());
        std::transform(samples_.begin(), samples_.end(), out.begin(), [scale](double s) {
            return static_cast<std::int16_t>(std::lround(std::clamp(s * scale, -1.0, 1.0) * 32767));
        });
        return out;
    }

private:
    std::vector<double> samples_;
    bool loops_;
};

// Rises over `attack`, holds, and falls away over `release` at the end of `length`.
auto padEnvelope(double attack, double length, double release) {
    return [=](double t) {
        const double rise = std::min(1.0, t / attack);
        const double fall = t > length - release ? std::max(0.0, (length - t) / release) : 1.0;
        // Squared ramps sound softer than straight ones.
        return rise * rise * fall * fall;
    };
}

// A quick rise, then an exponential fade; the last few milliseconds close it without a click.
auto pluckEnvelope(double length, double decay) {
    return [=](double t) {
        const double rise = std::min(1.0, t / 0.008);
        const double close = std::min(1.0, (length - t) / 0.02);
        return rise * std::exp(-t / decay) * std::max(0.0, close);
    };
}

std::vector<std::int16_t> composeMenu() {
    Track track(static_cast<std::size_t>(std::lround(kLength * kRate)));
    // The arpeggio's steps through the chord (indexes into root, third, fifth; 3 = root an
    // octave up), one per eighth note.
    constexpr std::array<int, 8> kArpeggio{0, 1, 2, 3, 2, 1, 2, 1};
    const double padLength = kChordLength + 1.2;  // overlaps the next chord while it fades
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = kProgression[static_cast<std::size_t>(bar) % kProgression.size()];
        const double at = bar * kChordLength;
        for (int midi : chord.notes) {
            // Two slightly detuned copies give the pad a slow shimmer.
            for (double detune : {-0.6, 0.6}) {
                track.note(at, padLength, frequency(midi) + detune, 0.10, kPadPartials,
                           padEnvelope(0.9, padLength, 1.6));
            }
        }
        track.note(at, kChordLength, frequency(chord.notes[0] - 24), 0.30, kBassPartials,
                   padEnvelope(0.05, kChordLength, 0.8));
        for (std::size_t step = 0; step < kArpeggio.size(); ++step) {
            const int index = kArpeggio[step];
            const int midi = index == 3 ? chord.notes[0] + 12 : chord.notes[static_cast<std::size_t>(index)];
            const double start = at + double(step) * kBeat / 2;
            // The last bar of each pass rests its arpeggio on the beat, which lets the loop breathe.
            if (bar % 4 == 3 && step % 2 == 1) continue;
            track.note(start, 0.9, frequency(midi + 12), 0.16, kPluckPartials, pluckEnvelope(0.9, 0.28));
        }
    }
    return track.pcm(0.6);
}

// The study loop: 66 beats a minute, two bars per chord of Fmaj7 – Dm7 – Bbmaj7 – C7sus4, a
// pad only a little above silence and a bell note every other beat, resting in the last bar.
std::vector<std::int16_t> composeStudy() {
    constexpr double beat = 60.0 / 66.0;
    constexpr double chordLength = 8 * beat;
    constexpr std::array<std::array<int, 4>, 4> chords{{
        {{53, 57, 60, 64}},  // Fmaj7
        {{50, 53, 57, 60}},  // Dm7
        {{46, 50, 53, 57}},  // Bbmaj7
        {{48, 53, 55, 58}},  // C7sus4
    }};
    // Bell melody, one note every two beats (MIDI; 0 = rest), four per chord.
    constexpr std::array<int, 16> bells{72, 69, 67, 0, 69, 65, 64, 0, 65, 62, 60, 0, 67, 65, 0, 0};
    Track track(static_cast<std::size_t>(std::lround(chords.size() * chordLength * kRate)));
    const double padLength = chordLength + 2.0;
    for (std::size_t c = 0; c < chords.size(); ++c) {
        const double at = double(c) * chordLength;
        for (int midi : chords[c])
            for (double detune : {-0.4, 0.4})
                track.note(at, padLength, frequency(midi) + detune, 0.07, kPadPartials,
                           padEnvelope(2.0, padLength, 2.5));
        track.note(at, chordLength, frequency(chords[c][0] - 12), 0.18, kBassPartials,
                   padEnvelope(0.4, chordLength, 1.5));
        for (std::size_t k = 0; k < 4; ++k) {
            const int midi = bells[c * 4 + k];
            if (midi == 0) continue;
            track.note(at + double(k) * 2 * beat, 2.4, frequency(midi), 0.10, kPluckPartials, pluckEnvelope(2.4, 0.7));
        }
    }
    return track.pcm(0.45);
}

// Two notes one after the other, each a quick pluck; used by both answer sounds.
std::vector<std::int16_t> twoNotes(int first, int second, double gap, double length, double decay,
                                   const std::array<double, 4>& partials, double peak) {
    Track track(static_cast<std::size_t>(std::lround((gap + length) * kRate)), false);
    track.note(0.0, length, frequency(first), 0.5, partials, pluckEnvelope(length, decay));
    track.note(gap, length, frequency(second), 0.5, partials, pluckEnvelope(length, decay));
    return track.pcm(peak);
}

// A bright bell: E6 then A6, the second ringing longer.
std::vector<std::int16_t> composeRight() { return twoNotes(88, 93, 0.11, 0.6, 0.18, kPluckPartials, 0.7); }

// A soft low "uh-oh": E4 then C#4, rounder partials so it sounds gentle, not harsh.
std::vector<std::int16_t> composeWrong() {
    constexpr std::array<double, 4> round{1.0, 0.5, 0.3, 0.15};
    return twoNotes(64, 61, 0.18, 0.45, 0.16, round, 0.6);
}

void put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}
void put32(std::string& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// RIFF/WAVE with one PCM "fmt " chunk and the "data" chunk.
std::string wavFile(const std::vector<std::int16_t>& pcm) {
    const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * sizeof(std::int16_t));
    std::string out = "RIFF";
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, kRate);
    put32(out, kRate * 2);  // bytes a second
    put16(out, 2);          // bytes a frame
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (std::int16_t s : pcm) put16(out, static_cast<std::uint16_t>(s));
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string kind = argc == 3 ? argv[1] : "menu";
    std::vector<std::int16_t> (*compose)() = kind == "menu"    ? composeMenu
                                             : kind == "study" ? composeStudy
                                             : kind == "right" ? composeRight
                                             : kind == "wrong" ? composeWrong
                                                               : nullptr;
    if ((argc != 2 && argc != 3) || !compose) {
        engine::Log::error("usage: make_music [menu|study|right|wrong] OUTPUT.wav");
        return 2;
    }
    const char* output = argv[argc - 1];
    const std::string file = wavFile(compose());
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
    out.close();
    if (!out) {
        engine::Log::error(std::string("make_music: could not write ") + output);
        return 1;
    }
    return 0;
}
