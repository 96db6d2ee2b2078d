#!/usr/bin/python3
"""A notification server of the tests' own: owns org.freedesktop.Notifications on the session bus
and writes one JSON line per call it receives to RECORD. Once it owns the name it writes the bus
address to ADDRESS_FILE, so the test can start the reminder agent on the same private bus.

usage: notification_server.py RECORD ADDRESS_FILE
"""
import json
import os
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

NAME = "org.freedesktop.Notifications"
PATH = "/org/freedesktop/Notifications"


class Server(dbus.service.Object):
    def __init__(self, bus, record):
        super().__init__(bus, PATH)
        self.record = record
        self.next_id = 1

    def write(self, entry):
        with open(self.record, "a", encoding="utf-8") as out:
            out.write(json.dumps(entry, ensure_ascii=False) + "\n")

    @dbus.service.method(NAME, in_signature="susssasa{sv}i", out_signature="u")
    def Notify(self, app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout):
        nid = int(replaces_id) if replaces_id else self.next_id
        self.next_id = max(self.next_id, nid) + 1
        self.write({
            "call": "Notify", "id": nid, "app_name": str(app_name), "app_icon": str(app_icon),
            "summary": str(summary), "body": str(body),
            "urgency": int(hints["urgency"]) if "urgency" in hints else None,
            "desktop_entry": str(hints["desktop-entry"]) if "desktop-entry" in hints else None,
        })
        return dbus.UInt32(nid)

    @dbus.service.method(NAME, in_signature="u", out_signature="")
    def CloseNotification(self, nid):
        self.write({"call": "CloseNotification", "id": int(nid)})
        self.NotificationClosed(nid, dbus.UInt32(3))

    @dbus.service.signal(NAME, signature="uu")
    def NotificationClosed(self, nid, reason):
        pass

    @dbus.service.method(NAME, in_signature="", out_signature="as")
    def GetCapabilities(self):
        return ["body"]

    @dbus.service.method(NAME, in_signature="", out_signature="ssss")
    def GetServerInformation(self):
        return ("vk-test-server", "vk", "1", "1.2")


def main():
    record, address_file = sys.argv[1], sys.argv[2]
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    bus.request_name(NAME, dbus.bus.NAME_FLAG_DO_NOT_QUEUE)
    Server(bus, record)
    with open(address_file + ".tmp", "w", encoding="utf-8") as out:
        out.write(os.environ["DBUS_SESSION_BUS_ADDRESS"])
    os.rename(address_file + ".tmp", address_file)
    GLib.MainLoop().run()


if __name__ == "__main__":
    main()
