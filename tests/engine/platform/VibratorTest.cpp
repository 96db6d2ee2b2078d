/*
 * Checks that an engine's vibrator, found through Vibrator::of, counts each vibrate() and that
 * install() replaces its form without losing the count.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/Vibrator.h"
#include "tests/engine/support/StepBackend.h"

using namespace engine;

namespace {

// Counts into the test's own int, because install() takes the object over.
class CountingVibrator final : public Vibrator {
public:
    int* buzzes;
    explicit CountingVibrator(int* counter) : buzzes(counter) {}

protected:
    void buzz() override { ++*buzzes; }
};

}  // namespace

TEST(Vibrator, TheHeadlessFormCountsEveryRequest) {
    auto engine = engine_test::makeEngine();
    Vibrator& vibrator = Vibrator::of(*engine);
    EXPECT_EQ(vibrator.count(), 0);
    vibrator.vibrate();
    vibrator.vibrate();
    EXPECT_EQ(Vibrator::of(*engine).count(), 2);
}

TEST(Vibrator, AnInstalledFormBuzzesAndTheCountGoesOn) {
    auto engine = engine_test::makeEngine();
    // Made before the install, so it enters the count of 2 but not buzzes, which stays at 1.
    Vibrator::of(*engine).vibrate();
    int buzzes = 0;
    Vibrator::install(*engine, std::make_unique<CountingVibrator>(&buzzes));
    Vibrator::of(*engine).vibrate();
    EXPECT_EQ(buzzes, 1);
    EXPECT_EQ(Vibrator::of(*engine).count(), 2);
}
