/*
 * Checks shakes at two levels. ShakePath is built directly from a seeded generator to test the
 * geometry of its corners: their number, length, heading and fade. Whole shakes go through the
 * TweenManager of a stepped engine, where a helper records each written position so that the tests
 * can check the bounds, the exact return to the start and the effect of the seed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"
#include "tests/engine/support/StepBackend.h"

using namespace engine;
using namespace engine_test;

namespace {

float length(Vector2 v) { return std::hypot(v.x, v.y); }

// Runs a shake of a position to its end and returns every position written on the way.
std::vector<Vector2> shakeAndRecord(Engine& engine, Vector2 origin, double duration, const ShakeSettings& settings,
                                    Ease ease = Ease::Default) {
    Node& node = engine.createNode("Shaken");
    Vector2 position = origin;
    std::vector<Vector2> written;
    // The getter and setter hold references to locals of this function, so the shake has to be
    // over before it returns. Running 0.25 seconds past the duration sees to that.
    TweenManager::of(engine).shake(
        node.handle(), [&] { return position; },
        [&](Vector2 v) {
            position = v;
            written.push_back(v);
        },
        duration, settings, ease);
    engine.runFor(duration + 0.25);
    return written;
}

}  // namespace

TEST(Shake, StaysWithinStrengthAndEndsExactlyAtTheStart) {
    const struct {
        const char* what;
        double duration;
        ShakeSettings settings;
        Ease ease;
    } cases[] = {
        {"defaults", 1.0, {12}, Ease::Default},
        {"no fade, wide randomness", 0.5, {3.5f, 20, 180, false, false}, Ease::Linear},
        {"the quiz's wrong-answer shake", 0.2, {5, 4, 0, true, true}, Ease::OutExpo},
        {"overshooting ease", 0.75, {8, 10, 90, false, true}, Ease::OutBack},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto engine = makeEngine();
        const Vector2 origin{120.25f, -40};
        const auto written = shakeAndRecord(*engine, origin, c.duration, c.settings, c.ease);
        ASSERT_FALSE(written.empty());
        // Compared exactly, so the last write has to be the origin itself and not a sum that comes
        // close to it.
        EXPECT_EQ(written.back(), origin);
        bool moved = false;
        for (std::size_t i = 0; i < written.size(); ++i) {
            const Vector2 p = written[i];
            // Snapping may round each axis away by at most half a unit.
            const float slack = c.settings.snapping ? 0.71f : 1e-4f;
            // The worst rounding is half a unit on both axes, hypot(0.5, 0.5) = 0.707, hence the
            // slack of 0.71. The bound also holds for OutBack, whose curve runs past 1 before it
            // settles.
            EXPECT_LE(length(p - origin), c.settings.strength + slack);
            // Without this, a shake that kept writing the origin would pass the checks above.
            moved = moved || !(p == origin);
            if (c.settings.snapping && i + 1 < written.size()) {  // the end is the exact start
                EXPECT_EQ(p.x, std::round(p.x));
                EXPECT_EQ(p.y, std::round(p.y));
            }
        }
        EXPECT_TRUE(moved);
    }
}

TEST(Shake, CornersComeAtVibratoPerSecondAndTurnBackWithinRandomness) {
    std::mt19937 random(1);
    const ShakeSettings settings{10, 10, 30, false, false};
    const ShakePath path(2.0, settings, random);
    const auto& corners = path.corners();
    // 2 seconds at a vibrato of 10 per second make the 20 shakes, and a path has one point more
    // than it has shakes.
    ASSERT_EQ(corners.size(), 21u);  // 20 shakes: start, 19 corners, back at the start
    EXPECT_EQ(corners.front(), (Vector2{0, 0}));
    EXPECT_EQ(corners.back(), (Vector2{0, 0}));
    for (std::size_t i = 1; i + 1 < corners.size(); ++i) EXPECT_NEAR(length(corners[i]), 10, 1e-4f);
    // Starts at 2 because corner 0 is the origin: its length is zero and the cosine would divide
    // by it.
    for (std::size_t i = 2; i + 1 < corners.size(); ++i) {
        // The heading turns by 180 ± 30 degrees: the cosine between headings is at most -cos 30.
        const Vector2 a = corners[i - 1], b = corners[i];
        const float cosine = (a.x * b.x + a.y * b.y) / (length(a) * length(b));
        EXPECT_LE(cosine, -std::cos(30 * 3.14159265f / 180) + 1e-4f);
    }
}

TEST(Shake, FadeOutShrinksTheCornersToNothing) {
    std::mt19937 random(2);
    const ShakePath path(1.0, {6, 8, 90, false, true}, random);
    const auto& corners = path.corners();
    ASSERT_EQ(corners.size(), 9u);
    for (std::size_t i = 2; i + 1 < corners.size(); ++i) EXPECT_LT(length(corners[i]), length(corners[i - 1]));
    // One of eight shakes has passed at the first corner, so 7/8 of the strength is left: 6 * 7 /
    // 8 = 5.25.
    EXPECT_NEAR(length(corners[1]), 6 * 7.0f / 8, 1e-4f);
}

TEST(Shake, ZeroRandomnessSwingsBackAndForthOnOneLine) {
    std::mt19937 random(3);
    const ShakePath path(1.0, {4, 6, 0, false, false}, random);
    const auto& c = path.corners();
    for (std::size_t i = 2; i + 1 < c.size(); ++i) {
        // With no randomness the heading turns by exactly 180 degrees, and with no fade the length
        // stays, so each corner is the negative of the one before.
        EXPECT_NEAR(c[i].x, -c[i - 1].x, 1e-4f);
        EXPECT_NEAR(c[i].y, -c[i - 1].y, 1e-4f);
    }
}

TEST(Shake, TheSameSeedGivesTheSameShake) {
    auto first = makeEngine();
    auto second = makeEngine();
    const ShakeSettings settings{9, 12, 90, false, true};
    EXPECT_EQ(shakeAndRecord(*first, {0, 0}, 0.5, settings), shakeAndRecord(*second, {0, 0}, 0.5, settings));
    TweenManager::of(*second).setSeed(77);
    // The first engine goes on with its own generator while the second restarts from 77, so the
    // recorded paths part.
    EXPECT_NE(shakeAndRecord(*first, {0, 0}, 0.5, settings), shakeAndRecord(*second, {0, 0}, 0.5, settings));
}

TEST(Shake, AnAbsurdDurationDoesNotAskForAnAbsurdPath) {
    std::mt19937 random(4);
    const ShakePath path(1e9, {5, 10, 90, false, true}, random);
    // At 10 shakes a second the duration asks for 1e10 of them; the path stops at kMaxShakes, plus
    // the one extra point.
    EXPECT_EQ(path.corners().size(), static_cast<std::size_t>(ShakePath::kMaxShakes) + 1);
}
