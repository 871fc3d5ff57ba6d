#!/usr/bin/env python3
"""Start-up and memory of the program against a bare Qt window, both measured in
one run, alternating, in one X server; then the timings of single handlers.

Usage: bench/run-bench.py BUILD_DIR [STARTS]   (a Release build is meant)
"""

import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from desktop import Desktop  # noqa: E402


def start_once(program, env):
    started = time.monotonic_ns()
    process = subprocess.Popen([program], env=env, stdout=subprocess.PIPE, text=True)
    output = process.stdout.read()
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    painted = next(int(line.split()[1]) for line in output.splitlines() if line.startswith("first-paint-ns"))
    return (painted - started) / 1e6, usage.ru_maxrss / 1024  # ms, MiB


def summary(values, unit):
    quartiles = statistics.quantiles(values, n=4)
    return (f"median {statistics.median(values):.1f} {unit}, "
            f"IQR {quartiles[0]:.1f}-{quartiles[2]:.1f}, range {min(values):.1f}-{max(values):.1f}")


def main():
    build = sys.argv[1]
    starts = int(sys.argv[2]) if len(sys.argv) > 2 else 25
    programs = {
        "Form1": os.path.join(build, "bench", "bench-startup-form1"),
        "bare window": os.path.join(build, "bench", "bench-startup-bare"),
    }
    results = {name: ([], []) for name in programs}
    with Desktop() as desktop:
        for name, program in programs.items():  # warm the file cache
            start_once(program, desktop.env)
        for _ in range(starts):
            for name, program in programs.items():
                milliseconds, mebibytes = start_once(program, desktop.env)
                results[name][0].append(milliseconds)
                results[name][1].append(mebibytes)

    print(f"{starts} starts each, alternating, under Xvfb")
    for name, (times, memory) in results.items():
        print(f"{name:12} start to first paint: {summary(times, 'ms')}; peak RSS: {summary(memory, 'MiB')}")
    form, bare = (statistics.median(results[n][0]) for n in programs)
    form_memory, bare_memory = (statistics.median(results[n][1]) for n in programs)
    print(f"start-up ratio {form / bare:.3f} (aim <= 1.10); memory difference "
          f"{form_memory - bare_memory:.1f} MiB (aim <= 8)")

    for tool in ("bench-check-timing", "bench-handover-timing"):
        print(subprocess.run([os.path.join(build, "bench", tool)], capture_output=True, text=True,
                             check=True).stdout.strip())


if __name__ == "__main__":
    main()
