#!/usr/bin/env bash
# Writes the demo site and checks it in a real browser: the demo billing data,
# then tests/fixtures/html/demo_site.sql through `run-script` (one page per
# municipality of the demo customers, the level's file list page, the home
# page's directory list). Every page is loaded in headless Chromium starting
# from the home page; every link between the pages must lead to a page that
# loads, every picture a page refers to must exist. A screenshot of a
# municipality's page and of the home page is left in the output folder.
#
# Usage: scripts/check-site.sh [PROGRAM] [OUTPUT_DIR]
#   PROGRAM     the built hyd_to_ledgra (default: build/hyd_to_ledgra, built when missing)
#   OUTPUT_DIR  where the site and the screenshots go (default: a new temporary folder)
# Installs Debian's chromium when it is missing (a test-only dependency).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
program="${1:-$here/build/hyd_to_ledgra}"
out="${2:-$(mktemp -d /tmp/hyd-site-XXXXXX)}"

bash "$here/scripts/install-deps.sh" chromium fonts-dejavu-core  # for this check only
if [ ! -x "$program" ]; then
  bash "$here/scripts/build.sh" "$here/build" -DHYD_BUILD_TESTS=OFF
  program="$here/build/hyd_to_ledgra"
fi

mkdir -p "$out/site" "$out/data"
out="$(cd "$out" && pwd)"
site="$out/site"
profile="$(mktemp -d /tmp/hyd-chromium-XXXXXX)"
trap 'rm -rf "$profile"' EXIT
cat >"$out/data/aliases.ini" <<EOF
[HYD]
path=$out/data/HYD.db
[HYD-TEMP]
path=$out/data/HYD-TEMP.db
EOF

# The program keeps its settings in a sandboxed home so the check leaves the user's alone.
export HOME="$out/home" XDG_CONFIG_HOME="$out/home/.config" XDG_DATA_HOME="$out/home/.local/share"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"

"$program" demo-data --aliases "$out/data/aliases.ini" --invoices 300 --force >/dev/null
(cd "$site" && "$program" run-script "$here/tests/fixtures/html/demo_site.sql" --aliases "$out/data/aliases.ini")

browser() {
  timeout 120 chromium --headless --no-sandbox --disable-gpu --disable-background-networking --no-first-run \
    --user-data-dir="$profile" --allow-file-access-from-files "$@" 2>/dev/null
}

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The attribute values of one kind in a DOM text, one per line.
values_of() { grep -o "$1=\"[^\"]*\"" | sed -e "s/^$1=\"//" -e 's/"$//' || true; }

# Breadth-first over the pages reachable from the home page.
declare -A seen=()
queue=("$site/INDEX.HTML")
pages=0
while [ ${#queue[@]} -gt 0 ]; do
  page="${queue[0]}"
  queue=("${queue[@]:1}")
  [ -n "${seen[$page]:-}" ] && continue
  seen[$page]=1
  if [ ! -f "$page" ]; then
    fail "missing page ${page#$site/}"
    continue
  fi
  dom="$(browser --dump-dom "file://$page")"
  if ! grep -q 'name="HTMLALIAS"' <<<"$dom"; then
    fail "Chromium did not load ${page#$site/}"
    continue
  fi
  pages=$((pages + 1))
  dir="$(dirname "$page")"
  while IFS= read -r target; do
    case "$target" in "" | http:* | https:* | javascript:* | mailto:*) continue ;; esac
    resolved="$(realpath -m "$dir/${target%%#*}")"
    queue+=("$resolved")
  done < <(values_of href <<<"$dom")
  while IFS= read -r picture; do
    [ -z "$picture" ] && continue
    [ -f "$(realpath -m "$dir/$picture")" ] || fail "${page#$site/}: missing picture $picture"
  done < <( (values_of src <<<"$dom"; values_of background <<<"$dom") | sort -u)
done

# The generation log links the pages written.
log_dom="$(browser --dump-dom "file://$site/logs/Generated.html")"
while IFS= read -r target; do
  [ -f "$(realpath -m "$site/logs/$target")" ] || fail "logs/Generated.html: missing page $target"
done < <(values_of href <<<"$log_dom")

first_town="$(ls "$site/obce" | grep -v INDEX | sort | head -1)"
browser --window-size=1000,560 --screenshot="$out/municipality.png" "file://$site/obce/$first_town" >/dev/null
browser --window-size=1000,560 --screenshot="$out/home.png" "file://$site/INDEX.HTML" >/dev/null
browser --window-size=1000,560 --screenshot="$out/level.png" "file://$site/obce/INDEX.HTML" >/dev/null
for shot in municipality home level; do [ -s "$out/$shot.png" ] || fail "no screenshot $shot.png"; done

echo "Site: $site"
echo "Screenshots: $out/home.png $out/level.png $out/municipality.png"
echo "$pages pages loaded in Chromium, $failures failures"
if [ "$failures" -ne 0 ]; then exit 1; fi
echo "Site check passed"
