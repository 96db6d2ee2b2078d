/*
 * Fills the story-complete dialog from the learner's sticker book and leaves it through the scene
 * changer. SetContents writes the message first and loads the sticker pictures only if that
 * succeeds.
 */
#include "app/study/ScenarioModal.h"

#include <stdexcept>

#include "app/navigation/SceneController.h"
#include "app/state/GlobalState.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/media/MediaLibrary.h"

void ScenarioModal::SetContents(const std::string& finishedStoryKey) {
    Progress* progress = GlobalState::gProgress.get();
    if (!progress || !progress->Stickers) {
        engine::Log::warning("ScenarioModal: no sticker book in the progress record");
        return;
    }
    Sticker& book = *progress->Stickers;
    try {
        if (txtMessage)
            txtMessage->setText(std::to_string(book.GetStoryIdx(finishedStoryKey)) + "번째 스토리 완료!\n축하합니다!");
    } catch (const std::out_of_range&) {
        // An unknown key ends the call here, so message and stickers keep what they showed before.
        engine::Log::error("ScenarioModal: " + finishedStoryKey + " is no story key");
        return;
    }
    const Sticker::Content* content = book.GetContent();
    if (!content) return;
    for (std::size_t i = 0; i < stickerImages.size(); ++i) {
        // Stories without a sticker path are skipped, which leaves their image as the layout set
        // it.
        if (!stickerImages[i] || !content->scenario[i]) continue;
        stickerImages[i]->setPicture(engine::MediaLibrary::of(engine()).loadPicture(*content->scenario[i]));
    }
}

void ScenarioModal::Close() {
    auto* changer = node().getComponent<SceneController>();
    // The dialog's node need not carry a SceneController beforehand; one is added on the first
    // close.
    if (!changer) changer = &node().addComponent<SceneController>();
    changer->CallSceneWithoutEffect(0);
}
