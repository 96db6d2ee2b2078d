// The study reminder service on a screen: the start screen and the menu screens place it; the
// first copy stays for the whole run and later copies remove themselves (UtilNotification).
#pragma once

namespace engine {
class Engine;
class Node;
}  // namespace engine

// A root node "UtilNotification" carrying the service.
engine::Node& placeReminderService(engine::Engine& engine);
