// The content of the keys dialog (F1 or ?): one row per kind of key, the key on the left and
// what it does on the right, in the learner's language. Rows are stacked by a vertical layout,
// so the rows a screen hides (KeyShortcuts) leave no gap.
#pragma once

namespace engine {
class Node;
}

inline constexpr const char* kKeyHelpTemplate = "Prefabs/Modal/KeyHelp";

void buildKeyHelp(engine::Node& root);
