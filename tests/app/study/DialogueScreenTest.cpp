// The dialogue screen on a live headless app over the fixture chapter: the walk through the tree
// with its prompts and choices to a story end, the sticker and the save, stepping back to a branch
// point, the sound modes in virtual time, the translations switch, the name marker, the notice of
// a chapter without dialogue and the dictionary strip.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/navigation/NodeNames.h"
#include "app/study/CompleteStudyController.h"
#include "app/study/DictionaryLink.h"
#include "app/study/ScenarioModal.h"
#include "engine/core/Log.h"
#include "engine/platform/Browser.h"
#include "engine/platform/HeadlessBrowser.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "tests/app/study/DialogueScreenFixture.h"

namespace {

namespace ui = engine::ui;

const std::string kFirstLine = "안녕하세요, 팅팅 씨.\n오늘부터 같이 일하게 되었어요.";

bool logged(const engine::Log::Capture& capture, const std::string& text) {
    const auto& lines = capture.lines();
    return std::any_of(lines.begin(), lines.end(), [&](const engine::LogLine& l) { return l.text == text; });
}

int countLogged(const engine::Log::Capture& capture, const std::string& text) {
    const auto& lines = capture.lines();
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const engine::LogLine& l) { return l.text == text; }));
}

class DialogueTest : public DialogueScreenTest {
protected:
    // From the first line to the trunk's choice: three Nexts.
    void toFirstChoice() {
        for (int i = 0; i < 3; ++i) next();
    }
    // Along answers `path` ("000") from the first line to the story's last line.
    void walk(const std::string& path) {
        toFirstChoice();
        for (std::size_t level = 0; level < path.size(); ++level) {
            choose(path[level] - '0');
            next();                               // the branch point (or, at the last level, the ending line)
            if (level + 1 < path.size()) next();  // the prompt and the choice
        }
    }
    bool prevEnabled() { return screen()._btnPrevOn->activeSelf() && !screen()._btnPrevOff->activeSelf(); }
    std::optional<std::string> storySlot(int slot) {
        const auto& stickers = GlobalState::gProgress->Stickers;
        if (!stickers) return std::nullopt;
        return stickers->Contents.at(CATEGORY::TRAVEL)
            .at(dialoguetest::kChapter)
            .scenario[static_cast<std::size_t>(slot)];
    }
};

TEST_F(DialogueTest, OpensOnTheFirstTrunkLineAndPlaysItAfterOneSecond) {
    open();
    EXPECT_EQ(bubbles(), std::vector<std::string>{kFirstLine});
    // The study panel splits the line into its two text lines, each with its translation.
    const auto lines = studyLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(studyText(), kFirstLine);
    // Under a line not said as written, its pronunciation; under one said as written, nothing,
    // and no room taken.
    EXPECT_FALSE(lines[0]->txtSaid->activeSelf());
    ASSERT_TRUE(lines[1]->txtSaid->activeSelf());
    EXPECT_EQ(lines[1]->txtSaid->getComponent<ui::Text>()->text(), "[오늘부터 가치 일하게 되어써요.]");
    EXPECT_GT(lines[1]->HeightStudy, lines[0]->HeightStudy);
    // The panel's translation is the English one, hidden for a Korean learner.
    EXPECT_EQ(lines[0]->txtLang->getComponent<ui::Text>()->text(), "Hello!");
    EXPECT_FALSE(lines[0]->txtLang->activeSelf());
    EXPECT_EQ(lines[0]->speaker, "npc");
    EXPECT_FALSE(prevEnabled());
    EXPECT_EQ(playing(), "");
    engine().runFor(1.05);
    EXPECT_EQ(playing(), "t0");
    EXPECT_FALSE(screen()._btnPlay->activeSelf());
    EXPECT_TRUE(screen()._btnStop->activeSelf());
    // NONE mode: the line stops after its clip, and the buttons turn back.
    engine().runFor(dialoguetest::kClipSeconds + 0.3);
    EXPECT_EQ(playing(), "");
    EXPECT_TRUE(screen()._btnPlay->activeSelf());
}

