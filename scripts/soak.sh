#!/usr/bin/env bash
# Plays many whole games without a window, under AddressSanitizer and UBSan,
# on random level files from the fuzz corpus, and checks the engine's
# invariants after every move.
#   scripts/soak.sh [total moves, default 1000000] [seed, default 1] [level files or folders...]
# The moves are shared among one player process per processor, each with its
# own seed and its own random set of levels (both game types); the first
# plays the shipped levels as they ship, with more of its games played by the
# strong player. Prints the moves per second, the deepest levels reached, the
# special atoms seen and, for a broken invariant, the command that replays it.
# Fails too when the strong player's climb on the shipped levels stays in the
# first half of either list.
set -euo pipefail
cd "$(dirname "$0")/.."

total=${1:-1000000}
seed=${2:-1}
shift 2 || shift $#
build=build-soak

bash scripts/install-deps.sh --tests
cmake -S . -B "$build" -DQUORV_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUORV_BUILD_FRONTEND=OFF -DQUORV_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target quorv_headless_player >/dev/null
player=$build/tests/player/quorv_headless_player

# Two pools of level files. The made ones: the shipped levels and the
# committed seeds and regressions of the level fuzzer. All of them: those and
# the corpus that earlier fuzz runs grew, mostly garbage that ends a game at
# its first level. Half the players draw from each, so that games also get
# past their first levels.
made=()
for list in resources/arcade_levels.txt resources/survival_levels.txt; do
  [ -f "$list" ] || continue
  while IFS= read -r name; do
    [ -f "resources/$name" ] && made+=("resources/$name")
  done <"$list"
done
for f in tests/fuzz/corpus/fuzz_level/* tests/fuzz/regressions/fuzz_level/*; do
  [ -f "$f" ] && made+=("$f")
done
# Level files named on the command line join both pools.
for arg in "$@"; do
  if [ -d "$arg" ]; then
    for f in "$arg"/*; do [ -f "$f" ] && made+=("$f"); done
  elif [ -f "$arg" ]; then
    made+=("$arg")
  else
    echo "soak: no level file $arg" >&2
    exit 2
  fi
done
grown=()
for f in build-fuzz/corpus/fuzz_level/*; do
  [ -f "$f" ] && grown+=("$f")
done
[ ${#made[@]} -gt 0 ] || { echo "soak: no level files to play" >&2; exit 2; }

# Eight indexes below $2, the same for the same seed $1.
draw_indexes() { awk -v seed="$1" -v n="$2" 'BEGIN { srand(seed); for (i = 0; i < 8; ++i) print int(rand() * n) }'; }

# A folder as the player reads it: the shipped default files and two lists of
# level files picked at random from the pool.
make_levels() {
  local folder=$1 runseed=$2 kind
  shift 2
  local pool=("$@")
  rm -rf "$folder"
  mkdir -p "$folder"
  cp resources/DefaultAtomFrequency.txt resources/DefaultLevelData.txt "$folder/"
  local salt=0
  for kind in arcade survival; do
    salt=$((salt + 1))
    : >"$folder/${kind}_levels.txt"
    local i=0
    while IFS= read -r index; do
      i=$((i + 1))
      cp "${pool[$index]}" "$folder/$kind-$i.txt"
      echo "$kind-$i.txt" >>"$folder/${kind}_levels.txt"
    done < <(draw_indexes "$((runseed * 2 + salt))" "${#pool[@]}")
  done
}

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ALSOFT_DRIVERS=null

runs=$(nproc)
[ "$runs" -gt 16 ] && runs=16
per_run=$(( (total + runs - 1) / runs ))
echo "soak: $total moves in $runs players of $per_run moves, seed $seed, $((${#made[@]} + ${#grown[@]})) level files"

# A player far slower than a few hundred moves a second is taken for a hang.
limit=$((120 + per_run / 200))
start=$(date +%s.%N)
pids=()
args=()
mkdir -p "$build/soak"
for r in $(seq 1 "$runs"); do
  runseed=$((seed * 1000 + r))
  folder=$build/soak/run-$r
  if [ "$r" -eq 1 ]; then
    args[r]="--levels resources --strong 8"
  elif [ $((r % 2)) -eq 0 ]; then
    make_levels "$folder" "$runseed" "${made[@]}"
    args[r]="--levels $folder"
  else
    make_levels "$folder" "$runseed" "${made[@]}" "${grown[@]}"
    args[r]="--levels $folder"
  fi
  # shellcheck disable=SC2086
  timeout "$limit" "$player" --seed "$runseed" --moves "$per_run" ${args[r]} \
    >"$build/soak/run-$r.out" 2>"$build/soak/run-$r.err" &
  pids+=($!)
done

failed=0
for r in $(seq 1 "$runs"); do
  status=0
  wait "${pids[$((r - 1))]}" || status=$?
  if [ $status -ne 0 ]; then
    failed=$((failed + 1))
    runseed=$((seed * 1000 + r))
    if [ $status -eq 124 ]; then
      echo "soak: player $r did not finish within $limit s:"
    else
      echo "soak: player $r failed:"
    fi
    grep -v '^Error: Could not open' "$build/soak/run-$r.err" | head -40
    echo "replay: $player --seed $runseed --moves $per_run ${args[r]}"
  fi
done
end=$(date +%s.%N)

moves=$(sed -n 's/.*moves \([0-9]*\),.*/\1/p' "$build"/soak/run-*.out | awk '{s += $1} END {print s + 0}')
summary=$(cat "$build"/soak/run-*.out | awk -F', ' '
  /^games / { for (i = 1; i <= NF; ++i) { n = split($i, w, " "); key = ""; for (j = 1; j < n; ++j) key = key (j > 1 ? " " : "") w[j]; s[key] += w[n] } }
  END { printf "games %d, arcade levels passed %d, survival levels passed %d, molecules %d", s["games"], s["arcade levels passed"], s["survival levels passed"], s["molecules"] }')
awk -v m="$moves" -v a="$start" -v b="$end" -v r="$runs" 'BEGIN {
  t = b - a; printf "soak: %d moves in %.1f s: %.0f moves per second (%.0f per player)\n", m, t, m / t, m / t / r }'
