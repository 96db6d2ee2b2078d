// GIO (with GLib and GObject), loaded when the desktop portal's file chooser is first asked for
// rather than linked: most runs pick no picture, and GIO with the libraries it pulls in (mount,
// SELinux, ffi, ...) would otherwise be bound at every start.
#pragma once

#include <gio/gio.h>

namespace engine::desktop {

struct GioLibrary {
    decltype(&::g_bus_get_sync) bus_get_sync = nullptr;
    decltype(&::g_clear_error) clear_error = nullptr;
    decltype(&::g_dbus_connection_call_sync) dbus_connection_call_sync = nullptr;
    decltype(&::g_dbus_connection_get_unique_name) dbus_connection_get_unique_name = nullptr;
    decltype(&::g_dbus_connection_signal_subscribe) dbus_connection_signal_subscribe = nullptr;
    decltype(&::g_dbus_connection_signal_unsubscribe) dbus_connection_signal_unsubscribe = nullptr;
    decltype(&::g_filename_from_uri) filename_from_uri = nullptr;
    decltype(&::g_free) free = nullptr;
    decltype(&::g_main_context_new) main_context_new = nullptr;
    decltype(&::g_main_context_pop_thread_default) main_context_pop_thread_default = nullptr;
    decltype(&::g_main_context_push_thread_default) main_context_push_thread_default = nullptr;
    decltype(&::g_main_context_unref) main_context_unref = nullptr;
    decltype(&::g_main_loop_new) main_loop_new = nullptr;
    decltype(&::g_main_loop_quit) main_loop_quit = nullptr;
    decltype(&::g_main_loop_run) main_loop_run = nullptr;
    decltype(&::g_main_loop_unref) main_loop_unref = nullptr;
    decltype(&::g_object_unref) object_unref = nullptr;
    decltype(&::g_variant_builder_add) variant_builder_add = nullptr;
    decltype(&::g_variant_builder_init) variant_builder_init = nullptr;
    decltype(&::g_variant_get) variant_get = nullptr;
    decltype(&::g_variant_lookup) variant_lookup = nullptr;
    decltype(&::g_variant_new) variant_new = nullptr;
    decltype(&::g_variant_new_boolean) variant_new_boolean = nullptr;
    decltype(&::g_variant_new_parsed) variant_new_parsed = nullptr;
    decltype(&::g_variant_new_string) variant_new_string = nullptr;
    decltype(&::g_variant_unref) variant_unref = nullptr;
};

// The loaded library (thread-safe, loaded once), or null with a warning logged once when it cannot
// be loaded (Debian package libglib2.0-0): the portal is then not asked.
const GioLibrary* gioLibrary();

// A GVariant type from its type string, as G_VARIANT_TYPE gives it without a checking call into
// the library.
inline const GVariantType* variantType(const char* typeString) {
    return reinterpret_cast<const GVariantType*>(typeString);
}

}  // namespace engine::desktop
