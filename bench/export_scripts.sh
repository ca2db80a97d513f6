#!/usr/bin/env bash
# The export and the script engine against SQLite itself.
#
# For each size, the program runs on fresh demo data and the sqlite3 shell
# replays the very statements the program sent (written by --trace) on a fresh
# copy of the same data; both are timed side by side, REPS times, and the
# medians compared:
#   export       demo data of 10,000 and 100,000 invoices, the invoices not
#                handed over yet (in demo data the newest period)
#   run-script   generated scripts of 10,000 and 50,000 lines: plain INSERT
#                statements, the same with a CONST and an option line per
#                statement, and the plain one with one VODOMER column
# The export is also timed against a fixed floor, in the same rounds: the
# team's shared/bench/floor_notsent.sql.in (found beside this repository or
# one of its parents; FLOOR names another), the same work done set-based by
# the sqlite3 shell: the preparation statements, the final result, the
# customers of the exported invoices and their advance rows, written to files.
# Replaying the program's statements grows with the program's look-ups; the
# floor does not move. It prints the program/shell and program/floor ratios of
# wall and CPU time, how far each command's runs lay apart, the program's peak
# memory against the export file's size, and the growth from the small to the
# large size. The export files and problem lines are compared with the ones
# the program wrote before (bench/expected/), so a faster export is also the
# same export.
#
# Usage: bench/export_scripts.sh [PROGRAM]
#   PROGRAM   a built hyd_to_ledgra (default: build/hyd_to_ledgra, built when missing)
# Environment (an empty list leaves that part out): REPS (default 5), EXPORT_SIZES (default "10000 100000"),
#   SCRIPT_SIZES (default "10000 50000"), SCRIPT_KINDS (default "plain const vodomer"),
#   FLOOR (the floor's script; without one found the floor is left out), KEEP=1 keeps the work folder.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
program="${1:-$here/build/hyd_to_ledgra}"
reps="${REPS:-5}"
export_sizes="${EXPORT_SIZES-10000 100000}"
script_sizes="${SCRIPT_SIZES-10000 50000}"
script_kinds="${SCRIPT_KINDS-plain const vodomer}"

# The floor's script: FLOOR, else shared/bench beside this repository or one of its parents.
floor_in="${FLOOR:-}"
if [ -z "$floor_in" ]; then
  folder="$here"
  while :; do
    if [ -f "$folder/shared/bench/floor_notsent.sql.in" ]; then floor_in="$folder/shared/bench/floor_notsent.sql.in"; break; fi
    [ "$folder" = / ] && break
    folder="$(dirname "$folder")"
  done
fi
if [ -n "$floor_in" ] && [ ! -f "$floor_in" ]; then echo "The floor's script $floor_in does not exist" >&2; exit 2; fi

bash "$here/bench/install-tools.sh"
if [ ! -x "$program" ]; then
  bash "$here/scripts/build.sh" "$here/build"
  program="$here/build/hyd_to_ledgra"
fi

work="$(mktemp -d /tmp/hyd-bench-XXXXXX)"
if [ "${KEEP:-0}" != 1 ]; then trap 'rm -rf "$work"' EXIT; else echo "Work folder: $work"; fi
# The program's settings live in a sandboxed home, so the user's stay untouched.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
unset HYD_TO_LEDGRA_ALIASES

