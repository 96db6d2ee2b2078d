// The real fonts, opened once for every text test.
#pragma once

#include <gtest/gtest.h>

#include "engine/text/FontLibrary.h"

namespace engine::text::testing {

// Fixture behind the font suites, which alias it under their own names. They share one library, so
// cached shapes outlive a single test.
class TextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Runs once per suite; a library that is already open is kept.
        if (!shared()) shared() = FontLibrary::open(FontLibrary::defaultRegularPath(), FontLibrary::defaultBoldPath());
    }
    // A fatal failure here skips the test body, so fonts() never dereferences null.
    void SetUp() override { ASSERT_NE(shared(), nullptr) << "Noto Sans CJK must be installed"; }

    FontLibrary& fonts() { return *shared(); }

    static TextSettings plain(float size = 36) {
        TextSettings s;
        s.fontSize = size;
        return s;
    }

    float width(std::string_view text, float size = 36) { return fonts().preferredWidth(text, plain(size)); }
    float lineHeight(float size = 36) { return fonts().metrics(size).lineHeight; }

private:
    static std::unique_ptr<FontLibrary>& shared() {
        static std::unique_ptr<FontLibrary> library;
        return library;
    }
};

}  // namespace engine::text::testing
