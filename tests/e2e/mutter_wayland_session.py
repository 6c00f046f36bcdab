"""GNOME on Wayland: mutter as a Wayland compositor with one monitor, headless or in a window of
an X server of the tests' own, and its XWayland for X clients. Mutter runs as root here, on a
session bus of its own."""

import glob
import os
import re
import select
import subprocess
import tempfile

from compositor_session import CompositorSession
from waiting import wait_until
from x_probe import PROBE, XTestInput
from x_session import SCREEN_HEIGHT, SCREEN_WIDTH, XSession, end_process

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
        return self._on_a_bus_of_its_own(
            f"mutter --wayland --headless --virtual-monitor {SCREEN_WIDTH}x{SCREEN_HEIGHT}")

    def xwayland_found(self, said):
        found = re.search(r"Using public X11 display (:\d+)", said)
        authority = glob.glob(os.path.join(self.runtime_dir, ".mutter-Xwaylandauth.*"))
        if found and authority and os.path.exists(self._bus_file()):
            return {"DISPLAY": found[1], "XAUTHORITY": authority[0]}
        return None

    def _bus_file(self):
        return os.path.join(self.runtime_dir, "bus")

    def _on_a_bus_of_its_own(self, mutter):
        """The mutter command line on a session bus whose address it leaves in the bus file."""
        bus_file = self._bus_file()
        return ["dbus-run-session", "--", "sh", "-c",
                f'echo "$DBUS_SESSION_BUS_ADDRESS" > {bus_file}.part && mv {bus_file}.part '
                f'{bus_file} && exec {mutter}']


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


class NestedMutterSession(MutterWaylandSession):
    """Mutter as a Wayland compositor in a window of an X server of the session's own, with its
    XWayland for X clients. That server's screen shows mutter's picture, which the tests read
    there: XWayland, rootless, keeps the picture from its clients. The server's pointer and
    keyboard are mutter's seat, so XTEST there is a user's mouse and keys as the compositor
    takes them. The clients get mutter's Wayland display too, as a GNOME session gives them."""

    name = "mutter --wayland --nested"
    reads_screen_by_screenshot = True

    def __init__(self):
        super().__init__()
        self.host = HostServer()
        self._origin = None

    def start(self):
        self.host.start()
        try:
            super().start()
            self.env.update(WAYLAND_DISPLAY="wayland-0", XDG_RUNTIME_DIR=self.runtime_dir)
            self._origin = wait_until(self._monitor_origin, "mutter's window on its host",
                                      timeout=60.0)
            self.input_device = HostInput(self.host, self._origin)
        except BaseException:
            self.stop()
            raise

    def stop(self):
        super().stop()
        self.host.stop()

    def make_floating(self, window_id):
        """Mutter lets every window float."""

    def command(self):
        # One monitor the size of the screen the other desktops have, on the host's display.
        return ["env", f"DISPLAY={self.host.display}",
                f"MUTTER_DEBUG_DUMMY_MODE_SPECS={SCREEN_WIDTH}x{SCREEN_HEIGHT}",
                *self._on_a_bus_of_its_own("mutter --wayland --nested --wayland-display=wayland-0")]

    def screenshot(self, left, top, right, bottom):
        """Screen colours as 'RRGGBB' strings, rows top to bottom, as mutter shows them. Mutter
        draws the pointer into its picture, so the pointer first leaves the area."""
        self.input_device.keep_the_cursor_off(left, top, right, bottom)
        x, y = self._origin
        output = self.host.run([PROBE, "pixels", str(left + x), str(top + y), str(right + x),
                                str(bottom + y)])
        return [line.split() for line in output.splitlines()]

    def _monitor_origin(self):
        """Where mutter's window, its one monitor, stands on the host's screen."""
        said = self.host.run(["xwininfo", "-root", "-tree"])
        found = re.search(rf'"mutter": \(\)\s+{SCREEN_WIDTH}x{SCREEN_HEIGHT}\+\S+\s+'
                          r'\+(-?\d+)\+(-?\d+)', said)
        return (int(found[1]), int(found[2])) if found else None


class HostServer(XSession):
    """The X server mutter runs in, without a window manager: mutter's window is its only one."""

    def start(self):
        self.work_dir = tempfile.mkdtemp(prefix="orvelle-e2e-")
        try:
            self._start_server()
        except BaseException:
            self.stop()
            raise


# The pointer's picture reaches this far right of and below the pointer's point, and a little
# less left and up of it, at mutter's size for it.
CURSOR_REACH = 48


class HostInput(XTestInput):
    """XTEST on the host server, at mutter's coordinates: the host's, less the origin of
    mutter's window."""

    def __init__(self, host, origin):
        super().__init__(host)
        self._origin = origin
        # Mutter learns where the pointer is at its first motion; until then it draws it at 0,0.
        self.move_pointer(0, SCREEN_HEIGHT - 1)

    def press(self, x, y, button=1):
        super().press(*self._on_host(x, y), button)

    def click(self, x, y, button=1):
        super().click(*self._on_host(x, y), button)

    def move_pointer(self, x, y):
        super().move_pointer(*self._on_host(x, y))

    def keep_the_cursor_off(self, left, top, right, bottom):
        """Moves the pointer to the screen's corner farthest from the area, if its picture could
        reach into it."""
        x, y = self._pointer
        if (x + CURSOR_REACH <= left or x - CURSOR_REACH >= right
                or y + CURSOR_REACH <= top or y - CURSOR_REACH >= bottom):
            return
        corner_x = 0 if left + right > SCREEN_WIDTH else SCREEN_WIDTH - 1
        corner_y = 0 if top + bottom > SCREEN_HEIGHT else SCREEN_HEIGHT - 1
        self.move_pointer(corner_x, corner_y)

    def _on_host(self, x, y):
        self._pointer = (x, y)
        return x + self._origin[0], y + self._origin[1]
