#!/usr/bin/env bash
# What the control of an export costs: the export with its control totals,
# the billing side, the export journal and the PDF report, against the same
# export by a build without them (the yardstick), on the same fresh demo data
# in the same run.
#
# For each size the base program, the program with --no-report (control
# totals, billing side and journal) and the program as it is (the PDF report
# too, with the start of Qt GUI it needs) export the newest period REPS times
# each, in turn, every run on fresh copies of the databases and with an empty
# journal (the first export of a period); the medians of the wall and CPU
# times are compared with the base. The export files must be the same bytes:
# the control changes nothing in the file.
#
# Usage: bench/control.sh PROGRAM BASE_PROGRAM
#   PROGRAM        a built hyd_to_ledgra with the control
#   BASE_PROGRAM   a build without it, e.g. of the commit before it:
#                  git archive REV | tar -x -C /tmp/base && cmake -S /tmp/base -B /tmp/base/build
#                  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHYD_BUILD_TESTS=OFF && cmake --build /tmp/base/build
# Environment: REPS (default 7), EXPORT_SIZES (default "10000 100000"), KEEP=1 keeps the work folder.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
program="${1:?usage: bench/control.sh PROGRAM BASE_PROGRAM}"
base="${2:?usage: bench/control.sh PROGRAM BASE_PROGRAM}"
reps="${REPS:-7}"
sizes="${EXPORT_SIZES-10000 100000}"

bash "$here/bench/install-tools.sh"

work="$(mktemp -d /tmp/hyd-bench-control-XXXXXX)"
if [ "${KEEP:-0}" != 1 ]; then trap 'rm -rf "$work"' EXIT; else echo "Work folder: $work"; fi
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
unset HYD_TO_LEDGRA_ALIASES

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.4f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.3f", a / b; else print "-" }'; }

# One export on fresh databases and an empty journal: prints "wall cpu".
run() {
  local who="$1" dir="$2" out="$3"
  shift 3
  cp "$dir/pristine/HYD.db" "$dir/HYD.db"
  cp "$dir/pristine/HYD-TEMP.db" "$dir/HYD-TEMP.db"
  rm -f "$dir"/*.db-journal "$dir/journal.db" "$out" "$out.kontrola.pdf"
  python3 "$here/bench/timed.py" "$dir/time.txt" "$who" export --aliases "$dir/aliases.ini" --out "$out" \
    --no-date-suffix "$@" >/dev/null 2>>"$dir/stderr.txt" || true
  awk '{ printf "%.4f %.4f\n", $1, $2 }' "$dir/time.txt"
}

echo "cost of the control: $reps runs each, in turn, medians; x = against the base"
printf '%-9s %-22s %8s %8s %8s %8s\n' invoices program "wall s" "wall x" "cpu s" "cpu x"
failures=0
for n in $sizes; do
  dir="$work/export-$n"
  mkdir -p "$dir/pristine"
  printf '[HYD]\npath=HYD.db\n[HYD-TEMP]\npath=HYD-TEMP.db\n[JOURNAL]\npath=journal.db\n' >"$dir/aliases.ini"
  "$program" demo-data --aliases "$dir/aliases.ini" --invoices "$n" --force >/dev/null
  cp "$dir/HYD.db" "$dir/HYD-TEMP.db" "$dir/pristine/"
  bw=() bc=() nw=() nc=() cw=() cc=()
  for ((i = 0; i < reps; i++)); do
    read -r wall cpu < <(run "$base" "$dir" "$dir/base.csv")
    bw+=("$wall") bc+=("$cpu")
    read -r wall cpu < <(run "$program" "$dir" "$dir/totals.csv" --no-report)
    nw+=("$wall") nc+=("$cpu")
    read -r wall cpu < <(run "$program" "$dir" "$dir/control.csv")
    cw+=("$wall") cc+=("$cpu")
  done
  b_wall="$(printf '%s\n' "${bw[@]}" | median)" b_cpu="$(printf '%s\n' "${bc[@]}" | median)"
  n_wall="$(printf '%s\n' "${nw[@]}" | median)" n_cpu="$(printf '%s\n' "${nc[@]}" | median)"
  c_wall="$(printf '%s\n' "${cw[@]}" | median)" c_cpu="$(printf '%s\n' "${cc[@]}" | median)"
  printf '%-9s %-22s %8s %8s %8s %8s\n' "$n" "base" "$b_wall" "" "$b_cpu" ""
  printf '%-9s %-22s %8s %8s %8s %8s\n' "" "totals, journal" "$n_wall" "$(ratio "$n_wall" "$b_wall")" \
    "$n_cpu" "$(ratio "$n_cpu" "$b_cpu")"
  printf '%-9s %-22s %8s %8s %8s %8s\n' "" "totals, journal, PDF" "$c_wall" "$(ratio "$c_wall" "$b_wall")" \
    "$c_cpu" "$(ratio "$c_cpu" "$b_cpu")"
  for made in totals control; do
    if ! cmp -s "$dir/base.csv" "$dir/$made.csv"; then
      echo "          FAIL: the export files of $n invoices differ ($made.csv)"
      failures=$((failures + 1))
    fi
  done
  if [ ! -s "$dir/control.csv.kontrola.pdf" ]; then
    echo "          FAIL: no control report beside the export of $n invoices"
    failures=$((failures + 1))
  fi
done
exit "$failures"
