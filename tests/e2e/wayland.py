#!/usr/bin/python3
"""Runs the real programs on a Wayland desktop: weston's headless backend, with and without
XWayland, each case on a weston of its own, all in one private D-Bus session with the
accessibility bus. Closes with a summary line "N passed, N failed".

    wayland.py [--artifacts DIR] PROGRAM...

With an X server at hand (XWayland) and no QT_QPA_PLATFORM the window is an X window, where it
can stay on top and be centred, of its caption and fixed size; a QT_QPA_PLATFORM=wayland of the user's is followed; with Wayland alone the
program runs natively. In every case the window shows its board at its fixed size through the
accessibility tree, takes a key pressed there, and the program ends with status 0 when
"Закрыть" is pressed."""

import argparse
import os
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time
import traceback

HERE = os.path.dirname(os.path.abspath(__file__))
INSIDE_BUS = "TRAINER_WAYLAND_INSIDE_BUS"  # the suite's own mark that it runs in its session
CLIENT_SIZE = (895, 359)

# name, whether weston starts XWayland, the user's QT_QPA_PLATFORM, whether the window is an
# X window
CASES = [
    ("xwayland", True, None, True),
    ("xwayland, the user's platform wins", True, "wayland", False),
    ("wayland alone", False, None, False),
]


