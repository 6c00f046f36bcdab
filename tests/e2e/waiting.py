"""Waiting for conditions with a deadline: the only kind of waiting the suite does."""

import time

# Generous on purpose: the suite must pass on a loaded two-core machine.
DEFAULT_TIMEOUT = 20.0
POLL_INTERVAL = 0.05


class Timeout(AssertionError):
    pass


def wait_until(condition, what, timeout=DEFAULT_TIMEOUT, interval=POLL_INTERVAL):
    """Polls condition() until it returns something true and returns that; fails after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() >= deadline:
            raise Timeout(f"gave up after {timeout:.0f} s waiting for {what}")
        time.sleep(interval)
