// The settings dialog's rows for the text size and the dark theme, built below `top` across
// `width` (the dialog's inner width); gives the top of what follows them.
#pragma once

namespace engine {
class Node;
}

float buildDisplayRows(engine::Node& root, float top, float width);
