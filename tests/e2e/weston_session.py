"""Weston on a headless output with XWayland: a compositor whose X window manager ignores the
shape of a window and shows the whole of its picture."""

import re

from compositor_session import CompositorSession
from x_session import SCREEN_HEIGHT, SCREEN_WIDTH


class WestonSession(CompositorSession):
    """Weston runs as root here; XWayland starts on the first X client and admits root's."""

    name = "weston"
    log_name = "weston.log"

    def command(self):
        return ["weston", "--backend=headless-backend.so", "--xwayland", "--idle-time=0",
                f"--width={SCREEN_WIDTH}", f"--height={SCREEN_HEIGHT}"]

    def xwayland_found(self, said):
        found = re.search(r"xserver listening on display (:\d+)", said)
        return {"DISPLAY": found[1]} if found else None
