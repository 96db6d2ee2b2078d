// Writes one object graph as an MS-NRBF stream the way the reference serializer lays it out:
// the root first, every referenced object queued and written after the record that refers to
// it (first in, first out), value types inline with negative ids, a class's full metadata on
// its first instance and a ClassWithId record after that, equal texts written once.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/nrbf/NrbfClassLayout.h"

class NrbfWriter {
public:
    // Starts the stream: header with root id 1, then the record library `libraryName`.
    explicit NrbfWriter(std::string_view libraryName);

    static constexpr std::int32_t rootId = 1;

    std::int32_t newId() { return ++counter_; }
    // Ids of value types written inline are negative and never referred to.
    std::int32_t newValueTypeId() { return -(++counter_); }

    // Opens a class record; the caller then writes the member values in layout order.
    void classRecord(std::int32_t id, const NrbfClassLayout& layout);

    // Raw member values, for Primitive members.
    void int32(std::int32_t value);
    void boolean(bool value);

    // A String or Object member holding text: the text inline the first time, a reference after.
    void string(std::string_view text);
    void optionalString(const std::optional<std::string>& text);
    // A boxed Int32 in an Object or SystemClass member.
    void primitiveTypedInt32(std::int32_t value);
    void null();
    void reference(std::int32_t id);

    // A text array record, with runs of nulls compressed.
    void stringArray(std::int32_t id, std::span<const std::optional<std::string>> items);
    // Opens a one-dimensional array record; the caller then writes `length` elements.
    void arrayHeader(std::int32_t id, std::int32_t length, const NrbfMemberType& elementType);

    // Queues the writing of a referenced object's record.
    void defer(std::function<void()> write);
    // An object shared by the whole stream under `key` (the default comparers): the first call
    // gives it an id and queues `write(id)`, later calls only return the id.
    std::int32_t shared(const void* key, const std::function<void(std::int32_t)>& write);

    // Writes every queued record and the end marker; returns the stream.
    std::string finish();

private:
    void byte(std::uint8_t value) { out_.push_back(static_cast<char>(value)); }
    void lengthPrefixed(std::string_view text);
    void nullRun(std::int32_t count);

    std::string out_;
    std::int32_t counter_ = rootId;  // the root's id is taken before anything else
    std::int32_t libraryId_ = 0;
    std::vector<std::function<void()>> queue_;
    std::size_t queueHead_ = 0;
    std::vector<std::pair<const NrbfClassLayout*, std::int32_t>> metadataIds_;
    std::unordered_map<std::string_view, std::int32_t> stringIds_;
    std::vector<std::pair<const void*, std::int32_t>> sharedIds_;
};
