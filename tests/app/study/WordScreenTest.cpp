// The vocabulary and grammar screen over the fixture content: the entry list and details in the
// learner's language (English fallback, a Korean learner's view), sound names matched across
// spacing and punctuation, the three-sound sequence and the repeat modes on the frame clock,
// previous / next with the list position, and the completion at the last entry.
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/study/WordController.h"
#include "app/study/WordItem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/app/study/StudyContentFixture.h"

namespace {

class WordScreenTest : public StudyContentTest {
protected:
    WordController& screen() { return *node(WordController::kName).getComponent<WordController>(); }
    WordItem& item(int i) { return *screen()._listWordItem.at(i); }
    std::string text(const engine::Handle<engine::ui::Text>& t) { return t ? t->text() : "<none>"; }
    float listPosition() {
        return screen()._wordContent->getComponentInParent<engine::ui::ScrollRect>()->verticalNormalizedPosition();
    }
    bool shownLoopImage(const char* name) {
        return screen()._toggleAudioLoop->find(std::string("Background/") + name)->activeSelf();
    }
    bool stopShown() { return screen().btns.BtnPlay->find("Stop")->activeSelf(); }
};

}  // namespace

TEST(WordController, ColoursTheMarkedExpressions) {
    // Two pairs in one text show that the replacement goes on after the first. The brackets
    // themselves disappear.
    EXPECT_EQ(WordController::SetColorTxt("호텔을 [예약]했어요. [a] b"),
              "호텔을 <color=#2A96FF>예약</color>했어요. <color=#2A96FF>a</color> b");
    EXPECT_EQ(WordController::SetColorTxt(""), "");
}

TEST(WordController, MatchesSoundTextsAcrossSpacesAndPunctuation) {
    // Both texts are reduced before they are compared: spaces, punctuation, lone jamo and Chinese
    // characters go, while Hangul syllables, Latin letters, digits and "_" stay. So "check_in 2"
    // becomes "check_in2" and "check-in2" becomes "checkin2", which differ.
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"  예약을 확인해 주세요! ", "예약을 확인해 주세요", true},
        {"[예약]을 확인해 주세요.", "예약을확인해주세요", true},
        {"check_in 2", "check-in2", false},  // "_" is kept, "-" is not
        {"Check-in", "checkin", false},      // ordinal: case counts
        {"여권", "여권을", false},
        {"", "!?", true},
        {"ㅎㅎ 호텔", "호텔", true},  // lone jamo are not syllables: dropped
        {"日本 호텔", "호텔", true},
    };
    for (const auto& c : cases) EXPECT_EQ(WordController::IsSoundFile(c.a, c.b), c.same) << c.a << " / " << c.b;
}

// Takes the selected index and the last index T, not the number of entries.
TEST(WordController, ListPositionFollowsTheSelectedEntry) {
    // Ten entries: T = 9.
    EXPECT_FLOAT_EQ(WordController::ListPosition(5, 9), 0.6f);
    // Indexes up to 2 stay at the top and the last two go to the bottom. Between them the values
    // fit 1 - (index - 1) / (T + 1): index 3 gives 1 - 2/10 = 0.8, index 5 gives 1 - 4/10 = 0.6.
    EXPECT_EQ(WordController::ListPosition(2, 9), 1.0f);
    EXPECT_EQ(WordController::ListPosition(0, 9), 1.0f);
    EXPECT_EQ(WordController::ListPosition(8, 9), 0.0f);
    EXPECT_EQ(WordController::ListPosition(9, 9), 0.0f);
    EXPECT_FLOAT_EQ(WordController::ListPosition(3, 9), 0.8f);
}

TEST_F(WordScreenTest, TheGrammarScreenWithoutACurrentChapterFailsTheRun) {
    // The grammar list's promise: no current chapter is a programming error that reaches the
    // caller, here the engine's start of the screen and so the test.
    GlobalState::gProgress->Chapter.reset();
    GlobalState::gProgress->Category = 1;
    GlobalState::gProgress->Location = static_cast<int>(LOCATION::Grammar);
    EXPECT_THROW(engine().scenes().loadScene(static_cast<int>(LOCATION::Grammar));
                 engine().runFrames(3), std::logic_error);
}

