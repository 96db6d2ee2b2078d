/*
 * Plays short silent clips through a player component and checks its position, state and voices
 * against a headless output, which works out positions from a clock instead of sound hardware. The
 * fixture builds an engine with a fixed step; a typical test sets a clip, plays it, runs a number
 * of frames and compares the position. A step is 1/64 s, so 16 frames are 0.25 s and the
 * half-second clip lasts 32. That fraction is exact in binary, so sums of steps carry no rounding
 * error. One test drives the output by hand with a bare clock, and the last one swaps the output
 * while a clip plays.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/media/AudioPlayer.h"
#include "engine/media/AudioService.h"
#include "engine/media/HeadlessAudioOutput.h"
#include "tests/engine/support/StepBackend.h"

using namespace engine;
using namespace engine_test;

namespace {

// Half a second of silence at 8 kHz: 4000 frames.
std::shared_ptr<const SoundClip> halfSecondClip(std::string name = "Sounds/half") {
    return std::make_shared<const SoundClip>(std::move(name), 8000, 1, std::vector<std::int16_t>(4000));
}

class AudioPlayerTest : public ::testing::Test {
protected:
    // Members are built in the order of declaration: the node needs the engine and the player
    // needs the node, so these three lines must keep their order.
    std::unique_ptr<Engine> engine = makeEngine();
    Node& node = engine->createNode("Speaker");
    AudioPlayer& player = node.addComponent<AudioPlayer>();

    // Asks the service on every call, so it follows a newly installed output. The cast to a
    // reference throws if the output is of another type.
    HeadlessAudioOutput& output() { return dynamic_cast<HeadlessAudioOutput&>(AudioService::of(*engine).output()); }
    void frames(int n) { engine->runFrames(n); }
};

}  // namespace

TEST_F(AudioPlayerTest, PositionFollowsFrameTimeAndTheClipEndsAtItsLength) {
    player.setClip(halfSecondClip());
    EXPECT_DOUBLE_EQ(player.clipLength(), 0.5);
    player.play();
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(player.time(), 0.0);
    frames(16);
    EXPECT_DOUBLE_EQ(player.time(), 0.25);
    // Now at frame 31, 0.484375 s, one step short of the end.
    frames(15);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_DOUBLE_EQ(player.time(), 31 * kStep);
    frames(1);  // frame time reaches 0.5 s after the start: the clip is over on this very frame
    EXPECT_FALSE(player.isPlaying());
    // A clip that has run out reports the start again, not its length.
    EXPECT_EQ(player.time(), 0.0);
    EXPECT_TRUE(output().soundingClips().empty());
}

TEST_F(AudioPlayerTest, PauseHoldsThePositionAndUnPauseGoesOn) {
    player.setClip(halfSecondClip());
    player.play();
    frames(8);
    player.pause();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(player.isPaused());
    frames(40);  // longer than the clip: a paused clip does not run out
    EXPECT_DOUBLE_EQ(player.time(), 0.125);
    player.unPause();
    EXPECT_TRUE(player.isPlaying());
    // Only sounding time counts: 8 frames before the pause, 8 here and 16 more below make the 32
    // of the clip. The 40 paused frames add nothing.
    frames(8);
    EXPECT_DOUBLE_EQ(player.time(), 0.25);
    frames(16);
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(AudioPlayerTest, StopRewindsAndPlayStartsFromTheSetTime) {
    player.setClip(halfSecondClip());
    player.play();
    frames(8);
    player.stop();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.time(), 0.0);

    player.setTime(0.375);  // stopped: only remembered
    EXPECT_FALSE(player.isPlaying());
    EXPECT_DOUBLE_EQ(player.time(), 0.375);
    player.play();
    // Playback begins at the remembered 0.375 s: 4 frames bring it to 0.4375 s and the next 4 to
    // the end at 0.5 s.
    frames(4);
    EXPECT_DOUBLE_EQ(player.time(), 0.4375);
    frames(4);
    EXPECT_FALSE(player.isPlaying());

    player.setTime(5.0);  // clamped to the clip
    EXPECT_DOUBLE_EQ(player.time(), 0.5);
}

TEST_F(AudioPlayerTest, SetTimeJumpsWhilePlayingAndMovesThePausedPosition) {
    player.setClip(halfSecondClip());
    player.play();
    frames(4);
    // Jumps from 0.0625 s and takes effect at once, without waiting for a frame; the next 4 frames
    // count on from the new position.
    player.setTime(0.25);
    EXPECT_DOUBLE_EQ(player.time(), 0.25);
    frames(4);
    EXPECT_DOUBLE_EQ(player.time(), 0.3125);

    player.pause();
    // While paused this replaces the held position, so resuming goes on from 0.0625 s and not from
    // the 0.3125 s at which it was paused.
    player.setTime(0.0625);
    EXPECT_DOUBLE_EQ(player.time(), 0.0625);
    player.unPause();
    frames(4);
    EXPECT_DOUBLE_EQ(player.time(), 0.125);
}

TEST_F(AudioPlayerTest, PlayWhilePlayingStartsAgainFromTheBeginning) {
    player.setClip(halfSecondClip());
    player.play();
    frames(20);
    player.play();
    EXPECT_EQ(player.time(), 0.0);
    // 51 frames after the first play, well past one clip length, but only 31 after the second, so
    // the clip must still be sounding.
    frames(31);
    EXPECT_TRUE(player.isPlaying());
    // The output keeps a record of every start, which shows that the restart was a new start from
    // zero at the time of frame 20.
    ASSERT_EQ(output().starts().size(), 2u);
    EXPECT_EQ(output().starts()[1].fromSeconds, 0.0);
    EXPECT_DOUBLE_EQ(output().starts()[1].atTime, 20 * kStep);
}

TEST_F(AudioPlayerTest, LoopingWrapsAndNeverEnds) {
    player.setClip(halfSecondClip());
    player.setLoop(true);
    player.play();
    // 48 frames are one full lap of 0.5 s and 0.25 s into the second, and the position is given
    // within the lap.
    frames(48);  // 0.75 s
    EXPECT_TRUE(player.isPlaying());
    EXPECT_DOUBLE_EQ(player.time(), 0.25);
    player.setLoop(false);  // finishes the lap it is in
    // The current lap has 16 frames left: it still plays after 15 and ends with the next one.
    frames(15);
    EXPECT_TRUE(player.isPlaying());
    frames(1);
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(AudioPlayerTest, WithoutAClipNothingHappens) {
    player.play();
    frames(2);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.time(), 0.0);
    EXPECT_EQ(player.clipLength(), 0.0);
    EXPECT_TRUE(output().starts().empty());
}

TEST_F(AudioPlayerTest, ChangingTheClipStopsTheOldOne) {
    player.setClip(halfSecondClip("Sounds/a"));
    player.play();
    frames(4);
    // Setting a clip ends the playback and resets the position, but does not start the new clip;
    // that takes another play().
    player.setClip(halfSecondClip("Sounds/b"));
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.time(), 0.0);
    player.play();
    EXPECT_EQ(output().soundingClips(), std::vector<std::string>{"Sounds/b"});
}

TEST_F(AudioPlayerTest, VolumeAndMusicReachTheVoice) {
    player.setClip(halfSecondClip());
    // Volumes above 1 are cut to 1.
    player.setVolume(1.7f);
    EXPECT_EQ(player.volume(), 1.0f);
    player.setVolume(0.25f);
    player.setMusic(true);
    player.play();
    // Volume and kind were set before play() and must show on the voice it uses. The later volume
    // change has to reach the same voice while it sounds.
    const VoiceId voice = output().starts().back().voice;
    auto view = output().voice(voice);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->volume, 0.25f);
    EXPECT_EQ(view->kind, VoiceKind::Music);
    player.setVolume(0.5f);
    EXPECT_EQ(output().voice(voice)->volume, 0.5f);
}

TEST_F(AudioPlayerTest, DeactivatingStopsAndPlayOnAwakeStartsOnEnable) {
    player.setClip(halfSecondClip());
    player.play();
    frames(2);
    node.setActive(false);
    EXPECT_FALSE(player.isPlaying());

    // Set while the node is inactive, so it is the activation that starts the clip. It starts from
    // zero, not from where the deactivation cut it off, and needs no frame to do so.
    player.setPlayOnAwake(true);
    node.setActive(true);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(player.time(), 0.0);
}

TEST_F(AudioPlayerTest, DestroyingTheNodeReleasesItsVoice) {
    player.setClip(halfSecondClip());
    player.play();
    EXPECT_EQ(output().openVoiceCount(), 1u);
    node.destroy();
    // One frame lets the requested destruction be carried out, and the voice must be closed with
    // the component or the output would keep it open.
    frames(1);
    EXPECT_EQ(output().openVoiceCount(), 0u);
}

TEST_F(AudioPlayerTest, ATemplateCopyTakesTheSettingsButNotThePlayback) {
    player.setClip(halfSecondClip());
    player.setLoop(true);
    player.setVolume(0.5f);
    player.play();
    frames(3);
    Node& copy = engine->instantiate(node, nullptr);
    auto* copied = copy.getComponent<AudioPlayer>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->clip(), player.clip());
    EXPECT_TRUE(copied->loop());
    EXPECT_EQ(copied->volume(), 0.5f);
    EXPECT_FALSE(copied->isPlaying());
    copied->play();
    // One frame for both players: the copy is at 1 step and the original at 3 + 1 = 4, so each has
    // a position and a voice of its own.
    frames(1);
    EXPECT_DOUBLE_EQ(copied->time(), kStep);
    EXPECT_DOUBLE_EQ(player.time(), 4 * kStep);
    EXPECT_EQ(output().openVoiceCount(), 2u);
}

TEST_F(AudioPlayerTest, ClipsChainedByTheirLengthsFollowWithoutAGap) {
    // The word screen plays word, example 1 and example 2 one after another by scheduling each
    // next sound after the previous clip's length.
    auto& second = node.addComponent<AudioPlayer>();
    player.setClip(halfSecondClip("Sounds/Word/one"));
    second.setClip(std::make_shared<const SoundClip>("Sounds/Word/two", 8000, 1, std::vector<std::int16_t>(2000)));
    player.play();
    // The delay equals the clip length, so the call falls on the very frame in which the first
    // clip ends, frame 32. The second clip has 2000 samples at 8 kHz and lasts 0.25 s, or 16
    // frames.
    player.invoke("next", player.clipLength(), [&] { second.play(); });
    engine->runFor(0.5);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(second.isPlaying());
    EXPECT_EQ(output().soundingClips(), std::vector<std::string>{"Sounds/Word/two"});
    engine->runFor(0.25);
    EXPECT_FALSE(second.isPlaying());
}

TEST(HeadlessAudioOutput, FollowsTheGivenClockWithoutAnEngine) {
    Time time;
    HeadlessAudioOutput output(time);
    auto clip = halfSecondClip();
    const VoiceId voice = output.openVoice(VoiceKind::Sound);
    // Starts at 0.125 s; advancing 0.25 s gives 0.375 s. The second that passes during the pause
    // is not counted, and two steps of 0.0625 s after resuming reach the end at 0.5 s.
    output.start(voice, clip, 0.125, false);
    time.advance(0.25);
    EXPECT_DOUBLE_EQ(output.position(voice), 0.375);
    output.pause(voice);
    time.advance(1.0);
    EXPECT_DOUBLE_EQ(output.position(voice), 0.375);
    EXPECT_FALSE(output.isSounding(voice));
    output.resume(voice);
    time.advance(0.0625);
    EXPECT_TRUE(output.isSounding(voice));
    EXPECT_DOUBLE_EQ(output.position(voice), 0.4375);
    time.advance(0.0625);  // exactly at the end: over
    EXPECT_FALSE(output.isSounding(voice));
    EXPECT_EQ(output.position(voice), 0.0);
    output.closeVoice(voice);
    // Asking for a closed voice gives an empty result instead of failing.
    EXPECT_FALSE(output.voice(voice));
}

TEST_F(AudioPlayerTest, ANewlyInstalledOutputTakesOverWithoutTheOldVoices) {
    player.setClip(halfSecondClip());
    player.play();
    frames(2);
    // The new output is given the engine's own clock, so positions keep following frame time.
    auto& replacement = dynamic_cast<HeadlessAudioOutput&>(
        AudioService::install(*engine, std::make_unique<HeadlessAudioOutput>(engine->time())).output());
    EXPECT_FALSE(player.isPlaying());  // its voice went with the old output
    player.play();
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(replacement.openVoiceCount(), 1u);
    frames(4);
    // Counted from the play on the new output; the 2 frames played on the old one are not carried
    // over.
    EXPECT_DOUBLE_EQ(player.time(), 4 * kStep);
}
