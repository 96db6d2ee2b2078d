// The content of dialogs that show one message. Screens set the message on their content and then
// put the content into their dialog, which copies it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

class PlainModalController : public engine::ComponentOf<PlainModalController> {
public:
    engine::Handle<engine::ui::Text> Message;
};
