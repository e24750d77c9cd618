// Frame time of the whole sky with the real kit: the program's own start-up, data and frame
// composition, vsync off, at a fixed instant, every layer on and the inset map shown.
// For each of the ground view, the space view and the top speed (a clock step, the star
// update and the body step in every frame) it prints, over N frames, the median and p95
// frame time and the CPU time a frame (every thread of the process, the renderer's
// included), and the edge error of that frame: the mean absolute difference, in 8-bit
// levels per colour channel over the whole window, between the picture as the window
// draws it and a 16-sample reference of the same frame (drawn offscreen at 4 x 4 the size
// and box-filtered down), with the same for the frame drawn with 4 multisamples instead.
// Run in a directory holding the data files:
//   bench/sky_frame_bench.sh [BUILD_DIR] [FRAMES] [SAMPLES] [PICTURE_DIR]
// With PICTURE_DIR, the three pictures of each view are written there as PPM files.
// The panel cases are the ground and the space view with the information panel of a
// selected star (Sirius) and the menu open: the window's user interface drawn in every frame.
// Then the sky's cases (noon, twilight, night-lines: the atmosphere and every line and grid
// shown) in both views, without the edges.
// With --view=ground, --view=space, --view=top, --view=panel (the ground view's panel case)
// or a sky case (its ground view) before the other arguments, only that
// view's frames are drawn and timed, without the edges (bench/frame_instructions.sh), and
// with PICTURE_DIR its last frame is written there as VIEW-drawn.ppm; with
// --turns after it, they are drawn in turns given on standard input (bench/compare_frames.sh).
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "app/main_loop.h"
#include "bench/window_bench.h"
#include "view/sky_pick.h"

namespace {

// Frame times in milliseconds: the median and the 95th percentile of the wall-clock time,
// and the mean CPU time.
struct Figures {
    double median, p95, cpuMs;
};

double processCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

// One frame and its time in milliseconds; `topSpeed` makes it a clock step with its
// recomputation.
double timedFrame(SkyRecords& sky, LoopState& loop, bool topSpeed) {
    const BenchClock::time_point start = BenchClock::now();
    if (topSpeed) {
        // The step is due: the interval of the top speed has passed.
        sky.clock.lastStepTick = kitTickMs() - 1000;
        if (stepForward(sky.clock, loop.speedIndex, loop.forceStep)) recomputePlaces(sky, loop.toggles, loop.layers);
    }
    drawSkyFrame(sky, loop);
    const double ms = msSince(start);
    kitProcessMessages();
    return ms;
}

// Frames of one kind.
Figures measure(SkyRecords& sky, LoopState& loop, int frames, bool topSpeed) {
    std::vector<double> frameMs;
    const double cpuStartMs = processCpuMs();
    for (int i = 0; i < frames; ++i) frameMs.push_back(timedFrame(sky, loop, topSpeed));
    const double cpuMs = (processCpuMs() - cpuStartMs) / frames;
    std::sort(frameMs.begin(), frameMs.end());
    return {atFraction(frameMs, 0.5), atFraction(frameMs, 0.95), cpuMs};
}

// The present frame drawn offscreen at `scale` with `samples`, filtered to the window's size.
bool picture(SkyRecords& sky, LoopState& loop, int scale, int samples, std::vector<uint8_t>& rgb) {
    rgb.assign(static_cast<std::size_t>(1152 * 648 * 3), 0);
    if (!kitBeginOffscreen(scale, samples)) return false;
    drawSkyFrame(sky, loop);
    return kitEndOffscreen(rgb.data());
}

double meanDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    double sum = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) sum += std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
    return sum / static_cast<double>(a.size());
}

const char* gPictureDir = nullptr;

void save(const std::vector<uint8_t>& rgb, const char* view, const char* kind) {
    if (gPictureDir == nullptr) return;
    char path[512];
    std::snprintf(path, sizeof path, "%s/%s-%s.ppm", gPictureDir, view, kind);
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) return;
    std::fprintf(file, "P6\n1152 648\n255\n");
    std::fwrite(rgb.data(), 1, rgb.size(), file);
    std::fclose(file);
}

// Mean absolute differences from the reference, 8-bit levels per colour channel.
struct EdgeErrors {
    bool measured;
    double drawn, fourSamples;
};

// The edge errors of the present frame: as drawn, and with 4 multisamples.
EdgeErrors edgeErrors(SkyRecords& sky, LoopState& loop, const char* view, int samples) {
    std::vector<uint8_t> reference, drawn, fourSamples;
    const bool ok = picture(sky, loop, 4, 0, reference) && picture(sky, loop, 1, samples, drawn) &&
                    picture(sky, loop, 1, 4, fourSamples);
    save(reference, view, "reference");
    save(drawn, view, "drawn");
    save(fourSamples, view, "4samples");
    if (!ok) return {false, 0.0, 0.0};
    return {true, meanDifference(drawn, reference), meanDifference(fourSamples, reference)};
}

