// Fitting a screen's background picture to the screen, shared by the category screen and the
// study list. The background is measured in world units of 100 canvas units each; the view that
// shows it frames the whole canvas height, so its orthographic size is half the canvas height.
#pragma once

#include <optional>

#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

struct SpriteScreenFit {
    float canvasHeight = 0;  // C: the canvas height in world units
    float srWidth = 0;       // the picture's size in world units
    float srHeight = 0;
    float worldScreenWidth = 0;  // the view's size in world units
    float worldScreenHeight = 0;
    float scale = 1;  // the background's new local scale on both axes
};

inline constexpr float kCanvasUnitsPerWorldUnit = 100;

// The fit for a canvas `canvasHeightUnits` high, a picture of `spritePixels` and a screen of
// `screenPixels`: a picture lower than the canvas is widened to the view's width, any other
// keeps the canvas-to-view ratio.
SpriteScreenFit ComputeSpriteScreenFit(float canvasHeightUnits, engine::Vector2 spritePixels,
                                       engine::Vector2 screenPixels);

// Scales `gameLayout` (a node with an Image) to fit the screen; nothing when it shows no picture.
// Returns the values used, for the caller's log.
std::optional<SpriteScreenFit> ResizeSpriteToScreen(engine::Node* gameLayout, engine::Node* mainCanvas);
