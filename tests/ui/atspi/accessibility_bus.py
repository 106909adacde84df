"""The accessibility bus on a private D-Bus session, for the tests that read
the program over AT-SPI."""

import subprocess

LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


def launch(processes):
    """Starts the bus's launcher on the session bus (the process joins
    `processes`) and returns a function that gives the bus's address once
    the launcher answers for it, and None until then."""
    from gi.repository import Gio, GLib

    processes.append(subprocess.Popen([LAUNCHER, "--launch-immediately"],
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)

    def address():
        # Asked only once the launcher owns its name: asking earlier would have
        # D-Bus start a second launcher with a bus of its own.
        try:
            owned = session.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                      "NameHasOwner", GLib.Variant("(s)", ("org.a11y.Bus",)),
                                      GLib.VariantType("(b)"), Gio.DBusCallFlags.NONE, 1000, None)
            if not owned.unpack()[0]:
                return None
            reply = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                      GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 5000, None)
            return reply.unpack()[0]
        except GLib.Error:
            return None

    return address
