/*
 * Builds the one table of class names and member layouts that both halves of the record codec work
 * from: the encoder writes by the layouts, and the decoder compares names and member counts with
 * them. The constructor first sets the names and then composes the layouts out of them, with
 * dictionary names nested inside each other where a value is itself a dictionary. The result is
 * created on first use and shared from then on. Only the layout of a progress is made per record,
 * because its member types depend on which values are set.
 */
#include "app/state/NrbfRecordSchema.h"

namespace {

constexpr std::string_view kNamespace = "VKBusiness.";
constexpr std::string_view kCoreLibrary = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
constexpr std::string_view kGeneric = "System.Collections.Generic.";

std::string coreQualified(std::string_view type) { return std::string(type) + ", " + std::string(kCoreLibrary); }

// Fills in all parts of one dictionary type. The qualified names go into the generic argument
// list, while the member types describe the same key and value as fields of a pair. The comparer
// is kept by address, so it must live as long as `d`, and its name must be set before the call.
void makeDictionary(NrbfDictionarySchema& d, const std::string& keyQualified, const std::string& valueQualified,
                    const NrbfMemberType& keyType, const NrbfMemberType& valueType, const NrbfClassLayout& comparer) {
    // For a text-to-integer map this gives "[[System.String, mscorlib, ...],[System.Int32,
    // mscorlib, ...]]", which the dictionary and its pair type both append to their names.
    const std::string arguments = "[[" + keyQualified + "],[" + valueQualified + "]]";
    d.name = std::string(kGeneric) + "Dictionary`2" + arguments;
    d.pairName = std::string(kGeneric) + "KeyValuePair`2" + arguments;
    d.pairArrayName = d.pairName + "[]";
    d.comparer = &comparer;
    d.layout = {d.name,
                true,
                {{"Version", NrbfMemberType::primitiveOf(NrbfPrimitiveType::Int32)},
                 {"Comparer", NrbfMemberType::systemClass(comparer.name)},
                 {"HashSize", NrbfMemberType::primitiveOf(NrbfPrimitiveType::Int32)},
                 {"KeyValuePairs", NrbfMemberType::systemClass(d.pairArrayName)}}};
    d.pairLayout = {d.pairName, true, {{"key", keyType}, {"value", valueType}}};
    d.pairElement = NrbfMemberType::systemClass(d.pairName);
    // Stored ready-made, so that the decoder has to normalize only the name found in a file.
    d.normalizedName = nrbfNormalizeTypeName(d.name);
    d.normalizedPairName = nrbfNormalizeTypeName(d.pairName);
}

NrbfClassLayout enumLayout(const std::string& name) {
    // The single member name is the one Decoder::boxedInt32() insists on.
    return {name, false, {{"value__", NrbfMemberType::primitiveOf(NrbfPrimitiveType::Int32)}}};
}

// Has to run before addLayouts(), which copies these names and the library name into layouts and
// generic arguments.
void addNames(NrbfRecordSchema& s) {
    s.library = "VKBusiness.Records, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    const auto name = [](std::string_view type) { return std::string(kNamespace) + std::string(type); };
    s.authName = name("Auth");
    s.appMetaName = name("AppMeta");
    s.progressName = name("Progress");
    s.stickerName = name("Sticker");
    s.contentName = name("Sticker+Content");
    s.networkStatusName = name("NetworkStatus");
    s.langCodeName = name("LANGCODE");
    s.characterName = name("CHARACTER");
    s.categoryName = name("CATEGORY");
    s.int32Name = "System.Int32";
    // The type name for an optional integer without a value; progressLayout() chooses between this
    // and int32Name.
    s.nullableInt32Name = "System.Nullable`1[[" + coreQualified("System.Int32") + "]]";
}

void addLayouts(NrbfRecordSchema& s) {
    const auto userQualified = [&](const std::string& type) { return type + ", " + s.library; };
    const auto i32 = NrbfMemberType::primitiveOf(NrbfPrimitiveType::Int32);
    const auto boolean = NrbfMemberType::primitiveOf(NrbfPrimitiveType::Boolean);
    const auto text = NrbfMemberType::string();

    s.networkStatus = enumLayout(s.networkStatusName);
    s.langCode = enumLayout(s.langCodeName);
    s.character = enumLayout(s.characterName);
    s.category = enumLayout(s.categoryName);

    const std::string stringQ = coreQualified("System.String");
    const std::string intQ = coreQualified("System.Int32");
    const std::string objectQ = coreQualified("System.Object");
    s.stringComparerName = std::string(kGeneric) + "GenericEqualityComparer`1[[" + stringQ + "]]";
    s.intComparerName = std::string(kGeneric) + "GenericEqualityComparer`1[[" + intQ + "]]";
    s.categoryComparerName = std::string(kGeneric) + "EnumEqualityComparer`1[[" + userQualified(s.categoryName) + "]]";
    // The comparers have no members, so their records consist of a class description alone.
    s.stringComparer = {s.stringComparerName, true, {}};
    s.intComparer = {s.intComparerName, true, {}};
    s.categoryComparer = {s.categoryComparerName, true, {}};

    makeDictionary(s.stringInt, stringQ, intQ, text, i32, s.stringComparer);
    makeDictionary(s.intString, intQ, stringQ, i32, text, s.intComparer);
    // Values are typed as object because totalSticker mixes texts with arrays of slots.
    makeDictionary(s.stringObject, stringQ, objectQ, text, NrbfMemberType::object(), s.stringComparer);
    makeDictionary(s.intContent, intQ, userQualified(s.contentName), i32, NrbfMemberType::userClass(s.contentName),
                   s.intComparer);
    // Must come after intContent, whose full name becomes the value argument here. In the other
    // order an empty name would be built into this type.
    makeDictionary(s.categoryContents, userQualified(s.categoryName), coreQualified(s.intContent.name),
                   NrbfMemberType::userClass(s.categoryName), NrbfMemberType::systemClass(s.intContent.name),
                   s.categoryComparer);

    // This order is the order in the file, and Encoder::auth() writes its values by it without
    // naming them. A member added here needs a matching write there and a matching entry in the
    // decoder's name list.
    s.auth = {s.authName,
              false,
              {{"type", NrbfMemberType::userClass(s.networkStatusName)},
               {"cred", text},
               {"socialId", text},
               {"userId", text},
               {"nickname", text},
               {"profileImage", text},
               {"level", i32},
               {"langCode", NrbfMemberType::userClass(s.langCodeName)},
               {"character", NrbfMemberType::userClass(s.characterName)}}};
    s.appMeta = {s.appMetaName,
                 false,
                 {{"isBgmPlay", boolean},
                  {"isAlarmOn", boolean},
                  {"isAlarmDaily", boolean},
                  {"isAlarmWeekendSkip", boolean},
                  {"idxTimeAMPM", i32},
                  {"idxTimeHour", i32},
                  {"idxTimeMinute", i32},
                  {"timeAMPM", i32},
                  {"timeHour", i32},
                  {"timeMinute", i32},
                  {"isNovice", boolean}}};
    // The dictionary types are named by what makeDictionary() has set above, so these layouts have
    // to follow it.
    s.sticker = {s.stickerName,
                 false,
                 {{"_count", i32},
                  {"totalSticker", NrbfMemberType::systemClass(s.stringObject.name)},
                  {"Contents", NrbfMemberType::systemClass(s.categoryContents.name)},
                  {"_scenarioIdx", NrbfMemberType::systemClass(s.stringInt.name)}}};
    s.content = {s.contentName,
                 false,
                 {{"scenario", NrbfMemberType::stringArray()},
                  {"word", text},
                  {"grammar", text},
                  {"exercise", text},
                  {"assessment", text}}};
}

}  // namespace

