/*
 * Turns the bytes of an MS-NRBF stream into an NrbfDocument in one forward pass, throwing
 * NrbfError at the first breach of the format or of a limit. Control starts in run, which reads
 * the header and then one top-level record after another; objectRecord decodes each by its type
 * byte, and memberValue calls back into objectRecord for a record written inline. The methods
 * share a read position and the growing document, and pass indices rather than pointers because
 * its vectors move as they grow. Libraries and class metadata must be defined before they are
 * used, while object references may point forward and are checked last.
 */
#include "app/nrbf/NrbfReader.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_set>

#include "app/nrbf/NrbfError.h"
#include "app/nrbf/NrbfUtf8.h"

namespace {

// Code 4 has no enumerator, and 17 and 18 (Null and String) are refused although the enum names
// them: neither has a payload that primitive() could read.
bool isValidPrimitive(std::uint8_t code) { return code >= 1 && code <= 16 && code != 4; }

// Good for one parse: run moves the document out, and a failure leaves the position and depth
// wherever they were.
class Parser {
public:
    // Ids a writer numbers from 1 stay well below the byte count (each record takes several
    // bytes), so tables sized by it hold every id of such a file.
    explicit Parser(std::string_view in) : in_(in), classIds_(denseIdLimit(in)), valueTypeClassIds_(denseIdLimit(in)) {
        // A default-built index has a dense limit of 0, which would send every positive id to the
        // hash map, so it is replaced before the first record is inserted.
        doc_.idToRecord = NrbfIdIndex(denseIdLimit(in));
    }

    NrbfDocument run() {
        // Checked before anything is reserved, since the reservations below scale with the input
        // size.
        if (in_.size() > NrbfLimits::maxInputBytes) fail("file larger than any record");
        if (in_.empty()) fail("empty file");
        // About the density of the records the app writes: the tables rarely grow, and a decode
        // does not ask the allocator for several times the memory it uses.
        doc_.records.reserve(in_.size() / 40);
        doc_.values.reserve(in_.size() / 12);
        if (u8() != static_cast<std::uint8_t>(NrbfRecordType::SerializedStreamHeader)) {
            // Rewinds so that the message names byte 0, where the wrong code stands, and not the
            // byte after it.
            pos_ = 0;
            fail("not a record file (no stream header)");
        }
        doc_.rootId = i32();
        i32();  // header id: carries nothing
        const std::int32_t major = i32();
        const std::int32_t minor = i32();
        if (major != 1 || minor != 0) fail("unsupported format version");
        // Only 0 is refused here. A negative root id passes this test but is never indexed, so it
        // ends as "root object missing" after the loop.
        if (doc_.rootId == 0) fail("root id 0");

        for (;;) {
            // Gives a missing end marker its own message; without this test u8 would report a
            // plain "truncated".
            if (pos_ >= in_.size()) fail("truncated: no end marker");
            const std::uint8_t type = u8();
            if (type == static_cast<std::uint8_t>(NrbfRecordType::MessageEnd)) break;
            if (type == static_cast<std::uint8_t>(NrbfRecordType::BinaryLibrary)) {
                library();
                continue;
            }
            // Nulls, references and typed primitives have meaning only inside a member or element,
            // so at the top level they are refused.
            if (!isObjectRecord(type)) failRecordType(type);
            objectRecord(type);
        }
        if (pos_ != in_.size()) fail("bytes after the end marker");

        // Possible only once all records are read, because a reference may name an object that
        // comes later in the stream. These errors carry no byte position, as the reader already
        // stands at the end.
        for (const auto& value : doc_.values) {
            if (value.kind == NrbfValue::Kind::Reference && !doc_.idToRecord.contains(value.target)) {
                throw NrbfError("record file: unresolved reference to object " +
                                std::to_string(static_cast<std::int32_t>(value.target)));
            }
        }
        if (doc_.find(doc_.rootId) == nullptr) throw NrbfError("record file: root object missing");
        return std::move(doc_);
    }

private:
    static std::uint32_t denseIdLimit(std::string_view in) {
        // A 1000-byte input gets a limit of 500, and a 16 MiB one is capped at maxRecords
        // (1048576) instead of 8388608. Larger ids still work, through the hash map.
        return static_cast<std::uint32_t>(std::min<std::size_t>(in.size() / 2, NrbfLimits::maxRecords));
    }

