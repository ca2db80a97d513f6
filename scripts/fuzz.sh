#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer (in build-fuzz/, installing clang when missing)
# and runs each of them for SECONDS (default 30) on a seed corpus made from the
# project's own scripts and fixtures, with the script language's words as
# dictionary. A crash, a sanitizer report, a leak or an input that takes more
# than 10 seconds (FUZZ_TIMEOUT) fails the run; the input is left in build-fuzz/findings/
# (turn it into an ordinary regression test). The corpus grows in
# build-fuzz/corpus/ from run to run.
#
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]   (targets: fuzz/*_fuzzer.cpp without "_fuzzer.cpp")
# FUZZ_JOBS=N runs N targets at a time, FUZZ_NICE=1 at the lowest priority,
# FUZZ_TIMEOUT=S makes an input that runs S seconds a hang (default 10).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-30}"
shift || true
build="$here/build-fuzz"

bash "$here/scripts/install-deps.sh"
bash "$here/scripts/install-deps.sh" clang libclang-rt-dev  # clang and its libFuzzer runtime, for fuzzing only

launcher=()
if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
CXX=clang++ CC=clang cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHYD_FUZZ=ON \
  -DHYD_BUILD_TESTS=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzzers

# Seeds: the project's scripts whole, and each statement of them on its own.
corpus="$build/corpus"
seeds="$build/seeds"
rm -rf "$seeds"
mkdir -p "$seeds/scripts" "$seeds/statements" "$seeds/records" "$seeds/masks" "$build/findings"
rm -f "$build"/findings/*.result
n=0
for file in "$here"/export/preparation.sql "$here"/tests/fixtures/scripts/* "$here"/tests/fixtures/html/*.sql \
            "$here"/tests/fixtures/export/hyd.sql; do
  [ -f "$file" ] || continue
  n=$((n + 1))
  cp "$file" "$seeds/scripts/$n"
  awk -v dir="$seeds/statements" -v n="$n" '
    /^\*/ { k++; next }
    { print > (dir "/" n "-" k + 0) }' "$file"
done
cp "$here"/tests/fixtures/export/*.txt "$seeds/records/"
printf '!99.99.0000;1;_\n1.10.2014' >"$seeds/masks/date"
printf '>LL<;0;_\nAbc' >"$seeds/masks/letters"
printf '999999;1; \n12345' >"$seeds/masks/number"
# Paradox tables: the target makes them with the tests' table builder.
HYD_FUZZ_SEEDS="$seeds/paradox" "$build/fuzz/paradox_fuzzer" >/dev/null 2>&1

seeds_of() {
  case "$1" in
    sqldialect) echo "$seeds/statements" ;;
    exportrecords | sha256) echo "$seeds/records" ;;
    editmask) echo "$seeds/masks" ;;
    paradox) echo "$seeds/paradox" ;;
    *) echo "$seeds/scripts $seeds/statements" ;;
  esac
}

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in "$here"/fuzz/*_fuzzer.cpp; do
    name="$(basename "$source" .cpp)"
    targets+=("${name%_fuzzer}")
  done
fi

# One target: its figures (or its failure) as one line in $build/findings/TARGET.result.
run_target() {
  local target="$1" log="$build/findings/$1.log" result="$build/findings/$1.result"
  local dict=(-dict="$here/fuzz/script.dict")
  if [ "$target" = paradox ]; then dict=(); fi
  mkdir -p "$corpus/$target"
  # shellcheck disable=SC2046
  if $nice "$build/fuzz/${target}_fuzzer" -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=2560 \
       "${dict[@]}" -artifact_prefix="$build/findings/$target-" -print_final_stats=1 \
       "$corpus/$target" $(seeds_of "$target") >"$log" 2>&1; then
    local runs rate
    runs="$(awk '/stat::number_of_executed_units/ { print $2 }' "$log")"
    rate="$(awk '/stat::average_exec_per_sec/ { print $2 }' "$log")"
    echo "ok ${runs:-0} $target: ${runs:-?} inputs in ${seconds} s (${rate:-?}/s), no failure" >"$result"
  else
    {
      echo "failed 0 $target: FAILED, see $log and build-fuzz/findings/$target-*"
      grep -E "ERROR|SUMMARY|runtime error|Test unit written" "$log" | head -5 || true
    } >"$result"
  fi
}

# FUZZ_JOBS targets run at a time (default 1: each libFuzzer process takes a core);
# FUZZ_NICE=1 runs them at the lowest priority. An input that runs longer than
# FUZZ_TIMEOUT seconds (default 10; wall-clock time, so give more on a busy
# machine) is a hang.
jobs="${FUZZ_JOBS:-1}"
timeout="${FUZZ_TIMEOUT:-10}"
nice=""
if [ "${FUZZ_NICE:-0}" = 1 ]; then nice="nice -n 19"; fi
running=0
for target in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  run_target "$target" &
  running=$((running + 1))
done
wait || true

failures=0
total=0
for target in "${targets[@]}"; do
  result="$build/findings/$target.result"
  read -r status runs _ <"$result"
  tail -n +1 "$result" | sed '1s/^[a-z]* [0-9]* //'
  if [ "$status" = ok ]; then total=$((total + runs)); else failures=$((failures + 1)); fi
done
echo "$total inputs over ${#targets[@]} targets"
echo "fuzz: $((${#targets[@]} - failures)) passed, $failures failed"
if [ "$failures" -ne 0 ]; then exit 1; fi
