#!/usr/bin/python3
"""Builds the Debian package with CPack, checks its control fields and its contents, unpacks it
into a private folder (the machine's own packages stay as they are) and starts the unpacked
programs from their menu entries through a few end-to-end scenarios. With --release it also
judges the package as Debian would: lintian --pedantic finds no error, warning or pedantic tag,
and hardening-check finds both programs hardened (a sanitizer build is not, on purpose).

A Debug tree's programs are not fortified, so its package is no release's: with --debug-tree the
test says so and ends with status 77, which ctest counts as skipped.

    package.py --build BUILD --work DIR [--release | --debug-tree]"""

import argparse
import glob
import os
import shutil
import subprocess
import sys

import installed

# What the programs need at run time besides the C and C++ libraries: Qt's widgets, its xcb
# platform plugin (only recommended by libqt6gui6, and without it nothing shows) and libjpeg.
REQUIRED = ["libqt6widgets6", "libqt6gui6", "libqt6core6", "qt6-qpa-plugins", "libjpeg62-turbo",
            "libc6", "libstdc++6"]
SMOKE = "state_at_start,whole_task_solved,close_button"
# What hardening-check must find in each program. Stack clash protection it can only report as
# unknown when no function has a frame large enough to be probed.
HARDENED = ["Position Independent Executable", "Stack protected", "Fortify Source functions",
            "Read-only relocations", "Immediate binding", "Control flow integrity"]


SKIPPED = 77  # ctest's SKIP_RETURN_CODE for this test


def field(deb, name):
    return subprocess.run(["dpkg-deb", "--field", deb, name], capture_output=True, text=True,
                          check=True).stdout.strip()


def check_package(deb):
    depends = [part.split()[0] for part in field(deb, "Depends").split(",") if part.strip()]
    # Debian 13 renamed the libraries whose interface holds a time_t (libqt6core6t64).
    missing = [package for package in REQUIRED
               if package not in depends and f"{package}t64" not in depends]
    assert not missing, f"Depends lacks {missing}: {depends}"
    development = [package for package in depends if package.endswith("-dev")]
    assert not development, f"depends on development packages {development}"
    synopsis, *long_description = field(deb, "Description").splitlines()
    body = [line.strip() for line in long_description]
    assert body and synopsis.strip() not in body, (
        f"the description repeats its synopsis or has no body: {[synopsis, *long_description]}")
    for name, wanted in (("Package", "fraction-trainer"), ("Section", "education")):
        assert field(deb, name) == wanted, f"{name} is {field(deb, name)!r}"
    listing = subprocess.run(["dpkg-deb", "--contents", deb], capture_output=True, text=True,
                             check=True).stdout
    # The last column of each line is the path, "./usr/bin/sumtrainer".
    paths = {line.split()[-1].lstrip(".").lstrip("/") for line in listing.splitlines()}
    missing = [path for path in installed.expected_files() if path not in paths]
    assert not missing, f"the package lacks {missing}"
    return depends


def check_lintian(deb):
    completed = subprocess.run(["lintian", "--pedantic", "--display-info", deb],
                               capture_output=True, text=True)
    tags = [line for line in completed.stdout.splitlines() if line[:2] in ("E:", "W:", "P:", "I:")]
    serious = [tag for tag in tags if not tag.startswith("I:")]
    assert completed.returncode in (0, 1) and not serious, (
        f"lintian --pedantic:\n{completed.stdout}{completed.stderr}")
    return tags


def check_hardening(root):
    for program in installed.PROGRAMS:
        path = os.path.join(root, "usr/bin", program)
        report = subprocess.run(["hardening-check", path], capture_output=True, text=True).stdout
        found = dict(line.strip().split(": ", 1) for line in report.splitlines()
                     if line.startswith(" ") and ": " in line)
        unhardened = {name: found.get(name) for name in HARDENED
                      if not (found.get(name) or "").startswith("yes")}
        assert not unhardened, f"hardening-check {program}: {unhardened}\n{report}"


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--release", action="store_true",
                        help="also check the package with lintian and hardening-check")
    parser.add_argument("--debug-tree", action="store_true",
                        help="the build is Debug: say that a release build is needed, and skip")
    arguments = parser.parse_args(argv)
    if arguments.debug_tree:
        print("SKIPPED: the package is judged as released (lintian, hardening-check), and this"
              " Debug tree's programs are not fortified; run it in a RelWithDebInfo or Release"
              " tree (cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo, the default)")
        return SKIPPED
    work = os.path.abspath(arguments.work)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    try:
        completed = subprocess.run(
            ["cpack", "-G", "DEB", "--config",
             os.path.join(arguments.build, "CPackConfig.cmake"), "-B", work],
            capture_output=True, text=True)
        assert completed.returncode == 0, f"cpack failed:\n{completed.stdout}{completed.stderr}"
        debs = glob.glob(os.path.join(work, "*.deb"))
        assert len(debs) == 1, f"packages made: {debs}"
        depends = check_package(debs[0])
        root = os.path.join(work, "root")
        subprocess.run(["dpkg-deb", "--extract", debs[0], root], check=True)
        print(f"{os.path.basename(debs[0])}: Depends {', '.join(depends)}")
        if arguments.release:
            tags = check_lintian(debs[0])
            check_hardening(root)
            print(f"lintian --pedantic: {len(tags)} tags{': ' if tags else ''}{', '.join(tags)};"
                  f" hardening-check: {', '.join(HARDENED)}: yes")
    except AssertionError as failure:
        print(f"FAILED the package: {failure}")
        print("0 passed, 1 failed")
        return 1
    return installed.main(["--root", root, "--only", SMOKE])


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
