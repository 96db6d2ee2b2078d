// The recorder: it ends by itself a second after the voice stops and at ten seconds, keeps
// waiting through silence before the voice starts, and on a machine without a microphone or with
// access refused it stays idle. The headless microphone hears a file at the pace of the clock.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>

#include "app/speaking/TakeRecorder.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/media/HeadlessMicrophone.h"
#include "engine/media/OggVorbisEncoder.h"
#include "tests/app/speaking/SpeechFixtures.h"

using namespace speaking_test;

namespace {

constexpr int kRate = TakeRecorder::kSampleRate;

// A microphone that hands out a prepared sound in pieces of 1/60 s, then silence, as a device
// reporting once a frame would.
class PreparedMicrophone final : public engine::Microphone {
public:
    explicit PreparedMicrophone(std::vector<float> sound) : sound_(std::move(sound)) {}
    engine::MicrophoneOpen open(int rate) override {
        EXPECT_EQ(rate, kRate);
        open_ = true;
        return engine::MicrophoneOpen::Open;
    }
    void take(std::vector<float>& out) override {
        if (!open_) return;
        for (int i = 0; i < kRate / 60; ++i, ++at_) out.push_back(at_ < sound_.size() ? sound_[at_] : 0.0f);
    }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }

private:
    std::vector<float> sound_;
    std::size_t at_ = 0;
    bool open_ = false;
};

std::vector<float> silence(double seconds) { return std::vector<float>(static_cast<std::size_t>(seconds * kRate)); }
std::vector<float> voice(double seconds) { return buzz({{200, 180, seconds}}, kRate); }
std::vector<float> operator+(std::vector<float> a, const std::vector<float>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Frames of 1/60 s until the recorder ends (at most 20 s worth).
int framesUntilEnd(TakeRecorder& recorder) {
    for (int frame = 1; frame <= 20 * 60; ++frame)
        if (recorder.update()) return frame;
    return -1;
}

TEST(TakeRecorder, EndsAfterASecondOfSilenceOrAtTenSeconds) {
    struct Case {
        const char* what;
        std::vector<float> sound;
        double endsAt;     // seconds heard when it ends
        double takeLasts;  // the take: up to the last voice and a little more
    };
    const Case cases[] = {
        {"two seconds said, then quiet", voice(2), 3.0, 2.0 + TakeRecorder::kTailSeconds},
        {"a pause before speaking is waited out", silence(2.5) + voice(1), 4.5, 3.5 + TakeRecorder::kTailSeconds},
        {"a short pause inside the sentence goes on", voice(1) + silence(0.6) + voice(1), 3.6,
         2.6 + TakeRecorder::kTailSeconds},
        {"twelve seconds of talk stop at ten", voice(12), 10.0, 10.0},
        {"nothing said: ten seconds, no take", silence(12), 10.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PreparedMicrophone microphone(c.sound);
        TakeRecorder recorder(microphone);
        ASSERT_EQ(recorder.start(), engine::MicrophoneOpen::Open);
        EXPECT_TRUE(microphone.isOpen());
        ASSERT_GT(framesUntilEnd(recorder), 0);
        EXPECT_FALSE(microphone.isOpen());
        EXPECT_EQ(recorder.state(), TakeRecorder::State::Ended);
        EXPECT_NEAR(recorder.seconds(), c.endsAt, 0.04);
        EXPECT_NEAR(recorder.take().lengthSeconds(), c.takeLasts, 0.04);
        EXPECT_LE(recorder.take().lengthSeconds(), TakeRecorder::kMaxSeconds);
    }
}

TEST(TakeRecorder, TheMeterFollowsTheVoiceAndAPressEndsTheTake) {
    PreparedMicrophone microphone(voice(3));
    TakeRecorder recorder(microphone);
    ASSERT_EQ(recorder.start(), engine::MicrophoneOpen::Open);
    for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(recorder.update());
    EXPECT_GT(recorder.level(), 0.5f);  // a buzz at -16 dBFS
    recorder.stop();
    EXPECT_EQ(recorder.state(), TakeRecorder::State::Ended);
    EXPECT_FALSE(microphone.isOpen());
    EXPECT_FALSE(recorder.take().empty());
    recorder.cancel();
    EXPECT_EQ(recorder.state(), TakeRecorder::State::Idle);
    EXPECT_TRUE(recorder.take().empty());
}

class HeadlessMicrophoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "vk_microphone_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        engine_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::unique_ptr<engine::Engine> engine_ =
        std::make_unique<engine::Engine>(engine::EngineConfig{}, std::make_unique<engine::HeadlessBackend>());
    std::filesystem::path dir_;
};

TEST_F(HeadlessMicrophoneTest, NoMicrophoneOrRefusedAccessLeavesTheRecorderIdle) {
    engine::Microphone& unscripted = engine::Microphone::of(*engine_);
    TakeRecorder recorder(unscripted);
    EXPECT_EQ(recorder.start(), engine::MicrophoneOpen::NoDevice);
    EXPECT_EQ(recorder.state(), TakeRecorder::State::Idle);
    EXPECT_FALSE(recorder.update());

    engine::HeadlessMicrophone::scripted(*engine_).setAnswer(std::nullopt);
    TakeRecorder refused(engine::Microphone::of(*engine_));
    EXPECT_EQ(refused.start(), engine::MicrophoneOpen::Refused);
    EXPECT_EQ(refused.state(), TakeRecorder::State::Idle);
    EXPECT_EQ(engine::HeadlessMicrophone::scripted(*engine_).opens(), 2);
}

TEST_F(HeadlessMicrophoneTest, AnAnsweredFileIsHeardAtThePaceOfTheClock) {
    // 1.5 s of voice at 22.05 kHz stereo, kept as Ogg Vorbis: mixed down and brought to 16 kHz.
    std::vector<float> mono = buzz({{210, 190, 1.5}}, 22050), stereo;
    for (float v : mono) stereo.insert(stereo.end(), {v, v});
    const std::string bytes = engine::encodeOggVorbis(engine::SoundClip("voice", 22050, 2, std::move(stereo)));
    const std::filesystem::path file = dir_ / "voice.ogg";
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    engine::HeadlessMicrophone::scripted(*engine_).setAnswer(file.string());
    TakeRecorder recorder(engine::Microphone::of(*engine_));
    ASSERT_EQ(recorder.start(), engine::MicrophoneOpen::Open);
    engine_->runFrames(30);
    recorder.update();
    EXPECT_NEAR(recorder.seconds(), 0.5, 0.02);
    int frames = 30;
    while (!recorder.update() && frames < 600) {
        engine_->runFrame();
        ++frames;
    }
    EXPECT_NEAR(frames / 60.0, 2.5, 0.05);  // the voice, then a second of silence
    EXPECT_NEAR(recorder.take().lengthSeconds(), 1.5 + TakeRecorder::kTailSeconds, 0.05);
}

}  // namespace
