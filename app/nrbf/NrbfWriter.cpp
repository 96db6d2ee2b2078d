/*
 * Serializes an object graph into one growing byte string in the MS-NRBF layout. The constructor
 * writes the stream header and library record, the caller writes the root record and its member
 * values, and finish runs the queued writes and closes the stream. Bytes come out in call order
 * and nothing checks the values against the layout, so the caller must keep to it. One counter
 * supplies the ids drawn for the library, texts and objects. Three tables remember the layouts,
 * texts and shared keys already seen, so that a repeat becomes an id instead of a second copy.
 */
#include "app/nrbf/NrbfWriter.h"

#include <cstring>

#include "app/nrbf/NrbfUtf8.h"

namespace {

// Shifting an unsigned copy gives little-endian bytes on any host: 300 becomes 2C 01 00 00, and -1
// becomes four FF bytes.
void appendInt32(std::string& out, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    const char bytes[4] = {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
                           static_cast<char>((u >> 16) & 0xFF), static_cast<char>((u >> 24) & 0xFF)};
    out.append(bytes, 4);
}

bool hasAdditionalInfo(NrbfBinaryType type) {
    return type == NrbfBinaryType::Primitive || type == NrbfBinaryType::SystemClass || type == NrbfBinaryType::Class ||
           type == NrbfBinaryType::PrimitiveArray;
}

}  // namespace

NrbfWriter::NrbfWriter(std::string_view libraryName) {
    out_.reserve(4096);
    byte(static_cast<std::uint8_t>(NrbfRecordType::SerializedStreamHeader));
    appendInt32(out_, rootId);
    appendInt32(out_, -1);  // header id, as the reference serializer writes it
    appendInt32(out_, 1);   // major version
    appendInt32(out_, 0);   // minor version
    // The counter starts at rootId, so the library gets id 2 and the next id drawn is 3, or -3 for
    // a value type.
    libraryId_ = newId();
    byte(static_cast<std::uint8_t>(NrbfRecordType::BinaryLibrary));
    appendInt32(out_, libraryId_);
    lengthPrefixed(libraryName);
}

// The prefix counts bytes, not characters, in groups of seven bits, lowest first, with the high
// bit set while more follow: 300 gives AC 02. An empty text still writes one zero byte. Repair
// comes before measuring because a replaced byte grows to three; its result is valid, so the
// recursion goes one level deep.
void NrbfWriter::lengthPrefixed(std::string_view text) {
    if (!nrbfIsValidUtf8(text)) {
        lengthPrefixed(nrbfRepairUtf8(text));
        return;
    }
    auto length = static_cast<std::uint32_t>(text.size());
    do {
        std::uint8_t group = length & 0x7F;
        length >>= 7;
        if (length != 0) group |= 0x80;
        byte(group);
    } while (length != 0);
    out_.append(text);
}

// Layouts are recognised by address, not content, so each must stay alive at the same address
// while the writer is used. An equal layout elsewhere would write its metadata again.
void NrbfWriter::classRecord(std::int32_t id, const NrbfClassLayout& layout) {
    for (const auto& [known, metadataId] : metadataIds_) {
        if (known == &layout) {
            byte(static_cast<std::uint8_t>(NrbfRecordType::ClassWithId));
            appendInt32(out_, id);
            appendInt32(out_, metadataId);
            return;
        }
    }
    // The first instance's own id doubles as the metadata id that later ClassWithId records name.
    metadataIds_.emplace_back(&layout, id);
    byte(static_cast<std::uint8_t>(layout.system ? NrbfRecordType::SystemClassWithMembersAndTypes
                                                 : NrbfRecordType::ClassWithMembersAndTypes));
    appendInt32(out_, id);
    lengthPrefixed(layout.name);
    appendInt32(out_, static_cast<std::int32_t>(layout.members.size()));
    // Names, type bytes and additional type details form three consecutive blocks, so the member
    // list is walked once for each and the loops can't be merged.
    for (const auto& member : layout.members) lengthPrefixed(member.name);
    for (const auto& member : layout.members) byte(static_cast<std::uint8_t>(member.type.binaryType));
    for (const auto& member : layout.members) {
        const auto& type = member.type;
        if (!hasAdditionalInfo(type.binaryType)) continue;
        switch (type.binaryType) {
            case NrbfBinaryType::Primitive:
            case NrbfBinaryType::PrimitiveArray: byte(static_cast<std::uint8_t>(type.primitive)); break;
            case NrbfBinaryType::SystemClass: lengthPrefixed(type.typeName); break;
            case NrbfBinaryType::Class:
                lengthPrefixed(type.typeName);
                appendInt32(out_, libraryId_);
                break;
            default: break;
        }
    }
    if (!layout.system) appendInt32(out_, libraryId_);
}

