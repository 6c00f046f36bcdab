"""Screenshots of an area of KWin's screen through its ScreenShot2 service on the session bus:
one "left top width height" a line on standard input, a binary PPM (P6) of that area on standard
output for each. Run by the system's Python, which has the D-Bus bindings (python3-dbus); KWin
answers only a compositor started with KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1."""

import os
import sys

import dbus

SERVICE = "org.kde.KWin"
INTERFACE = "org.kde.KWin.ScreenShot2"
# QImage formats whose pixels are 32-bit words 0xAARRGGBB (alpha, unused or premultiplied; the
# screen is opaque either way), stored least significant byte first on this machine.
WORD_FORMATS = {4, 5, 6}


def capture(screenshots, left, top, width, height):
    read_end, write_end = os.pipe()
    try:
        results = screenshots.CaptureArea(left, top, dbus.UInt32(width), dbus.UInt32(height),
                                          {"include-cursor": False},
                                          dbus.types.UnixFd(write_end))
    finally:
        os.close(write_end)
    # KWin writes the pixels after it has answered, and closes its end when it is done.
    chunks = []
    with os.fdopen(read_end, "rb") as pipe:
        while chunk := pipe.read(65536):
            chunks.append(chunk)
    data = b"".join(chunks)
    if int(results["format"]) not in WORD_FORMATS:
        raise RuntimeError(f"KWin gave a picture in QImage format {int(results['format'])}")
    width, height, stride = (int(results[key]) for key in ("width", "height", "stride"))
    if len(data) < stride * height:
        raise RuntimeError(f"KWin gave {len(data)} bytes for a {width}x{height} picture")
    words = b"".join(data[row * stride:row * stride + width * 4] for row in range(height))
    rgb = bytearray(width * height * 3)
    rgb[0::3], rgb[1::3], rgb[2::3] = words[2::4], words[1::4], words[0::4]
    return width, height, bytes(rgb)


def main():
    bus = dbus.SessionBus()
    screenshots = dbus.Interface(bus.get_object(SERVICE, "/org/kde/KWin/ScreenShot2"),
                                 INTERFACE)
    out = sys.stdout.buffer
    for line in sys.stdin:
        left, top, width, height = (int(v) for v in line.split())
        width, height, rgb = capture(screenshots, left, top, width, height)
        out.write(f"P6\n{width} {height}\n255\n".encode() + rgb)
        out.flush()


if __name__ == "__main__":
    main()
