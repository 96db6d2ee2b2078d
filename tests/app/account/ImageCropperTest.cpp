// The learner's picture: tick names, what a crop stores and records, and what leaves the record
// alone (cancel, a failed encode, a missing source, a second request while the view is open).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/account/DropdownController.h"
#include "app/account/ProfileController.h"
#include "app/account/UtilImageCropper.h"
#include "app/state/GlobalState.h"
#include "app/state/ProfilePicture.h"
#include "app/state/UtilLocalStorage.h"
#include "engine/core/LocalClock.h"
#include "engine/media/Picture.h"
#include "engine/media/PictureCodec.h"
#include "engine/platform/HeadlessPictureServices.h"
#include "engine/ui/CropView.h"
#include "tests/app/start/HomeScreenFixture.h"

namespace {

namespace fs = std::filesystem;

TEST(TickNames, CountHundredNanosecondsSince2001InLocalTime) {
    engine::LocalClock clock;
    clock.setFixed(engine::LocalDateTime::make(2001, 1, 2, 0, 0, 0));
    // 86400 seconds of 10 million ticks each. The clock was set to local midnight, so the exact
    // value also shows that no time zone shift creeps in.
    EXPECT_EQ(UtilImageCropper::TicksSince2001(clock.nowMicroseconds()), 864000000000LL) << "one day";
    clock.setFixed(engine::LocalDateTime::make(2024, 3, 1, 20, 59, 30));
    const auto first = UtilImageCropper::TicksSince2001(clock.nowMicroseconds());
    clock.advance(1.0);
    const auto second = UtilImageCropper::TicksSince2001(clock.nowMicroseconds());
    EXPECT_EQ(second - first, 10000000) << "one second";
    clock.setFixed(engine::LocalDateTime::make(2001, 1, 1, 0, 0, 0));
    EXPECT_EQ(UtilImageCropper::TicksSince2001(clock.nowMicroseconds()), 0);
}

// Takes a fresh app through the language dialog to the profile dialog and keeps its two
// controllers. Gallery, camera and clock are scripted, so a test decides which file is picked and
// at which moment it is saved.
class ImageCropperTest : public HomeScreenFixture {
protected:
    // First start up to the profile dialog.
    void SetUp() override {
        HomeScreenFixture::SetUp();
        startApp();
        auto* language = find<DropdownController>();
        ASSERT_NE(language, nullptr);
        // The profile dialog follows the submitted language, so its controllers are looked up some
        // frames later.
        language->OnSubmit();
        engine().runFrames(2);
        profile_ = find<ProfileController>();
        cropper_ = find<UtilImageCropper>();
        ASSERT_NE(profile_, nullptr);
        ASSERT_NE(cropper_, nullptr);
        // Stored pictures are named by ticks of this clock. Held at one moment, it makes two saves
        // ask for the same name, which TwoSavesAreTwoFilesAndTheOlderStays relies on.
        engine().clock().setFixed(engine::LocalDateTime::make(2024, 5, 6, 7, 8, 9));
    }

    // The bytes are written as given, whether or not they match the name's extension, which
    // several tests use on purpose. The stream is a temporary and closes at the end of its
    // statement, so the file is complete when its path is returned.
    fs::path writePicture(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        fs::path file = storage() / name;
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return file;
    }

    engine::ui::CropView& view() { return *cropper_->cropView; }

    // The gallery answers with `file`; the view opens at the end of a frame.
    void pick(const fs::path& file) {
        engine::HeadlessGallery::scripted(engine()).setAnswer(file.string());
        profile_->PickImage();
        engine().runFrames(3);
    }

    // A folder that does not exist gives an empty list through ec instead of an exception, so this
    // also works before the first save. Files ending in .tmp do not count as stored pictures.
    std::vector<fs::path> storedPictures() const {
        std::vector<fs::path> files;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(storage() / "VK_business" / "ProfileImage", ec))
            if (entry.path().extension() != ".tmp") files.push_back(entry.path());
        return files;
    }

    ProfileController* profile_ = nullptr;
    UtilImageCropper* cropper_ = nullptr;
};

