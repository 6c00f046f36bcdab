"""A Wayland compositor on a headless output, started in a folder of its own, and its XWayland
for the X clients the tests run."""

import os
import shutil
import subprocess
import tempfile

from waiting import wait_until
from session_home import home_of_session
from x_session import end_process, run_client


class CompositorSession:
    """A subclass names the compositor (`name`, `log_name`), gives its command line
    (`command`) and finds what X clients need in its log (`xwayland_found`)."""

    reads_screen_by_screenshot = False
    # The pointer goes through XTEST, which XWayland hands its X clients directly.
    input_device = None
    menu_holds_button = False

    def __init__(self):
        self.display = None
        self.env = None
        self.work_dir = None
        self.runtime_dir = None
        self._compositor = None

    def command(self):
        raise NotImplementedError

    def xwayland_found(self, said):
        """The X clients' DISPLAY and whatever else they need, from what the compositor has
        said so far; None until it offers XWayland."""
        raise NotImplementedError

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
        self.runtime_dir = os.path.join(self.work_dir, "runtime")
        os.mkdir(self.runtime_dir, 0o700)
        log_path = os.path.join(self.work_dir, self.log_name)
        log = open(log_path, "wb")
        try:
            self._compositor = subprocess.Popen(
                self.command(), env=dict(os.environ, XDG_RUNTIME_DIR=self.runtime_dir,
                                        **home_of_session(self.work_dir)),
                cwd=self.work_dir, stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                start_new_session=True)
        finally:
            log.close()

        def announced():
            with open(log_path, "rb") as f:
                said = f.read().decode(errors="replace")
            if self._compositor.poll() is not None:
                raise RuntimeError(f"{self.name} ended at start: {said[-2000:]}")
            return self.xwayland_found(said)

        found = wait_until(announced, f"{self.name} to offer XWayland", timeout=60.0)
        self.env = dict(os.environ)
        self.env.pop("XAUTHORITY", None)
        self.env.pop("WAYLAND_DISPLAY", None)
        self.env.update(found)
        self.display = found["DISPLAY"]
        wait_until(lambda: self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                    check=False).count("window id #"),
                   "XWayland's window manager", timeout=60.0)
