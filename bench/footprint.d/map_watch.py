"""Notices the moment a window with a given name becomes viewable, from X events rather than
polling, so the start-up time it measures is not rounded to a poll interval."""

import ctypes
import ctypes.util
import select
import time

SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
MAP_NOTIFY = 19
IS_VIEWABLE = 2


class XMapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("override_redirect", ctypes.c_int)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xmap", XMapEvent), ("pad", ctypes.c_long * 24)]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int),
                ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("class_", ctypes.c_int),
                ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
                ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
                ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


_xlib = ctypes.CDLL(ctypes.util.find_library("X11"))
_xlib.XOpenDisplay.restype = ctypes.c_void_p
_xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
_xlib.XDefaultRootWindow.restype = ctypes.c_ulong
_xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
_xlib.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
_xlib.XConnectionNumber.argtypes = [ctypes.c_void_p]
_xlib.XPending.argtypes = [ctypes.c_void_p]
_xlib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
_xlib.XFlush.argtypes = [ctypes.c_void_p]
_xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
_xlib.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                             ctypes.POINTER(ctypes.c_ulong),
                             ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                             ctypes.POINTER(ctypes.c_uint)]
_xlib.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                             ctypes.POINTER(ctypes.c_char_p)]
_xlib.XFree.argtypes = [ctypes.c_void_p]
_xlib.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                       ctypes.POINTER(XWindowAttributes)]
_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
_ignore_errors = _ERROR_HANDLER(lambda display, error: 0)
_xlib.XSetErrorHandler(_ignore_errors)


class MapWatch:
    """Listens on the root window of `display_name` from the moment it is made."""

    def __init__(self, display_name):
        self._display = _xlib.XOpenDisplay(display_name.encode())
        if not self._display:
            raise RuntimeError(f"cannot open display {display_name}")
        self._root = _xlib.XDefaultRootWindow(self._display)
        _xlib.XSelectInput(self._display, self._root, SUBSTRUCTURE_NOTIFY_MASK)
        _xlib.XFlush(self._display)

    def close(self):
        _xlib.XCloseDisplay(self._display)

    def wait_for_viewable(self, name, timeout=60.0):
        """Blocks until a top-level window named `name`, or one inside a window manager's
        frame, is mapped; gives the time.monotonic() of the event's arrival."""
        deadline = time.monotonic() + timeout
        event = XEvent()
        while True:
            while _xlib.XPending(self._display):
                _xlib.XNextEvent(self._display, ctypes.byref(event))
                arrived = time.monotonic()
                if event.type == MAP_NOTIFY and self._holds(event.xmap.window, name):
                    return arrived
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                raise TimeoutError(f"no window named {name} was mapped in {timeout:.0f} s")
            select.select([_xlib.XConnectionNumber(self._display)], [], [], remaining)

    def _holds(self, window, name, depth=3):
        if self._name(window) == name and self._viewable(window):
            return True
        return depth > 0 and any(self._holds(child, name, depth - 1)
                                 for child in self._children(window))

    def _name(self, window):
        text = ctypes.c_char_p()
        if not _xlib.XFetchName(self._display, window, ctypes.byref(text)) or not text.value:
            return None
        value = text.value.decode(errors="replace")
        _xlib.XFree(ctypes.cast(text, ctypes.c_void_p))
        return value

    def _viewable(self, window):
        attributes = XWindowAttributes()
        return (_xlib.XGetWindowAttributes(self._display, window, ctypes.byref(attributes))
                and attributes.map_state == IS_VIEWABLE)

    def _children(self, window):
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children = ctypes.POINTER(ctypes.c_ulong)()
        count = ctypes.c_uint()
        if not _xlib.XQueryTree(self._display, window, ctypes.byref(root), ctypes.byref(parent),
                                ctypes.byref(children), ctypes.byref(count)):
            return []
        result = [children[i] for i in range(count.value)]
        if children:
            _xlib.XFree(children)
        return result
