#!/usr/bin/env bash
# CPU time of the planetarium at rest: the program runs at real-time speed under a private
# Xvfb with Mesa's software renderer, untouched; after a few seconds for start-up, its CPU
# time (every thread, user and system) is read over SECONDS of wall time and given as a
# share of one core, with its peak resident memory.
# Mesa keeps the machine code of the shaders it compiles in a cache on disk, and the program
# keeps its built drawing programs in another; a program's first start compiles them all and
# needs more memory than the starts after it. So the program first starts once alone with
# empty caches of its own (the peak memory of a first start), then runs at rest with those
# caches filled, as on every later start.
# Usage: bench/at_rest_cpu.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [[ ${1:-} == --inside ]]; then
    # In the working directory, with DISPLAY set (see run_under_xvfb.sh).
    program=$2
    seconds=$3
    XDG_CACHE_HOME=$(mktemp -d)
    MESA_SHADER_CACHE_DIR=$XDG_CACHE_HOME/mesa_shader_cache
    # Nothing remembered: the settings the program starts with are its defaults.
    XDG_CONFIG_HOME=$XDG_CACHE_HOME/config
    export XDG_CACHE_HOME MESA_SHADER_CACHE_DIR XDG_CONFIG_HOME
    pid=
    trap 'kill ${pid:-} 2>/dev/null; wait ${pid:-} 2>/dev/null; rm -rf "$XDG_CACHE_HOME"' EXIT
    # Starts the program and gives it a few seconds for start-up.
    start_program() {
        "$program" >/dev/null 2>&1 &
        pid=$!
        sleep 5
        [[ -e /proc/$pid/stat ]] || { echo "the program ended during start-up" >&2; exit 1; }
    }
    peak_kb() { awk '/^VmHWM/ {print $2}' "/proc/$pid/status"; }
    start_program
    first_kb=$(peak_kb)
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null || true
    awk -v kb="$first_kb" -v cores="$(nproc)" 'BEGIN {
        printf "first start (empty caches): peak memory %.1f MB; %d cores\n", kb / 1024, cores }'
    start_program
    cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
    start_ticks=$(cpu_ticks)
    start_ns=$(date +%s%N)
    sleep "$seconds"
    end_ticks=$(cpu_ticks)
    end_ns=$(date +%s%N)
    peak_kb=$(peak_kb)
    hz=$(getconf CLK_TCK)
    awk -v t=$((end_ticks - start_ticks)) -v hz="$hz" -v ns=$((end_ns - start_ns)) -v kb="$peak_kb" 'BEGIN {
        wall = ns / 1e9; cpu = t / hz;
        printf "at rest over %.1f s: %.2f s of CPU, %.2f %% of one core; peak memory %.1f MB (caches filled)\n",
               wall, cpu, 100 * cpu / wall, kb / 1024 }'
    exit 0
fi
build=$(cd "${1:-$root/build}" && pwd)
exec "$root/bench/run_under_xvfb.sh" "$root/bench/at_rest_cpu.sh" --inside "$build/orbelune" "${2:-60}"