// A crop is PNG whatever its photo was: it was stored as PNG bytes under the photo's ".jpg".
TEST_F(ImageCropperTest, ACropOfAJpgPhotoIsStoredAsPngUnderAPngName) {
    // The shorter side of 300 leads to the width checked below: 80% of it is 240.
    const engine::Picture photo(300, 400, engine::Rgba8{40, 120, 200, 255});
    pick(writePicture("photo.jpg", engine::encodeJpeg(photo, 95)));
    ASSERT_TRUE(view().isOpen());
    EXPECT_TRUE(cropper_->cropPanel->activeInHierarchy());
    view().confirm();
    // No frame runs between confirm and these checks, so closing the panel, storing the file and
    // updating the record all have to happen within the call.
    EXPECT_FALSE(cropper_->cropPanel->activeInHierarchy());

    ASSERT_NE(GlobalState::gAuth, nullptr);
    const std::string relative = GlobalState::gAuth->profileImage.value_or("");
    // rfind from position 0 finds the text only at the start, so this is a prefix check. The path
    // in the record is relative to the storage folder.
    EXPECT_EQ(relative.rfind("VK_business/ProfileImage/", 0), 0u) << relative;
    EXPECT_EQ(fs::path(relative).extension(), ".png");
    EXPECT_EQ(fs::path(relative).stem().string(), UtilImageCropper::fileName);
    std::ifstream stored(storage() / relative, std::ios::binary);
    // A PNG file starts with a signature of eight bytes, so the head is enough to tell the real
    // format whatever the name says.
    std::vector<std::uint8_t> head(8);
    stored.read(reinterpret_cast<char*>(head.data()), 8);
    EXPECT_EQ(engine::detectPictureFormat(head), engine::PictureFormat::Png);

    auto shown = LoadProfilePicture();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->width(), 240) << "80% of the picture's shorter side, as the view started";
    // Saved at once under the learner's own file, before the nickname is confirmed.
    auto saved = UtilLocalStorage::LoadStorage<Auth>("Auth.offline");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->profileImage, relative);
    EXPECT_TRUE(cropper_->maskingImageArea->activeSelf());
    EXPECT_FALSE(cropper_->initImage->activeSelf());
}

