// Scene changes and the back history: what is pushed, what empties it, which location is
// recorded and saved, the header reset, the menu music and the dialog stack.
#include <gtest/gtest.h>

#include <vector>

#include "app/navigation/ModalController.h"
#include "app/navigation/UtilBgmPlayer.h"
#include "app/navigation/UtilHeaderController.h"
#include "tests/app/navigation/NavigationTestFixture.h"

namespace {

constexpr int kStart = 0, kCategory = 1, kStudyList = 2, kWord = 3, kIntroduce = 10;

// A music service stand-in: kept across loads like the real one, counting what it was told.
class FakeMusic : public engine::ComponentOf<FakeMusic>, public UtilBgmPlayer {
public:
    // Public so that a test can begin with music already on without adding to the play count.
    bool playing = false;
    // Counts calls rather than changes, so a needless PlayBgm() while music is on would show here
    // although playing stays true.
    int plays = 0, stops = 0;
    bool IsBgmPlaying() const override { return playing; }
    void PlayBgm() override {
        playing = true;
        ++plays;
    }
    void StopBgm() override {
        playing = false;
        ++stops;
    }
};

using SceneHistoryTest = NavigationTest;

// Builds the entry a move is expected to push. Fields not set here keep the defaults of Progress.
Progress historyEntry(int category, int chapter, int scene) {
    Progress entry;
    entry.Category = category;
    entry.Chapter = chapter;
    entry.Location = scene;
    return entry;
}

TEST_F(SceneHistoryTest, LeavingTheStartScreenPushesNothingAndEmptiesTheHistory) {
    for (int destination : {kCategory, kStudyList, kWord, kIntroduce}) {
        open(kStart);
        // Seeded with an entry so that the emptying is visible. A push from the start screen would
        // also leave the list non-empty and fail the check.
        Scene::HISTORY = {historyEntry(2, 3, kStudyList)};
        move(destination);
        EXPECT_TRUE(Scene::HISTORY.empty()) << "to scene " << destination;
        EXPECT_EQ(activeScene(), destination);
    }
}

TEST_F(SceneHistoryTest, CategoryToStudyListToStudyScreenAndBackRestoresEachStep) {
    Progress& progress = *GlobalState::gProgress;
    open(kCategory);
    // The History pair is set before each move because the pushed entry is expected to hold it
    // together with the scene being left: 3, 0 and scene 1 here, then 3, 5 and scene 2 after the
    // next move.
    progress.HistoryCategory = 3;
    progress.HistoryChapter = 0;
    move(kStudyList);
    progress.Category = 3;
    progress.HistoryChapter = 5;
    progress.Chapter = 5;
    move(kWord);

    ASSERT_EQ(Scene::HISTORY.size(), 2u);
    EXPECT_EQ(Scene::HISTORY[0], historyEntry(3, 0, kCategory));
    EXPECT_EQ(Scene::HISTORY[1], historyEntry(3, 5, kStudyList));

    // A step screen moves the learner on in its own chapter before the back key.
    progress.Category = 6;
    progress.Chapter = 9;
    pressBack();
    EXPECT_EQ(activeScene(), kStudyList);
    EXPECT_EQ(progress.Location, kStudyList);
    // 3 and 5 come back from the popped entry and replace the 6 and 9 set just before the key
    // press.
    EXPECT_EQ(progress.Category, 3);
    EXPECT_EQ(progress.Chapter, 5);
    // A back step also saves, so the stored record has to agree with the restored progress in
    // memory.
    auto stored = storedProgress();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->Location, kStudyList);
    EXPECT_EQ(stored->Chapter, 5);
    ASSERT_EQ(Scene::HISTORY.size(), 1u);

    pressBack();
    EXPECT_EQ(activeScene(), kCategory);
    EXPECT_EQ(progress.Location, kCategory);
    // The second step pops the older entry, 3 and 0, so the chapter returns to 0 while the
    // category stays.
    EXPECT_EQ(progress.Category, 3);
    EXPECT_EQ(progress.Chapter, 0);
    EXPECT_TRUE(Scene::HISTORY.empty());
}

