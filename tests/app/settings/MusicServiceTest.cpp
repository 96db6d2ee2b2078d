// The background music service as the menu screens place it: one service for the whole run (the
// copies later screens bring remove themselves without a sound), the settings record it makes
// current when it is created, the music switch, and the menu music of the scene changes with the
// real service and the real tune in a headless audio output.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/layouts/MusicServiceLayout.h"
#include "app/settings/UtilBGSound.h"
#include "engine/core/Log.h"
#include "engine/media/AudioPlayer.h"
#include "engine/media/AudioService.h"
#include "engine/media/HeadlessAudioOutput.h"
#include "tests/app/navigation/NavigationTestFixture.h"

namespace {

constexpr int kCategory = 1, kStudyList = 2, kWord = 3, kIntroduce = 10;

class MusicServiceTest : public NavigationTest {
protected:
    void SetUp() override {
        NavigationTest::SetUp();
        // The menu screens bring the service, as their layouts do.
        for (int scene : {kCategory, kStudyList, kIntroduce}) {
            // Places a further service whenever one of these scenes is built, so returning to a
            // menu screen also brings a copy that has to give way.
            extras[scene] = [](engine::Node& canvas) { placeMusicService(canvas.engine()); };
        }
    }

    // Throws when the output is of another type, because gtest's ASSERT macros work only in
    // functions returning void. gtest reports the exception as a failure of the running test.
    engine::HeadlessAudioOutput& audio() {
        auto* out = dynamic_cast<engine::HeadlessAudioOutput*>(&engine::AudioService::of(engine()).output());
        if (!out) throw std::runtime_error("the headless backend has no headless audio output");
        return *out;
    }
    // Counts inactive services too, so a copy that was merely switched off would still show up.
    std::vector<UtilBGSound*> services() const {
        return engine().scenes().findComponents<UtilBGSound>(engine::IncludeInactive::Yes);
    }
    // The reference is good only as long as the service lives, so fetch it again after a service
    // is destroyed.
    engine::AudioPlayer& player() {
        UtilBGSound* service = UtilBGSound::Instance();
        if (!service) throw std::runtime_error("no music service");
        return *service->node().getComponent<engine::AudioPlayer>();
    }
    // Compares the whole list, so any other clip sounding beside the tune makes this false as
    // well.
    bool musicPlays() { return audio().soundingClips() == std::vector<std::string>{kMenuMusicPath}; }
    // Adds up over the whole test: a tune that plays on from scene to scene adds nothing, one that
    // was stopped and begun again adds 1.
    std::size_t musicStarts() {
        std::size_t n = 0;
        for (const auto& start : audio().starts()) n += start.clipName == kMenuMusicPath;
        return n;
    }

