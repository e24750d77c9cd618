// What the window benchmarks share: the planetarium's own start-up with vsync off, and
// reading times off a clock and off a sorted list.
#pragma once
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <vector>

#include "app/startup.h"
#include "platform/softrender/frame_threads.h"
#include "platform/kit.h"
#include "platform/system/process_tuning.h"

using BenchClock = std::chrono::steady_clock;

inline double msSince(BenchClock::time_point start) {
    return std::chrono::duration<double, std::milli>(BenchClock::now() - start).count();
}

// The program's start-up with `samples` asked for and vsync off. False, said on standard
// error, when it fails.
inline bool startUpForBench(int samples, SkyRecords& sky, LoopState& loop) {
    tuneProcessForDrawing();
    configureKit();
    kitSetMultisample(samples);
    kitSetVsync(false);
    if (startUp(sky, loop) == kStartupLoaded) return true;
    std::fprintf(stderr, "start-up failed (run in a directory with the data files)\n");
    return false;
}

// The cores the benchmark may run on and the software renderer's drawing threads, which
// frame times and the CPU a frame depend on; `taskset -c 0,1` measures a two-core machine on
// a larger one.
inline void printCoresAndThreads() {
    id_t ids[kMostRendererThreads];
    std::printf("%d cores, %d drawing threads\n", allowedCores(), findRendererThreads(ids, kMostRendererThreads));
}

// The value at fraction q (0 to 1) of an ascending, non-empty list.
inline double atFraction(const std::vector<double>& sorted, double q) {
    return sorted[static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1))];
}
