#!/usr/bin/env bash
# Runs a benchmark of the real window under a private Xvfb with Mesa's software renderer,
# in a copy of data/. Usage: bench/run_under_xvfb.sh BENCH_BINARY [ARGUMENTS...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bench=$1
shift
[[ -x $bench ]] || { echo "build $bench first" >&2; exit 2; }

source "$root/scripts/xvfb.sh"
work=$(mktemp -d)
trap 'stop_private_xvfb; rm -rf "$work"' EXIT
cp -r "$root/data/location.txt" "$root/data/hipparcos.txt" "$root/data/asset" "$work/"
start_private_xvfb "$work"
cd "$work"
"$bench" "$@"