# Times one command reading INPUT (its output is dropped; a failing statement
# of a replayed trace fails there as it did in the program): prints
# "wall cpu peak_kib" (seconds, seconds, KiB).
timed() {
  local input="$1" out="$work/time.txt"
  shift
  /usr/bin/time -o "$out" -f "%e %U %S %M" "$@" <"$input" >/dev/null 2>>"$work/stderr.txt" || true
  tail -n 1 "$out" | awk '{ printf "%.3f %.3f %d\n", $1, $2 + $3, $4 }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
# How far the runs of one command lay apart: the slowest against the fastest, in percent.
spread() { sort -g | awk 'NR == 1 { lo = $1 } { hi = $1 } END { if (lo > 0) printf "%.0f%%\n", (hi / lo - 1) * 100; else print "-" }'; }

# A data folder: alias file, fresh databases from the pristine copies.
restore() {
  local dir="$1"
  cp "$dir/pristine/HYD.db" "$dir/HYD.db"
  cp "$dir/pristine/HYD-TEMP.db" "$dir/HYD-TEMP.db"
  rm -f "$dir"/*.db-journal "$dir"/*.db-wal "$dir"/*.db-shm
}

new_data() {
  local dir="$1" invoices="$2"
  mkdir -p "$dir/pristine"
  printf '[HYD]\npath=HYD.db\n[HYD-TEMP]\npath=HYD-TEMP.db\n' >"$dir/aliases.ini"
  "$program" demo-data --aliases "$dir/aliases.ini" --invoices "$invoices" --force >/dev/null
  cp "$dir/HYD.db" "$dir/HYD-TEMP.db" "$dir/pristine/"
}

# The floor's script for the data in $1, with its two markers filled in (the
# billing database, and where the rows go); the shell runs it on the scratch
# database, a fresh copy as every run gets one. Sets floor_sql.
floor_sql=""
floor_script() {
  local dir="$1"
  floor_sql="$dir/floor.sql"
  sed -e "s|@HYD@|$dir/HYD.db|g" -e "s|@OUT@|$dir/floor.out|g" "$floor_in" >"$floor_sql"
}

# Runs the program (command in "$@", its data in $dir), the shell on its trace
# and, when $floor_sql names a script, the shell on the floor, REPS times each, in turn;
# sets the medians p_wall p_cpu p_mem s_wall s_cpu f_wall f_cpu and the
# spread of each (max/min - 1, in percent) p_spread s_spread f_spread.
compare() {
  local dir="$1"
  shift
  restore "$dir"
  "$@" --trace "$dir/trace.sql" >"$dir/first.out" 2>"$dir/first.err"
  local -a pw=() pc=() pm=() sw=() sc=() fw=() fc=()
  local i wall cpu mem
  for ((i = 0; i < reps; i++)); do
    restore "$dir"
    read -r wall cpu mem < <(timed /dev/null "$@")
    pw+=("$wall") pc+=("$cpu") pm+=("$mem")
    restore "$dir"
    read -r wall cpu mem < <(timed "$dir/trace.sql" sqlite3 -batch -init /dev/null "")
    sw+=("$wall") sc+=("$cpu")
    if [ -n "$floor_sql" ]; then
      restore "$dir"
      read -r wall cpu mem < <(timed "$floor_sql" sqlite3 -batch -init /dev/null "$dir/HYD-TEMP.db")
      fw+=("$wall") fc+=("$cpu")
    fi
  done
  p_wall="$(printf '%s\n' "${pw[@]}" | median)"
  p_cpu="$(printf '%s\n' "${pc[@]}" | median)"
  p_mem="$(printf '%s\n' "${pm[@]}" | median)"
  s_wall="$(printf '%s\n' "${sw[@]}" | median)"
  s_cpu="$(printf '%s\n' "${sc[@]}" | median)"
  p_spread="$(printf '%s\n' "${pw[@]}" | spread)"
  s_spread="$(printf '%s\n' "${sw[@]}" | spread)"
  f_wall=- f_cpu=- f_spread=-
  if [ -n "$floor_sql" ]; then
    f_wall="$(printf '%s\n' "${fw[@]}" | median)"
    f_cpu="$(printf '%s\n' "${fc[@]}" | median)"
    f_spread="$(printf '%s\n' "${fw[@]}" | spread)"
  fi
}

failures=0
echo "hyd_to_ledgra benchmark: $reps runs each, medians; program $("$program" --version 2>/dev/null | head -1)"
echo

# ---- export ----------------------------------------------------------------------
echo "export of the invoices not handed over yet (shell: the program's statements replayed; floor: $(
  [ -n "$floor_in" ] && echo "$floor_in" || echo "none found, left out"))"
printf '%-9s %8s %8s %9s %8s %8s %8s %8s %9s %9s %9s %7s %7s %8s %14s\n' invoices records "file MB" "prog s" "shell s" \
  "floor s" "wall x" "floor x" "prog cpu" "shell cpu" "floor cpu" "cpu x" "floor x" "peak MB" "spread p/s/f"
declare -A e_wall e_cpu e_mem e_file
for n in $export_sizes; do
  dir="$work/export-$n"
  new_data "$dir" "$n"
  out="$dir/export.csv"
  if [ -n "$floor_in" ]; then floor_script "$dir"; fi
  compare "$dir" "$program" export --not-sent --aliases "$dir/aliases.ini" --out "$out" --no-date-suffix
  records=$(wc -l <"$out")
  bytes=$(stat -c %s "$out")
  e_wall[$n]=$p_wall e_cpu[$n]=$p_cpu e_mem[$n]=$p_mem e_file[$n]=$bytes
  printf '%-9s %8s %8.2f %9s %8s %8s %8s %8s %9s %9s %9s %7s %7s %8.1f %14s\n' "$n" "$records" "$(awk -v b="$bytes" 'BEGIN{print b/1e6}')" \
    "$p_wall" "$s_wall" "$f_wall" "$(ratio "$p_wall" "$s_wall")" "$(ratio "$p_wall" "$f_wall")" \
    "$p_cpu" "$s_cpu" "$f_cpu" "$(ratio "$p_cpu" "$s_cpu")" "$(ratio "$p_cpu" "$f_cpu")" \
    "$(awk -v k="$p_mem" 'BEGIN{print k/1024}')" "$p_spread/$s_spread/$f_spread"
  expected="$here/bench/expected/export-$n.sha256"
  if [ -f "$expected" ]; then
    actual="$(cat "$out" "$dir/first.err" | sha256sum | cut -d' ' -f1)"
    if [ "$actual" = "$(cut -d' ' -f1 "$expected")" ]; then
      echo "          export file and problem lines of $n invoices: the same bytes as before"
    else
      echo "          FAIL: export file or problem lines of $n invoices differ from bench/expected/export-$n.sha256"
      failures=$((failures + 1))
    fi
  fi
done
floor_sql=""
set -- $export_sizes
if [ $# -ge 2 ]; then
  small=$1 large=${!#}
  echo "growth $small -> $large invoices: time x$(ratio "${e_wall[$large]}" "${e_wall[$small]}")," \
    "cpu x$(ratio "${e_cpu[$large]}" "${e_cpu[$small]}"); peak memory +$(awk -v a="${e_mem[$large]}" -v b="${e_mem[$small]}" 'BEGIN{printf "%.1f", (a-b)/1024}') MB" \
    "for +$(awk -v a="${e_file[$large]}" -v b="${e_file[$small]}" 'BEGIN{printf "%.1f", (a-b)/1e6}') MB of file" \
    "(x$(awk -v a="${e_mem[$large]}" -v b="${e_mem[$small]}" -v c="${e_file[$large]}" -v d="${e_file[$small]}" 'BEGIN{ if (c > d) printf "%.2f", (a-b)*1024/(c-d); else print "-" }') the file's growth)"
fi
echo

# ---- run-script --------------------------------------------------------------------
# plain: "*" and one INSERT per statement; const: a CONST line and an option
# line before each INSERT, which takes its name from the constant; vodomer:
# plain, with a VODOMER column in the table (the water-meter pass runs before
# every statement).
make_script() {
  local kind="$1" lines="$2" file="$3"
  awk -v kind="$kind" -v lines="$lines" 'BEGIN {
    column = (kind == "vodomer") ? ", VODOMER INTEGER" : ""
    print "DATABASE:HYD-TEMP"
    print "*"
    print "DROP TABLE BENCH"
    print "*"
    print "CREATE TABLE BENCH (ID INTEGER, NAZEV CHAR(40), CASTKA MONEY" column ")"
    n = 5
    for (i = 1; n < lines; i++) {
      print "*"
      n++
      if (kind == "const") {
        print "CONST:NAZEV" i "=Polozka " i
        print "REQUESTLIVE:OFF"
        print "INSERT INTO BENCH (ID, NAZEV, CASTKA) VALUES (" i ", \x27<NAZEV" i ">\x27, " i ".5)"
        n += 3
      } else {
        print "INSERT INTO BENCH (ID, NAZEV, CASTKA) VALUES (" i ", \x27Polozka " i "\x27, " i ".5)"
        n++
      }
    }
  }' >"$file"
}

echo "run-script"
printf '%-8s %7s %9s %8s %8s %9s %9s %9s %9s\n' kind lines "prog s" "shell s" "wall x" "prog cpu" "shell cpu" "cpu x" "peak MB"
dir="$work/scripts"
new_data "$dir" 100
declare -A s_time
for kind in $script_kinds; do
  for lines in $script_sizes; do
    script="$dir/$kind-$lines.sql"
    make_script "$kind" "$lines" "$script"
    compare "$dir" "$program" run-script "$script" --aliases "$dir/aliases.ini"
    s_time[$kind-$lines]=$p_wall
    printf '%-8s %7s %9s %8s %8s %9s %9s %9s %9.1f\n' "$kind" "$lines" "$p_wall" "$s_wall" "$(ratio "$p_wall" "$s_wall")" \
      "$p_cpu" "$s_cpu" "$(ratio "$p_cpu" "$s_cpu")" "$(awk -v k="$p_mem" 'BEGIN{print k/1024}')"
  done
done
set -- $script_sizes
if [ $# -ge 2 ]; then
  small=$1 large=${!#}
  for kind in $script_kinds; do
    echo "growth $small -> $large lines, $kind: x$(ratio "${s_time[$kind-$large]}" "${s_time[$kind-$small]}")"
  done
  if [[ " $script_kinds " == *" vodomer "* && " $script_kinds " == *" plain "* ]]; then
    echo "vodomer against plain at $large lines: x$(ratio "${s_time[vodomer-$large]}" "${s_time[plain-$large]}")"
  fi
fi

if [ "$failures" -ne 0 ]; then exit 1; fi
