#!/usr/bin/env bash
# Start-up to the first frame and the frame of the window's own layers, under Xvfb.
# Usage: bench/startup_frame_bench.sh [BUILD_DIR] [FRAMES] [SAMPLES]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
exec "$root/bench/run_under_xvfb.sh" "$build/startup_frame_bench" "${2:-300}" "${3:-0}"
