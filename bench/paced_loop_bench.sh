#!/usr/bin/env bash
# The real main loop paced at 60 frames a second, every frame changing, under Xvfb.
# Usage: bench/paced_loop_bench.sh [BUILD_DIR] [SECONDS] [VIEW]
#   taskset -c 0,1 bench/paced_loop_bench.sh build 10     # a two-core machine
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
exec "$root/bench/run_under_xvfb.sh" "$build/paced_loop_bench" "${2:-10}" ${3:+"$3"}
