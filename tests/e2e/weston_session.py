"""Weston on a headless output with XWayland: a compositor whose X window manager ignores the
shape of a window and shows the whole of its picture."""

import os
import re
import shutil
import subprocess
import tempfile

from waiting import wait_until
from x_session import SCREEN_HEIGHT, SCREEN_WIDTH, end_process, run_client


class WestonSession:
    """Weston runs as root here; XWayland starts on the first X client and admits root's."""

    name = "weston"
    reads_screen_by_screenshot = False
    input_device = None
    menu_holds_button = False

    def __init__(self):
        self.display = None
        self.env = None
        self.work_dir = None
        self._compositor = None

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

    def spawn(self, args, **kwargs):
        kwargs.setdefault("stdin", subprocess.DEVNULL)
        return subprocess.Popen(args, env=self.env, start_new_session=True, **kwargs)

    def run(self, args, timeout=60.0, check=True):
        return run_client(args, self.env, timeout, check)

    def _start_compositor(self):
        runtime_dir = os.path.join(self.work_dir, "runtime")
        os.mkdir(runtime_dir, 0o700)
        log_path = os.path.join(self.work_dir, "weston.log")
        log = open(log_path, "wb")
        try:
            self._compositor = subprocess.Popen(
                ["weston", "--backend=headless-backend.so", "--xwayland", "--idle-time=0",
                 f"--width={SCREEN_WIDTH}", f"--height={SCREEN_HEIGHT}"],
                env=dict(os.environ, XDG_RUNTIME_DIR=runtime_dir), cwd=self.work_dir,
                stdin=subprocess.DEVNULL, stdout=log, stderr=log, start_new_session=True)
        finally:
            log.close()

        def announced():
            with open(log_path, "rb") as f:
                said = f.read().decode(errors="replace")
            if self._compositor.poll() is not None:
                raise RuntimeError(f"weston ended at start: {said[-2000:]}")
            found = re.search(r"xserver listening on display (:\d+)", said)
            return found[1] if found else None

        self.display = wait_until(announced, "weston to offer XWayland", timeout=60.0)
        self.env = dict(os.environ, DISPLAY=self.display)
        self.env.pop("XAUTHORITY", None)
        self.env.pop("WAYLAND_DISPLAY", None)
        wait_until(lambda: self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                    check=False).count("window id #"),
                   "XWayland's window manager", timeout=60.0)
