#!/usr/bin/env bash
# Instructions a frame of one view (ground, space or top), every thread of the process and
# the renderer's included, counted by callgrind: the same number on every run, where frame
# times on a shared machine swing by a quarter from minute to minute. The frames of a short
# run are taken from those of a long one, so start-up and the first frame drop out.
# Mesa's shader cache is switched off: with it, whichever run first meets a changed shader
# compiles it, and the compiler's work lands on one side of the difference. Run it with
# nothing else heavy on the machine, and never two at once: threads that wait for each other
# under valgrind's one-at-a-time scheduling then count their spinning (seen: half as much
# again). Run alone, two runs agree within 0.2 %.
# Usage: bench/frame_instructions.sh [BUILD_DIR] [VIEW]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
view=${2:-space}
command -v valgrind >/dev/null || { echo "frame_instructions: valgrind is not installed" >&2; exit 2; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

instructions() {
  MESA_SHADER_CACHE_DISABLE=true "$root/bench/run_under_xvfb.sh" /usr/bin/env valgrind --tool=callgrind \
    --callgrind-out-file="$out/frames-$1" "$build/sky_frame_bench" --view="$view" "$1" >/dev/null 2>"$out/log-$1" ||
    { cat "$out/log-$1" >&2; exit 1; }
  callgrind_annotate "$out/frames-$1" | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }'
}

short=5
long=30
few=$(instructions $short)
many=$(instructions $long)
echo "$view: $(((many - few) / (long - short))) instructions a frame"
