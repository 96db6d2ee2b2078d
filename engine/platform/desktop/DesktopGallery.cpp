/*
 * Runs picks and saves on detached threads and posts their answers to the main thread's queue. The
 * nested optional steers a pick: an empty outer value means the chooser could not run, so the next
 * one is tried, while an empty inner value is a cancel and ends the search. The threads hold the
 * shared mailbox and copies of what they need, not the gallery itself. The mailbox's mutex covers
 * both the destructor's clearing of the queue and each post, so an answer is either posted before
 * the gallery goes or dropped.
 */
#include "engine/platform/desktop/DesktopGallery.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/desktop/GioLibrary.h"
#include "engine/platform/desktop/PicturesFolder.h"
#include "engine/platform/desktop/ProgramOutput.h"

namespace engine::desktop {

namespace fs = std::filesystem;

namespace {

// zenity's exit codes: 0 a file, 1 cancelled; anything else means it could not do its work.
constexpr int kZenityPicked = 0;
constexpr int kZenityCancelled = 1;

// Lives on the stack of pickWithPortal, which unsubscribes the signal before it returns; path
// stays empty on a cancel.
struct PortalAnswer {
    GMainLoop* loop = nullptr;
    bool done = false;
    std::optional<std::string> path;
};

void onPortalResponse(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* parameters,
                      gpointer data) {
    auto* answer = static_cast<PortalAnswer*>(data);
    const GioLibrary& gio = *gioLibrary();  // loaded: the call that subscribed used it
    // Starts as a non-zero code; only 0 is a pick, so a cancel or error leaves the path empty.
    guint32 response = 2;
    GVariant* results = nullptr;
    gio.variant_get(parameters, "(u@a{sv})", &response, &results);
    if (response == 0 && results) {
        const gchar** uris = nullptr;
        // The format ^a&s allocates only the array; its strings still belong to results, so the
        // array is freed alone and results is released after the last use.
        if (gio.variant_lookup(results, "uris", "^a&s", &uris) && uris && uris[0]) {
            if (gchar* file = gio.filename_from_uri(uris[0], nullptr, nullptr)) {
                answer->path = file;
                gio.free(file);
            }
        }
        gio.free(uris);
    }
    if (results) gio.variant_unref(results);
    answer->done = true;
    if (answer->loop) gio.main_loop_quit(answer->loop);
}

// A name part that stays inside its folder: no separators' escape, no "." or "..".
bool safePart(const std::string& part) {
    // A zero byte would cut the name short in system calls, so the name checked would not be the
    // one opened.
    return !part.empty() && part != "." && part != ".." && part.find('\0') == std::string::npos;
}

}  // namespace

DesktopGallery::DesktopGallery(Engine& engine) : mailbox_(std::make_shared<Mailbox>()) {
    mailbox_->queue = &MainThreadQueue::of(engine);
}

// Waits for a post in progress; threads that finish later find no queue and drop their answer
// without calling done.
DesktopGallery::~DesktopGallery() {
    std::lock_guard lock(mailbox_->mutex);
    mailbox_->queue = nullptr;
}

std::optional<std::optional<std::string>> DesktopGallery::pickWithPortal(const std::string& title) {
    const GioLibrary* loaded = gioLibrary();
    if (!loaded) return std::nullopt;
    const GioLibrary& gio = *loaded;
    GError* error = nullptr;
    GDBusConnection* bus = gio.bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        gio.clear_error(&error);
        return std::nullopt;
    }
    GMainContext* context = gio.main_context_new();
    // Signals are delivered to the context that is the thread's default when subscribing, so this
    // comes before the subscription; the loop below runs the same context.
    gio.main_context_push_thread_default(context);

    static std::atomic<int> counter{0};
    // Process id and counter keep request paths distinct, also between picks running at once.
    const std::string token = "vkbusiness" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
    // The portal builds the request path from the bus name without its colon and with dots
    // replaced: :1.42 becomes 1_42.
    std::string sender = gio.dbus_connection_get_unique_name(bus) ? gio.dbus_connection_get_unique_name(bus) + 1 : "";
    for (char& c : sender)
        if (c == '.') c = '_';
    const std::string requestPath = "/org/freedesktop/portal/desktop/request/" + sender + "/" + token;

    PortalAnswer answer;
    // Subscribed before the call, so that a quick answer cannot be missed.
    const guint subscription = gio.dbus_connection_signal_subscribe(
        bus, "org.freedesktop.portal.Desktop", "org.freedesktop.portal.Request", "Response", requestPath.c_str(),
        nullptr, G_DBUS_SIGNAL_FLAGS_NONE, onPortalResponse, &answer, nullptr);

