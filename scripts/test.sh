#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
#   scripts/test.sh              normal build in build/
#   scripts/test.sh --sanitize   AddressSanitizer + UBSan build in build-asan/
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --tests

build=build
name=tests
flags=(-DQUORV_BUILD_TESTS=ON -DQUORV_SANITIZE=OFF)
if [ "${1:-}" = "--sanitize" ]; then
  build=build-asan
  name="sanitized tests"
  flags=(-DQUORV_BUILD_TESTS=ON -DQUORV_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi

jobs=$(nproc)
cmake -S . -B "$build" "${flags[@]}"
cmake --build "$build" -j "$jobs"
# The window tests move the pointer and type: they always get a private
# virtual display of their own, never the desktop's, X or Wayland.
unset WAYLAND_DISPLAY
export GDK_BACKEND=x11
status=0
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --test-dir "$build" --output-on-failure -j "$jobs" 2>&1 | tee "$build/ctest.log" ||
  status=$?
# CTest's own count, on one line of the form CI adds up.
counts=$(sed -n 's/^[0-9]*% tests passed, \([0-9]*\) tests failed out of \([0-9]*\)$/\1 \2/p' \
  "$build/ctest.log" | tail -1)
if [ -n "$counts" ]; then
  read -r failed total <<<"$counts"
  echo "$name: $((total - failed)) passed, $failed failed"
fi
exit "$status"
