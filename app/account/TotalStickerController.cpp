/*
 * Shows a chapter's stickers by switching named layout nodes on and off. The layout's first
 * chapter is shown at start, and GetSticker can be called again for another. It clears the board,
 * asks the book for the chapter's summary, then lights what the summary holds. That later part
 * turns nodes on and hides none, so the clearing has to come first. Nodes are looked up by name
 * and skipped when absent.
 */
#include "app/account/TotalStickerController.h"

#include <charconv>

#include "app/navigation/NodeNames.h"
#include "engine/core/Log.h"
#include "engine/media/MediaLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

constexpr int kFirstGroupStories = 5;  // Story0..4 in the first group, 5..7 in the second
constexpr const char* kBands[] = {"70", "80", "90", "100"};

void show(engine::Node* node, bool visible) {
    if (node) node->setActive(visible);
}

}  // namespace

void TotalStickerController::start() {
    if (!Stickers) Stickers = std::make_shared<Sticker>();
    GetSticker(startCategory, startChapter);
}

// Tested from the top down, so the first match is the highest band reached: 95 gives "90", 100 and
// above give "100", 69 gives none.
std::optional<std::string> TotalStickerController::ScoreBand(int score) {
    if (score >= 100) return "100";
    if (score >= 90) return "90";
    if (score >= 80) return "80";
    if (score >= 70) return "70";
    return std::nullopt;
}

// The numbering runs on across the two groups: index 4 is "Story4" in the first, index 5 is
// "Story5" in the second. Null when the group or the child is absent.
engine::Node* TotalStickerController::storySlot(int index) const {
    const auto& group = index < kFirstGroupStories ? _scenario1 : _scenario2;
    if (!group) return nullptr;
    return group->find(nodes::StoryPrefix + std::to_string(index));
}

void TotalStickerController::clear() {
    for (int i = 0; i < 8; ++i)
        if (engine::Node* slot = storySlot(i)) show(slot->find(nodes::On), false);
    if (!_stickers) return;
    for (const char* lock : nodes::StickerLocks) show(_stickers->find(lock + std::string("/") + nodes::On), false);
    show(_stickers->find(nodes::FinalOnPath), false);
    show(_stickers->find(nodes::FinalScorePanelPath), false);
    // Without this, a board going from a score of 95 to one of 75 would show both "90" and "70".
    for (const char* band : kBands) show(_stickers->find(nodes::FinalScorePanelPath + std::string("/") + band), false);
}

void TotalStickerController::GetSticker(int categoryIdx, int chapterIdx) {
    if (!Stickers) Stickers = std::make_shared<Sticker>();
    clear();
    // Recorded before the summary is checked, so the accessors name the chapter asked for even
    // when it has no stickers.
    shownCategory_ = categoryIdx;
    shownChapter_ = chapterIdx;
    const auto& summary = Stickers->GetTotalSticker(categoryIdx, chapterIdx);
    if (summary.empty()) return;

    if (auto it = summary.find("SCENARIO"); it != summary.end()) {
        if (const auto* slots = std::get_if<Sticker::ScenarioSlots>(&it->second)) {
            for (int i = 0; i < 8; ++i) {
                const auto& entry = (*slots)[static_cast<std::size_t>(i)];
                if (!entry || entry->empty()) continue;
                engine::Node* slot = storySlot(i);
                engine::Node* on = slot ? slot->find(nodes::On) : nullptr;
                if (!on) continue;
                on->setActive(true);
                if (auto* image = on->getComponent<engine::ui::Image>()) {
                    image->setPreserveAspect(true);
                    // The book stores the whole resource path ("Images/Common/sticker5"); a bare
                    // name is taken as one under "Images/Common/".
                    const std::string path = entry->rfind("Images/", 0) == 0 ? *entry : "Images/Common/" + *entry;
                    image->setPicture(engine::MediaLibrary::of(engine()).loadPicture(path));
                }
            }
        }
    }
    if (!_stickers) return;
    const std::pair<const char*, const char*> steps[] = {
        {"WORD", "Lock1"}, {"GRAMMAR", "Lock2"}, {"EXERCISE", "Lock3"}};
    // The key's presence alone lights the sticker; its value is not looked at.
    for (const auto& [key, lock] : steps)
        if (summary.count(key)) show(_stickers->find(std::string(lock) + "/On"), true);

    auto assessment = summary.find("ASSESSMENT");
    if (assessment == summary.end()) return;
    const auto* text = std::get_if<std::string>(&assessment->second);
    if (!text) return;
    int score = 0;
    // The whole text must be a number: "85" passes, while an empty text or "85 points" is logged
    // and shows no score.
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), score);
    if (error != std::errc() || end != text->data() + text->size()) {
        engine::Log::warning("The assessment result is not a score: " + *text);
        return;
    }
    const std::optional<std::string> band = ScoreBand(score);
    // Below 70 the panel stays hidden as clear() left it, so the number is not shown either.
    if (!band) return;
    engine::Node* panel = _stickers->find(nodes::FinalScorePanelPath);
    if (!panel) return;
    panel->setActive(true);
    show(panel->find(*band), true);
    if (engine::Node* label = panel->find(nodes::Score)) {
        label->setActive(true);
        if (auto* scoreText = label->getComponent<engine::ui::Text>()) scoreText->setText(std::to_string(score));
    }
}
