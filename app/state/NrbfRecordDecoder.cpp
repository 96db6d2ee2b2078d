// The reading half of the record codec: maps a parsed stream onto the records, checking every
// class, member and value against what the record holds. Only texts, text arrays and the
// default comparers may be shared in a stream; everything else is a tree.
#include <cstdint>
#include <string>
#include <vector>

#include "app/state/NrbfError.h"
#include "app/state/NrbfReader.h"
#include "app/state/NrbfRecordCodec.h"
#include "app/state/NrbfRecordSchema.h"

namespace {

[[noreturn]] void fail(const std::string& what) { throw NrbfError("record file: " + what); }

class Decoder {
public:
    explicit Decoder(std::string_view bytes)
        : s_(NrbfRecordSchema::get()), d_(nrbfParse(bytes)), used_(d_.records.size(), 0),
          infoMatch_(d_.classInfos.size(), nullptr) {}

    // The root class record, after checking that it is the record kind `expected`.
    const NrbfRecord& root(const std::string& expected) {
        const NrbfRecord& r = d_.records[d_.idToRecord.at(d_.rootId)];
        if (r.kind != NrbfRecord::Kind::Class) fail("root is not a record");
        const std::string_view name = d_.info(r).name;
        if (name != expected) {
            for (const std::string* other : {&s_.authName, &s_.appMetaName, &s_.progressName}) {
                if (name == *other) {
                    throw NrbfRecordKindError("record file holds a " + std::string(name) + ", not a " + expected);
                }
            }
            fail("root is no record of this app: " + std::string(name));
        }
        used_[&r - d_.records.data()] = 1;
        return r;
    }

    Auth auth(const NrbfRecord& r) {
        expectMembers(r, s_.auth.members.size());
        Auth a;
        a.type = static_cast<NetworkStatus>(enumValue(member(r, 0, "type"), s_.networkStatusName));
        a.cred = optionalString(member(r, 1, "cred"));
        a.socialId = optionalString(member(r, 2, "socialId"));
        a.userId = optionalString(member(r, 3, "userId"));
        a.nickname = optionalString(member(r, 4, "nickname"));
        a.profileImage = optionalString(member(r, 5, "profileImage"));
        a.level = int32(member(r, 6, "level"));
        a.langCode = static_cast<LANGCODE>(enumValue(member(r, 7, "langCode"), s_.langCodeName));
        a.character = static_cast<CHARACTER>(enumValue(member(r, 8, "character"), s_.characterName));
        return a;
    }

    AppMeta appMeta(const NrbfRecord& r) {
        expectMembers(r, s_.appMeta.members.size());
        AppMeta m;
        m.isBgmPlay = boolean(member(r, 0, "isBgmPlay"));
        m.isAlarmOn = boolean(member(r, 1, "isAlarmOn"));
        m.isAlarmDaily = boolean(member(r, 2, "isAlarmDaily"));
        m.isAlarmWeekendSkip = boolean(member(r, 3, "isAlarmWeekendSkip"));
        m.idxTimeAMPM = int32(member(r, 4, "idxTimeAMPM"));
        m.idxTimeHour = int32(member(r, 5, "idxTimeHour"));
        m.idxTimeMinute = int32(member(r, 6, "idxTimeMinute"));
        m.timeAMPM = int32(member(r, 7, "timeAMPM"));
        m.timeHour = int32(member(r, 8, "timeHour"));
        m.timeMinute = int32(member(r, 9, "timeMinute"));
        m.isNovice = boolean(member(r, 10, "isNovice"));
        return m;
    }

