/*
 * Builds the achievement dialog once, in start, from the learner's shared state and the category
 * table. The sticker book is copied first; its total gives the level and the sticker line, and the
 * same copy is handed to the sticker board. Each category then gets a page cloned from the
 * template, whose chapter buttons lead back to ShowChapter. The board is given its book before
 * start calls ShowChapter for the first chapter to display.
 */
#include "app/account/ModalUserAchieveController.h"

#include <string>

#include "app/account/TotalStickerController.h"
#include "app/navigation/ModalController.h"
#include "app/navigation/NodeNames.h"
#include "app/navigation/UtilScrollSwiper.h"
#include "app/state/GlobalState.h"
#include "app/state/ProfilePicture.h"
#include "app/state/Sticker.h"
#include "app/state/UserLevel.h"
#include "app/state/UtilGUILang.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"
#include "engine/media/Picture.h"
#include "engine/ui/Button.h"

namespace {

// Null means there is no progress at all; progress without stickers gives an empty book, so
// callers can still count it and get 0.
std::shared_ptr<Sticker> learnersBook() {
    if (!GlobalState::gProgress) return nullptr;
    if (!GlobalState::gProgress->Stickers) return std::make_shared<Sticker>();
    // A copy: reading a chapter's summary creates its entry, which must not reach the record.
    return std::make_shared<Sticker>(*GlobalState::gProgress->Stickers);
}

}  // namespace

int ModalUserAchieveController::StickerCount(const Sticker* book) { return book ? book->GetTotalCount() : 0; }

// The book is not const because GetContent may add the chapter's entry, so callers should pass a
// copy. Null and empty slots do not count: eight slots of which three are filled give 3.
int ModalUserAchieveController::StoryStickers(Sticker* book, int category, int chapter) {
    if (!book) return 0;
    int reached = 0;
    for (const auto& slot : book->GetContent(category, chapter).scenario)
        if (slot && !slot->empty()) ++reached;
    return reached;
}

void ModalUserAchieveController::start() {
    // The learner's picture: the one the app holds, else the stored one.
    std::shared_ptr<const engine::Picture> picture = GlobalState::gUserPic;
    if (!picture) picture = LoadProfilePicture();
    if (!picture) engine::Log::error("user pic is null!!");
    if (ProfileImage) {
        ProfileImage->setTexture(picture);
        ProfileImage->node().setActive(picture != nullptr);
    }
    // The icon and the picture are switched in opposition, so exactly one of them shows when both
    // are laid out.
    if (ProfileIcon) ProfileIcon->setActive(picture == nullptr);

    // Added here if the layout has none, so that ShowChapter and OpenMyPage, which only look it
    // up, find it later.
    auto* lang = node().getComponent<UtilGUILang>();
    if (!lang) lang = &node().addComponent<UtilGUILang>();
    if (nicknameText && GlobalState::gAuth) nicknameText->setText(GlobalState::gAuth->nickname.value_or(""));
    std::shared_ptr<Sticker> book = learnersBook();
    const int count = StickerCount(book.get());
    const int level = UserLevel::CheckLevel(count);
    if (levelText) {
        const auto info = UserLevel::UserLevelData.find(level);
        // A level missing from the table leaves the rank empty, and the line then shows just the
        // word and the number.
        std::string rank = info != UserLevel::UserLevelData.end() ? info->second.LevelName : std::string();
        // The rank is a Korean job title; a learner of another language reads theirs beside it.
        if (!rank.empty() && GlobalState::LearnerLanguage() != LANGCODE::KOR) {
            const std::string mine = lang->GetLangText("n_level_" + std::to_string(level));
            // The translation is left out when it is empty or the same as the rank, which avoids
            // an empty or doubled bracket.
            if (!mine.empty() && mine != rank) rank += " (" + mine + ")";
        }
        const std::string word = lang->GetLangText("n_level", "레벨");
        levelText->setText(word + " " + std::to_string(level) + "  " + rank);
    }
    if (stickerText) {
        const std::string word = lang->GetLangText("n_stickers", "스티커");
        stickerText->setText(word + " " + std::to_string(count));
    }

    const Rows<CategoriesData> rows = CategoryData ? CategoryData : GlobalState::gCategoryData;
    if (SwiperHolder && Page && rows) {
        for (const CategoriesData& category : *rows) {
            engine::Node& page = engine().instantiate(*Page, SwiperHolder.get());
            // The copy is switched on explicitly, so the template itself can stay inactive in the
            // layout.
            page.setActive(true);
            page.setName("Page" + std::to_string(category.id));
            fillPage(page, category);
            ++pages_;
        }
        // Setup comes after the loop, when the pages it has to arrange are in the holder.
        if (auto* swiper = SwiperHolder->getComponent<UtilScrollSwiper>()) swiper->Setup();
    }
    // The board shares the copy counted above, so entries made while browsing chapters stay out of
    // the learner's record.
    if (stickerBoard) stickerBoard->Stickers = book;
    // The board starts on where the learner is studying, or the first chapter.
    int category = rows && !rows->empty() ? rows->front().id : 1;
    int chapter = 1;
    // Category and chapter are checked separately, and an absent value or one below 1 keeps its
    // default. With category 3 and chapter 0 stored, the board opens on category 3, chapter 1.
    if (GlobalState::gProgress && GlobalState::gProgress->Category && *GlobalState::gProgress->Category >= 1)
        category = *GlobalState::gProgress->Category;
    if (GlobalState::gProgress && GlobalState::gProgress->Chapter && *GlobalState::gProgress->Chapter >= 1)
        chapter = *GlobalState::gProgress->Chapter;
    ShowChapter(category, chapter);
}

