#!/usr/bin/env bash
# Builds Orbelune (Release) and prints the sky report of orbelune-sky for the site in
# data/location.txt at the present time.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target orbelune-sky
cd data
exec ../build/orbelune-sky
