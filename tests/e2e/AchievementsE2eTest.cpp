// End-to-end: the achievement dialog of a learner whose sticker book holds two story endings, a
// word sticker and a final-quiz score in entertainment, chapter 3. The records are written with
// the app's own record writer before the run (the dialogue screens that award stickers are not
// part of this program yet).
#include <gtest/gtest.h>

#include "app/state/AppMeta.h"
#include "app/state/Auth.h"
#include "app/state/Progress.h"
#include "app/state/Sticker.h"
#include "app/state/UtilLocalStorage.h"
#include "tests/e2e/support/ProgramRun.h"

namespace {

class AchievementsE2e : public e2e::ProgramCase {
protected:
    AchievementsE2e() : ProgramCase("vk_achieve_e2e") {}
};

TEST_F(AchievementsE2e, TheDialogSwipesToTheCategoryAndShowsTheChaptersStickersAndLevel) {
    Auth marker;
    marker.type = NetworkStatus::offline;
    UtilLocalStorage::SaveStorage(marker, "Auth");
    Auth learner;
    learner.type = NetworkStatus::offline;
    learner.nickname = "Mina";
    learner.langCode = LANGCODE::ENG;
    UtilLocalStorage::SaveStorage(learner, "Auth.offline");
    Progress progress;
    progress.Location = static_cast<std::int32_t>(LOCATION::Category);
    Sticker book;
    Sticker::Content& chapter = book.GetContent(2, 3);
    chapter.scenario[2] = "Images/Common/sticker2";
    chapter.scenario[5] = "Images/Common/sticker5";
    chapter.word = "Images/Common/sticker_word";
    chapter.assessment = "85";
    book._count = 3;
    progress.Stickers = book;
    UtilLocalStorage::SaveStorage(progress, "Progress.offline");
    AppMeta settings;
    settings.isNovice = false;
    UtilLocalStorage::SaveStorage(settings, "AppMeta");

    e2e::RunResult r = program_.runScript(e2e::scriptsFolder() / "achievements_sticker_pages.txt");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    e2e::expectEveryCommandPassed("achievements_sticker_pages", r);
}

} // namespace
