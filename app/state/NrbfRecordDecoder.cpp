// The reading half of the record codec: maps a parsed stream onto the records, checking every
// class, member and value against what the record holds. Only texts, text arrays and the
// default comparers may be shared in a stream; everything else is a tree.
#include <array>
#include <cstdint>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/nrbf/NrbfError.h"
#include "app/nrbf/NrbfReader.h"
#include "app/state/NrbfRecordCodec.h"
#include "app/state/NrbfRecordSchema.h"

namespace {

// Puts every complaint of this decoder under one prefix. Being noreturn, it can end a branch of a
// function that must return a value, as the default case of target() does.
[[noreturn]] void fail(const std::string& what) { throw NrbfError("record file: " + what); }

// The member names each class is read by, in their usual order.
constexpr std::string_view kAuthMembers[] = {"type",         "cred",  "socialId", "userId",   "nickname",
                                             "profileImage", "level", "langCode", "character"};
constexpr std::string_view kAppMetaMembers[] = {"isBgmPlay",   "isAlarmOn",   "isAlarmDaily",  "isAlarmWeekendSkip",
                                                "idxTimeAMPM", "idxTimeHour", "idxTimeMinute", "timeAMPM",
                                                "timeHour",    "timeMinute",  "isNovice"};
constexpr std::string_view kProgressMembers[] = {"Menu",           "Category", "Chapter",       "HistoryCategory",
                                                 "HistoryChapter", "Location", "SynthesisList", "Stickers",
                                                 "Overview"};
constexpr std::string_view kStickerMembers[] = {"_count", "totalSticker", "Contents", "_scenarioIdx"};
constexpr std::string_view kContentMembers[] = {"scenario", "word", "grammar", "exercise", "assessment"};
constexpr std::string_view kDictionaryMembers[] = {"Version", "Comparer", "HashSize", "KeyValuePairs"};
constexpr std::string_view kPairMembers[] = {"key", "value"};
// The length of the longest list above, kAppMetaMembers with 11 names. It sizes ClassMemo::at, and
// members() refuses at compile time a list that would not fit, so a longer list needs a larger
// number here.
constexpr std::size_t kMaxReadMembers = 11;

// Inserts a new entry for `key`; files list keys in order, so each one usually goes at the end
// with a single comparison. Fails with `duplicate` if the key is there already.
template <class Map, class Key>
typename Map::mapped_type& appendEntry(Map& map, Key&& key, const char* duplicate) {
    // emplace_hint returns only an iterator and does not tell whether it inserted, so the size
    // before and after shows it: an unchanged size means the key was already present.
    const std::size_t before = map.size();
    // Piecewise construction builds the key in place, which lets a string_view become a
    // std::string key, and starts the mapped value empty for the caller to fill through the
    // returned reference.
    const auto at = map.emplace_hint(map.end(), std::piecewise_construct, std::forward_as_tuple(std::forward<Key>(key)),
                                     std::forward_as_tuple());
    if (map.size() == before) fail(duplicate);
    return at->second;
}

// Serves one decode. The constructor parses the whole input, root() checks the kind of record, and
// auth(), appMeta() or progress() then walks down from that root. The walk shares two tables:
// used_ marks the objects already reached, and memos_ keeps what was learnt about each class. Any
// mismatch throws, so a half-filled record never gets out.
class Decoder {
public:
    // used_ gets one mark per parsed record and memos_ one entry per class, both sized from d_.
    // That works only while d_ is declared before them, because members are initialized in
    // declaration order.
    explicit Decoder(std::string_view bytes)
        : s_(NrbfRecordSchema::get()),
          d_(nrbfParse(bytes)),
          used_(d_.records.size(), 0),
          memos_(d_.classInfos.size()) {}

    // The root class record, after checking that it is the record kind `expected`.
    const NrbfRecord& root(const std::string& expected) {
        const NrbfRecord& r = *d_.find(d_.rootId);
        if (r.kind != NrbfRecord::Kind::Class) fail("root is not a record");
        const std::string_view name = d_.info(r).name;
        if (name != expected) {
            // The name is compared with the app's other root records so that a file of the wrong
            // kind throws NrbfRecordKindError, which a caller can tell apart from the plain
            // NrbfError for an unknown root. The expected name is in the list too but cannot match
            // here.
            for (const std::string* other : {&s_.authName, &s_.appMetaName, &s_.progressName}) {
                if (name == *other) {
                    throw NrbfRecordKindError("record file holds a " + std::string(name) + ", not a " + expected);
                }
            }
            fail("root is no record of this app: " + std::string(name));
        }
        // The root counts as reached from the start, so an object further down that refers back to
        // it is refused by claim().
        used_[&r - d_.records.data()] = 1;
        return r;
    }

