"""Sway nested in an X server of the session's own, each output a window of that server: closing
such a window takes the output away at once, as unplugging a screen or closing a lid does, even
while a button is held (sway's headless outputs cannot go then)."""

import re

from wayland_session import SwaySession
from x_probe import PROBE
from x_session import SCREEN_HEIGHT, SCREEN_WIDTH, XSession


class NestedSwaySession(SwaySession):
    output_prefix = "X11"

    def __init__(self, outputs=2):
        super().__init__(outputs)
        self._host = XSession(window_manager=None)

    def start(self):
        self._host.start()
        try:
            super().start()
        except BaseException:
            self._host.stop()
            raise

    def stop(self):
        try:
            super().stop()
        finally:
            self._host.stop()

    def backend_env(self):
        # The server admits the session's user by name; X clients of the nested compositor reach
        # XWayland through DISPLAY, which sway sets for them.
        self._host.run(["xhost", f"+si:localuser:{self.user}"])
        # The backend looks up, but never makes, the atoms its windows need to be closed.
        self._host.run([PROBE, "intern", "WM_PROTOCOLS", "WM_DELETE_WINDOW", "_NET_WM_NAME",
                        "UTF8_STRING"])
        return {"WLR_BACKENDS": "x11", "WLR_X11_OUTPUTS": str(self.outputs),
                "DISPLAY": self._host.display}

    def close_output(self, number):
        """Closes the window of output `number` (from 1), and the input's extent follows the
        layout that remains; the outputs to its right must be gone already."""
        # The compositor's windows are the bare server's only ones, untitled, made in the order
        # of their outputs; the server hands out ids in the order of making.
        tree = self._host.run(["xwininfo", "-root", "-children"])
        windows = sorted(int(word, 16) for word in re.findall(r"^\s+(0x[0-9a-f]+)", tree, re.M))
        self._host.run([PROBE, "close", hex(windows[number - 1])])
        self.outputs = number - 1
        self.input_device.follow_layout(SCREEN_WIDTH * self.outputs, SCREEN_HEIGHT)
