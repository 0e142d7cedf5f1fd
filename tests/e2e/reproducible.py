#!/usr/bin/python3
"""Builds the release (scripts/release: the Debian package, the site's archive and the two SCORM
packages, with their sums) twice from one commit, in two folders of different names and depths,
with SOURCE_DATE_EPOCH set from that commit's time as scripts/release sets it, and checks that
the two releases are the same byte for byte.

    reproducible.py --source SOURCE --work DIR

The commit is the source tree's HEAD, or, when the tree has changes not yet committed, a commit
of the tree as it stands (git stash create, which leaves the tree and the stash alone). On a
difference the files that differ are named."""

import argparse
import filecmp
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


def build_release(commit, source, folder, epoch):
    """The release of the commit's files unpacked in folder/src: the files scripts/release leaves
    in its dist/, by name."""
    tree = os.path.join(folder, "src")
    os.makedirs(tree)
    archive = subprocess.Popen(["git", "-C", source, "archive", commit], stdout=subprocess.PIPE)
    run(["tar", "-x", "-C", tree], stdin=archive.stdout)
    assert archive.wait() == 0, "git archive failed"
    run([os.path.join(tree, "scripts", "release")],
        env={**os.environ, "SOURCE_DATE_EPOCH": str(epoch)})
    dist = os.path.join(tree, "dist")
    made = sorted(os.listdir(dist))
    kinds = [[name for name in made if name.endswith(ending)]
             for ending in (".deb", ".tar.gz", "-scorm12.zip", "SHA256SUMS")]
    assert [len(kind) for kind in kinds] == [1, 1, 2, 1] and len(made) == 5, f"released: {made}"
    run(["sha256sum", "--check", "--quiet", "SHA256SUMS"], cwd=dist)
    return {name: os.path.join(dist, name) for name in made}


def unpack(path, into):
    if path.endswith(".deb"):
        run(["dpkg-deb", "--raw-extract", path, into])
    elif path.endswith(".zip"):
        run(["unzip", "-q", path, "-d", into])
    else:
        os.makedirs(into)
        run(["tar", "-x", "-z", "-f", path, "-C", into])


def differences(first, second, work):
    """The members of the two packages or archives that differ, unpacked side by side."""
    names = []
    for path, name in ((first, "first"), (second, "second")):
        unpacked = os.path.join(work, "unpacked", os.path.basename(path), name)
        os.makedirs(os.path.dirname(unpacked), exist_ok=True)
        unpack(path, unpacked)
        names.append(unpacked)
    found = []

    def walk(comparison, prefix):
        found.extend(os.path.join(prefix, name) for name in
                     comparison.diff_files + comparison.left_only + comparison.right_only)
        for name, sub in comparison.subdirs.items():
            walk(sub, os.path.join(prefix, name))

    walk(filecmp.dircmp(*names), "")
    if not found and first.endswith((".tar.gz", ".zip")):
        # The same contents: then the members' owners, modes or times differ.
        # A zip's listing begins with the archive's own path.
        lister, skipped = ((["zipinfo", "-l"], 1) if first.endswith(".zip")
                           else (["tar", "-t", "-v", "-z", "-f"], 0))
        listings = [subprocess.run([*lister, path], capture_output=True,
                                   text=True, check=True).stdout.splitlines()[skipped:]
                    for path in (first, second)]
        found = [f"{one} against {other}" for one, other in zip(*listings) if one != other][:3]
    return found or ["only the archives' own headers"]


def different_files(firsts, seconds, work):
    """What differs between two releases: for a package or an archive, its members."""
    assert sorted(firsts) == sorted(seconds), f"released {sorted(firsts)} and {sorted(seconds)}"
    found = []
    for name in sorted(firsts):
        with open(firsts[name], "rb") as first, open(seconds[name], "rb") as second:
            if first.read() == second.read():
                continue
        if name == "SHA256SUMS":
            found.append(name)
        else:
            found.append(f"{name} ({', '.join(differences(firsts[name], seconds[name], work))})")
    return found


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
        releases = [build_release(commit, source, os.path.join(work, folder), epoch)
                    for folder in FOLDERS]
        found = different_files(*releases, work)
        assert not found, (f"the releases built in {FOLDERS[0]} and {FOLDERS[1]} differ: "
                           f"{'; '.join(found)}")
    except AssertionError as failure:
        print(f"FAILED reproducible release: {failure}")
        print("0 passed, 1 failed")
        return 1
    print(f"PASSED reproducible release: {', '.join(sorted(releases[0]))} built twice from "
          f"{commit[:12]} (SOURCE_DATE_EPOCH={epoch}) are byte-identical "
          f"({time.monotonic() - started:.0f} s)")
    print("1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
