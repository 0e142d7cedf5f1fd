#!/usr/bin/python3
"""Builds the Debian package twice from one commit, in two folders of different names and
depths, with SOURCE_DATE_EPOCH set from that commit's time as a release build sets it, and
checks that the two packages are the same byte for byte.

    reproducible.py --source SOURCE --work DIR

The commit is the source tree's HEAD, or, when the tree has changes not yet committed, a commit
of the tree as it stands (git stash create, which leaves the tree and the stash alone). On a
difference the files that differ are named."""

import argparse
import filecmp
import glob
import os
import shutil
import subprocess
import sys
import time

# Two places as unlike as a path can be: a different name, length and depth.
FOLDERS = ["a", os.path.join("second-place", "deeper-folder")]


def git(source, *arguments):
    return subprocess.run(["git", "-C", source, *arguments], capture_output=True, text=True,
                          check=True).stdout.strip()


def run(command, **options):
    completed = subprocess.run(command, capture_output=True, text=True, **options)
    assert completed.returncode == 0, (
        f"{' '.join(command)} failed:\n{completed.stdout[-3000:]}{completed.stderr[-3000:]}")


def build_package(commit, source, folder, epoch):
    """The package built from the commit's files unpacked in folder/src, built in folder/build."""
    tree, build = os.path.join(folder, "src"), os.path.join(folder, "build")
    os.makedirs(tree)
    archive = subprocess.Popen(["git", "-C", source, "archive", commit], stdout=subprocess.PIPE)
    run(["tar", "-x", "-C", tree], stdin=archive.stdout)
    assert archive.wait() == 0, "git archive failed"
    env = {**os.environ, "SOURCE_DATE_EPOCH": str(epoch)}
    run(["cmake", "-S", tree, "-B", build, "-G", "Ninja", "-DTRAINER_BUILD_TESTS=OFF",
         "-DTRAINER_BUILD_BENCH=OFF"], env=env)
    run(["cmake", "--build", build], env=env)
    run(["cpack", "-G", "DEB", "--config", os.path.join(build, "CPackConfig.cmake"),
         "-B", os.path.join(folder, "package")], env=env)
    debs = glob.glob(os.path.join(folder, "package", "*.deb"))
    assert len(debs) == 1, f"packages made: {debs}"
    return debs[0]


def differences(first, second, work):
    """The members of the two packages that differ, unpacked side by side."""
    names = []
    for deb, name in ((first, "first"), (second, "second")):
        unpacked = os.path.join(work, "unpacked", name)
        os.makedirs(os.path.dirname(unpacked), exist_ok=True)
        run(["dpkg-deb", "--raw-extract", deb, unpacked])
        names.append(unpacked)
    found = []

    def walk(comparison, prefix):
        found.extend(os.path.join(prefix, name) for name in
                     comparison.diff_files + comparison.left_only + comparison.right_only)
        for name, sub in comparison.subdirs.items():
            walk(sub, os.path.join(prefix, name))

    walk(filecmp.dircmp(*names), "")
    return found or ["only the archives' own headers"]


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", required=True)
    parser.add_argument("--work", required=True)
    arguments = parser.parse_args(argv)
    source, work = os.path.abspath(arguments.source), os.path.abspath(arguments.work)
    # Only a folder this test made is removed: it carries the test's mark.
    mark = os.path.join(work, ".reproducible-work")
    if os.path.exists(work):
        assert os.path.isfile(mark), f"{work} was not made by this test; not removing it"
        shutil.rmtree(work)
    os.makedirs(work)
    open(mark, "w").close()
    started = time.monotonic()
    try:
        commit = git(source, "stash", "create") or git(source, "rev-parse", "HEAD")
        epoch = int(git(source, "log", "-1", "--format=%ct", "HEAD"))
        debs = [build_package(commit, source, os.path.join(work, folder), epoch)
                for folder in FOLDERS]
        with open(debs[0], "rb") as first, open(debs[1], "rb") as second:
            same = first.read() == second.read()
        assert same, (f"the packages built in {FOLDERS[0]} and {FOLDERS[1]} differ: "
                      f"{', '.join(differences(*debs, work))}")
    except AssertionError as failure:
        print(f"FAILED reproducible package: {failure}")
        print("0 passed, 1 failed")
        return 1
    print(f"PASSED reproducible package: {os.path.basename(debs[0])} built twice from "
          f"{commit[:12]} (SOURCE_DATE_EPOCH={epoch}) is byte-identical "
          f"({time.monotonic() - started:.0f} s)")
    print("1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
