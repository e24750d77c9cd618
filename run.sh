#!/usr/bin/env bash
# Installs what is missing, builds Orbelune (Release) and starts the planetarium in data/.
# With no display, it runs the planetarium under a private Xvfb with the software renderer
# for a few seconds, saves a screenshot of its window to build/screenshot-ground.png and
# ends it. With the window build switched off (-DORBELUNE_WINDOW=OFF), it prints the sky
# report of orbelune-sky instead.
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null

if ! grep -q '^ORBELUNE_WINDOW:BOOL=ON' build/CMakeCache.txt; then
  cmake --build build -j"$(nproc)" --target orbelune-sky
  cd data
  exec ../build/orbelune-sky
fi

cmake --build build -j"$(nproc)" --target orbelune
cd data
if [[ -n "${DISPLAY:-}" ]]; then
  exec ../build/orbelune
fi

# Headless: a private X server.
source "$root/scripts/xvfb.sh"
shot="$root/build/screenshot-ground.png"
work=$(mktemp -d)
program=""
cleanup() {
  [[ -n "$program" ]] && kill "$program" 2>/dev/null && wait "$program" 2>/dev/null
  stop_private_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
start_private_xvfb "$work"
echo "no display: running Orbelune under Xvfb on $DISPLAY for a few seconds"
../build/orbelune &
program=$!

window=""
for _ in $(seq 1 300); do
  window=$(xwininfo -root -tree 2>/dev/null | awk '/"Orbelune"/ {print $1; exit}')
  [[ -n "$window" ]] && break
  kill -0 "$program" 2>/dev/null || { echo "Orbelune ended before its window opened" >&2; exit 1; }
  sleep 0.1
done
[[ -n "$window" ]] || { echo "Orbelune's window did not open" >&2; exit 1; }
sleep 3
import -window "$window" "$shot"
kill -TERM "$program"
wait "$program" || true
program=""
echo "screenshot saved: $shot"
