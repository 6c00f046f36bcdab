"""The X11 window managers the clock is checked under, each as its desktop starts it."""

import collections
import os

from session_home import home_of_session

# name: what the reports call it; command(work_dir): the manager's command line, with any
# files it needs written into work_dir; session_bus: whether it wants a D-Bus session bus, as
# the desktops that ship it give it one; float_command(window id): for a tiling manager, the
# command that makes a window float, as a user does with a dialog-like window.
WindowManager = collections.namedtuple("WindowManager", "name command session_bus float_command",
                                       defaults=(None,))


def _openbox(work_dir):
    return ["openbox", "--sm-disable"]


def _kwin_x11(work_dir):
    return ["kwin_x11", "--replace"]


def _mutter(work_dir):
    return ["mutter", "--x11", "--replace", "--sm-disable"]


def _xfwm4(work_dir):
    # Without --compositor=off it composites when the server offers what it needs, as XFCE does.
    return ["xfwm4", "--replace", "--sm-client-disable"]


# i3's own default configuration as far as windows go, without the bar and without the
# first-start wizard; Alt is the modifier a fresh i3 offers first. The first line keeps i3 from
# taking the file for an old one and converting it, bar included.
I3_CONFIG = """\
# i3 config file (v4)
set $mod Mod1
font pango:DejaVu Sans Mono 8
floating_modifier $mod
bindsym $mod+Return exec true
bindsym $mod+Shift+q kill
bindsym $mod+space focus mode_toggle
"""


def _i3(work_dir):
    config = os.path.join(work_dir, "i3.config")
    with open(config, "w") as f:
        f.write(I3_CONFIG)
    return ["i3", "-c", config]


OPENBOX = WindowManager("openbox", _openbox, session_bus=False)
KWIN_X11 = WindowManager("kwin_x11", _kwin_x11, session_bus=True)
MUTTER = WindowManager("mutter", _mutter, session_bus=True)
XFWM4 = WindowManager("xfwm4", _xfwm4, session_bus=True)
I3 = WindowManager("i3", _i3, session_bus=False,
                   float_command=lambda wid: ["i3-msg", f"[id={wid}] floating enable"])


def _fluxbox(work_dir):
    # Its resource file in the session's folder, and its own files (keys, apps, slitlist, which
    # it rewrites at every start) in the session's home. Without a ~/.fluxbox folder it would
    # copy its defaults over the resource file, so the folder is made first; the version keeps
    # it from converting the file. Its default style sets a wallpaper through fbsetbg, which
    # opens a message box when the setters it finds fail: the overlay leaves the root window
    # alone instead, so that no window the test did not open stands on the screen (fluxbox
    # snaps a dragged window to the edges of the others).
    os.makedirs(os.path.join(home_of_session(work_dir)["HOME"], ".fluxbox"), exist_ok=True)
    init = os.path.join(work_dir, "fluxbox.init")
    overlay = os.path.join(work_dir, "fluxbox.overlay")
    with open(overlay, "w") as f:
        f.write("background: unset\n")
    with open(init, "w") as f:
        f.write("session.configVersion: 13\n"
                "session.screen0.toolbar.visible: false\n"
                f"session.styleOverlay: {overlay}\n")
    return ["fluxbox", "-rc", init]


def _icewm(work_dir):
    return ["icewm", "--replace"]


def _awesome(work_dir):
    return ["awesome"]


FLUXBOX = WindowManager("fluxbox", _fluxbox, session_bus=False)
ICEWM = WindowManager("icewm", _icewm, session_bus=False)
AWESOME = WindowManager("awesome", _awesome, session_bus=False)
