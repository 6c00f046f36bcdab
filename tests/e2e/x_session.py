"""A private X server with a window manager on it, for one group of tests."""

import os
import select
import shutil
import signal
import subprocess
import tempfile
import time

from session_home import home_of_session
from waiting import Timeout, wait_until
from window_managers import OPENBOX

SCREEN_WIDTH = 1024
SCREEN_HEIGHT = 768


def end_process(process, grace=10.0):
    """Ends a process we started, and whatever it started in its own group, by its id."""
    if process.poll() is None:
        try:
            os.killpg(process.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        try:
            process.wait(timeout=grace)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()


def run_client(args, env, timeout=60.0, check=True):
    """Runs a short-lived client and returns its standard output."""
    result = subprocess.run(args, env=env, stdin=subprocess.DEVNULL, capture_output=True,
                            text=True, timeout=timeout)
    if check and result.returncode != 0:
        raise RuntimeError(f"{args[0]} failed ({result.returncode}): {result.stderr.strip()}")
    return result.stdout


class XSession:
    """Xvfb on a display number of its own choosing, then a window manager on it (openbox
    unless told otherwise; None for a bare server)."""

    reads_screen_by_screenshot = False
    # The server's one screen, which RandR may divide into monitors.
    screen_size = (SCREEN_WIDTH, SCREEN_HEIGHT)
    # The server reads input itself, so XTEST gives it.
    input_device = None
    menu_holds_button = False

    def __init__(self, window_manager=OPENBOX):
        self.window_manager = window_manager
        self.display = None
        self.env = None
        self.work_dir = None
        self._server = None
        self._window_manager = None

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.stop()

    def start(self):
        self.work_dir = tempfile.mkdtemp(prefix="orvelle-e2e-")
        try:
            self._start_server()
            if self.window_manager is not None:
                self._start_window_manager()
        except BaseException:
            self.stop()
            raise

    def stop(self):
        for process in (self._window_manager, self._server):
            if process is not None:
                end_process(process)
        self._window_manager = self._server = None
        if self.work_dir is not None:
            shutil.rmtree(self.work_dir, ignore_errors=True)
            self.work_dir = None

    @property
    def name(self):
        return self.window_manager.name

    def activate(self, window_id):
        """Asks the manager to focus and raise the window, as a pager or a task bar does."""
        self.run(["xdotool", "windowactivate", "--sync", hex(window_id)])

    def make_floating(self, window_id):
        """Lets the window float over the others, where the manager tiles windows."""
        if self.window_manager.float_command is not None:
            self.run(self.window_manager.float_command(window_id))

    def restart_window_manager(self):
        """Kills the window manager, as when it dies, and starts a new one of its kind."""
        os.killpg(self._window_manager.pid, signal.SIGKILL)
        self._window_manager.wait()
        self._window_manager = None
        # A dead manager's announcement stays on the root window; the new one's is awaited.
        self.run(["xprop", "-root", "-remove", "_NET_SUPPORTING_WM_CHECK"])
        self._start_window_manager()

    def kill_server(self):
        """Ends the X server at once, as a crash does; its clients lose their connection."""
        self._server.kill()
        self._server.wait(timeout=60)

    def spawn(self, args, **kwargs):
        """Starts a client of this display in a process group of its own."""
        kwargs.setdefault("stdin", subprocess.DEVNULL)
        kwargs.setdefault("env", self.env)
        return subprocess.Popen(args, start_new_session=True, **kwargs)

    def run(self, args, timeout=60.0, check=True):
        """Runs a short-lived client of this display and returns its standard output."""
        return run_client(args, self.env, timeout, check)

    def _start_server(self):
        # Fixed display numbers collide with other servers on a shared machine; the server
        # picks a free one and writes it to the pipe. Without -noreset the server starts anew
        # whenever its last client leaves, and refuses whoever connects meanwhile: the window
        # manager, starting while a probe of ours has just left, would find no display.
        read_end, write_end = os.pipe()
        log = open(os.path.join(self.work_dir, "xvfb.log"), "wb")
        try:
            self._server = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                 f"{self.screen_size[0]}x{self.screen_size[1]}x24", "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                start_new_session=True)
        finally:
            os.close(write_end)
            log.close()
        try:
            number = self._read_display_number(read_end)
        finally:
            os.close(read_end)
        self.display = f":{number}"
        self.env = dict(os.environ, DISPLAY=self.display)
        self.env.pop("XAUTHORITY", None)

    def _read_display_number(self, fd, timeout=60.0):
        deadline = time.monotonic() + timeout
        text = b""
        while not text.endswith(b"\n"):
            remaining = deadline - time.monotonic()
            if remaining <= 0 or self._server.poll() is not None:
                raise RuntimeError("Xvfb did not report a display number")
            ready, _, _ = select.select([fd], [], [], remaining)
            if ready:
                chunk = os.read(fd, 64)
                if not chunk:
                    raise RuntimeError("Xvfb closed the display pipe without a number")
                text += chunk
        return int(text.strip())

    def _start_window_manager(self):
        name = self.window_manager.name
        command = self.window_manager.command(self.work_dir)
        if self.window_manager.session_bus:
            command = ["dbus-run-session", "--", *command]
        log = open(self._log_path(), "ab")
        try:
            self._window_manager = self.spawn(command, stdout=log, stderr=log,
                                              env=dict(self.env, **home_of_session(self.work_dir)))
        finally:
            log.close()
        wait_until(self._window_manager_is_up, f"{name} to take the display", timeout=60.0)
        wait_until(self._window_manager_manages, f"{name} to manage a window", timeout=60.0)

    def _log_path(self):
        return os.path.join(self.work_dir, f"{self.window_manager.name}.log")

    def _window_manager_is_up(self):
        if self._window_manager.poll() is not None:
            with open(self._log_path(), "rb") as log:
                said = log.read().decode(errors="replace").strip()
            with open(os.path.join(self.work_dir, "xvfb.log"), "rb") as log:
                server_said = log.read().decode(errors="replace").strip()
            raise RuntimeError(f"{self.window_manager.name} ended at start: {said[-2000:]}; "
                               f"Xvfb {'ended' if self._server.poll() is not None else 'runs'}"
                               f" and said: {server_said[-1000:]}")
        output = self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False)
        return "window id #" in output

    def _window_manager_manages(self):
        """Whether the manager takes a new window under its management within a few seconds.
        Openbox announces itself before its event loop runs, and a window mapped in between
        can sit unmanaged until some later event wakes it; the ending of a window that was not
        taken in time is such an event, so the next try finds the manager awake."""
        name = "orvelle-window-manager-check"
        window = self.spawn(["xev", "-name", name, "-geometry", "1x1+0+0"],
                            stdout=subprocess.DEVNULL)
        try:
            wait_until(lambda: "WM_STATE(WM_STATE)" in self.run(
                ["xprop", "-name", name, "WM_STATE"], check=False),
                self.window_manager.name, timeout=3.0)
            return True
        except Timeout:
            return False
        finally:
            end_process(window)
