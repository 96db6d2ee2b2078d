// The keyboard way to the course search: the find key (Ctrl+F, or "/" on its own) opens it on any
// screen with a header, unless a text field has the focus, where "/" is only a character.
#pragma once

#include "engine/core/Component.h"

class SearchShortcut : public engine::ComponentOf<SearchShortcut> {
protected:
    void update() override;
};
