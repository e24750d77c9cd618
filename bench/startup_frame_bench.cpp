// Start-up to the first presented frame, and the time of one frame of the window's own
// layers (clear, ground, star count, status line, toolbar, present), with the real kit.
// Run in a directory holding the data files, e.g. under Xvfb with the software renderer:
//   bench/startup_frame_bench.sh [BUILD_DIR] [FRAMES] [SAMPLES]
// Vsync is off so that the frame time is the renderer's own; multisampling is off unless a
// sample count is given (the window may get fewer samples than asked).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/startup.h"
#include "ephemeris/star_update.h"
#include "platform/kit.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void drawFrame(SkyRecords& sky, LoopState& loop) {
    refreshRenderCopies(loop.copies, sky);
    composeFrame(loop.assets, sky.stars.get(), sky.starCount, sky.constellations.get(),
                 sky.constellationCount, loop.copies, loop.speedIndex, loop.toggles,
                 loop.camera.viewMode);
}

}  // namespace

int main(int argc, char** argv) {
    const Clock::time_point start = Clock::now();
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    const int samples = argc > 2 ? std::atoi(argv[2]) : 0;

    configureKit();
    kitSetMultisample(samples);
    kitSetVsync(false);
    auto sky = std::make_unique<SkyRecords>();
    auto loop = std::make_unique<LoopState>();
    if (startUp(*sky, *loop) != kStartupLoaded) {
        std::fprintf(stderr, "start-up failed (run in a directory with the data files)\n");
        return 1;
    }
    const double loadedMs = msSince(start);
    // The first frame: the forced clock step with its recomputation, then the drawing.
    if (stepForward(sky->clock, loop->speedIndex, loop->forceStep)) {
        runStarUpdate(*sky->job);
        runBodyStep(*sky->job);
    }
    drawFrame(*sky, *loop);
    const double firstFrameMs = msSince(start);

    std::vector<double> frameMs;
    for (int i = 0; i < frames; ++i) {
        const Clock::time_point frameStart = Clock::now();
        drawFrame(*sky, *loop);
        frameMs.push_back(msSince(frameStart));
        kitProcessMessages();
    }
    std::sort(frameMs.begin(), frameMs.end());
    const auto at = [&](double q) { return frameMs[static_cast<size_t>(q * static_cast<double>(frameMs.size() - 1))]; };
    std::printf("multisample samples asked %d, got %d\n", samples, kitMultisampleCount());
    std::printf("start-up to window and data loaded: %.1f ms\n", loadedMs);
    std::printf("start-up to first presented frame: %.1f ms\n", firstFrameMs);
    std::printf("frame (%d frames): median %.2f ms, p90 %.2f ms, max %.2f ms\n", frames, at(0.5),
                at(0.9), frameMs.back());
    shutDown(*sky);
    return 0;
}
