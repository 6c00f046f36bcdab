"""What the screen shows of the clock, against the renderer's region: the check that holds
under a compositor too, where the X Shape alone says nothing about the pixels."""

import os
import subprocess

from expected_shape import rendered_shape


def covered(rect_lines, width, height):
    """The pixels of the rectangles, as a set of (x, y) within a width x height square."""
    pixels = set()
    for line in rect_lines:
        left, top, right, bottom = (int(v) for v in line.split())
        for y in range(max(top, 0), min(bottom, height)):
            pixels.update((x, y) for x in range(max(left, 0), min(right, width)))
    return pixels


# A compositor may carry a colour through its own pipeline and give it back a few steps off
# (mutter shows 00FF00 as 00FA00 to 00FE00); a different colour is many steps away.
COLOR_TOLERANCE = 8


def near(pixel, color):
    return all(abs(int(pixel[i:i + 2], 16) - int(color[i:i + 2], 16)) <= COLOR_TOLERANCE
               for i in (0, 2, 4))


def mismatches(rows, size, times, clock_color, background, seconds=True, time_box=False,
               scale=None):
    """Why the square `rows` (RRGGBB strings) is not the clock at any second of `times` or at
    the second before it, or None when it is: every pixel inside the region shows the clock
    colour, every pixel outside shows the background. A pixel in one second's region and not
    in the other's may show either, since a screenshot can straddle a tick. `scale` is the
    screen's, as the renderer's --scale takes it."""
    height, width = len(rows), len(rows[0])
    best = None
    for previous, current in zip(times, times[1:]):
        before = covered(rendered_shape(size, previous, seconds, time_box, scale), width, height)
        now = covered(rendered_shape(size, current, seconds, time_box, scale), width, height)
        wrong = []
        for y, row in enumerate(rows):
            for x, pixel in enumerate(row):
                inside = (x, y) in before, (x, y) in now
                allowed = ((clock_color,) if all(inside) else (clock_color, background)
                           if any(inside) else (background,))
                if not any(near(pixel, color) for color in allowed):
                    wrong.append((x, y, pixel))
        if not wrong:
            return None
        if best is None or len(wrong) < len(best[1]):
            best = (f"{previous}/{current}", wrong)
    when, wrong = best
    return (f"{len(wrong)} pixels differ from the clock at {when} "
            f"(clock {clock_color}, background {background}), e.g. {wrong[:6]}")


def save_png(rows, path):
    """Writes the rows as a PNG for a person to look at, through ImageMagick."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    header = f"P6 {len(rows[0])} {len(rows)} 255\n".encode()
    data = b"".join(bytes.fromhex("".join(row)) for row in rows)
    subprocess.run(["convert", "ppm:-", path], input=header + data, check=True, timeout=60)
