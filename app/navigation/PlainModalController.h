// The content of dialogs that show one message. Screens set the message on their content and then
// put the content into their dialog, which copies it.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

class PlainModalController : public engine::ComponentOf<PlainModalController> {
public:
    engine::Handle<engine::ui::Text> Message;
    // The message in the learner's language under a message the system keeps in Korean; its node is
    // hidden when there is none.
    engine::Handle<engine::ui::Text> Translation;
    float translationHeight = 0;  // the room the content grows by while the translation shows

    // The message, and its translation under it (empty: none). The content's height follows.
    void SetMessage(const std::string& message, const std::string& translation = {});

private:
    float baseHeight_ = -1;
};
