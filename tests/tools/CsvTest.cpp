/*
 * Checks the CSV parser and writer on texts held in memory. Good input must give the expected
 * fields without an error, bad input must give an error with a line and a message, and written
 * records must parse back unchanged. The importer builds on the same parser, so a change in
 * behaviour here also changes which table files are accepted.
 */
#include <gtest/gtest.h>

#include "app/content/Csv.h"

namespace {

using Records = std::vector<std::vector<std::string>>;

// Drops the line numbers so that records compare as plain fields; the lines have a test of their
// own.
Records fieldsOf(const CsvDocument& doc) {
    Records out;
    for (const auto& r : doc.records) out.push_back(r.fields);
    return out;
}

TEST(Csv, ParsesRfc4180) {
    struct Case {
        const char* what;
        std::string text;
        Records expected;
    };
    // Two commas make three fields, all empty. A final line break ends the last record and does
    // not start another, while an empty line between records gives no record at all.
    const Case cases[] = {
        {"plain", "a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}},
        {"LF endings, no final break", "a,b\n1,2", {{"a", "b"}, {"1", "2"}}},
        {"byte order mark", "\xEF\xBB\xBFkey,kor\r\nn_a,가", {{"key", "kor"}, {"n_a", "가"}}},
        {"quoted comma", "\"a,b\",c", {{"a,b", "c"}}},
        {"doubled quote", "\"say \"\"hi\"\"\",x", {{"say \"hi\"", "x"}}},
        {"embedded CRLF and LF", "\"line1\r\nline2\nline3\",x\r\ny,z", {{"line1\r\nline2\nline3", "x"}, {"y", "z"}}},
        {"empty fields", ",,\r\n", {{"", "", ""}}},
        {"empty quoted field", "\"\",a", {{"", "a"}}},
        {"blank lines skipped", "a\r\n\r\nb\r\n", {{"a"}, {"b"}}},
        {"star separator kept",
         "a\xE2\x98\x85"
         "b",
         {{"a\xE2\x98\x85"
           "b"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CsvDocument doc = parseCsv(c.text);
        EXPECT_FALSE(doc.error.has_value());
        EXPECT_EQ(fieldsOf(doc), c.expected);
    }
}

TEST(Csv, RecordsKnowTheirStartLine) {
    const CsvDocument doc = parseCsv("h\r\n\"two\nlines\"\r\nnext\r\n");
    ASSERT_EQ(doc.records.size(), 3u);
    EXPECT_EQ(doc.records[1].line, 2u);
    EXPECT_EQ(doc.records[2].line, 4u);
}

TEST(Csv, MalformedInputNamesTheLine) {
    struct Case {
        std::string text;
        std::size_t line;
        const char* fragment;
    };
    const Case cases[] = {
        {"a\r\n\"open", 2, "not closed"},
        {"a\r\n\"x\"y,z", 2, "after the closing quote"},
        {"a\r\nb\"c", 2, "quote inside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const CsvDocument doc = parseCsv(c.text);
        ASSERT_TRUE(doc.error.has_value());
        EXPECT_EQ(doc.error->line, c.line);
        EXPECT_NE(doc.error->message.find(c.fragment), std::string::npos) << doc.error->message;
    }
}

TEST(Csv, WriteThenParseGivesTheSameFields) {
    // Includes an empty first field and blanks around a word, neither of which may be lost or
    // trimmed.
    const Records records = {{"key", "kor", "usa"},
                             {"n_a", "쉼표, 따옴표 \"인용\"", "line1\r\nline2"},
                             {"", "", "plain"},
                             {"lf\nonly",
                              "a\xE2\x98\x85"
                              "b",
                              " spaced "}};
    const std::string text = writeCsv(records);
    const CsvDocument doc = parseCsv(text);
    ASSERT_FALSE(doc.error.has_value());
    EXPECT_EQ(fieldsOf(doc), records);
}

}  // namespace
