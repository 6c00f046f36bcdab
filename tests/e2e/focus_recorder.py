"""Records whether a window of another client ever receives the keyboard focus: xev listens to
its focus events from outside, so a focus that came and went again is still seen."""

import os
import re
import subprocess
import tempfile

from waiting import wait_until
from x_session import end_process

READY_PROPERTY = "_ORVELLE_FOCUS_RECORDER"


class FocusRecorder:
    def __init__(self, session, window_id):
        self._session = session
        self._window_id = window_id
        self._log = tempfile.NamedTemporaryFile(prefix="focus-", dir=session.work_dir,
                                                delete=False)
        self._process = session.spawn(
            ["xev", "-id", hex(window_id), "-event", "focus", "-event", "property"],
            stdout=self._log)
        # xev says nothing once it listens; a property change it reports proves it does.
        wait_until(self._hears_a_property_change, "xev to listen to the window's events")

    def focus_events(self):
        """The FocusIn events by which the window itself took the focus, as 'mode, detail'.
        A detail of NotifyPointer and the like only says that the pointer is in the window
        while the focus is the root's or PointerRoot; a mode of NotifyGrab or NotifyUngrab
        follows a keyboard grab on the window (a manager's move grabs on the moved window),
        which lends the keys to the grabbing client, not to the window."""
        lines = self._text().splitlines()
        events = [lines[i + 1].strip() for i, line in enumerate(lines[:-1])
                  if line.startswith("FocusIn")]
        return [event for event in events
                if re.fullmatch(r"mode Notify(Normal|WhileGrabbed), detail Notify(Ancestor|"
                                r"Inferior|Nonlinear|Virtual|NonlinearVirtual)", event)]

    def close(self):
        end_process(self._process)
        self._log.close()
        os.unlink(self._log.name)

    def _hears_a_property_change(self):
        self._session.run(["xprop", "-id", hex(self._window_id), "-f", READY_PROPERTY, "8s",
                           "-set", READY_PROPERTY, "ready"])
        return READY_PROPERTY in self._text()

    def _text(self):
        with open(self._log.name, "rb") as f:
            return f.read().decode(errors="replace")
