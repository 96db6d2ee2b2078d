/*
 * Gives an engine one notification service, held in a seat registered with it: of() fills an empty
 * seat with a headless service, and install() puts another in its place.
 */
#include "engine/platform/Notifications.h"

#include "engine/core/Engine.h"
#include "engine/platform/HeadlessNotifications.h"

namespace engine {
namespace {

// Keeps the engine's notification service for as long as the engine lives.
class NotificationsSeat final : public Service {
public:
    std::unique_ptr<Notifications> service;
};

NotificationsSeat& seatOf(Engine& engine) {
    auto* seat = engine.findService<NotificationsSeat>();
    if (!seat) seat = &engine.addService<NotificationsSeat>();
    return *seat;
}

}  // namespace

Notifications& Notifications::of(Engine& engine) {
    NotificationsSeat& seat = seatOf(engine);
    if (!seat.service) seat.service = std::make_unique<HeadlessNotifications>(engine.clock());
    return *seat.service;
}

// Assigning destroys the service held before, so references from an earlier of() dangle.
void Notifications::install(Engine& engine, std::unique_ptr<Notifications> service) {
    seatOf(engine).service = std::move(service);
}

}  // namespace engine
