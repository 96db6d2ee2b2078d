// Showing and hiding the parts of a study screen the layout handed over as handles; a part that
// is gone (or was never laid out) is simply left alone.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Node.h"

inline void show(const engine::Handle<engine::Node>& node, bool visible) {
    if (node) node->setActive(visible);
}

// The child at `path` below `node`.
inline void showChild(const engine::Handle<engine::Node>& node, const char* path, bool visible) {
    if (!node) return;
    if (engine::Node* child = node->find(path)) child->setActive(visible);
}
