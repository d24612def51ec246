#!/usr/bin/env bash
# The installed game, played from outside like a player: installed from the
# build into a temporary prefix, started through its launcher on a private X
# display with a temporary HOME, heard through OpenAL Soft's wave driver, and
# driven with xdotool (keys and clicks) and root-window screenshots.
#
#   InstalledGameTest.sh <build dir> <folder for screenshots and logs>
#
# Prints the time from the process start to the first painted title screen
# and the peak memory of a session of play; it asserts neither.
set -euo pipefail

if [ "${1:-}" != --on-private-display ]; then
  # A display of its own, whatever display or desktop it was started from:
  # other window tests running beside this one must not take the keyboard
  # focus or cover the window it clicks, and a test never works on the
  # developer's own screen.
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --on-private-display "$@"
fi
shift
unset WAYLAND_DISPLAY
export GDK_BACKEND=x11

build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)

work=$(mktemp -d /tmp/quorv-e2e-XXXXXX)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
check() {  # check <description> <command...>
  local what=$1
  shift
  if "$@"; then
    echo "ok   - $what"
  else
    echo "FAIL - $what"
    failures=$((failures + 1))
  fi
}
fatal() {
  echo "FAIL - $*"
  exit 1
}

cmake --install "$build" --prefix "$work/prefix" >"$out/install.log"
launcher=$work/prefix/bin/quorvale
package=$(dirname "$(dirname "$(readlink -f "$launcher")")")/..
package=$(cd "$package" && pwd)
resources=$package/Contents/Resources
[ -x "$launcher" ] || fatal "the install gives a launcher on the PATH"

export HOME=$work/home
mkdir -p "$HOME"
unset XDG_CONFIG_HOME XDG_DATA_HOME
export PATH=$work/prefix/bin:$PATH
# The game itself is under test here, not the toolkit's leaks.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0

square=$(($(identify -format '%w' "$resources/atoms.png") / 4))
board_w=$((square * 10))
board_h=$((square * 9))
scores_file=$HOME/.local/share/Quorvale/high_scores.txt
settings_file=$HOME/.config/Quorvale.conf

# ---------------------------------------------------------------------------
# Starting, watching and stopping the game

# What the game plays is heard through OpenAL Soft's wave driver into
# <name>.wav, unless the test gives an OpenAL configuration of its own.
game_pid=
start_game() {  # start_game <name> <executable> [OpenAL configuration]
  local name=$1 executable=$2
  local sound=${3:-$(printf '[general]\ndrivers = wave\n[wave]\nfile = %s' "$out/$name.wav")}
  printf '%s\n' "$sound" >"$work/alsoft.conf"
  start_ns=$(date +%s%N)
  ALSOFT_CONF=$work/alsoft.conf env -u ALSOFT_DRIVERS \
    "$executable" >"$out/$name.stdout" 2>"$out/$name.stderr" &
  game_pid=$!
  pids+=("$game_pid")
}

# Waits up to ten seconds for the game to end; its status is in
# $game_status ("hangs" when it had to be killed).
wait_game() {
  local i
  for i in $(seq 100); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$game_pid" 2>/dev/null; then
    kill "$game_pid"
    wait "$game_pid" || true
    game_status=hangs
    return
  fi
  game_status=0
  wait "$game_pid" || game_status=$?
}

shot() {  # shot <file>: the whole screen as the X server shows it
  import -silent -window root "$1"
}

# Prints "r g b" of each pixel of a rectangle of a screenshot, row by row.
pixels() {  # pixels <shot> <x> <y> <w> <h>
  convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -depth 8 txt:- |
    sed -n 's/^[0-9]*,[0-9]*: *(\([0-9.]*\),\([0-9.]*\),\([0-9.]*\).*/\1 \2 \3/p' |
    awk '{ printf "%d %d %d\n", $1, $2, $3 }'
}