TEST_F(WordScreenTest, TheChapterEntriesAndTheFirstDetailsInEnglish) {
    openStep(LOCATION::Word, 1);
    WordController& w = screen();
    ASSERT_EQ(w._listWordItem.size(), 4u);
    EXPECT_EQ(w._totalWords, 3);
    engine::Node& first = item(0).node();
    EXPECT_EQ(first.tag(), "WordItem");
    const auto texts = first.getComponentsInChildren<engine::ui::Text>(engine::IncludeInactive::Yes);
    EXPECT_EQ(texts[0]->text(), "예약");
    EXPECT_EQ(texts[1]->text(), "reservation");
    EXPECT_TRUE(first.find("iconDictionary")->activeSelf());
    // Three stars for the first word, one for the third.
    for (int s = 0; s < 3; ++s) EXPECT_TRUE(first.find("Stars")->child(s).activeSelf());
    engine::Node& third = item(2).node();
    EXPECT_TRUE(third.find("Stars")->child(0).activeSelf());
    EXPECT_FALSE(third.find("Stars")->child(1).activeSelf());
    // Entry 0 selected.
    EXPECT_TRUE(first.find("Background/On")->activeSelf());
    EXPECT_FALSE(item(1).node().find("Background/On")->activeSelf());
    EXPECT_FALSE(w.btns.BtnPrev->find("On")->activeSelf());
    EXPECT_TRUE(w.btns.BtnNext->find("On")->activeSelf());
    EXPECT_EQ(text(w._txtWord), "예약");
    EXPECT_EQ(
        text(w._txtDescription),
        "<b>자리나 방을 미리 잡아 두는 것</b>\nBooking a seat or a room in advance\n\n"
        "호텔을 <color=#2A96FF>예약</color>했어요.\n<color=#56606E>[호테를 예야캐써요.]</color>\nI booked a hotel.\n\n"
        "<color=#2A96FF>예약</color>을 확인해 주세요!\n<color=#56606E>[예야글 화긴해 주세요!]</color>\n"
        "Please check the reservation!\n\n");
    EXPECT_EQ(text(w._txtNoneDescription), "");
    EXPECT_TRUE(w._scrollDescription->activeSelf());
    EXPECT_FALSE(w._scrollNoneDescription->activeSelf());
    EXPECT_TRUE(w._togglePeepCheckMark->activeSelf());
    // The detail box takes its text's height.
    EXPECT_GT(engine::ui::RectTransform::of(*w._descriptionBox)->sizeDelta().y, 200);
    EXPECT_FALSE(CompleteStudyController::IsShown());
}

TEST_F(WordScreenTest, SoundNamesAreMatchedOverTheWholeSoundTable) {
    openStep(LOCATION::Word, 1);
    EXPECT_EQ(item(0)._soundName, "w0101");     // " 예약 " in the sheet
    EXPECT_EQ(item(0)._soundName2, "w0101_1");  // without the brackets and the full stop
    EXPECT_EQ(item(0)._soundName3, "w0101_2");  // without the "!"
    EXPECT_EQ(item(1)._soundName, "w0102");     // "체크인!" in the sheet
    EXPECT_EQ(item(3)._soundName3, "w0104_2");
    EXPECT_EQ(item(0).GetSoundName(4), std::nullopt);
}

TEST_F(WordScreenTest, AVietnameseLearnerGetsTheEnglishTable) {
    // This language has no table of its own in the fixture, so the entries are still complete and
    // the English explanation shows up.
    openStep(LOCATION::Word, 1, LANGCODE::VNM);
    ASSERT_EQ(screen()._listWordItem.size(), 4u);
    EXPECT_NE(text(screen()._txtDescription).find("Booking a seat"), std::string::npos);
}