TEST_F(SceneHistoryTest, MovingToTheCategoryScreenSavesTheLocationAndEmptiesTheHistory) {
    for (int from : {kStudyList, kWord, kIntroduce}) {
        open(from);
        Scene::HISTORY = {historyEntry(1, 1, kCategory), historyEntry(1, 2, kStudyList)};
        // Set to another location first, so that finding Category afterwards proves the move wrote
        // it.
        GlobalState::gProgress->Location = static_cast<int>(LOCATION::Word);
        move(kCategory);
        EXPECT_TRUE(Scene::HISTORY.empty()) << "from scene " << from;
        EXPECT_EQ(GlobalState::gProgress->Location, static_cast<int>(LOCATION::Category)) << "from scene " << from;
        auto stored = storedProgress();
        ASSERT_NE(stored, nullptr) << "from scene " << from;
        EXPECT_EQ(stored->Location, static_cast<int>(LOCATION::Category)) << "from scene " << from;
        // Removes the stored record so that the next round cannot pass on what this one saved.
        std::filesystem::remove_all(storage() / UtilLocalStorage::root);
    }
}

TEST_F(SceneHistoryTest, TheStartScreenOpensTheCategoryScreenWithoutSaving) {
    open(kStart);
    // A value the move would overwrite if it recorded the category screen. It has to survive, and
    // no record may appear in storage.
    GlobalState::gProgress->Location = static_cast<int>(LOCATION::Word);
    move(kCategory);
    EXPECT_EQ(GlobalState::gProgress->Location, static_cast<int>(LOCATION::Word));
    EXPECT_EQ(storedProgress(), nullptr);
}

TEST_F(SceneHistoryTest, AHeaderIsResetByMovesToTheCategoryScreenButNotByBackSteps) {
    // A bare header component stands for the screen's header bar: while it is alive the scene
    // change resets the learner's category and chapter.
    for (int scene : {kStudyList, kWord}) {
        // Filled in before open(), because buildStandIn() looks the extras up while the scene is
        // being built. The category scene gets no header.
        extras[scene] = [](engine::Node& canvas) {
            engine::ui::createUiNode(canvas, "Header").addComponent<UtilHeaderController>();
        };
    }
    Progress& progress = *GlobalState::gProgress;
    open(kStudyList);
    progress.Category = 4;
    progress.Chapter = 2;
    progress.HistoryCategory = 4;
    progress.HistoryChapter = 2;
    move(kWord);
    EXPECT_EQ(progress.Category, 4) << "a forward move past the study list keeps the place";
    pressBack();
    EXPECT_EQ(activeScene(), kStudyList);
    // The word screen has a live header too, yet the back step ends with the 4 and 2 of the popped
    // entry and not with zeros.
    EXPECT_EQ(progress.Category, 4);
    EXPECT_EQ(progress.Chapter, 2);

    move(kCategory);
    EXPECT_EQ(progress.Category, 0);
    EXPECT_EQ(progress.Chapter, 0);
    EXPECT_EQ(progress.Location, static_cast<int>(LOCATION::Category));
}

TEST_F(SceneHistoryTest, ADestinationRecordsItsLocationOnlyWhenEnabled) {
    open(kStudyList);
    SceneController& scenes = changer();
    // The false flag wraps a complete destination, so it is the flag alone that keeps the call
    // from loading, saving or pushing.
    scenes.metadata = SceneController::Metadata(false, SceneController::Metadata(kWord, 2, 3, 3));
    scenes.CallSceneWithoutEffect();
    engine().runFrames(2);
    EXPECT_EQ(activeScene(), kStudyList);
    EXPECT_EQ(storedProgress(), nullptr);

    SceneController& enabled = changer();
    // Without the flag the destination counts as enabled. The last argument is the location
    // expected in the stored record.
    enabled.metadata = SceneController::Metadata(kWord, 2, 3, static_cast<int>(LOCATION::Word));
    enabled.CallSceneWithoutEffect();
    engine().runFrames(2);
    EXPECT_EQ(activeScene(), kWord);
    ASSERT_NE(storedProgress(), nullptr);
    EXPECT_EQ(storedProgress()->Location, static_cast<int>(LOCATION::Word));
    // One entry and not two: the disabled call before it pushed nothing.
    EXPECT_EQ(Scene::HISTORY.size(), 1u);
}

