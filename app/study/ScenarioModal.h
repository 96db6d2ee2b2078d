// The content of the story-complete dialog: which of the chapter's eight stories was finished and
// the stickers of every story reached so far. The dialogue screen prepares it hidden; nothing in
// the dialogue's flow opens it (a story end shows the completion panel).
#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ScenarioModal : public engine::ComponentOf<ScenarioModal> {
public:
    std::array<engine::Handle<engine::ui::Image>, 8> stickerImages;  // in story order
    engine::Handle<engine::ui::Text> txtMessage;

    // "N번째 스토리 완료!\n축하합니다!" and the chapter's reached stickers.
    void SetContents(const std::string& finishedStoryKey);
    // Back to the start screen, without transition.
    void Close();
};
