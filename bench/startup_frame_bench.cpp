// Start-up to the first presented frame, and the time of one frame of the window's own
// layers (clear, ground, star count, status line, toolbar, present), with the real kit.
// Run in a directory holding the data files, e.g. under Xvfb with the software renderer:
//   bench/startup_frame_bench.sh [BUILD_DIR] [FRAMES] [SAMPLES]
// Vsync is off so that the frame time is the renderer's own; multisampling is off unless a
// sample count is given (the window may get fewer samples than asked).
// The start-up counts from the launch, as a user's start does: the program reads the clock,
// then runs itself again by exec with that time, so that loading its image and its shared
// libraries (some 60 of them, before main) is counted too.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "bench/window_bench.h"

namespace {

const char kLaunchedAt[] = "--launched-at=";

// Runs this program again with the launch time as its first argument; returns only if the
// exec fails.
void relaunch(int argc, char** argv) {
    const std::string launched =
        kLaunchedAt + std::to_string(BenchClock::now().time_since_epoch().count());
    std::vector<char*> args{argv[0], const_cast<char*>(launched.c_str())};
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    execv("/proc/self/exe", args.data());
    std::perror("startup_frame_bench: exec");
}

}  // namespace

int main(int argc, char** argv) {
    const BenchClock::time_point mainStart = BenchClock::now();
    const bool relaunched = argc >= 2 && std::strncmp(argv[1], kLaunchedAt, sizeof kLaunchedAt - 1) == 0;
    if (!relaunched) relaunch(argc, argv);
    BenchClock::time_point start = mainStart;
    if (relaunched) {
        start = BenchClock::time_point(BenchClock::duration(std::atoll(argv[1] + sizeof kLaunchedAt - 1)));
        --argc;
        ++argv;
    }
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    const int samples = argc > 2 ? std::atoi(argv[2]) : 0;

    auto sky = std::make_unique<SkyRecords>();
    auto loop = std::make_unique<LoopState>();
    if (!startUpForBench(samples, *sky, *loop)) return 1;
    const double loadedMs = msSince(start);
    // The first frame: the forced clock step with its recomputation, then the drawing.
    if (stepForward(sky->clock, loop->speedIndex, loop->forceStep)) recomputePlaces(*sky, loop->toggles, loop->layers);
    drawSkyFrame(*sky, *loop);
    const double firstFrameMs = msSince(start);
    // The main loop's first moment with time to spare, after the first frame is shown: the
    // frames after it are in flight.
    kitFinishPresent();

    std::vector<double> frameMs;
    for (int i = 0; i < frames; ++i) {
        const BenchClock::time_point frameStart = BenchClock::now();
        drawSkyFrame(*sky, *loop);
        frameMs.push_back(msSince(frameStart));
        kitProcessMessages();
    }
    std::sort(frameMs.begin(), frameMs.end());
    std::printf("multisample samples asked %d, got %d; ", samples, kitMultisampleCount());
    printCoresAndThreads();
    std::printf("start-up to window and data loaded: %.1f ms\n", loadedMs);
    std::printf("start-up to first presented frame: %.1f ms (from the launch; %.1f ms of it before main)\n",
                firstFrameMs, std::chrono::duration<double, std::milli>(mainStart - start).count());
    std::printf("frame (%d frames): median %.2f ms, p90 %.2f ms, max %.2f ms\n", frames,
                atFraction(frameMs, 0.5), atFraction(frameMs, 0.9), frameMs.back());
    shutDown(*sky);
    return 0;
}
