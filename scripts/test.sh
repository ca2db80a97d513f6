#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer + UndefinedBehaviorSanitizer
# and runs the whole test suite through CTest (its summary closes the output).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/install-deps.sh"
build_dir="$here/build-sanitize"
bash "$here/scripts/build.sh" "$build_dir" -DHYD_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
cd "$build_dir"
ctest --output-on-failure -j"$(nproc)"
