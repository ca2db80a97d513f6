#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer (in build-fuzz/, installing clang when missing)
# and runs each of them for SECONDS (default 30) on a seed corpus made from the
# project's own scripts and fixtures, with the script language's words as
# dictionary. A crash, a sanitizer report, a leak or an input that takes more
# than 10 seconds fails the run; the input is left in build-fuzz/findings/
# (turn it into an ordinary regression test). The corpus grows in
# build-fuzz/corpus/ from run to run.
#
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]   (targets: fuzz/*_fuzzer.cpp without "_fuzzer.cpp")
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-30}"
shift || true
build="$here/build-fuzz"

bash "$here/scripts/install-deps.sh"
if ! command -v clang++ >/dev/null 2>&1 || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  echo "Installing clang and its libFuzzer runtime (needed for fuzzing only)"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends clang libclang-rt-dev >/dev/null
fi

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

seeds_of() {
  case "$1" in
    sqldialect) echo "$seeds/statements" ;;
    exportrecords) echo "$seeds/records" ;;
    editmask) echo "$seeds/masks" ;;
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

failures=0
total=0
for target in "${targets[@]}"; do
  mkdir -p "$corpus/$target"
  log="$build/findings/$target.log"
  # shellcheck disable=SC2046
  if "$build/fuzz/${target}_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 \
       -dict="$here/fuzz/script.dict" -artifact_prefix="$build/findings/$target-" -print_final_stats=1 \
       "$corpus/$target" $(seeds_of "$target") >"$log" 2>&1; then
    runs="$(awk '/stat::number_of_executed_units/ { print $2 }' "$log")"
    total=$((total + ${runs:-0}))
    echo "$target: ${runs:-?} inputs in ${seconds} s, no failure"
  else
    failures=$((failures + 1))
    echo "$target: FAILED, see $log and build-fuzz/findings/$target-*"
    grep -E "ERROR|SUMMARY|runtime error|Test unit written" "$log" | head -5 || true
  fi
done
echo "$total inputs over ${#targets[@]} targets"
echo "fuzz: $((${#targets[@]} - failures)) passed, $failures failed"
if [ "$failures" -ne 0 ]; then exit 1; fi
