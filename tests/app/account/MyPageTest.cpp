// The my page workbench: the two fit rules of a stored picture, a picked picture copied byte for
// byte, the same gallery picture picked twice in a row ignored the second time, and a picture
// fetched from a real HTTP server on 127.0.0.1 stored and cropped from a capture of the screen
// (a failed fetch changes nothing).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>

#include "app/account/MyPageController.h"
#include "app/account/UtilImageCropper.h"
#include "app/layouts/MyPageLayout.h"
#include "app/state/GlobalState.h"
#include "engine/core/Log.h"
#include "engine/media/PictureCodec.h"
#include "engine/media/PictureScale.h"
#include "engine/platform/HeadlessPictureServices.h"
#include "engine/ui/CropView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiNode.h"
#include "tests/app/support/LiveApp.h"
#include "tests/app/support/LoopbackServer.h"
#include "tests/support/AppStateReset.h"

namespace {

namespace fs = std::filesystem;

// The last argument, 500, caps the longer side of the picture area, while the frame keeps the
// picture's shape within 600 x 600. For 400 x 800 the area is 400 * 500 / 800 = 250 by 500, and
// the frame 600 * 400 / 800 = 300 by 600.
TEST(MyPageFit, StoredPicturesFitTheirFrame) {
    struct Case {
        engine::Vector2 picture, frame;
        // Empty means that no area is expected at all, as for the portrait that exceeds the frame
        // both ways. The 700 x 700 square also exceeds it both ways but still gets an area,
        // because it follows the landscape rule.
        std::optional<engine::Vector2> area;
        engine::Vector2 expectedFrame;
    };
    const Case cases[] = {
        {{400, 800}, {600, 600}, engine::Vector2{250, 500}, {300, 600}},  // portrait, not larger both ways
        {{1000, 2000}, {600, 600}, std::nullopt, {300, 600}},             // portrait larger both ways
        {{800, 400}, {600, 600}, engine::Vector2{500, 250}, {600, 300}},  // landscape
        {{700, 700}, {600, 600}, engine::Vector2{500, 500}, {600, 600}},  // square goes as landscape
    };
    for (const Case& c : cases) {
        const auto fit = MyPageController::FitStoredPicture(c.picture, c.frame, 500);
        // Must be an ASSERT: the lines below dereference fit.area, which is undefined when it is
        // empty.
        ASSERT_EQ(fit.area.has_value(), c.area.has_value()) << c.picture.x << "x" << c.picture.y;
        if (c.area) {
            EXPECT_FLOAT_EQ(fit.area->x, c.area->x);
            EXPECT_FLOAT_EQ(fit.area->y, c.area->y);
        }
        EXPECT_FLOAT_EQ(fit.frame.x, c.expectedFrame.x) << c.picture.x << "x" << c.picture.y;
        EXPECT_FLOAT_EQ(fit.frame.y, c.expectedFrame.y) << c.picture.x << "x" << c.picture.y;
    }
}

// Builds the page by hand with just the two images these tests touch, without the layout, so
// members such as the crop panel are not set up here.
class MyPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        app_.expectReady();
        apptest::resetAppState();
        // The learner is set after the reset, so each test starts from this learner and not from
        // what an earlier test left in the global state.
        apptest::setOfflineLearner();
        engine::Node& canvas = engine::ui::createCanvas(app_.engine());
        engine::Node& root = engine::ui::createUiNode(canvas, "MyPage");
        engine::Node& picture = engine::ui::createUiNode(root, "Picture");
        auto& raw = picture.addComponent<engine::ui::RawImage>();
        engine::Node& frame = engine::ui::createUiNode(root, "Frame");
        // This size is the input of the fit rule: the 1000 x 2000 picture below must shrink it to
        // 300 x 600.
        engine::ui::RectTransform::of(frame)->setSizeDelta({600, 600});
        auto& holder = frame.addComponent<engine::ui::RawImage>();
        page_ = &root.addComponent<MyPageController>();
        // Both images are assigned before the first frames run, so the page never updates without
        // them.
        page_->rawImage = raw.handle<engine::ui::RawImage>();
        page_->croppedImageHolder = holder.handle<engine::ui::RawImage>();
        app_.engine().runFrames(2);
    }
    void TearDown() override {
        // The app closes before the global state is reset, so no frame of this app can run on the
        // emptied state.
        app_.close();
        apptest::resetAppState();
    }

    // The name is relative to the app's storage, and its folder must exist already, since an
    // ofstream creates no directories. The stream is a temporary that ends with the statement, so
    // the file is flushed and closed before the path is returned.
    fs::path write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        fs::path file = app_.storage() / name;
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return file;
    }
    void pick(const fs::path& file) {
        // The gallery's answer has to be in place before PickImage asks for it; the frames
        // afterwards let the page handle the answer.
        engine::HeadlessGallery::scripted(app_.engine()).setAnswer(file.string());
        page_->PickImage(2048);
        app_.engine().runFrames(2);
    }
    // Reads in binary mode so that no byte is translated on the way. A file that cannot be opened
    // gives an empty string.
    static std::string bytesOf(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    apptest::LiveApp app_{"vk_mypage"};
    MyPageController* page_ = nullptr;
};