// Slowed, a line plays 4/3 as long before the buttons turn back.
TEST_F(DialogueTest, ASlowedLinePlaysFourThirdsAsLong) {
    open();
    ASSERT_TRUE(screen()._toggleSlow);
    screen()._toggleSlow->setIsOn(true);  // as a tap does, before the first line's play
    while (playing().empty() && engine().time().time() < 3) engine().runFrame();
    ASSERT_EQ(playing(), "t0");
    EXPECT_DOUBLE_EQ(screen()._audioNow->speed(), 0.75);
    const double started = engine().time().time();
    while (!playing().empty() && engine().time().time() < started + 3) engine().runFrame();
    const double heard = engine().time().time() - started;
    EXPECT_NEAR(heard, dialoguetest::kClipSeconds / 0.75, 0.1);
}

TEST_F(DialogueTest, ThreeChoicesWithPromptsLeadToAStoryEndThatEarnsItsSticker) {
    engine::Log::Capture log;
    open();
    next();
    next();
    EXPECT_EQ(pointer(), "-#2");
    EXPECT_TRUE(prevEnabled());
    next();  // the branch point's Next: the prompt bubble and the choice
    EXPECT_EQ(pointer(), "-#3");
    EXPECT_EQ(bubbles().size(), 4u);
    EXPECT_EQ(bubbles().back(), "어떻게 대답할까요?");
    StudySelectItem* panel = choicePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->queryObj->activeSelf());
    EXPECT_EQ(panel->txtQueryKor->text(), "어떻게 대답할까요?");
    EXPECT_EQ(panel->txtQueryLang->text(), "How will you answer?");
    // The answers are shown as written: the name marker stays on the button.
    EXPECT_EQ(panel->txtBtnSelectOne->text(), "네, [NAME]도 알아요.");
    EXPECT_EQ(panel->txtBtnSelectTwo->text(), "아니요, 잘 모르겠어요.");
    EXPECT_EQ(panel->one.group, "0");
    EXPECT_EQ(panel->two.group, "1");
    EXPECT_EQ(playing(), "t3");  // the prompt plays

    // Next while the choice is on screen only stops the sound.
    next();
    EXPECT_EQ(playing(), "");
    EXPECT_EQ(pointer(), "-#3");
    EXPECT_NE(choicePanel(), nullptr);
    EXPECT_TRUE(logged(log, "isChatInDecision"));

    choose(0);
    EXPECT_EQ(pointer(), "0#0");
    EXPECT_EQ(bubbles().back(), "네, 팅팅도 알아요.");  // ... but not in the bubble
    EXPECT_EQ(studyText(), "네, 팅팅도 알아요.");
    EXPECT_EQ(playing(), "a0");
    next();
    next();
    choose(0);
    next();
    next();
    EXPECT_EQ(pointer(), "00#2");
    choose(1);
    EXPECT_EQ(pointer(), "001#0");
    next();
    EXPECT_EQ(bubbles().back(), "수고하셨어요. 이야기 001 끝!");
    EXPECT_FALSE(CompleteStudyController::_opened);
    EXPECT_FALSE(GlobalState::gProgress->Stickers);

    next();  // past the story's last line
    EXPECT_TRUE(logged(log, "Sticker added? True"));
    EXPECT_TRUE(CompleteStudyController::_opened);
    EXPECT_EQ(storySlot(1), "Images/Common/sticker1");
    EXPECT_EQ(GlobalState::gProgress->Stickers->Count(), 1);
    const auto stored = UtilLocalStorage::LoadStorage<Progress>("Progress");
    ASSERT_TRUE(stored && stored->Stickers);
    EXPECT_EQ(stored->Stickers->Contents.at(CATEGORY::TRAVEL).at(1).scenario[1], "Images/Common/sticker1");
    // The dialogue stays on screen.
    EXPECT_EQ(bubbles().size(), 12u);
}

