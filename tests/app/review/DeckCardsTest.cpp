// Cards made from the course tables and where each identity's deck is kept.
#include "app/review/DeckCards.h"
#include "app/review/DeckFile.h"

#include <gtest/gtest.h>

namespace {

using review::CardKind;

// Cards are stored and scheduled under their id, so the two directions of one word need different
// ids to keep separate histories. The same word under another second number is a separate card
// too.
TEST(DeckCards, IdsNameTheirKindAndKeepDirectionsApart) {
    const auto there = review::wordCardId(1, 2, "회의실", CardKind::WordToMeaning);
    const auto back = review::wordCardId(1, 2, "회의실", CardKind::MeaningToWord);
    EXPECT_NE(there, back);
    EXPECT_NE(review::wordCardId(1, 3, "회의실", CardKind::WordToMeaning), there);
    struct Case {
        std::string id;
        std::optional<CardKind> kind;
    };
    // The kind is read back from the id alone. A bare "word" with no fields after it and the
    // unknown prefix "note" both give no kind.
    const Case cases[] = {
        {there, CardKind::WordToMeaning},
        {back, CardKind::MeaningToWord},
        {review::grammarCardId(1, 2, "-(스)ㅂ니다"), CardKind::Grammar},
        {review::quizCardId(1, 2, "OX", "q1_3"), CardKind::Quiz},
        {"word", std::nullopt},
        {"note:1:2:x", std::nullopt},
    };
    for (const auto& c : cases) { EXPECT_EQ(review::kindOfCardId(c.id), c.kind) << c.id; }
}

TEST(DeckCards, GrammarCardsBlankTheMarkedForm) {
    struct Case {
        const char* sentence;
        std::optional<std::string> prompt;
        std::string answer;
    };
    // The first bracketed form becomes two full-width low lines whatever its length, so the four
    // syllables of 일합니다 give no hint of their number. Later brackets lose only their marks: "[네]"
    // stays in the prompt as "네". With no pair, an empty pair or an unclosed one there is no card.
    const Case cases[] = {
        {"저는 오늘부터 이 팀에서 [일합니다].", "저는 오늘부터 이 팀에서 \uFF3F\uFF3F.", "일합니다"},
        {"[늦어서] 정말 죄송해요.", "\uFF3F\uFF3F 정말 죄송해요.", "늦어서"},
        {"명단을 [보내 드릴까요]? [네]", "명단을 \uFF3F\uFF3F? 네", "보내 드릴까요"},
        {"표시가 없습니다.", std::nullopt, ""},
        {"빈 [] 표시", std::nullopt, ""},
        {"닫히지 않은 [표시", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        const auto blanked = review::blankMarkedForm(c.sentence);
        // Stops the test on a mismatch, because the lines below dereference both optionals.
        ASSERT_EQ(blanked.has_value(), c.prompt.has_value()) << c.sentence;
        if (blanked) {
            EXPECT_EQ(blanked->prompt, *c.prompt);
            EXPECT_EQ(blanked->answer, c.answer);
        }
    }
}

TEST(DeckFile, EachIdentityHasItsOwnDeck) {
    const std::filesystem::path folder = "/s/VK_business";
    EXPECT_EQ(review::deckFile(folder, NetworkStatus::offline, std::nullopt), folder / "Review.offline.sqlite");
    EXPECT_EQ(review::deckFile(folder, NetworkStatus::online, std::string("kim@x.kr")),
              folder / "Review.kim@x.kr.sqlite");
    // An account named "offline" and an id with a slash stay apart from the offline deck and inside the folder.
    EXPECT_NE(review::deckFile(folder, NetworkStatus::online, std::string("offline")),
              review::deckFile(folder, NetworkStatus::offline, std::nullopt));
    // A slash kept in the name would make the parent path end in "..", so equality shows that the
    // id became part of a single file name.
    EXPECT_EQ(review::deckFile(folder, NetworkStatus::online, std::string("../x")).parent_path(), folder);
}

}  // namespace