TEST_F(WordScreenTest, AKoreanLearnerSeesNoTranslations) {
    openStep(LOCATION::Word, 1, LANGCODE::KOR);
    WordController& w = screen();
    for (int i = 0; i < 4; ++i) {
        engine::Node& entry = item(i).node();
        EXPECT_FALSE(entry.find("iconDictionary")->activeSelf());
        EXPECT_EQ(entry.getComponentsInChildren<engine::ui::Text>(engine::IncludeInactive::Yes)[1]->text(), "");
    }
    EXPECT_FALSE(w._isPeep);
    EXPECT_EQ(text(w._txtDescription), "");
    EXPECT_EQ(text(w._txtNoneDescription),
              "<b>자리나 방을 미리 잡아 두는 것</b>\n\n호텔을 <color=#2A96FF>예약</color>했어요.\n"
              "<color=#56606E>[호테를 예야캐써요.]</color>\n\n"
              "<color=#2A96FF>예약</color>을 확인해 주세요!\n<color=#56606E>[예야글 화긴해 주세요!]</color>");
    EXPECT_TRUE(w._scrollNoneDescription->activeSelf());
    EXPECT_FALSE(w._togglePeepCheckMark->activeSelf());
    // Switching translations on is refused.
    w._togglePeep->setIsOn(true);
    EXPECT_FALSE(w._isPeep);
    EXPECT_FALSE(w._togglePeep->isOn());
    EXPECT_FALSE(w._togglePeepCheckMark->activeSelf());
}

TEST_F(WordScreenTest, TheTranslationsSwitchChangesTheDetailView) {
    openStep(LOCATION::Word, 1);
    WordController& w = screen();
    // The two views are separate scroll boxes. Switching shows one, hides the other and fills just
    // the visible one with text.
    w._togglePeep->setIsOn(false);
    EXPECT_FALSE(w._isPeep);
    EXPECT_FALSE(w._scrollDescription->activeSelf());
    EXPECT_TRUE(w._scrollNoneDescription->activeSelf());
    EXPECT_EQ(text(w._txtDescription), "");
    w._togglePeep->setIsOn(true);
    EXPECT_TRUE(w._isPeep);
    EXPECT_TRUE(w._scrollDescription->activeSelf());
}

TEST_F(WordScreenTest, PreviousAndNextStopAtTheEndsAndTheListFollows) {
    openStep(LOCATION::Word, 2);  // ten entries
    WordController& w = screen();
    ASSERT_EQ(w._totalWords, 9);
    w.OnTouchBtnPrev();
    EXPECT_EQ(w._currentIndex, 0);
    const struct {
        int index;
        float position;
    } stops[] = {{1, 1}, {2, 1}, {3, 0.8f}, {4, 0.7f}, {5, 0.6f}, {6, 0.5f}, {7, 0.4f}, {8, 0}, {9, 0}};
    for (const auto& s : stops) {
        w.OnTouchBtnNext();
        EXPECT_EQ(w._currentIndex, s.index);
        EXPECT_NEAR(listPosition(), s.position, 1e-4f) << s.index;
    }
    // The last entry completes the step; the panel waits collapsed until Next, still live, opens it.
    EXPECT_TRUE(CompleteStudyController::IsShown());
    EXPECT_FALSE(CompleteStudyController::_opened);
    EXPECT_TRUE(w.btns.BtnNext->find("On")->activeSelf());
    w.OnTouchBtnNext();
    EXPECT_EQ(w._currentIndex, 9);
    EXPECT_TRUE(CompleteStudyController::_opened);
    w.OnTouchBtnPrev();
    EXPECT_EQ(w._currentIndex, 8);
    EXPECT_NEAR(listPosition(), 0, 1e-4f);
    // A tap selects without scrolling.
    w.OnTouchItem(5);
    EXPECT_EQ(w._currentIndex, 5);
    EXPECT_NEAR(listPosition(), 0, 1e-4f);
}

