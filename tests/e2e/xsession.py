"""A private desktop for the end-to-end tests: an Xvfb server on a display it picks itself, the
openbox window manager on it, and a private XDG_RUNTIME_DIR. Everything it starts it ends, and
only that, also when a test fails."""

import os
import select
import shutil
import subprocess
import tempfile

from polling import end_process, wait_for

SCREEN_WIDTH, SCREEN_HEIGHT = 1920, 1200


class XSession:
    def __init__(self, log_dir):
        self.log_dir = log_dir
        self.processes = []
        self.runtime_dir = None
        self.display = None

    def __enter__(self):
        try:
            self.runtime_dir = tempfile.mkdtemp(prefix="trainer-e2e-runtime-")
            os.chmod(self.runtime_dir, 0o700)
            self._start_x()
            self._start_window_manager()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        for process in reversed(self.processes):
            end_process(process)
        self.processes.clear()
        if self.runtime_dir:
            shutil.rmtree(self.runtime_dir, ignore_errors=True)
        return False

    def environment(self):
        """What every process on this desktop runs with."""
        env = {key: value for key, value in os.environ.items()
               if not key.startswith(("QT_", "DBUS_SESSION", "AT_SPI", "WAYLAND"))}
        env.update(DISPLAY=self.display, XDG_RUNTIME_DIR=self.runtime_dir, LC_ALL="C.UTF-8",
                   QT_QPA_PLATFORM="xcb")
        env.pop("XAUTHORITY", None)
        return env

    def _log(self, name):
        return open(os.path.join(self.log_dir, name), "wb")

    def _start_x(self):
        read_end, write_end = os.pipe()
        try:
            self.processes.append(subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-noreset", "-nolisten", "tcp",
                 "-screen", "0", f"{SCREEN_WIDTH}x{SCREEN_HEIGHT}x24"],
                pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=self._log("xvfb.log")))
            os.close(write_end)
            write_end = None
            number = b""
            while not number.endswith(b"\n"):
                ready, _, _ = select.select([read_end], [], [], 10)
                if not ready:
                    raise RuntimeError("Xvfb did not tell its display within 10 s")
                chunk = os.read(read_end, 16)
                if not chunk:
                    raise RuntimeError("Xvfb ended before telling its display")
                number += chunk
            self.display = ":" + number.decode().strip()
        finally:
            os.close(read_end)
            if write_end is not None:
                os.close(write_end)

    def _start_window_manager(self):
        from Xlib import display as xdisplay

        self.processes.append(subprocess.Popen(
            ["openbox"], env=self.environment(), stdout=subprocess.DEVNULL,
            stderr=self._log("openbox.log")))
        connection = xdisplay.Display(self.display)
        try:
            root = connection.screen().root
            check = connection.intern_atom("_NET_SUPPORTING_WM_CHECK")
            # openbox sets this when it has taken the screen over; a window shown before would
            # be managed late and placed anew.
            wait_for(lambda: root.get_full_property(check, 0) is not None, "openbox to take over")
            self._wait_until_managing(connection)
        finally:
            connection.close()

    @staticmethod
    def _wait_until_managing(connection):
        """Waits until openbox has started and manages windows. It takes the screen over before
        it has read its configuration and theme, and a window mapped in that time stays in its
        own queue of events, unmanaged and never shown, until another event wakes it (openbox
        3.6.1). A probe window is mapped and then moved until openbox lists it; each move is a
        request openbox is woken by, and only its running loop lists a window. The probe is then
        destroyed, so the programs find a desktop of their own."""
        from Xlib import X

        root = connection.screen().root
        clients = connection.intern_atom("_NET_CLIENT_LIST")

        def listed(window):
            value = root.get_full_property(clients, X.AnyPropertyType)
            return value is not None and window.id in value.value

        def moved_and_listed(window):
            window.configure(x=0)
            connection.sync()
            return listed(window)

        probe = root.create_window(0, 0, 16, 16, 0, X.CopyFromParent)
        probe.map()
        wait_for(lambda: moved_and_listed(probe), "openbox to start and manage a window")
        probe.destroy()
        connection.sync()
        wait_for(lambda: not listed(probe), "openbox to let the probe window go")