TEST_F(DialogueTest, TheSameStoryTwiceAddsNoSecondStickerButCompletesAndSavesAgain) {
    engine::Log::Capture log;
    open();
    walk("110");
    next();
    EXPECT_EQ(storySlot(6), "Images/Common/sticker6");
    CompleteStudyController::Hide();
    std::filesystem::remove(UtilLocalStorage::GetStoragePath("Progress.offline"));
    next();
    EXPECT_TRUE(logged(log, "Sticker added? False"));
    EXPECT_TRUE(logged(log, "똑같은 것 또 학습함"));
    EXPECT_TRUE(CompleteStudyController::_opened);
    EXPECT_EQ(GlobalState::gProgress->Stickers->Count(), 1);
    EXPECT_TRUE(std::filesystem::exists(UtilLocalStorage::GetStoragePath("Progress.offline")));
    EXPECT_EQ(countLogged(log, "Sticker added? True"), 1);
}

TEST_F(DialogueTest, PreviousOnTheFirstRowOfAnAnswerReturnsToTheBranchPoint) {
    open();
    toFirstChoice();
    choose(0);
    ASSERT_EQ(bubbles().size(), 5u);
    prev();
    // The answer's bubble and the prompt's bubble are gone; the branch point is studied again.
    EXPECT_EQ(pointer(), "-#2");
    EXPECT_EQ(bubbles().size(), 3u);
    EXPECT_EQ(bubbles().back(), "회의실이 어디인지 아세요?");
    EXPECT_EQ(studyText(), "회의실이 어디인지 아세요?");
    EXPECT_EQ(screen()._cursor.shown().size(), 3u);
    ASSERT_EQ(live(*screen()._dictContent).size(), 1u);
    EXPECT_EQ(live(*screen()._dictContent)[0]->getComponent<DictionaryLink>()->_text, "회의실");
    // Next offers the choice again.
    next();
    EXPECT_NE(choicePanel(), nullptr);
    EXPECT_EQ(bubbles().size(), 4u);
    // Previous with the choice on screen goes back to the branch point too.
    prev();
    EXPECT_EQ(pointer(), "-#2");
    EXPECT_EQ(choicePanel(), nullptr);
    // Back to the first line: the previous button shows its disabled look, and one more does nothing.
    prev();
    prev();
    EXPECT_EQ(pointer(), "-#0");
    EXPECT_FALSE(prevEnabled());
    prev();
    EXPECT_EQ(pointer(), "-#0");
    EXPECT_EQ(bubbles(), std::vector<std::string>{kFirstLine});
}

TEST_F(DialogueTest, ABranchPointWithoutPromptOffersItsChoiceAgainOnNext) {
    open();
    toFirstChoice();
    choose(1);
    next();
    EXPECT_EQ(pointer(), "1#1");
    next();
    StudySelectItem* panel = choicePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->queryObj->activeSelf());
    EXPECT_EQ(panel->txtBtnSelectOne->text(), "대답 10입니다.");
    EXPECT_EQ(bubbles().size(), 6u);  // no prompt bubble
    next();
    EXPECT_NE(choicePanel(), nullptr);
    EXPECT_EQ(pointer(), "1#1");
    // Previous goes to the row before the branch point: the answer.
    prev();
    EXPECT_EQ(pointer(), "1#0");
    EXPECT_EQ(studyText(), "아니요, 잘 모르겠어요.");
}

