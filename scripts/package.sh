#!/usr/bin/env bash
# Builds the Debian package: installs what is missing, builds the program
# without the tests in build-package/ and runs CPack there. Prints the .deb's path.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/install-deps.sh"
build_dir="$here/build-package"
bash "$here/scripts/build.sh" "$build_dir" -DHYD_BUILD_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr
(cd "$build_dir" && cpack -G DEB >/dev/null)
ls "$build_dir"/*.deb
