#!/usr/bin/python3
"""The commands a newcomer types (scripts/), in the situations a first hour meets: --help on every
one, an unknown program, scripts/setup as root, as a user with sudo and as a user without it, and
its dry run (the system's tools stand in stubs that note every call, so nothing is installed),
and the site's server on a taken port, on this machine alone and on the local network.

    commands.py --source SOURCE_DIR"""

import argparse
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import unittest

SOURCE = ""
SCRIPTS = ["run", "test", "release", "build-web", "setup", "lint", "fresh-machine"]
# The real tools the scripts may use before they reach anything that installs or builds.
TOOLS = ["bash", "dirname", "sed", "sort", "cat", "mkdir", "mv", "env", "head", "grep", "id"]
# The system's tools that install or build, each a stub noting its call.
STUBBED = ["apt-get", "cmake", "emcmake", "debootstrap", "systemctl", "dpkg-query"]


class Sandbox:
    """A PATH of the few real tools and the stubs, a copy of scripts/ beside it (so setup notes
    what it installed there) and the log of every stub's call."""

    def __init__(self, *, uid=1000, sudo=False):
        self.folder = tempfile.mkdtemp(prefix="trainer-commands-")
        self.bin = os.path.join(self.folder, "bin")
        self.log = os.path.join(self.folder, "calls.log")
        self.root = os.path.join(self.folder, "tree")
        os.makedirs(self.bin)
        shutil.copytree(os.path.join(SOURCE, "scripts"), os.path.join(self.root, "scripts"))
        for tool in TOOLS:
            found = shutil.which(tool)
            assert found, f"{tool} is missing"
            os.symlink(found, os.path.join(self.bin, tool))
        os.remove(os.path.join(self.bin, "id"))
        # dpkg-query finds nothing installed; the others succeed.
        self.stub("id", f'[ "$1" = -u ] && echo {uid} || exec /usr/bin/id "$@"', log=False)
        for name in STUBBED:
            self.stub(name, "exit 1" if name == "dpkg-query" else "exit 0")
        if sudo:
            self.stub("sudo", 'exec "$@"')

    def stub(self, name, body, log=True):
        path = os.path.join(self.bin, name)
        with open(path, "w", encoding="utf-8") as script:
            script.write("#!/bin/bash\n")
            if log:
                script.write(f'echo "{name} $*" >>{self.log}\n')
            script.write(body + "\n")
        os.chmod(path, 0o755)

    def run(self, script, *arguments):
        return subprocess.run([os.path.join(self.root, "scripts", script), *arguments],
                              env={"PATH": self.bin, "HOME": self.folder, "LANG": "C.UTF-8"},
                              capture_output=True, text=True, timeout=60)

    def calls(self):
        if not os.path.exists(self.log):
            return []
        with open(self.log, encoding="utf-8") as log:
            return log.read().splitlines()

    def remove(self):
        shutil.rmtree(self.folder, ignore_errors=True)