TEST_F(DialogueTest, SoundModesCycleAndEntireModeRunsToTheFirstChoice) {
    open();
    const auto modeShown = [this] {
        std::string shown;
        for (const auto& child : screen()._btnRepeat->children())
            if (child->activeSelf()) shown += child->name();
        return shown;
    };
    EXPECT_EQ(modeShown(), "ImgNone");
    screen().OnToggleRepeat();
    EXPECT_EQ(screen().loopType, ScenarioController::LoopType::ENTIRE);
    EXPECT_EQ(modeShown(), "ImgRepeatEntire");
    // A mode change stops the sound and its pending calls (also the first line's own play).
    EXPECT_FALSE(screen().isInvoking("OnTouchBtnPlay"));
    screen().OnTouchBtnPlay();
    EXPECT_EQ(playing(), "t0");
    engine().runFor(dialoguetest::kClipSeconds + 0.25);
    EXPECT_EQ(pointer(), "-#1");
    EXPECT_EQ(playing(), "t1");
    engine().runFor(4 * (dialoguetest::kClipSeconds + 0.25));
    // Stopped at the choice after playing the prompt; nothing moves any more.
    EXPECT_EQ(pointer(), "-#3");
    EXPECT_NE(choicePanel(), nullptr);
    EXPECT_EQ(playing(), "");
    EXPECT_FALSE(CompleteStudyController::_opened);
    screen().OnToggleRepeat();
    EXPECT_EQ(modeShown(), "ImgRepeatOne");
    screen().OnToggleRepeat();
    EXPECT_EQ(modeShown(), "ImgNone");
}

TEST_F(DialogueTest, OneModeRepeatsTheLineUntilStopped) {
    open();
    screen().OnToggleRepeat();
    screen().OnToggleRepeat();
    ASSERT_EQ(screen().loopType, ScenarioController::LoopType::ONE);
    screen().OnTouchBtnPlay();
    settle();
    EXPECT_EQ(playing(), "t0");
    // Between two plays the clip has ended; the next period starts it again.
    const double period = dialoguetest::kClipSeconds + ScenarioController::kClipTail;
    engine().runFor(dialoguetest::kClipSeconds + 0.1);
    EXPECT_EQ(playing(), "");
    engine().runFor(period - dialoguetest::kClipSeconds);
    EXPECT_EQ(playing(), "t0");
    engine().runFor(3 * period);
    EXPECT_EQ(pointer(), "-#0");  // it never moves on
    EXPECT_TRUE(screen().isInvoking("PlayAudio"));
    screen().StopAudio();
    EXPECT_FALSE(screen().isInvoking("PlayAudio"));
    engine().runFor(2 * period);
    EXPECT_EQ(playing(), "");
    // The play button during a play stops it.
    screen().OnTouchBtnPlay();
    settle();
    EXPECT_EQ(playing(), "t0");
    screen().OnTouchBtnPlay();
    EXPECT_EQ(playing(), "");
}

TEST_F(DialogueTest, KoreanLearnersStudyWithoutTranslationsAndTheSwitchIsHidden) {
    open();
    const auto lines = studyLines();
    ASSERT_EQ(lines.size(), 2u);
    const auto& s = screen();
    EXPECT_FALSE(s._isPeep);
    EXPECT_FALSE(s._togglePeep->node().activeSelf());
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_FALSE(lines[i]->txtLang->activeSelf());
        const auto& rect = ui::RectTransform::required(lines[i]->node());
        EXPECT_FLOAT_EQ(rect.size().y, s._studyItemHeights[i] - s._studyTxtLangHeight[i]);
        EXPECT_GT(s._studyTxtLangHeight[i], 0);
    }
    // Only the second line closes up under the shortened first one; the panel keeps the full height.
    EXPECT_FLOAT_EQ(ui::RectTransform::required(lines[0]->node()).anchoredPosition().y,
                    -static_cast<float>(s._studyPaddingTop));
    EXPECT_FLOAT_EQ(ui::RectTransform::required(lines[1]->node()).anchoredPosition().y,
                    s._studyTxtLangHeight[0] + s._studyPosY[1]);
    EXPECT_FLOAT_EQ(ui::RectTransform::required(*s._studyContent).size().y, s._studyContentHeight);
    EXPECT_FLOAT_EQ(s._studyContentHeight, static_cast<float>(s._studyPaddingTop + s._studySpacing) +
                                               s._studyItemHeights[0] + s._studyItemHeights[1]);
    screen().OnTogglePeep();  // does nothing for Korean
    EXPECT_FALSE(screen()._isPeep);
}

