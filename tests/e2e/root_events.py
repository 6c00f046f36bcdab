"""A watcher of the root window, started before what it is to see: top-level windows made,
moved and mapped, and the window the manager calls active, in the order they happened."""

import os
import select
import subprocess
import time

from waiting import DEFAULT_TIMEOUT, Timeout
from x_probe import PROBE
from x_session import end_process


class RootEvents:
    def __init__(self, session):
        self._process = session.spawn([PROBE, "events"], stdout=subprocess.PIPE)
        self._output = b""
        self.seen = []
        self._read_more(60.0)
        if self.seen[:1] != [("ready",)]:
            raise RuntimeError("the root watcher did not start")

    def close(self):
        end_process(self._process)
        self._process.stdout.close()

    def first(self, kind, window, timeout=DEFAULT_TIMEOUT):
        """The fields of the first event of `kind` about `window`, seen so far or still to
        come."""
        deadline = time.monotonic() + timeout
        position = 0
        while True:
            for event in self.seen[position:]:
                if event[0] == kind and int(event[1], 16) == window:
                    return tuple(int(f, 0) for f in event[2:])
            position = len(self.seen)
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                raise Timeout(f"no '{kind}' event for window {window:#x}")
            self._read_more(remaining)

    def active_windows(self):
        """Every window the manager has called active so far."""
        self._drain()
        return [int(event[1], 16) for event in self.seen if event[0] == "active"]

    def _drain(self):
        while select.select([self._process.stdout], [], [], 0)[0]:
            if not self._read():
                break

    def _read_more(self, timeout):
        """Waits until at least one more whole line has come."""
        deadline = time.monotonic() + timeout
        count = len(self.seen)
        while len(self.seen) == count:
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                raise Timeout("the root watcher reported nothing more")
            if select.select([self._process.stdout], [], [], remaining)[0] and not self._read():
                raise RuntimeError("the root watcher ended")

    def _read(self):
        chunk = os.read(self._process.stdout.fileno(), 65536)
        self._output += chunk
        while b"\n" in self._output:
            line, self._output = self._output.split(b"\n", 1)
            self.seen.append(tuple(line.decode().split()))
        return bool(chunk)
