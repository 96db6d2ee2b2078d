/*
 * Checks how the text of a driver script becomes commands, one line at a time. Each line given to
 * parseScriptLine must end as a blank line, as a command with its words, or as an error message,
 * and the tests take these outcomes in turn from tables of inputs. The line number passed in
 * matters twice: it is carried into the command, and it decides whether a byte order mark is
 * dropped. Key names are tested on their own, through parseScriptKey and back through
 * scriptKeyName. The tests share no state, so they can run in any order.
 */
#include "app/driver/ScriptParser.h"
#include "app/driver/ScriptValues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One expected word after the command name, with its quotes and escapes already taken off. The
// flag keeps apart words whose text is equal: the unquoted 2 and the quoted "2" after choose both
// give the text 2, but the choose error further down distinguishes an option index from a quoted
// option text.
struct Arg {
    std::string text;
    bool quoted;
};

// The command's own name is kept out of args, so a bare dump expects an empty list.
struct ValidCase {
    std::string line;
    std::string name;
    std::vector<Arg> args;
};

// A # at the start hides the whole line even with no space after it, as in "#tap X". A lone "\r"
// is what an empty line of a CRLF file leaves once it is split at the newline, so it has to count
// as blank too.
TEST(ScriptParser, BlankAndCommentLinesAreSkipped) {
    for (const char* line : {"", "   ", "\t", "# a comment", "   # indented comment", "#tap X", "\r"}) {
        ScriptLine parsed = parseScriptLine(line, 3);
        EXPECT_TRUE(parsed.isBlank()) << "line: [" << line << "] error: " << parsed.error;
    }
}

TEST(ScriptParser, ValidLinesGiveTheirWords) {
    // The rows with # belong together: it starts a comment only at the beginning of a word, so
    // Canvas/Btn#1 stays whole, and inside quotes it is plain text, as in "a # b". Escapes are
    // doubled here by C++: the script itself holds back\\slash in quotes, which gives back\slash
    // with one backslash. An empty pair of quotes is still a word, so type "" has one argument,
    // not none.
    const std::vector<ValidCase> cases{
        {"tap Canvas/Wrap/BtnOk", "tap", {{"Canvas/Wrap/BtnOk", false}}},
        {"tap /BtnOk", "tap", {{"/BtnOk", false}}},
        {"tap-text \"시작하기\"", "tap-text", {{"시작하기", true}}},
        {"tap-text 시작", "tap-text", {{"시작", false}}},
        {"tap-text \"비즈니스 한국어 배우기\"", "tap-text", {{"비즈니스 한국어 배우기", true}}},
        {"tap-text \"Say \\\"hi\\\"\"", "tap-text", {{"Say \"hi\"", true}}},
        {"tap-text \"back\\\\slash\"", "tap-text", {{"back\\slash", true}}},
        {"tap-text \"a # b\"", "tap-text", {{"a # b", true}}},
        {"tap Canvas/Btn   # trailing comment", "tap", {{"Canvas/Btn", false}}},
        {"tap Canvas/Btn#1", "tap", {{"Canvas/Btn#1", false}}},
        {"\ttap\tCanvas/Btn\t", "tap", {{"Canvas/Btn", false}}},
        {"tap Canvas/Btn\r", "tap", {{"Canvas/Btn", false}}},
        {"type \"\"", "type", {{"", true}}},
        {"type \"홍길동\"", "type", {{"홍길동", true}}},
        {"expect-text Canvas/Title \"Business Korean\"",
         "expect-text",
         {{"Canvas/Title", false}, {"Business Korean", true}}},
        {"choose Canvas/Lang 2", "choose", {{"Canvas/Lang", false}, {"2", false}}},
        {"choose Canvas/Lang \"2\"", "choose", {{"Canvas/Lang", false}, {"2", true}}},
        {"choose Canvas/Lang \"English\"", "choose", {{"Canvas/Lang", false}, {"English", true}}},
        {"drag Canvas/List 0 -300", "drag", {{"Canvas/List", false}, {"0", false}, {"-300", false}}},
        {"drag Canvas/List 10.5 20 0.25",
         "drag",
         {{"Canvas/List", false}, {"10.5", false}, {"20", false}, {"0.25", false}}},
        {"wait 0.5", "wait", {{"0.5", false}}},
        {"wait 0", "wait", {{"0", false}}},
        {"frames 10", "frames", {{"10", false}}},
        {"expect-active Canvas/Dialog false", "expect-active", {{"Canvas/Dialog", false}, {"false", false}}},
        {"expect-scene 0", "expect-scene", {{"0", false}}},
        {"expect-scene Start", "expect-scene", {{"Start", false}}},
        {"expect-exists /Window(Clone)", "expect-exists", {{"/Window(Clone)", false}}},
        {"expect-missing Canvas/Dialog", "expect-missing", {{"Canvas/Dialog", false}}},
        {"dump", "dump", {}},
        {"dump Canvas", "dump", {{"Canvas", false}}},
        {"screenshot \"out dir/shot.png\"", "screenshot", {{"out dir/shot.png", true}}},
        {"focus lost", "focus", {{"lost", false}}},
        {"focus gained", "focus", {{"gained", false}}},
        {"key KeypadEnter", "key", {{"KeypadEnter", false}}},
        {"key Backspace", "key", {{"Backspace", false}}},
        {"set-time \"2024-02-29 09:30\"", "set-time", {{"2024-02-29 09:30", true}}},
        {"set-time \"2000-12-31 23:59:59\"", "set-time", {{"2000-12-31 23:59:59", true}}},
        {"back", "back", {}},
        {"quit", "quit", {}},
    };
    for (const auto& c : cases) {
        ScriptLine parsed = parseScriptLine(c.line, 7);
        // This has to be an ASSERT, because the lines below dereference the command. A failing row
        // therefore ends the test and leaves the later rows unchecked.
        ASSERT_TRUE(parsed.command) << "line: " << c.line << " error: " << parsed.error;
        EXPECT_EQ(parsed.command->line, 7);
        EXPECT_EQ(parsed.command->name, c.name) << c.line;
        // The counts must agree before the loop indexes both lists with the same k.
        ASSERT_EQ(parsed.command->args.size(), c.args.size()) << c.line;
        for (std::size_t k = 0; k < c.args.size(); ++k) {
            EXPECT_EQ(parsed.command->args[k].text, c.args[k].text) << c.line;
            EXPECT_EQ(parsed.command->args[k].quoted, c.args[k].quoted) << c.line;
        }
    }
}

