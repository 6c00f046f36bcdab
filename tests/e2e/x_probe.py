"""What the tests see and do on the display from outside: windows, shapes, pixels, input."""

import collections
import os
import select
import subprocess
import time

from clock_program import LAUNCHER
from waiting import DEFAULT_TIMEOUT, Timeout, wait_until
from x_session import end_process

PROBE = os.environ.get("ORVELLE_E2E_XPROBE", "orvelle-xprobe")
# A Win32 program that opens an unowned top-level window with the title it is given.
TITLED_WINDOW = os.environ.get("ORVELLE_E2E_TITLED_WINDOW", "orvelle-titled-window.exe")

ClientWindow = collections.namedtuple(
    "ClientWindow", "id map_state override_redirect transient_for x y width height name")


class XProbe:
    def __init__(self, session):
        self.session = session
        self._input = session.input_device or XTestInput(session)

    def windows(self):
        """Every top-level client, bottom of the stack first."""
        result = []
        for line in self.session.run([PROBE, "windows"]).splitlines():
            fields = line.split("\t")
            wid, state, override, transient = fields[0:4]
            x, y, width, height = (int(f) for f in fields[4:8])
            result.append(ClientWindow(int(wid, 16), state, override == "1", int(transient, 16),
                                       x, y, width, height, fields[8]))
        return result

    def windows_named(self, name, viewable=None):
        return [w for w in self.windows()
                if w.name == name and (viewable is None or (w.map_state == "viewable") == viewable)]

    def managed_windows(self):
        """The shown clients the window manager lists as managed (_NET_CLIENT_LIST)."""
        said = self.session.run(["xprop", "-root", "-notype", "_NET_CLIENT_LIST"], check=False)
        managed = {int(word.strip(","), 16) for word in said.split() if word.startswith("0x")}
        return [w for w in self.windows() if w.id in managed and w.map_state == "viewable"]

    def popups(self):
        """The mapped override-redirect windows: menus and the like."""
        return [w for w in self.windows() if w.override_redirect and w.map_state == "viewable"]

    def window(self, wid):
        return next((w for w in self.windows() if w.id == wid), None)

    def shape(self, wid):
        """The bounding shape as 'left top right bottom' lines in canonical band order."""
        return self.session.run([PROBE, "shape", hex(wid)]).splitlines()

    def focused_window(self):
        """The window that has the keyboard focus."""
        return int(self.session.run(["xdotool", "getwindowfocus"]))

    def net_wm_state(self, wid):
        return set(self.session.run([PROBE, "state", hex(wid)]).split())

    def pixels(self, left, top, right, bottom):
        """Screen colours as 'RRGGBB' strings, rows of the area top to bottom."""
        if self.session.reads_screen_by_screenshot:
            return self.session.screenshot(left, top, right, bottom)
        output = self.session.run([PROBE, "pixels", str(left), str(top), str(right), str(bottom)])
        return [line.split() for line in output.splitlines()]

    def pixel(self, x, y):
        return self.pixels(x, y, x + 1, y + 1)[0][0]

    # Input as a user's mouse and keyboard would give it: through the XTEST extension, or
    # through the session's own devices where the X server is not the one that reads input.

    def xdotool(self, *args):
        self.session.run(["xdotool", *[str(a) for a in args]])

    def press(self, x, y, button=1):
        self._input.press(x, y, button)

    def release(self, button=1):
        self._input.release(button)

    def click(self, x, y, button=1):
        self._input.click(x, y, button)

    def move_pointer(self, x, y):
        self._input.move_pointer(x, y)

    def key(self, *names):
        self._input.key(*names)

    def alt_tab(self, tabs=1):
        """Tab pressed `tabs` times while Alt is held, as a user walks the window switcher."""
        self._input.key_down("alt")
        self._input.key(*["Tab"] * tabs)
        self._input.key_up("alt")

    def type_text(self, text):
        self.xdotool("type", "--delay", "60", text)


class XTestInput:
    """The mouse and keyboard through the XTEST extension, by xdotool."""

    def __init__(self, session):
        self._session = session

    def press(self, x, y, button=1):
        self._xdotool("mousemove", x, y, "mousedown", button)

    def release(self, button=1):
        self._xdotool("mouseup", button)

    def click(self, x, y, button=1):
        self._xdotool("mousemove", x, y, "click", button)

    def move_pointer(self, x, y):
        self._xdotool("mousemove", x, y)

    def key(self, *names):
        self._xdotool("key", "--delay", "60", *names)

    def key_down(self, name):
        self._xdotool("keydown", name)

    def key_up(self, name):
        self._xdotool("keyup", name)

    def _xdotool(self, *args):
        self._session.run(["xdotool", *[str(a) for a in args]])


class OurWindow:
    """An unowned top-level window of the tests' own, which reports the presses it receives."""

    def __init__(self, session, title, placement=None, color="00FF00"):
        args = [PROBE, "window", title]
        if placement is not None:
            args += [str(v) for v in placement] + [color]
        self._process = session.spawn(args, stdout=subprocess.PIPE)
        self._output = b""
        self.id = int(self._next_line(timeout=60.0), 16)

    def wait_for_press(self, timeout=DEFAULT_TIMEOUT):
        """The next press it received, as (button, x, y) in its own coordinates."""
        _, button, x, y = self._next_line(timeout).split()
        return int(button), int(x), int(y)

    def close(self):
        end_process(self._process)
        self._process.stdout.close()

    def _next_line(self, timeout):
        deadline = time.monotonic() + timeout
        while b"\n" not in self._output:
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                raise Timeout(f"no report from our window '{self._process.args[2]}'")
            ready, _, _ = select.select([self._process.stdout], [], [], remaining)
            if ready:
                chunk = os.read(self._process.stdout.fileno(), 4096)
                if not chunk:
                    raise RuntimeError("our window's process ended")
                self._output += chunk
        line, self._output = self._output.split(b"\n", 1)
        return line.decode()


class Win32TitledWindow:
    """An unowned top-level Win32 window with a title, run by the launcher: a Win32 program
    looks for windows among the Win32 ones only, where a plain X window never shows."""

    def __init__(self, session, title):
        self._probe = XProbe(session)
        self._title = title
        self._process = session.spawn([*LAUNCHER, TITLED_WINDOW, title],
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Wine maps an X window for it only once the Win32 window is shown.
        self.id = wait_until(lambda: self._x_window(viewable=True),
                             f"the Win32 window '{title}' to show", timeout=60.0).id

    def close(self):
        end_process(self._process)
        wait_until(lambda: not self._x_window(viewable=None),
                   f"the Win32 window '{self._title}' to go")

    def _x_window(self, viewable):
        windows = self._probe.windows_named(self._title, viewable)
        return windows[0] if windows else None
