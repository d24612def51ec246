#!/usr/bin/env bash
# Runs the windowed game under valgrind's memcheck on a private X display,
# through start-up, a short game played with xdotool (new game, drops,
# placements, pause, the end key), the help and high-score screens, the
# preferences dialog and the Exit button. Fails on any invalid read, write or
# free, and on any definite leak that tests/valgrind/toolkit.supp does not
# put down to the toolkit.
#   scripts/valgrind.sh [folder for a screenshot after each step]
# The full report is build-valgrind/valgrind.log.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build-valgrind
log=$build/valgrind.log

if [ "${1:-}" != --on-private-display ]; then
  bash scripts/install-deps.sh --tests
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORV_BUILD_TESTS=OFF >/dev/null
  cmake --build "$build" -j "$(nproc)" --target quorvale >/dev/null
  # A display of its own, never the desktop's it was started from.
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --on-private-display "$@"
fi
shift
unset WAYLAND_DISPLAY
export GDK_BACKEND=x11

game=$build/Quorvale.app/Contents/MacOS/quorvale
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
# Settings and scores go to a fresh home; no sound device is needed; GLib
# hands its small blocks to malloc so that memcheck sees each of them.
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share
export ALSOFT_DRIVERS=null G_SLICE=always-malloc G_DEBUG=gc-friendly NO_AT_BRIDGE=1

# Tables of negative scores, so that the game's score, whatever it is, enters
# one and the name dialog and the high-score file are part of the run.
blank="No one
-1
0
-"
table="$blank
$blank
$blank
$blank
$blank"
scores=$XDG_DATA_HOME/Quorvale/high_scores.txt
mkdir -p "$(dirname "$scores")"
printf 'Valgrind\n0\n%s\n1\n%s\n' "$table" "$table" >"$scores"

valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite \
  --errors-for-leak-kinds=definite --num-callers=40 --track-origins=no \
  --suppressions=tests/valgrind/toolkit.supp --gen-suppressions=all \
  --log-file="$log" "$game" >"$build/valgrind.out" 2>&1 &
pid=$!

# Each check of the run counts, on one line of the form CI adds up; the
# first that fails ends the run.
passed=0
pass() { passed=$((passed + 1)); }
fail() {
  echo "valgrind: $*" >&2
  echo "valgrind: $passed passed, 1 failed"
  kill "$pid" 2>/dev/null || true
  exit 1
}

# Window coordinates of what the script clicks: the frame puts the board at
# (18, 43) in squares of 60 pixels, the title screen's buttons (each as large
# as its picture, 40 pixels high, 10 apart) in a column at x 275 from y 200,
# and the main-menu button in the board's bottom right corner.
help_button=(275 320)
high_scores_button=(275 370)
exit_button=(275 420)
main_menu_button=(544 566)
square() { echo $((18 + 30 + 60 * $1)) $((43 + 30 + 60 * $2)); }

window=""
for _ in $(seq 1 240); do
  window=$(xdotool search --onlyvisible --name '^Quorvale$' 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  kill -0 "$pid" 2>/dev/null || fail "the game ended before its window showed; see $log"
  sleep 1
done
[ -n "$window" ] || fail "no window after four minutes"
pass
sleep 5

shots=${1:-}
step=0
shot() {
  [ -n "$shots" ] || return 0
  step=$((step + 1))
  mkdir -p "$shots"
  import -window root -crop 800x700+0+0 "$shots/step-$(printf %02d $step).png"
}
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep "${3:-2}"; shot; }
key() { xdotool key "$1"; sleep "${2:-2}"; shot; }

# Keys go to the window under the pointer, there being no window manager.
xdotool mousemove --window "$window" 300 300
key ctrl+n 4
key space
key space
for s in "0 0" "1 0" "0 1" "4 4" "4 5" "5 4" "9 8"; do
  # shellcheck disable=SC2046
  click $(square $s)
done
key p 3
key p
key Escape 4
# The score enters a table: the Return takes the name offered.
key Return 3
key Escape 3
click "${help_button[@]}"
click "${main_menu_button[@]}"
click "${high_scores_button[@]}"
click "${main_menu_button[@]}"
# The preferences dialog, confirmed: the settings are saved there too.
key ctrl+comma 3
key Return 3
click "${exit_button[@]}" 1

for _ in $(seq 1 180); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 1
done
kill -0 "$pid" 2>/dev/null && fail "the game did not exit after the Exit button"
pass
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "the game exited with status $status; see $build/valgrind.out and $log"
pass
# The settings are written at exit: their file shows that shut-down ran whole.
[ -f "$XDG_CONFIG_HOME/Quorvale.conf" ] || fail "the game exited without saving its settings"
pass
[ "$(sed -n 3p "$scores")" = Valgrind ] ||
  fail "the game's score did not enter the high-score table"
pass

invalid=$(grep -cE '^==[0-9]+== (Invalid (read|write|free)|Mismatched free)' "$log" || true)
leaks=$(grep -cE '^==[0-9]+== .* definitely lost in loss record' "$log" || true)
grep -E '^==[0-9]+== (ERROR SUMMARY|   definitely lost|   indirectly lost|   possibly lost)' "$log" || true
echo "valgrind: $invalid invalid accesses, $leaks definite leaks not put down to the toolkit"
failed=0
for found in "$invalid" "$leaks"; do
  if [ "$found" -eq 0 ]; then pass; else failed=$((failed + 1)); fi
done
echo "valgrind: $passed passed, $failed failed"
if [ "$failed" -ne 0 ]; then
  echo "valgrind: see $log" >&2
  exit 1
fi
echo "valgrind: clean"