TEST(ScriptParser, ByteOrderMarkIsDroppedOnTheFirstLineOnly) {
    // The literal is split after \xBF because a hex escape takes in every hex digit that follows,
    // and the b, a and c of "back" are hex digits.
    ScriptLine first = parseScriptLine(
        "\xEF\xBB\xBF"
        "back",
        1);
    ASSERT_TRUE(first.command) << first.error;
    EXPECT_EQ(first.command->name, "back");

    ScriptLine later = parseScriptLine(
        "\xEF\xBB\xBF"
        "back",
        2);
    EXPECT_FALSE(later.command);
    EXPECT_NE(later.error.find("unknown command"), std::string::npos) << later.error;
}

// An empty commandName means the row does not check the reported name. It does not claim that the
// report leaves the name empty.
struct ErrorCase {
    std::string line;
    std::string commandName;    // what the report names as the command
    std::string errorFragment;  // a part of the message the user must see
};

TEST(ScriptParser, BadLinesSayWhatIsWrong) {
    // The unquoted set-time row shows that words are counted before their form is judged: the
    // space splits 2024-01-01 10:00 into two arguments, so the arity message comes and not the
    // date one. Dates are checked against the calendar: 2023-02-29 is refused here while the leap
    // day 2024-02-29 passes in the valid table. In the key rows a repeated modifier, a missing key
    // after the plus and a lower-case name are all refused.
    const std::vector<ErrorCase> cases{
        // quoting
        {"tap-text \"unterminated", "", "unterminated quote"},
        {"tap-text \"a\"b", "", "closing quote must be followed"},
        {"tap a\"b\"", "", "quote inside a word"},
        {"tap-text \"tab\\t\"", "", "unknown escape"},
        {"tap-text \"\xff\xfe\"", "", "not valid UTF-8"},
        {"tap-text \"\xed\xa0\x80\"", "", "not valid UTF-8"},  // a surrogate
        {"tap-text \"\xc0\xaf\"", "", "not valid UTF-8"},      // overlong '/'
        {"tap-text \"\xea\xb0\"", "", "not valid UTF-8"},      // cut-off 가
        // unknown commands
        {"tpa Canvas/Btn", "tpa", "unknown command \"tpa\""},
        {"Tap Canvas/Btn", "Tap", "unknown command \"Tap\""},
        {"\"tap\"x", "", "closing quote"},
        // arity
        {"tap", "tap", "tap takes 1 argument, got 0 (usage: tap PATH)"},
        {"tap A B", "tap", "tap takes 1 argument, got 2"},
        {"back now", "back", "back takes 0 arguments, got 1"},
        {"quit 0", "quit", "quit takes 0 arguments, got 1"},
        {"expect-text Canvas/Title", "expect-text", "expect-text takes 2 arguments, got 1"},
        {"drag Canvas/List 10", "drag", "drag takes 3 to 4 arguments, got 2"},
        {"drag Canvas/List 1 2 3 4", "drag", "drag takes 3 to 4 arguments, got 5"},
        {"dump A B", "dump", "dump takes 0 to 1 argument"},
        {"set-time 2024-01-01 10:00", "set-time", "set-time takes 1 argument, got 2"},
        // argument forms
        {"wait abc", "wait", "\"abc\" is not a number of seconds"},
        {"wait -1", "wait", "not a number of seconds"},
        {"wait nan", "wait", "not a number of seconds"},
        {"wait 1s", "wait", "not a number of seconds"},
        {"frames 1.5", "frames", "not a whole number"},
        {"frames -2", "frames", "not a whole number"},
        {"drag Canvas/List ten 0", "drag", "\"ten\" is not a number"},
        {"drag Canvas/List 0 0 -1", "drag", "not a number of seconds"},
        {"key Hyper", "key", "unknown key \"Hyper\""},
        {"key Ctrl+Q+", "key", "unknown key"},
        {"key Esc", "key", "unknown key \"Esc\""},
        {"key return", "key", "unknown key"},
        {"key Ctrl+", "key", "unknown key"},
        {"key Hyper+F", "key", "unknown key"},
        {"key Ctrl+Ctrl+F", "key", "unknown key"},
        {"key shift+Tab", "key", "unknown key"},
        {"expect-active Canvas/Dialog maybe", "expect-active", "is not true or false"},
        {"focus away", "focus", "is not lost or gained"},
        {"set-time \"2024-02-30 10:00\"", "set-time", "is not a date-time"},
        {"set-time \"2023-02-29 10:00\"", "set-time", "is not a date-time"},
        {"set-time \"2024-13-01 10:00\"", "set-time", "is not a date-time"},
        {"set-time \"2024-01-01 24:00\"", "set-time", "is not a date-time"},
        {"set-time \"2024-01-01 10:60\"", "set-time", "is not a date-time"},
        {"set-time \"2024-01-01 10:00:60\"", "set-time", "is not a date-time"},
        {"set-time \"2024-1-01 10:00\"", "set-time", "is not a date-time"},
        {"set-time \"2024-01-01T10:00\"", "set-time", "is not a date-time"},
        {"choose Canvas/Lang two", "choose", "neither an option index nor a quoted option text"},
        {"choose Canvas/Lang -1", "choose", "neither an option index"},
        {"tap \"\"", "tap", "must name a node"},
        {"tap /", "tap", "must name a node"},
        {"tap Canvas//Btn", "tap", "empty name"},
        {"tap Canvas/", "tap", "empty name"},
        {"screenshot \"\"", "screenshot", "file name is empty"},
        {"expect-scene \"\"", "expect-scene", "scene name is empty"},
    };
    for (const auto& c : cases) {
        ScriptLine parsed = parseScriptLine(c.line, 12);
        EXPECT_FALSE(parsed.command) << c.line;
        // A bad line must not look blank, or a caller that skips blank lines would pass over the
        // mistake in silence.
        EXPECT_FALSE(parsed.isBlank()) << c.line;
        // Only a fragment is searched for, so the rest of a message may be reworded without
        // touching the table.
        EXPECT_NE(parsed.error.find(c.errorFragment), std::string::npos)
            << "line: " << c.line << "\nerror: " << parsed.error;
        if (!c.commandName.empty()) { EXPECT_EQ(parsed.commandName, c.commandName) << c.line; }
    }
}

