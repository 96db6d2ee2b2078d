// The writing half of the record codec: lays each record out as the reference serializer would.
#include <array>
#include <cstdint>

#include "app/nrbf/NrbfWriter.h"
#include "app/state/NrbfRecordCodec.h"
#include "app/state/NrbfRecordSchema.h"

namespace {

// The bucket count a dictionary of `count` entries reports: the runtime's primes.
std::int32_t hashSize(std::size_t count) {
    static constexpr std::array<std::int32_t, 36> primes = {
        3,   7,   11,  17,  23,  29,   37,   47,   59,   71,   89,   107,  131,  163,  197,  239,  293,  353,
        431, 521, 631, 761, 919, 1103, 1327, 1597, 1931, 2333, 2801, 3371, 4049, 4861, 5839, 7013, 8419, 10103};
    const auto wanted = static_cast<std::int64_t>(count < 3 ? 3 : count);
    for (const std::int32_t prime : primes) {
        if (prime >= wanted) return prime;
    }
    // Setting the lowest bit starts the search at an odd number, and steps of two keep it odd, so
    // even divisors need no test.
    for (std::int64_t candidate = wanted | 1;; candidate += 2) {
        bool prime = true;
        for (std::int64_t d = 3; d * d <= candidate; d += 2) {
            if (candidate % d == 0) {
                prime = false;
                break;
            }
        }
        if (prime) return static_cast<std::int32_t>(candidate);
    }
}

// Writes one record and is then used up. An object member is written as a reference to a new id,
// and its body is deferred, so the fields of a record stay together and nested objects follow
// later. Deferred steps hold `this` and references into the record, so both must stay in place
// until finish() has returned.
class Encoder {
    // Key and value writers for the dictionaries; defined first so that their types are known.
    auto stringKey() {
        return [this](const std::string& key) { w_.string(key); };
    }
    auto intKey() {
        return [this](std::int32_t key) { w_.int32(key); };
    }
    auto intValue() {
        return [this](std::int32_t value) { w_.int32(value); };
    }
    auto stringValue() {
        return [this](const std::string& value) { w_.string(value); };
    }

public:
    // The writer is built from s_.library, so s_ must be declared before w_.
    Encoder() : s_(NrbfRecordSchema::get()), w_(s_.library) {}

    std::string auth(const Auth& a) {
        // The layout carries the names and types, and the values follow without names. The calls
        // below must therefore keep the member order of s_.auth; a swapped pair of equal type
        // would go unnoticed here and be read into the wrong fields.
        w_.classRecord(NrbfWriter::rootId, s_.auth);
        enumValue(s_.networkStatus, static_cast<std::int32_t>(a.type));
        w_.optionalString(a.cred);
        w_.optionalString(a.socialId);
        w_.optionalString(a.userId);
        w_.optionalString(a.nickname);
        w_.optionalString(a.profileImage);
        w_.int32(a.level);
        enumValue(s_.langCode, static_cast<std::int32_t>(a.langCode));
        enumValue(s_.character, static_cast<std::int32_t>(a.character));
        return w_.finish();
    }

    std::string appMeta(const AppMeta& m) {
        w_.classRecord(NrbfWriter::rootId, s_.appMeta);
        w_.boolean(m.isBgmPlay);
        w_.boolean(m.isAlarmOn);
        w_.boolean(m.isAlarmDaily);
        w_.boolean(m.isAlarmWeekendSkip);
        w_.int32(m.idxTimeAMPM);
        w_.int32(m.idxTimeHour);
        w_.int32(m.idxTimeMinute);
        w_.int32(m.timeAMPM);
        w_.int32(m.timeHour);
        w_.int32(m.timeMinute);
        w_.boolean(m.isNovice);
        return w_.finish();
    }

    std::string progress(const Progress& p) {
        // The order must match optionalNames in progressLayout(), as bit i of the mask stands for
        // entry i. With only Menu and Location set, the mask is 1 + 32 = 33.
        const std::optional<std::int32_t>* optionals[6] = {
            &p.Menu, &p.Category, &p.Chapter, &p.HistoryCategory, &p.HistoryChapter, &p.Location};
        unsigned setMask = 0;
        for (unsigned i = 0; i < 6; ++i) {
            if (optionals[i]->has_value()) setMask |= 1u << i;
        }
        const NrbfClassLayout layout = s_.progressLayout(setMask);
        w_.classRecord(NrbfWriter::rootId, layout);
        for (const auto* value : optionals) {
            if (*value) {
                // The layout declares these members as classes and not as primitives, so the value
                // has to carry its own type tag; a bare int32() would not fit the declared type.
                w_.primitiveTypedInt32(**value);
            } else {
                w_.null();
            }
        }
        // An unset list becomes null, while a list that is set but empty is written as a
        // dictionary with no entries. The decoder keeps the same distinction.
        dictionary(s_.stringInt, p.SynthesisList ? &*p.SynthesisList : nullptr, stringKey(), intValue());
        if (p.Stickers) {
            const std::int32_t id = w_.newId();
            w_.reference(id);
            w_.defer([this, id, &sticker = *p.Stickers] { stickerRecord(id, sticker); });
        } else {
            w_.null();
        }
        dictionary(s_.intString, &p.Overview, intKey(), stringValue());
        return w_.finish();
    }

private:
    // Enumeration values are written in place as a one-member record with an id of their own, not
    // as a reference with a deferred body.
    void enumValue(const NrbfClassLayout& layout, std::int32_t value) {
        w_.classRecord(w_.newValueTypeId(), layout);
        w_.int32(value);
    }

