// How the UI shows interaction on top of what the screens build: the state layer laid over a
// hovered or pressed widget, the press offset of widgets drawn with depth, and the keyboard
// focus ring. The app sets it from its theme; the defaults suit a light look.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine::ui {

struct UiStyle {
    // Laid over the widget's own face in its shape (a picture's silhouette, a panel's rounded
    // rectangle): ink at a low alpha darkens a light face; white lightens a dark one.
    Color hoverLayer{0.04f, 0.07f, 0.13f, 0.08f};
    Color pressedLayer{0.04f, 0.07f, 0.13f, 0.16f};
    // A widget without a visible face (an icon's touch area) gets the layer as a rounded
    // rectangle of this radius.
    float bareRadius = 24;
    // Canvas units a pressed widget whose face is a picture (drawn with its own shading) sinks.
    float pressOffset = 6;
    Color focusRing{0.10f, 0.44f, 0.82f, 1};
    float focusRingWidth = 6;
    // Space between the widget's rectangle and the ring.
    float focusRingGap = 4;

    // Colours swapped as everything is drawn (a dark theme over screens built in the light one):
    // a panel or a text whose colour is the first of a pair (alpha aside) is drawn in the second,
    // with its own alpha. Pictures keep their tint, and colours set inside a text's markup stay.
    std::vector<std::pair<Color, Color>> panelColours;
    std::vector<std::pair<Color, Color>> textColours;
    // Pictures in one dark ink alone (line icons) are drawn in this colour when its alpha is
    // above 0 (a backend that draws pictures decides which are ink; DrawCommand::inkAs).
    Color inkPictures{0, 0, 0, 0};
};

// The colour `c` is drawn in under `pairs` (itself when no pair names it).
Color swappedColour(const std::vector<std::pair<Color, Color>>& pairs, Color c);

}  // namespace engine::ui
