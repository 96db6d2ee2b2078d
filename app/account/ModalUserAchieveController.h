// The achievement dialog's content: the learner's picture, nickname, level and rank, one page
// per content category in the page swiper (each with its twelve chapters and the story stickers
// reached in each), and the sticker board of the chapter last touched.
#pragma once

#include <memory>

#include "app/content/CategoriesData.h"
#include "app/content/Table.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

class TotalStickerController;
class UtilScrollSwiper;
class Sticker;

class ModalUserAchieveController : public engine::ComponentOf<ModalUserAchieveController> {
public:
    static constexpr int kChapters = 12;

    // ---- Inputs set by the layout.
    engine::Handle<engine::ui::RawImage> ProfileImage;
    engine::Handle<engine::Node> ProfileIcon;   // shown while there is no picture
    Rows<CategoriesData> CategoryData;          // null: the shipped table (GlobalState)
    engine::Handle<engine::Node> SwiperHolder;  // the swiper's strip: the pages go here
    engine::Handle<engine::Node> Page;          // page template: "Title", "Grid/Chapter1".."Chapter12"
    engine::Handle<engine::ui::Text> nicknameText;
    engine::Handle<engine::ui::Text> levelText;    // "Lv. 3  사원"
    engine::Handle<engine::ui::Text> stickerText;  // "Stickers 7"
    engine::Handle<TotalStickerController> stickerBoard;
    engine::Handle<engine::ui::Text> boardTitle;  // the board's category and chapter
    engine::Handle<engine::Node> MyPageContent;   // the my page dialog's content

    // Bound to the learner's picture: the my page workbench in a dialog of its own.
    void OpenMyPage();

    // The learner's sticker count as the level goes by: the filled slots of the whole book.
    static int StickerCount(const Sticker* book);
    // Story stickers reached in one chapter (0..8).
    static int StoryStickers(Sticker* book, int category, int chapter);

    // Shows the chapter's stickers on the board.
    void ShowChapter(int category, int chapter);
    int pageCount() const { return pages_; }

protected:
    void start() override;

private:
    void fillPage(engine::Node& page, const CategoriesData& category);

    int pages_ = 0;
};