    // A dictionary member: a reference now, the dictionary's record (and, after it, its
    // comparer and its pairs array) later.
    template <class Map, class WriteKey, class WriteValue>
    void dictionary(const NrbfDictionarySchema& schema, const Map* map, WriteKey writeKey, WriteValue writeValue) {
        if (map == nullptr) {
            w_.null();
            return;
        }
        const std::int32_t id = w_.newId();
        w_.reference(id);
        // The writers are captured by value because the lambdas passed in are gone when this runs.
        // The schema and the map are only referred to, and they outlive the encoder's work.
        w_.defer([this, &schema, map, id, writeKey, writeValue] {
            w_.classRecord(id, schema.layout);
            w_.int32(static_cast<std::int32_t>(map->size()));  // version: one change per entry
            const NrbfClassLayout* comparer = schema.comparer;
            // The address of the comparer layout is the key for sharing. String-keyed dictionaries
            // point to the same layout, so they refer to one comparer object in the stream.
            w_.reference(w_.shared(
                comparer, [this, comparer](std::int32_t comparerId) { w_.classRecord(comparerId, *comparer); }));
            // An empty map reports 3 buckets and still gets a pairs array, of length zero.
            w_.int32(hashSize(map->size()));
            const std::int32_t pairsId = w_.newId();
            w_.reference(pairsId);
            w_.defer([this, &schema, map, pairsId, writeKey, writeValue] {
                w_.arrayHeader(pairsId, static_cast<std::int32_t>(map->size()), schema.pairElement);
                // std::map iterates in key order, which is what makes the decoder's insertion at
                // the end cheap. A value that is an object writes only its reference here, so the
                // pairs are not interrupted by nested bodies.
                for (const auto& [key, value] : *map) {
                    w_.classRecord(w_.newValueTypeId(), schema.pairLayout);
                    writeKey(key);
                    writeValue(value);
                }
            });
        });
    }

    void stickerRecord(std::int32_t id, const Sticker& sticker) {
        w_.classRecord(id, s_.sticker);
        w_.int32(sticker._count);
        dictionary(s_.stringObject, &sticker.totalSticker, stringKey(), [this](const Sticker::TotalValue& value) {
            // Two alternatives are handled: a text is written directly, and std::get throws if the
            // value is neither a text nor slots.
            if (const auto* text = std::get_if<std::string>(&value)) {
                w_.string(*text);
            } else {
                scenarioSlots(std::get<Sticker::ScenarioSlots>(value));
            }
        });
        dictionary(
            s_.categoryContents, &sticker.Contents,
            [this](CATEGORY key) { enumValue(s_.category, static_cast<std::int32_t>(key)); },
            [this](const std::map<std::int32_t, Sticker::Content>& chapters) {
                dictionary(s_.intContent, &chapters, intKey(), [this](const Sticker::Content& content) {
                    const std::int32_t contentId = w_.newId();
                    w_.reference(contentId);
                    w_.defer([this, contentId, &content] { contentRecord(contentId, content); });
                });
            });
        dictionary(s_.stringInt, &sticker._scenarioIdx, stringKey(), intValue());
    }

    void contentRecord(std::int32_t id, const Sticker::Content& content) {
        w_.classRecord(id, s_.content);
        scenarioSlots(content.scenario);
        w_.optionalString(content.word);
        w_.optionalString(content.grammar);
        w_.optionalString(content.exercise);
        w_.optionalString(content.assessment);
    }

    void scenarioSlots(const Sticker::ScenarioSlots& slots) {
        // Each call takes a new id, so equal slots of two owners are written as two arrays.
        const std::int32_t id = w_.newId();
        w_.reference(id);
        w_.defer([this, id, &slots] { w_.stringArray(id, slots); });
    }

    const NrbfRecordSchema& s_;
    NrbfWriter w_;
};

}  // namespace

// Each call uses a new Encoder, so ids, deferred steps and shared comparers never carry over from
// one record to the next.
std::string nrbfEncode(const Auth& record) { return Encoder().auth(record); }
std::string nrbfEncode(const AppMeta& record) { return Encoder().appMeta(record); }
std::string nrbfEncode(const Progress& record) { return Encoder().progress(record); }
