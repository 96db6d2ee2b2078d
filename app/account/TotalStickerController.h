// The sticker board: the stickers one chapter earned in a sticker book: up to eight story
// stickers (the dialogue's endings), the word, grammar and exercise stickers, and the final
// quiz's score band. Shown again for another chapter, it first clears what it showed.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/state/Sticker.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"

class TotalStickerController : public engine::ComponentOf<TotalStickerController> {
public:
    // ---- Inputs set by the layout.
    engine::Handle<engine::Node> _scenario1;  // children "Story0".."Story4", each with "On"
    engine::Handle<engine::Node> _scenario2;  // children "Story5".."Story7"
    engine::Handle<engine::Node> _stickers;   // "Lock1".."Lock4"; Lock4 holds "ScorePanel"
    // The book shown; a new empty book unless one is given (the achievement dialog gives the
    // learner's own).
    std::shared_ptr<Sticker> Stickers;
    // The chapter shown when the board starts.
    int startCategory = 1;
    int startChapter = 2;

    void GetSticker(int categoryIdx, int chapterIdx);

    // The band child of "ScorePanel" for an assessment score: "100", "90", "80", "70", or none
    // below 70.
    static std::optional<std::string> ScoreBand(int score);

    int shownCategory() const { return shownCategory_; }
    int shownChapter() const { return shownChapter_; }

protected:
    void start() override;

private:
    void clear();
    engine::Node* storySlot(int index) const;

    int shownCategory_ = 0;
    int shownChapter_ = 0;
};