// Learners whose crops were stored under ".jpg" before keep their picture; a copy is named by
// what it holds, and bytes that are no picture are not copied at all.
TEST_F(ImageCropperTest, AnOlderPngBehindJpgStillShowsAndACopyIsNamedByItsBytes) {
    const std::vector<std::uint8_t> png = engine::encodePng(engine::Picture(30, 20, engine::Rgba8{7, 8, 9, 255}));
    // ofstream does not create folders, and no save has run yet that could have made this one.
    fs::create_directories(storage() / "VK_business/ProfileImage");
    std::ofstream(storage() / "VK_business/ProfileImage/788918400000000.jpg", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // The file and the record are set by hand, since a crop now gets a PNG name and could not
    // produce this pair.
    GlobalState::gAuth->profileImage = "VK_business/ProfileImage/788918400000000.jpg";
    auto shown = LoadProfilePicture();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->width(), 30);

    // Each source carries the wrong extension or no picture at all, so an answer taken from the
    // name would fail: the PNG bytes in png-behind.jpg have to end up as .png.
    struct Case {
        const char* source;
        std::vector<std::uint8_t> bytes;
        const char* stored;  // the extension, "" for nothing stored
    };
    const Case cases[] = {
        {"png-behind.jpg", png, ".png"},
        {"jpeg-behind.png", engine::encodeJpeg(engine::Picture(30, 20, engine::Rgba8{7, 8, 9, 255}), 90), ".jpg"},
        {"notes.jpg", {'n', 'o', 't', 'e', 's'}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // Taken anew for each case, because the copies before it have changed the record.
        const auto before = GlobalState::gAuth->profileImage;
        // COPY takes its data from the source path, so the picture pointer may be null.
        const auto file =
            UtilImageCropper::SaveImgToPersistentPath("VK_business", nullptr, UtilImageCropper::SaveMode::COPY,
                                                      writePicture(c.source, c.bytes).string(), engine().clock());
        if (std::string(c.stored).empty()) {
            EXPECT_EQ(file, std::nullopt);
            EXPECT_EQ(GlobalState::gAuth->profileImage, before);
            continue;
        }
        ASSERT_TRUE(file.has_value());
        EXPECT_EQ(fs::path(*file).extension(), c.stored);
        EXPECT_EQ(fs::path(GlobalState::gAuth->profileImage.value_or("")).extension(), c.stored);
        ASSERT_NE(LoadProfilePicture(), nullptr);
    }
}

TEST_F(ImageCropperTest, TwoSavesAreTwoFilesAndTheOlderStays) {
    const fs::path source =
        writePicture("a.png", engine::encodePng(engine::Picture(64, 64, engine::Rgba8{1, 2, 3, 255})));
    pick(source);
    view().confirm();
    const std::string first = GlobalState::gAuth->profileImage.value_or("");
    // The same moment again: the name moves on instead of replacing the first picture.
    pick(source);
    view().confirm();
    const std::string second = GlobalState::gAuth->profileImage.value_or("");
    EXPECT_NE(first, second);
    EXPECT_EQ(storedPictures().size(), 2u);
    EXPECT_TRUE(fs::exists(storage() / first));
}

TEST_F(ImageCropperTest, CancelAndFailuresLeaveTheRecordAlone) {
    const fs::path good =
        writePicture("good.png", engine::encodePng(engine::Picture(50, 50, engine::Rgba8{9, 9, 9, 255})));
    // No file stands behind this path. It is a marker that any stored picture would overwrite, so
    // finding it unchanged at the end covers all the steps between.
    GlobalState::gAuth->profileImage = "VK_business/ProfileImage/earlier.png";

    pick(good);
    view().cancel();
    EXPECT_FALSE(cropper_->cropPanel->activeInHierarchy());

    // Nothing picked, not a picture, or a truncated file: the view never opens.
    engine::HeadlessGallery::scripted(engine()).setAnswer(std::nullopt);
    // Written out because pick always answers with a path, while here the gallery is closed
    // without one.
    profile_->PickImage();
    engine().runFrames(3);
    EXPECT_FALSE(view().isOpen());
    pick(writePicture("notes.png", {'n', 'o', 't', 'e'}));
    EXPECT_FALSE(view().isOpen());
    std::vector<std::uint8_t> half = engine::encodePng(engine::Picture(80, 80, engine::Rgba8{5, 5, 5, 255}));
    // Half a PNG still has its signature, so a look at the first bytes would accept it; only
    // decoding the rest shows that it is broken.
    half.resize(half.size() / 2);
    pick(writePicture("half.png", half));
    EXPECT_FALSE(view().isOpen());

    // A failed encode and a missing copy source write nothing and record nothing.
    const engine::Picture empty;
    EXPECT_EQ(UtilImageCropper::SaveImgToPersistentPath("VK_business/ProfileImage", &empty,
                                                        UtilImageCropper::SaveMode::WRITE, "", engine().clock()),
              std::nullopt);
    EXPECT_EQ(
        UtilImageCropper::SaveImgToPersistentPath("VK_business/ProfileImage", nullptr, UtilImageCropper::SaveMode::COPY,
                                                  (storage() / "gone.png").string(), engine().clock()),
        std::nullopt);

    EXPECT_EQ(GlobalState::gAuth->profileImage, "VK_business/ProfileImage/earlier.png");
    EXPECT_TRUE(storedPictures().empty());
    EXPECT_FALSE(fs::exists(storage() / "VK_business" / "Auth.offline")) << "no record was written";
}

TEST_F(ImageCropperTest, ASecondCropWhileTheViewIsOpenIsIgnored) {
    // Red and green tell the two requests apart: a red pixel at the end proves that the first one
    // was kept.
    auto first = std::make_shared<const engine::Picture>(100, 100, engine::Rgba8{255, 0, 0, 255});
    auto second = std::make_shared<const engine::Picture>(60, 60, engine::Rgba8{0, 255, 0, 255});
    cropper_->Crop(first, "VK_business/ProfileImage", "", false);
    // Asked again before the view opened at the end of the frame, and after.
    cropper_->Crop(second, "VK_business/ProfileImage", "", false);
    engine().runFrames(2);
    ASSERT_TRUE(view().isOpen());
    cropper_->Crop(second, "VK_business/ProfileImage", "", false);
    engine().runFrames(2);
    view().confirm();
    auto shown = LoadProfilePicture();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->pixel(0, 0), (engine::Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(fs::path(*GlobalState::gAuth->profileImage).extension(), ".png") << "no source path: .png";
    // One file shows that the ignored requests stored nothing of their own.
    EXPECT_EQ(storedPictures().size(), 1u);
}

TEST_F(ImageCropperTest, TheBackKeyCancelsTheOpenView) {
    pick(writePicture("b.png", engine::encodePng(engine::Picture(40, 40, engine::Rgba8{3, 3, 3, 255}))));
    ASSERT_TRUE(cropper_->IsCropViewOpen());
    // Calls the cancel itself instead of sending a key. No picture was recorded before, so the
    // record has to stay empty.
    cropper_->CancelCrop();
    EXPECT_FALSE(cropper_->IsCropViewOpen());
    EXPECT_FALSE(cropper_->cropPanel->activeInHierarchy());
    EXPECT_EQ(GlobalState::gAuth->profileImage, std::nullopt);
}

TEST_F(ImageCropperTest, ACameraWithoutADeviceShowsTheNoticeAndAPhotoIsCropped) {
    ASSERT_TRUE(profile_->cameraNotice);
    // No answer has been scripted for the camera yet, which stands for a device without one.
    profile_->TakePicture();
    engine().runFrames(2);
    EXPECT_TRUE(profile_->cameraNotice->activeSelf());
    EXPECT_FALSE(view().isOpen());

    engine::HeadlessCamera::scripted(engine()).setAnswer(
        writePicture("shot.jpg", engine::encodeJpeg(engine::Picture(400, 300, engine::Rgba8{90, 90, 90, 255}), 90))
            .string());
    profile_->TakePicture();
    // Checked before a frame runs: the notice goes away with the call, not with the opening view.
    EXPECT_FALSE(profile_->cameraNotice->activeSelf());
    engine().runFrames(3);
    EXPECT_TRUE(view().isOpen());
    view().cancel();
}

TEST_F(ImageCropperTest, CapturingTheScreenCropsTheFinishedFrame) {
    cropper_->Crop(false, "VK_business", "");
    // The capture needs a finished frame, so the view can open only once frames have run.
    engine().runFrames(2);
    ASSERT_TRUE(view().isOpen());
    view().confirm();
    auto shown = LoadProfilePicture();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(fs::path(*GlobalState::gAuth->profileImage).parent_path(), "VK_business");
    // The crop is square (the profile's limits) inside the 1080 x 1920 screen.
    EXPECT_EQ(shown->width(), shown->height());
    // 80% of the shorter side again: 0.8 * 1080 = 864.
    EXPECT_EQ(shown->width(), 864);
}

}  // namespace

#include "app/layouts/PictureFolderChooserLayout.h"
#include "engine/ui/Button.h"

namespace {

TEST_F(ImageCropperTest, TheInAppChooserListsTheNewestPicturesAndAnswersOnce) {
    std::vector<fs::path> files;
    for (int i = 0; i < 10; ++i) {
        files.push_back(writePicture("p" + std::to_string(i) + ".png", engine::encodePng(engine::Picture(2, 2))));
        // Files written in quick succession could share a time, so each gets its own, about one
        // second after the other. p9 is the newest and has to come first as Picture0.
        fs::last_write_time(files.back(), fs::file_time_type::clock::now() + std::chrono::seconds(i));
    }
    std::vector<std::optional<std::string>> answers;
    // Collects each call, so that a second answer shows up as a second entry.
    ShowPictureFolderChooser(engine(), storage(), files, [&](std::optional<std::string> p) { answers.push_back(p); });
    engine().runFrame();
    engine::Node* chooser = engine().scenes().findByName("PictureChooser");
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->find("Card/Picture" + std::to_string(kChooserPictures)), nullptr) << "at most eight";
    engine::Node* newest = chooser->find("Card/Picture0");
    ASSERT_NE(newest, nullptr);
    newest->getComponent<engine::ui::Button>()->press();
    // Pressed before a frame can remove the chooser, so both buttons are used in the same frame
    // and only the first may count.
    chooser->find("Card/BtnCancel")->getComponent<engine::ui::Button>()->press();
    engine().runFrame();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], files[9].string());
    EXPECT_EQ(engine().scenes().findByName("PictureChooser"), nullptr);
}

}  // namespace
