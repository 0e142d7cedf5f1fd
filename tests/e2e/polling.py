"""Waiting for a condition with a time-out: the tests never sleep for a fixed time."""

import time

DEFAULT_TIMEOUT = 10.0


class Timeout(AssertionError):
    pass


def wait_for(read, what, until=bool, timeout=DEFAULT_TIMEOUT):
    """Calls read until until(value) holds and returns that value; fails after timeout seconds,
    naming what it waited for and the last value read."""
    deadline = time.monotonic() + timeout
    interval = 0.005
    while True:
        value = read()
        if until(value):
            return value
        if time.monotonic() > deadline:
            raise Timeout(f"timed out after {timeout:g} s waiting for {what}"
                          f" (last seen: {value!r})")
        time.sleep(interval)
        interval = min(interval * 2, 0.05)
