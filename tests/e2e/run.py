#!/usr/bin/python3
"""Runs the end-to-end scenarios on real trainer programs, each scenario on a freshly started
program, on a private desktop of its own: Xvfb, openbox and a D-Bus session with the
accessibility bus. Closes with a summary line "N passed, N failed".

    run.py [--artifacts DIR] [--only SCENARIO,...] PROGRAM...

Each PROGRAM is the path of a sumtrainer or difftrainer binary; a program whose name starts with
"diff" subtracts. On a failure the screen is saved to DIR as SCENARIO-PROGRAM.png."""

import argparse
import os
import subprocess
import sys
import tempfile
import time
import traceback

INSIDE_BUS = "TRAINER_E2E_INSIDE_BUS"  # the suite's own mark that it runs in its D-Bus session


def parse_arguments(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--artifacts", default=None, help="folder for logs and screenshots")
    parser.add_argument("--only", default="", help="comma-separated scenario names")
    parser.add_argument("programs", nargs="+")
    return parser.parse_args(argv)


def application_title(program):
    """The title a program gives its message boxes: its file name, every letter after the first
    in lower case."""
    name = os.path.splitext(os.path.basename(program))[0]
    return name[:1] + name[1:].lower()


def read_lines(path):
    try:
        with open(path, errors="replace") as file:
            return file.read().splitlines()
    except OSError:
        return []


def run_scenarios(arguments):
    import high_dpi  # noqa: F401 - registers its scenario
    import scenarios  # noqa: F401 - registers its scenarios
    from registry import SCENARIOS
    from trainer import Trainer

    wanted = [name for name in arguments.only.split(",") if name]
    unknown = set(wanted) - {function.__name__ for function in SCENARIOS}
    if unknown:
        print(f"unknown scenarios: {', '.join(sorted(unknown))}")
        return 2
    env = {key: value for key, value in os.environ.items() if key != INSIDE_BUS}
    env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    passed = failed = 0
    for program in arguments.programs:
        title = application_title(program)
        for function in SCENARIOS:
            if wanted and function.__name__ not in wanted:
                continue
            label = f"{function.__name__}[{title}]"
            trainer = Trainer([program], {**env, **function.environment}, title,
                              arguments.artifacts)
            started = time.monotonic()
            try:
                trainer.start()
                function(trainer, subtract=title.lower().startswith("diff"))
                passed += 1
                print(f"PASSED {label} ({time.monotonic() - started:.1f} s)", flush=True)
            except Exception:  # noqa: BLE001 - every failure of a scenario is reported alike
                failed += 1
                print(f"FAILED {label}", flush=True)
                traceback.print_exc(file=sys.stdout, limit=-3)
                if trainer.x is not None:
                    shot = os.path.join(arguments.artifacts, f"{function.__name__}-{title}.png")
                    trainer.screenshot().save(shot)
                    print(f"  the screen is saved in {shot}")
                output = trainer.output().splitlines()
                if output:
                    print("  the program printed:", *output[-40:], sep="\n    ")
                manager = read_lines(os.path.join(arguments.artifacts, "openbox.log"))
                if manager:
                    print("  the window manager has printed:", *manager[-20:], sep="\n    ")
            finally:
                trainer.stop()
    print(f"{passed} passed, {failed} failed", flush=True)
    return 0 if failed == 0 and passed > 0 else 1


def main(argv):
    arguments = parse_arguments(argv)
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    if os.environ.get(INSIDE_BUS):
        return run_scenarios(arguments)

    from xsession import XSession

    if arguments.artifacts is None:
        arguments.artifacts = tempfile.mkdtemp(prefix="trainer-e2e-")
    os.makedirs(arguments.artifacts, exist_ok=True)
    # Pictures and logs of an earlier run would be taken for this one's.
    for name in os.listdir(arguments.artifacts):
        if name.endswith((".png", ".log")):
            os.remove(os.path.join(arguments.artifacts, name))
    arguments.programs = [os.path.abspath(program) for program in arguments.programs]
    with XSession(arguments.artifacts) as session:
        env = session.environment()
        env[INSIDE_BUS] = "1"
        inner = [sys.executable, os.path.abspath(__file__), "--artifacts", arguments.artifacts,
                 "--only", arguments.only, *arguments.programs]
        # dbus-run-session ends the bus, and with it the accessibility bus it started, when the
        # scenarios end.
        log_path = os.path.join(arguments.artifacts, "dbus.log")
        with open(log_path, "wb") as log:
            completed = subprocess.run(["dbus-run-session", "--", *inner], env=env, stderr=log)
    if completed.returncode != 0:
        print("the session's last messages:", *read_lines(log_path)[-8:], sep="\n  ")
    return completed.returncode


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
