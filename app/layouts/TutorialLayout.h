// The tutorial overlay of the category screen: a dimmed backdrop and a card with pages of
// pictures played as a slideshow, a caption per page, page dots, previous and next buttons and
// a close button. The backdrop is part of the overlay, so hiding the overlay (the back key hides
// whatever carries the tag "Tutorial") never leaves the screen covered.
#pragma once

#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

struct TutorialOverlay {
    engine::Node& tutorial;    // tagged "Tutorial", with the TutorialController
    engine::Node& tutorialBg;  // the backdrop, a child of `tutorial`
};

// A pointer hint: the touch ripple that grows each time it shows (CursorPointerController), `at`
// from the centre of `parent` (y up), `size` units wide. Help layouts place it on what a learner
// is shown to touch.
engine::Node& placePointerHint(engine::Node& parent, engine::Vector2 at, float size);

// Places the overlay, hidden, as the last child of `parent` (a full-screen canvas).
TutorialOverlay placeTutorialLayout(engine::Node& parent);

// The interface-text keys of the page captions (the layout carries Korean and English texts for
// languages the table does not have yet).
inline constexpr const char* kTutorialCaptionKeys[] = {"n_tutorial_page1", "n_tutorial_page2", "n_tutorial_page3"};
