#!/usr/bin/env bash
# Installs the tools the benchmarks need and the program does not, when they
# are missing: the sqlite3 shell (the yardstick), GNU time, python3 (writes
# Paradox tables for bench/paradox.sh).
set -euo pipefail
bash "$(dirname "$0")/../scripts/install-deps.sh" sqlite3 time python3
