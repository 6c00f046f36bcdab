"""KDE Plasma's compositor on Wayland: kwin_wayland on a virtual output, with its XWayland, on a
session bus of its own. Its screen is read through its screenshot service and the pointer and
keyboard come through its fake-input protocol; both are closed to ordinary clients unless the
compositor starts with its permission checks off, which a test session does."""

import os
import select
import shlex
import shutil
import struct
import subprocess

from compositor_session import CompositorSession
from wayland_input import BUTTONS, KEYS, PRESSED, RELEASED, WaylandConnection
from wayland_session import rows_of_ppm
from x_session import SCREEN_HEIGHT, SCREEN_WIDTH, end_process

SCREENSHOTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "kwin_screenshots.py")
# The system's Python, which has the D-Bus bindings, whatever Python runs the tests.
SYSTEM_PYTHON = "/usr/bin/python3"
SOCKET = "wayland-kwin"


class KWinSession(CompositorSession):
    """Every client gets the compositor's Wayland display as well as XWayland's, as a program
    started in a Plasma session has them. KWin runs as root here."""

    name = "kwin_wayland --virtual"
    log_name = "kwin.log"
    reads_screen_by_screenshot = True

    def __init__(self):
        super().__init__()
        self._screenshots = None

    def start(self):
        super().start()
        try:
            with open(self._bus_file()) as f:
                bus_env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=f.read().strip())
            self._screenshots = Screenshots(bus_env)
            self.input_device = FakeInput(os.path.join(self.runtime_dir, SOCKET))
        except BaseException:
            self.stop()
            raise

    def stop(self):
        if self.input_device is not None:
            self.input_device.close()
            self.input_device = None
        if self._screenshots is not None:
            self._screenshots.close()
            self._screenshots = None
        super().stop()

    def command(self):
        # The installed program carries a file capability (for real-time scheduling) that exec
        # refuses where the capability bounding set lacks it, as in a container; a copy carries
        # none, and a virtual output needs no real-time scheduling.
        program = os.path.join(self.work_dir, "kwin_wayland")
        shutil.copy(shutil.which("kwin_wayland"), program)
        # KWin runs each command line after its options once XWayland runs, in the environment
        # its clients get.
        ready = os.path.join(self.runtime_dir, "ready")
        announce = f'echo "$DISPLAY" > {ready}.part && mv {ready}.part {ready}'
        bus_file = self._bus_file()
        return ["env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY",
                f"XDG_CONFIG_HOME={os.path.join(self.work_dir, 'config')}",
                "KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1", "KWIN_WAYLAND_NO_PERMISSION_CHECKS=1",
                "dbus-run-session", "--", "sh", "-c",
                f'echo "$DBUS_SESSION_BUS_ADDRESS" > {bus_file}.part && mv {bus_file}.part '
                f'{bus_file} && exec "$@"', "sh",
                program, "--virtual", "--xwayland", f"--socket={SOCKET}",
                f"--width={SCREEN_WIDTH}", f"--height={SCREEN_HEIGHT}", "--no-lockscreen",
                "--no-global-shortcuts", "--no-kactivities", shlex.join(["sh", "-c", announce])]

    def xwayland_found(self, said):
        ready = os.path.join(self.runtime_dir, "ready")
        if not os.path.exists(ready) or not os.path.exists(self._bus_file()):
            return None
        with open(ready) as f:
            display = f.read().strip()
        return {"DISPLAY": display, "WAYLAND_DISPLAY": SOCKET, "XDG_RUNTIME_DIR": self.runtime_dir}

    def screenshot(self, left, top, right, bottom):
        """Screen colours as 'RRGGBB' strings, rows top to bottom, as the compositor shows them."""
        return self._screenshots.take(left, top, right - left, bottom - top)

    def _bus_file(self):
        return os.path.join(self.runtime_dir, "bus")