// Slowed, each sound lasts 4/3 as long and the next waits for it: 0.5, 0.75 and 1.0 s become
// 0.67, 1.0 and 1.33 s.
TEST_F(WordScreenTest, SlowListeningStretchesTheSequenceOfSounds) {
    openStep(LOCATION::Word, 1);
    WordController& w = screen();
    ASSERT_TRUE(w._toggleSlow);
    EXPECT_FALSE(w._toggleSlow->isOn());
    w._toggleSlow->setIsOn(true);  // as a tap does
    EXPECT_TRUE(w._isSlow);
    EXPECT_FLOAT_EQ(item(0).ClipLengthOf("w0101"), 0.5f / 0.75f);
    w.OnTouchBtnPlay();
    engine().runFor(0.6);  // past the recorded length of the first
    EXPECT_EQ(playing(), std::vector<std::string>{"Sounds/Word/w0101"});
    engine().runFor(0.5);
    EXPECT_EQ(playing(), std::vector<std::string>{"Sounds/Word/w0101_1"});
    engine().runFor(0.8);
    EXPECT_EQ(playing(), std::vector<std::string>{"Sounds/Word/w0101_2"});
    engine().runFor(0.8);  // 2.7 s: the unslowed sequence would be over
    EXPECT_EQ(playing(), std::vector<std::string>{"Sounds/Word/w0101_2"});
    engine().runFor(0.5);
    EXPECT_TRUE(playing().empty());
    // Back to normal speed, the next play is the recorded length again.
    w._toggleSlow->setIsOn(false);
    EXPECT_FLOAT_EQ(item(0).ClipLengthOf("w0101"), 0.5f);
}

TEST_F(WordScreenTest, TheThreeSoundsPlayOneAfterAnother) {
    openStep(LOCATION::Word, 1);
    WordController& w = screen();
    // The changes come at 0.5, 1.25 and 2.25 s. The checks at 0.25, 0.75, 1.5 and 2.5 s keep at
    // least a quarter of a second away from them.
    w.OnTouchBtnPlay();  // 0.5 + 0.75 + 1.0 s
    EXPECT_TRUE(stopShown());
    // Active while the sequence plays and switched off again when it ends, together with the Stop
    // image.
    EXPECT_TRUE(w.ProtectWell[0]->activeSelf());
    engine().runFor(0.25);
    EXPECT_EQ(playing(), std::vector<std::string>{"Sounds/Word/w0101"});
    engine().runFor(0.5);
    EXPECT_EQ(playing(), std::vector<std::string>{"Sounds/Word/w0101_1"});
    engine().runFor(0.75);
    EXPECT_EQ(playing(), std::vector<std::string>{"Sounds/Word/w0101_2"});
    engine().runFor(1.0);
    EXPECT_TRUE(playing().empty());
    EXPECT_FALSE(stopShown());
    EXPECT_FALSE(w.ProtectWell[1]->activeSelf());
    // Without a repeat mode the end of the sequence leaves the selection where it was.
    EXPECT_EQ(w._currentIndex, 0);
}

TEST_F(WordScreenTest, RepeatOneReplaysTheEntry) {
    openStep(LOCATION::Word, 1);
    WordController& w = screen();
    w.OnToggleAudioLoop();
    ASSERT_EQ(w.loopName, "RepeatOne");
    w.OnTouchBtnPlay();
    // One round lasts 2.25 s, so this is 0.25 s into the second round and the first sound is heard
    // again. The next check falls at 4.75 s, 0.25 s into the third.
    engine().runFor(2.25 + 0.25);
    EXPECT_EQ(playing(), std::vector<std::string>{"Sounds/Word/w0101"});
    engine().runFor(2.25);
    EXPECT_EQ(playing(), std::vector<std::string>{"Sounds/Word/w0101"});
    EXPECT_EQ(w._currentIndex, 0);
    // Repeat one has no end of its own, so the stop call has to break the loop as well as the
    // current sound.
    w.OnStopWordSound();
    engine().runFor(0.1);
    EXPECT_TRUE(playing().empty());
}

