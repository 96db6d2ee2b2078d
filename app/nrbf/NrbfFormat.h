// The codes of the MS-NRBF binary object-graph format that the record files use, and the limits
// the reader holds any input to.
#pragma once

#include <cstddef>
#include <cstdint>

enum class NrbfRecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

enum class NrbfBinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class NrbfPrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

enum class NrbfArrayType : std::uint8_t { Single = 0 };

// Limits far above any record the app writes, low enough that no input can exhaust memory or
// the stack.
struct NrbfLimits {
    static constexpr std::size_t maxInputBytes = 16u << 20;
    static constexpr std::size_t maxStringBytes = 1u << 20;
    static constexpr std::int32_t maxMemberCount = 256;
    static constexpr std::int32_t maxArrayLength = 1 << 20;
    static constexpr std::size_t maxRecords = 1u << 20;
    static constexpr std::size_t maxValues = 1u << 21;  // members and array elements in all
    static constexpr int maxDepth = 32;                 // nested inline records
};