TEST_F(MyPageTest, APickedPictureIsCopiedAndTheSamePickTwiceIsIgnored) {
    const fs::path source = write("pick.png", engine::encodePng(engine::Picture(30, 40, engine::Rgba8{4, 5, 6, 255})));
    pick(source);
    ASSERT_TRUE(GlobalState::gAuth->profileImage.has_value());
    const std::string first = *GlobalState::gAuth->profileImage;
    // The learner's record holds a path relative to the storage folder, which is why it is joined
    // with storage() before the file is read.
    EXPECT_EQ(fs::path(first).parent_path(), "VK_business");
    EXPECT_EQ(bytesOf(app_.storage() / first), bytesOf(source)) << "copied byte for byte";
    EXPECT_EQ(page_->_lastPickedImgName, source.string());

    pick(source);
    // An unchanged name is the proof here: a second copy would have been stored under a new one,
    // as the different picture below is.
    EXPECT_EQ(GlobalState::gAuth->profileImage, first) << "the same picture again is ignored";
    const fs::path other = write("other.png", engine::encodePng(engine::Picture(8, 8, engine::Rgba8{9, 9, 9, 255})));
    pick(other);
    EXPECT_NE(GlobalState::gAuth->profileImage, first);
}

TEST_F(MyPageTest, LoadingAStoredPictureSizesTheFrame) {
    // write() does not create folders, so this one must be there first.
    fs::create_directories(app_.storage() / "VK_business");
    write("VK_business/tall.png", engine::encodePng(engine::Picture(1000, 2000, engine::Rgba8{1, 1, 1, 255})));
    // The name is given without folder or extension; the page resolves "tall" to
    // VK_business/tall.png.
    page_->LoadImageFromStorage("tall");
    const auto frame = engine::ui::RectTransform::of(page_->croppedImageHolder->node())->sizeDelta();
    EXPECT_FLOAT_EQ(frame.x, 300);
    EXPECT_FLOAT_EQ(frame.y, 600);
    ASSERT_NE(page_->rawImage->texture(), nullptr);
    EXPECT_EQ(page_->rawImage->texture()->height(), 2000) << "no size limit for stored pictures";
    // A missing file changes nothing.
    page_->LoadImageFromStorage("missing");
    // Still the tall picture from the load before: a failed load leaves the texture in place and
    // does not clear it.
    EXPECT_EQ(page_->rawImage->texture()->height(), 2000);
}

