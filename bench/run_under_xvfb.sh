#!/usr/bin/env bash
# Runs a benchmark of the real window under a private Xvfb with Mesa's software renderer,
# in a copy of data/. Usage: bench/run_under_xvfb.sh BENCH_BINARY [ARGUMENTS...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bench=$1
shift
[[ -x $bench ]] || { echo "build $bench first" >&2; exit 2; }

work=$(mktemp -d)
cp -r "$root/data/location.txt" "$root/data/hipparcos.txt" "$root/data/asset" "$work/"
mkfifo "$work/displayfd"
exec {fd}<>"$work/displayfd"
Xvfb -displayfd "$fd" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$work"' EXIT
read -r -t 30 -u "$fd" display
cd "$work"
DISPLAY=":$display" LIBGL_ALWAYS_SOFTWARE=1 "$bench" "$@"