void report(const char* what, const Figures& f, const EdgeErrors& e, int frames) {
    std::printf("%-22s median %6.2f ms, p95 %6.2f ms, CPU %6.2f ms a frame (%d frames); ", what, f.median, f.p95,
                f.cpuMs, frames);
    if (e.measured) {
        std::printf("edge error %.3f (4 samples %.3f)\n", e.drawn, e.fourSamples);
    } else {
        std::printf("edge error not measured (no offscreen picture)\n");
    }
}

// The fixed instant, 2026-12-13 21:00 at the site of the data directory, with every place
// worked out for it, at real-time speed.
void atFixedInstant(SkyRecords& sky, LoopState& loop) {
    initFromDateTime(sky.clock, {2026, 12, 13, 21, 0, 0});
    loop.speedIndex = 5;
    loop.forceStep = true;
    if (stepForward(sky.clock, loop.speedIndex, loop.forceStep)) recomputePlaces(sky, loop.toggles, loop.layers);
}

// The sky's cases: an instant of 2026-12-13 with the atmosphere, the directions and every
// line and grid of the sky shown.
struct SkyCase {
    const char* name;
    CivilDateTime when;
};
constexpr SkyCase kSkyCases[] = {
    {"noon", {2026, 12, 13, 12, 0, 0}},
    {"twilight", {2026, 12, 13, 17, 20, 0}},  // the Sun about 9 degrees down
    {"night-lines", {2026, 12, 13, 21, 0, 0}},
};
constexpr SkyLayers kEverySkyLayer = {true, true, true, true, true, true, true};

const SkyCase* skyCase(const char* name) {
    for (const SkyCase& c : kSkyCases) {
        if (std::strcmp(c.name, name) == 0) return &c;
    }
    return nullptr;
}

void atSkyCase(SkyRecords& sky, LoopState& loop, const SkyCase& c) {
    initFromDateTime(sky.clock, c.when);
    loop.layers = kEverySkyLayer;
    loop.speedIndex = 5;
    loop.forceStep = true;
    if (stepForward(sky.clock, loop.speedIndex, loop.forceStep)) recomputePlaces(sky, loop.toggles, loop.layers);
}

void view(LoopState& loop, int32_t viewMode) {
    loop.camera.viewMode = static_cast<ViewMode>(viewMode);
    setUpCamera(loop.camera);
}

// Sirius selected (its panel in the upper right) and the menu opened where a right click
// would open it, the camera left where it was, so that the sky drawn is the view's own; or
// both closed again.
void openPanelAndMenu(SkyRecords& sky, LoopState& loop, bool open) {
    const CameraState camera = loop.camera;
    UiRequests requests{};
    if (open) {
        requests.choose = true;
        requests.chosen = {SkyObjectKind::star, starWithHip(sky.stars.get(), sky.starCount, 32349)};
    } else {
        requests.clearSelection = true;
    }
    applyUiRequests(sky, loop, requests);
    loop.camera = camera;
    setUpCamera(loop.camera);
    loop.answers.panels.menuRequested = open;
    loop.answers.panels.menuX = 300.0f;
    loop.answers.panels.menuY = 150.0f;
    if (!open) loop.answers.panels.menuOpen = false;
}

// Sets up one view alone: "ground", "space" or "top" (the ground view at top speed), and
// draws its first frame, which loads the drawing's assets. False for another name.
bool setUpOneView(SkyRecords& sky, LoopState& loop, const char* which, bool& top) {
    // A sky case seen from space: its name and "-space".
    char name[32] = {};
    const std::size_t length = std::strlen(which);
    const bool fromSpace = length > 6 && length < sizeof name && std::strcmp(which + length - 6, "-space") == 0;
    if (fromSpace) {
        std::memcpy(name, which, length - 6);
        which = name;
    }
    top = std::strcmp(which, "top") == 0;
    const bool panel = std::strcmp(which, "panel") == 0;
    const SkyCase* c = skyCase(which);
    if (c != nullptr) atSkyCase(sky, loop, *c);
    if (!top && !panel && c == nullptr && std::strcmp(which, "ground") != 0 && std::strcmp(which, "space") != 0) {
        std::fprintf(stderr, "unknown view %s (ground, space, top, panel, noon, twilight or night-lines, the last three also with -space)\n", which);
        return false;
    }
    view(loop, std::strcmp(which, "space") == 0 || (fromSpace && c != nullptr) ? kSpaceView : kGroundView);
    if (panel) openPanelAndMenu(sky, loop, true);
    if (top) loop.speedIndex = 10;
    drawSkyFrame(sky, loop);
    kitFinishPresent();  // the main loop's first moment with time to spare: frames go in flight
    return true;
}

// The frames of one view alone.
int measureOneView(SkyRecords& sky, LoopState& loop, const char* which, int frames) {
    bool top = false;
    if (!setUpOneView(sky, loop, which, top)) return 2;
    const Figures f = measure(sky, loop, frames, top);
    std::printf("%s: median %6.2f ms, p95 %6.2f ms, CPU %6.2f ms a frame (%d frames)\n", which, f.median, f.p95,
                f.cpuMs, frames);
    if (gPictureDir != nullptr) {
        std::vector<uint8_t> drawn;
        if (picture(sky, loop, 1, kitMultisampleCount(), drawn)) save(drawn, which, "drawn");
    }
    return 0;
}

