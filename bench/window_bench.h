// What the window benchmarks share: the planetarium's own start-up with vsync off, and
// reading times off a clock and off a sorted list.
#pragma once
#include <dirent.h>

#include <chrono>
#include <cstring>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/startup.h"
#include "platform/kit.h"
#include "platform/system/process_tuning.h"

using BenchClock = std::chrono::steady_clock;

inline double msSince(BenchClock::time_point start) {
    return std::chrono::duration<double, std::milli>(BenchClock::now() - start).count();
}

// The program's start-up with `samples` asked for and vsync off. False, said on standard
// error, when it fails.
// The remembered settings of a benchmark: none, in a scratch folder of its own, so that the
// user's own neither change what is measured nor are changed by it.
inline void keepSettingsAside() {
    static char folder[] = "/tmp/orbelune-bench-config-XXXXXX";
    if (mkdtemp(folder) == nullptr) return;
    setenv("XDG_CONFIG_HOME", folder, 1);
    std::atexit([] { std::filesystem::remove_all(folder); });
}

inline bool startUpForBench(int samples, SkyRecords& sky, LoopState& loop) {
    keepSettingsAside();
    tuneProcessForDrawing();
    configureKit();
    kitSetMultisample(samples);
    kitSetVsync(false);
    if (startUp(sky, loop) == kStartupLoaded) return true;
    std::fprintf(stderr, "start-up failed (run in a directory with the data files)\n");
    return false;
}

// The software renderer's drawing threads: Mesa's llvmpipe names them "llvmpipe-0",
// "llvmpipe-1" and so on. 0 with a renderer without threads of its own, and off Linux.
inline int rendererThreads() {
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr) return 0;
    int found = 0;
    while (const dirent* task = readdir(tasks)) {
        if (task->d_name[0] == '.') continue;
        char path[300];
        std::snprintf(path, sizeof path, "/proc/self/task/%s/comm", task->d_name);
        std::FILE* file = std::fopen(path, "r");
        if (file == nullptr) continue;
        char name[32] = {};
        if (std::fgets(name, sizeof name, file) != nullptr && std::strncmp(name, "llvmpipe-", 9) == 0) ++found;
        std::fclose(file);
    }
    closedir(tasks);
    return found;
}

// The cores the benchmark may run on and the software renderer's drawing threads, which
// frame times and the CPU a frame depend on; `taskset -c 0,1` measures a two-core machine on
// a larger one.
inline void printCoresAndThreads() {
    std::printf("%d cores, %d drawing threads\n", allowedCores(), rendererThreads());
}

// The value at fraction q (0 to 1) of an ascending, non-empty list.
inline double atFraction(const std::vector<double>& sorted, double q) {
    return sorted[static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1))];
}
