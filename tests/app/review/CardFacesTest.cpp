// What each kind of card shows, from the shipped tables: a word both ways, a grammar point's
// model sentence with its form blanked, a quiz item (a listening one with its clip), in the
// learner's language and in Korean.
#include "app/review/CardFaces.h"

#include <gtest/gtest.h>

#include "app/review/DeckCards.h"

namespace {

using review::CardKind;

TEST(CardFaces, EachKindFromTheShippedTables) {
    const auto english = review::loadDeckContent(VK_DATA_DIR, LANGCODE::ENG);
    struct Case {
        std::string id;
        std::string prompt;
        std::string answer;
        bool typed;
        std::string sound;
    };
    const Case cases[] = {
        {review::wordCardId(1, 1, "출근", CardKind::WordToMeaning), "출근", "going to work", false, ""},
        {review::wordCardId(1, 1, "출근", CardKind::MeaningToWord), "going to work", "출근", true, ""},
        {review::grammarCardId(1, 1, "-(스)ㅂ니다"), "저는 오늘부터 이 팀에서 \uFF3F\uFF3F.", "일합니다", true, ""},
        {review::quizCardId(1, 1, "Synthesis", "3"), "", "네, 저도 잘 부탁드립니다.", false, "Sounds/Quiz/1_1_f3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto face = review::faceOf(c.id, english, LANGCODE::ENG);
        ASSERT_TRUE(face);
        EXPECT_EQ(face->prompt, c.prompt);
        EXPECT_EQ(face->answer, c.answer);
        EXPECT_EQ(face->typed, c.typed);
        EXPECT_EQ(face->sound, c.sound);
        EXPECT_EQ(face->note.find('['), std::string::npos) << face->note;
    }
    // The grammar card's note: the example whole, and its translation for a learner of English.
    const auto grammar = review::faceOf(review::grammarCardId(1, 1, "-(스)ㅂ니다"), english, LANGCODE::ENG);
    EXPECT_EQ(grammar->note, "저는 오늘부터 이 팀에서 일합니다.\nI start working on this team today.");
    EXPECT_EQ(grammar->hint, "-(스)ㅂ니다");
}

TEST(CardFaces, CardsWhoseEntryIsGoneShowNothing) {
    const auto korean = review::loadDeckContent(VK_DATA_DIR, LANGCODE::KOR);
    for (const std::string& id : {review::wordCardId(1, 1, "없는 낱말", CardKind::WordToMeaning),
                                  review::quizCardId(1, 1, "Synthesis", "99"), review::quizCardId(1, 1, "OX", "0"),
                                  std::string("word:x:1:출근"), std::string("note:1:1:출근"), std::string("word")}) {
        EXPECT_FALSE(review::faceOf(id, korean, LANGCODE::KOR)) << id;
    }
    // A Korean learner reads the Korean meaning, with no translation under the example.
    const auto word = review::faceOf(review::wordCardId(1, 1, "출근", CardKind::WordToMeaning), korean, LANGCODE::KOR);
    ASSERT_TRUE(word);
    EXPECT_FALSE(word->answer.empty());
    EXPECT_EQ(word->note.find('\n'), std::string::npos);
}

}  // namespace