class Commands(unittest.TestCase):
    def sandbox(self, **settings):
        sandbox = Sandbox(**settings)
        self.addCleanup(sandbox.remove)
        return sandbox

    def test_help_of_every_script_tells_and_does_nothing_else(self):
        sandbox = self.sandbox()
        for script in SCRIPTS:
            for option in ["--help", "-h"]:
                with self.subTest(script=script, option=option):
                    done = sandbox.run(script, option)
                    self.assertEqual(done.returncode, 0, done.stderr)
                    self.assertEqual(done.stderr, "")
                    self.assertGreater(len(done.stdout.splitlines()), 2, done.stdout)
                    self.assertNotIn("#", done.stdout.splitlines()[0])
        self.assertEqual(sandbox.calls(), [], "--help installed or built something")

    def test_run_names_what_it_cannot_start(self):
        sandbox = self.sandbox()
        cases = [(["bogus"], "cannot start 'bogus'"), (["web", "--bogus"], "not '--bogus'"),
                 ([], "")]
        for arguments, said in cases:
            with self.subTest(arguments=arguments):
                done = sandbox.run("run", *arguments)
                self.assertEqual(done.returncode, 2)
                self.assertIn(said, done.stderr)
                self.assertIn("scripts/run web --lan", done.stderr, "the usage follows")
        self.assertEqual(sandbox.calls(), [])

    def test_setup_without_root_or_sudo_says_in_one_line_what_to_run(self):
        sandbox = self.sandbox(uid=1000, sudo=False)
        done = sandbox.run("setup", "desktop")
        self.assertEqual(done.returncode, 1)
        lines = done.stderr.splitlines()
        self.assertEqual(len(lines), 1, done.stderr)
        self.assertIn("as root, run apt-get update && apt-get install --no-install-recommends",
                      lines[0])
        for package in ["cmake", "qt6-base-dev", "fontconfig"]:
            self.assertIn(f" {package}", lines[0])
        self.assertNotIn("sudo:", done.stderr)
        self.assertEqual([call for call in sandbox.calls() if not call.startswith("dpkg-query")],
                         [], "nothing was installed")

    def test_setup_as_root_installs_without_sudo_and_notes_what_it_installed(self):
        sandbox = self.sandbox(uid=0, sudo=False)
        sandbox.stub("sudo", "exit 99")
        done = sandbox.run("setup", "site")
        self.assertEqual(done.returncode, 0, done.stderr)
        installs = [call for call in sandbox.calls() if not call.startswith("dpkg-query")]
        self.assertEqual(installs[0], "apt-get update -qq")
        self.assertTrue(installs[1].startswith("apt-get install -y --no-install-recommends "),
                        installs)
        self.assertIn(" emscripten", installs[1])
        self.assertFalse(any(call.startswith("sudo") for call in installs), installs)
        with open(os.path.join(sandbox.root, ".cache", "setup-installed"), encoding="utf-8") as noted:
            self.assertEqual(noted.read().split(), installs[1].split()[4:])

    def test_setup_dry_run_only_asks_apt(self):
        sandbox = self.sandbox(uid=0)
        done = sandbox.run("setup", "--dry-run", "desktop")
        self.assertEqual(done.returncode, 0, done.stderr)
        installs = [call for call in sandbox.calls() if not call.startswith("dpkg-query")]
        self.assertEqual(installs[0], "apt-get update -qq")
        self.assertTrue(installs[1].startswith("apt-get install --simulate "), installs)
        self.assertEqual(len(installs), 2, installs)
        self.assertFalse(os.path.exists(os.path.join(sandbox.root, ".cache", "setup-installed")))

    def test_setup_as_a_user_with_sudo_installs_through_it(self):
        sandbox = self.sandbox(uid=1000, sudo=True)
        done = sandbox.run("setup", "desktop")
        self.assertEqual(done.returncode, 0, done.stderr)
        installs = [call for call in sandbox.calls() if not call.startswith("dpkg-query")]
        self.assertEqual([call.split()[:2] for call in installs],
                         [["sudo", "apt-get"], ["apt-get", "update"],
                          ["sudo", "apt-get"], ["apt-get", "install"]])


def network_address():
    """One IPv4 address of this machine beside loopback, or None."""
    try:
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
            probe.connect(("192.0.2.1", 9))
            address = probe.getsockname()[0]
    except OSError:
        return None
    return None if address.startswith("127.") else address


class Serve(unittest.TestCase):
    def setUp(self):
        self.site = tempfile.mkdtemp(prefix="trainer-serve-")
        self.addCleanup(shutil.rmtree, self.site, True)
        with open(os.path.join(self.site, "index.html"), "w", encoding="utf-8") as page:
            page.write("<!doctype html><title>site</title>\n")

    def start(self, *arguments):
        server = subprocess.Popen(["/usr/bin/python3", os.path.join(SOURCE, "web/tools/serve"),
                                   self.site, *arguments],
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.addCleanup(self.stop, server)
        return server

    @staticmethod
    def stop(server):
        server.terminate()
        server.communicate(timeout=30)

    def test_a_taken_port_is_said_in_one_line_with_the_port_to_use(self):
        with socket.socket() as taken:
            taken.bind(("127.0.0.1", 0))
            taken.listen()
            port = taken.getsockname()[1]
            server = self.start("--port", str(port))
            _, errors = server.communicate(timeout=30)
        self.assertNotEqual(server.returncode, 0)
        self.assertNotIn("Traceback", errors)
        lines = errors.splitlines()
        self.assertEqual(len(lines), 1, errors)
        self.assertIn(f"port {port} is taken", lines[0])
        self.assertRegex(lines[0], r"PORT=\d+ scripts/run web")

    def reachable(self, address, port):
        try:
            with socket.create_connection((address, port), timeout=5):
                return True
        except OSError:
            return False

    def test_the_local_network_is_served_only_when_asked(self):
        address = network_address()
        if address is None:
            self.skipTest("this machine has no address beside loopback")
        for arguments, lan in [([], False), (["--lan"], True)]:
            with self.subTest(lan=lan):
                server = self.start("--port", "0", *arguments)
                first = server.stdout.readline().strip()
                self.assertRegex(first, r"^http://127\.0\.0\.1:\d+/$")
                port = int(first.rsplit(":", 1)[1].rstrip("/"))
                self.assertTrue(self.reachable("127.0.0.1", port))
                self.assertEqual(self.reachable(address, port), lan)
                if lan:
                    self.assertEqual(server.stdout.readline().strip(),
                                     f"on the local network: http://{address}:{port}/")


def main():
    global SOURCE
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    arguments, rest = parser.parse_known_args()
    SOURCE = os.path.abspath(arguments.source)
    unittest.main(argv=[sys.argv[0], "-v", *rest])


if __name__ == "__main__":
    main()
