#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a while.
#   scripts/fuzz.sh [seconds per target, default 30] [target names...]
# Seeds come from tests/fuzz/corpus/<target>/; inputs that once broke a reader
# are kept in tests/fuzz/regressions/<target>/ and replayed first.
# New findings land in build-fuzz/findings/. QUORV_FUZZ_SEED=N fixes
# libFuzzer's random seed; a kept input replays with
#   build-fuzz/tests/fuzz/<target> <file>
# Copies may run at once, on the same targets or others: they build one at a
# time, share the grown corpus as libFuzzer's own parallel jobs do, and keep
# their temporary files and logs apart.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
shift || true

bash scripts/install-deps.sh --tests
mkdir -p build-fuzz
(
  flock 9
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -DQUORV_FUZZ=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build-fuzz -j "$(nproc)" --target fuzzers
) 9>build-fuzz/.build-lock

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for exe in build-fuzz/tests/fuzz/fuzz_*; do targets+=("$(basename "$exe")"); done
fi

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ALSOFT_DRIVERS=null
# The targets write each input to a file in a folder of their own, which
# libFuzzer leaves behind: those folders, and the logs, live in this copy's
# own folder, which goes when the copy ends (the logs stay when something was
# found). A copy that was killed leaves its folder; the next copy removes it
# once no process of that number is left.
mkdir -p build-fuzz/runs build-fuzz/findings
for old in build-fuzz/runs/*/; do
  [ -f "$old/pid" ] && [ ! -d "/proc/$(cat "$old/pid")" ] && rm -rf "$old"
done
run=$(mktemp -d "$PWD/build-fuzz/runs/XXXXXX")
echo $$ >"$run/pid"
export TMPDIR=$run/tmp
mkdir -p "$TMPDIR"
failed=0
trap 'if [ $failed -eq 0 ]; then rm -rf "$run"; else rm -rf "$TMPDIR"; fi' EXIT
for t in "${targets[@]}"; do
  clean=true
  exe=build-fuzz/tests/fuzz/$t
  seeds=tests/fuzz/corpus/$t
  work=build-fuzz/corpus/$t
  mkdir -p "$work" "$seeds"
  regressions=(tests/fuzz/regressions/$t/*)
  if [ -e "${regressions[0]}" ]; then
    echo "== $t: replaying ${#regressions[@]} regression inputs"
    "$exe" "${regressions[@]}" >/dev/null 2>"$run/$t.regressions.log" || {
      echo "FAILED: $t on a regression input"; tail -30 "$run/$t.regressions.log"; clean=false; }
  fi
  # ALUT allocates whatever length a WAV file's chunk gives, up to 4 GB,
  # before it finds the file too short: in the game that memory is never
  # touched (or the allocation fails, and the effect with it), so it is no
  # finding; what is touched still counts against the RSS limit.
  malloc_limit=2048
  if [ "$t" = fuzz_sound_files ]; then malloc_limit=4096; fi
  echo "== $t: fuzzing for ${seconds}s"
  "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
    -malloc_limit_mb="$malloc_limit" -seed="${QUORV_FUZZ_SEED:-0}" \
    -artifact_prefix=build-fuzz/findings/"$t"- "$work" "$seeds" \
    >"$run/$t.log" 2>&1 || {
    echo "FAILED: $t found a problem:"; tail -40 "$run/$t.log"; clean=false; }
  grep -E '^#[0-9]+[[:space:]]+DONE' "$run/$t.log" | tail -1 || true
  $clean || failed=$((failed + 1))
done
# One line of the form CI adds up: a target passes when its regression
# inputs and its run both came through clean.
echo "fuzz: $((${#targets[@]} - failed)) passed, $failed failed"
if [ $failed -ne 0 ]; then
  echo "fuzzing found problems; inputs are in build-fuzz/findings/, logs in $run/" >&2
  exit 1
fi
