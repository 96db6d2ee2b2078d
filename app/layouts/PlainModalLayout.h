// The content of one-message dialogs ("Prefabs/Modal/PlainModal"): a centred message line, and
// under it the message in the learner's language when the system's is Korean, on a
// PlainModalController, which screens fill before putting the content into their dialog.
#pragma once

namespace engine {
class Node;
}

inline constexpr const char* kPlainModalTemplate = "Prefabs/Modal/PlainModal";
inline constexpr float kPlainModalHeight = 300;

void buildPlainModal(engine::Node& root);
