"""The program under test, copied into a folder of its own so that its "ov.cnf" is its own."""

import os
import shlex
import shutil
import subprocess
import tempfile

from x_session import end_process

PROGRAM = (os.environ.get("ORVELLE_E2E_PROGRAM")
           or os.environ.get("ORVELLE_E2E_BUILT_PROGRAM", "orvelle"))
# A command put before the program, e.g. "wine" for the Windows build.
LAUNCHER = shlex.split(os.environ.get("ORVELLE_E2E_LAUNCHER", ""))
# "linux" for the X11 backend, "windows" for the Win32 one run by the launcher.
PLATFORM = os.environ.get("ORVELLE_E2E_PLATFORM", "linux")

CONFIG_NAME = "ov.cnf"
HELP_NAME = "Ov.hlp"
CONFIG_HEADER = "Orvelle config file."


def config_text(off_x, off_y, time_color=16777215, clock_color=16711680, show_time=0,
                show_seconds=1, size="Small"):
    """The file as the program writes it: eight lines, each ending in CR LF."""
    lines = [CONFIG_HEADER, f"OffX {off_x}", f"OffY {off_y}", f"TimeColor {time_color}",
             f"ClockColor {clock_color}", f"ShowTime {show_time}",
             f"ShowSeconds {show_seconds}", f"Size {size}"]
    return "".join(line + "\r\n" for line in lines).encode("ascii")


class ClockInstall:
    """A temporary folder holding the program, its help file and, when asked, a config file."""

    def __init__(self, session):
        self.session = session
        self.folder = tempfile.mkdtemp(prefix="clock-", dir=session.work_dir)
        self.program = os.path.join(self.folder, os.path.basename(PROGRAM))
        shutil.copy2(PROGRAM, self.program)
        help_file = os.path.join(os.path.dirname(PROGRAM), HELP_NAME)
        if os.path.exists(help_file):
            shutil.copy2(help_file, self.folder)
        self.config_path = os.path.join(self.folder, CONFIG_NAME)
        self._processes = []

    def write_config(self, data):
        with open(self.config_path, "wb") as f:
            f.write(data)

    def read_config(self):
        """The file's bytes, or None when there is no file."""
        try:
            with open(self.config_path, "rb") as f:
                return f.read()
        except FileNotFoundError:
            return None

    def start(self):
        """Starts one copy of the program. Its working folder is not its own folder on purpose:
        the program must find its files beside itself."""
        log = open(os.path.join(self.folder, f"run-{len(self._processes)}.log"), "wb")
        try:
            process = self.session.spawn([*LAUNCHER, self.program], cwd=self.session.work_dir,
                                         stdout=log, stderr=log)
        finally:
            log.close()
        self._processes.append(process)
        return process

    def logs(self):
        """What the copies started so far wrote to their standard output and error."""
        texts = []
        for index in range(len(self._processes)):
            with open(os.path.join(self.folder, f"run-{index}.log"), "rb") as f:
                texts.append(f.read().decode(errors="replace"))
        return texts

    def end_all(self):
        for process in self._processes:
            end_process(process)
        self._processes.clear()

    def remove(self):
        self.end_all()
        shutil.rmtree(self.folder, ignore_errors=True)


def exit_code(process, timeout=60.0):
    """Waits for the process to end by itself, within a generous bound, and gives its code."""
    try:
        return process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        raise AssertionError(f"the program did not end within {timeout:.0f} s") from None