TEST_F(DialogueTest, TheTranslationsSwitchHidesAndShowsTranslationsWithTheirHeights) {
    GlobalState::gAuth->langCode = LANGCODE::ENG;
    open();
    auto& s = screen();
    const auto lines = studyLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(s._isPeep);
    EXPECT_TRUE(s._togglePeep->node().activeSelf());
    EXPECT_EQ(lines[1]->txtLang->getComponent<ui::Text>()->text(), "We will work together from today.");
    const float full = s._studyContentHeight;
    s._togglePeep->setIsOn(false);  // the switch calls OnTogglePeep
    EXPECT_FALSE(s._isPeep);
    EXPECT_FALSE(lines[0]->txtLang->activeSelf());
    EXPECT_FLOAT_EQ(ui::RectTransform::required(lines[1]->node()).anchoredPosition().y,
                    s._studyPosY[1] + s._studyTxtLangHeight[0]);
    EXPECT_FLOAT_EQ(ui::RectTransform::required(*s._studyContent).size().y,
                    full - s._studyTxtLangHeight[0] - s._studyTxtLangHeight[1]);
    s._togglePeep->setIsOn(true);
    EXPECT_TRUE(lines[0]->txtLang->activeSelf());
    EXPECT_FLOAT_EQ(ui::RectTransform::required(lines[1]->node()).anchoredPosition().y, s._studyPosY[1]);
    EXPECT_FLOAT_EQ(ui::RectTransform::required(lines[0]->node()).size().y, s._studyItemHeights[0]);
    EXPECT_FLOAT_EQ(ui::RectTransform::required(*s._studyContent).size().y, full);
    // On the choice panel the switch shows or hides the prompt's translation.
    toFirstChoice();
    EXPECT_EQ(choicePanel()->node().find(nodes::QueryLangPath), &choicePanel()->txtQueryLang->node());
    s._togglePeep->setIsOn(false);
    EXPECT_FALSE(choicePanel()->txtQueryLang->node().activeSelf());
    s._togglePeep->setIsOn(true);
    EXPECT_TRUE(choicePanel()->txtQueryLang->node().activeSelf());
}

TEST_F(DialogueTest, DictionaryLinksAppearOnlyOnlineAndOpenTheSearchInTheBrowser) {
    auto owned = std::make_unique<engine::HeadlessBrowser>();
    auto& browser = *owned;
    engine::Browser::install(engine(), std::move(owned));
    openAndProbe();
    // Offline (the probe answered with an error): no strip, the study panel reaches the bottom.
    EXPECT_FALSE(screen()._dictPanel->activeSelf());
    EXPECT_FLOAT_EQ(ui::RectTransform::required(*screen()._studyPanel).anchorMin().y, 0);
    EXPECT_EQ(probeCalls_.load(), 1);

    probeStatus_ = 200;
    openAndProbe();
    auto& s = screen();
    EXPECT_TRUE(s._dictPanel->activeSelf());
    EXPECT_FLOAT_EQ(ui::RectTransform::required(*s._studyPanel).anchorMin().y, 0.06f);
    const auto links = live(*s._dictContent);
    ASSERT_EQ(links.size(), 2u);
    auto* first = links[0]->getComponent<DictionaryLink>();
    EXPECT_EQ(first->textComp->text(), "안녕하세요");
    EXPECT_FLOAT_EQ(first->GetPreferredWidth(), first->textComp->preferredWidth() + 30);
    EXPECT_FLOAT_EQ(links[0]->getComponent<ui::LayoutElement>()->preferredWidth(), first->GetPreferredWidth());
    first->OpenUrl();
    s.OnTouchOpenDictUrl();
    EXPECT_EQ(browser.openedUrls(),
              (std::vector<std::string>{"https://dictionary.example.org/eng/dicSearch/search?nation=eng&nationCode=6"
                                        "&mainSearchWord=%ec%95%88%eb%85%95%ed%95%98%ec%84%b8%ec%9a%94",
                                        "https://dictionary.example.org/"}));
    next();
    ASSERT_EQ(live(*s._dictContent).size(), 1u);
    EXPECT_EQ(live(*s._dictContent)[0]->getComponent<DictionaryLink>()->_text, "반갑다");
}