TEST_F(WordScreenTest, RepeatAllFromTheSecondToLastEntryPlaysTheLastAndStops) {
    openStep(LOCATION::Word, 1);
    WordController& w = screen();
    // Two presses from the starting mode: the first selects RepeatOne, the second RepeatAll.
    w.OnToggleAudioLoop();
    w.OnToggleAudioLoop();
    ASSERT_EQ(w.loopName, "RepeatAll");
    EXPECT_TRUE(shownLoopImage("RepeatAll"));
    EXPECT_FALSE(shownLoopImage("RepeatNone"));
    w.OnTouchBtnNext();
    w.OnTouchBtnNext();
    ASSERT_EQ(w._currentIndex, 2);
    // Checked before playing, so the completion seen later can come just from the automatic
    // advance to the last entry.
    EXPECT_FALSE(CompleteStudyController::IsShown());
    w.OnTouchBtnPlay();
    engine().runFor(0.25);
    EXPECT_EQ(playing(), std::vector<std::string>{"Sounds/Word/w0103"});
    engine().runFor(2.25);  // on to the last entry
    EXPECT_EQ(w._currentIndex, 3);
    EXPECT_TRUE(CompleteStudyController::IsShown());
    EXPECT_EQ(playing(), std::vector<std::string>{"Sounds/Word/w0104"});
    // 4.75 s after the start both entries have played, 2.25 s each. Repeat all ends here and does
    // not go round to entry 0.
    engine().runFor(2.25);
    EXPECT_TRUE(playing().empty());
    EXPECT_FALSE(stopShown());
    EXPECT_EQ(w._currentIndex, 3);
}

TEST_F(WordScreenTest, ATapDuringRepeatAllPlaysThatEntryOnceAndKeepsTheMode) {
    openStep(LOCATION::Word, 1);
    WordController& w = screen();
    w.OnToggleAudioLoop();
    w.OnToggleAudioLoop();
    // Starts the running sequence on entry 0 that the tap below has to replace.
    w.OnTouchBtnPlay();
    engine().runFor(0.5);
    item(1).OnTouchItem();  // through the entry, as a touch arrives
    EXPECT_EQ(w._currentIndex, 1);
    engine().runFor(0.25);
    EXPECT_EQ(playing(), std::vector<std::string>{"Sounds/Word/w0102"});
    // 2.5 s after the tap the entry's 2.25 s are over. In a normal RepeatAll run entry 2 would be
    // playing by now.
    engine().runFor(2.25);
    EXPECT_TRUE(playing().empty());
    EXPECT_EQ(w._currentIndex, 1);  // no advance
    EXPECT_EQ(w.loopName, "RepeatAll");
    EXPECT_TRUE(shownLoopImage("RepeatAll"));
}

TEST_F(WordScreenTest, TheRepeatButtonCyclesNoneOneAllNone) {
    openStep(LOCATION::Word, 1);
    WordController& w = screen();
    // The numbers do not rise with the order of the modes: all is -1 and none is 0. The fourth row
    // repeats the first to show that the cycle closes.
    const struct {
        int loopNum;
        const char* name;
    } cycle[] = {{1, "RepeatOne"}, {-1, "RepeatAll"}, {0, "RepeatNone"}, {1, "RepeatOne"}};
    EXPECT_TRUE(shownLoopImage("RepeatNone"));
    for (const auto& c : cycle) {
        w.OnToggleAudioLoop();
        EXPECT_EQ(w.loopNum, c.loopNum);
        EXPECT_EQ(w.loopName, c.name);
        // Checks the three images on each press, so the one of the previous mode must have gone
        // when the new one appears.
        for (const char* image : {"RepeatNone", "RepeatOne", "RepeatAll"})
            EXPECT_EQ(shownLoopImage(image), std::string(image) == c.name) << image;
    }
}

