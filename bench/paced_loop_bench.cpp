// The planetarium as users run it: the program's own start-up and main loop, paced at 60
// frames a second, with every frame changing (the clock at top speed, so that each frame
// steps the clock and recomputes every place, and the camera turning a little each frame).
// For each of the ground view and the space view it prints, over a few seconds:
//   - the frames the window showed a second (the aim is 60),
//   - the CPU time a frame shown (every thread of the process, the renderer's included),
//   - the clear-to-shown latency: from the clear that begins a frame to the moment the
//     window shows it, median and p95.
// Unlike sky_frame_bench, which draws frames back to back, this measures what a user gets:
// work that overlaps with the loop's sleep costs nothing here, and a frame shown late shows.
// Run in a directory holding the data files:
//   bench/paced_loop_bench.sh [BUILD_DIR] [SECONDS] [VIEW]
// With BENCH_ATMOSPHERE=off the sky is black, as in the builds before the atmosphere.
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "app/main_loop.h"
#include "bench/window_bench.h"

namespace {

double processCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

// The camera's turn a frame: a quarter of a degree, a slow pan.
constexpr float kTurnRadPerFrame = 0.0044f;

// Runs the real loop for `seconds` in one view and prints its figures.
void measureView(SkyRecords& sky, LoopState& loop, int32_t viewMode, double seconds) {
    loop.camera.viewMode = static_cast<ViewMode>(viewMode);
    loop.speedIndex = 10;
    setUpCamera(loop.camera);
    // A second to settle: the first frames of a view load what they draw.
    const BenchClock::time_point settle = BenchClock::now();
    while (msSince(settle) < 1000.0) {
        loop.camera.yaw += kTurnRadPerFrame;
        setUpCamera(loop.camera);
        runFrame(sky, loop);
    }
    KitShownFrames shown{};
    kitShownFrames(shown);
    const int64_t firstCount = shown.count;
    int64_t lastCount = shown.count;
    std::vector<double> latencyMs;
    const double cpuStartMs = processCpuMs();
    const BenchClock::time_point start = BenchClock::now();
    while (msSince(start) < seconds * 1000.0) {
        loop.camera.yaw += kTurnRadPerFrame;
        setUpCamera(loop.camera);
        runFrame(sky, loop);
        kitShownFrames(shown);
        if (shown.count != lastCount) {
            latencyMs.push_back(static_cast<double>(shown.shownUs - shown.clearedUs) / 1000.0);
            lastCount = shown.count;
        }
    }
    const double wallMs = msSince(start);
    const double cpuMs = processCpuMs() - cpuStartMs;
    const auto framesShown = static_cast<double>(shown.count - firstCount);
    std::sort(latencyMs.begin(), latencyMs.end());
    const double median = latencyMs.empty() ? 0.0 : atFraction(latencyMs, 0.5);
    const double p95 = latencyMs.empty() ? 0.0 : atFraction(latencyMs, 0.95);
    std::printf("%-6s %6.2f frames a second, CPU %5.2f ms a frame (%4.1f %% of a core), clear to shown median %5.2f ms, p95 %5.2f ms\n",
                viewMode == kSpaceView ? "space" : "ground", framesShown * 1000.0 / wallMs,
                framesShown > 0 ? cpuMs / framesShown : 0.0, 100.0 * cpuMs / wallMs, median, p95);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::max(1.0, std::atof(argv[1])) : 10.0;
    const char* only = argc > 2 ? argv[2] : nullptr;
    if (only != nullptr && std::strcmp(only, "ground") != 0 && std::strcmp(only, "space") != 0) {
        std::fprintf(stderr, "unknown view %s (ground or space)\n", only);
        return 2;
    }
    keepSettingsAside();
    tuneProcessForDrawing();
    configureKit();  // the program's own settings, vsync included
    auto sky = std::make_unique<SkyRecords>();
    auto loop = std::make_unique<LoopState>();
    if (startUp(*sky, *loop) != kStartupLoaded) {
        std::fprintf(stderr, "start-up failed (run in a directory with the data files)\n");
        return 1;
    }
    loop->toggles = {true, true, true, true, true, true};
    // BENCH_ATMOSPHERE=off: the black sky of the builds before the atmosphere, to compare with them.
    const char* atmosphere = std::getenv("BENCH_ATMOSPHERE");
    if (atmosphere != nullptr && std::strcmp(atmosphere, "off") == 0) loop->layers.atmosphere = false;
    printCoresAndThreads();
    if (only == nullptr || std::strcmp(only, "ground") == 0) measureView(*sky, *loop, kGroundView, seconds);
    if (only == nullptr || std::strcmp(only, "space") == 0) measureView(*sky, *loop, kSpaceView, seconds);
    shutDown(*sky);
    return 0;
}
