#!/usr/bin/env bash
# Installs what is missing, builds Quorvale and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
# Only the game: the tests need packages that only the test command installs.
cmake -S . -B build -DQUORV_BUILD_TESTS=OFF
cmake --build build -j "$(nproc)" --target quorvale

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Quorvale needs a graphical desktop: no display was found (DISPLAY is not set)." >&2
  echo "The game is built; start it from a desktop session with scripts/play.sh." >&2
  exit 1
fi
if [ -z "${WAYLAND_DISPLAY:-}" ] && ! xdpyinfo >/dev/null 2>&1; then
  echo "Quorvale needs a graphical desktop: the display \"$DISPLAY\" cannot be reached." >&2
  exit 1
fi
exec build/Quorvale.app/Contents/MacOS/quorvale