    Progress progress(const NrbfRecord& r) {
        expectMembers(r, 9);
        Progress p;
        p.Menu = optionalInt32(member(r, 0, "Menu"));
        p.Category = optionalInt32(member(r, 1, "Category"));
        p.Chapter = optionalInt32(member(r, 2, "Chapter"));
        p.HistoryCategory = optionalInt32(member(r, 3, "HistoryCategory"));
        p.HistoryChapter = optionalInt32(member(r, 4, "HistoryChapter"));
        p.Location = optionalInt32(member(r, 5, "Location"));
        if (const NrbfValue& v = member(r, 6, "SynthesisList"); v.kind != NrbfValue::Kind::Null) {
            p.SynthesisList.emplace();
            stringIntMap(v, *p.SynthesisList);
        }
        if (const NrbfValue& v = member(r, 7, "Stickers"); v.kind != NrbfValue::Kind::Null) {
            p.Stickers = sticker(v);
        }
        const NrbfValue& overview = member(r, 8, "Overview");
        if (overview.kind == NrbfValue::Kind::Null) fail("Overview is null");
        p.Overview.clear();
        dictionary(overview, s_.intString, [&](const NrbfValue& key, const NrbfValue& value) {
            const std::optional<std::string> text = optionalString(value);
            if (!text) fail("null value in Overview");
            if (!p.Overview.emplace(int32(key), *text).second) fail("duplicate key in Overview");
        });
        return p;
    }

private:
    // ---- objects -------------------------------------------------------------------------

    // The record a non-null value stands for, inline or referred to.
    const NrbfRecord& target(const NrbfValue& v) {
        switch (v.kind) {
        case NrbfValue::Kind::Record:
            return d_.records[v.target];
        case NrbfValue::Kind::Reference:
            return d_.records[d_.idToRecord.at(static_cast<std::int32_t>(v.target))];
        default:
            fail("expected an object");
        }
    }

    // Objects of the tree may be reached once only; a second path means a shared or cyclic graph.
    void claim(const NrbfRecord& r) {
        auto& mark = used_[&r - d_.records.data()];
        if (mark) fail("object " + std::to_string(r.id) + " is reached twice");
        mark = 1;
    }

    bool named(const NrbfRecord& r, const std::string& normalizedName) {
        const NrbfClassInfo& info = d_.info(r);
        const std::string*& memo = infoMatch_[r.classInfo];
        if (memo == &normalizedName) return true;
        if (info.name != normalizedName && nrbfNormalizeTypeName(info.name) != normalizedName) return false;
        memo = &normalizedName;
        return true;
    }

    const NrbfRecord& classOf(const NrbfValue& v, const std::string& normalizedName) {
        const NrbfRecord& r = target(v);
        if (r.kind != NrbfRecord::Kind::Class || !named(r, normalizedName)) {
            fail("expected a " + normalizedName);
        }
        claim(r);
        return r;
    }

    void expectMembers(const NrbfRecord& r, std::size_t count) {
        if (r.valueCount != count) fail(std::string(d_.info(r).name) + " has the wrong number of members");
    }

    // Members are matched by name; the stored order is the usual place to find them.
    const NrbfValue* findMember(const NrbfRecord& r, std::uint32_t usual, std::string_view name) {
        const NrbfClassInfo& info = d_.info(r);
        if (usual < info.members.size() && info.members[usual].name == name) return &d_.value(r, usual);
        for (std::uint32_t i = 0; i < info.members.size(); ++i) {
            if (info.members[i].name == name) return &d_.value(r, i);
        }
        return nullptr;
    }
    const NrbfValue& member(const NrbfRecord& r, std::uint32_t usual, std::string_view name) {
        const NrbfValue* v = findMember(r, usual, name);
        if (v == nullptr) fail(std::string(d_.info(r).name) + " has no member " + std::string(name));
        return *v;
    }

    // ---- values --------------------------------------------------------------------------

    std::int32_t int32(const NrbfValue& v) {
        if (v.kind != NrbfValue::Kind::Primitive || v.primitive != NrbfPrimitiveType::Int32) {
            fail("expected a 32-bit integer");
        }
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(v.bits));
    }

    bool boolean(const NrbfValue& v) {
        if (v.kind != NrbfValue::Kind::Primitive || v.primitive != NrbfPrimitiveType::Boolean) {
            fail("expected a boolean");
        }
        return v.bits != 0;
    }

