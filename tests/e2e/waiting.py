"""Waiting for conditions with a deadline: the only kind of waiting the suite does."""

import contextlib
import time

# Generous on purpose: the suite must pass on a loaded two-core machine.
DEFAULT_TIMEOUT = 20.0
POLL_INTERVAL = 0.05

# What every deadline is multiplied by while a program runs slowed down (see slowed_down).
_slowdown = 1.0


class Timeout(AssertionError):
    pass


@contextlib.contextmanager
def slowed_down(factor):
    """Within it every deadline is `factor` times as long: for a program run under a tool that
    makes it many times slower, so that a loaded machine still meets the deadlines."""
    global _slowdown
    before = _slowdown
    _slowdown = before * factor
    try:
        yield
    finally:
        _slowdown = before


def wait_until(condition, what, timeout=DEFAULT_TIMEOUT, interval=POLL_INTERVAL):
    """Polls condition() until it returns something true and returns that; fails after timeout."""
    timeout *= _slowdown
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() >= deadline:
            raise Timeout(f"gave up after {timeout:.0f} s waiting for {what}")
        time.sleep(interval)
