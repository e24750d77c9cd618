#!/usr/bin/env bash
# Builds Orbelune and runs every test: the unit, drawing and end-to-end tests (CTest),
# then the Debian package installed and removed with dpkg (as root), the unit tests under
# AddressSanitizer + UndefinedBehaviorSanitizer, the worker tests under ThreadSanitizer, and
# each file-reader fuzzer for a minute.
#   ./test.sh          everything (what CI runs)
#   ./test.sh --quick  the Release build and its CTest run only
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)
quick=0
[[ "${1:-}" == "--quick" ]] && quick=1

bash scripts/setup.sh
jobs=$(nproc)

step() { printf '\n== %s\n' "$*"; }

step "Release build and tests"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

((quick)) && exit 0

step "Debian package: cpack, dpkg -i, a run from an empty folder, dpkg -r"
bash tests/packaging/deb_check.sh build

step "Unit tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DORBELUNE_SANITIZE=ON -DORBELUNE_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
# The leak checker's walk of dynamically allocated thread-local storage stumbles on a stale
# slot that the graphics libraries leave in the window kit's tests ("Tracer caught signal 11"),
# so that storage is left out of the walk; heap blocks are still checked for leaks.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs" -E '^e2e'

step "Worker tests under ThreadSanitizer"
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DORBELUNE_TSAN=ON -DORBELUNE_WINDOW=OFF -DORBELUNE_BENCH=OFF >/dev/null
cmake --build build-tsan -j"$jobs" --target core_tests
TSAN_OPTIONS=halt_on_error=1 ./build-tsan/core_tests --gtest_filter='StarWorkers.*:BodyStep.*'

step "Fuzzing each reader for 60 seconds"
cmake -S . -B build-fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DORBELUNE_FUZZ=ON \
  -DORBELUNE_WINDOW=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"$jobs"
for reader in site stars figures mqo settings; do
  work="$root/build-fuzz/corpus-$reader"
  log="$root/build-fuzz/fuzz-$reader.log"
  mkdir -p "$work"
  if [[ -d "$root/tests/fuzz/corpus/$reader" ]]; then cp -n "$root/tests/fuzz/corpus/$reader/"* "$work/" 2>/dev/null || true; fi
  limits=(-max_len=4096)
  if [[ $reader == mqo ]]; then
    # Model loading, from the program's models and the costly ones up to the 64 MiB file
    # limit; an input that takes more than 10 s under the sanitizers (the costliest model
    # the bounds admit takes 3 s there, 0.4 s in a release build) is a fault.
    cp -n "$root"/data/asset/*.mqo "$work/"
    python3 "$root/bench/model_cases.py" "$work" >/dev/null
    limits=(-max_len=67108864 -timeout=10 -rss_limit_mb=4096)
  fi
  if ! (cd "$root/build-fuzz" && ./fuzz_"$reader" -max_total_time=60 "${limits[@]}" -print_final_stats=1 "$work" >"$log" 2>&1); then
    tail -n 60 "$log"
    echo "fuzz_$reader found a fault (log: $log)" >&2
    exit 1
  fi
  echo "fuzz_$reader: $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') inputs, no fault"
done

step "All tests passed"