    std::optional<std::string> optionalString(const NrbfValue& v) {
        if (v.kind == NrbfValue::Kind::Null) return std::nullopt;
        const NrbfRecord& r = target(v);
        if (r.kind != NrbfRecord::Kind::String) fail("expected a text");
        return std::string(r.text);
    }

    // An enumeration value: a box of type `name` holding value__.
    std::int32_t enumValue(const NrbfValue& v, const std::string& name) {
        if (v.kind == NrbfValue::Kind::Null) fail("expected a " + name + " value, found null");
        const NrbfRecord& r = target(v);
        if (r.kind != NrbfRecord::Kind::Class || d_.info(r).name != name) fail("expected a " + name + " value");
        return boxedInt32(r);
    }

    std::int32_t boxedInt32(const NrbfRecord& r) {
        if (r.valueCount != 1 || d_.info(r).members[0].name != "value__") fail("malformed enumeration value");
        return int32(d_.value(r, 0));
    }

    // An optional integer; writers that kept the category or location as its enumeration
    // stored a box instead of the plain integer, and the integer is what counts.
    std::optional<std::int32_t> optionalInt32(const NrbfValue& v) {
        if (v.kind == NrbfValue::Kind::Null) return std::nullopt;
        if (v.kind == NrbfValue::Kind::Primitive) return int32(v);
        const NrbfRecord& r = target(v);
        if (r.kind != NrbfRecord::Kind::Class) fail("expected an optional integer");
        return boxedInt32(r);
    }

    Sticker::ScenarioSlots scenarioSlots(const NrbfValue& v) {
        if (v.kind == NrbfValue::Kind::Null) fail("scenario slots are null");
        const NrbfRecord& r = target(v);
        if (r.kind != NrbfRecord::Kind::Array || r.element.binaryType != NrbfBinaryType::String) {
            fail("expected an array of texts");
        }
        Sticker::ScenarioSlots slots;
        if (r.valueCount != slots.size()) fail("scenario slots are not eight");
        for (std::uint32_t i = 0; i < r.valueCount; ++i) slots[i] = optionalString(d_.value(r, i));
        return slots;
    }

    // ---- dictionaries --------------------------------------------------------------------

    template <class OnPair>
    void dictionary(const NrbfValue& v, const NrbfDictionarySchema& schema, OnPair onPair) {
        const NrbfRecord& r = classOf(v, schema.normalizedName);
        if (r.valueCount != 3 && r.valueCount != 4) fail("malformed dictionary");
        int32(member(r, 0, "Version"));
        const NrbfValue& comparer = member(r, 1, "Comparer");
        if (comparer.kind != NrbfValue::Kind::Null && target(comparer).kind != NrbfRecord::Kind::Class) {
            fail("malformed dictionary comparer");
        }
        const std::int32_t buckets = int32(member(r, 2, "HashSize"));
        if (buckets < 0) fail("malformed dictionary size");
        const NrbfValue* pairs = r.valueCount == 4 ? &member(r, 3, "KeyValuePairs") : nullptr;
        if (pairs == nullptr || pairs->kind == NrbfValue::Kind::Null) {
            if (buckets != 0) fail("dictionary without its entries");
            return;
        }
        const NrbfRecord& array = target(*pairs);
        if (array.kind != NrbfRecord::Kind::Array) fail("dictionary entries are not an array");
        claim(array);
        if (buckets == 0 && array.valueCount != 0) fail("dictionary entries without buckets");
        for (std::uint32_t i = 0; i < array.valueCount; ++i) {
            const NrbfValue& element = d_.value(array, i);
            if (element.kind == NrbfValue::Kind::Null) fail("null dictionary entry");
            const NrbfRecord& pair = classOf(element, schema.normalizedPairName);
            if (pair.valueCount != 2) fail("malformed dictionary entry");
            const NrbfValue& key = member(pair, 0, "key");
            if (key.kind == NrbfValue::Kind::Null) fail("null dictionary key");
            onPair(key, member(pair, 1, "value"));
        }
    }

