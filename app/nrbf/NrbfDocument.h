// A parsed MS-NRBF stream: every record with its members or elements, ids not yet followed.
// Texts are views into the input bytes, which must outlive the document. Made by nrbfParse,
// which has already checked the structure, so every reference here resolves.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "app/nrbf/NrbfFormat.h"
#include "app/nrbf/NrbfIdIndex.h"

struct NrbfValue {
    enum class Kind : std::uint8_t { Null, Primitive, Reference, Record };
    Kind kind = Kind::Null;
    NrbfPrimitiveType primitive = NrbfPrimitiveType::Null;  // for Primitive
    std::uint32_t target = 0;                               // Record: index into records; Reference: the object id
    std::uint64_t bits = 0;                                 // Primitive payload (little-endian value, zero-extended)
};

struct NrbfMemberInfo {
    std::string_view name;
    NrbfBinaryType binaryType = NrbfBinaryType::Object;
    NrbfPrimitiveType primitive = NrbfPrimitiveType::Null;
    std::string_view typeName;  // SystemClass and Class
};

struct NrbfClassInfo {
    std::string_view name;
    bool system = false;
    std::int32_t libraryId = 0;
    std::vector<NrbfMemberInfo> members;
};

// Kept small: a file holds hundreds of these.
struct NrbfRecord {
    enum class Kind : std::uint8_t { Class, String, Array };
    Kind kind = Kind::Class;
    NrbfBinaryType elementType = NrbfBinaryType::Object;  // Array
    std::int32_t id = 0;
    std::uint32_t classInfo = 0;   // Class: index into classInfos
    std::uint32_t firstValue = 0;  // Class members / Array elements, in values
    std::uint32_t valueCount = 0;
    std::string_view text;  // String
};

struct NrbfDocument {
    std::int32_t rootId = 0;
    std::vector<NrbfRecord> records;
    std::vector<NrbfClassInfo> classInfos;
    std::vector<NrbfValue> values;
    NrbfIdIndex idToRecord;  // positive ids only

    // The record of a positive id, or null.
    const NrbfRecord* find(std::int32_t id) const {
        if (id <= 0) return nullptr;
        const std::uint32_t* index = idToRecord.find(static_cast<std::uint32_t>(id));
        return index == nullptr ? nullptr : &records[*index];
    }

    const NrbfValue& value(const NrbfRecord& record, std::uint32_t i) const { return values[record.firstValue + i]; }
    const NrbfClassInfo& info(const NrbfRecord& record) const { return classInfos[record.classInfo]; }
};
