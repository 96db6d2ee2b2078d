// How the learner's records appear in their files: the type names, the record library, and the
// class layouts of the records, their enumerations, and the generic dictionaries (with their
// comparers and key/value pair types) that hold their maps. Shared by the encoder and decoder.
#pragma once

#include <string>
#include <string_view>

#include "app/nrbf/NrbfClassLayout.h"

struct NrbfDictionarySchema {
    std::string name;            // Dictionary`2[[K],[V]]
    std::string pairName;        // KeyValuePair`2[[K],[V]]
    std::string pairArrayName;   // KeyValuePair`2[[K],[V]][]
    NrbfClassLayout layout;      // Version, Comparer, HashSize, KeyValuePairs
    NrbfClassLayout pairLayout;  // key, value
    NrbfMemberType pairElement;  // element type of the pairs array
    const NrbfClassLayout* comparer = nullptr;
    // Names without version, culture and key token, for comparing with what a file holds.
    std::string normalizedName;
    std::string normalizedPairName;
};

// Layouts hold views of the names beside them, so the one schema is built in place and never copied.
struct NrbfRecordSchema {
    static const NrbfRecordSchema& get();

    NrbfRecordSchema(const NrbfRecordSchema&) = delete;
    NrbfRecordSchema& operator=(const NrbfRecordSchema&) = delete;

    std::string library;
    std::string authName, appMetaName, progressName, stickerName, contentName;
    std::string networkStatusName, langCodeName, characterName, categoryName;
    // Member type names of an optional 32-bit integer: with a value, and null.
    std::string int32Name, nullableInt32Name;
    std::string stringComparerName, intComparerName, categoryComparerName;

    NrbfClassLayout auth, appMeta, sticker, content;
    NrbfClassLayout networkStatus, langCode, character, category;  // enum boxes: value__
    NrbfClassLayout stringComparer, intComparer, categoryComparer;

    NrbfDictionarySchema stringInt;         // SynthesisList, _scenarioIdx
    NrbfDictionarySchema intString;         // Overview
    NrbfDictionarySchema stringObject;      // totalSticker
    NrbfDictionarySchema intContent;        // one category's chapters
    NrbfDictionarySchema categoryContents;  // Contents

    // The progress record's layout depends on which optional integers are set (their member
    // type is the runtime type of the value); bit i of `setMask` stands for member i.
    NrbfClassLayout progressLayout(unsigned setMask) const;

private:
    NrbfRecordSchema();
};

// `name` without the ", Version=", ", Culture=" and ", PublicKeyToken=" parts of assembly names.
std::string nrbfNormalizeTypeName(std::string_view name);
