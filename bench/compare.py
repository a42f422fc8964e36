#!/usr/bin/env python3
"""Runs two commands in turn, A B A B ..., and prints the median CPU time
(user + system, from the kernel's accounting of each finished process) and
wall time of each, and the median of the ratios A/B taken pair by pair, so
that a drift in the machine's speed hits both sides of each pair. Peak memory
comes from one more run of each under /usr/bin/time (a process started from
Python would count the interpreter's own memory until it execs).

    bench/compare.py [--runs N] [--warmup N] [--stdout FILE] -- A ... -- B ...

--stdout sends each command's standard output to FILE (default: /dev/null).
Exits 0; the figures are for people to read, not a verdict.
"""
import argparse
import os
import tempfile
import statistics
import subprocess
import sys
import time


def run_once(argv, stdout_path):
    with open(stdout_path, "wb") as out:
        start = time.perf_counter()
        process = subprocess.Popen(argv, stdout=out, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(process.pid, 0)
        wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"failed: {' '.join(argv)} (exit {os.waitstatus_to_exitcode(status)})")
    return {"cpu": usage.ru_utime + usage.ru_stime, "wall": wall}


def peak_mb(argv, stdout_path):
    """Peak resident memory of one run, from GNU time; None without it."""
    if not os.path.exists("/usr/bin/time"):
        return None
    with tempfile.NamedTemporaryFile() as report, open(stdout_path, "wb") as out:
        subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report.name, *argv], stdout=out,
                       stderr=subprocess.DEVNULL, check=True)
        return int(open(report.name).read().split()[-1]) / 1024


def main():
    args = sys.argv[1:]
    if args.count("--") != 2:
        sys.exit(__doc__)
    first = args.index("--")
    second = args.index("--", first + 1)
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--warmup", type=int, default=2)
    parser.add_argument("--stdout", default=os.devnull)
    options = parser.parse_args(args[:first])
    a, b = args[first + 1:second], args[second + 1:]

    for _ in range(options.warmup):
        run_once(a, options.stdout)
        run_once(b, options.stdout)
    samples = {"A": [], "B": []}
    for _ in range(options.runs):
        samples["A"].append(run_once(a, options.stdout))
        samples["B"].append(run_once(b, options.stdout))

    def median(side, key):
        return statistics.median(s[key] for s in samples[side])

    print(f"A: {' '.join(a)}\nB: {' '.join(b)}\nruns: {options.runs} each, alternating")
    for side, argv in (("A", a), ("B", b)):
        peak = peak_mb(argv, options.stdout)
        memory = f", peak {peak:.1f} MB" if peak is not None else ""
        print(f"{side}: cpu {median(side, 'cpu') * 1000:.1f} ms, wall {median(side, 'wall') * 1000:.1f} ms "
              f"(medians){memory}")
    for key in ("cpu", "wall"):
        ratios = [x[key] / y[key] for x, y in zip(samples["A"], samples["B"]) if y[key] > 0]
        print(f"A/B {key}: median {statistics.median(ratios):.3f} "
              f"(min {min(ratios):.3f}, max {max(ratios):.3f})")


if __name__ == "__main__":
    main()