    Auth auth(const NrbfRecord& r) {
        // Nine values are required here, and each of the nine names must then be found through
        // m[k]. Together the two checks rule out both missing and additional members, while the
        // stored order stays free.
        expectMembers(r, s_.auth.members.size());
        const Members m = members(r, kAuthMembers);
        Auth a;
        // The index into m is the position in kAuthMembers, not the position in the file.
        // Reordering that list means renumbering these lines.
        a.type = static_cast<NetworkStatus>(enumValue(m[0], s_.networkStatusName));
        text(m[1], a.cred);
        text(m[2], a.socialId);
        text(m[3], a.userId);
        text(m[4], a.nickname);
        text(m[5], a.profileImage);
        a.level = int32(m[6]);
        a.langCode = static_cast<LANGCODE>(enumValue(m[7], s_.langCodeName));
        a.character = static_cast<CHARACTER>(enumValue(m[8], s_.characterName));
        return a;
    }

    AppMeta appMeta(const NrbfRecord& r) {
        expectMembers(r, s_.appMeta.members.size());
        const Members m = members(r, kAppMetaMembers);
        AppMeta a;
        a.isBgmPlay = boolean(m[0]);
        a.isAlarmOn = boolean(m[1]);
        a.isAlarmDaily = boolean(m[2]);
        a.isAlarmWeekendSkip = boolean(m[3]);
        a.idxTimeAMPM = int32(m[4]);
        a.idxTimeHour = int32(m[5]);
        a.idxTimeMinute = int32(m[6]);
        a.timeAMPM = int32(m[7]);
        a.timeHour = int32(m[8]);
        a.timeMinute = int32(m[9]);
        a.isNovice = boolean(m[10]);
        return a;
    }

    Progress progress(const NrbfRecord& r) {
        // The count comes from the name list because the layout of a progress is built per record
        // by progressLayout(). The types of its members vary there, but their number is nine in
        // every case.
        expectMembers(r, std::size(kProgressMembers));
        const Members m = members(r, kProgressMembers);
        Progress p;
        p.Menu = optionalInt32(m[0]);
        p.Category = optionalInt32(m[1]);
        p.Chapter = optionalInt32(m[2]);
        p.HistoryCategory = optionalInt32(m[3]);
        p.HistoryChapter = optionalInt32(m[4]);
        p.Location = optionalInt32(m[5]);
        // Null leaves the optional unset, while a dictionary without entries gives a map that is
        // present and empty. emplace() runs before the entries are read to keep these two states
        // apart.
        if (const NrbfValue& v = m[6]; v.kind != NrbfValue::Kind::Null) stringIntMap(v, p.SynthesisList.emplace());
        if (const NrbfValue& v = m[7]; v.kind != NrbfValue::Kind::Null) sticker(v, p.Stickers.emplace());
        const NrbfValue& overview = m[8];
        if (overview.kind == NrbfValue::Kind::Null) fail("Overview is null");
        // Starts from an empty map, so that the result holds just the file's entries and a
        // duplicate reported by appendEntry() is one within the file.
        p.Overview.clear();
        dictionary(overview, s_.intString, [&](const NrbfValue& key, const NrbfValue& value) {
            const std::optional<std::string_view> text = optionalText(value);
            if (!text) fail("null value in Overview");
            appendEntry(p.Overview, int32(key), "duplicate key in Overview").assign(*text);
        });
        return p;
    }

private:
    // What the decoder has learnt about one class metadata record, so that each class is
    // matched by name and its members located once, however many records share it.
    struct ClassMemo {
        // Compared by address, not by content. This works because the callers pass strings that
        // belong to the single schema object, whose addresses do not change.
        const std::string* matchedName = nullptr;         // normalized name it was found to have
        const std::string_view* located = nullptr;        // member name list `at` was filled for
        // Valid only for the list that `located` points to; members() fills it again when another
        // list is asked for.
        std::array<std::uint16_t, kMaxReadMembers> at{};  // index of each listed member, or kMissing
    };
    static constexpr std::uint16_t kMissing = 0xFFFF;

