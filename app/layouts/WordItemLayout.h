// The entry of the vocabulary and grammar list ("Prefabs/Word/WordItem"): a card with the word and
// its translation, three stars, the dictionary mark and the selection highlight, three audio
// players and the WordItem component; tagged "WordItem".
#pragma once

namespace engine {
class Node;
}

inline constexpr const char* kWordItemTemplate = "Prefabs/Word/WordItem";
inline constexpr float kWordItemHeight = 150;

void buildWordItem(engine::Node& root);