TEST_F(DialogueTest, AMissingClipLeavesThePlayButtonAndDoesNotAdvance) {
    engine::Log::Capture log;
    open();
    std::filesystem::remove(root_ / "data/Sounds/Scenarios/1_1/t1.wav");
    screen().OnToggleRepeat();  // ENTIRE
    next();
    EXPECT_TRUE(logged(log, "해당하는 오디오가 없습니다"));
    EXPECT_TRUE(screen()._btnPlay->activeSelf());
    engine().runFor(3);
    EXPECT_EQ(pointer(), "-#1");
}

class EmptyChapterTest : public DialogueScreenTest {};

TEST_F(EmptyChapterTest, AChapterWithoutDialogueShowsATranslatedNotice) {
    engine::Log::Capture log;
    placeLearner(dialoguetest::kCategory, 2);
    GlobalState::gAuth->langCode = LANGCODE::ENG;
    open();
    EXPECT_TRUE(logged(log, "there's not count"));
    const auto rows = live(*screen()._chatContent);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->getComponentInChildren<ui::Text>()->text(), "This chapter has no dialogue yet.");
    next();
    prev();
    EXPECT_TRUE(logged(log, "no scenarioChats"));
    EXPECT_TRUE(logged(log, "더 이상 뒤로 갈 것 없습니다."));
    EXPECT_TRUE(studyLines().empty());
}

}  // namespace

namespace {

TEST_F(DialogueTest, TheStoryCompleteDialogIsPreparedHiddenAndNamesTheStoryWithItsStickers) {
    open();
    ASSERT_TRUE(screen()._modalController);
    auto* modal = engine().scenes().findComponent<ScenarioModal>(engine::IncludeInactive::Yes);
    ASSERT_NE(modal, nullptr);
    EXPECT_FALSE(modal->node().activeInHierarchy());
    GlobalState::gProgress->Stickers = Sticker{};
    ASSERT_TRUE(GlobalState::gProgress->Stickers->AddScenarioSticker("011"));
    ASSERT_TRUE(GlobalState::gProgress->Stickers->AddScenarioSticker("111"));
    modal->SetContents("011");
    EXPECT_EQ(modal->txtMessage->text(), "4번째 스토리 완료!\n축하합니다!");
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(modal->stickerImages[i]->picture() != nullptr, i == 3 || i == 7) << i;
}

}  // namespace

namespace {

TEST_F(DialogueTest, LeavingTheDialogueWhileTheProbeIsInFlightCallsNothingBack) {
    engine::Log::Capture log;
    holdProbe_ = true;
    open();
    ASSERT_TRUE(waitFor([this] { return probeCalls_ > 0; }));
    engine().scenes().loadScene(static_cast<int>(LOCATION::StudyList));
    engine().runFrames(5);
    ASSERT_EQ(engine().scenes().activeSceneNumber(), static_cast<int>(LOCATION::StudyList));
    probe_.stop();  // the held request ends now; nobody may hear of it
    engine().runFrames(5);
    for (const engine::LogLine& line : log.lines())
        EXPECT_EQ(line.text.rfind("인터넷 상태 확인", 0), std::string::npos) << line.text;
}

}  // namespace