    // The members of one class record, by their place in a member name list.
    class Members {
    public:
        Members(const NrbfDocument& d, const NrbfRecord& r, const ClassMemo& memo, const std::string_view* names)
            : d_(d), r_(r), memo_(memo), names_(names) {}

        // Null if the record has no such member.
        const NrbfValue* find(std::size_t k) const {
            const std::uint16_t at = memo_.at[k];
            return at == kMissing ? nullptr : &d_.value(r_, at);
        }
        // Unlike find(), this treats an absent member as an error and names it, so readers can use
        // m[k] without a check. A member that is present but null is returned as it is, and the
        // reader decides whether null is allowed.
        const NrbfValue& operator[](std::size_t k) const {
            const NrbfValue* v = find(k);
            if (v == nullptr) fail(std::string(d_.info(r_).name) + " has no member " + std::string(names_[k]));
            return *v;
        }

    private:
        const NrbfDocument& d_;
        const NrbfRecord& r_;
        const ClassMemo& memo_;
        const std::string_view* names_;
    };

    // ---- objects -------------------------------------------------------------------------

    // The record a non-null value stands for, inline or referred to.
    const NrbfRecord& target(const NrbfValue& v) {
        switch (v.kind) {
            case NrbfValue::Kind::Record: return d_.records[v.target];
            case NrbfValue::Kind::Reference:
                // The parser has resolved every reference.
                return *d_.find(static_cast<std::int32_t>(v.target));
            default: fail("expected an object");
        }
    }

    // Objects of the tree may be reached once only; a second path means a shared or cyclic graph.
    void claim(const NrbfRecord& r) {
        // The distance of the record from the start of d_.records is its index in used_. If two
        // chapters refer to the same content object, for example, the first claim sets the mark
        // and the second one fails.
        auto& mark = used_[&r - d_.records.data()];
        if (mark) fail("object " + std::to_string(r.id) + " is reached twice");
        mark = 1;
    }

    // Whether the class is `normalizedName`; `writtenName` is that name as this app writes it,
    // the usual case and the quickest to compare.
    bool named(const NrbfRecord& r, const std::string& normalizedName, const std::string& writtenName) {
        const NrbfClassInfo& info = d_.info(r);
        const std::string*& memo = memos_[r.classInfo].matchedName;
        if (memo == &normalizedName) return true;
        if (info.name != writtenName && info.name != normalizedName &&
            nrbfNormalizeTypeName(info.name) != normalizedName) {
            return false;
        }
        memo = &normalizedName;
        return true;
    }

    const NrbfRecord& classOf(const NrbfValue& v, const std::string& normalizedName, const std::string& writtenName) {
        const NrbfRecord& r = target(v);
        if (r.kind != NrbfRecord::Kind::Class || !named(r, normalizedName, writtenName)) {
            fail("expected a " + normalizedName);
        }
        // Claimed only after kind and name have been accepted, so an object of the wrong type is
        // reported as such and not as one reached twice.
        claim(r);
        return r;
    }

    void expectMembers(const NrbfRecord& r, std::size_t count) {
        if (r.valueCount != count) fail(std::string(d_.info(r).name) + " has the wrong number of members");
    }

    // Members are matched by name; the stored order is the usual place to find them.
    template <std::size_t N>
    Members members(const NrbfRecord& r, const std::string_view (&names)[N]) {
        static_assert(N <= kMaxReadMembers);
        ClassMemo& memo = memos_[r.classInfo];
        if (memo.located != names) {
            const NrbfClassInfo& info = d_.info(r);
            for (std::size_t k = 0; k < N; ++k) {
                // Reset first, because the memo may still hold positions found for another list.
                memo.at[k] = kMissing;
                if (k < info.members.size() && info.members[k].name == names[k]) {
                    memo.at[k] = static_cast<std::uint16_t>(k);
                    continue;
                }
                for (std::size_t i = 0; i < info.members.size(); ++i) {
                    if (info.members[i].name == names[k]) {
                        memo.at[k] = static_cast<std::uint16_t>(i);
                        break;
                    }
                }
            }
            memo.located = names;
        }
        return Members(d_, r, memo, names);
    }

    // ---- values --------------------------------------------------------------------------

