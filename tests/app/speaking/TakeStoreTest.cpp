// The takes on disk: Ogg Vorbis that the app's decoder reads back, readable by the learner alone,
// one per sentence and learner (a new take replaces the last), names that cannot leave the
// folder, and the settings' delete that removes every take of every learner.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "app/speaking/TakeStore.h"
#include "tests/app/speaking/SpeechFixtures.h"

using namespace speaking_test;
namespace fs = std::filesystem;

namespace {

class TakeStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vk_takes_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    static engine::SoundClip take(double seconds) { return buzzClip({{200, 170, seconds}}, 16000); }
    static unsigned mode(const fs::path& path) {
        struct stat st {};
        EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
        return st.st_mode & 0777;
    }
    fs::path dir_;
};

TEST_F(TakeStoreTest, ANewTakeReplacesTheLastAndOnlyTheLearnerMayReadIt) {
    const TakeStore store(dir_);
    EXPECT_FALSE(store.has("mina", "Word/1_1_w01_1"));
    EXPECT_TRUE(store.load("mina", "Word/1_1_w01_1").empty());

    store.save("mina", "Word/1_1_w01_1", take(2.0));
    store.save("mina", "Word/1_1_w01_1", take(1.0));
    const fs::path file = store.fileOf("mina", "Word/1_1_w01_1");
    EXPECT_EQ(file.parent_path().parent_path(), store.folder());
    EXPECT_TRUE(store.has("mina", "Word/1_1_w01_1"));
    EXPECT_NEAR(store.load("mina", "Word/1_1_w01_1").lengthSeconds(), 1.0, 0.01);
    // One file for the sentence: the temporary of the replace went with the rename.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(file.parent_path())) ++files;
    EXPECT_EQ(files, 1);
    EXPECT_EQ(mode(file), 0600u);
    EXPECT_EQ(mode(file.parent_path()), 0700u);
    EXPECT_EQ(mode(store.folder()), 0700u);
}

TEST_F(TakeStoreTest, NamesStayInsideTheFolderAndDeletingRemovesEveryTake) {
    const TakeStore store(dir_);
    const char* learners[] = {"mina", "../outside"};
    const char* sentences[] = {"Word/1_1_w01_1", "../../escape"};
    for (const char* learner : learners)
        for (const char* sentence : sentences) {
            store.save(learner, sentence, take(0.5));
            const fs::path file = store.fileOf(learner, sentence);
            EXPECT_EQ(file.parent_path().parent_path(), store.folder()) << learner << " " << sentence;
            EXPECT_TRUE(fs::is_regular_file(file));
        }
    EXPECT_EQ(store.deleteAll(), 4);
    EXPECT_FALSE(fs::exists(store.folder()));
    EXPECT_FALSE(store.has("mina", "Word/1_1_w01_1"));
    EXPECT_TRUE(fs::exists(dir_));  // the storage folder itself stays
    EXPECT_EQ(store.deleteAll(), 0);
}

TEST_F(TakeStoreTest, WithoutAStorageFolderNothingIsKept) {
    const TakeStore store{fs::path()};
    store.save("mina", "Word/1_1_w01_1", take(0.5));
    EXPECT_FALSE(store.has("mina", "Word/1_1_w01_1"));
    EXPECT_EQ(store.deleteAll(), 0);
}

}  // namespace
