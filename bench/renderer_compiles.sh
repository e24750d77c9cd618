#!/usr/bin/env bash
# What the software renderer builds while the planetarium starts: Mesa's llvmpipe builds
# every function it runs (fragment programs "fs_variant_*", vertex programs
# "draw_llvm_vs_variant", triangle setup "setup_variant_*") through LLVM's C interface. A
# small library loaded before the program wraps LLVMAddFunction and prints each name with
# its time in milliseconds since the first (its own helpers left out). The programs that Mesa's shader cache holds are
# still named here (their code is read back instead of compiled); the time to the next
# name says which were compiled. Runs the program for SECONDS under a private Xvfb, with the
# caches as they are.
# Usage: bench/renderer_compiles.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [[ ${1:-} == --inside ]]; then
    timeout "$3" env LD_PRELOAD="$4" "$2" 2>&1 >/dev/null | awk '
        $1 == "RENDERER_BUILDS" && $3 ~ /variant/ { if (first == "") first = $2; printf "%8.1f ms  %s\n", $2 - first, $3 }' || true
    exit 0
fi
build=$(cd "${1:-$root/build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/wrap.c" <<'EOF'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <time.h>
void* LLVMAddFunction(void* module, const char* name, void* type) {
    static void* (*real)(void*, const char*, void*);
    if (real == NULL) real = (void* (*)(void*, const char*, void*))dlsym(RTLD_NEXT, "LLVMAddFunction");
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    fprintf(stderr, "RENDERER_BUILDS %.3f %s\n", t.tv_sec * 1e3 + t.tv_nsec / 1e6, name);
    return real(module, name, type);
}
EOF
cc -shared -fPIC -O2 -o "$work/wrap.so" "$work/wrap.c" -ldl
"$root/bench/run_under_xvfb.sh" "$root/bench/renderer_compiles.sh" --inside "$build/orbelune" "${2:-4}" "$work/wrap.so"
