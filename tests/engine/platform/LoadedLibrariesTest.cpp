// The libraries the desktop services load when first needed rather than link: they are found
// under the names the Debian packages give them, with every function the services call.
#include <gtest/gtest.h>

#include "engine/platform/CurlLibrary.h"
#include "engine/platform/desktop/GioLibrary.h"
#include "engine/platform/desktop/V4l2Library.h"

TEST(LoadedLibraries, EachIsFoundWithAllItsFunctionsAndLoadedOnce) {
    const engine::desktop::GioLibrary* gio = engine::desktop::gioLibrary();
    ASSERT_NE(gio, nullptr);
    EXPECT_NE(gio->variant_unref, nullptr);
    EXPECT_EQ(engine::desktop::gioLibrary(), gio);
    const engine::desktop::V4l2Library* v4l2 = engine::desktop::v4l2Library();
    ASSERT_NE(v4l2, nullptr);
    EXPECT_NE(v4l2->read, nullptr);
    EXPECT_EQ(engine::desktop::v4l2Library(), v4l2);
    // A device that is not there fails as the camera expects: an error, no descriptor.
    EXPECT_LT(v4l2->open("/dev/no-such-camera", 0), 0);
    ASSERT_NE(engine::curlLibrary(), nullptr);
}
