// The metadata of one class as a record file carries it: its name, whether it lives in the
// runtime's core library, and its members with their wire types.
#pragma once

#include <string_view>
#include <vector>

#include "app/nrbf/NrbfFormat.h"

struct NrbfMemberType {
    NrbfBinaryType binaryType = NrbfBinaryType::Object;
    // For Primitive and PrimitiveArray.
    NrbfPrimitiveType primitive = NrbfPrimitiveType::Int32;
    // For SystemClass and Class; a Class always lives in the record library.
    std::string_view typeName = {};

    static NrbfMemberType primitiveOf(NrbfPrimitiveType type) { return {NrbfBinaryType::Primitive, type}; }
    static NrbfMemberType string() { return {NrbfBinaryType::String}; }
    static NrbfMemberType object() { return {NrbfBinaryType::Object}; }
    static NrbfMemberType stringArray() { return {NrbfBinaryType::StringArray}; }
    static NrbfMemberType systemClass(std::string_view name) {
        return {NrbfBinaryType::SystemClass, NrbfPrimitiveType::Int32, name};
    }
    static NrbfMemberType userClass(std::string_view name) {
        return {NrbfBinaryType::Class, NrbfPrimitiveType::Int32, name};
    }
};

struct NrbfMember {
    std::string_view name;
    NrbfMemberType type;
};

struct NrbfClassLayout {
    std::string_view name;
    // A core-library type: written as SystemClassWithMembersAndTypes, without a library id.
    bool system = false;
    std::vector<NrbfMember> members;
};
