#!/usr/bin/env bash
# Installs the Debian packages Quorvale needs to build, play and test.
# Run as root (or through sudo). Packages already present are left alone.
#   scripts/install-deps.sh [--tests] [--list]
# --tests adds what the tests need; --list names the packages, one a line,
# and installs nothing.
set -euo pipefail

tests=false
list=false
for arg in "$@"; do
  case $arg in
    --tests) tests=true ;;
    --list) list=true ;;
    *) echo "install-deps.sh: unknown option $arg" >&2; exit 2 ;;
  esac
done

packages=(
  build-essential cmake pkg-config
  libwxgtk3.2-dev libpng-dev zlib1g-dev
  libopenal-dev libalut-dev libmpg123-dev libmp3lame-dev
  x11-utils xdg-utils
)
if $tests; then
  packages+=(googletest libgtest-dev libgmock-dev libbenchmark-dev
             xvfb xauth xdotool libglib2.0-dev libxdamage-dev
             clang libclang-rt-14-dev clang-format valgrind imagemagick sox
             python3-cairo fonts-dejavu-core fonts-urw-base35)
fi
if $list; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