    std::int32_t int32(const NrbfValue& v) {
        if (v.kind != NrbfValue::Kind::Primitive || v.primitive != NrbfPrimitiveType::Int32) {
            fail("expected a 32-bit integer");
        }
        // The low 32 bits are taken as a signed number, so bits of 0xFFFFFFFF read as -1.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(v.bits));
    }

    bool boolean(const NrbfValue& v) {
        if (v.kind != NrbfValue::Kind::Primitive || v.primitive != NrbfPrimitiveType::Boolean) {
            fail("expected a boolean");
        }
        return v.bits != 0;
    }

    // A text or null, viewed in the input.
    std::optional<std::string_view> optionalText(const NrbfValue& v) {
        if (v.kind == NrbfValue::Kind::Null) return std::nullopt;
        const NrbfRecord& r = target(v);
        if (r.kind != NrbfRecord::Kind::String) fail("expected a text");
        return r.text;
    }

    void text(const NrbfValue& v, std::optional<std::string>& out) {
        if (const std::optional<std::string_view> t = optionalText(v)) {
            out.emplace(*t);
        } else {
            // Null in the file overrides whatever value the field had before.
            out.reset();
        }
    }

    std::string_view key(const NrbfValue& v) {
        // Keys are never null: dictionary() has checked.
        return *optionalText(v);
    }

    // An enumeration value: a box of type `name` holding value__.
    std::int32_t enumValue(const NrbfValue& v, const std::string& name) {
        if (v.kind == NrbfValue::Kind::Null) fail("expected a " + name + " value, found null");
        const NrbfRecord& r = target(v);
        if (r.kind != NrbfRecord::Kind::Class || d_.info(r).name != name) fail("expected a " + name + " value");
        return boxedInt32(r);
    }

