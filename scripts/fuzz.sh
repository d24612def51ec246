#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a while.
#   scripts/fuzz.sh [seconds per target, default 30] [target names...]
# Seeds come from tests/fuzz/corpus/<target>/; inputs that once broke a reader
# are kept in tests/fuzz/regressions/<target>/ and replayed first.
# New findings land in build-fuzz/findings/. QUORV_FUZZ_SEED=N fixes
# libFuzzer's random seed; a kept input replays with
#   build-fuzz/tests/fuzz/<target> <file>
# The targets run side by side, as many at once as there are processors,
# each in a folder of its own. Copies of the script may run at once too, on
# the same targets or others: they build one at a time, share the grown
# corpus as libFuzzer's own parallel jobs do, and keep their temporary files
# and logs apart.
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
failed=0
trap 'if [ $failed -eq 0 ]; then rm -rf "$run"; else rm -rf "$run"/*/tmp; fi' EXIT

# One target: its regression inputs replayed, then fuzzed; what it has to
# say goes to $run/<target>/report, and a file "passed" beside it marks a
# target that came through clean (a run cut short leaves none).
fuzz_target() {  # fuzz_target <target>
  local t=$1 dir=$run/$1 clean=true
  local exe=build-fuzz/tests/fuzz/$t seeds=tests/fuzz/corpus/$t work=build-fuzz/corpus/$t
  mkdir -p "$work" "$seeds" "$dir/tmp"
  export TMPDIR=$dir/tmp
  exec >"$dir/report" 2>&1
  local regressions=(tests/fuzz/regressions/$t/*)
  if [ -e "${regressions[0]}" ]; then
    echo "== $t: replaying ${#regressions[@]} regression inputs"
    "$exe" "${regressions[@]}" >/dev/null 2>"$dir/regressions.log" || {
      echo "FAILED: $t on a regression input"; tail -30 "$dir/regressions.log"; clean=false; }
  fi
  # ALUT allocates whatever length a WAV file's chunk gives, up to 4 GB,
  # before it finds the file too short: in the game that memory is never
  # touched (or the allocation fails, and the effect with it), so it is no
  # finding; what is touched still counts against the RSS limit.
  local malloc_limit=2048
  if [ "$t" = fuzz_sound_files ]; then malloc_limit=4096; fi
  echo "== $t: fuzzing for ${seconds}s"
  "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
    -malloc_limit_mb="$malloc_limit" -seed="${QUORV_FUZZ_SEED:-0}" \
    -artifact_prefix=build-fuzz/findings/"$t"- "$work" "$seeds" \
    >"$dir/fuzz.log" 2>&1 || {
    echo "FAILED: $t found a problem:"; tail -40 "$dir/fuzz.log"; clean=false; }
  grep -E '^#[0-9]+[[:space:]]+DONE' "$dir/fuzz.log" | tail -1 || true
  if $clean; then : >"$dir/passed"; fi
}

# The targets run side by side, one a processor; each fuzzes for the whole
# time it is given, so more at once than processors would only share them.
jobs=$(nproc)
[ "$jobs" -le ${#targets[@]} ] || jobs=${#targets[@]}
echo "fuzz: ${#targets[@]} targets for ${seconds}s each, $jobs at a time"
running=0
for t in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  fuzz_target "$t" &
  running=$((running + 1))
done
wait || true
for t in "${targets[@]}"; do
  cat "$run/$t/report"
  [ -e "$run/$t/passed" ] || failed=$((failed + 1))
done
# One line of the form CI adds up: a target passes when its regression
# inputs and its run both came through clean.
echo "fuzz: $((${#targets[@]} - failed)) passed, $failed failed"
if [ $failed -ne 0 ]; then
  echo "fuzzing found problems; inputs are in build-fuzz/findings/, logs in $run/" >&2
  exit 1
fi
