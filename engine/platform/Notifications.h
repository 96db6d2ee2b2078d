// Local notifications: a channel the app registers once, one-shot notifications scheduled at a
// local wall time, and the two ways of taking them back (remove the shown ones; cancel the
// pending ones). The app asks the engine's service; a headless one (tests, the automation
// driver) is installed unless the program installs the desktop one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/LocalClock.h"

namespace engine {

class Engine;

// How the system presents a channel. A desktop notification service knows only the name and
// the urgency; the rest is kept for systems that do.
struct NotificationChannel {
    enum class Importance { Low, Default, High };
    enum class LockScreen { Public, Private, Secret };

    std::string id;
    std::string name;
    std::string description;
    Importance importance = Importance::Default;
    bool showBadge = true;
    bool enableLights = false;
    bool enableVibration = false;
    LockScreen lockScreenVisibility = LockScreen::Private;

    bool operator==(const NotificationChannel&) const = default;
};

struct ScheduledNotification {
    std::string channelId;
    std::string title;
    std::string body;
    LocalDateTime fireTime;      // local wall time (already a valid one of that day)
    std::int64_t fireEpoch = 0;  // the same moment in seconds since 1970 UTC
};

class Notifications {
public:
    virtual ~Notifications() = default;

    virtual void registerChannel(const NotificationChannel& channel) = 0;
    // Adds to the pending ones; each fires once.
    virtual void schedule(std::vector<ScheduledNotification> notifications) = 0;
    // Drops every pending notification; shown ones stay.
    virtual void cancelAllScheduled() = 0;
    // Takes every shown notification off the screen; pending ones stay.
    virtual void removeAllShown() = 0;

    // The pending notifications in the order of their fire times.
    virtual std::vector<ScheduledNotification> pending() const = 0;
    virtual const NotificationChannel* channel(const std::string& id) const = 0;

    // The engine's service; a HeadlessNotifications is installed on first use when none was.
    static Notifications& of(Engine& engine);
    // Replaces the engine's service; the engine owns it afterwards.
    static void install(Engine& engine, std::unique_ptr<Notifications> service);
};

}  // namespace engine
