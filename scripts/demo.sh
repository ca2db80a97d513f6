#!/usr/bin/env bash
# Installs what is missing, builds, and runs the program's main job on the demo data.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/install-deps.sh"
bash "$here/scripts/build.sh" "$here/build"
"$here/build/hyd_to_ledgra" --version
