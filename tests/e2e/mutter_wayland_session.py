"""GNOME on Wayland: mutter as a headless Wayland compositor with one virtual monitor, and its
XWayland for X clients. Mutter runs as root here, on a session bus of its own."""

import glob
import os
import re
import select
import subprocess

from compositor_session import CompositorSession
from x_session import SCREEN_HEIGHT, SCREEN_WIDTH, end_process

REMOTE_KEYS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "mutter_remote_keys.py")
# The system's Python, which has the D-Bus bindings, whatever Python runs the tests.
SYSTEM_PYTHON = "/usr/bin/python3"


class MutterWaylandSession(CompositorSession):
    name = "mutter --wayland"
    log_name = "mutter.log"

    def activate(self, window_id):
        self.run(["xdotool", "windowactivate", "--sync", hex(window_id)])

    def keyboard(self):
        """A keyboard of the compositor's: keys go where mutter sends them, as a user's do."""
        with open(self._bus_file()) as f:
            return RemoteKeyboard(dict(os.environ, DBUS_SESSION_BUS_ADDRESS=f.read().strip()))

    def command(self):
        bus_file = self._bus_file()
        return ["dbus-run-session", "--", "sh", "-c",
                f'echo "$DBUS_SESSION_BUS_ADDRESS" > {bus_file}.part && mv {bus_file}.part '
                f'{bus_file} && exec mutter --wayland --headless --virtual-monitor '
                f'{SCREEN_WIDTH}x{SCREEN_HEIGHT}']

    def xwayland_found(self, said):
        found = re.search(r"Using public X11 display (:\d+)", said)
        authority = glob.glob(os.path.join(self.runtime_dir, ".mutter-Xwaylandauth.*"))
        if found and authority and os.path.exists(self._bus_file()):
            return {"DISPLAY": found[1], "XAUTHORITY": authority[0]}
        return None

    def _bus_file(self):
        return os.path.join(self.runtime_dir, "bus")


class RemoteKeyboard:
    def __init__(self, bus_env):
        self._process = subprocess.Popen([SYSTEM_PYTHON, REMOTE_KEYS], env=bus_env,
                                         stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                         text=True, start_new_session=True)
        self._expect("ready")

    def key(self, name):
        self._process.stdin.write(name + "\n")
        self._process.stdin.flush()
        self._expect("done")

    def close(self):
        self._process.stdin.close()
        end_process(self._process)
        self._process.stdout.close()

    def _expect(self, word, timeout=30.0):
        ready, _, _ = select.select([self._process.stdout], [], [], timeout)
        if not ready:
            raise RuntimeError(f"the remote keyboard did not say {word!r} in {timeout:.0f} s")
        line = self._process.stdout.readline().strip()
        if line != word:
            raise RuntimeError(f"the remote keyboard said {line!r}, not {word!r}")
