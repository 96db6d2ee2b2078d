// The whole screen as a picture: the backend's capture of the last presented frame, opaque.
// Call it at the end of a frame (a routine waiting for the end of the frame) so that it holds
// the finished frame. Empty when the backend has nothing to capture.
#pragma once

#include "engine/media/Picture.h"

namespace engine {
class Engine;
}

namespace engine::ui {

Picture captureScreen(Engine& engine);

}  // namespace engine::ui