    GVariantBuilder options;
    gio.variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
    gio.variant_builder_add(&options, "{sv}", "handle_token", gio.variant_new_string(token.c_str()));
    gio.variant_builder_add(&options, "{sv}", "modal", gio.variant_new_boolean(TRUE));
    gio.variant_builder_add(
        &options, "{sv}", "filters",
        gio.variant_new_parsed("[('PNG, JPEG', [(uint32 1, 'image/png'), (uint32 1, 'image/jpeg')])]"));
    // The five seconds limit only the portal's reply to the request; the user's choice comes later
    // through the signal, with no time limit here.
    GVariant* reply = gio.dbus_connection_call_sync(
        bus, "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop", "org.freedesktop.portal.FileChooser",
        "OpenFile", gio.variant_new("(ssa{sv})", "", title.c_str(), &options), variantType("(o)"),
        G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &error);

    std::optional<std::optional<std::string>> result;
    if (reply) {
        gio.variant_unref(reply);
        answer.loop = gio.main_loop_new(context, FALSE);
        // A response handled before the loop existed could not quit it, so running it then would
        // wait for good.
        if (!answer.done) gio.main_loop_run(answer.loop);
        gio.main_loop_unref(answer.loop);
        // Fills the outer value even when path is empty, so a cancel does not open zenity next.
        result = answer.path;
    } else {
        gio.clear_error(&error);
    }
    gio.dbus_connection_signal_unsubscribe(bus, subscription);
    gio.main_context_pop_thread_default(context);
    gio.main_context_unref(context);
    gio.object_unref(bus);
    return result;
}

std::optional<std::optional<std::string>> DesktopGallery::pickWithZenity(const std::string& title) {
    if (!findProgram("zenity")) return std::nullopt;
    // Without a display zenity fails with the exit code of a cancel; it is not asked at all.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!(x11 && *x11) && !(wayland && *wayland)) return std::nullopt;
    ProgramResult run = runProgram({"zenity", "--file-selection", "--title=" + title,
                                    "--file-filter=PNG, JPEG | *.png *.PNG *.jpg *.JPG *.jpeg *.JPEG"});
    if (run.exitCode == kZenityCancelled) return std::optional<std::string>{};
    if (run.exitCode != kZenityPicked) return std::nullopt;
    std::string path = run.output;
    while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
    if (path.empty()) return std::optional<std::string>{};
    return std::optional<std::string>{path};
}

// Returns at once; the result comes only through done. The MIME type is ignored, since both
// desktop choosers carry their own PNG and JPEG filter.
Permission DesktopGallery::pickImage(const std::string& title, const std::string&, Picked done) {
    auto mailbox = mailbox_;
    Fallback fallback = fallback_;
    std::thread([mailbox, title, done = std::move(done), fallback = std::move(fallback)]() mutable {
        std::optional<std::optional<std::string>> picked = pickWithPortal(title);
        if (!picked) picked = pickWithZenity(title);
        std::lock_guard lock(mailbox->mutex);
        if (!mailbox->queue) return;
        if (picked) {
            mailbox->queue->post([done = std::move(done), path = *picked] {
                if (done) done(path);
            });
            return;
        }
        // No desktop chooser: the app's own list, on the main thread.
        mailbox->queue->post([done = std::move(done), fallback = std::move(fallback), title]() mutable {
            if (fallback) {
                fallback(title, std::move(done));
                return;
            }
            Log::warning("No file chooser is available on this desktop");
            if (done) done(std::nullopt);
        });
    }).detach();
    return Permission::Granted;
}

std::optional<std::string> DesktopGallery::saveInto(const fs::path& folder, const std::vector<std::uint8_t>& bytes,
                                                    const std::string& album, const std::string& fileName) {
    fs::path target = folder;
    // An album may be nested: trips/summer gives two subfolders, a leading slash is skipped, and
    // ../x is refused before anything is created.
    for (const auto& part : fs::path(album)) {
        if (part == "/" || part.empty()) continue;
        if (!safePart(part.string())) return std::nullopt;
        target /= part;
    }
    if (!safePart(fileName) || fileName.find('/') != std::string::npos) return std::nullopt;
    std::error_code ec;
    fs::create_directories(target, ec);
    const fs::path file = target / fileName;
    // In the same folder, so the rename stays on one file system and replaces an existing file in
    // one step.
    const fs::path temporary = target / ("." + fileName + ".tmp");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Flushed before the test, so that a write error still waiting in the buffer, such as a
        // full disk, is seen.
        out.flush();
        if (!out) {
            fs::remove(temporary, ec);
            return std::nullopt;
        }
    }
    fs::rename(temporary, file, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return std::nullopt;
    }
    return file.string();
}

Permission DesktopGallery::saveImageToGallery(std::vector<std::uint8_t> bytes, const std::string& album,
                                              const std::string& fileName, Saved done) {
    auto mailbox = mailbox_;
    std::thread([mailbox, bytes = std::move(bytes), album, fileName, done = std::move(done)]() mutable {
        std::optional<std::string> saved = saveInto(picturesFolder(), bytes, album, fileName);
        std::lock_guard lock(mailbox->mutex);
        // The file stays written even if the gallery is gone; only the report is dropped.
        if (!mailbox->queue) return;
        mailbox->queue->post([done = std::move(done), saved] {
            if (done) done(saved.has_value(), saved.value_or(""));
        });
    }).detach();
    return Permission::Granted;
}

}  // namespace engine::desktop