TEST_F(SceneHistoryTest, BackWithoutHistoryStaysOnTheScreen) {
    open(kWord);
    SceneController& scenes = changer();
    // After the reset in SetUp() nothing has been pushed, and opening a scene directly adds no
    // entry either.
    EXPECT_FALSE(scenes.GetHistoryExist());
    scenes.BackToSceneWithoutEffect();
    engine().runFrames(2);
    EXPECT_EQ(activeScene(), kWord);
    EXPECT_EQ(storedProgress(), nullptr);
}

TEST_F(SceneHistoryTest, MenuMusicFollowsForwardMovesButNeverABackStep) {
    engine::Node& service = engine().createNode("UtilBGSound");
    // Done before any scene is opened. The same component then lives through all the loads, so the
    // reference and its counts hold for the whole test.
    engine().scenes().keepAcrossLoads(service);
    auto& music = service.addComponent<FakeMusic>();
    music.playing = true;

    open(kCategory);
    move(kStudyList);
    EXPECT_TRUE(music.playing) << "the study list is a menu screen";
    EXPECT_EQ(music.plays, 0) << "music already playing is not restarted";
    move(kWord);
    EXPECT_FALSE(music.playing);
    pressBack();
    EXPECT_EQ(activeScene(), kStudyList);
    EXPECT_FALSE(music.playing) << "a back step leaves the music alone";
    move(kCategory);
    EXPECT_TRUE(music.playing);
    // The one start comes from this move: the word screen stopped the music and the back step left
    // it off. The earlier move to the study list found it already playing.
    EXPECT_EQ(music.plays, 1);
    move(kIntroduce);
    EXPECT_TRUE(music.playing);

    GlobalState::gAppMeta->isBgmPlay = false;
    // Taken just before the move to the word screen, which with the setting on would stop the
    // music and raise this count.
    const int stops = music.stops;
    move(kWord);
    EXPECT_TRUE(music.playing) << "with music off nothing is changed";
    EXPECT_EQ(music.stops, stops);
}

TEST_F(SceneHistoryTest, ASceneChangeEmptiesTheDialogStack) {
    open(kCategory);
    auto dialog = ModalController::CreateModal(canvas(), *engine().resources().findTemplate(kExitQuestionTemplate),
                                               "Dialog", false, false);
    // Showing the dialog is what puts it on the global stack. The size check makes sure there is
    // something to empty.
    dialog->OnShow();
    ASSERT_EQ(GlobalState::gModalStack.size(), 1u);
    move(kStudyList);
    EXPECT_TRUE(GlobalState::gModalStack.empty());
}

TEST_F(SceneHistoryTest, DelayedChangeWaitsItsTimeAndCanBePaused) {
    open(kCategory);
    SceneController& scenes = changer();
    // The last argument pauses the change. One second is well past the 0.4 second delay, so time
    // alone cannot explain that nothing loads.
    scenes.startRoutine(scenes.WaitAndChangeScene(0.4f, Scene::SCENES::WORD, true));
    engine().runFor(1.0);
    EXPECT_EQ(activeScene(), kCategory) << "a paused change never loads";

    SceneController& delayed = changer();
    delayed.startRoutine(delayed.WaitAndChangeScene(0.4f, Scene::SCENES::WORD, false));
    // Half of the 0.4 second delay, so the old scene must still be active. The next run goes well
    // past it.
    engine().runFor(0.2);
    EXPECT_EQ(activeScene(), kCategory);
    engine().runFor(1.0);
    EXPECT_EQ(activeScene(), static_cast<int>(Scene::SCENES::WORD));
}

}  // namespace
