// Deferred pictures: the size is there before the pixels, the decoder runs once on the first call
// that needs pixels (from any thread), copies share that decode but not each other's edits, and a
// decode that does not match the announced size leaves a transparent picture of that size.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/media/Picture.h"

using namespace engine;

namespace {

constexpr Rgba8 kRed{200, 10, 20, 255};

// Counts decoder runs across the pictures a test makes. The counter is atomic because a decode can
// run on whichever thread first needs pixels. The decoder captures `this`, so it must not run
// after the fixture is gone.
class LazyPictureTest : public ::testing::Test {
protected:
    std::atomic<int> decodes{0};
    Picture source{3, 2, kRed};

    // Announces 3 x 2 whatever `result` measures, which lets a test hand in a decode that fails or
    // has another size.
    Picture deferred(Picture result) {
        return Picture::deferred(
            3, 2,
            [this, result] {
                ++decodes;
                return result;
            },
            "Images/test.png");
    }
    Picture deferred() { return deferred(source); }
};

}  // namespace

TEST_F(LazyPictureTest, SizeAndGenerationNeedNoDecode) {
    const Picture picture = deferred();
    EXPECT_EQ(picture.width(), 3);
    EXPECT_EQ(picture.height(), 2);
    EXPECT_FALSE(picture.empty());
    EXPECT_TRUE(picture);
    EXPECT_EQ(picture.generation(), 0u);
    const Picture copy = picture;
    EXPECT_EQ(copy.width(), 3);
    // Checked last, so it covers the copy as well as the size calls.
    EXPECT_EQ(decodes, 0);
}

TEST_F(LazyPictureTest, EveryPixelReaderDecodesOnceAndSeesTheDecodedPixels) {
    // The readers take a non-const picture because two of them edit it. The expected 24 bytes are
    // 3 x 2 pixels of four bytes.
    const std::vector<std::pair<const char*, std::function<void(Picture&)>>> readers = {
        {"bytes",
         [&](Picture& p) {
             EXPECT_EQ(p.bytes().size(), 24u);
             EXPECT_EQ(p.bytes()[0], kRed.r);
         }},
        {"pixel", [&](Picture& p) { EXPECT_EQ(p.pixel(2, 1), kRed); }},
        {"cropped", [&](Picture& p) { EXPECT_EQ(p.cropped(1, 0, 2, 2), Picture(2, 2, kRed)); }},
        {"equality", [&](Picture& p) { EXPECT_EQ(p, source); }},
        {"mutableBytes", [&](Picture& p) { EXPECT_EQ(p.mutableBytes()[3], kRed.a); }},
        {"setPixel",
         [&](Picture& p) {
             // Edits one pixel and reads its neighbour: the edit has to land on the decoded
             // pixels, not on a blank picture.
             p.setPixel(0, 0, {});
             EXPECT_EQ(p.pixel(1, 0), kRed);
         }},
    };
    for (const auto& [name, read] : readers) {
        SCOPED_TRACE(name);
        // The loop shares one fixture, so the count starts again for each reader.
        decodes = 0;
        Picture picture = deferred();
        read(picture);
        read(picture);
        // Byte 4 is the red of pixel (1, 0), which none of the readers changes, so the check holds
        // after the editing ones too.
        EXPECT_EQ(picture.bytes()[4], kRed.r);
        EXPECT_EQ(decodes, 1);
    }
}

TEST_F(LazyPictureTest, ADifferentSizeNeedsNoDecodeToCompareUnequal) {
    // 2 x 3 and 3 x 2 both take 24 bytes and have the same colour here, so the sizes alone make
    // them unequal.
    EXPECT_FALSE(deferred() == Picture(2, 3, kRed));
    EXPECT_EQ(decodes, 0);
}

TEST_F(LazyPictureTest, CopiesShareTheDecodeButNotEdits) {
    const Picture original = deferred();
    Picture edited = original;
    // The first need for pixels comes from a copy, yet the original must see the same decode and
    // keep its own pixel and generation.
    edited.setPixel(0, 0, Rgba8{1, 2, 3, 4});
    EXPECT_EQ(edited.generation(), 1u);
    EXPECT_EQ(edited.pixel(0, 0), (Rgba8{1, 2, 3, 4}));
    EXPECT_EQ(original.pixel(0, 0), kRed);
    EXPECT_EQ(original.generation(), 0u);

    // The second way to edit, through the raw bytes, must detach from the shared pixels just as
    // setPixel does.
    Picture written = original;
    written.mutableBytes()[0] = 7;
    EXPECT_EQ(original.bytes()[0], kRed.r);
    EXPECT_EQ(written.bytes()[0], 7);
    EXPECT_EQ(decodes, 1);
}

TEST_F(LazyPictureTest, TheLastHolderEditsInPlaceOfTheSharedPixels) {
    // No copy is taken here, so the edit has no other holder to protect; the untouched pixel shows
    // that the decoded content survived it.
    Picture picture = deferred();
    picture.setPixel(1, 1, {});
    EXPECT_EQ(picture.pixel(1, 1), Rgba8{});
    EXPECT_EQ(picture.pixel(0, 1), kRed);
    EXPECT_EQ(decodes, 1);
}

TEST_F(LazyPictureTest, ADecodeThatFailsOrChangesSizeLeavesATransparentPictureAndOneWarning) {
    // Both results disagree with the announced 3 x 2: one has no size, the other is 2 x 2.
    const struct {
        const char* name;
        Picture result;
    } cases[] = {
        {"failed", Picture()},
        {"other size", Picture(2, 2, kRed)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        decodes = 0;
        Log::Capture log;
        const Picture picture = deferred(c.result);
        // Sets off the decode. The pixel read after it must neither decode again nor add a second
        // warning.
        EXPECT_EQ(picture, Picture(3, 2));
        EXPECT_EQ(picture.pixel(2, 1), Rgba8{});
        EXPECT_EQ(decodes, 1);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(LogLevel::Warning, "Images/test.png"));
    }
}

TEST_F(LazyPictureTest, ThreadsAskingAtOnceShareOneDecode) {
    // Holds the threads back until all four exist, so that their first reads come close together;
    // the yield inside the decoder widens the overlap.
    std::atomic<bool> go{false};
    const Picture picture = Picture::deferred(
        64, 64,
        [&] {
            ++decodes;
            std::this_thread::yield();
            return Picture(64, 64, kRed);
        },
        "Images/big.png");
    std::vector<std::thread> threads;
    // Sized beforehand, so each thread writes its own slot without a lock and nothing reallocates
    // meanwhile.
    std::vector<const std::uint8_t*> seen(4);
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&, i] {
            while (!go) std::this_thread::yield();
            seen[i] = picture.bytes().data();
            // The last byte, index 16383, is the alpha of the last pixel: a thread that got in
            // before the decode was complete could miss it.
            EXPECT_EQ(picture.bytes()[64 * 64 * 4 - 1], kRed.a);
        });
    go = true;
    // `seen` may be read only after the joins.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(decodes, 1);
    // Equal addresses mean one shared buffer, not four equal ones.
    for (const auto* data : seen) EXPECT_EQ(data, seen[0]);
}

TEST_F(LazyPictureTest, ADeferredPictureNeedsASizeAndADecoder) {
    // Each call has one thing wrong, a zero width here and a missing decoder below, and is refused
    // when the picture is made, not at first use.
    EXPECT_THROW(Picture::deferred(
                     0, 2, [] { return Picture(); }, "x"),
                 std::invalid_argument);
    EXPECT_THROW(Picture::deferred(2, 2, nullptr, "x"), std::invalid_argument);
}
