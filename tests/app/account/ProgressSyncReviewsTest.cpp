// Two review decks on real files that answered differently offline exchange their logs through
// the sync's merge and end with one log and one state of every card, whichever syncs first and
// however often.
#include "app/account/ProgressSyncReviews.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "app/review/DeckCards.h"
#include "app/review/UtcTime.h"
#include "app/sync/SyncState.h"

namespace {

using review::CardKind;
using review::Rating;
using review::ReviewStore;

// Review times are in whole seconds, so one day is 24 * 60 * 60.
constexpr std::int64_t kDay = 86400;

class ProgressSyncReviews : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        // The random suffix keeps test runs on the same machine out of each other's folders.
        folder_ = std::filesystem::temp_directory_path() / ("vk_sync_reviews_" + std::to_string(random()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        // The error_code overload keeps a failed cleanup from throwing out of the teardown.
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }
    std::unique_ptr<ReviewStore> open(const std::string& name) const { return ReviewStore::open(folder_ / name); }

    std::filesystem::path folder_;
    // A fixed start makes every due date the same on whichever day the tests run.
    const std::int64_t t0 = *review::parseUtcTime("2027-01-04T09:00:00Z");
};

// Every card as comparable fields, and the log lines with the state each left.
using CardRow = std::tuple<std::string, int, bool, double, double, std::int64_t, std::int64_t, int, int, int>;

// Rows follow the order of ids, and an absent card gets a placeholder row with kind -1, so a card
// that only one deck has shows up as a difference. Stability and difficulty are compared exactly,
// which holds only if both decks replay the same answers in the same order.
std::vector<CardRow> cardsOf(const ReviewStore& store, const std::vector<std::string>& ids) {
    std::vector<CardRow> rows;
    for (const std::string& id : ids) {
        const auto card = store.card(id);
        if (!card) {
            rows.emplace_back(id, -1, false, 0, 0, 0, 0, 0, 0, 0);
            continue;
        }
        const auto& m = card->memory;
        rows.emplace_back(id, static_cast<int>(card->kind), m.reviewed, m.stability, m.difficulty, m.lastReview, m.due,
                          m.intervalDays, m.reps, m.lapses);
    }
    return rows;
}

// Lines stay in the order the store returns them, so two equal logs agree in order as well as in
// content.
std::vector<std::tuple<std::string, std::int64_t, int>> logOf(const ReviewStore& store) {
    std::vector<std::tuple<std::string, std::int64_t, int>> log;
    for (const auto& line : store.reviewLog()) log.emplace_back(line.card, line.time, static_cast<int>(line.rating));
    return log;
}

// One device's sync against the service's state: its log goes in, the merge comes back and is applied.
void sync(ReviewStore& deck, progress_sync::SyncState& service) {
    progress_sync::SyncState mine;
    AddReviewLog(deck, mine);
    service = progress_sync::Merge(service, mine);
    // Runs on the merged state before it is applied, so the deck receives exactly what the service
    // keeps.
    progress_sync::KeepSyncedReviews(service);
    // A failed ASSERT leaves only this helper; the calling test goes on. The macro also requires
    // the function to return void.
    ASSERT_TRUE(ApplyReviewLog(service, deck).has_value());
}

TEST_F(ProgressSyncReviews, TwoDecksConvergeToOneLogAndOneStateInEitherOrder) {
    const std::string shared = review::wordCardId(1, 1, "회의", CardKind::WordToMeaning);
    const std::string onlyA = review::grammarCardId(2, 3, "-습니다");
    const std::string onlyB = review::quizCardId(4, 5, "OX", "2");
    const std::vector<std::string> ids{shared, onlyA, onlyB};

    for (const bool aFirst : {true, false}) {
        SCOPED_TRACE(aFirst ? "A syncs first" : "B syncs first");
        std::error_code error;
        // Both rounds use the same file names. Without an empty folder the second round would open
        // decks that already hold the first round's answers. The decks of the first round are
        // closed by then, as their pointers end with the loop body.
        std::filesystem::remove_all(folder_, error);
        std::filesystem::create_directories(folder_);
        auto a = open("A.sqlite");
        auto b = open("B.sqlite");
        ASSERT_TRUE(a && b);
        // Interleaved answers of one card on two devices: the replay must order them by time, and
        // B's later lapse must count on A too.
        ASSERT_TRUE(a->answer(shared, CardKind::WordToMeaning, t0, Rating::Good));
        ASSERT_TRUE(b->answer(shared, CardKind::WordToMeaning, t0 + 2 * kDay, Rating::Good));
        ASSERT_TRUE(a->answer(shared, CardKind::WordToMeaning, t0 + 9 * kDay, Rating::Again));
        ASSERT_TRUE(b->answer(shared, CardKind::WordToMeaning, t0 + 10 * kDay, Rating::Hard));
        ASSERT_TRUE(a->answer(onlyA, CardKind::Grammar, t0 + kDay, Rating::Easy));
        ASSERT_TRUE(a->answer(onlyA, CardKind::Grammar, t0 + 8 * kDay, Rating::Good));
        // Meeting a card is not an answer: it adds nothing to the log, so B contributes three
        // lines and A four.
        ASSERT_TRUE(b->meet(onlyB, CardKind::Quiz, t0));
        ASSERT_TRUE(b->answer(onlyB, CardKind::Quiz, t0 + 3 * kDay, Rating::Again));

        // The state one deck reaches when it answers the whole log itself.
        auto alone = open("alone.sqlite");
        // Listed in order of time across both devices, which is the order the merged log has to be
        // replayed in.
        for (const auto& [card, time, rating, kind] :
             std::vector<std::tuple<std::string, std::int64_t, Rating, CardKind>>{
                 {shared, t0, Rating::Good, CardKind::WordToMeaning},
                 {onlyA, t0 + kDay, Rating::Easy, CardKind::Grammar},
                 {shared, t0 + 2 * kDay, Rating::Good, CardKind::WordToMeaning},
                 {onlyB, t0 + 3 * kDay, Rating::Again, CardKind::Quiz},
                 {onlyA, t0 + 8 * kDay, Rating::Good, CardKind::Grammar},
                 {shared, t0 + 9 * kDay, Rating::Again, CardKind::WordToMeaning},
                 {shared, t0 + 10 * kDay, Rating::Hard, CardKind::WordToMeaning}})
            ASSERT_TRUE(alone->answer(card, kind, time, rating));

        progress_sync::SyncState service;
        ReviewStore& first = aFirst ? *a : *b;
        ReviewStore& second = aFirst ? *b : *a;
        sync(first, service);
        sync(second, service);
        // The first deck synced when the service held only its own log, so it needs this second
        // turn to receive the other's answers.
        sync(first, service);
        EXPECT_EQ(logOf(*a), logOf(*b));
        EXPECT_EQ(a->reviewCount(), 7);
        EXPECT_EQ(cardsOf(*a, ids), cardsOf(*b, ids));
        // The lone deck never met onlyB before answering it, so this also shows that meeting a
        // card leaves no trace in the compared fields once an answer is replayed.
        EXPECT_EQ(cardsOf(*a, ids), cardsOf(*alone, ids));
        // The one lapse is A's Again on day 9, which follows two Good answers; B's Hard on day 10
        // adds none.
        EXPECT_EQ(a->card(shared)->memory.lapses, 1);
        EXPECT_EQ(a->progress(t0 + 10 * kDay).reviews30, alone->progress(t0 + 10 * kDay).reviews30);
        EXPECT_EQ(a->progress(t0 + 10 * kDay).retention30, alone->progress(t0 + 10 * kDay).retention30);

        // Synced again, any number of times: nothing is added and no card moves.
        const auto before = cardsOf(*a, ids);
        for (int round = 0; round < 2; ++round) {
            sync(*b, service);
            sync(*a, service);
        }
        EXPECT_EQ(a->reviewCount(), 7);
        EXPECT_EQ(b->reviewCount(), 7);
        EXPECT_EQ(cardsOf(*a, ids), before);
        EXPECT_EQ(cardsOf(*b, ids), before);
    }
}

TEST_F(ProgressSyncReviews, AnswersOfNoCardOrGradeAreLeftOut) {
    auto deck = open("deck.sqlite");
    ASSERT_TRUE(deck);
    progress_sync::SyncState state;
    const std::string good = review::wordCardId(1, 2, "보고서", CardKind::MeaningToWord);
    // Only the first entry can be applied. The second has an id that names no known kind of card,
    // and the last two have grades outside the scale.
    state.reviewLog = {{good, t0, 3}, {"no-such-kind:1", t0, 3}, {good, t0 + kDay, 0}, {good, t0 + kDay, 7}};
    EXPECT_EQ(ApplyReviewLog(state, *deck), 1);
    ASSERT_TRUE(deck->card(good));
    // A log entry holds just id, time and grade, so the kind of a card new to this deck has to
    // come from its id.
    EXPECT_EQ(deck->card(good)->kind, CardKind::MeaningToWord);
    EXPECT_EQ(deck->card(good)->memory.reps, 1);
    EXPECT_EQ(deck->reviewCount(), 1);
    // The valid entry is recognized as already in the log, so applying it again does not count as
    // a second answer.
    EXPECT_EQ(ApplyReviewLog(state, *deck), 0);
}

TEST_F(ProgressSyncReviews, ALongLogSendsItsNewestWindowAndKeepsTheRest) {
    auto deck = open("deck.sqlite");
    ASSERT_TRUE(deck);
    std::vector<review::LoggedReview> answers;
    const std::size_t total = progress_sync::kMaxSyncedReviews + 100;
    // One answer an hour over 60 different cards: i % 12 and i % 5 together repeat only after 60
    // steps, so each card is answered again every 60 hours.
    for (std::size_t i = 0; i < total; ++i)
        answers.push_back({review::quizCardId(1, 1 + static_cast<int>(i % 12), "OX", std::to_string(i % 5)),
                           t0 + static_cast<std::int64_t>(i) * 3600, Rating::Good});
    ASSERT_EQ(deck->addForeignReviews(answers), static_cast<int>(total));
    progress_sync::SyncState sent;
    AddReviewLog(*deck, sent);
    ASSERT_EQ(sent.reviewLog.size(), progress_sync::kMaxSyncedReviews);
    std::int64_t oldest = INT64_MAX;
    for (const auto& entry : sent.reviewLog) oldest = std::min(oldest, entry.time);
    // The 100 oldest answers, numbers 0 to 99, are left out, so the window starts with number 100,
    // one hundred hours after t0.
    EXPECT_EQ(oldest, t0 + 100 * 3600);
    EXPECT_EQ(deck->reviewCount(), static_cast<int>(total)) << "the deck keeps its whole log";
    // The window coming back adds nothing and moves no card.
    const auto card = deck->card(answers.front().card);
    EXPECT_EQ(ApplyReviewLog(sent, *deck), 0);
    // This card's first answer, at t0, lies outside the window. Had the card been rebuilt from the
    // window alone, that answer would be lost and the due time could move.
    EXPECT_EQ(deck->card(answers.front().card)->memory.due, card->memory.due);
}

}  // namespace