    std::filesystem::path settingsFile() const { return UtilLocalStorage::GetStoragePath("AppMeta"); }
    // Gives nullopt for a missing file and an empty string for an empty one, so the two stay
    // distinct. Binary mode keeps line ends as they are, which makes the comparison exact.
    std::optional<std::string> settingsBytes() const {
        if (!std::filesystem::exists(settingsFile())) return std::nullopt;
        std::ifstream in(settingsFile(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
};

TEST_F(MusicServiceTest, TheLayoutGivesTheServiceTheLoopingTuneOnTheMusicVoice) {
    open(kCategory);
    engine::AudioPlayer& music = player();
    ASSERT_NE(music.clip(), nullptr) << "data/" << kMenuMusicPath << ".wav is made by the music target";
    EXPECT_EQ(music.clip()->sampleRate(), 22050);
    EXPECT_EQ(music.clip()->channels(), 1);
    // Any length from 19 to 21 seconds passes.
    EXPECT_NEAR(music.clip()->lengthSeconds(), 20.0, 1.0);
    EXPECT_TRUE(music.loop());
    EXPECT_TRUE(music.isMusic());
    EXPECT_EQ(UtilBGSound::Instance()->node().parent(), nullptr) << "kept across loads as a root of its own";
}

TEST_F(MusicServiceTest, OneServiceLivesAcrossScenesAndLaterCopiesRemoveThemselvesSilently) {
    open(kCategory);
    UtilBGSound* first = UtilBGSound::Instance();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(musicPlays());

    // Passes through scenes that bring a copy and through the word scene, which brings none; the
    // first service has to outlast both kinds.
    for (int scene : {kStudyList, kIntroduce, kWord, kStudyList, kCategory}) {
        move(scene);
        EXPECT_EQ(UtilBGSound::Instance(), first) << "scene " << scene;
        EXPECT_EQ(services(), std::vector<UtilBGSound*>{first}) << "scene " << scene;
    }
    // Only the first service's player ever started the tune: on the category screen, and again
    // on the study list after the study screen's silence. No copy sounded.
    EXPECT_EQ(musicStarts(), 2u);
    // A copy that had opened a voice of its own and left it open would make this 2.
    EXPECT_EQ(audio().openVoiceCount(), 1u);
}

TEST_F(MusicServiceTest, TwoCopiesOnOneScreenLeaveOne) {
    // Replaces the callback from SetUp instead of adding to it, so exactly two services are
    // placed.
    extras[kCategory] = [](engine::Node& canvas) {
        placeMusicService(canvas.engine());
        placeMusicService(canvas.engine());
    };
    open(kCategory);
    ASSERT_EQ(services().size(), 1u);
    EXPECT_EQ(services()[0], UtilBGSound::Instance());
    EXPECT_EQ(musicStarts(), 1u);
}

// What a service finds when it is created, and what it makes of it.
struct InitCase {
    const char* name;
    // None leaves no file; OtherKind leaves a file under the settings' name that holds a record of
    // a different type.
    enum class Stored { None, MusicOn, MusicOff, OtherKind } stored;
    bool layoutStartsIt;  // the player's own start when it wakes
    bool expectPlaying;
};

TEST_F(MusicServiceTest, InitAudioMakesTheStoredSettingsCurrentAndFollowsTheirMusicSwitch) {
    // A stored AppMeta overrules the player's own start: MusicOn plays although the player waits,
    // MusicOff is silent although it would start. Without a usable record the player's own start
    // decides.
    const InitCase cases[] = {
        {"no record: a new one, the player as laid out", InitCase::Stored::None, true, true},
        {"no record, a player that waits: it waits", InitCase::Stored::None, false, false},
        {"music on: plays even when the player waits", InitCase::Stored::MusicOn, false, true},
        {"music on, a player that starts itself", InitCase::Stored::MusicOn, true, true},
        {"music off: silent although the player starts itself", InitCase::Stored::MusicOff, true, false},
        {"another kind of record in the file counts as none", InitCase::Stored::OtherKind, true, true},
    };
    for (const InitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before left in storage, or its record would be read again in a None
        // case.
        std::filesystem::remove_all(storage() / UtilLocalStorage::root);
        AppMeta stored;
        stored.isNovice = false;
        stored.idxTimeHour = 7;
        stored.isBgmPlay = c.stored != InitCase::Stored::MusicOff;
        // Writes the sign-in state under the settings' name, which gives a file that exists but
        // does not hold an AppMeta.
        if (c.stored == InitCase::Stored::OtherKind) UtilLocalStorage::SaveStorage(*GlobalState::gAuth, "AppMeta");
        if (c.stored == InitCase::Stored::MusicOn || c.stored == InitCase::Stored::MusicOff)
            UtilLocalStorage::SaveStorage(stored, "AppMeta");
        // Taken after the record is written and before the service exists, so any write by the
        // service shows up as a difference. With no record it is nullopt, and the check below then
        // also proves that no file was made.
        const std::optional<std::string> bytesBefore = settingsBytes();
        // Leaves the service nothing in memory, so the settings checked below are the ones it made
        // current itself.
        GlobalState::gAppMeta = nullptr;

        // A copy for the callback, which stays in extras after this pass of the loop has ended.
        const bool startsItself = c.layoutStartsIt;
        extras[kCategory] = [startsItself](engine::Node& canvas) {
            placeMusicService(canvas.engine()).getComponent<engine::AudioPlayer>()->setPlayOnAwake(startsItself);
        };
        engine::Log::Capture log;
        open(kCategory);

        ASSERT_NE(GlobalState::gAppMeta, nullptr);
        const bool fromFile = c.stored == InitCase::Stored::MusicOn || c.stored == InitCase::Stored::MusicOff;
        // Only the two AppMeta records are expected back; a missing record and one of another kind
        // both give default settings.
        AppMeta expected = fromFile ? stored : AppMeta{};
        // The stand-in category screen has no tutorial to show, so isNovice is as made.
        EXPECT_EQ(*GlobalState::gAppMeta, expected);
        EXPECT_EQ(musicPlays(), c.expectPlaying);
        if (c.stored == InitCase::Stored::OtherKind)
            EXPECT_FALSE(settingsBytes()) << "a record of another kind is set aside, not read";
        else
            EXPECT_EQ(settingsBytes(), bytesBefore) << "creating the service saves nothing";

        // Ready for the next case: a new run without a service.
        UtilBGSound::Instance()->node().destroy();
        // Lets the destruction go through. With the old service still in place, the next case's
        // service would be a later copy and remove itself.
        engine().runFrames(1);
        ASSERT_EQ(UtilBGSound::Instance(), nullptr);
    }
}

TEST_F(MusicServiceTest, MenuScreensPlayStudyScreensStopAndBackStepsChangeNothing) {
    open(kCategory);
    ASSERT_TRUE(musicPlays());
    move(kStudyList);
    EXPECT_TRUE(musicPlays());
    EXPECT_EQ(musicStarts(), 1u) << "the tune goes on from menu screen to menu screen";

    move(kWord);
    EXPECT_FALSE(musicPlays()) << "a study screen is quiet";
    pressBack();
    ASSERT_EQ(activeScene(), kStudyList);
    EXPECT_FALSE(musicPlays()) << "a back step leaves the music as it was, the study list's copy included";

    // A forward move to a menu screen starts the tune again after the quiet left by the back step,
    // which makes the second start.
    move(kCategory);
    EXPECT_TRUE(musicPlays());
    EXPECT_EQ(musicStarts(), 2u);

    move(kStudyList);
    move(kIntroduce);
    EXPECT_TRUE(musicPlays());
    // The same from the introduce screen: the forward move stops the tune, and the back step does
    // not bring it back.
    move(kWord);
    pressBack();
    ASSERT_EQ(activeScene(), kIntroduce);
    EXPECT_FALSE(musicPlays()) << "back on a menu screen by a back step: still quiet";
}

TEST_F(MusicServiceTest, SwitchingMusicOffHoldsOnEveryLaterScreenAndAfterARestart) {
    open(kStudyList);
    ASSERT_TRUE(musicPlays());
    UtilBGSound::BGMToggle(false);
    EXPECT_FALSE(musicPlays()) << "the switch stops it at once";
    // Reads the file straight after the switch, so the choice must be saved at once and not at
    // some later scene change.
    auto saved = UtilLocalStorage::LoadStorage<AppMeta>("AppMeta");
    ASSERT_NE(saved, nullptr);
    EXPECT_FALSE(saved->isBgmPlay);

    // The menu screens here would each start or keep the tune if the switch were on, and the quiet
    // has to hold on all of them.
    for (int scene : {kCategory, kIntroduce, kWord, kStudyList, kCategory}) {
        move(scene);
        EXPECT_FALSE(musicPlays()) << "scene " << scene;
    }

    // A new run: the start of the app and its first menu screen.
    UtilBGSound::Instance()->node().destroy();
    engine().runFrames(1);
    // Forces the new service to take the choice from the file; the settings still in memory would
    // otherwise give the same answer.
    GlobalState::gAppMeta = nullptr;
    open(kCategory);
    EXPECT_FALSE(musicPlays());
    ASSERT_NE(GlobalState::gAppMeta, nullptr);
    EXPECT_FALSE(GlobalState::gAppMeta->isBgmPlay);

    // Takes effect on the open screen without a scene change; after it, the usual stop on the word
    // scene and start on a menu scene work again.
    UtilBGSound::BGMToggle(true);
    EXPECT_TRUE(musicPlays());
    move(kWord);
    EXPECT_FALSE(musicPlays());
    move(kCategory);
    EXPECT_TRUE(musicPlays());
    saved = UtilLocalStorage::LoadStorage<AppMeta>("AppMeta");
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(saved->isBgmPlay);
}

TEST_F(MusicServiceTest, TheSwitchWithoutAServiceDoesNothing) {
    open(kWord);
    ASSERT_EQ(UtilBGSound::Instance(), nullptr);
    UtilBGSound::BGMToggle(false);
    // Without a service the switch leaves the settings in memory as they were, and the next check
    // shows that it writes no file either.
    EXPECT_TRUE(GlobalState::gAppMeta->isBgmPlay);
    EXPECT_EQ(settingsBytes(), std::nullopt);
}

TEST_F(MusicServiceTest, TheSwitchMakesSettingsWhenThereAreNone) {
    open(kCategory);
    // Cleared only after the scene is open, because creating the service makes settings current by
    // itself.
    GlobalState::gAppMeta = nullptr;
    UtilBGSound::BGMToggle(false);
    ASSERT_NE(GlobalState::gAppMeta, nullptr);
    EXPECT_FALSE(GlobalState::gAppMeta->isBgmPlay);
    EXPECT_FALSE(musicPlays());
    auto saved = UtilLocalStorage::LoadStorage<AppMeta>("AppMeta");
    ASSERT_NE(saved, nullptr);
    // Default settings with only the music switch changed, so the switch may not store anything
    // else that differs.
    AppMeta expected;
    expected.isBgmPlay = false;
    EXPECT_EQ(*saved, expected);
}

}  // namespace