TEST_F(WordScreenTest, GrammarEntriesHaveTwoSoundsAndTheirOwnDetails) {
    openStep(LOCATION::Grammar, 1);
    WordController& w = screen();
    ASSERT_EQ(w._listWordItem.size(), 2u);
    EXPECT_EQ(w.SoundPath, "Grammar/");
    EXPECT_EQ(item(0)._soundName, "g0101_1");
    EXPECT_EQ(item(0)._soundName2, "g0101_2");
    EXPECT_EQ(item(0)._soundName3, "");
    EXPECT_FALSE(item(0).node().find("iconDictionary")->activeSelf());
    EXPECT_EQ(
        text(w._txtDescription),
        "<b>말하는 사람이 어떤 일을 하겠다고 약속할 때 써요.</b>\nUsed when the speaker promises to do something.\n\n"
        "제가 <color=#2A96FF>예약할게요</color>.\n<color=#56606E>[제가 예야칼께요.]</color>\nI will make the "
        "reservation.\n\n"
        "내일 다시 <color=#2A96FF>올게요</color>.\n<color=#56606E>[내일 다시 올께요.]</color>\n"
        "I will come again tomorrow.\n\n");
    w.OnTouchBtnPlay();
    engine().runFor(0.25);
    EXPECT_EQ(playing(), std::vector<std::string>{"Sounds/Grammar/g0101_1"});
    engine().runFor(0.5);
    EXPECT_EQ(playing(), std::vector<std::string>{"Sounds/Grammar/g0101_2"});
    engine().runFor(0.75);
    EXPECT_TRUE(playing().empty());
}

TEST_F(WordScreenTest, AChapterWithoutEntriesSaysSoAndCompletesAtOnce) {
    openStep(LOCATION::Word, 5);
    WordController& w = screen();
    EXPECT_EQ(w._totalWords, -1);
    EXPECT_TRUE(w.emptyNotice->activeInHierarchy());
    EXPECT_FALSE(w.studyArea->activeSelf());
    EXPECT_TRUE(CompleteStudyController::IsShown());
    // Collapsed, so the notice and its way back can be reached.
    EXPECT_FALSE(CompleteStudyController::_opened);
    EXPECT_NE(w.emptyNotice->find("Text")->getComponent<engine::ui::Text>()->text(), "");
    // Nothing was studied: the panel offers the next step instead of praising a finished one.
    engine::Node& panel = node("CompleateSutdyBox/CompleteStudyPanel(Clone)");
    EXPECT_TRUE(panel.find("ShowHolder/BtnShow/TextNothingStudied")->activeInHierarchy());
    EXPECT_FALSE(panel.find("ShowHolder/BtnShow/Text")->activeSelf());
    EXPECT_FALSE(panel.find("Content/Title")->activeSelf());
    EXPECT_TRUE(panel.find("Content/TitleNothingStudied")->activeSelf());
    EXPECT_FALSE(w.btns.BtnNext->find("On")->activeSelf());
}

TEST_F(WordScreenTest, TheLastEntryStaysReadableUnderTheCollapsedPanelUntilNext) {
    openStep(LOCATION::Word, 1);
    WordController& w = screen();
    while (w._currentIndex < w._totalWords) w.OnTouchBtnNext();
    engine().runFrames(2);
    ASSERT_TRUE(CompleteStudyController::IsShown());
    EXPECT_FALSE(CompleteStudyController::_opened);
    engine::Node& panel = node("CompleateSutdyBox/CompleteStudyPanel(Clone)");
    EXPECT_FALSE(panel.find("Content")->activeSelf());
    EXPECT_FALSE(panel.find("Background")->activeSelf());
    EXPECT_TRUE(panel.find("ShowHolder/BtnShow/Text")->activeSelf());
    // The collapsed button sits in the header's button row, clear of the entry's heading and of
    // every header button.
    const engine::Rect pill = engine::ui::RectTransform::of(*panel.find("ShowHolder/BtnShow"))->worldRect();
    const auto clear = [&](const engine::Node& other) {
        const engine::Rect r = engine::ui::RectTransform::of(other)->worldRect();
        return pill.right() <= r.x || r.right() <= pill.x || pill.bottom() <= r.y || r.bottom() <= pill.y;
    };
    EXPECT_TRUE(clear(w._txtWord->node()));
    for (const char* button : {"Head/Header(Clone)/BackBtn", "Head/Header(Clone)/HomeBtn",
                               "Head/Header(Clone)/ProfileBtn", "Head/Header(Clone)/QnABtn"})
        EXPECT_TRUE(clear(node(button))) << button;
    const engine::Rect header = engine::ui::RectTransform::of(node("Head"))->worldRect();
    EXPECT_GE(pill.y, header.y);
    EXPECT_LE(pill.bottom(), header.bottom());
    // Next on the last entry opens it.
    w.OnTouchBtnNext();
    EXPECT_TRUE(CompleteStudyController::_opened);
    EXPECT_TRUE(panel.find("Content")->activeSelf());
}