// The screen as the app lays it out, with a server that has one picture, a text and nothing else.
class MyPageWebTest : public ::testing::Test {
protected:
    void SetUp() override {
        app_.expectReady();
        apptest::resetAppState();
        apptest::setOfflineLearner();
        server_.routes().Get("/face.png", [](const httplib::Request&, httplib::Response& res) {
            // The body is built from a pair of iterators because PNG data contains zero bytes, at
            // which a C string would end.
            const auto bytes = engine::encodePng(engine::Picture(64, 48, engine::Rgba8{20, 120, 200, 255}));
            res.set_content(std::string(bytes.begin(), bytes.end()), "image/png");
        });
        // Answers with success and an image type but a body that is no image, so the failure can
        // come only from decoding, not from the status or the header.
        server_.routes().Get("/note.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("not a picture", "image/png");
        });
        // The routes are registered before the server starts, so no request can arrive ahead of
        // them.
        ASSERT_TRUE(server_.start());
        engine::Node& canvas = engine::ui::createCanvas(app_.engine());
        engine::Node& root = engine::ui::createUiNode(canvas, "MyPage");
        buildMyPageContent(root);
        page_ = root.getComponent<MyPageController>();
        ASSERT_NE(page_, nullptr);
        app_.engine().runFrames(2);
    }
    void TearDown() override {
        server_.stop();
        app_.close();
        apptest::resetAppState();
    }

    // Frames until the fetch has logged its outcome, then a few more for what follows it.
    bool fetch(const std::string& uri) {
        // The capture starts before the fetch, so an outcome logged at once is not missed. The two
        // message texts below are the only signal of completion: rewording them in the page makes
        // this helper time out.
        engine::Log::Capture log;
        page_->GetImageFromUri(uri);
        // A steady clock keeps the five second limit independent of changes to the system time.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < end) {
            if (log.contains(engine::LogLevel::Information, "[GetImageFromUrl] texture downloaded") ||
                log.contains(engine::LogLevel::Warning, "[GetImageFromUrl] error")) {
                app_.engine().runFrames(3);
                // True means that the fetch ended, not that it succeeded: a logged error counts
                // too. Callers check the page to tell which it was.
                return true;
            }
            // Frames must keep running while waiting, or the page could not take up the result;
            // the short sleep leaves processor time to the server, which runs in this same
            // process.
            app_.engine().runFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // Counts .png files at any depth. With the error_code overload a folder that does not exist
    // yet counts as 0 instead of throwing, which the failed fetches rely on.
    std::size_t storedPictures() const {
        std::size_t count = 0;
        std::error_code ec;
        for (const auto& entry : fs::recursive_directory_iterator(app_.storage() / "VK_business", ec))
            count += entry.is_regular_file() && entry.path().extension() == ".png" ? 1 : 0;
        return count;
    }
    engine::ui::CropView& view() { return *page_->cropperUtil->cropView; }
    // Maps each record file's path to its bytes, so comparing two snapshots reveals a file added,
    // removed or changed. A missing records folder gives an empty map.
    std::map<std::string, std::string> recordBytes() const {
        std::map<std::string, std::string> files;
        std::error_code ec;
        for (const auto& entry : fs::recursive_directory_iterator(app_.records(), ec))
            if (entry.is_regular_file()) {
                std::ifstream in(entry.path(), std::ios::binary);
                files[entry.path().string()] = {std::istreambuf_iterator<char>(in), {}};
            }
        return files;
    }

    apptest::LiveApp app_{"vk_mypage_web"};
    apptest::LoopbackServer server_;
    MyPageController* page_ = nullptr;
};

TEST_F(MyPageWebTest, AFetchedPictureIsStoredThenTheScreenCaptureIsCroppedIntoTheLearnersPicture) {
    ASSERT_TRUE(fetch(server_.url("/face.png")));
    ASSERT_NE(page_->rawImage->texture(), nullptr);
    EXPECT_EQ(page_->rawImage->texture()->width(), 64);
    EXPECT_EQ(page_->imgSizeComp->text(), "width: 64 / height: 48");
    ASSERT_TRUE(GlobalState::gAuth->profileImage.has_value());
    // Taken as a copy, because confirming the crop below replaces the value in the record.
    const std::string fetched = *GlobalState::gAuth->profileImage;
    EXPECT_EQ(fs::path(fetched).extension(), ".png");
    // Loaded without a size limit, so the width read back is that of the file itself.
    const auto stored = engine::loadPictureFitting((app_.storage() / fetched).string(), std::nullopt);
    EXPECT_EQ(stored.width(), 64) << "the fetched picture itself is stored first";
    EXPECT_NE(page_->imgPathComp->text().find(fetched), std::string::npos) << page_->imgPathComp->text();

    // The crop view opens on a capture of the whole screen, covering it.
    ASSERT_TRUE(view().isOpen());
    EXPECT_TRUE(page_->cropPanel->activeInHierarchy());
    EXPECT_NE(page_->cropPanel->parent(), &page_->node()) << "moved out to cover the screen";
    view().confirm();
    app_.engine().runFrames(2);
    ASSERT_TRUE(GlobalState::gAuth->profileImage.has_value());
    EXPECT_NE(*GlobalState::gAuth->profileImage, fetched) << "the crop is stored as a new picture";
    const auto cropped =
        engine::loadPictureFitting((app_.storage() / *GlobalState::gAuth->profileImage).string(), std::nullopt);
    EXPECT_EQ(cropped.width(), cropped.height()) << "a square crop of the capture";
    EXPECT_GT(cropped.width(), 64) << "of the screen, not of the fetched picture";
    // The fetched picture and its crop make two files.
    EXPECT_EQ(storedPictures(), 2u) << "nothing is replaced";
}

