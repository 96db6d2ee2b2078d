// The picture services: the scripted headless camera and gallery, the main-thread queue they
// answer through, and the desktop pieces that need no display (the pictures folder's list, a
// gallery save, programs run without a shell, a camera on a machine without one).
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/media/PictureCodec.h"
#include "engine/platform/HeadlessPictureServices.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/desktop/DesktopGallery.h"
#include "engine/platform/desktop/PicturesFolder.h"
#include "engine/platform/desktop/ProgramOutput.h"
#include "engine/platform/desktop/V4l2Camera.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Gives each test its own headless engine and temporary folder. The services are reached through
// the engine, so answers and queued work from one test cannot show up in another.
class PictureServices : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vk_services_XXXXXX").string();
        // A failed ASSERT here skips the test body but not TearDown, which then runs with an empty
        // dir_ and removes nothing.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // The engine goes first, so nothing that belongs to it can still be using the folder while
        // it is deleted.
        engine_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // when this returns. An empty vector makes a file of zero length.
    void write(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::unique_ptr<Engine> engine_ = std::make_unique<Engine>(EngineConfig{}, std::make_unique<HeadlessBackend>());
    fs::path dir_;
};

// The cases share one engine and so one camera. An answer that was not used up would leak into the
// following case, which is why hasAnswer() is checked at the end of each.
TEST_F(PictureServices, TheHeadlessCameraAnswersInTheNextFrameOnce) {
    struct Case {
        const char* what;
        bool scripted;
        std::optional<std::string> answer;
        CameraOutcome outcome;
    };
    // The first and last case both hand back no path; the flag tells them apart. Without setAnswer
    // the outcome is NoDevice, while setAnswer(nullopt) scripts a person who closes the camera,
    // Cancelled.
    const Case cases[] = {
        {"unscripted: no camera", false, std::nullopt, CameraOutcome::NoDevice},
        {"a photo", true, "/tmp/photo.jpg", CameraOutcome::Taken},
        {"closed by the person", true, std::nullopt, CameraOutcome::Cancelled},
    };
    for (const Case& c : cases) {
        HeadlessCamera& camera = HeadlessCamera::scripted(*engine_);
        if (c.scripted) camera.setAnswer(c.answer);
        int calls = 0;
        CameraShot got;
        // The permission is the return value and known at once; the picture comes later through
        // the callback.
        EXPECT_EQ(Camera::of(*engine_).takePicture(2048,
                                                   [&](CameraShot shot) {
                                                       ++calls;
                                                       got = shot;
                                                   }),
                  Permission::Granted);
        EXPECT_EQ(calls, 0) << c.what << ": not before the next frame";
        // Runs one frame more than the answer needs, so that a callback made twice would raise
        // calls to 2.
        engine_->runFrames(2);
        EXPECT_EQ(calls, 1) << c.what;
        EXPECT_EQ(got.path, c.answer) << c.what;
        EXPECT_EQ(got.outcome, c.outcome) << c.what;
        EXPECT_FALSE(camera.hasAnswer()) << c.what << ": an answer is used once";
    }
}

// One scripted answer meets two picks: the first request takes it and the second gets nullopt, the
// same as a pick without a choice. Both are answered in a single frame, in the order asked.
TEST_F(PictureServices, TheHeadlessGalleryPicksOnceAndKeepsSaves) {
    HeadlessGallery& gallery = HeadlessGallery::scripted(*engine_);
    gallery.setAnswer("/tmp/a.png");
    std::vector<std::optional<std::string>> picks;
    Gallery::of(*engine_).pickImage("title", "image/png", [&](std::optional<std::string> p) { picks.push_back(p); });
    Gallery::of(*engine_).pickImage("title", "image/png", [&](std::optional<std::string> p) { picks.push_back(p); });
    engine_->runFrame();
    ASSERT_EQ(picks.size(), 2u);
    EXPECT_EQ(picks[0], "/tmp/a.png");
    EXPECT_EQ(picks[1], std::nullopt);
    bool saved = false;
    gallery.saveImageToGallery({1, 2, 3}, "VK_business", "x.png", [&](bool ok, const std::string&) { saved = ok; });
    engine_->runFrame();
    EXPECT_TRUE(saved);
    ASSERT_EQ(gallery.saved().size(), 1u);
    EXPECT_EQ(gallery.saved()[0].fileName, "x.png");
}