    std::int32_t boxedInt32(const NrbfRecord& r) {
        // The count is tested before members[0] is read, so a class without members is refused
        // before the access.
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

    void scenarioSlots(const NrbfValue& v, Sticker::ScenarioSlots& slots) {
        if (v.kind == NrbfValue::Kind::Null) fail("scenario slots are null");
        const NrbfRecord& r = target(v);
        if (r.kind != NrbfRecord::Kind::Array || r.elementType != NrbfBinaryType::String) {
            fail("expected an array of texts");
        }
        // The array must fill the slots exactly, but single slots may be null and then become
        // unset. The array is not claimed, which lets several owners refer to the same one.
        if (r.valueCount != slots.size()) fail("scenario slots are not eight");
        for (std::uint32_t i = 0; i < r.valueCount; ++i) text(d_.value(r, i), slots[i]);
    }

    // ---- dictionaries --------------------------------------------------------------------

    template <class OnPair>
    void dictionary(const NrbfValue& v, const NrbfDictionarySchema& schema, OnPair onPair) {
        const NrbfRecord& r = classOf(v, schema.normalizedName, schema.name);
        // KeyValuePairs is the one member that may be absent: the .NET dictionary leaves it out
        // when it has no buckets, which leaves three members.
        if (r.valueCount != 3 && r.valueCount != 4) fail("malformed dictionary");
        const Members m = members(r, kDictionaryMembers);
        // Read only to check that Version is an integer; its value is not used.
        int32(m[0]);
        const NrbfValue& comparer = m[1];
        // The comparer is not claimed, because dictionaries with the same key type may share one.
        // Only its being an object is checked, and the C++ maps use their own ordering.
        if (comparer.kind != NrbfValue::Kind::Null && target(comparer).kind != NrbfRecord::Kind::Class) {
            fail("malformed dictionary comparer");
        }
        const std::int32_t buckets = int32(m[2]);
        if (buckets < 0) fail("malformed dictionary size");
        // m[3] is touched only when there are four members, since Members::operator[] fails on an
        // absent one.
        const NrbfValue* pairs = r.valueCount == 4 ? &m[3] : nullptr;
        if (pairs == nullptr || pairs->kind == NrbfValue::Kind::Null) {
            // Bucket count and entries must agree: no entries array is accepted only with HashSize
            // 0, and with HashSize 0 an array may hold nothing. A positive HashSize with an empty
            // array is valid, and the encoder writes just that for an empty map.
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
            // Each pair is claimed as well, so one pair object cannot stand for two entries.
            const NrbfRecord& pair = classOf(element, schema.normalizedPairName, schema.pairName);
            if (pair.valueCount != 2) fail("malformed dictionary entry");
            const Members entry = members(pair, kPairMembers);
            const NrbfValue& key = entry[0];
            if (key.kind == NrbfValue::Kind::Null) fail("null dictionary key");
            onPair(key, entry[1]);
        }
    }

    // Adds to `out` without clearing it. A null value needs no test of its own, because int32()
    // refuses anything that is not a primitive.
    void stringIntMap(const NrbfValue& v, std::map<std::string, std::int32_t>& out) {
        dictionary(v, s_.stringInt, [&](const NrbfValue& k, const NrbfValue& value) {
            const std::string_view name = key(k);
            const std::int32_t number = int32(value);
            appendEntry(out, name, "duplicate dictionary key") = number;
        });
    }

    void sticker(const NrbfValue& v, Sticker& book) {
        // The same name is passed twice because it has no generic arguments, so its written and
        // normalized forms are equal.
        const NrbfRecord& r = classOf(v, s_.stickerName, s_.stickerName);
        expectMembers(r, s_.sticker.members.size());
        const Members m = members(r, kStickerMembers);
        book._count = int32(m[0]);

        const NrbfValue& total = m[1];
        if (total.kind == NrbfValue::Kind::Null) fail("totalSticker is null");
        dictionary(total, s_.stringObject, [&](const NrbfValue& k, const NrbfValue& value) {
            if (value.kind == NrbfValue::Kind::Null) fail("null value in totalSticker");
            const std::string_view name = key(k);
            // The values are declared as plain objects, so the kind of the stored record decides:
            // a string becomes the text alternative, anything else must pass as an array of slots.
            // The local name hides the method, hence this->.
            const NrbfRecord& target = this->target(value);
            Sticker::TotalValue& item = appendEntry(book.totalSticker, name, "duplicate key in totalSticker");
            if (target.kind == NrbfRecord::Kind::String) {
                // A new item holds the first alternative of the variant, and std::get relies on
                // that being std::string; it would throw if the alternatives were reordered.
                std::get<std::string>(item).assign(target.text);
            } else {
                scenarioSlots(value, item.emplace<Sticker::ScenarioSlots>());
            }
        });

        const NrbfValue& contents = m[2];
        if (contents.kind == NrbfValue::Kind::Null) fail("Contents is null");
        dictionary(contents, s_.categoryContents, [&](const NrbfValue& k, const NrbfValue& value) {
            const auto category = static_cast<CATEGORY>(enumValue(k, s_.categoryName));
            if (value.kind == NrbfValue::Kind::Null) fail("null chapter map in Contents");
            // The reference stays valid while the inner dictionary is read, because std::map does
            // not move its nodes on insertion.
            auto& chapters = appendEntry(book.Contents, category, "duplicate category in Contents");
            dictionary(value, s_.intContent, [&](const NrbfValue& chapterKey, const NrbfValue& contentValue) {
                if (contentValue.kind == NrbfValue::Kind::Null) fail("null chapter content");
                const std::int32_t chapter = int32(chapterKey);
                content(contentValue, appendEntry(chapters, chapter, "duplicate chapter in Contents"));
            });
        });

        const NrbfValue& slots = m[3];
        if (slots.kind == NrbfValue::Kind::Null) fail("_scenarioIdx is null");
        // stringIntMap() only adds, and an entry already in place would be taken for a duplicate.
        book._scenarioIdx.clear();
        stringIntMap(slots, book._scenarioIdx);
    }

    // Fills a content that already sits in its map. The slots array is mandatory, while each of
    // the four texts may be null.
    void content(const NrbfValue& v, Sticker::Content& c) {
        const NrbfRecord& r = classOf(v, s_.contentName, s_.contentName);
        expectMembers(r, s_.content.members.size());
        const Members m = members(r, kContentMembers);
        scenarioSlots(m[0], c.scenario);
        text(m[1], c.word);
        text(m[2], c.grammar);
        text(m[3], c.exercise);
        text(m[4], c.assessment);
    }

    const NrbfRecordSchema& s_;
    // Must stay above used_ and memos_, whose sizes are taken from it.
    NrbfDocument d_;
    std::vector<std::uint8_t> used_;
    std::vector<ClassMemo> memos_;  // by class metadata index
};

}  // namespace

// root() runs first and throws on a wrong kind, so auth() sees only a record of the right name.
// The result owns its strings, so nothing in it depends on the decoder, which is gone on return.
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
