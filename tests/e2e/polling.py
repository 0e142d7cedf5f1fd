"""Waiting for a condition with a time-out, and for a process to end: the tests never sleep for a
fixed time."""

import subprocess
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


def end_process(process, grace=5):
    """Ends a process that may still run: asked to end first, killed if it has not within grace
    seconds."""
    if process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(timeout=grace)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
