// The merge as a join of random progress states: commutative, associative, idempotent, and
// nothing either side had is lost; the JSON form read back as it was written, and refused whole
// when any part of it is damaged or out of bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <string>
#include <vector>

#include "app/sync/SyncState.h"
#include "app/sync/SyncStateJson.h"

namespace {

using progress_sync::CoursePoint;
using progress_sync::Merge;
using progress_sync::ReviewEntry;
using progress_sync::SyncState;

// Few keys and values, so that random states share keys and disagree about their values.
SyncState randomState(std::mt19937& random) {
    // Gives 0 to n - 1, so n must be above zero. Callers add 1 where a range starts at one: 1 +
    // pick(12) is 1 to 12.
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const char* steps[] = {"word", "grammar", "exercise", "assessment"};
    // Flags draw from all six values and stickers only from the first two, which are file names.
    // "7" and "07" are the same number but different texts, so the merge needs a tie-break that
    // does not depend on which side comes first.
    const std::vector<std::string> values{"sticker_a.png", "sticker_b.png", "7", "10", "90", "07"};
    SyncState state;
    // Zero to five passes, so empty states occur too. There are only six chapters (1_1 to 2_3),
    // and a later pass may overwrite what an earlier one set.
    for (int i = pick(6); i > 0; --i) {
        const std::string chapter = std::to_string(1 + pick(2)) + "_" + std::to_string(1 + pick(3));
        state.flags[chapter + "/" + steps[pick(4)]] = values[static_cast<std::size_t>(pick(6))];
        state.stickers[chapter + "/" + std::to_string(pick(8))] = values[static_cast<std::size_t>(pick(2))];
        state.bestScores[chapter] = pick(101);
    }
    // A category is left out about half the time, so the merge also meets categories that only one
    // side has.
    for (int category = 1; category <= 3; ++category)
        if (pick(2)) state.furthest[category] = CoursePoint{1 + pick(12), 1 + pick(8)};
    for (int i = pick(4); i > 0; --i)
        state.reviewLog.insert(ReviewEntry{"card" + std::to_string(pick(3)), 1700000000 + pick(5), pick(4)});
    return state;
}

TEST(SyncMerge, RandomStatesMergeAsAJoin) {
    // The fixed seed makes every run draw the same states, so a round number in a failure message
    // is enough to reproduce it.
    std::mt19937 random(20270103);
    for (int round = 0; round < 2000; ++round) {
        const SyncState a = randomState(random), b = randomState(random), c = randomState(random);
        const SyncState ab = Merge(a, b);
        EXPECT_EQ(ab, Merge(b, a)) << "commutative, round " << round;
        EXPECT_EQ(Merge(ab, c), Merge(a, Merge(b, c))) << "associative, round " << round;
        EXPECT_EQ(Merge(a, a), a) << "idempotent, round " << round;
        EXPECT_EQ(Merge(ab, a), ab) << "merging again changes nothing, round " << round;
        EXPECT_TRUE(progress_sync::Covers(ab, a) && progress_sync::Covers(ab, b)) << "nothing lost, round " << round;
    }
}

// Logs near the cap, with shared entries and ties in time, so that the trim decides which stay.
SyncState longLog(std::mt19937& random) {
    SyncState state;
    // Between 200 below the cap and 199 above it, so some logs are trimmed on their own and others
    // only once they are merged.
    const std::size_t size = progress_sync::kMaxSyncedReviews - 200 + random() % 400;
    // Counts what the log holds, not the insertions, because a repeated entry does not make it
    // grow. The loop ends only while the distinct entries possible below (40 cards x 3000 times x
    // 4 grades = 480000) outnumber the target size.
    while (state.reviewLog.size() < size) {
        const int card = static_cast<int>(random() % 40);
        state.reviewLog.insert(ReviewEntry{"word:1:1:" + std::to_string(card),
                                           1700000000 + static_cast<std::int64_t>(random() % 3000),
                                           1 + static_cast<std::int32_t>(random() % 4)});
    }
    return state;
}

// Merge alone keeps the union, even above the cap; the trim then cuts the merged copy in place,
// leaving both arguments as they were.
SyncState trimmedMerge(const SyncState& a, const SyncState& b) {
    SyncState merged = Merge(a, b);
    progress_sync::KeepSyncedReviews(merged);
    return merged;
}

TEST(SyncMerge, TheSyncedLogKeepsTheNewestAndStillMergesAsAJoin) {
    std::mt19937 random(38);
    for (int round = 0; round < 10; ++round) {
        SyncState a = longLog(random), b = longLog(random), c = longLog(random);
        // Only a is trimmed beforehand: the idempotence check expects a back unchanged, which an
        // over-long log could not give. b and c may stay above the cap, so the other laws are
        // tried on untrimmed input as well.
        progress_sync::KeepSyncedReviews(a);
        const SyncState ab = trimmedMerge(a, b);
        EXPECT_LE(ab.reviewLog.size(), progress_sync::kMaxSyncedReviews);
        EXPECT_EQ(ab, trimmedMerge(b, a)) << "commutative, round " << round;
        EXPECT_EQ(trimmedMerge(ab, c), trimmedMerge(a, trimmedMerge(b, c))) << "associative, round " << round;
        EXPECT_EQ(trimmedMerge(a, a), a) << "idempotent, round " << round;
        // What is left out is older than (or as old as) everything kept.
        const SyncState all = Merge(a, b);
        // The starting values are the far ends of the range: if nothing was left out, newestLeft
        // stays at INT64_MIN and the comparison below holds by itself.
        std::int64_t oldestKept = INT64_MAX, newestLeft = INT64_MIN;
        for (const ReviewEntry& entry : all.reviewLog) {
            if (ab.reviewLog.count(entry))
                oldestKept = std::min(oldestKept, entry.time);
            else
                newestLeft = std::max(newestLeft, entry.time);
        }
        EXPECT_LE(newestLeft, oldestKept) << "round " << round;
    }
    // Cards of a long id never travel; a full log of long real ids stays well below the
    // service's 256 KiB body.
    SyncState full;
    // One byte over the id limit but with the newest time of all, so only the length of its id can
    // keep it out.
    full.reviewLog.insert({std::string(progress_sync::kMaxSyncedCardBytes + 1, 'x'), 1800000000, 3});
    // The prefix is 15 bytes long, so the id is exactly at the limit and must still be kept.
    // Changing the prefix means changing the 15.
    const std::string longest = "word-back:6:12:" + std::string(progress_sync::kMaxSyncedCardBytes - 15, 'k');
    for (std::size_t i = 0; i < progress_sync::kMaxSyncedReviews + 50; ++i)
        full.reviewLog.insert({longest, 1700000000 + static_cast<std::int64_t>(i), 4});
    progress_sync::KeepSyncedReviews(full);
    EXPECT_EQ(full.reviewLog.size(), progress_sync::kMaxSyncedReviews);
    EXPECT_EQ(full.reviewLog.begin()->card, longest);
    // The times run from 1700000000 upwards, one per entry, and 50 entries are too many: offsets 0
    // to 49 go and 50 becomes the first. Had the over-long id taken a place, the first would be
    // 51.
    EXPECT_EQ(full.reviewLog.begin()->time, 1700000050);
    EXPECT_LT(progress_sync::ToJson(full).dump().size(), 180u * 1024);
}

TEST(SyncMerge, EachFieldTakesTheGreaterSide) {
    SyncState home, work;
    // Compared as text, "9" would beat "10"; only a comparison as numbers gives the "10" expected
    // below.
    home.flags["1_1/word"] = "9";
    work.flags["1_1/word"] = "10";
    home.bestScores["1_1"] = 80;
    work.bestScores["1_1"] = 60;
    work.bestScores["2_3"] = 40;
    home.stickers["1_1/2"] = "ending.png";
    // The point is taken whole from one side. Taking the greater chapter and the greater step
    // separately would give {3, 9}, which neither side reached.
    home.furthest[1] = {3, 2};
    work.furthest[1] = {2, 9};
    work.reviewLog.insert({"card", 5, 1});
    const SyncState merged = Merge(home, work);
    EXPECT_EQ(merged.flags.at("1_1/word"), "10") << "scores as text compare as numbers";
    EXPECT_EQ(merged.bestScores, (std::map<std::string, std::int32_t>{{"1_1", 80}, {"2_3", 40}}));
    EXPECT_EQ(merged.stickers.at("1_1/2"), "ending.png");
    EXPECT_EQ(merged.furthest.at(1), (CoursePoint{3, 2})) << "a later chapter is further than a later step";
    EXPECT_EQ(merged.reviewLog.size(), 1u);
}

TEST(SyncStateJson, RandomStatesReadBackAsWritten) {
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        const SyncState state = randomState(random);
        std::string error;
        // Goes through the dumped text instead of handing the JSON value straight over, so that
        // whatever the text form changes would show up as a difference.
        const auto back = progress_sync::FromJson(nlohmann::json::parse(progress_sync::ToJson(state).dump()), error);
        // Has to stop the test here, since the next line dereferences the result.
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(*back, state);
    }
}

