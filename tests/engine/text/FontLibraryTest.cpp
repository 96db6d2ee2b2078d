/*
 * Checks font opening, metrics, glyph coverage, rasterizing and the shape cache against real font
 * files. The suites other than the one for failed opening are aliases of one fixture and share a
 * single open library, so its shape cache carries over from test to test and the miss counter is
 * compared with a value read just before. The failure suite has its own fixture with a temporary
 * folder for damaged input. Rasterizing starts from a layout, which supplies the glyph indices.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/text/FontLibrary.h"
#include "tests/engine/text/TextTestSupport.h"

namespace engine::text {
namespace {

using testing::TextTest;

using FontFiles = TextTest;

// The fixture passes no face number to open, so these names also pin the default face. The bool
// argument picks the bold file.
TEST_F(FontFiles, FaceOneIsTheKoreanVariantInBothWeights) {
    EXPECT_EQ(fonts().familyName(false), "Noto Sans CJK KR");
    EXPECT_EQ(fonts().styleName(false), "Regular");
    EXPECT_EQ(fonts().familyName(true), "Noto Sans CJK KR");
    EXPECT_EQ(fonts().styleName(true), "Bold");
}

TEST_F(FontFiles, MetricsComeFromTheFontAndScaleWithSize) {
    const FontMetrics m36 = fonts().metrics(36);
    const FontMetrics m72 = fonts().metrics(72);
    EXPECT_GT(m36.ascent, 0);
    EXPECT_GT(m36.descent, 0);
    // Descent is a positive distance, so it adds to the ascent; the comparison leaves room for a
    // line gap on top of both.
    EXPECT_GE(m36.lineHeight, m36.ascent + m36.descent);
    // A CJK font's line is taller than its em.
    EXPECT_GT(m36.lineHeight, 36.0f);
    EXPECT_LT(m36.lineHeight, 72.0f);
    // Rounding the metrics to whole pixels at each size could break this exact doubling.
    EXPECT_FLOAT_EQ(m72.lineHeight, 2 * m36.lineHeight);
    EXPECT_FLOAT_EQ(m72.ascent, 2 * m36.ascent);
}

class MissingFontFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name keeps the folders of different tests apart. The folder's own name is also
        // the log text expected when the folder itself is opened as a font.
        dir_ = std::filesystem::temp_directory_path() /
               ("vk_text_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(MissingFontFile, GivesNullAndAnErrorLine) {
    struct Case {
        const char* name;
        std::filesystem::path regular, bold;
        int face;
        std::string logged;
    };
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before open reads the file.
    std::ofstream(dir_ / "garbage.ttc") << "this is not a font";
    // Each row spoils one argument and keeps the others usable, so a null result can be traced to
    // it. In the face row both files are good and just the number 40 is out of range.
    const Case cases[] = {
        {"regular missing", dir_ / "none.ttc", FontLibrary::defaultBoldPath(), 1, "none.ttc"},
        {"bold missing", FontLibrary::defaultRegularPath(), dir_ / "nobold.ttc", 1, "nobold.ttc"},
        {"not a font", dir_ / "garbage.ttc", FontLibrary::defaultBoldPath(), 1, "garbage.ttc"},
        {"no such face", FontLibrary::defaultRegularPath(), FontLibrary::defaultBoldPath(), 40, "face 40"},
        {"a folder", dir_, FontLibrary::defaultBoldPath(), 1, dir_.filename().string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::Capture capture;
        EXPECT_EQ(FontLibrary::open(c.regular, c.bold, c.face), nullptr);
        EXPECT_TRUE(capture.contains(LogLevel::Error, c.logged));
    }
}

using Coverage = TextTest;

TEST_F(Coverage, AllSixLanguagesHaveEveryGlyphInBothWeights) {
    const char* samples[] = {
        "학습을 시작합니다. 오늘의 단어: 출장, 회의, 계약서",
        "Welcome back! Let's review today's business expressions.",
        "Добро пожаловать! Ёлка, съешь же ещё этих мягких булок.",
        "欢迎回来！今天我们学习商务韩语：出差、会议、合同。",
        "Selamat datang kembali! Mari belajar bahasa Korea bisnis.",
        "Chào mừng bạn trở lại! Hãy học tiếng Hàn thương mại: Đặng, ưu tiên, giỏi, Ỹ, ở.",
        "<b>굵게</b> <color=#2A96FF>파랑</color> 123 ~!@#$%^&*()_+-=[]{};':\",./<>?",
    };
    for (const char* sample : samples) {
        SCOPED_TRACE(sample);
        EXPECT_TRUE(fonts().missingGlyphs(sample).empty());
    }
}

TEST_F(Coverage, PrivateUseAndEmojiAreReportedOnce) {
    // The bytes EE 80 80 are U+E000 and F0 9F 98 80 are U+1F600. U+E000 stands in the text twice
    // but is expected once, ahead of U+1F600, since comparing vectors checks the order too.
    const auto missing = fonts().missingGlyphs("a\xEE\x80\x80 b \xF0\x9F\x98\x80 \xEE\x80\x80");
    EXPECT_EQ(missing, (std::vector<char32_t>{0xE000, 0x1F600}));
    EXPECT_FALSE(fonts().hasGlyph(0x1F600));
    EXPECT_FALSE(fonts().hasGlyph(0xE000, true));
    EXPECT_TRUE(fonts().hasGlyph(U'한'));
    EXPECT_TRUE(fonts().hasGlyph(U'ệ', true));
}

TEST_F(Coverage, MarkupIsNotCheckedAsText) {
    // Tag characters are in the font anyway; what matters is that a stray one does not hide a gap.
    EXPECT_EQ(fonts().missingGlyphs("<b>\xF0\x9F\x98\x80</b>"), (std::vector<char32_t>{0x1F600}));
}

using Rasterize = TextTest;

TEST_F(Rasterize, GlyphsFromALayoutHaveInkAboveTheBaseline) {
    TextLayout layout;
    fonts().layout("A<b>A</b>", plain(), 1000, 200, layout);
    ASSERT_EQ(layout.glyphs.size(), 2u);
    // The index and the bold flag must match: glyph 0 comes from the regular face and glyph 1 from
    // the bold one, and an index means nothing in the other face.
    const auto regular = fonts().rasterize(layout.glyphs[0].glyphIndex, false, 36);
    const auto bold = fonts().rasterize(layout.glyphs[1].glyphIndex, true, 36);
    for (const auto* bitmap : {&regular, &bold}) {
        EXPECT_GT(bitmap->width, 10);
        EXPECT_LT(bitmap->width, 36);
        EXPECT_GT(bitmap->top, 15);  // a capital stands on the baseline
        // One alpha entry per pixel, with no padding at the ends of rows.
        EXPECT_EQ(bitmap->alpha.size(), static_cast<std::size_t>(bitmap->width * bitmap->height));
    }
    auto ink = [](const FontLibrary::GlyphBitmap& b) {
        long sum = 0;
        for (auto a : b.alpha) sum += a;
        return sum;
    };
    EXPECT_GT(ink(bold), ink(regular));
    const auto big = fonts().rasterize(layout.glyphs[0].glyphIndex, false, 72);
    // Bitmaps cover whole pixels, so the doubled height may be off by up to two.
    EXPECT_NEAR(big.height, 2 * regular.height, 2);
}

TEST_F(Rasterize, SpaceAndDegenerateSizesGiveEmptyBitmaps) {
    TextLayout layout;
    fonts().layout("a", plain(), 100, 100, layout);
    ASSERT_EQ(layout.glyphs.size(), 1u);
    // NaN is listed apart from zero and negative sizes because it fails every ordered comparison:
    // a plain "size <= 0" check would let it through.
    for (float size : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN()}) {
        const auto bitmap = fonts().rasterize(layout.glyphs[0].glyphIndex, false, size);
        EXPECT_EQ(bitmap.width, 0);
        EXPECT_TRUE(bitmap.alpha.empty());
    }
}

using ShapeCaching = TextTest;

TEST_F(ShapeCaching, RepeatedAndResizedTextShapesNothingNew) {
    const char* text = "반복되는 문장 repeated words <b>굵은</b> 词语";
    TextLayout layout;
    fonts().layout(text, plain(36), 300, 500, layout);
    // The counter belongs to the shared library and may already hold misses of earlier tests, so
    // only its change from here on counts.
    const std::size_t misses = fonts().shapeMisses();
    fonts().layout(text, plain(36), 300, 500, layout);
    // Another size, another wrap width and a pure measurement must all reuse the shapes of the
    // first call: shaping depends on none of them.
    fonts().layout(text, plain(20), 300, 500, layout);
    fonts().preferredHeight(text, plain(48), 250);
    fonts().preferredWidth(text, plain(12));
    EXPECT_EQ(fonts().shapeMisses(), misses);
    // This word must not be shaped by another test in the same run, or it could already be cached
    // and add no miss.
    fonts().preferredWidth("새로운", plain());
    EXPECT_EQ(fonts().shapeMisses(), misses + 1);
}

TEST_F(ShapeCaching, ClearedCacheGivesTheSameLayout) {
    const char* text = "같은 결과 same result 相同";
    TextLayout before, after;
    fonts().layout(text, plain(), 200, 400, before);
    fonts().clearShapeCache();
    EXPECT_EQ(fonts().cachedShapeCount(), 0u);
    fonts().layout(text, plain(), 200, 400, after);
    ASSERT_EQ(before.glyphs.size(), after.glyphs.size());
    for (std::size_t i = 0; i < before.glyphs.size(); ++i) {
        // Indices and positions are compared exactly, without a tolerance: shaping afresh must
        // repeat the cached result.
        EXPECT_EQ(before.glyphs[i].glyphIndex, after.glyphs[i].glyphIndex);
        EXPECT_EQ(before.glyphs[i].x, after.glyphs[i].x);
        EXPECT_EQ(before.glyphs[i].y, after.glyphs[i].y);
    }
}

}  // namespace
}  // namespace engine::text