echo "soak: $summary"

# The deepest levels of all players, and those of the strong player's games
# on the shipped levels alone (player 1): the ones that show a real climb.
deepest() { sed -n "s/.*\(^\|, \)$1 \([0-9]*\).*/\2/p" "${@:2}" | sort -n | tail -1; }
outs=("$build"/soak/run-*.out)
shipped=$build/soak/run-1.out
arcade=$(deepest "deepest arcade level" "${outs[@]}")
survival=$(deepest "deepest survival level" "${outs[@]}")
strong_arcade=$(deepest "strong deepest arcade level" "$shipped")
strong_survival=$(deepest "strong deepest survival level" "$shipped")
echo "soak: deepest arcade level ${arcade:-0}, deepest survival level ${survival:-0};" \
  "the strong player on the shipped levels: arcade ${strong_arcade:-0}, survival ${strong_survival:-0}"
seen=$(sed -n 's/^special atoms seen://p' "${outs[@]}" | tr ' ' '\n' | sed '/^$/d' | sort -u | tr '\n' ' ')
missing=""
for kind in bonus_mult heavy mystery clear_mol speeds_up pause_new_atoms clear_board morph; do
  case " $seen" in *" $kind "*) ;; *) missing="$missing $kind" ;; esac
done
echo "soak: special atoms seen: ${seen% }${missing:+; never seen:$missing}"

# Deep: past the first half of each shipped list. A soak too short for a
# climb of a few strong games in each game type is not held to it.
checks=$runs
shallow=0
if [ "$per_run" -ge 50000 ]; then
  checks=$((checks + 1))
  half_arcade=$(($(grep -c . resources/arcade_levels.txt) / 2))
  half_survival=$(($(grep -c . resources/survival_levels.txt) / 2))
  if [ "${strong_arcade:-0}" -le "$half_arcade" ] || [ "${strong_survival:-0}" -le "$half_survival" ]; then
    shallow=1
  fi
else
  echo "soak: too few moves per player ($per_run) to ask for a deep climb"
fi
# One line of the form CI adds up: each player is one check, and the climb
# on the shipped levels one more when the soak is long enough to ask for it.
echo "soak: $((checks - failed - shallow)) passed, $((failed + shallow)) failed"
if [ $failed -ne 0 ]; then
  echo "soak: an invariant broke or a sanitizer stopped a player" >&2
  exit 1
fi
if [ $shallow -ne 0 ]; then
  echo "soak: the strong player stayed within the first $half_arcade arcade or" \
    "$half_survival survival levels" >&2
  exit 1
fi
echo "soak: every invariant held"
