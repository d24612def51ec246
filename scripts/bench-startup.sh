#!/usr/bin/env bash
# Start-up against the floor: the game and a minimal wxGTK frame started in
# turns on one private virtual display, each timed from its start to the
# moment its first picture is on the screen (the game's title screen, the
# frame's painted inside), caught through the X DAMAGE extension, and its
# resident memory read a second later. Prints every round, then the medians
# of both and the game's difference. Settings and high scores go to a
# temporary folder, sound to OpenAL Soft's null driver. Asserts nothing.
#   scripts/bench-startup.sh [rounds, default 15]
set -euo pipefail
cd "$(dirname "$0")/.."
# Always a private virtual display, never the desktop's, X or Wayland.
unset WAYLAND_DISPLAY
export GDK_BACKEND=x11

rounds=${1:-15}
build=build

if [ -z "${QUORV_BENCH_DISPLAY:-}" ]; then
  bash scripts/install-deps.sh --tests
  cmake -S . -B "$build" -DQUORV_BUILD_TESTS=ON >/dev/null
  cmake --build "$build" -j "$(nproc)" \
    --target quorvale frontend_minimal_frame frontend_first_paint_timer >/dev/null
  exec xvfb-run -a -s "-screen 0 1280x1024x24" env QUORV_BENCH_DISPLAY=1 bash "$0" "$@"
fi

work=$(mktemp -d /tmp/quorv-startup-XXXXXX)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work XDG_DATA_HOME=$work ALSOFT_DRIVERS=null

# What each program shows first: a strip of the title picture, clear of the
# buttons, and a strip of the frame's colour.
convert resources/title.png -crop 64x1+10+20 +repage -depth 8 "rgb:$work/game.rgb"
for _ in $(seq 64); do printf '\x0f\x3f\x57'; done >"$work/minimal.rgb"

timer=$build/tests/frontend/frontend_first_paint_timer
measure() {  # measure <strip> <program>: prints "<ms> <kB>"
  "$timer" "$1" 1000 20000 "$2" | sed -E 's/first_paint_ms=([0-9.]+) rss_kb=([0-9]+)/\1 \2/'
}

printf '%5s %14s %14s %14s %14s\n' round game/ms minimal/ms game/MB minimal/MB
for round in $(seq "$rounds"); do
  game=$(measure "$work/game.rgb" "$build/Quorvale.app/Contents/MacOS/quorvale")
  minimal=$(measure "$work/minimal.rgb" "$build/tests/frontend/frontend_minimal_frame")
  read -r game_ms game_kb <<<"$game"
  read -r min_ms min_kb <<<"$minimal"
  echo "$game_ms $min_ms $game_kb $min_kb" >>"$work/rounds"
  awk -v r="$round" '{ printf "%5d %14.1f %14.1f %14.1f %14.1f\n", r, $1, $2, $3 / 1024, $4 / 1024 }' \
    <<<"$game_ms $min_ms $game_kb $min_kb"
done

median() {  # median <column> of the rounds
  cut -d' ' -f"$1" "$work/rounds" | sort -g |
    awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
awk -v gm="$(median 1)" -v mm="$(median 2)" -v gk="$(median 3)" -v mk="$(median 4)" 'BEGIN {
  printf "median: painted after %.1f ms (game) and %.1f ms (minimal frame): %+.1f ms\n", gm, mm, gm - mm
  printf "median: resident %.1f MB (game) and %.1f MB (minimal frame): %+.1f MB\n",
         gk / 1024, mk / 1024, (gk - mk) / 1024
}'
# It ran to the end: one line of the form CI adds up.
echo "startup benchmark: 1 passed, 0 failed"
