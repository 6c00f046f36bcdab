"""Keys as the compositor gets them from a keyboard, through mutter's remote desktop service on
the session bus: one key name a line on standard input, "ready" and then "done" a line on
standard output. Run by the system's Python, which has the D-Bus bindings (python3-dbus)."""

import sys
import time

import dbus

SERVICE = "org.gnome.Mutter.RemoteDesktop"
KEYSYMS = {"Down": 0xFF54, "Up": 0xFF52, "Return": 0xFF0D, "Escape": 0xFF1B, "Shift_L": 0xFFE1}


# The compositor takes the events from another thread than the one that answers; a key held and
# let go as quickly as a finger does keeps its place among the others.
KEY_HELD = 0.03


def tap(session, name):
    keysym = dbus.UInt32(KEYSYMS[name])
    session.NotifyKeyboardKeysym(keysym, True)
    time.sleep(KEY_HELD)
    session.NotifyKeyboardKeysym(keysym, False)
    time.sleep(KEY_HELD)


def main():
    bus = dbus.SessionBus()
    service = bus.get_object(SERVICE, "/org/gnome/Mutter/RemoteDesktop")
    path = service.CreateSession(dbus_interface=SERVICE)
    session = dbus.Interface(bus.get_object(SERVICE, path), SERVICE + ".Session")
    session.Start()
    # The session's virtual keyboard drops what comes in its first moments; a lone Shift is
    # no key to any window.
    time.sleep(1.0)
    tap(session, "Shift_L")
    time.sleep(0.5)
    print("ready", flush=True)
    for line in sys.stdin:
        if line.strip():
            tap(session, line.strip())
            print("done", flush=True)


if __name__ == "__main__":
    main()
