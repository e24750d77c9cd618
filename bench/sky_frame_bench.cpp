// Frame time of the whole sky with the real kit: the program's own start-up, data and frame
// composition, vsync off, at a fixed instant, every layer on and the inset map shown.
// Prints the median and p95 of N frames in the ground view, N in the space view, and N at
// the top speed (a clock step, the star update and the body step in every frame), with
// the multisample count the window got. Run in a directory holding the data files:
//   bench/sky_frame_bench.sh [BUILD_DIR] [FRAMES] [SAMPLES]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/main_loop.h"
#include "bench/window_bench.h"

namespace {

struct Figures {
    double median, p95;
};

// Frames of one kind; `topSpeed` makes every frame a clock step with its recomputation.
Figures measure(SkyRecords& sky, LoopState& loop, int frames, bool topSpeed) {
    std::vector<double> ms;
    for (int i = 0; i < frames; ++i) {
        const BenchClock::time_point start = BenchClock::now();
        if (topSpeed) {
            // The step is due: the interval of the top speed has passed.
            sky.clock.lastStepTick = kitTickMs() - 1000;
            if (stepForward(sky.clock, loop.speedIndex, loop.forceStep)) recomputePlaces(sky, loop.toggles);
        }
        drawSkyFrame(sky, loop);
        ms.push_back(msSince(start));
        kitProcessMessages();
    }
    std::sort(ms.begin(), ms.end());
    return {atFraction(ms, 0.5), atFraction(ms, 0.95)};
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    const int samples = argc > 2 ? std::atoi(argv[2]) : 0;

    auto sky = std::make_unique<SkyRecords>();
    auto loop = std::make_unique<LoopState>();
    if (!startUpForBench(samples, *sky, *loop)) return 1;
    // A fixed instant: 2026-12-13 21:00 at the site of the data directory.
    initFromDateTime(sky->clock, {2026, 12, 13, 21, 0, 0});
    loop->forceStep = true;
    if (stepForward(sky->clock, loop->speedIndex, loop->forceStep)) recomputePlaces(*sky, loop->toggles);
    loop->toggles = {true, true, true, true, true, true};

    std::printf("multisample samples asked %d, got %d\n", samples, kitMultisampleCount());
    loop->camera.viewMode = kGroundView;
    setUpCamera(loop->camera);
    drawSkyFrame(*sky, *loop);  // the first frame loads the drawing's assets
    const Figures ground = measure(*sky, *loop, frames, false);
    std::printf("ground view, every layer and the map: median %.2f ms, p95 %.2f ms (%d frames)\n", ground.median,
                ground.p95, frames);
    loop->camera.viewMode = kSpaceView;
    setUpCamera(loop->camera);
    const Figures space = measure(*sky, *loop, frames, false);
    std::printf("space view, every layer and the map:  median %.2f ms, p95 %.2f ms (%d frames)\n", space.median,
                space.p95, frames);
    loop->camera.viewMode = kGroundView;
    setUpCamera(loop->camera);
    loop->speedIndex = 10;
    const Figures top = measure(*sky, *loop, frames, true);
    std::printf("ground view at the top speed:         median %.2f ms, p95 %.2f ms (%d frames)\n", top.median,
                top.p95, frames);
    shutDown(*sky);
    return 0;
}