TEST(SyncStateJson, DamagedOrOutOfBoundsStatesAreRefusedWhole) {
    // One byte over the bound, the smallest key that must be refused.
    const std::string longKey(progress_sync::kMaxTextBytes + 1, 'k');
    const struct Case {
        const char* what;
        nlohmann::json json;
    } cases[] = {
        {"not an object", nlohmann::json::array()},
        {"flags not an object", {{"flags", 3}}},
        {"a flag that is not text", {{"flags", {{"1_1/word", 5}}}}},
        {"an empty flag", {{"flags", {{"1_1/word", ""}}}}},
        {"a key too long", {{"stickers", {{longKey, "x"}}}}},
        {"a score over 100", {{"bestScores", {{"1_1", 101}}}}},
        {"a negative score", {{"bestScores", {{"1_1", -1}}}}},
        {"a score that is text", {{"bestScores", {{"1_1", "90"}}}}},
        {"a category 7", {{"furthest", {{"7", {{"chapter", 1}, {"step", 1}}}}}}},
        {"a chapter 13", {{"furthest", {{"1", {{"chapter", 13}, {"step", 1}}}}}}},
        {"a point without its step", {{"furthest", {{"1", {{"chapter", 2}}}}}}},
        {"a review entry without a card", {{"reviewLog", {{{"time", 1}, {"grade", 1}}}}}},
        {"a review log that is an object", {{"reviewLog", nlohmann::json::object()}}},
    };
    for (const Case& c : cases) {
        // A new string for each case, so a message left by an earlier case cannot pass for this
        // one's.
        std::string error;
        EXPECT_FALSE(progress_sync::FromJson(c.json, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    nlohmann::json many = nlohmann::json::object();
    // The <= makes one entry more than the bound. The index in each key keeps the keys distinct;
    // equal keys would collapse into one and the bound would not be reached.
    for (std::size_t i = 0; i <= progress_sync::kMaxEntries; ++i) many["1_1/" + std::to_string(i)] = "x";
    std::string error;
    EXPECT_FALSE(progress_sync::FromJson({{"stickers", many}}, error)) << "more entries than the bound";
    EXPECT_TRUE(progress_sync::FromJson(nlohmann::json::object(), error)) << "every member may be missing";
}

}  // namespace