// Turns of one view for bench/compare_frames.sh: for each line read on standard input, a
// block of `frames` frames, their times written in milliseconds on one line; until the input
// ends.
int takeTurns(SkyRecords& sky, LoopState& loop, const char* which, int frames) {
    bool top = false;
    if (!setUpOneView(sky, loop, which, top)) return 2;
    char line[64];
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        for (int i = 0; i < frames; ++i) std::printf("%s%.3f", i == 0 ? "" : " ", timedFrame(sky, loop, top));
        std::printf("\n");
        std::fflush(stdout);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const char* oneView = nullptr;
    if (argc > 1 && std::strncmp(argv[1], "--view=", 7) == 0) {
        oneView = argv[1] + 7;
        --argc;
        ++argv;
    }
    const bool turns = oneView != nullptr && argc > 1 && std::strcmp(argv[1], "--turns") == 0;
    if (turns) {
        --argc;
        ++argv;
    }
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    const int samples = argc > 2 ? std::atoi(argv[2]) : 0;
    gPictureDir = argc > 3 ? argv[3] : nullptr;

    auto sky = std::make_unique<SkyRecords>();
    auto loop = std::make_unique<LoopState>();
    if (!startUpForBench(samples, *sky, *loop)) return 1;
    loop->toggles = {true, true, true, true, true, true};
    atFixedInstant(*sky, *loop);
    if (turns) {
        const int result = takeTurns(*sky, *loop, oneView, frames);
        shutDown(*sky);
        return result;
    }
    std::printf("multisample samples asked %d, got %d; every layer and the map shown; ", samples,
                kitMultisampleCount());
    printCoresAndThreads();
    if (oneView != nullptr) {
        const int result = measureOneView(*sky, *loop, oneView, frames);
        shutDown(*sky);
        return result;
    }

    // The times first, so that the large offscreen pictures leave no trace in them.
    view(*loop, kGroundView);
    drawSkyFrame(*sky, *loop);  // the first frame loads the drawing's assets
    kitFinishPresent();         // the main loop's first moment with time to spare: frames go in flight
    const Figures ground = measure(*sky, *loop, frames, false);
    view(*loop, kSpaceView);
    const Figures space = measure(*sky, *loop, frames, false);
    view(*loop, kGroundView);
    loop->speedIndex = 10;
    const Figures top = measure(*sky, *loop, frames, true);
    // Then the edges of one frame of each.
    const int got = kitMultisampleCount();
    const EdgeErrors topEdges = edgeErrors(*sky, *loop, "top", got);
    atFixedInstant(*sky, *loop);
    view(*loop, kGroundView);
    drawSkyFrame(*sky, *loop);  // the figures read the star states of the frame before
    const EdgeErrors groundEdges = edgeErrors(*sky, *loop, "ground", got);
    view(*loop, kSpaceView);
    drawSkyFrame(*sky, *loop);
    const EdgeErrors spaceEdges = edgeErrors(*sky, *loop, "space", got);

    // Last, the window's user interface open over the sky in both views.
    view(*loop, kGroundView);
    atFixedInstant(*sky, *loop);
    loop->speedIndex = 5;
    openPanelAndMenu(*sky, *loop, true);
    drawSkyFrame(*sky, *loop);  // the UI's first frame makes its font and drawing objects
    const Figures groundPanel = measure(*sky, *loop, frames, false);
    view(*loop, kSpaceView);
    const Figures spacePanel = measure(*sky, *loop, frames, false);
    openPanelAndMenu(*sky, *loop, false);

    report("ground view:", ground, groundEdges, frames);
    report("space view:", space, spaceEdges, frames);
    report("ground, top speed:", top, topEdges, frames);
    for (const auto& [what, f] : {std::pair{"ground, panel + menu:", groundPanel}, std::pair{"space, panel + menu:", spacePanel}}) {
        std::printf("%-22s median %6.2f ms, p95 %6.2f ms, CPU %6.2f ms a frame (%d frames)\n", what, f.median, f.p95,
                    f.cpuMs, frames);
    }

    // The sky's cases, every line and grid shown, in both views.
    const EdgeErrors none{false, 0.0, 0.0};
    for (const SkyCase& c : kSkyCases) {
        for (int32_t mode : {kGroundView, kSpaceView}) {
            atSkyCase(*sky, *loop, c);
            view(*loop, mode);
            drawSkyFrame(*sky, *loop);
            const Figures f = measure(*sky, *loop, frames, false);
            char what[64];
            std::snprintf(what, sizeof what, "%s, %s:", c.name, mode == kGroundView ? "ground" : "space");
            report(what, f, none, frames);
        }
    }
    shutDown(*sky);
    return 0;
}
