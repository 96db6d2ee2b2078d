// The content of the guest progress question (GuestProgressController): the question and two
// buttons side by side, "keep apart" and "add".
#pragma once

namespace engine {
class Node;
}

inline constexpr float kGuestProgressHeight = 460;

void buildGuestProgressQuestion(engine::Node& root);