    [[noreturn]] void fail(std::string_view what) const {
        throw NrbfError("record file: " + std::string(what) + " at byte " + std::to_string(pos_));
    }
    [[noreturn]] void failRecordType(std::uint8_t type) const {
        fail("unexpected record type " + std::to_string(type));
    }

    // Relies on pos_ never passing the end of the input; otherwise the unsigned subtraction would
    // wrap and the test would succeed. Comparing this way round also avoids overflow in pos_ +
    // count.
    void need(std::size_t count) const {
        if (in_.size() - pos_ < count) fail("truncated");
    }
    std::uint8_t u8() {
        need(1);
        return static_cast<std::uint8_t>(in_[pos_++]);
    }
    // Lowest byte first: 2C 01 00 00 gives 0x2C + (0x01 << 8) = 300. At most 8 bytes fit the
    // result.
    std::uint64_t little(std::size_t count) {
        need(count);
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < count; ++i) {
            value |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(in_[pos_ + i])) << (8 * i);
        }
        pos_ += count;
        return value;
    }
    std::int32_t i32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(little(4))); }

    // The length comes in groups of 7 bits, lowest first, with the top bit set while more follow:
    // AC 02 gives 0x2C + (2 << 7) = 300. The returned text is a view into the input, not a copy.
    std::string_view lengthPrefixed() {
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            const std::uint8_t group = u8();
            // Four groups fill 28 bits, so the fifth may add only 3 more, for a largest length of
            // 2^31 - 1. The test also refuses a fifth group with its continuation bit set, which
            // ends the loop after five bytes at the latest.
            if (i == 4 && group > 0x07) fail("string length out of range");
            length |= static_cast<std::uint32_t>(group & 0x7F) << (7 * i);
            if ((group & 0x80) == 0) break;
        }
        if (length > NrbfLimits::maxStringBytes) fail("string too long");
        need(length);
        const std::string_view text = in_.substr(pos_, length);
        if (!nrbfIsValidUtf8(text)) fail("string is not UTF-8");
        pos_ += length;
        return text;
    }

    // The two class forms that carry no member types (codes 2 and 3) are absent, so a stream using
    // them is refused both at the top level and inline.
    static bool isObjectRecord(std::uint8_t type) {
        switch (static_cast<NrbfRecordType>(type)) {
            case NrbfRecordType::ClassWithId:
            case NrbfRecordType::SystemClassWithMembersAndTypes:
            case NrbfRecordType::ClassWithMembersAndTypes:
            case NrbfRecordType::BinaryObjectString:
            case NrbfRecordType::BinaryArray:
            case NrbfRecordType::ArraySinglePrimitive:
            case NrbfRecordType::ArraySingleObject:
            case NrbfRecordType::ArraySingleString: return true;
            default: return false;
        }
    }

    // Which object records may stand in a member or element of this wire type.
    static bool allowedIn(NrbfBinaryType slot, std::uint8_t type) {
        const auto record = static_cast<NrbfRecordType>(type);
        const bool isClass = record == NrbfRecordType::ClassWithId ||
                             record == NrbfRecordType::ClassWithMembersAndTypes ||
                             record == NrbfRecordType::SystemClassWithMembersAndTypes;
        const bool isArray = record == NrbfRecordType::BinaryArray || record == NrbfRecordType::ArraySinglePrimitive ||
                             record == NrbfRecordType::ArraySingleObject || record == NrbfRecordType::ArraySingleString;
        switch (slot) {
            case NrbfBinaryType::String: return record == NrbfRecordType::BinaryObjectString;
            case NrbfBinaryType::Object: return isObjectRecord(type);
            case NrbfBinaryType::SystemClass:
            // A slot declared as a class also accepts a string record, but not an array.
            case NrbfBinaryType::Class: return isClass || record == NrbfRecordType::BinaryObjectString;
            case NrbfBinaryType::ObjectArray:
            case NrbfBinaryType::StringArray:
            case NrbfBinaryType::PrimitiveArray: return isArray;
            // A Primitive slot never gets this far, since memberValue reads its raw value without
            // a record type byte.
            default: return false;
        }
    }

    void library() {
        const std::int32_t id = i32();
        // The name is read to move past it and to check it, then dropped; only the id matters
        // later.
        lengthPrefixed();
        if (id == 0) fail("library id 0");
        if (!libraries_.insert(id).second) fail("library defined twice");
    }

    void requireLibrary(std::int32_t id) const {
        if (!libraries_.contains(id)) fail("library used before it is defined");
    }

    // Appends the record and returns its index, which stays valid when nested records make the
    // vector grow. Callers do this before parsing the contents, so a parent precedes its inline
    // children and a child reusing its id is caught.
    std::uint32_t newRecord(NrbfRecord::Kind kind, std::int32_t id) {
        if (id == 0) fail("object id 0");
        if (doc_.records.size() >= NrbfLimits::maxRecords) fail("too many records");
        const auto index = static_cast<std::uint32_t>(doc_.records.size());
        // Negative ids are left out of the index and may repeat; NrbfDocument::find cannot reach
        // such records, only a value of kind Record can.
        if (id > 0 && !doc_.idToRecord.insert(static_cast<std::uint32_t>(id), index)) fail("object id used twice");
        NrbfRecord record;
        record.kind = kind;
        record.id = id;
        doc_.records.push_back(record);
        return index;
    }

    // Claims one contiguous block, filled with Null values, before the contents are parsed. Nested
    // records claim theirs behind it, which keeps firstValue + i correct for the outer record. The
    // sign is tested first because a negative count would turn huge in the cast.
    std::uint32_t reserveValues(std::int64_t count) {
        if (count < 0 || doc_.values.size() + static_cast<std::size_t>(count) > NrbfLimits::maxValues) {
            fail("too many values");
        }
        const auto first = static_cast<std::uint32_t>(doc_.values.size());
        doc_.values.resize(doc_.values.size() + static_cast<std::size_t>(count));
        return first;
    }

    // Reads the extra data that follows a type code. Just four of the eight types have any: a
    // primitive code, a class name, or a class name and its library id; the others consume
    // nothing.
    NrbfMemberInfo typeInfo(NrbfBinaryType binaryType) {
        NrbfMemberInfo info;
        info.binaryType = binaryType;
        switch (binaryType) {
            case NrbfBinaryType::Primitive:
            case NrbfBinaryType::PrimitiveArray: {
                const std::uint8_t code = u8();
                if (!isValidPrimitive(code)) fail("bad primitive type");
                info.primitive = static_cast<NrbfPrimitiveType>(code);
                break;
            }
            case NrbfBinaryType::SystemClass: info.typeName = lengthPrefixed(); break;
            case NrbfBinaryType::Class:
                info.typeName = lengthPrefixed();
                requireLibrary(i32());
                break;
            default: break;
        }
        return info;
    }

    NrbfBinaryType binaryType() {
        const std::uint8_t code = u8();
        if (code > static_cast<std::uint8_t>(NrbfBinaryType::PrimitiveArray)) fail("bad member type");
        return static_cast<NrbfBinaryType>(code);
    }

    // Stores the raw bytes zero-extended, so the consumer must cast to the right width: an Int16
    // of -2 is kept as 0xFFFE, not as a negative 64-bit number.
    NrbfValue primitive(NrbfPrimitiveType type) {
        NrbfValue value;
        value.kind = NrbfValue::Kind::Primitive;
        value.primitive = type;
        switch (type) {
            case NrbfPrimitiveType::Boolean: {
                const std::uint8_t b = u8();
                if (b > 1) fail("boolean neither 0 nor 1");
                value.bits = b;
                break;
            }
            case NrbfPrimitiveType::Byte:
            case NrbfPrimitiveType::SByte: value.bits = little(1); break;
            case NrbfPrimitiveType::Int16:
            case NrbfPrimitiveType::UInt16: value.bits = little(2); break;
            case NrbfPrimitiveType::Int32:
            case NrbfPrimitiveType::UInt32:
            case NrbfPrimitiveType::Single: value.bits = little(4); break;
            case NrbfPrimitiveType::Int64:
            case NrbfPrimitiveType::UInt64:
            case NrbfPrimitiveType::Double:
            case NrbfPrimitiveType::TimeSpan:
            case NrbfPrimitiveType::DateTime: value.bits = little(8); break;
            case NrbfPrimitiveType::Char: {
                const std::uint8_t lead = static_cast<std::uint8_t>(in_.size() > pos_ ? in_[pos_] : 0);
                // The lead byte sets the length: 0x41 means one byte, 0xC3 two, 0xE2 three, 0xF0
                // four. The bytes are checked and skipped, and bits stays 0.
                const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
                need(length);
                if (!nrbfIsValidUtf8(in_.substr(pos_, length))) fail("char is not UTF-8");
                pos_ += length;
                break;
            }
            // Arrives as length-prefixed text, which is checked and skipped; bits stays 0.
            case NrbfPrimitiveType::Decimal: lengthPrefixed(); break;
            default: fail("bad primitive type");
        }
        return value;
    }

    // One member or array element of wire type `slot` (and `slotPrimitive` for a primitive).
    NrbfValue memberValue(NrbfBinaryType slot, NrbfPrimitiveType slotPrimitive) {
        if (slot == NrbfBinaryType::Primitive) return primitive(slotPrimitive);
        std::uint8_t type = u8();
        // Library definitions may stand directly before the record that needs them, even inside a
        // class or array, so they are taken in here and the slot still gets its own record.
        while (type == static_cast<std::uint8_t>(NrbfRecordType::BinaryLibrary)) {
            library();
            type = u8();
        }
        NrbfValue value;
        switch (static_cast<NrbfRecordType>(type)) {
            case NrbfRecordType::ObjectNull: return value;
            case NrbfRecordType::MemberReference: {
                const std::int32_t id = i32();
                // Only positive ids are indexed, so a reference to any other could never resolve.
                if (id <= 0) fail("reference to a non-positive id");
                value.kind = NrbfValue::Kind::Reference;
                value.target = static_cast<std::uint32_t>(id);
                return value;
            }
            case NrbfRecordType::MemberPrimitiveTyped: {
                // A primitive that brings its own type code fits only slots that do not fix a more
                // specific type.
                if (slot != NrbfBinaryType::Object && slot != NrbfBinaryType::SystemClass) { failRecordType(type); }
                const std::uint8_t code = u8();
                if (!isValidPrimitive(code)) fail("bad primitive type");
                return primitive(static_cast<NrbfPrimitiveType>(code));
            }
            default: break;
        }
        if (!allowedIn(slot, type)) failRecordType(type);
        // Guards the call stack, since each inline record recurses through objectRecord. Top-level
        // records run at depth 0, so 32 nested levels pass and the 33rd fails. A throw skips the
        // decrement, which is harmless because it ends the whole parse.
        if (++depth_ > NrbfLimits::maxDepth) fail("records nested too deeply");
        value.kind = NrbfValue::Kind::Record;
        value.target = objectRecord(type);
        --depth_;
        return value;
    }

    // Fills the block reserved by array(). The loop has no step of its own because a null run
    // advances by several elements at once.
    void elements(std::uint32_t first, std::int32_t length, const NrbfMemberInfo& slot) {
        for (std::int32_t i = 0; i < length;) {
            // Null runs are handled here and not in memberValue, as they cover several slots and
            // so make sense only in arrays; as a class member they are refused.
            if (slot.binaryType != NrbfBinaryType::Primitive) {
                need(1);
                const auto type = static_cast<NrbfRecordType>(in_[pos_]);
                if (type == NrbfRecordType::ObjectNullMultiple256 || type == NrbfRecordType::ObjectNullMultiple) {
                    ++pos_;
                    const std::int32_t run = type == NrbfRecordType::ObjectNullMultiple256 ? u8() : i32();
                    // With length 10 and i = 3, a run of 7 just fits and one of 8 fails. Comparing
                    // with length - i avoids overflowing i + run.
                    if (run <= 0 || run > length - i) fail("null run outside its array");
                    i += run;  // the reserved slots are already null
                    continue;
                }
            }
            const NrbfValue value = memberValue(slot.binaryType, slot.primitive);
            // Indexed only after the value is complete, because parsing it may have grown and
            // moved the values vector.
            doc_.values[first + static_cast<std::uint32_t>(i)] = value;
            ++i;
        }
    }

    std::int32_t arrayLength() {
        const std::int32_t length = i32();
        if (length < 0 || length > NrbfLimits::maxArrayLength) fail("array length out of range");
        return length;
    }

    // The record is looked up by index for each assignment and is finished before the first member
    // is parsed, since an inline member can move records, values and classInfos alike.
    void classMembers(std::uint32_t recordIndex, std::uint32_t infoIndex) {
        const auto count = static_cast<std::uint32_t>(doc_.classInfos[infoIndex].members.size());
        const std::uint32_t first = reserveValues(count);
        doc_.records[recordIndex].classInfo = infoIndex;
        doc_.records[recordIndex].firstValue = first;
        doc_.records[recordIndex].valueCount = count;
        for (std::uint32_t i = 0; i < count; ++i) {
            // Read before parsing the value, which may grow classInfos.
            const NrbfMemberInfo& slot = doc_.classInfos[infoIndex].members[i];
            const NrbfValue value = memberValue(slot.binaryType, slot.primitive);
            doc_.values[first + i] = value;
        }
    }

    std::uint32_t objectRecord(std::uint8_t type) {
        switch (static_cast<NrbfRecordType>(type)) {
            case NrbfRecordType::ClassWithId: {
                const std::int32_t id = i32();
                const std::int32_t metadataId = i32();
                const std::uint32_t* found = classMetadata(metadataId);
                if (found == nullptr) fail("class metadata id not defined before");
                // Copied out at once: the pointer leads into the index, and setClassMetadata below
                // may grow that table and leave it dangling.
                const std::uint32_t infoIndex = *found;
                const std::uint32_t index = newRecord(NrbfRecord::Kind::Class, id);
                // The record's own id becomes a name for the same metadata, so later records may
                // cite either one. It is set before the members are read, so an inline member of
                // the same class can already use it.
                setClassMetadata(id, infoIndex);
                classMembers(index, infoIndex);
                return index;
            }
            case NrbfRecordType::SystemClassWithMembersAndTypes:
            case NrbfRecordType::ClassWithMembersAndTypes: {
                const std::int32_t id = i32();
                NrbfClassInfo info;
                info.system = type == static_cast<std::uint8_t>(NrbfRecordType::SystemClassWithMembersAndTypes);
                info.name = lengthPrefixed();
                const std::int32_t count = i32();
                // Each name takes at least its length byte, so a count above the bytes left cannot
                // be genuine. The limit of 256 also keeps the indices within the fixed types
                // array.
                if (count < 0 || count > NrbfLimits::maxMemberCount ||
                    static_cast<std::size_t>(count) > in_.size() - pos_) {
                    fail("member count out of range");
                }
                info.members.resize(static_cast<std::size_t>(count));
                for (auto& member : info.members) member.name = lengthPrefixed();
                std::array<NrbfBinaryType, NrbfLimits::maxMemberCount> types;
                // All type codes come first and their extra data after them, so two passes are
                // needed: for an Int32 and a string the bytes are 00 01, then 08.
                for (std::size_t i = 0; i < info.members.size(); ++i) types[i] = binaryType();
                for (std::size_t i = 0; i < info.members.size(); ++i) {
                    // typeInfo returns a fresh object with an empty name, so the name read earlier
                    // is saved and put back.
                    const std::string_view name = info.members[i].name;
                    info.members[i] = typeInfo(types[i]);
                    info.members[i].name = name;
                }
                // A system class has no library id in the stream; reading one would swallow the
                // first bytes of its members.
                if (!info.system) {
                    info.libraryId = i32();
                    requireLibrary(info.libraryId);
                }
                const std::uint32_t index = newRecord(NrbfRecord::Kind::Class, id);
                const auto infoIndex = static_cast<std::uint32_t>(doc_.classInfos.size());
                // The layout is moved away here, so code below must reach it through infoIndex.
                doc_.classInfos.push_back(std::move(info));
                setClassMetadata(id, infoIndex);
                classMembers(index, infoIndex);
                return index;
            }
            case NrbfRecordType::BinaryObjectString: {
                const std::int32_t id = i32();
                const std::string_view text = lengthPrefixed();
                const std::uint32_t index = newRecord(NrbfRecord::Kind::String, id);
                doc_.records[index].text = text;
                return index;
            }
            case NrbfRecordType::BinaryArray: {
                const std::int32_t id = i32();
                // Stricter than the other array records, which refuse only id 0.
                if (id <= 0) fail("array id not positive");
                if (u8() != static_cast<std::uint8_t>(NrbfArrayType::Single)) fail("only single arrays are read");
                if (i32() != 1) fail("only arrays of rank 1 are read");
                const std::int32_t length = arrayLength();
                const NrbfMemberInfo element = typeInfo(binaryType());
                return array(id, length, element);
            }
            case NrbfRecordType::ArraySinglePrimitive: {
                const std::int32_t id = i32();
                const std::int32_t length = arrayLength();
                const std::uint8_t code = u8();
                if (!isValidPrimitive(code)) fail("bad primitive type");
                NrbfMemberInfo element;
                element.binaryType = NrbfBinaryType::Primitive;
                element.primitive = static_cast<NrbfPrimitiveType>(code);
                if (static_cast<std::size_t>(length) > in_.size() - pos_) fail("truncated");
                return array(id, length, element);
            }
            case NrbfRecordType::ArraySingleObject:
            case NrbfRecordType::ArraySingleString: {
                const std::int32_t id = i32();
                const std::int32_t length = arrayLength();
                NrbfMemberInfo element;
                element.binaryType = type == static_cast<std::uint8_t>(NrbfRecordType::ArraySingleString)
                                         ? NrbfBinaryType::String
                                         : NrbfBinaryType::Object;
                return array(id, length, element);
            }
            default: failRecordType(type);
        }
    }

    std::uint32_t array(std::int32_t id, std::int32_t length, const NrbfMemberInfo& element) {
        // Stops a tiny file from reserving a huge block. Other element types cannot be bounded
        // this way, since a null run of five bytes can cover the whole array; for them
        // maxArrayLength and maxValues are the bound.
        if (element.binaryType == NrbfBinaryType::Primitive && static_cast<std::size_t>(length) > in_.size() - pos_) {
            fail("truncated");  // every primitive takes at least one byte
        }
        const std::uint32_t index = newRecord(NrbfRecord::Kind::Array, id);
        const std::uint32_t first = reserveValues(length);
        doc_.records[index].elementType = element.binaryType;
        doc_.records[index].firstValue = first;
        doc_.records[index].valueCount = static_cast<std::uint32_t>(length);
        elements(first, length, element);
        return index;
    }

    // Class records of value types carry negative ids, which may repeat; the latest one counts.
    static std::uint32_t magnitude(std::int32_t id) {
        // Negated in 64 bits because -2147483648 has no positive int32 counterpart; it becomes
        // 2147483648 here, and -3 becomes 3.
        return static_cast<std::uint32_t>(id < 0 ? -static_cast<std::int64_t>(id) : id);
    }
    // The sign picks the table, so ids 3 and -3 keep separate metadata. Null means no class record
    // with that id has been read yet.
    const std::uint32_t* classMetadata(std::int32_t id) const {
        return id < 0 ? valueTypeClassIds_.find(magnitude(id)) : classIds_.find(magnitude(id));
    }
    // Overwrites on purpose for repeated negative ids; a repeated positive id has already been
    // refused by newRecord.
    void setClassMetadata(std::int32_t id, std::uint32_t infoIndex) {
        (id < 0 ? valueTypeClassIds_ : classIds_).assign(magnitude(id), infoIndex);
    }

    std::string_view in_;
    // Next byte to read; never beyond in_.size(), which need depends on.
    std::size_t pos_ = 0;
    // Number of inline records currently open around the one being read.
    int depth_ = 0;
    NrbfDocument doc_;
    // Every class record id -> its metadata, positive and negative ids apart.
    NrbfIdIndex classIds_;
    NrbfIdIndex valueTypeClassIds_;
    // Ids defined so far; a second definition of the same id is an error.
    std::unordered_set<std::int32_t> libraries_;
};

}  // namespace

// Yields either a complete document or an exception, never a partly filled result.
NrbfDocument nrbfParse(std::string_view bytes) { return Parser(bytes).run(); }
