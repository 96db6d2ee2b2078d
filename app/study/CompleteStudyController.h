// Stand-in until the completion panel lands: Load places an empty hidden panel, Show shows it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"

class CompleteStudyController : public engine::ComponentOf<CompleteStudyController> {
public:
    static inline engine::Handle<engine::Node> _header;
    static inline bool _opened = false;

    static void Load(engine::Node& parent) {
        engine::Node& panel = parent.createChild("CompleteStudyPanel(Clone)");
        panel.setActive(false);
        _header = panel.handle();
        _opened = false;
    }
    static void Show() {
        if (_header) _header->setActive(true);
        _opened = true;
    }
    static void Hide() {
        if (_header) _header->setActive(false);
        _opened = false;
    }
};
