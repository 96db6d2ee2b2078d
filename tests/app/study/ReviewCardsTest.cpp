// The review deck fed by the study screens: entries shown in the word and grammar steps join the
// deck, each quiz question's first answer is a review (a wrong one failed), and a mistake on a
// learned card is a lapse.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "app/review/DeckCards.h"
#include "app/review/ReviewDeck.h"
#include "app/study/ExerciseController.h"
#include "app/study/WordController.h"
#include "engine/ui/Button.h"
#include "tests/app/study/StudyContentFixture.h"

namespace {

class ReviewCardsTest : public StudyContentTest {
protected:
    void SetUp() override {
        StudyContentTest::SetUp();
        std::random_device random;
        folder_ = std::filesystem::temp_directory_path() / ("vk_review_cards_" + std::to_string(random()));
        deck_ = std::make_unique<review::ReviewDeck>(folder_);
        engine().clock().setFixed(engine::LocalDateTime::make(2027, 1, 4, 9, 0));
    }
    void TearDown() override {
        deck_.reset();
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
        StudyContentTest::TearDown();
    }
    review::ReviewStore& store() { return *deck_->current(); }
    ExerciseController& quiz() { return *canvas().getComponent<ExerciseController>(); }
    // Picks a choice of the current question and confirms it; waits out the pause.
    void answer(bool right) {
        ExerciseController& q = quiz();
        const int n = static_cast<int>(q.listExerciseItem.size());
        if (n == 0) {
            q.OnTouchBtnOX(right ? q.currentAnswer : (q.currentAnswer == "O" ? "X" : "O"));
        } else {
            const int pick = right ? q.currentAnswerIdx : (q.currentAnswerIdx + 1) % n;
            q.bottomObjects.MultipleContent->find("Answer" + std::to_string(pick + 1))
                ->getComponent<engine::ui::Button>()
                ->press();
        }
        q.OnTouchBtnConfirm();
        for (int frame = 0; frame < 120 && q.paused(); ++frame) engine().runFrame();
    }

    std::filesystem::path folder_;
    std::unique_ptr<review::ReviewDeck> deck_;
};

TEST_F(ReviewCardsTest, WordsShownJoinTheDeckInBothDirections) {
    openStep(LOCATION::Word, 1);
    WordController& words = *node(WordController::kName).getComponent<WordController>();
    words.OnTouchBtnNext();  // the second entry shown too
    const auto there = store().card(review::wordCardId(1, 1, "예약", review::CardKind::WordToMeaning));
    const auto back = store().card(review::wordCardId(1, 1, "예약", review::CardKind::MeaningToWord));
    ASSERT_TRUE(there);
    ASSERT_TRUE(back);
    EXPECT_FALSE(there->memory.reviewed);
    EXPECT_EQ(store().dueCount(engine().clock().now().civilSeconds()), 4);
    EXPECT_EQ(store().reviewCount(), 0);
}

TEST_F(ReviewCardsTest, TheFirstAnswerToEachQuestionIsAReviewAndAMistakeALapse) {
    openStep(LOCATION::PriorLearn, 1, LANGCODE::KOR);
    ASSERT_FALSE(quiz().exerciseDataArray.dataArray.empty());
    const std::string id = review::quizCardId(1, 1, "PriorLearn", "1");
    answer(false);  // wrong, then right: one failed review
    answer(true);
    ASSERT_EQ(store().reviewCount(), 1);
    auto card = store().card(id);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->memory.reps, 1);
    EXPECT_EQ(card->memory.lapses, 0);  // a first review is no lapse
    EXPECT_NEAR(card->memory.stability, 0.212, 1e-9);

    // Days later the learner gets it right, then wrong again in another round: a lapse.
    engine().clock().setFixed(engine::LocalDateTime::make(2027, 1, 6, 9, 0));
    openStep(LOCATION::PriorLearn, 1, LANGCODE::KOR);
    answer(true);
    engine().clock().setFixed(engine::LocalDateTime::make(2027, 1, 12, 9, 0));
    openStep(LOCATION::PriorLearn, 1, LANGCODE::KOR);
    answer(false);
    card = store().card(id);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->memory.reps, 3);
    EXPECT_EQ(card->memory.lapses, 1);
}

}  // namespace
