// The melody measure: steady, falling and rising tones read at their height and direction,
// silence and breath read as unvoiced, a shipped sentence reads as a voice; and the warp of a
// clip against itself slowed to 0.75x (the stretch of slow playback) follows the slowing.
#include <gtest/gtest.h>

#include <cmath>

#include "app/speaking/ContourAlignment.h"
#include "app/speaking/ContourLines.h"
#include "app/speaking/PitchContour.h"
#include "app/speaking/ShadowingHints.h"
#include "engine/media/TempoStretch.h"
#include "tests/app/speaking/SpeechFixtures.h"

using namespace speaking_test;

namespace {

// Counts the frames the measure found a pitch in. The tests compare this with bounds in frames of
// 10 ms, so one second of sound has about 100.
std::size_t voicedFrames(const PitchContour& c) {
    std::size_t n = 0;
    for (std::size_t f = 0; f < c.size(); ++f) n += c.voiced(f) ? 1 : 0;
    return n;
}

TEST(PitchContour, TonesReadAtTheirHeightAndDirection) {
    struct Case {
        const char* what;
        double fromHz, toHz;
        double trendAtLeast, trendAtMost;  // semitones per second
    };
    // Over 1.2 s: 250 -> 150 Hz falls 8.8 semitones (-7.4/s); 120 -> 200 Hz rises 8.8 (+7.4/s).
    const Case cases[] = {
        {"steady", 200, 200, -0.5, 0.5},
        {"falling", 250, 150, -8.5, -6.0},
        {"rising, a low voice", 120, 200, 6.0, 8.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PitchContour contour = measurePitch(buzzClip({{c.fromHz, c.toHz, 1.2}}));
        EXPECT_NEAR(contour.seconds(), 1.2, 0.02);
        // About 120 frames cover 1.2 s, and the fades take only 10 ms at each end, so nearly the
        // whole tone has to be voiced.
        EXPECT_GT(voicedFrames(contour), 100u);
        // The buzz glides linearly in hertz, so its middle pitch is the plain mean, while the
        // expected value is the geometric one. For 250 to 150 Hz that is 200 against 193.6, inside
        // the tolerance of 12.5. The rising case is tighter: 160 against 154.9, with 6 allowed.
        EXPECT_NEAR(medianPitch(contour), std::sqrt(c.fromHz * c.toHz), 0.05 * c.fromHz);
        const double trend = pitchTrend(contour);
        EXPECT_GE(trend, c.trendAtLeast);
        EXPECT_LE(trend, c.trendAtMost);
    }
}

TEST(PitchContour, SilenceAndNoiseAreNotVoiced) {
    std::vector<float> noise(16000);
    // A fixed seed and unsigned wrap-around give the same noise on each run, so the bound on
    // voiced frames below cannot pass or fail by luck. The samples lie between -0.15 and 0.15.
    unsigned seed = 7;
    for (float& v : noise) {
        seed = seed * 1103515245u + 12345u;
        v = (static_cast<float>((seed >> 16) & 0x7FFF) / 32768.0f - 0.5f) * 0.3f;
    }
    const std::vector<float> quiet(16000);
    EXPECT_EQ(voicedFrames(measurePitch(engine::SoundClip("quiet", 16000, 1, quiet))), 0u);
    // Noise may resemble a period for a moment, so a few of the roughly 100 frames may be voiced.
    // Digital silence gets no such allowance.
    EXPECT_LT(voicedFrames(measurePitch(engine::SoundClip("breath", 16000, 1, noise))), 10u);
    EXPECT_EQ(speechSpan(measurePitch(engine::SoundClip("quiet", 16000, 1, quiet))).frames(), 0u);
    // A clip without samples has to give a contour without frames, not one unvoiced frame.
    EXPECT_TRUE(measurePitch(engine::SoundClip()).hz.empty());
}

TEST(PitchContour, AShippedSentenceReadsAsAVoice) {
    const auto file = shippedSentenceClip();
    if (!file) GTEST_SKIP() << "the build made no speech clips";
    const engine::SoundClip clip = engine::loadSound(*file);
    // The path exists at this point, so an empty clip means that decoding failed, which is a
    // failure and not a reason to skip.
    ASSERT_FALSE(clip.empty()) << *file;
    const PitchContour contour = measurePitch(clip);
    const SpeechSpan span = speechSpan(contour);
    EXPECT_GT(span.frames(), 50u);
    // Voiced for a good part of the speech (vowels, nasals), at a speaking height.
    EXPECT_GT(voicedFrames(contour), span.frames() / 4);
    EXPECT_GT(medianPitch(contour), 70);
    EXPECT_LT(medianPitch(contour), 350);
    EXPECT_GT(pitchRange(contour), 1.0);
}

// How far, on average over the take's speech, the warp strays from following the take slowed by
// `slowing` (model frames per take frame).
double strayFromSlowing(const PitchContour& model, const PitchContour& take, const ContourAlignment& a,
                        double slowing) {
    // Each span is found in its own contour, because silence before the voice can differ between
    // the two and must not count as stray.
    const SpeechSpan ms = speechSpan(model), ts = speechSpan(take);
    double sum = 0;
    for (std::size_t t = ts.first; t < ts.end; ++t) {
        // With the model's speech starting at frame 10, the take's at 14 and a slowing of 0.75,
        // take frame 54 is expected at 10 + 0.75 * 40 = 40. A warp that says 43 adds 3 to the sum.
        const double expected = static_cast<double>(ms.first) + slowing * static_cast<double>(t - ts.first);
        // The warp is indexed by the frame of the whole take, not by the frame of its speech, so
        // it needs an entry for each take frame up to the end of the span.
        sum += std::abs(static_cast<double>(a.modelFrameOfTake[t]) - expected);
    }
    // The take must contain speech. An empty span would divide zero by zero, and the resulting NaN
    // fails the EXPECT_LT of the callers.
    return sum / static_cast<double>(ts.frames());
}

TEST(ContourAlignment, TheWarpFollowsAClipSlowedToThreeQuarters) {
    struct Case {
        const char* what;
        engine::SoundClip clip;
    };
    std::vector<Case> cases;
    cases.push_back({"a made-up sentence", buzzClip(sentence())});
    // The made-up sentence keeps the test meaningful on a build without speech clips; the real
    // voice is added when there is one.
    if (const auto file = shippedSentenceClip()) cases.push_back({"a shipped sentence", engine::loadSound(*file)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PitchContour model = measurePitch(c.clip);
        const ContourAlignment itself = alignContours(model, model);
        ASSERT_FALSE(itself.empty());
        // A contour against itself should map each frame to itself. This checks the alignment
        // apart from any effect of the stretching.
        EXPECT_LT(strayFromSlowing(model, model, itself, 1.0), 0.5);

        const PitchContour slowed = measurePitch(engine::stretchTempo(c.clip, 0.75));
        // Playing at 0.75 makes speech 1 / 0.75 times as long: 120 frames become 160, give or take
        // 6.
        EXPECT_NEAR(static_cast<double>(speechSpan(slowed).frames()), speechSpan(model).frames() / 0.75,
                    0.05 * speechSpan(model).frames());
        const ContourAlignment warp = alignContours(model, slowed);
        // This has to hold before the stray is computed, because that loop reads the vector by
        // take frame without a bounds check.
        ASSERT_EQ(warp.modelFrameOfTake.size(), slowed.size());
        // Within 40 ms of the slowed timing on average (a syllable lasts about 200 ms).
        EXPECT_LT(strayFromSlowing(model, slowed, warp, 0.75), 4.0);
        // The path runs from start to end, never back.
        for (std::size_t k = 1; k < warp.path.size(); ++k) {
            // Equal neighbours are allowed, since a frame of one side may pair with several of the
            // other when the speeds differ.
            EXPECT_GE(warp.path[k].first, warp.path[k - 1].first);
            EXPECT_GE(warp.path[k].second, warp.path[k - 1].second);
        }
    }
}

TEST(ContourAlignment, NoSpeechOnEitherSideGivesNoAlignment) {
    const PitchContour model = measurePitch(buzzClip(sentence()));
    const PitchContour quiet = measurePitch(engine::SoundClip("quiet", 16000, 1, std::vector<float>(16000)));
    EXPECT_TRUE(alignContours(model, quiet).empty());
    EXPECT_TRUE(alignContours(quiet, model).empty());
    // Without an alignment the take has no place on the model's time axis, so its line stays
    // empty, but the model's melody can still be drawn.
    const ContourLines lines = makeContourLines(model, quiet, alignContours(model, quiet));
    EXPECT_FALSE(lines.model.empty());
    EXPECT_TRUE(lines.take.empty());
}

TEST(ContourLines, BothLinesRunOverTheModelsTimeVoicedPartsOnly) {
    const engine::SoundClip clip = buzzClip(sentence());
    const PitchContour model = measurePitch(clip);
    const PitchContour take = measurePitch(engine::stretchTempo(clip, 0.75));
    const ContourLines lines = makeContourLines(model, take, alignContours(model, take));
    ASSERT_FALSE(lines.model.empty());
    ASSERT_FALSE(lines.take.empty());
    for (const auto* line : {&lines.model, &lines.take}) {
        EXPECT_TRUE(line->front().startsRun);
        int runs = 0;
        for (std::size_t k = 0; k < line->size(); ++k) {
            const ContourPoint& p = (*line)[k];
            EXPECT_GE(p.x, 0);
            EXPECT_LE(p.x, 1);
            EXPECT_GE(p.y, 0);
            EXPECT_LE(p.y, 1);
            // Within a run x must strictly grow. The first point of a run is left out because no
            // stroke joins it to the point before.
            if (k > 0 && !p.startsRun) { EXPECT_GT(p.x, (*line)[k - 1].x); }
            runs += p.startsRun ? 1 : 0;
        }
        // Five syllables, four pauses: the lines break where the voice does.
        EXPECT_GE(runs, 4);
        // Five runs are expected. The bounds leave room for one short pause, the shortest being 40
        // ms, to be bridged and for a syllable or two to split.
        EXPECT_LE(runs, 7);
    }
    // The last syllable falls in both.
    EXPECT_LT(lines.model.back().y, 0.5f);
    // The sentence ends at 130 Hz, its lowest pitch, and y grows with pitch, so both lines finish
    // in the lower half.
    EXPECT_LT(lines.take.back().y, 0.5f);
}

TEST(ShadowingHints, OnlyLargeDifferencesAreNoted) {
    const std::vector<Syllable> model = sentence();
    std::vector<Syllable> flat = model;
    // One constant pitch with the durations untouched, so only the melody differs and no hint
    // about speed may appear.
    for (Syllable& s : flat) s.fromHz = s.toHz = 190;
    std::vector<Syllable> hurried = model;
    // Halving syllables and pauses alike takes the sentence from 1.43 s to 0.715 s and leaves its
    // pitches as they were.
    for (Syllable& s : hurried) s.seconds *= 0.5, s.pauseAfter *= 0.5;
    const engine::SoundClip modelClip = buzzClip(model);
    struct Case {
        const char* what;
        engine::SoundClip take;
        double modelSpeed;
        std::vector<ShadowingHint> hints;
    };
    // The slower takes last about 1.68 s at 0.85, 1.91 s at 0.75 and 2.6 s at 0.55. The middle one
    // earns no hint because the model itself was played at 0.75, so the learner kept pace with
    // what was heard.
    const Case cases[] = {
        {"the same", modelClip, 1.0, {}},
        {"the same, a little slower", engine::stretchTempo(modelClip, 0.85), 1.0, {}},
        {"following the slowed model", engine::stretchTempo(modelClip, 0.75), 0.75, {}},
        {"much slower", engine::stretchTempo(modelClip, 0.55), 1.0, {ShadowingHint::Slower}},
        {"much faster", buzzClip(hurried), 1.0, {ShadowingHint::Faster}},
        {"flat", buzzClip(flat), 1.0, {ShadowingHint::Flatter}},
    };
    const PitchContour modelContour = measurePitch(modelClip);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The whole list is compared, so an extra hint fails the case just as a missing one does.
        EXPECT_EQ(shadowingHints(modelContour, measurePitch(c.take), c.modelSpeed), c.hints);
    }
    for (ShadowingHint hint : {ShadowingHint::Flatter, ShadowingHint::Faster, ShadowingHint::Slower}) {
        EXPECT_TRUE(hintKey(hint).starts_with("n_speak_hint_"));
        EXPECT_FALSE(hintKorean(hint).empty());
    }
}

}  // namespace