// The detail view scrolls over its text and no further: whichever view is shown, from the first
// entry on (sized before the screen's first layout), after the translations switch (the view
// that was hidden) and in a Korean learner's view, its content is as tall as its text laid out
// at the view's width, not a column of one character per line.
TEST_F(WordScreenTest, TheDetailScrollsOverItsTextOnly) {
    auto expectContentFitsText = [this](const std::string& what) {
        WordController& w = screen();
        engine().runFrames(2);
        const bool peep = w._isPeep;
        engine::Node& view = peep ? *w._scrollDescription : *w._scrollNoneDescription;
        engine::ui::Text& shown = peep ? *w._txtDescription : *w._txtNoneDescription;
        const auto* content = view.getComponent<engine::ui::ScrollRect>()->content();
        ASSERT_NE(content, nullptr) << what;
        const float textHeight = shown.layout().contentHeight;
        EXPECT_GT(textHeight, 100) << what;
        EXPECT_NEAR(content->worldRect().height, textHeight, 1.0f) << what;
        EXPECT_NEAR(engine::ui::RectTransform::of(shown.node())->worldRect().width,
                    engine::ui::RectTransform::of(view)->worldRect().width, 1.0f)
            << what;
    };
    openStep(LOCATION::Word, 2);
    expectContentFitsText("the first entry, as the screen opens");
    WordController& w = screen();
    for (int i = 1; i <= w._totalWords; ++i) {
        w.SetDescription(i);
        expectContentFitsText("word entry " + std::to_string(i));
    }
    w._togglePeep->setIsOn(false);
    expectContentFitsText("without translations");
    openStep(LOCATION::Word, 1, LANGCODE::KOR);
    expectContentFitsText("a Korean learner");
    openStep(LOCATION::Grammar, 1, LANGCODE::VNM);
    expectContentFitsText("grammar in Vietnamese");
}

// The headword's pronunciation heads the description when there is one, in every layout of it;
// without one the description begins with the meaning as before.
TEST(WordDescription, ThePronunciationOfTheHeadwordHeadsItOnlyWhenThereIsOne) {
    struct Case {
        const char* what;
        bool peep, grammar;
        const char* said;
        const char* begins;
    };
    const Case cases[] = {
        {"a word that changes, with translations", true, false, "[함니다]", "<color=#56606E>[함니다]</color>\n<b>"},
        {"a word that changes, Korean only", false, false, "[함니다]", "<color=#56606E>[함니다]</color>\n<b>"},
        {"grammar that changes", false, true, "[함니다]", "<color=#56606E>[함니다]</color>\n<b>"},
        {"a word said as written", true, false, "", "<b>"},
        {"grammar said as written", false, true, "", "<b>"},
    };
    for (const Case& c : cases) {
        WordController::DescriptionParts parts;
        parts.meaning = "뜻";
        parts.ex1 = "예문";
        parts.headwordSaid = c.said;
        const std::string text = WordController::Description(parts, c.peep, c.grammar);
        EXPECT_TRUE(text.starts_with(c.begins)) << c.what << ": " << text;
        EXPECT_EQ(text.find("<color=#56606E>") != std::string::npos, *c.said != '\0') << c.what;
    }
}
