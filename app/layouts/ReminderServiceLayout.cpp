/*
 * Makes a root node carrying the reminder component; each call adds another, without checking for
 * one.
 */
#include "app/layouts/ReminderServiceLayout.h"

#include "app/settings/UtilNotification.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"

engine::Node& placeReminderService(engine::Engine& engine) {
    engine::Node& root = engine.createNode("UtilNotification");
    root.addComponent<UtilNotification>();
    return root;
}