TEST(ScriptParser, UnknownCommandListsTheKnownOnes) {
    // The input contains none of the names looked for below, so a match can't come from the
    // message quoting the line back.
    ScriptLine parsed = parseScriptLine("click Canvas/Btn", 1);
    for (const char* known : {"tap", "tap-text", "expect-scene", "screenshot", "set-time", "quit"})
        EXPECT_NE(parsed.error.find(known), std::string::npos) << parsed.error;
}

}  // namespace

// The name that comes back has one fixed form, whatever the input looked like. Shift+Ctrl+F and
// Ctrl+Shift+F name the same chord and Ctrl is reported first, while "?" is read as the Slash key
// with Shift and comes back as Shift+Slash.
TEST(ScriptParser, KeyNamesTakeModifiersAndComeBackAsWritten) {
    // The modifiers are bits joined with |, so the order in which they were typed is gone after
    // parsing.
    struct Case {
        const char* text;
        engine::Key key;
        std::uint8_t modifiers;
        const char* name;  // as the report gives it
    } cases[] = {
        {"Tab", engine::Key::Tab, engine::ModNone, "Tab"},
        {"Shift+Tab", engine::Key::Tab, engine::ModShift, "Shift+Tab"},
        {"Ctrl+F", engine::Key::F, engine::ModCtrl, "Ctrl+F"},
        {"Shift+Ctrl+F", engine::Key::F, engine::ModCtrl | engine::ModShift, "Ctrl+Shift+F"},
        {"Escape", engine::Key::Escape, engine::ModNone, "Escape"},
        {"Back", engine::Key::Back, engine::ModNone, "Back"},
        {"Space", engine::Key::Space, engine::ModNone, "Space"},
        {"1", engine::Key::Digit1, engine::ModNone, "1"},
        {"4", engine::Key::Digit4, engine::ModNone, "4"},
        {"?", engine::Key::Slash, engine::ModShift, "Shift+Slash"},
        {"F1", engine::Key::F1, engine::ModNone, "F1"},
        {"Down", engine::Key::Down, engine::ModNone, "Down"},
    };
    for (const auto& c : cases) {
        // Adds the input text to every failure in this round, which is why the checks below carry
        // no message of their own.
        SCOPED_TRACE(c.text);
        auto parsed = parseScriptKey(c.text);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->key, c.key);
        EXPECT_EQ(parsed->modifiers, c.modifiers);
        EXPECT_EQ(scriptKeyName(*parsed), c.name);
    }
}
