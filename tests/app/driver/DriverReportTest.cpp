/*
 * Captures both output streams of a DriverReport and checks what a script run prints. Each result
 * is one JSON object on its own line in the first stream; a failure also goes to the second as
 * plain text.
 */
#include "app/driver/DriverReport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(DriverReport, ResultLinesKeepLineCmdOkFirst) {
    std::ostringstream out, err;
    DriverReport report(out, err, "demo.txt");
    report.success(3, "tap", DriverJson{{"node", "Canvas/BtnOk"}});
    report.success(4, "back");
    // Compared as raw text because parsing would hide the key order; extra fields must follow ok.
    EXPECT_EQ(out.str(),
              "{\"line\":3,\"cmd\":\"tap\",\"ok\":true,\"node\":\"Canvas/BtnOk\"}\n"
              "{\"line\":4,\"cmd\":\"back\",\"ok\":true}\n");
    EXPECT_EQ(err.str(), "");
}

TEST(DriverReport, FailureNamesTheScriptLineInJsonAndOnStderr) {
    std::ostringstream out, err;
    DriverReport report(out, err, "script.txt");
    report.failure(12, "expect-text", "Canvas/Title shows \"A\", expected \"B\"");
    DriverJson line = DriverJson::parse(out.str());
    EXPECT_EQ(line["line"], 12);
    EXPECT_EQ(line["ok"], false);
    EXPECT_EQ(line["error"], "script.txt:12: Canvas/Title shows \"A\", expected \"B\"");
    EXPECT_EQ(err.str(), "script.txt:12: Canvas/Title shows \"A\", expected \"B\"\n");
}

TEST(DriverReport, KoreanStaysReadableAndBrokenTextDoesNotThrow) {
    std::ostringstream out, err;
    DriverReport report(out, err, "-");
    report.success(1, "expect-text", DriverJson{{"text", "시작하기"}});
    EXPECT_NE(out.str().find("시작하기"), std::string::npos) << out.str();

    // Empties the stream so that the parse below sees a single object.
    out.str("");
    // The byte 0xff never occurs in valid UTF-8, yet the line must still be written and parse as
    // JSON.
    EXPECT_NO_THROW(report.detail(2, "dump", DriverJson{{"text", std::string("bad \xff text")}}));
    DriverJson parsed;
    EXPECT_NO_THROW(parsed = DriverJson::parse(out.str()));
    EXPECT_EQ(parsed["line"], 2);
}

}  // namespace
