// The course search screen ("Prefabs/Search/Window"), laid over the current screen: a bar with the
// back button and the search field, the hint or no-result notice, and the scrolling results made
// from a row template (headword, meaning, where it is taught).
#pragma once

namespace engine {
class Node;
}

void buildSearchScreenLayout(engine::Node& root);
