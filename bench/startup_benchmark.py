#!/usr/bin/env python3
"""The start-up's CPU time beside a plain ncursesw program's, in one run.

Both programs run, turn about, in an 80 x 25 pane of a private tmux server:
kinreach_screen_reference (bench/screen_reference.cpp) paints its coloured
screen and is given a key; kinreach starts in a copy of the sample database's
folder, shows its title and the database-location menu, is given Enter, then
4 at the starting-individual menu, and ends. Each program's CPU time (user
and system) is read from the rusage of the finished process; the medians of
the runs and their ratio are printed.

usage: bench/startup_benchmark.py [BUILD_FOLDER] [--runs N]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

# Started in the pane: runs the program as a child and writes its CPU time,
# in seconds, to a file once it has ended.
RUNNER = r"""
import os, sys
out, program = sys.argv[1], sys.argv[2:]
pid = os.fork()
if pid == 0:
    os.execv(program[0], program)
_, status, usage = os.wait4(pid, 0)
with open(out + ".part", "w") as f:
    f.write("%d %.9f\n" % (status, usage.ru_utime + usage.ru_stime))
os.rename(out + ".part", out)
"""

POLL_SECONDS = 0.005
TIMEOUT_SECONDS = 10


class Pane:
    def __init__(self, work):
        self.socket = "kinreach-startup-%d" % os.getpid()
        self.work = work
        self.tmux("start-server", ";", "set-option", "-g", "default-terminal", "tmux-256color", ";",
                  "new-session", "-d", "-s", "bench", "-x", "80", "-y", "25", "sleep 100000", ";",
                  "set-option", "-g", "remain-on-exit", "on")

    def tmux(self, *words):
        return subprocess.run(["tmux", "-L", self.socket, "-f", "/dev/null", *words], check=True,
                              stdout=subprocess.PIPE, text=True).stdout

    def close(self):
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], stderr=subprocess.DEVNULL)

    def start(self, folder, out, program):
        command = "cd '%s' && TERM=tmux-256color LANG=C.UTF-8 exec python3 '%s' '%s' %s" % (
            folder, os.path.join(self.work, "runner.py"), out, " ".join("'%s'" % word for word in program))
        self.tmux("respawn-pane", "-k", "-t", "bench", command)

    def wait_for(self, text):
        deadline = time.monotonic() + TIMEOUT_SECONDS
        while time.monotonic() < deadline:
            if text in self.tmux("capture-pane", "-p", "-t", "bench"):
                return
            time.sleep(POLL_SECONDS)
        sys.exit("'%s' did not appear in the pane; it shows:\n%s" % (text, self.tmux("capture-pane", "-p", "-t", "bench")))

    def keys(self, *keys):
        self.tmux("send-keys", "-t", "bench", *keys)


def wait_for_file(path):
    deadline = time.monotonic() + TIMEOUT_SECONDS
    while not os.path.exists(path):
        if time.monotonic() > deadline:
            sys.exit("the program did not end: no " + path)
        time.sleep(POLL_SECONDS)
    status, seconds = open(path).read().split()
    os.remove(path)
    if status != "0":
        sys.exit("the program ended with wait status " + status)
    return float(seconds)


def run_reference(pane, build, work):
    out = os.path.join(work, "reference.time")
    pane.start(work, out, [os.path.join(build, "kinreach_screen_reference")])
    pane.wait_for("ABCDEFGHIJ")
    pane.keys("q")
    return wait_for_file(out)


def run_program(pane, build, work, folder):
    out = os.path.join(work, "kinreach.time")
    pane.start(folder, out, [os.path.join(build, "kinreach")])
    pane.wait_for("Where is the PAF database located?")
    pane.keys("Enter")
    pane.wait_for("Identify Starting Individual")
    pane.keys("4")
    return wait_for_file(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default="build", help="the build folder (build)")
    parser.add_argument("--runs", type=int, default=7, help="runs of each program (7)")
    arguments = parser.parse_args()
    build = os.path.realpath(arguments.build)
    if shutil.which("tmux") is None:
        sys.exit("tmux is not installed")
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, "runner.py"), "w") as f:
            f.write(RUNNER)
        folder = os.path.join(work, "sample")
        shutil.copytree(os.path.join(build, "sample"), folder)
        pane = Pane(work)
        try:
            run_reference(pane, build, work)  # a first run of each, to warm the caches
            run_program(pane, build, work, folder)
            reference, program = [], []
            for _ in range(arguments.runs):
                reference.append(run_reference(pane, build, work))
                program.append(run_program(pane, build, work, folder))
        finally:
            pane.close()
    ms = lambda seconds: "%.2f" % (seconds * 1000)
    print("reference runs (ms):", " ".join(map(ms, reference)))
    print("kinreach runs (ms): ", " ".join(map(ms, program)))
    median_reference = statistics.median(reference)
    median_program = statistics.median(program)
    print("median CPU time: reference %s ms, kinreach %s ms, ratio %.2f" %
          (ms(median_reference), ms(median_program), median_program / median_reference))


if __name__ == "__main__":
    main()
