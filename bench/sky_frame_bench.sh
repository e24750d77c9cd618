#!/usr/bin/env bash
# Frames of the whole sky (ground view, space view, top speed), under Xvfb.
# Usage: bench/sky_frame_bench.sh [BUILD_DIR] [FRAMES] [SAMPLES] [PICTURE_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
exec "$root/bench/run_under_xvfb.sh" "$build/sky_frame_bench" "${2:-300}" "${3:-0}" ${4:+"$(mkdir -p "$4" && cd "$4" && pwd)"}
