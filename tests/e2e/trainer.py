"""Drives one running trainer program as a pupil and a screen-reader user would: it finds the
controls in the accessibility tree (AT-SPI) by role, name and group and the board's numbers by
their place, clicks with the real mouse (xdotool) where a control is on the screen, reads colours
from the screen's pixels and the window's state from the X server."""

import os
import subprocess

import gi

gi.require_version("Atspi", "2.0")
import pyatspi  # noqa: E402
from gi.repository import Atspi  # noqa: E402
from PIL import Image  # noqa: E402
from Xlib import X, display as xdisplay, protocol  # noqa: E402

from polling import Timeout, end_process, wait_for  # noqa: E402
from xwindows import x_windows_of  # noqa: E402

WINDOW_CAPTION = "Обыкновенные дроби"
STEP_CAPTIONS = ["НОД", "1 множитель", "2 множитель", "сложить"]
# How long a program may take to show its first task: generous, for a sanitizer build on a machine
# busy with every other test; a program that hangs still fails.
STARTUP_TIMEOUT = 90.0
ERASE_KEY, CHECK_KEY = "стереть", "проверка"
SIGN_WORDS = {"плюс", "минус", "равно"}


class Place:
    """What the accessibility tree tells of one control at one moment."""

    def __init__(self, accessible):
        self.accessible = accessible
        self.role = accessible.getRole()
        self.name = accessible.name or ""
        extents = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        self.x, self.y, self.width, self.height = (extents.x, extents.y, extents.width,
                                                   extents.height)
        self.showing = accessible.getState().contains(pyatspi.STATE_SHOWING)

    @property
    def box(self):
        return (self.x, self.y, self.x + self.width, self.y + self.height)

    @property
    def centre(self):
        return (self.x + self.width // 2, self.y + self.height // 2)

    def __repr__(self):
        return f"<{self.role.value_nick} {self.name!r} at {self.box}>"


def children(accessible):
    return [accessible.getChildAtIndex(index) for index in range(accessible.childCount)]


def descendants(accessible):
    for child in children(accessible):
        yield child
        yield from descendants(child)


def application_of(pid):
    """The process's application in the accessibility tree; None while it is not there."""
    for application in children(pyatspi.Registry.getDesktop(0)):
        try:
            if application is not None and application.get_process_id() == pid:
                return application
        except gi.repository.GLib.Error:
            continue  # an application that went away while we looked
    return None


def showing_top_level(application, role, name=None):
    """The application's top-level window of that role (and name) that shows; None if none."""
    for window in children(application):
        if window.getRole() == role and (name is None or window.name == name) \
                and window.getState().contains(pyatspi.STATE_SHOWING):
            return window
    return None


class MessageBox:
    def __init__(self, window):
        self.window = window
        self.title = window.name
        parts = [Place(child) for child in descendants(window)]
        self.texts = [part.name for part in parts if part.role == pyatspi.ROLE_LABEL and part.name]
        self.images = [part for part in parts if part.showing
                       and part.role in (pyatspi.ROLE_IMAGE, pyatspi.ROLE_ICON)]
        self.buttons = [part for part in parts if part.role == pyatspi.ROLE_PUSH_BUTTON]

    def __repr__(self):
        return (f"<box {self.title!r}: {self.texts} buttons {[b.name for b in self.buttons]}"
                f" images {len(self.images)}>")


class _Sibling:
    def __init__(self, trainer):
        self.trainer = trainer

    def __enter__(self):
        try:
            return self.trainer.start()
        except BaseException:
            self.trainer.stop()
            raise

    def __exit__(self, *exc):
        self.trainer.stop()
        return False


class Trainer:
    """One run of a program, from its start to its end."""

    def __init__(self, command, env, title, artifacts):
        self.command = command
        self.env = env
        self.title = title  # the program's application title, which titles its message boxes
        self.artifacts = artifacts
        self.log_path = os.path.join(artifacts, f"{title}.log")
        self.process = None
        self.x = None
        self.log_start = 0  # where this run's output begins in the log, shared by every run

    def output(self):
        """What the program has printed in this run."""
        try:
            with open(self.log_path, "rb") as log:
                log.seek(self.log_start)
                return log.read().decode(errors="replace")
        except OSError:
            return ""

    # Starting and ending -------------------------------------------------------------------

    def start(self):
        with open(self.log_path, "ab") as log:
            self.log_start = log.tell()
            self.process = subprocess.Popen(self.command, env=self.env, stdin=subprocess.DEVNULL,
                                            stdout=log, stderr=log)
        self.x = xdisplay.Display(self.env["DISPLAY"])
        self.app = wait_for(self._find_application, "the program in the accessibility tree",
                            timeout=STARTUP_TIMEOUT)
        # Properties and children are read anew on every call, so what the tests see is what
        # the program shows now, not what it showed when the tree was first read.
        self.app.set_cache_mask(Atspi.Cache.NONE)
        self.window = wait_for(self._find_window, "the window to show", timeout=STARTUP_TIMEOUT)
        try:
            self.xwindow = wait_for(self._find_x_window,
                                    "the X window mapped by the window manager",
                                    timeout=STARTUP_TIMEOUT)
        except Timeout as timeout:
            raise Timeout(f"{timeout}\n{self._describe_x_windows()}") from None
        parts = children(self.window)
        self.board = next(part for part in parts if part.getRole() == pyatspi.ROLE_PANEL)
        # The controls never change their roles or their frames, only their names, places and
        # visibility, so the tree is walked once and its nodes asked again as needed.
        self.board_parts = children(self.board)
        self.board_labels = [part for part in self.board_parts
                             if part.getRole() == pyatspi.ROLE_LABEL]
        self.bar_top = min(Place(part).y for part in self.board_parts if part.name == "черта дроби")
        self.groups, self.group_parts = {}, {}
        for part in self.board_parts:
            if part.getRole() == pyatspi.ROLE_PANEL and part.name in STEP_CAPTIONS:
                step = STEP_CAPTIONS.index(part.name) + 1
                self.groups[step], self.group_parts[step] = part, children(part)
        assert sorted(self.groups) == [1, 2, 3, 4], f"step groups found: {sorted(self.groups)}"
        wait_for(lambda: len(self.board_numbers()[0]) == 2, "the first task on the board",
                 timeout=STARTUP_TIMEOUT)
        return self

    def sibling(self, arguments=(), **environment):
        """The same program started anew beside this one, with the arguments given and more in
        its environment; ended when the with-block ends."""
        return _Sibling(Trainer([*self.command, *arguments], {**self.env, **environment},
                                self.title, self.artifacts))

    def stop(self):
        """Ends the program if it still runs; the status it ended with."""
        if self.process is None:
            return None
        end_process(self.process)
        if self.x is not None:
            self.x.close()
            self.x = None
        return self.process.returncode

    def exit_status(self, timeout=10):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"the program still runs {timeout} s later") from None

    def _find_application(self):
        application = application_of(self.process.pid)
        if application is None:
            self._still_running()
        return application

    def _still_running(self):
        if self.process.poll() is not None:
            raise AssertionError(f"the program ended with status {self.process.returncode}")

    def _find_window(self):
        self._still_running()
        return self._top_level(pyatspi.ROLE_FRAME, WINDOW_CAPTION)

    def _top_level(self, role, name=None):
        return showing_top_level(self.app, role, name)

    def _find_x_window(self):
        self._still_running()
        root = self.x.screen().root
        clients = root.get_full_property(self.x.intern_atom("_NET_CLIENT_LIST"), X.AnyPropertyType)
        pid_atom = self.x.intern_atom("_NET_WM_PID")
        for xid in clients.value if clients else []:
            window = self.x.create_resource_object("window", xid)
            pid = window.get_full_property(pid_atom, X.AnyPropertyType)
            if pid and pid.value[0] == self.process.pid:
                return window
        return None

    def _describe_x_windows(self):
        """What the X server holds of this program and its window manager, for a window that
        never came into the manager's list."""
        root = self.x.screen().root
        clients = root.get_full_property(self.x.intern_atom("_NET_CLIENT_LIST"), X.AnyPropertyType)
        check = root.get_full_property(self.x.intern_atom("_NET_SUPPORTING_WM_CHECK"),
                                       X.AnyPropertyType)
        try:
            windows = x_windows_of(self.env["DISPLAY"], self.process.pid)
        except Exception as error:  # noqa: BLE001 - a window may go while the tree is read
            windows = repr(error)
        listed = [f"0x{xid:x}" for xid in clients.value] if clients else None
        return "\n".join([
            f"  the window manager's clients: {listed}",
            f"  the window manager's check window: {check.value[0] if check else None}",
            f"  the program's X windows: {windows}"])

    # The board -----------------------------------------------------------------------------

    def board_names(self):
        """The names of the board's labels, with their nodes."""
        return [(part.name or "", part) for part in self.board_labels]

    def board_numbers(self):
        """The numbers on the board by their place: numerators above the fraction bars and
        denominators below them, each row from left to right."""
        above, below, _ = self.board_places()
        return [int(label.name) for label in above], [int(label.name) for label in below]

    def board_places(self):
        """The numbers above the bars, those below and the bars, each from left to right, as
        their places; bars of no width are left out."""
        numbers = [Place(part) for name, part in self.board_names() if name.isdigit()]
        bars = [Place(part) for part in self.board_parts if part.name == "черта дроби"]
        by_x = lambda place: place.x  # noqa: E731
        return (sorted((n for n in numbers if n.y + n.height // 2 < self.bar_top), key=by_x),
                sorted((n for n in numbers if n.y + n.height // 2 > self.bar_top), key=by_x),
                sorted((bar for bar in bars if bar.width > 0), key=by_x))

    def static_labels(self):
        return [Place(part) for name, part in self.board_names() if name.isalpha()]

    def _by_place(self, wanted):
        found = [Place(part) for name, part in self.board_names() if wanted(name)]
        return [label.name for label in sorted(found, key=lambda label: label.x)]

    def marks(self):
        """The multiplier marks ("3/") over the expanded fraction, from left to right."""
        return self._by_place(lambda name: name.endswith("/"))

    def signs(self):
        return self._by_place(lambda name: name in SIGN_WORDS)

    def given_fractions(self):
        numerators, denominators = self.board_numbers()
        return (numerators[0], denominators[0]), (numerators[1], denominators[1])

    def counter(self, what):
        """A counter by what it counts ("задания", "ошибки")."""
        for name, _ in self.board_names():
            if name.startswith(what + ": "):
                return int(name[len(what) + 2:])
        raise AssertionError(f"no counter of {what}")

    def verdict_label(self, step):
        labels = [Place(part) for part in self.group_parts[step]
                  if part.getRole() == pyatspi.ROLE_LABEL]
        assert len(labels) == 1, f"labels in group {STEP_CAPTIONS[step - 1]}: {labels}"
        return labels[0]

    def verdict(self, step):
        """The verdict of a step as spoken after the step's name, or "" when there is none."""
        spoken = self.verdict_label(step).name
        prefix = STEP_CAPTIONS[step - 1] + ": "
        assert spoken == "" or spoken.startswith(prefix), f"verdict spoken as {spoken!r}"
        return spoken[len(prefix):]

    def group_showing(self, step):
        return self.groups[step].getState().contains(pyatspi.STATE_SHOWING)

    def wait_verdict(self, step, verdict):
        wait_for(lambda: self.verdict(step), f"verdict {verdict!r} of step {step}",
                 until=lambda seen: seen == verdict)

    # The mouse -----------------------------------------------------------------------------

    def device_box(self, place):
        """A control's box in the screen's pixels. Qt 6.4 gives the accessibility tree logical
        pixels, which differ from the screen's under a scale factor, so the box is placed by the
        window's own extents against its client area on the X screen."""
        window = Place(self.window)
        left, top, width, height = self.client_geometry()
        ratio = width / window.width
        return (left + round((place.x - window.x) * ratio),
                top + round((place.y - window.y) * ratio),
                left + round((place.x + place.width - window.x) * ratio),
                top + round((place.y + place.height - window.y) * ratio))

    def click(self, place):
        assert place.showing and place.width > 0, f"cannot click {place}"
        left, top, right, bottom = self.device_box(place)
        x, y = (left + right) // 2, (top + bottom) // 2
        subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"],
                       env=self.env, check=True)

    def key(self, step, name):
        for child in self.group_parts[step]:
            if child.getRole() == pyatspi.ROLE_PUSH_BUTTON and child.name == name:
                return Place(child)
        raise AssertionError(f"no key {name!r} in group {STEP_CAPTIONS[step - 1]}")

    def button(self, name):
        for child in self.board_parts:
            if child.getRole() == pyatspi.ROLE_PUSH_BUTTON and child.name == name:
                return Place(child)
        raise AssertionError(f"no button {name!r} on the board")

    def entry(self, step):
        """What a step's entry shows on the board: the expanded denominator, a multiplier mark
        without its "/", or the numerator of the result."""
        numerators, denominators = self.board_numbers()
        if step == 1:
            return str(denominators[2]) if len(denominators) > 2 else ""
        if step in (2, 3):
            marks = self.marks()
            return marks[step - 2][:-1] if len(marks) > step - 2 else ""
        return str(numerators[4]) if len(numerators) > 4 else ""

    def type(self, step, digits):
        """Types a number on a step's keypad, each digit seen on the board before the next."""
        for count in range(1, len(digits) + 1):
            self.click(self.key(step, digits[count - 1]))
            wait_for(lambda: self.entry(step), f"{digits[:count]} typed in step {step}",
                     until=lambda shown: shown == digits[:count])

    def erase(self, step):
        self.click(self.key(step, ERASE_KEY))

    def check(self, step):
        self.click(self.key(step, CHECK_KEY))

    # Message boxes -------------------------------------------------------------------------

    def message_box(self):
        window = wait_for(lambda: self._top_level(pyatspi.ROLE_ALERT)
                          or self._top_level(pyatspi.ROLE_DIALOG), "a message box")
        return wait_for(lambda: MessageBox(window), "the message box's text and OK button",
                        until=lambda box: box.texts and box.buttons)

    def close_box(self, box):
        ok = [button for button in box.buttons if button.name == "OK"]
        assert len(box.buttons) == 1 and ok, f"buttons of the box: {box}"
        self.click(ok[0])
        wait_for(lambda: not (self._top_level(pyatspi.ROLE_ALERT)
                              or self._top_level(pyatspi.ROLE_DIALOG)), "the message box to close")

    # The screen and the window manager -----------------------------------------------------

    def screenshot(self, box=None):
        root = self.x.screen().root
        if box is None:
            geometry = root.get_geometry()
            box = (0, 0, geometry.width, geometry.height)
        left, top, right, bottom = box
        raw = root.get_image(left, top, right - left, bottom - top, X.ZPixmap, 0xFFFFFFFF)
        return Image.frombytes("RGB", (right - left, bottom - top), raw.data, "raw", "BGRX")

    def save_window(self, name):
        """Saves the window with its frame as NAME-PROGRAM.png among the artifacts, for a person
        to look at."""
        left, top, width, height = self.client_geometry()
        frame_left, frame_right, frame_top, frame_bottom = self.frame_extents()
        box = (left - frame_left, top - frame_top, left + width + frame_right,
               top + height + frame_bottom)
        path = os.path.join(self.artifacts, f"{name}-{self.title}.png")
        self.screenshot(box).save(path)
        return path

    def client_geometry(self):
        """The window's client area on the screen: left, top, width, height."""
        geometry = self.xwindow.get_geometry()
        origin = self.xwindow.translate_coords(self.x.screen().root, 0, 0)
        return (-origin.x, -origin.y, geometry.width, geometry.height)

    def wm_state(self):
        return self._atoms("_NET_WM_STATE")

    def _atoms(self, property_name):
        value = self.xwindow.get_full_property(self.x.intern_atom(property_name), X.AnyPropertyType)
        return {self.x.get_atom_name(atom) for atom in (value.value if value else [])}

    def allowed_actions(self):
        return self._atoms("_NET_WM_ALLOWED_ACTIONS")

    def motif_hints(self):
        """flags, functions, decorations, input mode, status."""
        hints = self.xwindow.get_full_property(self.x.intern_atom("_MOTIF_WM_HINTS"),
                                               X.AnyPropertyType)
        return list(hints.value) if hints else [0] * 5

    def size_hints(self):
        return self.xwindow.get_wm_normal_hints()

    def frame_extents(self):
        extents = self.xwindow.get_full_property(self.x.intern_atom("_NET_FRAME_EXTENTS"),
                                                 X.AnyPropertyType)
        return tuple(extents.value) if extents else (0, 0, 0, 0)

    def ask_window_manager(self, message, *data):
        """Sends the window manager a request about the window, as a task bar or a pager does."""
        root = self.x.screen().root
        event = protocol.event.ClientMessage(
            window=self.xwindow, client_type=self.x.intern_atom(message),
            data=(32, (list(data) + [0] * 5)[:5]))
        root.send_event(event, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.x.flush()

    def screen_size(self):
        geometry = self.x.screen().root.get_geometry()
        return geometry.width, geometry.height


def lcm(a, b):
    from math import gcd
    return a * b // gcd(a, b)


def solution(first, second, subtract):
    """The four answers of a task, worked out from the fractions on the board."""
    (n1, d1), (n2, d2) = first, second
    common = lcm(d1, d2)
    m1, m2 = common // d1, common // d2
    numerator = n1 * m1 - n2 * m2 if subtract else n1 * m1 + n2 * m2
    return [str(common), str(m1), str(m2), str(numerator)]

