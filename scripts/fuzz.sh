#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a while.
#   scripts/fuzz.sh [seconds per target, default 30] [target names...]
# Seeds come from tests/fuzz/corpus/<target>/; inputs that once broke a reader
# are kept in tests/fuzz/regressions/<target>/ and replayed first.
# New findings land in build-fuzz/findings/. QUORV_FUZZ_SEED=N fixes
# libFuzzer's random seed; a kept input replays with
#   build-fuzz/tests/fuzz/<target> <file>
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
shift || true

bash scripts/install-deps.sh --tests
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DQUORV_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target fuzzers

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for exe in build-fuzz/tests/fuzz/fuzz_*; do targets+=("$(basename "$exe")"); done
fi

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ALSOFT_DRIVERS=null
# The targets write each input to a file in a folder of their own; libFuzzer
# ends without cleaning up, so those folders live here and go at each run.
export TMPDIR=$PWD/build-fuzz/tmp
rm -rf "$TMPDIR"
mkdir -p "$TMPDIR" build-fuzz/findings
failed=0
for t in "${targets[@]}"; do
  clean=true
  exe=build-fuzz/tests/fuzz/$t
  seeds=tests/fuzz/corpus/$t
  work=build-fuzz/corpus/$t
  mkdir -p "$work" "$seeds"
  regressions=(tests/fuzz/regressions/$t/*)
  if [ -e "${regressions[0]}" ]; then
    echo "== $t: replaying ${#regressions[@]} regression inputs"
    "$exe" "${regressions[@]}" >/dev/null 2>build-fuzz/findings/$t.regressions.log || {
      echo "FAILED: $t on a regression input"; tail -30 build-fuzz/findings/$t.regressions.log; clean=false; }
  fi
  echo "== $t: fuzzing for ${seconds}s"
  "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
    -seed="${QUORV_FUZZ_SEED:-0}" \
    -artifact_prefix=build-fuzz/findings/"$t"- "$work" "$seeds" \
    >build-fuzz/findings/$t.log 2>&1 || {
    echo "FAILED: $t found a problem:"; tail -40 build-fuzz/findings/$t.log; clean=false; }
  grep -E '^#[0-9]+[[:space:]]+DONE' build-fuzz/findings/$t.log | tail -1 || true
  $clean || failed=$((failed + 1))
done
# One line of the form CI adds up: a target passes when its regression
# inputs and its run both came through clean.
echo "fuzz: $((${#targets[@]} - failed)) passed, $failed failed"
if [ $failed -ne 0 ]; then
  echo "fuzzing found problems; inputs are in build-fuzz/findings/" >&2
  exit 1
fi
