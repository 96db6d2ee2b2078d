// The start's content check over a copy of the shipped tables, with a storage folder bound: a
// check that found nothing is remembered and not run again on the same content, and any change to
// a table runs it again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/state/RecordStore.h"
#include "app/state/StartupTables.h"
#include "tests/app/content/ContentTestSupport.h"

namespace fs = std::filesystem;

TEST(StartupContentCheck, APassedCheckIsRememberedUntilATableChanges) {
    TempFolder content, storage;
    fs::copy(fs::path(VK_DATA_DIR) / "Tables", content.path() / "Tables");
    RecordStore store(storage.path());
    const StartupTables tables = LoadStartupTables(content.path());
    const fs::path stamp = storage.path() / "content_checked";

    EXPECT_TRUE(CheckStartupContent(tables, content.path()).empty());
    ASSERT_TRUE(fs::exists(stamp));
    const auto written = fs::last_write_time(stamp);
    // Known content: nothing read, nothing written.
    EXPECT_TRUE(CheckStartupContent(tables, content.path()).empty());
    EXPECT_EQ(fs::last_write_time(stamp), written);
    // Not among the learner's records.
    EXPECT_FALSE(fs::exists(store.folder() / "content_checked"));

    // A word table cut off halfway: checked again, found, and not remembered as good.
    content.writeTable("Word_USA", R"({"SheetName":"VKBusiness","WorksheetName":"Word_USA","dataArray":[{"categ)");
    EXPECT_FALSE(CheckStartupContent(tables, content.path()).empty());
    EXPECT_FALSE(CheckStartupContent(tables, content.path()).empty());
    EXPECT_EQ(fs::last_write_time(stamp), written);
}
