// The record codec: every record shape comes back equal, the bytes are MS-NRBF as laid out by
// hand, and no input, however broken, gets past the decoder's checks or crashes it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/nrbf/NrbfError.h"
#include "app/state/NrbfRecordCodec.h"
#include "tests/app/state/RecordSamples.h"

namespace {

// ---- round trips -------------------------------------------------------------------------

template <class T>
T roundTrip(const T& record) {
    // T must be named for the decoder, since a byte string says nothing of its type at compile
    // time; the encoder deduces it from the record.
    return nrbfDecode<T>(nrbfEncode(record));
}

TEST(NrbfRecordCodec, AuthRoundTrips) {
    Auth onlyMarker;
    onlyMarker.type = NetworkStatus::logout;
    Auth emptyTexts;
    emptyTexts.cred = "";
    emptyTexts.userId = "";
    emptyTexts.nickname = "";
    Auth repeated;  // equal texts are written once and referred to after
    repeated.cred = repeated.socialId = repeated.userId = repeated.nickname = "offline";
    Auth unknownEnums;  // values outside the members survive as integers
    unknownEnums.langCode = static_cast<LANGCODE>(42);
    unknownEnums.character = static_cast<CHARACTER>(-1);
    for (const Auth& a : {Auth{}, samples::koreanIdentity(), onlyMarker, emptyTexts, repeated, unknownEnums}) {
        EXPECT_EQ(roundTrip(a), a);
    }
}

TEST(NrbfRecordCodec, AppMetaRoundTrips) {
    for (const AppMeta& m : {AppMeta{}, samples::changedSettings()}) EXPECT_EQ(roundTrip(m), m);
}

TEST(NrbfRecordCodec, ProgressShapesRoundTrip) {
    struct Case {
        const char* name;
        Progress progress;
    };
    std::vector<Case> cases;
    cases.push_back({"new record: all optionals null, no maps but Overview", Progress{}});
    cases.push_back({"new learner", Progress::NewLearner()});
    {
        Progress p;
        p.SynthesisList.emplace();
        // A new Progress already holds Overview entries, so without this line the case would not
        // cover an empty Overview.
        p.Overview.clear();
        p.Stickers.emplace();
        cases.push_back({"empty maps and an empty sticker book", p});
    }
    {
        Progress p;
        p.Category = 0;
        p.Chapter = -1;
        p.Location = 2147483647;
        // Spelled this way because 2147483648 does not fit an int, so the smallest int cannot be
        // written as one negated literal.
        p.HistoryChapter = -2147483647 - 1;
        cases.push_back({"some optionals set, extreme values", p});
    }
    {
        Progress p;
        p.Stickers.emplace();
        // Called for the entry it leaves in the book. Chapter 7 keeps null slots while chapter 8
        // gets eight empty texts, and the codec must not turn one into the other.
        p.Stickers->GetContent(3, 7);  // eight null slots
        p.Stickers->GetContent(3, 8).scenario.fill("");
        p.Stickers->GetTotalSticker(3, 7);
        cases.push_back({"all-null and all-empty scenario slots", p});
    }
    {
        Progress p;
        p.Stickers.emplace();
        // The text and number pairs are set directly, so the index can hold an empty key and a
        // number such as -1.
        p.Stickers->_scenarioIdx = {{"가나다", 99}, {"", -1}};
        // A value in totalSticker is either a slot array or a plain text; one of each checks that
        // the decoder restores the right alternative.
        p.Stickers->totalSticker = {{"SCENARIO", Sticker::ScenarioSlots{}}, {"점수", "한국어 ✓"}};
        p.Overview = {{-5, ""}, {7, "한국_어"}};
        cases.push_back({"Korean keys and texts, unusual numbers", p});
    }
    cases.push_back({"every chapter of every category", samples::fullProgress()});
    for (const Case& c : cases) { EXPECT_EQ(roundTrip(c.progress), c.progress) << c.name; }
}

TEST(NrbfRecordCodec, TextsThatAreNotUtf8AreRepairedNotLost) {
    Auth a;
    // The length is passed explicitly. The single stray byte FF comes back as one U+FFFD, the
    // three bytes EF BF BD. Since the decoder refuses text that is not UTF-8, the replacement has
    // to be made while encoding.
    a.nickname = std::string("ab\xFF", 3);
    EXPECT_EQ(roundTrip(a).nickname, "ab\xEF\xBF\xBD");
}

// ---- byte layout -------------------------------------------------------------------------

// Builds an expected stream from its parts, little-endian, as the format describes them.
class Bytes {
public:
    Bytes& u8(std::uint8_t b) {
        out_.push_back(static_cast<char>(b));
        return *this;
    }
    Bytes& i32(std::int32_t v) {
        // The cast to unsigned comes first so that a negative value shifts as its plain bit
        // pattern: -3 is FFFFFFFD and goes out as FD FF FF FF.
        for (int i = 0; i < 4; ++i) u8(static_cast<std::uint8_t>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
        return *this;
    }
    Bytes& lps(std::string_view text) {  // lengths below 128 take one byte
        // The length prefix holds seven bits per byte, and a set high bit announces another byte.
        // The count is in bytes, not characters: "민수" has length 6. A text of 128 bytes or more
        // would need a longer prefix than this helper writes.
        EXPECT_LT(text.size(), 128u);
        u8(static_cast<std::uint8_t>(text.size()));
        out_.append(text);
        return *this;
    }
    const std::string& str() const { return out_; }

private:
    std::string out_;
};

constexpr std::string_view kLibrary = "VKBusiness.Records, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

Bytes streamStart() {
    Bytes b;
    // The header takes 17 bytes: the tag, then four int32 fields. The root id is fixed at 1, so
    // the first class written after this start must use id 1 to be the root.
    b.u8(0x00).i32(1).i32(-1).i32(1).i32(0);  // header: root 1, header id -1, version 1.0
    b.u8(0x0C).i32(2).lps(kLibrary);          // the record library, id 2
    return b;
}

void enumBox(Bytes& b, std::int32_t id, std::string_view name, std::int32_t value) {
    // A boxed enum is a class record with one member, value__, of primitive type Int32 (00, then
    // 08). The library id 2 is fixed, so that library must be defined earlier in the stream. The
    // value follows the class description directly.
    b.u8(0x05).i32(id).lps(name).i32(1).lps("value__").u8(0x00).u8(0x08).i32(2).i32(value);
}

TEST(NrbfRecordCodec, AppMetaBytesAreTheHandMadeStream) {
    Bytes b = streamStart();
    b.u8(0x05).i32(1).lps("VKBusiness.AppMeta").i32(11);
    for (auto name : {"isBgmPlay", "isAlarmOn", "isAlarmDaily", "isAlarmWeekendSkip", "idxTimeAMPM", "idxTimeHour",
                      "idxTimeMinute", "timeAMPM", "timeHour", "timeMinute", "isNovice"}) {
        b.lps(name);
    }
    for (int i = 0; i < 11; ++i) b.u8(0x00);  // all primitives
    // Primitive type codes, one per member in the order of the names: 1 is Boolean, 8 is Int32.
    for (auto type : {1, 1, 1, 1, 8, 8, 8, 8, 8, 8, 1}) b.u8(static_cast<std::uint8_t>(type));
    b.i32(2);  // library of the class
    // The defaults of AppMeta in member order, booleans as one byte and integers as four:
    // isBgmPlay and isNovice are true, both hours are 9, the rest is zero. Changing a default in
    // AppMeta breaks this expectation even if the codec stays the same.
    b.u8(1).u8(0).u8(0).u8(0).i32(0).i32(9).i32(0).i32(0).i32(9).i32(0).u8(1);
    b.u8(0x0B);
    EXPECT_EQ(nrbfEncode(AppMeta{}), b.str());
}

TEST(NrbfRecordCodec, AuthBytesAreTheHandMadeStream) {
    Auth a;
    a.cred = "offline";
    a.userId = "offline";  // the same text again: a reference to the first
    a.nickname = "민수";
    a.langCode = LANGCODE::ENG;
    a.character = CHARACTER::kujo;

    Bytes b = streamStart();
    b.u8(0x05).i32(1).lps("VKBusiness.Auth").i32(9);
    for (auto name :
         {"type", "cred", "socialId", "userId", "nickname", "profileImage", "level", "langCode", "character"}) {
        b.lps(name);
    }
    // Kinds of member: 4 is a class from a library, 1 a string, 0 a primitive. The extra
    // information below follows the same order and exists only for the classes (name and library
    // id) and the primitive (its type code); strings have none.
    for (auto type : {4, 1, 1, 1, 1, 1, 0, 4, 4}) b.u8(static_cast<std::uint8_t>(type));
    b.lps("VKBusiness.NetworkStatus")
        .i32(2)
        .u8(0x08)
        .lps("VKBusiness.LANGCODE")
        .i32(2)
        .lps("VKBusiness.CHARACTER")
        .i32(2);
    b.i32(2);
    // Ids come from one running counter, negated for the enum boxes. After root 1 and library 2
    // come -3 for type, 4 for cred, 5 for nickname, then -6 and -7. Nulls and references use up no
    // id, so socialId, userId and profileImage leave no gap.
    enumBox(b, -3, "VKBusiness.NetworkStatus", 0);  // value types: inline, negative ids
    b.u8(0x06).i32(4).lps("offline");               // cred
    b.u8(0x0A);                                     // socialId
    b.u8(0x09).i32(4);                              // userId: the same text
    b.u8(0x06).i32(5).lps("민수");                  // nickname
    b.u8(0x0A);                                     // profileImage
    b.i32(0);                                       // level
    enumBox(b, -6, "VKBusiness.LANGCODE", 1);
    enumBox(b, -7, "VKBusiness.CHARACTER", 1);
    b.u8(0x0B);
    EXPECT_EQ(nrbfEncode(a), b.str());
    // The expected stream is also decoded, so the decoder is checked against bytes that did not
    // come from the encoder.
    EXPECT_EQ(nrbfDecode<Auth>(b.str()), a);
}

TEST(NrbfRecordCodec, ProgressUsesTheGenericDictionaryLayout) {
    Progress p = samples::fullProgress();
    p.Menu.reset();  // a null optional carries the nullable type's name
    const std::string bytes = nrbfEncode(p);
    // Adjacent literals join: the first three lines form a single part, the full name of the
    // dictionary from text to integer. Several later parts stop before the version and so match
    // only the start of a type name.
    for (std::string_view part :
         {"System.Collections.Generic.Dictionary`2[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
          "PublicKeyToken=b77a5c561934e089],[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
          "PublicKeyToken=b77a5c561934e089]]",
          "System.Collections.Generic.KeyValuePair`2[[VKBusiness.CATEGORY, VKBusiness.Records",
          "System.Collections.Generic.EnumEqualityComparer`1[[VKBusiness.CATEGORY, VKBusiness.Records",
          "System.Nullable`1[[System.Int32, mscorlib", "System.Int32", "KeyValuePairs", "HashSize",
          "VKBusiness.Sticker+Content", "Images/Common/sticker3"}) {
        EXPECT_NE(bytes.find(part), std::string::npos) << part;
    }
    // Equal texts are written once; so is each default comparer's record (its name followed by
    // a member count of 0), shared by the dictionaries with its key type.
    EXPECT_EQ(bytes.find("Images/Common/word"), bytes.rfind("Images/Common/word"));
    const auto occurrences = [&](const std::string& part) {
        std::size_t count = 0;
        // The search resumes one byte after each hit, so overlapping matches would be counted too.
        for (auto at = bytes.find(part); at != std::string::npos; at = bytes.find(part, at + 1)) ++count;
        return count;
    };
    // The zero bytes of the member count belong to the searched text; without them, a mention of
    // the same name as a member's type could be counted as a second record. They are appended as a
    // sized string because a literal would end at its first zero.
    const std::string comparerRecord =
        std::string(
            "GenericEqualityComparer`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
            "PublicKeyToken=b77a5c561934e089]]") +
        std::string(4, '\0');
    EXPECT_EQ(occurrences(comparerRecord), 1u);
}

// ---- broken input ------------------------------------------------------------------------

template <class T>
void expectRejected(const std::string& bytes, const std::string& what) {
    // An exception of another type fails the check just as a successful decode does.
    EXPECT_THROW(nrbfDecode<T>(bytes), NrbfError) << what;
}

TEST(NrbfRecordCodec, EveryTruncationIsAnError) {
    const std::string full = nrbfEncode(samples::fullProgress());
    // The length stops one short of the full size, so the last prefix lacks nothing but the end
    // marker. Each shorter one cuts somewhere inside the header, a record or a text.
    for (std::size_t length = 0; length < full.size(); ++length) {
        expectRejected<Progress>(full.substr(0, length), "first " + std::to_string(length) + " bytes");
    }
    const std::string auth = nrbfEncode(samples::koreanIdentity());
    for (std::size_t length = 0; length < auth.size(); ++length) expectRejected<Auth>(auth.substr(0, length), "auth");
}

TEST(NrbfRecordCodec, FlippedBytesDecodeOrFailCleanly) {
    const std::string full = nrbfEncode(samples::fullProgress());
    // Every third byte is tried with three masks: the lowest bit, the highest bit and all bits. A
    // flip inside a text or number can still leave a valid stream, so success is accepted; an
    // exception other than NrbfError escapes the catch and fails the test.
    for (std::size_t i = 0; i < full.size(); i += 3) {
        for (std::uint8_t mask : {0x01, 0x80, 0xFF}) {
            std::string bytes = full;
            // For the end marker 0B the three masks give 0A, 8B and F4.
            bytes[i] = static_cast<char>(bytes[i] ^ mask);
            try {
                (void)nrbfDecode<Progress>(bytes);
            } catch (const NrbfError&) {}
        }
    }
}

TEST(NrbfRecordCodec, ForeignAndMalformedStreamsAreRejected) {
    const std::string good = nrbfEncode(AppMeta{});
    // Overwrites as many bytes as it is given, so the stream keeps its length and later offsets
    // stay valid. Replacements containing zero bytes are passed as sized strings.
    const auto patched = [&](std::size_t at, std::string_view with) {
        std::string bytes = good;
        bytes.replace(at, with.size(), with);
        return bytes;
    };
    // The last byte is the end marker 0B; the one before it is the boolean isNovice.
    const std::size_t lastByte = good.size() - 1;
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Offsets used below: root id at 1, header id at 5, major version at 9, and the library record
    // at 17. That record is 5 bytes of tag and id, 1 length byte and the 73 bytes of kLibrary, 79
    // in all, and is inserted a second time in the last case.
    const std::vector<Case> cases = {
        {"empty file", ""},
        {"text file", "Auth=offline\n"},
        {"PNG picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
        {"version 2", patched(9, std::string("\x02", 1))},
        {"root id 0", patched(1, std::string(4, '\0'))},
        {"root id never defined", patched(1, std::string("\x07\0\0\0", 4))},
        {"no end marker", good.substr(0, lastByte)},
        {"bytes after the end", good + "x"},
        {"boolean 2", patched(lastByte - 1, std::string("\x02", 1))},
        {"unknown record type at the top", good.substr(0, lastByte) + std::string("\x15", 1) + "\x0B"},
        {"null run at the top", good.substr(0, lastByte) + std::string("\x0D\x02\x0B", 3)},
        {"library defined twice", good.substr(0, 17) + good.substr(17, 5 + 1 + kLibrary.size()) + good.substr(17)},
    };
    for (const Case& c : cases) expectRejected<AppMeta>(c.bytes, c.name);
}

TEST(NrbfRecordCodec, HostileCountsIdsAndReferencesAreRejected) {
    Bytes base = streamStart();
    const auto withRoot = [&](const std::function<void(Bytes&)>& body) {
        Bytes b = base;
        body(b);
        return b.str();
    };
    // A one-member class whose member is Object-typed, so that any record may stand in it.
    const auto holder = [](Bytes& b, std::int32_t id) {
        // Stops just before the member's value, so the caller must append a record for it. Code 02
        // (Object) takes no extra information; the final 2 is the library id.
        b.u8(0x05).i32(id).lps("VKBusiness.Auth").i32(1).lps("type").u8(0x02).i32(2);
    };
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"unresolved reference", withRoot([&](Bytes& b) {
             holder(b, 1);
             b.u8(0x09).i32(77).u8(0x0B);
         })},
        {"reference to a negative id", withRoot([&](Bytes& b) {
             holder(b, 1);
             b.u8(0x09).i32(-3).u8(0x0B);
         })},
        {"object id used twice", withRoot([&](Bytes& b) {
             holder(b, 1);
             // The string claims id 1, which the holder around it already has.
             b.u8(0x06).i32(1).lps("x").u8(0x0B);
         })},
        {"negative member count",
         withRoot([&](Bytes& b) { b.u8(0x05).i32(1).lps("VKBusiness.Auth").i32(-1).u8(0x0B); })},
        {"member count beyond the input",
         withRoot([&](Bytes& b) { b.u8(0x05).i32(1).lps("VKBusiness.Auth").i32(200).u8(0x0B); })},
        {"huge array length", withRoot([&](Bytes& b) {
             holder(b, 1);
             // The array announces 2147483647 elements and supplies none, so the length has to be
             // checked before memory is set aside for it.
             b.u8(0x11).i32(3).i32(0x7FFFFFFF).u8(0x0B);
         })},
        {"null run longer than its array", withRoot([&](Bytes& b) {
             holder(b, 1);
             // A run of three nulls for an array of two elements.
             b.u8(0x11).i32(3).i32(2).u8(0x0D).u8(3).u8(0x0B);
         })},
        {"string length past the end", withRoot([&](Bytes& b) {
             holder(b, 1);
             // FF FF 03 decodes to 127 + 127 * 128 + 3 * 16384 = 65535, while a single byte is
             // left in the stream.
             b.u8(0x06).i32(3).u8(0xFF).u8(0xFF).u8(0x03).u8(0x0B);
         })},
        {"six-byte string length", withRoot([&](Bytes& b) {
             holder(b, 1);
             // At seven bits a byte, five bytes already hold 35 bits, more than an int32 length
             // needs; a fifth byte that still asks for another is malformed.
             b.u8(0x06).i32(3).u8(0x80).u8(0x80).u8(0x80).u8(0x80).u8(0x80).u8(0x00).u8(0x0B);
         })},
        {"string that is not UTF-8", withRoot([&](Bytes& b) {
             holder(b, 1);
             // C0 80 has the shape of a two-byte sequence but is an overlong form of U+0000, which
             // UTF-8 forbids.
             b.u8(0x06).i32(3).u8(2).u8(0xC0).u8(0x80).u8(0x0B);
         })},
        {"class metadata id never defined", withRoot([&](Bytes& b) {
             holder(b, 1);
             // Record 01 gives only its own id and the id of an object whose class description it
             // reuses; no object 99 exists.
             b.u8(0x01).i32(3).i32(99).u8(0x0B);
         })},
        {"library used before it is defined",
         [] {
             // The header is written by hand because streamStart would already define library 2.
             Bytes b;
             b.u8(0x00).i32(1).i32(-1).i32(1).i32(0);
             b.u8(0x05).i32(1).lps("VKBusiness.AppMeta").i32(0).i32(2).u8(0x0B);
             return b.str();
         }()},
        {"records nested too deeply", withRoot([&](Bytes& b) {
             // Each holder is the member value of the one before it, with ids 1 to 40, and the
             // null closes the innermost.
             for (int depth = 0; depth < 40; ++depth) holder(b, depth + 1);
             b.u8(0x0A).u8(0x0B);
         })},
    };
    for (const Case& c : cases) expectRejected<Auth>(c.bytes, c.name);
}

// Other writers may number objects anywhere in the int32 range and list members in any order;
// the decoder looks ids up in a table sized for this app's own numbering and locates members
// once per class, so both must still come out right.
TEST(NrbfRecordCodec, FarOutIdsAndReorderedMembersDecode) {
    constexpr std::int32_t kRoot = 1500000000;
    constexpr std::int32_t kCred = 2147483647;
    constexpr std::int32_t kNickname = 1000000007;
    // The smallest int32 has no positive counterpart, so the decoder cannot find this box by
    // negating its id.
    constexpr std::int32_t kLangBox = -2147483647 - 1;
    Bytes b;
    b.u8(0x00).i32(kRoot).i32(-1).i32(1).i32(0);
    b.u8(0x0C).i32(2).lps(kLibrary);
    b.u8(0x05).i32(kRoot).lps("VKBusiness.Auth").i32(9);
    // The exact reverse of the order the encoder writes; the type codes, the extra information and
    // the values below must follow this same order.
    for (auto name :
         {"character", "langCode", "level", "profileImage", "nickname", "userId", "socialId", "cred", "type"}) {
        b.lps(name);
    }
    for (auto type : {4, 4, 0, 1, 1, 1, 1, 1, 4}) b.u8(static_cast<std::uint8_t>(type));
    b.lps("VKBusiness.CHARACTER")
        .i32(2)
        .lps("VKBusiness.LANGCODE")
        .i32(2)
        .u8(0x08)
        .lps("VKBusiness.NetworkStatus")
        .i32(2);
    b.i32(2);
    enumBox(b, -1900000000, "VKBusiness.CHARACTER", 1);
    enumBox(b, kLangBox, "VKBusiness.LANGCODE", 3);
    b.i32(42);                             // level
    b.u8(0x0A);                            // profileImage
    b.u8(0x09).i32(kNickname);             // nickname: defined further on
    b.u8(0x09).i32(kCred);                 // userId: the same text as cred, written after it
    b.u8(0x06).i32(3).lps("sid");          // socialId
    b.u8(0x06).i32(kCred).lps("offline");  // cred
    enumBox(b, -5, "VKBusiness.NetworkStatus", 1);
    // This string stands after the root object as a record of its own, so the nickname reference
    // can be resolved only once the records behind the root have been read.
    b.u8(0x06).i32(kNickname).lps("민수");
    // An unreferenced box that reuses the metadata of the far-out negative id.
    b.u8(0x01).i32(-1700000000).i32(kLangBox).i32(4);
    b.u8(0x0B);

    Auth expected;
    expected.type = NetworkStatus::online;
    expected.cred = "offline";
    expected.socialId = "sid";
    expected.userId = "offline";
    expected.nickname = "민수";
    expected.level = 42;
    expected.langCode = static_cast<LANGCODE>(3);
    expected.character = static_cast<CHARACTER>(1);
    EXPECT_EQ(nrbfDecode<Auth>(b.str()), expected);
}

TEST(NrbfRecordCodec, SchemaMismatchesAreRejected) {
    // A well-formed stream of the right class whose member has the wrong type.
    Bytes b = streamStart();
    b.u8(0x05).i32(1).lps("VKBusiness.AppMeta").i32(11);
    for (auto name : {"isBgmPlay", "isAlarmOn", "isAlarmDaily", "isAlarmWeekendSkip", "idxTimeAMPM", "idxTimeHour",
                      "idxTimeMinute", "timeAMPM", "timeHour", "timeMinute", "isNovice"}) {
        b.lps(name);
    }
    for (int i = 0; i < 11; ++i) b.u8(0x00);
    for (int i = 0; i < 11; ++i) b.u8(0x08);  // every member an integer: booleans mismatch
    b.i32(2);
    // The values are four bytes each, as their declared types say, so the stream stays readable
    // and the mismatch lies in the types alone.
    for (int i = 0; i < 11; ++i) b.i32(1);
    b.u8(0x0B);
    EXPECT_THROW(nrbfDecode<AppMeta>(b.str()), NrbfError);

    // A Progress whose scenario array has a wrong length: the sticker book must have eight slots.
    Progress p;
    p.Stickers.emplace();
    // Creates one chapter entry whose eight slots are all null, which the encoder writes as a
    // single null run.
    p.Stickers->GetContent(1, 1);
    std::string bytes = nrbfEncode(p);
    // The scenario array is the last record: 11, id, length, null run of 8 (0D 08), end (0B).
    const std::size_t array = bytes.size() - 12;
    // Tag 1, id 4, length 4, null run 2 and end marker 1 make the 12 bytes. If the encoder ever
    // puts another record last, the test stops here instead of patching an unrelated byte.
    ASSERT_EQ(bytes[array], '\x11');
    // Skips the tag and the four id bytes to reach the lowest byte of the length; the other three
    // are zero.
    bytes[array + 5] = 7;  // length 8 -> 7, and the null run of 8 now overflows it
    EXPECT_THROW(nrbfDecode<Progress>(bytes), NrbfError);
}

TEST(NrbfRecordCodec, AnotherRecordKindIsReportedAsSuch) {
    // These streams are intact, only of another record type, and must be told apart from damaged
    // ones by the exception's type.
    EXPECT_THROW(nrbfDecode<Progress>(nrbfEncode(Auth{})), NrbfRecordKindError);
    EXPECT_THROW(nrbfDecode<Auth>(nrbfEncode(AppMeta{})), NrbfRecordKindError);
    EXPECT_THROW(nrbfDecode<AppMeta>(nrbfEncode(Progress{})), NrbfRecordKindError);
}

}  // namespace
