#!/usr/bin/env bash
# Installs what is missing, builds the program, and runs its main job on the demo
# data: creates the demo billing database when there is none yet, then exports
# the newest period for the accounting system and prints where the file went.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/install-deps.sh"
# Only the program: the test suite is scripts/test.sh's, in build-sanitize/.
bash "$here/scripts/build.sh" "$here/build" -DHYD_BUILD_TESTS=OFF
program="$here/build/hyd_to_ledgra"
"$program" --version

# Without an alias file the billing data are HYD.db in the per-user data folder;
# with one (HYD_TO_LEDGRA_ALIASES or aliases.ini beside the program) its data are used as they are.
billing="${XDG_DATA_HOME:-$HOME/.local/share}/hyd_to_ledgra/HYD.db"
if [[ -z "${HYD_TO_LEDGRA_ALIASES:-}" && ! -f "$here/build/aliases.ini" && ! -f "$billing" ]]; then
  "$program" demo-data
fi

# The newest period, to the stored export path ("C:\export.csv", the home folder
# here, with the date and time added unless switched off in the window).
"$program" export
