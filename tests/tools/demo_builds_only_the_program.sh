#!/usr/bin/env bash
# Test: scripts/demo.sh builds only what it runs. The script runs in a copy of
# its folder whose installer and build script are stand-ins (the build script
# keeps the arguments it was given and leaves a program that does nothing);
# the project is then configured with those arguments, and the build they make
# must hold the program and none of the test programs.
# Usage: demo_builds_only_the_program.sh SOURCE_DIR
set -euo pipefail
source_dir="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/scripts"
cp "$source_dir/scripts/demo.sh" "$work/scripts/"
printf '#!/usr/bin/env bash\nexit 0\n' >"$work/scripts/install-deps.sh"
cat >"$work/scripts/build.sh" <<'STUB'
#!/usr/bin/env bash
root="$(cd "$(dirname "$0")/.." && pwd)"
shift
printf '%s\n' "$@" >"$root/build-arguments"
mkdir -p "$root/build"
printf '#!/bin/sh\nexit 0\n' >"$root/build/hyd_to_ledgra"
chmod +x "$root/build/hyd_to_ledgra"
STUB
HYD_TO_LEDGRA_ALIASES="$work/aliases.ini" bash "$work/scripts/demo.sh" >/dev/null

arguments=()
while IFS= read -r line; do [[ -n "$line" ]] && arguments+=("$line"); done <"$work/build-arguments"
cmake -S "$source_dir" -B "$work/configured" "${arguments[@]}" >/dev/null
targets="$(cmake --build "$work/configured" --target help)"
if ! grep -q '^\.\.\. hyd_to_ledgra$' <<<"$targets"; then
  echo "FAIL: the build of scripts/demo.sh (arguments: ${arguments[*]:-none}) has no hyd_to_ledgra"
  exit 1
fi
tests="$(grep -c '_test$' <<<"$targets" || true)"
if [[ "$tests" -ne 0 ]]; then
  echo "FAIL: the build of scripts/demo.sh (arguments: ${arguments[*]:-none}) holds $tests test programs it never runs"
  exit 1
fi
echo "scripts/demo.sh builds hyd_to_ledgra and no test program"
