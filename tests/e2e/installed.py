#!/usr/bin/python3
"""Checks an installed trainer as a desktop finds it, then runs the end-to-end suite on the
installed programs, each started by the Exec line of its menu entry.

    installed.py --build BUILD --root DIR [--only SCENARIO,...]   installs BUILD under DIR first
    installed.py --root DIR [--only ...]                         checks a tree already there
    installed.py --root / --artifacts DIR                        checks the installed package

The install is `cmake --install BUILD --prefix /usr` with DESTDIR=DIR, as a package is made, so
nothing outside DIR changes; DIR is removed first only if this script made it. Checked: the
programs, a desktop entry for each that desktop-file-validate accepts, the icon in the hicolor
theme at every size, AppStream metadata that appstreamcli accepts offline, that each entry names
an installed program and icon, a manual page for each that man reads without a warning, and the
copyright file and changelog."""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

PROGRAMS = ["sumtrainer", "difftrainer"]
ICON = "fraction-trainer"
ICON_SIZES = [16, 24, 32, 48, 64, 128, 256]
HERE = os.path.dirname(os.path.abspath(__file__))


def desktop_id(program):
    return f"org.fractiontrainer.{program}"


def expected_files():
    """Every file the install places, relative to the root."""
    files = [f"usr/bin/{program}" for program in PROGRAMS]
    for program in PROGRAMS:
        files.append(f"usr/share/applications/{desktop_id(program)}.desktop")
        files.append(f"usr/share/metainfo/{desktop_id(program)}.metainfo.xml")
    files += [f"usr/share/icons/hicolor/{size}x{size}/apps/{ICON}.png" for size in ICON_SIZES]
    files.append(f"usr/share/icons/hicolor/scalable/apps/{ICON}.svg")
    files += [f"usr/share/man/man1/{program}.1.gz" for program in PROGRAMS]
    files += ["usr/share/doc/fraction-trainer/copyright",
              "usr/share/doc/fraction-trainer/changelog.gz"]
    return files


def run_tool(command):
    completed = subprocess.run(command, capture_output=True, text=True)
    if completed.returncode != 0:
        raise AssertionError(f"{' '.join(command)} failed:\n{completed.stdout}{completed.stderr}")


def check_files(root):
    from PIL import Image

    missing = [path for path in expected_files() if not os.path.isfile(os.path.join(root, path))]
    assert not missing, f"not installed: {missing}"
    for program in PROGRAMS:
        assert os.access(os.path.join(root, "usr/bin", program), os.X_OK), f"{program} cannot run"
    for size in ICON_SIZES:
        icon_path = os.path.join(root, f"usr/share/icons/hicolor/{size}x{size}/apps/{ICON}.png")
        with Image.open(icon_path) as icon:
            assert icon.size == (size, size), f"the {size} px icon is {icon.size}"
    for program in PROGRAMS:
        run_tool(["desktop-file-validate",
                  os.path.join(root, f"usr/share/applications/{desktop_id(program)}.desktop")])
        run_tool(["appstreamcli", "validate", "--no-net",
                  os.path.join(root, f"usr/share/metainfo/{desktop_id(program)}.metainfo.xml")])


def menu_commands(root):
    """The command of each menu entry, found as a desktop's menu finds it: by desktop id in the
    data folders, its Exec looked up on the PATH."""
    home = tempfile.mkdtemp(prefix="trainer-menu-")
    desktop_environment = dict(os.environ)
    try:
        # GLib reads the data folders once, at its first look-up; an empty home keeps the
        # user's own entries out. A menu leaves out entries whose program is not on the PATH.
        bin_dir = os.path.join(root, "usr/bin")
        os.environ["XDG_DATA_DIRS"] = os.path.join(root, "usr/share")
        os.environ["XDG_DATA_HOME"] = home
        os.environ["PATH"] = bin_dir + os.pathsep + os.environ.get("PATH", "")
        import gi

        gi.require_version("Gio", "2.0")
        from gi.repository import Gio

        commands = []
        for program in PROGRAMS:
            entry = Gio.DesktopAppInfo.new(desktop_id(program) + ".desktop")
            assert entry is not None, f"no menu entry {desktop_id(program)}"
            assert entry.should_show(), f"{desktop_id(program)} is hidden from the menu"
            assert "Education" in (entry.get_categories() or ""), "not among Education programs"
            executable = entry.get_executable()
            command = shutil.which(executable, path=bin_dir)
            assert command, f"the entry runs {executable!r}, which is not in {bin_dir}"
            icon = entry.get_icon().to_string()
            assert icon == ICON, f"the entry's icon is {icon}"
            metainfo = ElementTree.parse(
                os.path.join(root, f"usr/share/metainfo/{desktop_id(program)}.metainfo.xml"))
            assert metainfo.findtext("launchable") == desktop_id(program) + ".desktop", (
                "the metadata launches another entry")
            assert metainfo.findtext("provides/binary") == executable, (
                "the metadata names another program")
            commands.append(command)
        return commands
    finally:
        # The suite's own desktop needs the system's data folders (the accessibility bus reads
        # its configuration from them).
        os.environ.clear()
        os.environ.update(desktop_environment)
        shutil.rmtree(home, ignore_errors=True)


# The mark of a root folder this script made, the only kind it removes before installing anew.
ROOT_MARK = ".made-by-installed-py"


def make_root(root):
    """An empty folder at root: a folder this script made earlier is emptied, anything else
    that stands there is left alone and refused."""
    if os.path.lexists(root):
        assert os.path.isdir(root) and not os.path.islink(root) and os.path.isfile(
            os.path.join(root, ROOT_MARK)), (
            f"{root} is there and was not made by this script: not removing it")
        shutil.rmtree(root)
    os.makedirs(root)
    open(os.path.join(root, ROOT_MARK), "w").close()


def check_manual_pages(root):
    """Each program's manual page reads without a warning from man, and names the program."""
    for program in PROGRAMS:
        page = os.path.join(root, f"usr/share/man/man1/{program}.1.gz")
        completed = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", page],
                                   capture_output=True, text=True,
                                   env={**os.environ, "MANWIDTH": "80", "MAN_KEEP_FORMATTING": ""})
        assert completed.returncode == 0 and not completed.stderr.strip(), (
            f"man {page}:\n{completed.stderr}")
        assert f"{program} - drill trainer for" in completed.stdout, (
            f"the manual page of {program} does not name it:\n{completed.stdout[:300]}")


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build")
    parser.add_argument("--root", required=True)
    parser.add_argument("--only", default="")
    parser.add_argument("--artifacts", help="logs and screenshots; beside the root by default")
    arguments = parser.parse_args(argv)
    root = os.path.abspath(arguments.root)
    try:
        if arguments.build:
            make_root(root)
            completed = subprocess.run(
                ["cmake", "--install", arguments.build, "--prefix", "/usr"],
                env={**os.environ, "DESTDIR": root}, capture_output=True, text=True)
            assert completed.returncode == 0, f"cmake --install failed:\n{completed.stderr}"
        check_files(root)
        check_manual_pages(root)
        commands = menu_commands(root)
        print(f"installed under {root}: {len(expected_files())} files, valid entries and metadata")
    except AssertionError as failure:
        print(f"FAILED the installed tree: {failure}")
        print("0 passed, 1 failed")
        return 1
    artifacts = arguments.artifacts or root.rstrip("/") + "-e2e"
    return subprocess.run([sys.executable, os.path.join(HERE, "run.py"), "--artifacts", artifacts,
                           "--only", arguments.only, *commands]).returncode


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
