"""GNOME on Wayland: mutter as a headless Wayland compositor with one virtual monitor, and its
XWayland for X clients. Mutter runs as root here, on a session bus of its own."""

import glob
import os
import re
import select
import shutil
import subprocess
import tempfile

from waiting import wait_until
from x_session import SCREEN_HEIGHT, SCREEN_WIDTH, end_process, run_client

REMOTE_KEYS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "mutter_remote_keys.py")
# The system's Python, which has the D-Bus bindings, whatever Python runs the tests.
SYSTEM_PYTHON = "/usr/bin/python3"


class MutterWaylandSession:
    name = "mutter --wayland"
    reads_screen_by_screenshot = False
    # The pointer goes through XTEST, which XWayland hands its X clients directly.
    input_device = None
    menu_holds_button = False

    def __init__(self):
        self.display = None
        self.env = None
        self.work_dir = None
        self._compositor = None
        self._bus_env = None

    def start(self):
        self.work_dir = tempfile.mkdtemp(prefix="orvelle-e2e-")
        try:
            self._start_compositor()
        except BaseException:
            self.stop()
            raise

    def stop(self):
        if self._compositor is not None:
            end_process(self._compositor)
            self._compositor = None
        if self.work_dir is not None:
            shutil.rmtree(self.work_dir, ignore_errors=True)
            self.work_dir = None

    def activate(self, window_id):
        self.run(["xdotool", "windowactivate", "--sync", hex(window_id)])

    def spawn(self, args, **kwargs):
        kwargs.setdefault("stdin", subprocess.DEVNULL)
        return subprocess.Popen(args, env=self.env, start_new_session=True, **kwargs)

    def run(self, args, timeout=60.0, check=True):
        return run_client(args, self.env, timeout, check)

    def keyboard(self):
        """A keyboard of the compositor's: keys go where mutter sends them, as a user's do."""
        return RemoteKeyboard(self._bus_env)

    def _start_compositor(self):
        runtime_dir = os.path.join(self.work_dir, "runtime")
        os.mkdir(runtime_dir, 0o700)
        bus_file = os.path.join(runtime_dir, "bus")
        log_path = os.path.join(self.work_dir, "mutter.log")
        log = open(log_path, "wb")
        try:
            self._compositor = subprocess.Popen(
                ["dbus-run-session", "--", "sh", "-c",
                 f'echo "$DBUS_SESSION_BUS_ADDRESS" > {bus_file}.part && mv {bus_file}.part '
                 f'{bus_file} && exec mutter --wayland --headless --virtual-monitor '
                 f'{SCREEN_WIDTH}x{SCREEN_HEIGHT}'],
                env=dict(os.environ, XDG_RUNTIME_DIR=runtime_dir), cwd=self.work_dir,
                stdin=subprocess.DEVNULL, stdout=log, stderr=log, start_new_session=True)
        finally:
            log.close()

        def announced():
            with open(log_path, "rb") as f:
                said = f.read().decode(errors="replace")
            if self._compositor.poll() is not None:
                raise RuntimeError(f"mutter ended at start: {said[-2000:]}")
            found = re.search(r"Using public X11 display (:\d+)", said)
            authority = glob.glob(os.path.join(runtime_dir, ".mutter-Xwaylandauth.*"))
            if found and authority and os.path.exists(bus_file):
                return found[1], authority[0]
            return None

        self.display, authority = wait_until(announced, "mutter to offer XWayland", timeout=60.0)
        self.env = dict(os.environ, DISPLAY=self.display, XAUTHORITY=authority)
        self.env.pop("WAYLAND_DISPLAY", None)
        with open(bus_file) as f:
            self._bus_env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=f.read().strip())
        wait_until(lambda: self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                    check=False).count("window id #"),
                   "XWayland's window manager", timeout=60.0)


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