class Screenshots:
    """The screenshot service, through a helper that runs as long as the session."""

    def __init__(self, bus_env):
        self._process = subprocess.Popen([SYSTEM_PYTHON, SCREENSHOTS], env=bus_env,
                                         stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                         start_new_session=True)

    def take(self, left, top, width, height, timeout=30.0):
        self._process.stdin.write(f"{left} {top} {width} {height}\n".encode())
        self._process.stdin.flush()
        header = b"".join(self._read_line(timeout) for _ in range(3))
        fields = header.split()
        if len(fields) != 4 or fields[0] != b"P6":
            raise RuntimeError(f"the screenshot helper said {header!r}")
        size = int(fields[1]) * int(fields[2]) * 3
        return rows_of_ppm(header + self._read(size, timeout))

    def close(self):
        self._process.stdin.close()
        end_process(self._process)
        self._process.stdout.close()

    def _read_line(self, timeout):
        line = b""
        while not line.endswith(b"\n"):
            line += self._read(1, timeout)
        return line

    def _read(self, size, timeout):
        data = b""
        while len(data) < size:
            ready, _, _ = select.select([self._process.stdout], [], [], timeout)
            if not ready:
                raise RuntimeError(f"no screenshot from KWin in {timeout:.0f} s")
            chunk = self._process.stdout.read1(size - len(data))
            if not chunk:
                raise RuntimeError("the screenshot helper ended; see its error output")
            data += chunk
        return data


class FakeInput:
    """The user's mouse and keyboard through KWin's fake-input protocol, which it feeds to its
    seat as from devices of its own; the same calls as XProbe's XTEST input. KWin reports
    relative motion to clients only for a device that moves by steps, as a mouse does, not for
    one that jumps to a place, as a tablet does: with a button held the pointer moves by steps,
    as a hand moves a mouse, unless `jumps` is set; otherwise it jumps."""

    def __init__(self, socket_path):
        self._socket_path = socket_path
        self._connection = None
        self.plug_pointer()
        self._place = None
        self._held = set()
        self.jumps = False

    def close(self):
        self.unplug_pointer()

    @property
    def plugged(self):
        return self._connection is not None

    def plug_pointer(self):
        """KWin makes a device of each client of the protocol: a new one comes with a new
        connection."""
        self._connection = WaylandConnection(self._socket_path)
        self._input = self._connection.bind("org_kde_kwin_fake_input", 4)
        self._connection.send(self._input, 0, _string("Orvelle tests") +
                              _string("the end-to-end suite's pointer and keys"))  # authenticate
        self._connection.roundtrip()

    def unplug_pointer(self):
        """The device goes with its connection."""
        if self._connection is not None:
            self._connection.close()
            self._connection = None

    def move_pointer(self, x, y):
        # In the desktop's logical coordinates, as 24.8 fixed point; fake steps are not
        # accelerated, so they end where they are meant to.
        if self._held and not self.jumps and self._place is not None:
            self._send(1, struct.pack("=ii", (x - self._place[0]) * 256,
                                      (y - self._place[1]) * 256))  # pointer_motion
        else:
            self._send(9, struct.pack("=ii", x * 256, y * 256))  # pointer_motion_absolute
        self._place = (x, y)

    def press(self, x, y, button=1):
        self.move_pointer(x, y)
        self._send(2, struct.pack("=II", BUTTONS[button], PRESSED))  # button
        self._held.add(button)

    def release(self, button=1):
        self._send(2, struct.pack("=II", BUTTONS[button], RELEASED))
        self._held.discard(button)

    def click(self, x, y, button=1):
        self.press(x, y, button)
        self.release(button)

    def key(self, *names):
        for name in names:
            self.key_down(name)
            self.key_up(name)

    def key_down(self, name):
        self._send(10, struct.pack("=II", KEYS[name], PRESSED))  # keyboard_key

    def key_up(self, name):
        self._send(10, struct.pack("=II", KEYS[name], RELEASED))

    def _send(self, opcode, body):
        self._connection.send(self._input, opcode, body)
        self._connection.roundtrip()


def _string(text):
    data = text.encode() + b"\0"
    return struct.pack("=I", len(data)) + data + b"\0" * (-len(data) % 4)