TEST_F(MyPageWebTest, TheCropPanelMovedOutToTheScreenGoesWithThePage) {
    engine::Node& canvas = app_.canvas();
    // The panel hangs under the canvas, not under the page, so destroying the page's node does not
    // take it along as a child: the page has to remove it itself.
    ASSERT_EQ(page_->cropPanel->parent(), &canvas);
    page_->node().destroy();
    app_.engine().runFrames(2);
    EXPECT_EQ(canvas.find("CropPanel"), nullptr) << "a page opened again must not leave panels behind";
}

TEST_F(MyPageWebTest, AFailedFetchChangesNoRecordAndOpensNoCrop) {
    // No picture and an empty path compare as equal here, so the check works for a learner who has
    // none.
    const std::string before = GlobalState::gAuth->profileImage.value_or("");
    const auto records = recordBytes();
    // Each case fails at a different stage: a 404 answer, a body that cannot be decoded, a refused
    // connection and a local file that is not there.
    const std::vector<std::pair<const char*, std::string>> cases{
        {"missing address", server_.url("/nothing.png")},
        {"not a picture", server_.url("/note.png")},
        {"closed port", "http://127.0.0.1:" + std::to_string(apptest::LoopbackServer::closedPort()) + "/a.png"},
        {"missing file", "file://" + (app_.storage() / "gone.png").string()},
    };
    // All cases run on one page in turn, so each round also shows that the failures before it left
    // nothing behind.
    for (const auto& [name, uri] : cases) {
        ASSERT_TRUE(fetch(uri)) << name;
        EXPECT_EQ(GlobalState::gAuth->profileImage.value_or(""), before) << name;
        EXPECT_EQ(page_->rawImage->texture(), nullptr) << name;
        EXPECT_EQ(page_->imgPathComp->text(), "") << name;
        EXPECT_FALSE(view().isOpen()) << name;
        EXPECT_EQ(storedPictures(), 0u) << name;
    }
    EXPECT_EQ(recordBytes(), records) << "no record is written";
}

}  // namespace

namespace {

// My page as the layout builds it: it opens on the learner's picture, or on a person and a line
// that says what the buttons are for; never on a bare box.
TEST(MyPageOpening, ItShowsTheLearnersPictureOrSaysWhatItIsFor) {
    apptest::LiveApp app("vk_mypage_open");
    app.expectReady();
    apptest::resetAppState();
    apptest::installShippedTables();
    apptest::setOfflineLearner();
    engine::Node& canvas = engine::ui::createCanvas(app.engine());
    // Each call builds a further page under its own root on the same canvas, so the second can
    // open in a changed state while the first still exists.
    auto open = [&](const char* name) -> MyPageController& {
        engine::Node& root = engine::ui::createUiNode(canvas, name);
        buildMyPageContent(root);
        app.engine().runFrames(2);
        return *root.getComponent<MyPageController>();
    };
    MyPageController& bare = open("Bare");
    EXPECT_EQ(bare.rawImage->texture(), nullptr);
    EXPECT_TRUE(bare.placeholder->activeInHierarchy());
    ASSERT_TRUE(bare.hint->activeInHierarchy());
    EXPECT_FALSE(bare.hint->getComponent<engine::ui::Text>()->text().empty());
    // A fact arrives (a camera answer, a size): the line gives way to it.
    bare.permissionComp->setText("Permission result: Granted");
    app.engine().runFrames(1);
    EXPECT_FALSE(bare.hint->activeSelf());

    // Set before the second page is built, since what is tested is how a page opens when a picture
    // is already there.
    GlobalState::gUserPic = std::make_shared<engine::Picture>(64, 32, engine::Rgba8{10, 20, 30, 255});
    MyPageController& mine = open("Mine");
    // Compares pointers: the page shows the shared picture itself, not a copy of it.
    EXPECT_EQ(mine.rawImage->texture(), GlobalState::gUserPic);
    EXPECT_FALSE(mine.placeholder->activeSelf());
    app.close();
    GlobalState::Clear();
}

}  // namespace
