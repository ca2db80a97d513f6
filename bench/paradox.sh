#!/usr/bin/env bash
# Benchmark: reading a billing folder of Paradox tables into a Paradox alias's
# cache, against the floor of the sqlite3 shell's ".import" of the same rows as
# CSV into the same table definitions, in one run on the same machine.
#
#   bash bench/paradox.sh [INVOICES] [PROGRAM]     (default 100000, build/hyd_to_ledgra)
#
# It writes demo billing data of INVOICES invoices, turns it into Paradox
# tables (scripts/sqlite-to-paradox.py with shared/paradox/pxwrite.py), then
# times, REPS times each in turn (default 5): the program filling an empty
# cache (run-script counting the rows of every table of the alias, which reads
# each table once), and the sqlite3 shell importing the CSV files. It prints
# the medians of wall and CPU time, their ratios, and the peak memory of both,
# with the folder's size: the program's memory follows one table's rows, not
# the folder. Then it times the export of the newest period on a warm cache
# (nothing changed since the cache was filled: every table is only checked
# against its files), as a ratio to the same shell import, so that runs on
# different days compare. Not part of the test suite: the machine is shared
# and noisy.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
invoices="${1:-100000}"
program="${2:-$here/build/hyd_to_ledgra}"
reps="${REPS:-5}"

bash "$here/bench/install-tools.sh"
if [ ! -x "$program" ]; then
  bash "$here/scripts/build.sh" "$here/build"
  program="$here/build/hyd_to_ledgra"
fi

work="$(mktemp -d /tmp/hyd-bench-paradox-XXXXXX)"
trap 'rm -rf "$work"' EXIT
# The program's settings live in a sandboxed home, so the user's stay untouched.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
unset HYD_TO_LEDGRA_ALIASES

printf '[HYD]\npath=sqlite/HYD.db\n[HYD-TEMP]\npath=sqlite/HYD-TEMP.db\n' >"$work/sqlite.ini"
mkdir -p "$work/sqlite"
"$program" demo-data --invoices "$invoices" --aliases "$work/sqlite.ini" >/dev/null
python3 "$here/scripts/sqlite-to-paradox.py" "$work/sqlite/HYD.db" "$work/folder" --code-page 1250 >/dev/null
printf '[HYD]\nparadox=folder\n[HYD-TEMP]\npath=HYD-TEMP.db\n' >"$work/paradox.ini"

tables=$(cd "$work/folder" && ls *.DB | sed 's/\.DB$//')
script="$work/count.sql"
: >"$script"
for t in $tables; do printf 'SELECT count(*) FROM %s\n*\n' "$t" >>"$script"; done

# The CSV side: the same rows (as the cache stores them) and the same table definitions.
XDG_CACHE_HOME="$work/cache-probe" "$program" run-script "$script" --aliases "$work/paradox.ini" --database HYD >/dev/null
cache=$(ls "$work"/cache-probe/hyd_to_ledgra/paradox/*.db)
mkdir -p "$work/csv"
{
  for t in $tables; do
    sqlite3 "$cache" ".schema \"$t\"" | grep -v '^CREATE INDEX'
  done
} >"$work/schema.sql"
imports="$work/import.sql"
: >"$imports"
for t in $tables; do
  sqlite3 -csv "$cache" "SELECT * FROM \"$t\"" >"$work/csv/$t.csv"
  printf '.import --csv %s %s\n' "$work/csv/$t.csv" "$t" >>"$imports"
done
rows=$(for t in $tables; do sqlite3 "$cache" "SELECT count(*) FROM \"$t\""; done | awk '{ s += $1 } END { print s }')

measure() {  # prints "wall cpu maxrss_kb"
  /usr/bin/time -f '%e %U %S %M' -o "$work/time.txt" "$@" >/dev/null
  awk '{ printf "%s %.2f %s\n", $1, $2 + $3, $4 }' "$work/time.txt"
}
run_program() {
  rm -rf "$work/cache"
  XDG_CACHE_HOME="$work/cache" measure "$program" run-script "$script" --aliases "$work/paradox.ini" --database HYD
}
run_export() {
  rm -f "$work/export.csv"
  XDG_CACHE_HOME="$work/warm" measure "$program" export --aliases "$work/paradox.ini" --out "$work/export.csv" --no-date-suffix
}
run_shell() {
  rm -f "$work/shell.db"
  sqlite3 "$work/shell.db" <"$work/schema.sql"
  measure sqlite3 "$work/shell.db" ".read $imports"
}

: >"$work/program.txt"
: >"$work/shell.txt"
for _ in $(seq "$reps"); do
  run_program >>"$work/program.txt"
  run_shell >>"$work/shell.txt"
done
# The warm cache: filled once, then every export finds the tables unchanged.
XDG_CACHE_HOME="$work/warm" "$program" export --aliases "$work/paradox.ini" --out "$work/export.csv" --no-date-suffix >/dev/null
: >"$work/export.txt"
for _ in $(seq "$reps"); do run_export >>"$work/export.txt"; done
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
pw=$(cut -d' ' -f1 "$work/program.txt" | median)
pc=$(cut -d' ' -f2 "$work/program.txt" | median)
pm=$(cut -d' ' -f3 "$work/program.txt" | median)
sw=$(cut -d' ' -f1 "$work/shell.txt" | median)
sc=$(cut -d' ' -f2 "$work/shell.txt" | median)
sm=$(cut -d' ' -f3 "$work/shell.txt" | median)
ew=$(cut -d' ' -f1 "$work/export.txt" | median)
ec=$(cut -d' ' -f2 "$work/export.txt" | median)
em=$(cut -d' ' -f3 "$work/export.txt" | median)
folder_kb=$(du -sk "$work/folder" | cut -f1)
largest_kb=$(ls -s --block-size=1K "$work"/folder/*.DB | sort -n | tail -1 | awk '{ print $1 }')

echo "Paradox folder: $invoices invoices, $(echo "$tables" | wc -w) tables, $rows rows, ${folder_kb} KiB (largest table ${largest_kb} KiB)"
echo "medians of $reps runs          wall s   CPU s   peak MiB"
awk -v pw="$pw" -v pc="$pc" -v pm="$pm" -v sw="$sw" -v sc="$sc" -v sm="$sm" -v ew="$ew" -v ec="$ec" -v em="$em" 'BEGIN {
  printf "program, into an empty cache   %6.2f  %6.2f  %8.1f\n", pw, pc, pm / 1024
  printf "sqlite3 shell, .import of CSV  %6.2f  %6.2f  %8.1f\n", sw, sc, sm / 1024
  printf "ratio program / shell          %6.2f  %6.2f   (goal: at most 1.5)\n", pw / sw, pc / sc
  printf "export, warm cache             %6.2f  %6.2f  %8.1f\n", ew, ec, em / 1024
  printf "ratio warm export / shell      %6.2f  %6.2f\n", ew / sw, ec / sc
}'

