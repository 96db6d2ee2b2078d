// The my page workbench: the two fit rules of a stored picture, a picked picture copied byte for
// byte, and the same gallery picture picked twice in a row ignored the second time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/account/MyPageController.h"
#include "app/state/GlobalState.h"
#include "engine/media/PictureCodec.h"
#include "engine/platform/HeadlessPictureServices.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiNode.h"
#include "tests/app/support/LiveApp.h"

namespace {

namespace fs = std::filesystem;

TEST(MyPageFit, StoredPicturesFitTheirFrame) {
    struct Case {
        engine::Vector2 picture, frame;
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
        ASSERT_EQ(fit.area.has_value(), c.area.has_value()) << c.picture.x << "x" << c.picture.y;
        if (c.area) {
            EXPECT_FLOAT_EQ(fit.area->x, c.area->x);
            EXPECT_FLOAT_EQ(fit.area->y, c.area->y);
        }
        EXPECT_FLOAT_EQ(fit.frame.x, c.expectedFrame.x) << c.picture.x << "x" << c.picture.y;
        EXPECT_FLOAT_EQ(fit.frame.y, c.expectedFrame.y) << c.picture.x << "x" << c.picture.y;
    }
}

class MyPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        app_.expectReady();
        app_.useRecords();
        apptest::setOfflineLearner();
        engine::Node& canvas = engine::ui::createCanvas(app_.engine());
        engine::Node& root = engine::ui::createUiNode(canvas, "MyPage");
        engine::Node& picture = engine::ui::createUiNode(root, "Picture");
        auto& raw = picture.addComponent<engine::ui::RawImage>();
        engine::Node& frame = engine::ui::createUiNode(root, "Frame");
        engine::ui::RectTransform::of(frame)->setSizeDelta({600, 600});
        auto& holder = frame.addComponent<engine::ui::RawImage>();
        page_ = &root.addComponent<MyPageController>();
        page_->rawImage = raw.handle<engine::ui::RawImage>();
        page_->croppedImageHolder = holder.handle<engine::ui::RawImage>();
        app_.engine().runFrames(2);
    }
    void TearDown() override {
        app_.close();
        GlobalState::Clear();
    }

    fs::path write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        fs::path file = app_.storage() / name;
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
        return file;
    }
    void pick(const fs::path& file) {
        engine::HeadlessGallery::scripted(app_.engine()).setAnswer(file.string());
        page_->PickImage(2048);
        app_.engine().runFrames(2);
    }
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
    EXPECT_EQ(fs::path(first).parent_path(), "VK_business");
    EXPECT_EQ(bytesOf(app_.storage() / first), bytesOf(source)) << "copied byte for byte";
    EXPECT_EQ(page_->_lastPickedImgName, source.string());

    pick(source);
    EXPECT_EQ(GlobalState::gAuth->profileImage, first) << "the same picture again is ignored";
    const fs::path other = write("other.png", engine::encodePng(engine::Picture(8, 8, engine::Rgba8{9, 9, 9, 255})));
    pick(other);
    EXPECT_NE(GlobalState::gAuth->profileImage, first);
}

TEST_F(MyPageTest, LoadingAStoredPictureSizesTheFrame) {
    fs::create_directories(app_.storage() / "VK_business");
    write("VK_business/tall.png", engine::encodePng(engine::Picture(1000, 2000, engine::Rgba8{1, 1, 1, 255})));
    page_->LoadImageFromStorage("tall");
    const auto frame = engine::ui::RectTransform::of(page_->croppedImageHolder->node())->sizeDelta();
    EXPECT_FLOAT_EQ(frame.x, 300);
    EXPECT_FLOAT_EQ(frame.y, 600);
    ASSERT_NE(page_->rawImage->texture(), nullptr);
    EXPECT_EQ(page_->rawImage->texture()->height(), 2000) << "no size limit for stored pictures";
    // A missing file changes nothing.
    page_->LoadImageFromStorage("missing");
    EXPECT_EQ(page_->rawImage->texture()->height(), 2000);
}

} // namespace
