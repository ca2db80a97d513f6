#!/usr/bin/env python3
"""Runs a command (its output goes where this script's goes) and writes
"wall cpu peak_kib" to OUT: wall and CPU (user + system) seconds to the
microsecond, where GNU time gives hundredths, which is too coarse for the
small exports. Usage: timed.py OUT COMMAND [ARG...]"""
import resource
import subprocess
import sys
import time

def children_cpu():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


out, command = sys.argv[1], sys.argv[2:]
# What this interpreter's own start-up left among its children's times is not the command's.
before = children_cpu()
start = time.perf_counter()
subprocess.call(command)
wall = time.perf_counter() - start
cpu = children_cpu() - before
with open(out, "w") as f:
    f.write(f"{wall:.6f} {cpu:.6f} {resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss}\n")