// Fills one cloned page by node name. Title, cells, counts and buttons are each optional, so a
// layout with fewer chapter cells still works. In start this runs before the board gets its book,
// so unless the board already holds one, each page counts from a fresh copy.
void ModalUserAchieveController::fillPage(engine::Node& page, const CategoriesData& category) {
    std::shared_ptr<Sticker> book = stickerBoard && stickerBoard->Stickers ? stickerBoard->Stickers : learnersBook();
    if (engine::Node* title = page.find(nodes::Title))
        if (auto* text = title->getComponent<engine::ui::Text>())
            text->setText(GlobalState::GetCategoryName(category.id).value_or(category.categoryname));
    auto self = handle<ModalUserAchieveController>();
    for (int chapter = 1; chapter <= kChapters; ++chapter) {
        engine::Node* cell = page.find(nodes::GridChapterPrefix + std::to_string(chapter));
        if (!cell) continue;
        if (engine::Node* count = cell->find(nodes::Count))
            if (auto* text = count->getComponent<engine::ui::Text>())
                text->setText(std::to_string(StoryStickers(book.get(), category.id, chapter)) + "/8");
        if (auto* button = cell->getComponent<engine::ui::Button>()) {
            const int id = category.id;
            // The listener keeps a handle and tests it, since a click could come after this
            // controller is gone. The category id is captured by value because the row is only a
            // reference into the table.
            button->onClick().addListener([self, id, chapter] {
                if (self) self->ShowChapter(id, chapter);
            });
        }
    }
}

void ModalUserAchieveController::ShowChapter(int category, int chapter) {
    if (stickerBoard) {
        // The board may start after this (it is woken with the dialog): it starts on this chapter.
        stickerBoard->startCategory = category;
        stickerBoard->startChapter = chapter;
        stickerBoard->GetSticker(category, chapter);
    }
    if (boardTitle) {
        auto* lang = node().getComponent<UtilGUILang>();
        const std::string word = lang ? lang->GetLangText("n_chapter", "챕터") : std::string("챕터");
        boardTitle->setText(GlobalState::GetCategoryName(category).value_or("") + " · " + word + " " +
                            std::to_string(chapter));
    }
}

void ModalUserAchieveController::OpenMyPage() {
    engine::Node* canvas = engine().scenes().findByName(nodes::Canvas);
    if (!canvas || !MyPageContent) {
        engine::Log::error("ModalUserAchieveController: no \"Canvas\" or my page content");
        return;
    }
    auto* lang = node().getComponent<UtilGUILang>();
    const std::string title = lang ? lang->GetLangText("n_mypage", "마이페이지") : std::string("마이페이지");
    // Each call makes a new dialog, and it is shown only if CreateModal returned one.
    if (auto modal = ModalController::CreateModal(*canvas, *MyPageContent, title, false, false)) modal->OnShow();
}
