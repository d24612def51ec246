#!/usr/bin/env bash
# The game played by a scripted player for a long while, on a private virtual
# display, with settings and high scores in a temporary folder and sound on
# OpenAL Soft's null driver. Prints the board's tick rate, the heap and the
# resident memory every so often, and the CPU the title screen takes before
# the game and after it. A game that stays quick shows flat columns and the
# same title CPU after as before. Asserts nothing, but fails when the game
# could not be played at all.
#   scripts/bench-play.sh [seconds of play, default 600]
set -euo pipefail
cd "$(dirname "$0")/.."
# Always a private virtual display, never the desktop's, X or Wayland.
unset WAYLAND_DISPLAY
export GDK_BACKEND=x11

seconds=${1:-600}
build=build

bash scripts/install-deps.sh --tests
cmake -S . -B "$build" -DQUORV_BUILD_TESTS=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target frontend_long_play_benchmark >/dev/null

home=$(mktemp -d /tmp/quorv-play-XXXXXX)
trap 'rm -rf "$home"' EXIT
XDG_CONFIG_HOME=$home XDG_DATA_HOME=$home ALSOFT_DRIVERS=null \
  timeout $((seconds + 300)) xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$build/Quorvale.app/Contents/MacOS/frontend_long_play_benchmark" "$seconds"
# It ran to the end: one line of the form CI adds up.
echo "play benchmark: 1 passed, 0 failed"