void NrbfWriter::int32(std::int32_t value) { appendInt32(out_, value); }

void NrbfWriter::boolean(bool value) { byte(value ? 1 : 0); }

// The table keeps a view rather than a copy, so the characters behind `text` must stay alive and
// unchanged until the last lookup.
void NrbfWriter::string(std::string_view text) {
    if (const auto found = stringIds_.find(text); found != stringIds_.end()) {
        reference(found->second);
        return;
    }
    const std::int32_t id = newId();
    stringIds_.emplace(text, id);
    byte(static_cast<std::uint8_t>(NrbfRecordType::BinaryObjectString));
    appendInt32(out_, id);
    lengthPrefixed(text);
}

void NrbfWriter::optionalString(const std::optional<std::string>& text) {
    if (text) {
        string(*text);
    } else {
        null();
    }
}

void NrbfWriter::primitiveTypedInt32(std::int32_t value) {
    byte(static_cast<std::uint8_t>(NrbfRecordType::MemberPrimitiveTyped));
    byte(static_cast<std::uint8_t>(NrbfPrimitiveType::Int32));
    appendInt32(out_, value);
}

void NrbfWriter::null() { byte(static_cast<std::uint8_t>(NrbfRecordType::ObjectNull)); }

void NrbfWriter::reference(std::int32_t id) {
    byte(static_cast<std::uint8_t>(NrbfRecordType::MemberReference));
    appendInt32(out_, id);
}

// Expects a count of at least 1. A single null takes one byte, 2 to 255 take two, and longer runs
// take five, since 256 would wrap to 0 in one byte.
void NrbfWriter::nullRun(std::int32_t count) {
    if (count == 1) {
        null();
    } else if (count <= 255) {
        byte(static_cast<std::uint8_t>(NrbfRecordType::ObjectNullMultiple256));
        byte(static_cast<std::uint8_t>(count));
    } else {
        byte(static_cast<std::uint8_t>(NrbfRecordType::ObjectNullMultiple));
        appendInt32(out_, count);
    }
}

// The written length counts nulls too. For null, null, "a", null it is 4, followed by a run of
// two, the text and a single null.
void NrbfWriter::stringArray(std::int32_t id, std::span<const std::optional<std::string>> items) {
    byte(static_cast<std::uint8_t>(NrbfRecordType::ArraySingleString));
    appendInt32(out_, id);
    appendInt32(out_, static_cast<std::int32_t>(items.size()));
    std::int32_t nulls = 0;
    for (const auto& item : items) {
        if (!item) {
            ++nulls;
            continue;
        }
        if (nulls > 0) nullRun(nulls);
        nulls = 0;
        string(*item);
    }
    // A run at the end has no text after it to trigger its writing.
    if (nulls > 0) nullRun(nulls);
}

void NrbfWriter::arrayHeader(std::int32_t id, std::int32_t length, const NrbfMemberType& elementType) {
    byte(static_cast<std::uint8_t>(NrbfRecordType::BinaryArray));
    appendInt32(out_, id);
    byte(static_cast<std::uint8_t>(NrbfArrayType::Single));
    appendInt32(out_, 1);  // rank
    appendInt32(out_, length);
    byte(static_cast<std::uint8_t>(elementType.binaryType));
    switch (elementType.binaryType) {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray: byte(static_cast<std::uint8_t>(elementType.primitive)); break;
        case NrbfBinaryType::SystemClass: lengthPrefixed(elementType.typeName); break;
        case NrbfBinaryType::Class:
            lengthPrefixed(elementType.typeName);
            appendInt32(out_, libraryId_);
            break;
        default: break;
    }
}

void NrbfWriter::defer(std::function<void()> write) { queue_.push_back(std::move(write)); }

// The id is recorded before `write` runs, so an object that reaches itself through its members
// gets the same id back and the cycle ends. The lambda holds its own copy of `write`, which may
// run long after this call.
std::int32_t NrbfWriter::shared(const void* key, const std::function<void(std::int32_t)>& write) {
    for (const auto& [known, id] : sharedIds_) {
        if (known == key) return id;
    }
    const std::int32_t id = newId();
    sharedIds_.emplace_back(key, id);
    defer([write, id] { write(id); });
    return id;
}

std::string NrbfWriter::finish() {
    // Writing a queued record may queue more; indices stay valid while the queue grows.
    while (queueHead_ < queue_.size()) {
        // Moved out before the call, because `write` may grow the queue and relocate its elements
        // while it is still running.
        auto write = std::move(queue_[queueHead_]);
        ++queueHead_;
        write();
    }
    byte(static_cast<std::uint8_t>(NrbfRecordType::MessageEnd));
    // The buffer is given away here, so finish is the last call on a writer.
    return std::move(out_);
}