# The offset (from 0) of the first light pixel, or of the first dark pixel
# after a light one; empty when there is none.
first_light() { awk '$1 > 200 && $2 > 200 && $3 > 200 { print NR - 1; exit }'; }
dark_after_light() {
  awk '$1 > 200 && $2 > 200 && $3 > 200 { light = 1 }
       light && $1 + $2 + $3 < 240 { print NR - 1; exit }'
}

# Finds the board on the screen from the dark title picture inside the light
# window, over the black screen; sets the window's client origin ox, oy. True
# once found.
find_board() {
  local s=$work/find.png dy dx
  shot "$s"
  dy=$(pixels "$s" 88 40 1 200 | dark_after_light)
  [ -n "$dy" ] || return 1
  dx=$(pixels "$s" 30 $((40 + dy + 30)) 100 1 | dark_after_light)
  [ -n "$dx" ] || return 1
  ox=$((30 + dx - 18))
  oy=$((40 + dy - 18))
}

wait_for_title() {  # sets title_ms, the time from the start to the painted title
  local i
  for i in $(seq 200); do
    if find_board; then
      title_ms=$((($(date +%s%N) - start_ns) / 1000000))
      return 0
    fi
    kill -0 "$game_pid" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

# The column of picture buttons over the dark title picture, each as large
# as its picture: the white label of each is a run of light rows across the
# column, centred on its button. Sets btn_x (the column's centre, half the
# window's first width) and btn_y[0..4] (the centre of each button).
find_buttons() {
  local s=$work/buttons.png runs w start end
  shot "$s"
  w=$(identify -format '%w' "$resources/but-new_game.png")
  btn_x=275
  runs=$(pixels "$s" $((ox + btn_x - w / 2)) $((oy + 170)) "$w" 300 |
    awk -v w="$w" '$1 > 200 && $2 > 200 && $3 > 200 { light[int((NR - 1) / w)] = 1 }
      END {
        for (row = 0; row <= 300; ++row) {
          if (light[row] && !inside) { start = row; inside = 1 }
          if (!light[row] && inside) { print start, row - 1; inside = 0 }
        }
      }')
  btn_y=()
  while read -r start end; do
    btn_y+=($((170 + (start + end) / 2)))
  done <<<"$runs"
  [ ${#btn_y[@]} -eq 5 ]
}

# The toolkit's light button frame, if it were drawn, would show just left of
# each picture.
no_frame_beside_buttons() {
  local s=$work/frames.png w i
  shot "$s"
  w=$(identify -format '%w' "$resources/but-new_game.png")
  for i in 0 1 2 3 4; do
    [ -z "$(pixels "$s" $((ox + btn_x - w / 2 - 4)) $((oy + ${btn_y[$i]})) 3 1 | first_light)" ] ||
      return 1
  done
}

# Neither a click nor a key waits: the game takes its input in the order it
# was sent, and what comes next waits for what it needs to see.
click() {  # click <x> <y> in the window's client area
  xdotool mousemove $((ox + $1)) $((oy + $2)) click --delay 0 1
}
click_square() { click $(($1 * square + square / 2)) $(($2 * square + square / 2)); }
click_button() { click "$btn_x" "${btn_y[$1]}"; }  # 0 new game ... 4 exit
click_main_menu() {
  click $((board_w + 14 - $(identify -format '%w' "$resources/but-main_menu.png") / 2)) \
    $((board_h + 14 - $(identify -format '%h' "$resources/but-main_menu.png") / 2))
}

main_window() { xdotool search --onlyvisible --name '^Quorvale$' | head -1; }
key() {  # key <keys...> to the main window, as a player types them
  xdotool windowfocus --sync "$(main_window)" 2>/dev/null || true
  xdotool key "$@"
}

# True once no window of that title shows, within five seconds.
window_gone() {  # window_gone <title pattern>
  local i
  for i in $(seq 50); do
    [ -z "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ] && return 0
    sleep 0.1
  done
  return 1
}

# The board's picture, to tell screens apart.
# dialog_by_key <shortcut> <title pattern> <description> <shot name> <closing key>:
# the shortcut must bring up a window of that title, which the closing key
# then dismisses.
dialog_by_key() {
  key "$1"
  local dialog
  dialog=$(timeout 10 xdotool search --sync --onlyvisible --name "$2" | head -1) || dialog=
  shot "$out/$4.png"
  check "$3" test -n "$dialog"
  if [ -n "$dialog" ]; then
    xdotool windowfocus --sync "$dialog" 2>/dev/null || true
    xdotool key "$5"
    window_gone "$2" || true
  fi
}
board_signature() {
  local s=$work/sig.png
  shot "$s"
  convert "$s" -crop "${board_w}x${board_h}+${ox}+${oy}" +repage -scale 8x8! -depth 4 txt:- | md5sum
}

# Which of the screen pictures the board on a screenshot is closest to.
closest_screen() {  # closest_screen <shot>
  local picture
  for picture in title help high_scores game_paused game_over level_completed; do
    convert \( "$1" -crop "${board_w}x${board_h}+${ox}+${oy}" +repage \) "$resources/$picture.png" \
      -compose difference -composite -colorspace gray -format "%[fx:mean] $picture\n" info:
  done | sort -g | head -1 | cut -d' ' -f2
}

# Waits up to five seconds for the board to show that screen; true once it does.
wait_for_screen() {  # wait_for_screen <picture>
  local s=$work/screen.png i
  for i in $(seq 10); do
    shot "$s"
    [ "$(closest_screen "$s")" = "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

# Waits up to three seconds for the board to show something other than the
# screen with the given signature; prints the new signature.
board_changes_from() {
  local sig i
  for i in $(seq 30); do
    sig=$(board_signature)
    [ "$sig" = "$1" ] || break
    sleep 0.1
  done
  echo "$sig"
}

# How far into an MP3 track the game's decoder has read, in bytes; empty
# while the game has no such track open. A track that is not heard is still
# decoded as its clock plays it, a few buffers ahead, so the place moving on
# shows that music playing on.
track_position() {  # track_position <file name>
  local fd
  for fd in /proc/"$game_pid"/fd/*; do
    case $(readlink "$fd" 2>/dev/null) in
      */"$1") sed -n 's/^pos:[[:space:]]*//p' "/proc/$game_pid/fdinfo/${fd##*/}"; return ;;
    esac
  done
}

# Waits up to ten seconds for the decoder to read <bytes> further into the
# track, or up to its end when <bytes> is "end".
track_reads_on() {  # track_reads_on <file name> <bytes>|end
  local start now i
  start=$(track_position "$1")
  [ -n "$start" ] || return 1
  for i in $(seq 100); do
    now=$(track_position "$1")
    [ -n "$now" ] || return 1
    if [ "$2" = end ]; then
      [ "$now" -ge "$(stat -c %s "$resources/$1")" ] && return 0
    else
      [ "$now" -ge $((start + $2)) ] && return 0
    fi
    sleep 0.1
  done
  return 1
}

# The peak resident memory of the game so far, in kB.
peak_memory() { awk '/^VmHWM/ { print $2 }' "/proc/$game_pid/status"; }

# Loudness of the captured sound over the 1.5 s after the title screen was
# painted (the capture starts a little after the process), as sox's RMS
# amplitude.
title_loudness() {  # title_loudness <wav>
  sox "$1" -n trim "$(awk -v ms="$title_ms" 'BEGIN { print ms / 1000 }')" 1.5 stat 2>&1 |
    awk '/RMS +amplitude/ { print $3 }'
}
# Waits up to ten seconds for the sound captured into <wav> to last <ms>
# milliseconds: the wave driver writes it as it is played. The byte rate
# stands in the header, which is less than 100 bytes long.
capture_holds() {  # capture_holds <wav> <ms>
  local rate i
  for i in $(seq 100); do
    rate=$(od -An -tu4 -j28 -N4 "$1" 2>/dev/null | tr -d ' ')
    [ -n "$rate" ] && [ "$(stat -c %s "$1")" -ge $((100 + rate * $2 / 1000)) ] && return 0
    sleep 0.1
  done
  return 1
}
louder_than() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }
quieter_than() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }

# Places atoms square by square until a name dialog follows Esc; up to three
# games. True when the dialog is up.
play_until_high_score() {
  local game x y
  for game in 1 2 3; do
    xdotool windowfocus --sync "$(main_window)" 2>/dev/null || true
    for y in 0 1 2 3 4 5 6 7 8; do
      for x in 0 1 2 3 4 5 6 7 8 9; do
        xdotool key space
        click_square "$x" "$y"
      done
      [ "$y" -lt 5 ] || break
    done
    key Escape
    if timeout 10 xdotool search --sync --onlyvisible --name '^High score$' >/dev/null 2>&1; then
      return 0
    fi
    click_main_menu
    key ctrl+n
  done
  return 1
}

answer_name_dialog() {  # answer_name_dialog [name]: types it, or keeps the offered one
  local dialog before i
  before=$(cksum <"$scores_file")
  dialog=$(xdotool search --onlyvisible --name '^High score$' | head -1)
  xdotool windowfocus --sync "$dialog"
  if [ -n "${1:-}" ]; then
    xdotool key ctrl+a
    xdotool type --delay 30 "$1"
  fi
  xdotool key Return
  window_gone '^High score$' || true
  # The entry is written once the dialog has closed.
  for i in $(seq 50); do
    [ "$(cksum <"$scores_file")" != "$before" ] && break
    sleep 0.1
  done
}

# From the title screen, which may still be on its way: a button takes no
# click before its screen has been laid out and painted.
quit_with_exit_button() {
  wait_for_screen title || true
  click_button 4
  wait_game
}

# ---------------------------------------------------------------------------
# First start of a new player

start_game first quorvale  # by name, through the PATH
wait_for_title || fatal "the installed game shows its title screen"
first_title_ms=$title_ms
shot "$out/first-title.png"
check "the data folder and its 43-line high-score file are created in ~/.local/share" \
  test "$(wc -l <"$scores_file" 2>/dev/null)" = 43
check "nothing is kept in ~/.Quorvale" test ! -e "$HOME/.Quorvale"
find_buttons || fatal "the six picture buttons stand on the title screen"
check "the picture buttons stand on the title picture without the toolkit's light frame" \
  no_frame_beside_buttons
# The title music plays into the capture for as long as it is measured.
capture_holds "$out/first.wav" $((title_ms + 1500)) || true

title_sig=$(board_signature)
click_button 0
playing_sig=$(board_changes_from "$title_sig")
shot "$out/first-playing.png"
for x in 0 1 2 3; do
  xdotool key space
  click_square "$x" 8
done
key p
check "P after the new-game button reaches the board: the paused screen" wait_for_screen game_paused
paused_sig=$(board_signature)
shot "$out/first-paused.png"
key p
check "P again goes back to the board" test "$(board_changes_from "$paused_sig")" != "$paused_sig"
key m  # music off for the rest of the game, and for the next start
check "the new-game button leaves the title screen" test "$playing_sig" != "$title_sig"

play_until_high_score || fatal "a scoring game ends in the name dialog"
shot "$out/first-name-dialog.png"
answer_name_dialog "Tester"
check "the name entered is in the high-score file" grep -qx "Tester" "$scores_file"

click_main_menu
wait_for_screen title || true
before_sig=$(board_signature)
click_button 3
high_scores_sig=$(board_changes_from "$before_sig")
shot "$out/first-high-scores.png"
check "the high-scores button shows a screen of its own" test "$high_scores_sig" != "$before_sig"
click_main_menu
first_peak_kb=$(peak_memory)
quit_with_exit_button
check "the exit button ends the game with status 0" test "$game_status" = 0
check "the M key's setting is saved at the exit" grep -qx "playMusic=0" "$settings_file"
title_ms=$first_title_ms
first_title_loudness=$(title_loudness "$out/first.wav")
check "the title music is heard at the first start ($first_title_loudness)" \
  louder_than "$first_title_loudness" 0.001

# ---------------------------------------------------------------------------
# Second start: the tables, the name and the settings come back

start_game second quorvale
wait_for_title || fatal "the second start shows its title screen"
find_buttons || fatal "the picture buttons stand on the second title screen"
capture_holds "$out/second.wav" $((title_ms + 1500)) || true
dialog_by_key ctrl+a '^Quorvale v1\.02$' "Ctrl-A shows the About box \"Quorvale v1.02\"" \
  second-about Return
dialog_by_key ctrl+comma '^Preferences$' "Ctrl-, opens the preferences" second-preferences Escape
key ctrl+n
play_until_high_score || fatal "a second scoring game ends in the name dialog"
shot "$out/second-name-dialog.png"
answer_name_dialog  # the name offered is the one entered last
cp "$scores_file" "$out/high_scores.txt"
# The name on the file's first line, and now two entries under it.
check "the name offered is the one entered at the first start" \
  test "$(grep -cx "Tester" "$scores_file")" = 3
click_main_menu
quit_with_exit_button
check "the second start ends with status 0" test "$game_status" = 0
second_title_loudness=$(title_loudness "$out/second.wav")
check "with music switched off no title music plays ($second_title_loudness)" \
  quieter_than "$second_title_loudness" 0.001

# ---------------------------------------------------------------------------
# A package deeper than a 256-byte path, under a name outside ASCII, missing
# one data file, started with $XDG_DATA_HOME set

deep=$work/Spiele-für-später
while [ ${#deep} -lt 300 ]; do deep=$deep/$(printf 'd%.0s' $(seq 40)); done
mkdir -p "$deep"
cp -r "$package" "$deep/Quorvale.app"
rm "$deep/Quorvale.app/Contents/Resources/arcade_levels.txt"
export XDG_DATA_HOME=$work/data-home
start_game deep "$deep/Quorvale.app/Contents/MacOS/quorvale"
unset XDG_DATA_HOME
if wait_for_title; then
  check "a package under a deep, non-ASCII path finds its resources" true
  find_buttons && quit_with_exit_button
else
  check "a package under a deep, non-ASCII path finds its resources" false
fi
check "a missing data file is reported and start-up goes on" \
  grep -qx "Error: Could not open levels file: arcade_levels.txt." "$out/deep.stderr"
check "\$XDG_DATA_HOME names the place of the data folder" \
  test "$(wc -l <"$work/data-home/Quorvale/high_scores.txt" 2>/dev/null)" = 43

# ---------------------------------------------------------------------------
# A data folder that cannot be made: no message box comes before the window

# The names of the windows on the screen, one line, in order.
window_names() {
  local w
  for w in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
    xdotool getwindowname "$w"
  done | sort | paste -sd,
}

export XDG_DATA_HOME=/proc/quorvale-cannot-be-made
start_game no-data-folder quorvale
unset XDG_DATA_HOME
if wait_for_title; then
  check "a data folder that cannot be made shows no message box" test "$(window_names)" = Quorvale
  find_buttons && quit_with_exit_button
  check "without its data folder the game ends with status 0" test "$game_status" = 0
else
  shot "$out/no-data-folder.png"
  check "a data folder that cannot be made lets the title screen show" false
  kill "$game_pid" 2>/dev/null || true
fi

# ---------------------------------------------------------------------------
# No usable sound device: OpenAL's only driver names a device that does not
# exist. The music plays silently, the level-complete music too (it plays
# whatever the setting), and a game runs to a completed level and on

cp -r "$package" "$work/Quiet.app"
# A pair of single bonds completes the first level.
printf 'name One Pair\ngoal 1\nmin_size 2\nspeed 60000\nfreq 1_bond 1\n' \
  >"$work/Quiet.app/Contents/Resources/levels/arcade01.txt"
rm -f "$settings_file"  # music on, as at a first start
start_game quiet "$work/Quiet.app/Contents/MacOS/quorvale" \
  "$(printf '[general]\ndrivers = alsa\n[alsa]\ndevice = quorv-no-such-device')"
wait_for_title || fatal "without a sound device the title screen shows"
find_buttons || fatal "without a sound device the picture buttons stand on the title screen"
title_music_plays_on() { track_reads_on "Quorvale Title.mp3" 12000 && kill -0 "$game_pid"; }
check "without a sound device the title music plays on in silence" title_music_plays_on
title_sig=$(board_signature)
click_button 0
board_changes_from "$title_sig" >/dev/null  # the new game shows
xdotool key space
click_square 0 0
xdotool key space
click_square 1 0
wait_for_screen level_completed || true
placed_sig=$(board_signature)
shot "$out/quiet-level-completed.png"
check "without a sound device a game runs to a completed level" \
  test "$(closest_screen "$out/quiet-level-completed.png")" = level_completed
# Read to its end, the track is over once the few buffers decoded ahead of
# its clock (under half a second) have played.
level_music_played_out() {
  track_reads_on "Quorvale Level Complete.mp3" end && sleep 0.5 && kill -0 "$game_pid"
}
check "without a sound device the game goes on past the level-complete music" level_music_played_out
click 100 100  # on to the next level
next_sig=$(board_changes_from "$placed_sig")
check "without a sound device a click starts the next level" test "$next_sig" != "$placed_sig"
key Escape
if timeout 5 xdotool search --sync --onlyvisible --name '^High score$' >/dev/null 2>&1; then
  answer_name_dialog
fi
click_main_menu
quit_with_exit_button
check "without a sound device the game ends with status 0 ($game_status)" test "$game_status" = 0
check "without a sound device nothing but the start-up message is said of the music" \
  test "$(grep -ciE 'movie|QuickTime|OS Error' "$out/quiet.stderr")" = 1

# ---------------------------------------------------------------------------
# A damaged music track ends start-up with the message its play would give,
# before the title shows, and not at its first play in a game

cp -r "$package" "$work/Hoarse.app"
printf 'not really an MP3' >"$work/Hoarse.app/Contents/Resources/Quorvale Game Over.mp3"
start_game hoarse "$work/Hoarse.app/Contents/MacOS/quorvale"
wait_game
check "a damaged music track ends start-up with status 1 ($game_status)" test "$game_status" = 1
check "the damaged track is reported as its play would report it" \
  grep -qx "OS Error (-2048): Can't create movie from file" "$out/hoarse.stderr"

# ---------------------------------------------------------------------------
# A package without its resources folder

cp -r "$package" "$work/Bare.app"
rm -rf "$work/Bare.app/Contents/Resources"
# Start-up goes on in the folder it was started from, which holds no pictures.
cd "$work"
start_game bare "$work/Bare.app/Contents/MacOS/quorvale"
box=$(timeout 10 xdotool search --sync --onlyvisible --name '^Quorvale$' | head -1) || box=
shot "$out/bare-message.png"
check "a missing picture is shown in a message box" test -n "$box"
[ -z "$box" ] || { xdotool windowfocus --sync "$box" 2>/dev/null || true; xdotool key Return; }
wait_game
check "without resources the start ends with a non-zero status ($game_status)" test "$game_status" != 0
check "the missing package is reported" grep -qx "can't find main Bundle." "$out/bare.stdout"
check "the missing picture is named" grep -q 'picture "atoms.png" is missing' "$out/bare.stderr"

echo "time from start to the painted title screen: ${first_title_ms} ms"
echo "peak memory of a session of play: ${first_peak_kb} kB"
[ "$failures" -eq 0 ]