    void stringIntMap(const NrbfValue& v, std::map<std::string, std::int32_t>& out) {
        dictionary(v, s_.stringInt, [&](const NrbfValue& key, const NrbfValue& value) {
            if (!out.emplace(*optionalString(key), int32(value)).second) fail("duplicate dictionary key");
        });
    }

    Sticker sticker(const NrbfValue& v) {
        const NrbfRecord& r = classOf(v, s_.stickerName);
        expectMembers(r, s_.sticker.members.size());
        Sticker book;
        book._count = int32(member(r, 0, "_count"));

        const NrbfValue& total = member(r, 1, "totalSticker");
        if (total.kind == NrbfValue::Kind::Null) fail("totalSticker is null");
        dictionary(total, s_.stringObject, [&](const NrbfValue& key, const NrbfValue& value) {
            if (value.kind == NrbfValue::Kind::Null) fail("null value in totalSticker");
            const NrbfRecord& target = this->target(value);
            Sticker::TotalValue item;
            if (target.kind == NrbfRecord::Kind::String) {
                item = std::string(target.text);
            } else {
                item = scenarioSlots(value);
            }
            if (!book.totalSticker.emplace(*optionalString(key), std::move(item)).second) {
                fail("duplicate key in totalSticker");
            }
        });

        const NrbfValue& contents = member(r, 2, "Contents");
        if (contents.kind == NrbfValue::Kind::Null) fail("Contents is null");
        dictionary(contents, s_.categoryContents, [&](const NrbfValue& key, const NrbfValue& value) {
            const auto category = static_cast<CATEGORY>(enumValue(key, s_.categoryName));
            if (value.kind == NrbfValue::Kind::Null) fail("null chapter map in Contents");
            const auto inserted = book.Contents.try_emplace(category);
            if (!inserted.second) fail("duplicate category in Contents");
            auto& chapters = inserted.first->second;
            dictionary(value, s_.intContent, [&](const NrbfValue& chapterKey, const NrbfValue& contentValue) {
                if (contentValue.kind == NrbfValue::Kind::Null) fail("null chapter content");
                if (!chapters.emplace(int32(chapterKey), content(contentValue)).second) {
                    fail("duplicate chapter in Contents");
                }
            });
        });

        const NrbfValue& slots = member(r, 3, "_scenarioIdx");
        if (slots.kind == NrbfValue::Kind::Null) fail("_scenarioIdx is null");
        book._scenarioIdx.clear();
        stringIntMap(slots, book._scenarioIdx);
        return book;
    }

    Sticker::Content content(const NrbfValue& v) {
        const NrbfRecord& r = classOf(v, s_.contentName);
        expectMembers(r, s_.content.members.size());
        Sticker::Content c;
        c.scenario = scenarioSlots(member(r, 0, "scenario"));
        c.word = optionalString(member(r, 1, "word"));
        c.grammar = optionalString(member(r, 2, "grammar"));
        c.exercise = optionalString(member(r, 3, "exercise"));
        c.assessment = optionalString(member(r, 4, "assessment"));
        return c;
    }

    const NrbfRecordSchema& s_;
    NrbfDocument d_;
    std::vector<std::uint8_t> used_;
    std::vector<const std::string*> infoMatch_;
};

} // namespace

template <>
Auth nrbfDecode<Auth>(std::string_view bytes) {
    Decoder decoder(bytes);
    return decoder.auth(decoder.root(NrbfRecordSchema::get().authName));
}

template <>
AppMeta nrbfDecode<AppMeta>(std::string_view bytes) {
    Decoder decoder(bytes);
    return decoder.appMeta(decoder.root(NrbfRecordSchema::get().appMetaName));
}

template <>
Progress nrbfDecode<Progress>(std::string_view bytes) {
    Decoder decoder(bytes);
    return decoder.progress(decoder.root(NrbfRecordSchema::get().progressName));
}