class Weston:
    """A headless weston on a socket of its own in a private XDG_RUNTIME_DIR; with XWayland it
    tells the X display it listens on. Ends what it started, and only that."""

    def __init__(self, artifacts, xwayland, socket):
        self.artifacts, self.xwayland, self.socket = artifacts, xwayland, socket
        self.process = self.display = None
        # The session's own, made by main(), which the accessibility bus uses as well.
        self.runtime_dir = os.environ["XDG_RUNTIME_DIR"]

    def __enter__(self):
        log_path = os.path.join(self.artifacts, "weston.log")
        if os.path.exists(log_path):
            os.remove(log_path)  # the last weston's, whose display is not this one's
        command = ["weston", "--backend=headless-backend.so", f"--socket={self.socket}",
                   "--width=1920", "--height=1200", "--idle-time=0", f"--log={log_path}"]
        if self.xwayland:
            command.append("--xwayland")
        env = {key: value for key, value in os.environ.items()
               if not key.startswith(("DISPLAY", "WAYLAND", "QT_"))}
        env["XDG_RUNTIME_DIR"] = self.runtime_dir
        self.process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        try:
            self._wait_ready(log_path)
        except BaseException:
            self.__exit__()
            raise
        return self

    def _wait_ready(self, log_path):
        socket_path = os.path.join(self.runtime_dir, self.socket)
        deadline = time.monotonic() + 15
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise RuntimeError(f"weston ended with status {self.process.returncode}")
            log = open(log_path, errors="replace").read() if os.path.exists(log_path) else ""
            found = re.search(r"xserver listening on display (:\d+)", log)
            if os.path.exists(socket_path) and (found or not self.xwayland):
                self.display = found.group(1) if found else None
                return
            select.select([], [], [], 0.02)
        raise RuntimeError("weston did not open its socket (and XWayland's) within 15 s")

    def __exit__(self, *exc):
        from polling import end_process
        if self.process:
            end_process(self.process)
        return False

    def environment(self, user_platform):
        env = {key: value for key, value in os.environ.items()
               if not key.startswith(("DISPLAY", "WAYLAND", "QT_", INSIDE_BUS))}
        env.update(XDG_RUNTIME_DIR=self.runtime_dir, WAYLAND_DISPLAY=self.socket,
                   XDG_SESSION_TYPE="wayland", LC_ALL="C.UTF-8",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        if self.display:
            env["DISPLAY"] = self.display
        if user_platform:
            env["QT_QPA_PLATFORM"] = user_platform
        return env


def start_program(program, env, log_path, native_wayland):
    env = dict(env)
    if native_wayland:
        # Under a sanitizer build: Qt's Wayland plugin leaves allocations of libwayland-client
        # and of the graphics driver it loads unfreed at exit, which are none of ours. The X11
        # cases, like every other end-to-end test, keep the leak check.
        env["ASAN_OPTIONS"] = ":".join(
            option for option in (env.get("ASAN_OPTIONS"), "detect_leaks=0") if option)
    with open(log_path, "ab") as log:
        return subprocess.Popen([program], env=env,
                                stdin=subprocess.DEVNULL, stdout=log, stderr=log)


def shown_window(process):
    """The program's window once it shows in the accessibility tree, at its fixed size."""
    from polling import wait_for
    import pyatspi
    from trainer import WINDOW_CAPTION, Place, application_of, showing_top_level

    def application():
        assert process.poll() is None, f"the program ended with {process.returncode}"
        return application_of(process.pid)

    app = wait_for(application, "the program in the accessibility tree")
    frame = wait_for(lambda: showing_top_level(app, pyatspi.ROLE_FRAME, WINDOW_CAPTION),
                     "the window to show")
    size = (Place(frame).width, Place(frame).height)
    assert size == CLIENT_SIZE, f"the window is {size}"
    return frame


def check_x_window(display, process, x_window):
    """With XWayland at hand: an X window of the caption and a fixed size when the window is to
    be an X one, and no X window at all when it is not."""
    from polling import wait_for
    from trainer import WINDOW_CAPTION
    from xwindows import x_windows_of

    # The Wayland window is shown by now: a program that went to X would have made its X window
    # before that, so one look tells that there is none.
    if x_window:
        windows = wait_for(lambda: x_windows_of(display, process.pid), "the X window")
    else:
        windows = x_windows_of(display, process.pid)
    if not x_window:
        assert not windows, f"the window went to X after all: {windows}"
        return
    facts = next(iter(facts for facts in windows.values() if facts["name"] == WINDOW_CAPTION),
                 None)
    assert facts, f"no X window titled {WINDOW_CAPTION!r}: {windows}"
    # Weston's own X window manager offers no _NET_WM_STATE_ABOVE, so Qt sets no such state
    # here; that an X window stays on top is shown under openbox (the_window). The X window is
    # what a Wayland window could not be.
    assert facts["smallest"] == facts["largest"] == CLIENT_SIZE, (
        f"the size is not fixed at {CLIENT_SIZE}: {facts}")


def type_a_key_and_close(frame, process):
    """Step 1's key 7 types a 7 under the bar; "Закрыть" ends the program with status 0."""
    from polling import wait_for
    import pyatspi
    from trainer import Place, descendants

    parts = [Place(part) for part in descendants(frame)]
    buttons = {part.name: part for part in parts
               if part.role == pyatspi.ROLE_PUSH_BUTTON and part.showing}
    step_1 = next(part for part in parts
                  if part.role == pyatspi.ROLE_PANEL and part.name == "НОД")
    key_7 = next(part for part in map(Place, descendants(step_1.accessible))
                 if part.role == pyatspi.ROLE_PUSH_BUTTON and part.name == "7")

    def sevens():
        return [Place(part).name for part in descendants(frame)].count("7")

    before = sevens()
    key_7.accessible.queryAction().doAction(0)
    # The typed 7 stands under the bar, and the expanded numerator may copy a 7 as well.
    wait_for(sevens, "7 typed under the bar", until=lambda seen: seen > before)
    buttons["Закрыть"].accessible.queryAction().doAction(0)
    status = process.wait(timeout=10)
    assert status == 0, f"the program ended with status {status}"


def run_case(program, case, artifacts, socket):
    _, xwayland, user_platform, x_window = case
    with Weston(artifacts, xwayland, socket) as weston:
        log_path = os.path.join(artifacts, f"{os.path.basename(program)}.log")
        process = start_program(program, weston.environment(user_platform), log_path,
                                native_wayland=not x_window)
        try:
            frame = shown_window(process)
            if weston.display:
                check_x_window(weston.display, process, x_window)
            type_a_key_and_close(frame, process)
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()


def run_all(arguments):
    sys.path.insert(0, HERE)
    passed = failed = 0
    for program in arguments.programs:
        for case in CASES:
            label = f"{case[0]}[{os.path.basename(program)}]"
            started = time.monotonic()
            try:
                run_case(program, case, arguments.artifacts, f"wayland-{passed + failed}")
                passed += 1
                print(f"PASSED {label} ({time.monotonic() - started:.1f} s)", flush=True)
            except Exception:  # noqa: BLE001 - every failure of a case is reported alike
                failed += 1
                print(f"FAILED {label}", flush=True)
                traceback.print_exc(file=sys.stdout, limit=-3)
    print(f"{passed} passed, {failed} failed", flush=True)
    return 0 if failed == 0 and passed > 0 else 1


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--artifacts", default=None, help="folder for logs")
    parser.add_argument("programs", nargs="+")
    arguments = parser.parse_args(argv)
    if os.environ.get(INSIDE_BUS):
        return run_all(arguments)
    arguments.artifacts = arguments.artifacts or tempfile.mkdtemp(prefix="trainer-wayland-")
    os.makedirs(arguments.artifacts, exist_ok=True)
    for name in os.listdir(arguments.artifacts):
        if name.endswith(".log"):
            os.remove(os.path.join(arguments.artifacts, name))
    programs = [os.path.abspath(program) for program in arguments.programs]
    env = {key: value for key, value in os.environ.items()
           if not key.startswith(("DBUS_SESSION", "AT_SPI", "DISPLAY", "WAYLAND"))}
    env[INSIDE_BUS] = "1"
    # The sockets of the westons and of the accessibility bus, private to this run.
    env["XDG_RUNTIME_DIR"] = tempfile.mkdtemp(prefix="trainer-wayland-runtime-")
    os.chmod(env["XDG_RUNTIME_DIR"], 0o700)
    log_path = os.path.join(arguments.artifacts, "dbus.log")
    try:
        with open(log_path, "wb") as log:
            completed = subprocess.run(
                ["dbus-run-session", "--", sys.executable, os.path.abspath(__file__),
                 "--artifacts", arguments.artifacts, *programs], env=env, stderr=log)
    finally:
        shutil.rmtree(env["XDG_RUNTIME_DIR"], ignore_errors=True)
    return completed.returncode


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
