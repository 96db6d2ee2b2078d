/*
 * Opens GIO at run time and fills a table of function pointers, all or nothing. The first call of
 * gioLibrary loads it; later calls, from whatever thread, get the same table or the same null, as
 * a failed load is not tried again. A table is judged usable by its first pointer alone, which
 * works because an incomplete one is replaced by an empty one.
 */
#include "engine/platform/desktop/GioLibrary.h"

#include <dlfcn.h>

#include <string>
#include <type_traits>

#include "engine/core/Log.h"

namespace engine::desktop {
namespace {

GioLibrary load() {
    // GLib and GObject come with it; dlsym on its handle finds their functions too.
    void* handle = dlopen("libgio-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // dlerror may itself return null, hence the fallback text.
        const char* why = dlerror();
        Log::warning(std::string("GIO could not be loaded (Debian package libglib2.0-0); no file portal: ") +
                     (why ? why : "?"));
        return {};
    }
    GioLibrary gio;
    bool all = true;
    auto resolve = [&](const char* name, auto& slot) {
        // The cast takes the slot's own type, from the header's decltype, so each pointer keeps
        // the signature GIO declares; the name string must match the slot by hand.
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(dlsym(handle, name));
        if (!slot) {
            // The search goes on after a miss, so one run logs each missing function.
            Log::warning(std::string("GIO has no ") + name + "; no file portal");
            all = false;
        }
    };
    resolve("g_bus_get_sync", gio.bus_get_sync);
    resolve("g_clear_error", gio.clear_error);
    resolve("g_dbus_connection_call_sync", gio.dbus_connection_call_sync);
    resolve("g_dbus_connection_get_unique_name", gio.dbus_connection_get_unique_name);
    resolve("g_dbus_connection_signal_subscribe", gio.dbus_connection_signal_subscribe);
    resolve("g_dbus_connection_signal_unsubscribe", gio.dbus_connection_signal_unsubscribe);
    resolve("g_filename_from_uri", gio.filename_from_uri);
    resolve("g_free", gio.free);
    resolve("g_main_context_new", gio.main_context_new);
    resolve("g_main_context_pop_thread_default", gio.main_context_pop_thread_default);
    resolve("g_main_context_push_thread_default", gio.main_context_push_thread_default);
    resolve("g_main_context_unref", gio.main_context_unref);
    resolve("g_main_loop_new", gio.main_loop_new);
    resolve("g_main_loop_quit", gio.main_loop_quit);
    resolve("g_main_loop_run", gio.main_loop_run);
    resolve("g_main_loop_unref", gio.main_loop_unref);
    resolve("g_object_unref", gio.object_unref);
    resolve("g_variant_builder_add", gio.variant_builder_add);
    resolve("g_variant_builder_init", gio.variant_builder_init);
    resolve("g_variant_get", gio.variant_get);
    resolve("g_variant_lookup", gio.variant_lookup);
    resolve("g_variant_new", gio.variant_new);
    resolve("g_variant_new_boolean", gio.variant_new_boolean);
    resolve("g_variant_new_parsed", gio.variant_new_parsed);
    resolve("g_variant_new_string", gio.variant_new_string);
    resolve("g_variant_unref", gio.variant_unref);
    // Kept loaded for the whole run: GLib's types stay registered once made.
    return all ? gio : GioLibrary{};
}

}  // namespace

const GioLibrary* gioLibrary() {
    // A function-local static: C++ runs load once, and other threads calling meanwhile wait for
    // it.
    static const GioLibrary gio = load();
    return gio.bus_get_sync ? &gio : nullptr;
}

}  // namespace engine::desktop
