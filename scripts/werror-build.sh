#!/usr/bin/env bash
# Builds everything in build/ as the test command does, with GCC and every
# compiler warning an error, so that the tree stays free of warnings.
#   scripts/werror-build.sh
# The setting stays in build/: the test command after it finds everything
# built and runs the tests at once. When a warning stops the build, build/
# is set back to plain warnings, so that the tests still build and run and
# the warning fails this check alone.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --tests

build=build
flags=(-DQUORV_BUILD_TESTS=ON -DQUORV_SANITIZE=OFF)
# A fresh folder is made with GCC; one made before keeps its compiler.
CC=${CC:-gcc} CXX=${CXX:-g++} cmake -S . -B "$build" "${flags[@]}" -DQUORV_WERROR=ON >/dev/null
compiler=$(sed -n 's/^set(CMAKE_CXX_COMPILER_ID "\(.*\)")$/\1/p' "$build"/CMakeFiles/*/CMakeCXXCompiler.cmake |
  head -1)
if [ "$compiler" != GNU ]; then
  echo "werror build: $build/ is built with ${compiler:-an unknown compiler}, not GCC;" \
    "remove it to start afresh" >&2
  echo "werror build: 0 passed, 1 failed"
  exit 1
fi
if cmake --build "$build" -j "$(nproc)"; then
  echo "werror build: 1 passed, 0 failed"
else
  cmake -S . -B "$build" "${flags[@]}" -DQUORV_WERROR=OFF >/dev/null
  echo "werror build: a warning or an error stopped the build (above)" >&2
  echo "werror build: 0 passed, 1 failed"
  exit 1
fi