NrbfRecordSchema::NrbfRecordSchema() {
    addNames(*this);
    addLayouts(*this);
}

const NrbfRecordSchema& NrbfRecordSchema::get() {
    // Initialized once, on first use, even if several threads ask for it together. Layouts,
    // comparers and names are referred to by address elsewhere, so callers should use this object
    // and not a copy.
    static const NrbfRecordSchema schema;
    return schema;
}

NrbfClassLayout NrbfRecordSchema::progressLayout(unsigned setMask) const {
    static constexpr std::string_view optionalNames[6] = {"Menu",           "Category", "Chapter", "HistoryCategory",
                                                          "HistoryChapter", "Location"};
    NrbfClassLayout layout{progressName, false, {}};
    for (unsigned i = 0; i < 6; ++i) {
        // Bit i tells whether optional i holds a value. With a mask of 33, Menu and Location are
        // typed System.Int32 and the four between them as the nullable type. The encoder must
        // build the mask from the same values it then writes.
        const bool set = (setMask >> i) & 1u;
        layout.members.push_back({optionalNames[i], NrbfMemberType::systemClass(set ? int32Name : nullableInt32Name)});
    }
    layout.members.push_back({"SynthesisList", NrbfMemberType::systemClass(stringInt.name)});
    layout.members.push_back({"Stickers", NrbfMemberType::userClass(stickerName)});
    layout.members.push_back({"Overview", NrbfMemberType::systemClass(intString.name)});
    return layout;
}

std::string nrbfNormalizeTypeName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size();) {
        bool skipped = false;
        if (name[i] != ',') {
            out.push_back(name[i++]);
            continue;
        }
        for (std::string_view part :
             {std::string_view(", Version="), std::string_view(", Culture="), std::string_view(", PublicKeyToken=")}) {
            if (name.compare(i, part.size(), part) == 0) {
                // Skips the label and then its value up to the next comma or closing bracket. That
                // character is left in place: a comma may begin the next part to remove, and a
                // bracket belongs to the result.
                i += part.size();
                while (i < name.size() && name[i] != ',' && name[i] != ']') ++i;
                skipped = true;
                break;
            }
        }
        // A comma that begins none of the three parts is kept, such as the one before the assembly
        // name or the one between two generic arguments.
        if (!skipped) out.push_back(name[i++]);
    }
    return out;
}
