// The one dialog window every dialog of the app is copied from ("Prefabs/Modal/Window"): a dimmed
// backdrop over the whole screen, a rounded white card ("Wrap") with the title bar, the close
// button at the top right, the content slot and the confirm buttons, and the child
// "ModalController" that carries the dialog's controller.
#pragma once

namespace engine {
class Node;
}

// Height of the title bar of every dialog.
inline constexpr float kModalHeaderHeight = 168;

// Fills the template root with the window.
void buildModalWindow(engine::Node& root);
