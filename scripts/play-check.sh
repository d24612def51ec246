#!/usr/bin/env bash
# The play command on a machine that has only what the play command installs:
# scripts/play.sh as it stands, in a fresh build folder, inside a private
# mount namespace in which every file that only the test packages bring
# (with all they pull in) is hidden, on a private virtual display. Passes
# when play.sh builds and starts the game and the Exit button ends it with
# status 0. Needs root, or user namespaces, for the namespace; the test
# packages stay installed outside it, where Xvfb and xdotool drive the check.
#   scripts/play-check.sh
# Its logs and the build are kept in build-play-check/.
set -euo pipefail
cd "$(dirname "$0")/.."

out=build-play-check

# Inside the namespace: hide what the list names, then play.
if [ "${1:-}" = --in-namespace ]; then
  empty=$(mktemp -d)
  count=0
  while IFS= read -r path; do
    # A path inside a folder hidden before it is gone already.
    [ -e "$path" ] && [ ! -L "$path" ] || continue
    if [ -d "$path" ]; then
      mount --bind "$empty" "$path"
    else
      mount --bind /dev/null "$path"
    fi
    count=$((count + 1))
  done <"$out/hidden-paths"
  mkdir -p build
  mount --bind "$out/build" build
  echo "$count" >"$out/hidden-count"
  exec bash scripts/play.sh
fi

if [ "${1:-}" != --on-private-display ]; then
  bash scripts/install-deps.sh --tests
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --on-private-display
fi
# The display is the private one that xvfb-run made: never a desktop's.
unset WAYLAND_DISPLAY
export GDK_BACKEND=x11

rm -rf "$out"
mkdir -p "$out/build" "$out/home"

# The packages a fresh machine would lack: what the test packages pull in,
# less what the play packages pull in and what every Debian system has.
closure() {
  apt-cache depends --recurse --installed --no-recommends --no-suggests \
    --no-conflicts --no-breaks --no-replaces --no-enhances "$@" |
    grep -v '^ ' | sed 's/:.*//' | sort -u
}
mapfile -t play < <(bash scripts/install-deps.sh --list)
mapfile -t all < <(bash scripts/install-deps.sh --tests --list)
mapfile -t base < <(dpkg-query -W -f='${Package} ${Essential} ${Priority}\n' |
  awk '$2 == "yes" || $3 == "required" || $3 == "important" { print $1 }')
closure "${all[@]}" >"$out/with-tests"
closure "${play[@]}" "${base[@]}" >"$out/without-tests"
comm -23 "$out/with-tests" "$out/without-tests" >"$out/hidden-packages"

# Every path that only those packages own, from dpkg's file lists; a folder
# hides all below it.
awk -v hiddenfile="$out/hidden-packages" '
  BEGIN { while ((getline p < hiddenfile) > 0) hide[p] = 1 }
  FNR == 1 { pkg = FILENAME; sub(/.*\//, "", pkg); sub(/\.list$/, "", pkg); sub(/:.*/, "", pkg) }
  { if (pkg in hide) hidden[$0] = 1; else shared[$0] = 1 }
  END { for (p in hidden) if (!(p in shared)) print p }
' /var/lib/dpkg/info/*.list | sort >"$out/hidden-paths"

passed=0
failed=0
check() {  # check <description> <command...>
  local what=$1
  shift
  if "$@"; then
    echo "ok   - $what"
    passed=$((passed + 1))
  else
    echo "FAIL - $what"
    failed=$((failed + 1))
  fi
}
report() {
  echo "play-check: $passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}

# The settings and scores go to a home of their own; no sound is wanted.
userns=()
[ "$(id -u)" -eq 0 ] || userns=(--map-root-user)
HOME=$PWD/$out/home XDG_CONFIG_HOME=$PWD/$out/home/.config XDG_DATA_HOME=$PWD/$out/home/.local/share \
  ALSOFT_DRIVERS=null unshare --mount "${userns[@]}" bash "$0" --in-namespace \
  >"$out/play.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

window=""
for _ in $(seq 1 1200); do
  window=$(xdotool search --onlyvisible --name '^Quorvale$' 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 1
done
check "the test packages are hidden ($(wc -l <"$out/hidden-packages") packages, $(cat "$out/hidden-count" 2>/dev/null || echo no) paths)" \
  test -s "$out/hidden-count"
check "play.sh builds and starts the game without them" test -n "$window"
if [ -z "$window" ]; then
  tail -30 "$out/play.log"
  report
  exit 1
fi

# The Exit button, the last of the title screen's column (buttons as large as
# their 40-pixel pictures, 10 apart, from window y 200); clicked again until
# the title screen has been painted and takes it.
for _ in $(seq 1 30); do
  sleep 2
  kill -0 "$pid" 2>/dev/null || break
  xdotool mousemove --window "$window" 275 420 click 1 2>/dev/null || true
done
status=0
if kill -0 "$pid" 2>/dev/null; then
  status=hangs
else
  wait "$pid" || status=$?
fi
check "the Exit button ends the game with status 0 ($status)" test "$status" = 0
[ "$status" = 0 ] || tail -30 "$out/play.log"
report