// Joining the thread before the frame runs makes the count of 3 exact and shows that post() only
// stores the work. Run on the posting thread, it would have cleared onMain.
TEST_F(PictureServices, WorkPostedFromAnotherThreadRunsOnTheMainThreadInOrder) {
    MainThreadQueue& queue = MainThreadQueue::of(*engine_);
    std::vector<int> order;
    const auto mainThread = std::this_thread::get_id();
    bool onMain = true;
    std::thread([&] {
        // The work captures i by value because the loop, and its variable, are gone by the time
        // the frame runs it.
        for (int i = 0; i < 3; ++i)
            queue.post([&, i] {
                order.push_back(i);
                onMain = onMain && std::this_thread::get_id() == mainThread;
            });
    }).join();
    EXPECT_EQ(queue.pending(), 3u);
    engine_->runFrame();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(onMain);
}

// Six entries are made and three are listed. A PNG named .jpg counts, since its bytes are a
// picture; text named .png, an empty file and a folder do not, whatever their names say.
TEST_F(PictureServices, ThePicturesFolderListsPicturesByContent) {
    write(dir_ / "b.png", encodePng(Picture(4, 4, Rgba8{1, 1, 1, 255})));
    write(dir_ / "a.jpg", encodePng(Picture(4, 4, Rgba8{1, 1, 1, 255})));  // PNG behind .jpg
    write(dir_ / "c.jpeg", encodeJpeg(Picture(4, 4, Rgba8{1, 1, 1, 255})));
    write(dir_ / "notes.png", {'t', 'e', 'x', 't'});
    write(dir_ / "empty.jpg", {});
    fs::create_directory(dir_ / "folder.png");
    // Comes back sorted by name, not in the order of writing, where b.png was first.
    const auto files = desktop::listPictureFiles(dir_);
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].filename(), "a.jpg");
    EXPECT_EQ(files[1].filename(), "b.png");
    EXPECT_EQ(files[2].filename(), "c.jpeg");
}

// The album may be a nested path, and its folders are created on the way. A "." or ".." part in
// the album or the name refuses the save, even "a/./b", which would not have left the folder.
TEST_F(PictureServices, AGallerySaveStaysInsideThePicturesFolder) {
    const std::vector<std::uint8_t> bytes{9, 8, 7};
    auto saved = desktop::DesktopGallery::saveInto(dir_, bytes, "VK_business/ProfileImage", "123.png");
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(fs::path(*saved), dir_ / "VK_business" / "ProfileImage" / "123.png");
    EXPECT_EQ(fs::file_size(*saved), 3u);
    for (const auto& [album, name] : std::vector<std::pair<std::string, std::string>>{
             {"../outside", "x.png"}, {"VK_business", "../x.png"}, {"VK_business", ".."}, {"a/./b", "x.png"}})
        EXPECT_EQ(desktop::DesktopGallery::saveInto(dir_, bytes, album, name), std::nullopt) << album << " " << name;
    EXPECT_FALSE(fs::exists(dir_.parent_path() / "outside"));
}

TEST_F(PictureServices, ProgramsGetTheirArgumentsWithoutAShell) {
    // Each element reaches the program as one argument. printf repeats its format for each one
    // left, so the bars in the output mark where arguments end, and "; touch" and "$(id)" stay
    // plain text.
    const desktop::ProgramResult run = desktop::runProgram({"printf", "%s|", "a; touch injected", "$(id)"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "a; touch injected|$(id)|");
    // A program that cannot be started gives -1, which no real exit status (0 to 255) can be.
    EXPECT_EQ(desktop::runProgram({"no-such-program-here"}).exitCode, -1);
    EXPECT_EQ(desktop::findProgram("../bin/sh"), std::nullopt) << "only names, looked up in PATH";
}

// Runs only where no capture device is found. The optional tells a callback that never came from
// one that came with NoDevice.
TEST_F(PictureServices, ACameraWithoutADeviceSaysSoAtOnce) {
    if (!desktop::V4l2Camera::captureDevices().empty()) GTEST_SKIP() << "this machine has a camera";
    desktop::V4l2Camera camera(*engine_);
    std::optional<CameraShot> got;
    camera.takePicture(2048, [&](CameraShot shot) { got = shot; });
    engine_->runFrame();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->outcome, CameraOutcome::NoDevice);
    EXPECT_EQ(got->path, std::nullopt);
}

}  // namespace
}  // namespace engine
