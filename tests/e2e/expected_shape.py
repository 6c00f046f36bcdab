"""The shape the clock should have, from the renderer on the simulated desktop."""

import functools
import math
import os
import subprocess
import time

RENDER = os.environ.get("ORVELLE_E2E_RENDER", "orvelle-render")


@functools.lru_cache(maxsize=None)
def rendered_shape(size, hhmmss, seconds=True, time_box=False, scale=None):
    """The rectangles the renderer gives; `scale` is the screen's, as --scale takes it."""
    scale_args = ["--scale", scale] if scale is not None else []
    output = subprocess.run(
        [RENDER, "--rects", "--size", size, "--time", hhmmss,
         "--seconds", "on" if seconds else "off", "--time-box", "on" if time_box else "off",
         *scale_args],
        check=True, capture_output=True, text=True, timeout=60).stdout
    return tuple(output.splitlines())


def seconds_around(before, after, behind=1):
    """Local wall-clock times from `behind` seconds before `before` up to the one of `after`: the
    clock rebuilds its shape on a one-second tick, so it may still show the previous second."""
    first = math.floor(before) - behind
    last = math.floor(after)
    return [time.strftime("%H:%M:%S", time.localtime(t)) for t in range(first, last + 1)]


def read_shape_in_time(read_shape, behind=1):
    """Reads the shape and the local times it may stand for, up to `behind` seconds past."""
    before = time.time()
    shape = tuple(read_shape())
    after = time.time()
    return shape, seconds_around(before, after, behind)


def matching_time(shape, times, size, seconds=True, time_box=False, scale=None):
    """The time among `times` whose rendered shape is `shape`, or None."""
    return next((t for t in times
                 if rendered_shape(size, t, seconds, time_box, scale) == shape), None)
