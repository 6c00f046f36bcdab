"""A pointer and a keyboard for a headless Wayland compositor, through the virtual pointer and
virtual keyboard protocols that wlroots offers. XTEST cannot stand in: XWayland sends its
clients only what the compositor gives it, and a headless compositor has no input devices."""

import array
import contextlib
import socket
import struct
import tempfile
import time

# Linux input event codes, as the Wayland protocols carry them.
BUTTONS = {1: 0x110, 2: 0x112, 3: 0x111}
KEYS = {"Escape": 1, "Tab": 15, "Return": 28, "alt": 56, "Up": 103, "Left": 105, "Right": 106,
        "Down": 108}
PRESSED, RELEASED = 1, 0


def _string(text):
    data = text.encode() + b"\0"
    return struct.pack("=I", len(data)) + data + b"\0" * (-len(data) % 4)


class WaylandConnection:
    """Just enough of the Wayland wire protocol to bind globals and send requests."""

    def __init__(self, path):
        self._socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self._socket.connect(path)
        self._next_id = 2
        self._buffer = b""
        self.globals = {}
        registry = self.new_id()
        self.send(1, 1, struct.pack("=I", registry))  # wl_display.get_registry
        self.roundtrip(registry)

    def new_id(self):
        self._next_id += 1
        return self._next_id - 1

    def send(self, object_id, opcode, body=b"", fds=()):
        message = struct.pack("=II", object_id, (8 + len(body)) << 16 | opcode) + body
        ancillary = []
        if fds:
            ancillary = [(socket.SOL_SOCKET, socket.SCM_RIGHTS, array.array("i", fds))]
        self._socket.sendmsg([message], ancillary)

    def roundtrip(self, registry=None):
        """Waits until the compositor has handled every request sent so far, noting the globals
        the registry announces on the way."""
        callback = self.new_id()
        self.send(1, 0, struct.pack("=I", callback))  # wl_display.sync
        while True:
            object_id, opcode, body = self._read_message()
            if object_id == registry and opcode == 0:  # wl_registry.global
                name, length = struct.unpack_from("=II", body)
                interface = body[8:8 + length - 1].decode()
                version, = struct.unpack_from("=I", body, 8 + length + (-length % 4))
                self.globals[interface] = (registry, name, version)
            elif object_id == 1 and opcode == 0:  # wl_display.error
                raise RuntimeError(f"the compositor refused a request: {body[12:].decode()}")
            elif object_id == callback:
                return

    def bind(self, interface, version):
        registry, name, offered = self.globals[interface]
        object_id = self.new_id()
        self.send(registry, 0, struct.pack("=I", name) + _string(interface) +
                  struct.pack("=II", min(version, offered), object_id))
        return object_id

    def close(self):
        self._socket.close()

    def _read_message(self):
        while True:
            if len(self._buffer) >= 8:
                object_id, size_opcode = struct.unpack_from("=II", self._buffer)
                size = size_opcode >> 16
                if len(self._buffer) >= size:
                    body = self._buffer[8:size]
                    self._buffer = self._buffer[size:]
                    return object_id, size_opcode & 0xFFFF, body
            chunk = self._socket.recv(65536)
            if not chunk:
                raise RuntimeError("the compositor closed the connection")
            self._buffer += chunk


class WaylandInput:
    """The user's mouse and keyboard, as the compositor sees them; the same calls as XProbe's
    XTEST input."""

    def __init__(self, socket_path, keymap, width, height):
        self._connection = WaylandConnection(socket_path)
        self._extent = (width, height)
        self._held_time = None
        connection = self._connection
        seat = connection.bind("wl_seat", 1)
        self._seat = seat
        self._pointers = connection.bind("zwlr_virtual_pointer_manager_v1", 1)
        keyboards = connection.bind("zwp_virtual_keyboard_manager_v1", 1)
        self._pointer = None
        self.plug_pointer()
        self._keyboard = connection.new_id()
        connection.send(keyboards, 0, struct.pack("=II", seat, self._keyboard))
        self._send_keymap(keymap)
        connection.roundtrip()

    def close(self):
        self._connection.close()

    def follow_layout(self, width, height):
        """The extent absolute motions span: the compositor maps them onto its whole layout,
        which shrinks when an output goes."""
        self._extent = (width, height)

    @property
    def plugged(self):
        return self._pointer is not None

    def plug_pointer(self):
        """A mouse plugged in: the seat gains a pointer, a new one to its clients."""
        self._pointer = self._connection.new_id()
        self._connection.send(self._pointers, 0, struct.pack("=II", self._seat, self._pointer))
        self._connection.roundtrip()

    def unplug_pointer(self):
        """The mouse unplugged: the seat has no pointer until one is plugged in."""
        self._connection.send(self._pointer, 8)  # destroy
        self._connection.roundtrip()
        self._pointer = None

    def move_pointer(self, x, y):
        self._connection.send(self._pointer, 1, struct.pack(
            "=IIIII", self._time(), x, y, *self._extent))  # motion_absolute
        self._pointer_frame()

    def press(self, x, y, button=1):
        self.move_pointer(x, y)
        self._button(button, PRESSED)

    def release(self, button=1):
        self._button(button, RELEASED)

    def click(self, x, y, button=1):
        self.press(x, y, button)
        self.release(button)

    def key(self, *names):
        for name in names:
            self.key_down(name)
            self.key_up(name)

    def key_down(self, name):
        self._key(name, PRESSED)

    def key_up(self, name):
        self._key(name, RELEASED)

    def _button(self, button, state):
        self._connection.send(self._pointer, 2, struct.pack("=III", self._time(), BUTTONS[button],
                                                            state))
        self._pointer_frame()

    def _pointer_frame(self):
        self._connection.send(self._pointer, 4)
        self._connection.roundtrip()

    def _key(self, name, state):
        self._connection.send(self._keyboard, 1, struct.pack("=III", self._time(), KEYS[name],
                                                             state))
        self._connection.roundtrip()

    def _send_keymap(self, keymap):
        data = keymap.encode() + b"\0"
        with tempfile.TemporaryFile() as f:
            f.write(data)
            f.flush()
            # format 1: XKB keymap text
            self._connection.send(self._keyboard, 0, struct.pack("=II", 1, len(data)),
                                  fds=(f.fileno(),))
            self._connection.roundtrip()

    @contextlib.contextmanager
    def events_at_one_moment(self):
        """The events sent within carry times a millisecond apart, however long the sending
        takes: what a client reads off their times (a double click) comes out as for a quick
        hand, while the test looks at the screen between them."""
        self._held_time = self._time()
        try:
            yield
        finally:
            self._held_time = None

    def _time(self):
        if self._held_time is None:
            return int(time.monotonic() * 1000) & 0xFFFFFFFF
        self._held_time = (self._held_time + 1) & 0xFFFFFFFF
        return self._held_time
