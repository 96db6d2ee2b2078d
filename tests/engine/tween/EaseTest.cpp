/*
 * Compares each easing curve with known values, its exact ends and its behaviour outside the range
 * 0 to 1. A second pass over fine steps checks that the curves do not run backwards.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using namespace engine;

TEST(Ease, EachCurveHasItsShape) {
    // Values of the closed forms at quarter steps, worked out by hand.
    const struct {
        Ease ease;
        // For example OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375, and OutExpo at 0.5 is 1 - 2^-5
        // = 0.96875.
        float at25, at50, at75;
    } cases[] = {
        {Ease::Linear, 0.25f, 0.5f, 0.75f},
        {Ease::OutQuad, 0.4375f, 0.75f, 0.9375f},
        {Ease::InOutQuad, 0.125f, 0.5f, 0.875f},
        {Ease::OutCubic, 0.578125f, 0.875f, 0.984375f},
        {Ease::OutExpo, 0.8232233f, 0.96875f, 0.9944757f},
        {Ease::OutBack, 0.8174097f, 1.0876975f, 1.0641365f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toString(c.ease));
        EXPECT_EQ(evaluate(c.ease, 0.0f), 0.0f);
        // Compared exactly, since a tween must land on its target. The bare formula of OutExpo
        // would give 1 - 2^-10 here, just short of 1.
        EXPECT_EQ(evaluate(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(evaluate(c.ease, 0.25f), c.at25, 1e-5f);
        EXPECT_NEAR(evaluate(c.ease, 0.5f), c.at50, 1e-5f);
        EXPECT_NEAR(evaluate(c.ease, 0.75f), c.at75, 1e-5f);
        // Outside 0..1 the curve holds its ends.
        EXPECT_EQ(evaluate(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(evaluate(c.ease, 3.0f), 1.0f);
    }
}

TEST(Ease, DefaultIsOutQuad) {
    EXPECT_EQ(Ease::Default, Ease::OutQuad);
    EXPECT_EQ(toString(Ease::Default), "OutQuad");
}

TEST(Ease, AllButOutBackRiseSteadilyAndStayInRange) {
    // OutBack is left out because it goes past 1, to about 1.088 at the middle, and then falls
    // back.
    for (Ease ease : {Ease::Linear, Ease::OutQuad, Ease::InOutQuad, Ease::OutCubic, Ease::OutExpo}) {
        SCOPED_TRACE(toString(ease));
        float previous = 0;
        for (int i = 1; i <= 100; ++i) {
            const float v = evaluate(ease, i / 100.0f);
            EXPECT_GE(v, previous);
            EXPECT_LE(v, 1.0f);
            previous = v;
        }
    }
}
