// The tutorial overlay of the category screen: a dimmed backdrop and a card with pages of
// pictures played as a slideshow, a caption per page, page dots, previous and next buttons and
// a close button. The backdrop is part of the overlay, so hiding the overlay (the back key hides
// whatever carries the tag "Tutorial") never leaves the screen covered.
#pragma once

namespace engine {
class Node;
}

struct TutorialOverlay {
    engine::Node& tutorial;    // tagged "Tutorial", with the TutorialController
    engine::Node& tutorialBg;  // the backdrop, a child of `tutorial`
};

// Places the overlay, hidden, as the last child of `parent` (a full-screen canvas).
TutorialOverlay placeTutorialLayout(engine::Node& parent);

// The interface-text keys of the page captions (the layout carries Korean and English texts for
// languages the table does not have yet).
inline constexpr const char* kTutorialCaptionKeys[] = {"n_tutorial_page1", "n_tutorial_page2", "n_tutorial_page3"};
