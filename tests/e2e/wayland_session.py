"""A headless Wayland compositor (sway) with XWayland, for X clients as a Wayland desktop runs
them. Sway refuses to run as root, so it runs as a throw-away user made for the session."""

import contextlib
import glob
import json
import os
import pwd
import re
import shutil
import signal
import subprocess
import tempfile

from waiting import wait_until
from wayland_input import WaylandInput
from x_session import SCREEN_HEIGHT, SCREEN_WIDTH, end_process, run_client

# Each session's user is named after the test process that made it.
USER_PREFIX = "orvelle-e2e-"

# The headless output draws the pointer into its picture, which is what grim reads; hidden after
# a moment's rest, it no longer covers the clock in a screenshot.
SWAY_CONFIG = """\
{outputs}
seat * hide_cursor 100
xwayland force
exec sh -c 'xhost +si:localuser:root && echo "$DISPLAY $WAYLAND_DISPLAY $SWAYSOCK" > {ready}.part && mv {ready}.part {ready}'
"""


class SwaySession:
    """Sway on a headless output as its own user. XWayland admits only that user's clients at
    first; the user lets root in, so the tests and the clock reach it as they are."""

    name = "sway"
    reads_screen_by_screenshot = True
    menu_holds_button = True
    # What the backend names its outputs, numbered from 1.
    output_prefix = "HEADLESS"

    def __init__(self, outputs=1):
        """`outputs` screens side by side, left to right, each SCREEN_WIDTH x SCREEN_HEIGHT."""
        self.outputs = outputs
        self.input_device = None
        self.display = None
        self.env = None
        self.work_dir = None
        self.user = None
        self._compositor = None
        self._wayland_env = None
        self._swaysock = None

    def start(self):
        self.work_dir = tempfile.mkdtemp(prefix="orvelle-e2e-")
        os.chmod(self.work_dir, 0o755)
        try:
            self._add_user()
            self._start_compositor()
            self._add_input_devices()
        except BaseException:
            self.stop()
            raise

    def stop(self):
        """Ends what the session made, in the reverse order of making it; each part also when
        ending another one failed."""
        with contextlib.ExitStack() as ending:
            ending.callback(self._remove_work_dir)
            ending.callback(self._remove_user)
            ending.callback(self._end_compositor)
            ending.callback(self._close_input_device)

    def backend_env(self):
        """How the compositor gets its outputs and input devices."""
        return {"WLR_BACKENDS": "headless", "WLR_HEADLESS_OUTPUTS": str(self.outputs),
                "WLR_LIBINPUT_NO_DEVICES": "1"}

    def kill_compositor(self):
        """Ends the compositor at once, as a crash would; XWayland goes with it."""
        self._compositor.kill()
        self._compositor.wait(timeout=60)

    def activate(self, window_id):
        # Sway takes no activation request from an X client; its own command is the user's way.
        self.swaymsg(f"[id={window_id}] focus")

    def make_floating(self, window_id):
        self.swaymsg(f"[id={window_id}] floating enable")

    def spawn(self, args, **kwargs):
        kwargs.setdefault("stdin", subprocess.DEVNULL)
        return subprocess.Popen(args, env=self.env, start_new_session=True, **kwargs)

    def run(self, args, timeout=60.0, check=True):
        return run_client(args, self.env, timeout, check)

    def native_env(self):
        """The environment of a client of the compositor itself that may also reach XWayland:
        what a program started in the session has. The clock runs as root, not as the session's
        user: it gets a runtime folder of its own, as a user's session gives the user's programs,
        and reaches the compositor's socket by its full path."""
        wayland = self._wayland_env
        clients_runtime_dir = os.path.join(self.work_dir, "clients-runtime")
        os.makedirs(clients_runtime_dir, mode=0o700, exist_ok=True)
        return dict(self.env, XDG_RUNTIME_DIR=clients_runtime_dir,
                    WAYLAND_DISPLAY=os.path.join(wayland["XDG_RUNTIME_DIR"],
                                                 wayland["WAYLAND_DISPLAY"]))

    def swaymsg(self, *command):
        return run_client(["swaymsg", "-s", self._swaysock, "--", *command], self._wayland_env)

    def output_names(self):
        """The outputs the compositor has now."""
        said = run_client(["swaymsg", "-s", self._swaysock, "-r", "-t", "get_outputs"],
                          self._wayland_env)
        return [output["name"] for output in json.loads(said)]

    def screenshot(self, left, top, right, bottom):
        """Screen colours as 'RRGGBB' strings, rows top to bottom, as the compositor shows them."""
        area = f"{left},{top} {right - left}x{bottom - top}"
        ppm = subprocess.run(["grim", "-t", "ppm", "-g", area, "-"], env=self._wayland_env,
                             stdin=subprocess.DEVNULL, capture_output=True, check=True,
                             timeout=60).stdout
        return rows_of_ppm(ppm)

    def _close_input_device(self):
        if self.input_device is not None:
            self.input_device.close()
            self.input_device = None

    def _end_compositor(self):
        if self._compositor is not None:
            end_process(self._compositor)
            self._compositor = None

    def _remove_user(self):
        if self.user is None:
            return
        uid = pwd.getpwnam(self.user).pw_uid
        try:
            # XWayland, the compositor's child, ends a moment after it.
            wait_until(lambda: not processes_of(uid), f"the processes of {self.user} to end")
        finally:
            # userdel refuses a user that still runs something, and the user's processes are the
            # session's own: what outlived the wait is killed.
            end_processes_of(uid)
            self._remove_files_of(uid)
            subprocess.run(["userdel", self.user], check=True, capture_output=True, timeout=60)
            self.user = None

    def _remove_work_dir(self):
        if self.work_dir is not None:
            shutil.rmtree(self.work_dir, ignore_errors=True)
            self.work_dir = None

    def _remove_files_of(self, uid):
        """XWayland's lock file and socket, which outlive a compositor ended at an awkward
        moment and would keep the display number from later servers."""
        if self.display is None:
            return
        number = self.display.lstrip(":")
        for path in (f"/tmp/.X{number}-lock", f"/tmp/.X11-unix/X{number}"):
            try:
                if os.lstat(path).st_uid == uid:
                    os.unlink(path)
            except FileNotFoundError:
                pass

    def _add_user(self):
        remove_users_left_behind()
        name = f"{USER_PREFIX}{os.getpid()}"
        subprocess.run(["useradd", "--system", "--no-create-home", "--home-dir", self.work_dir,
                        "--shell", "/usr/sbin/nologin", name],
                       check=True, capture_output=True, timeout=60)
        self.user = name

    def _start_compositor(self):
        account = pwd.getpwnam(self.user)
        runtime_dir = os.path.join(self.work_dir, "runtime")
        os.mkdir(runtime_dir, 0o700)
        os.chown(runtime_dir, account.pw_uid, account.pw_gid)
        ready = os.path.join(runtime_dir, "ready")
        config = os.path.join(self.work_dir, "sway.config")
        with open(config, "w") as f:
            outputs = "\n".join(
                f"output {self.output_prefix}-{i + 1} resolution {SCREEN_WIDTH}x{SCREEN_HEIGHT} "
                f"position {i * SCREEN_WIDTH} 0" for i in range(self.outputs))
            f.write(SWAY_CONFIG.format(outputs=outputs, ready=ready))
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": self.work_dir,
               "USER": self.user, "XDG_RUNTIME_DIR": runtime_dir, "WLR_RENDERER": "pixman",
               **self.backend_env()}
        log = open(os.path.join(self.work_dir, "sway.log"), "wb")
        try:
            self._compositor = subprocess.Popen(
                ["setpriv", f"--reuid={account.pw_uid}", f"--regid={account.pw_gid}",
                 "--clear-groups", "sway", "--config", config],
                env=env, cwd=self.work_dir, stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                start_new_session=True)
        finally:
            log.close()
        wait_until(lambda: self._announced(ready), "sway to start XWayland", timeout=60.0)
        with open(ready) as f:
            display, wayland, swaysock = f.read().split()
        self.display = display
        self.env = dict(os.environ, DISPLAY=display)
        self.env.pop("XAUTHORITY", None)
        self.env.pop("WAYLAND_DISPLAY", None)
        self._wayland_env = dict(os.environ, XDG_RUNTIME_DIR=runtime_dir,
                                 WAYLAND_DISPLAY=wayland)
        self._swaysock = swaysock
        wait_until(lambda: self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                    check=False).count("window id #"),
                   "XWayland's window manager", timeout=60.0)

    def _add_input_devices(self):
        # The keyboard gets the keymap XWayland already has, so both read keys alike.
        keymap = self.run(["xkbcomp", "-xkb", self.display, "-"])
        wayland = self._wayland_env
        self.input_device = WaylandInput(
            os.path.join(wayland["XDG_RUNTIME_DIR"], wayland["WAYLAND_DISPLAY"]), keymap,
            SCREEN_WIDTH * self.outputs, SCREEN_HEIGHT)

    def _announced(self, ready):
        if self._compositor.poll() is not None:
            with open(os.path.join(self.work_dir, "sway.log"), "rb") as log:
                said = log.read().decode(errors="replace").strip()
            raise RuntimeError(f"sway ended at start: {said[-2000:]}")
        return os.path.exists(ready)


