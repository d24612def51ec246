#!/usr/bin/env bash
# Start-up against the floor and a peer: the game, a minimal wxGTK frame and,
# when sgt-puzzles is installed, its SameGame (a desktop puzzle game of
# similar size) started in turns on one private virtual display, each timed
# from its start to the moment its first picture is on the screen (the game's
# title screen, the frame's painted inside, the top edge of SameGame's grid),
# caught through the X DAMAGE extension, and its resident memory read a second
# later. Prints every round, then the medians and the game's ratio to each.
# Settings and high scores go to a temporary folder, sound to OpenAL Soft's
# null driver. Asserts nothing.
#   scripts/bench-startup.sh [--install-peer] [rounds, default 15]
# --install-peer installs the sgt-puzzles package first (as root); without it
# the peer is timed only when it is installed already.
set -euo pipefail
cd "$(dirname "$0")/.."
# Always a private virtual display, never the desktop's, X or Wayland.
unset WAYLAND_DISPLAY
export GDK_BACKEND=x11

install_peer=false
if [ "${1:-}" = --install-peer ]; then
  install_peer=true
  shift
fi
rounds=${1:-15}
build=build
peer=/usr/games/sgt-samegame

if [ -z "${QUORV_BENCH_DISPLAY:-}" ]; then
  bash scripts/install-deps.sh --tests
  if $install_peer && [ ! -x "$peer" ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y sgt-puzzles >/dev/null
  fi
  cmake -S . -B "$build" -DQUORV_BUILD_TESTS=ON >/dev/null
  cmake --build "$build" -j "$(nproc)" \
    --target quorvale frontend_minimal_frame frontend_first_paint_timer >/dev/null
  exec xvfb-run -a -s "-screen 0 1280x1024x24" env QUORV_BENCH_DISPLAY=1 bash "$0" "$@"
fi

work=$(mktemp -d /tmp/quorv-startup-XXXXXX)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work XDG_DATA_HOME=$work ALSOFT_DRIVERS=null

# What each program shows first: a strip of the title picture, clear of the
# buttons, a strip of the frame's colour, and a strip of the grey edge along
# the top of SameGame's grid.
convert resources/title.png -crop 64x1+10+20 +repage -depth 8 "rgb:$work/game.rgb"
for _ in $(seq 64); do printf '\x0f\x3f\x57'; done >"$work/minimal.rgb"
for _ in $(seq 64); do printf '\x99\x99\x99'; done >"$work/peer.rgb"

timer=$build/tests/frontend/frontend_first_paint_timer
measure() {  # measure <strip> <program>: prints "<ms> <kB>"
  "$timer" "$1" 1000 20000 "$2" | sed -E 's/first_paint_ms=([0-9.]+) rss_kb=([0-9]+)/\1 \2/'
}

with_peer=false
[ -x "$peer" ] && with_peer=true
if $with_peer; then
  printf '%5s %10s %10s %10s %9s %9s %9s\n' round game/ms peer/ms minimal/ms \
    game/MB peer/MB min/MB
else
  echo "(no $peer: the peer is left out; --install-peer installs it)"
  printf '%5s %10s %10s %9s %9s\n' round game/ms minimal/ms game/MB min/MB
fi
for round in $(seq "$rounds"); do
  # The peer's settings and saved games stay in the temporary folder too.
  game=$(measure "$work/game.rgb" "$build/Quorvale.app/Contents/MacOS/quorvale")
  peer_result="0 0"
  if $with_peer; then
    peer_result=$(HOME=$work measure "$work/peer.rgb" "$peer")
  fi
  minimal=$(measure "$work/minimal.rgb" "$build/tests/frontend/frontend_minimal_frame")
  read -r game_ms game_kb <<<"$game"
  read -r peer_ms peer_kb <<<"$peer_result"
  read -r min_ms min_kb <<<"$minimal"
  echo "$game_ms $peer_ms $min_ms $game_kb $peer_kb $min_kb" >>"$work/rounds"
  if $with_peer; then
    awk -v r="$round" '{ printf "%5d %10.1f %10.1f %10.1f %9.1f %9.1f %9.1f\n",
                         r, $1, $2, $3, $4 / 1024, $5 / 1024, $6 / 1024 }' <<<"$(tail -1 "$work/rounds")"
  else
    awk -v r="$round" '{ printf "%5d %10.1f %10.1f %9.1f %9.1f\n", r, $1, $3, $4 / 1024, $6 / 1024 }' \
      <<<"$(tail -1 "$work/rounds")"
  fi
done

median() {  # median <column> of the rounds
  cut -d' ' -f"$1" "$work/rounds" | sort -g |
    awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
awk -v gm="$(median 1)" -v mm="$(median 3)" -v gk="$(median 4)" -v mk="$(median 6)" 'BEGIN {
  printf "median: painted after %.1f ms (game) and %.1f ms (minimal frame): %+.1f ms, ratio %.2f\n",
         gm, mm, gm - mm, gm / mm
  printf "median: resident %.1f MB (game) and %.1f MB (minimal frame): %+.1f MB, ratio %.2f\n",
         gk / 1024, mk / 1024, (gk - mk) / 1024, gk / mk
}'
if $with_peer; then
  awk -v gm="$(median 1)" -v pm="$(median 2)" -v gk="$(median 4)" -v pk="$(median 5)" 'BEGIN {
    printf "median: painted after %.1f ms (game) and %.1f ms (sgt-samegame): %+.1f ms, ratio %.2f\n",
           gm, pm, gm - pm, gm / pm
    printf "median: resident %.1f MB (game) and %.1f MB (sgt-samegame): %+.1f MB, ratio %.2f\n",
           gk / 1024, pk / 1024, (gk - pk) / 1024, gk / pk
  }'
fi
# It ran to the end: one line of the form CI adds up.
echo "startup benchmark: 1 passed, 0 failed"