def remove_users_left_behind():
    """The users, and what they still run, of sessions whose test process was killed before it
    could end them (a timeout of ctest's): each carries the id of the process that made it."""
    for account in pwd.getpwall():
        made_by = account.pw_name.removeprefix(USER_PREFIX)
        if (made_by == account.pw_name or not made_by.isdigit()
                or os.path.exists(f"/proc/{made_by}")):
            continue
        end_processes_of(account.pw_uid)
        for path in glob.glob("/tmp/.X*-lock") + glob.glob("/tmp/.X11-unix/X*"):
            try:
                if os.lstat(path).st_uid == account.pw_uid:
                    os.unlink(path)
            except FileNotFoundError:
                pass
        # Another session starting at the same moment may have removed it first.
        removal = subprocess.run(["userdel", account.pw_name], capture_output=True, text=True,
                                 timeout=60)
        if removal.returncode != 0 and account.pw_name in {a.pw_name for a in pwd.getpwall()}:
            raise RuntimeError(f"userdel {account.pw_name} failed: {removal.stderr.strip()}")
        home = account.pw_dir
        if os.path.dirname(home) == tempfile.gettempdir() and \
                os.path.basename(home).startswith(USER_PREFIX):
            shutil.rmtree(home, ignore_errors=True)


def end_processes_of(uid):
    """Kills every process of a session's own user, by id, and waits until none is left."""
    for pid in processes_of(uid):
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    wait_until(lambda: not processes_of(uid), f"the processes of user {uid} to end")


def processes_of(uid):
    pids = []
    for entry in os.listdir("/proc"):
        try:
            if entry.isdigit() and os.stat(f"/proc/{entry}").st_uid == uid:
                pids.append(int(entry))
        except FileNotFoundError:
            pass
    return pids


def rows_of_ppm(data):
    """The pixels of a binary PPM (P6, maximum 255) as rows of 'RRGGBB' strings."""
    header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data)
    if header is None:
        raise ValueError("not an 8-bit binary PPM")
    width, height = int(header[1]), int(header[2])
    pixels = data[header.end():]
    return [[pixels[i:i + 3].hex().upper() for i in range(row * width * 3, (row + 1) * width * 3, 3)]
            for row in range(height)]
