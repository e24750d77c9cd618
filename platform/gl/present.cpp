// Presenting frames: the frame drawn is swapped to the window, and the kit notes when each
// frame was cleared and when the window showed it (the paced benchmark's latency).
//
// A software renderer (Mesa's llvmpipe) sorts a frame's primitives on the calling thread
// and draws them on its own threads when the frame is swapped; the swap waits for them. The
// main loop paced at 60 frames a second waits for each frame it hands over, so nothing was
// gained by drawing one frame while sorting the next (docs/software-renderer.md, the table
// of what was tried): frames are swapped on every renderer.
//
// At the program's first moment with time to spare after a frame was shown, the driver's
// compiler gives back its code pages (system/compiler_code.cpp): the start-up's compiles
// are over, and the pages no longer count in the program's memory. ORBELUNE_KEEP_COMPILER_CODE=1
// keeps them.
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "platform/gl/kit_state.h"
#include "platform/kit.h"
#include "platform/system/compiler_code.h"

namespace {

struct Presenting {
    bool swapped = false;          // a frame has been swapped to the window
    bool compilerGivenBack = false;
    int64_t clearedUs = 0;         // the clear of the frame being drawn
    KitShownFrames shown = {};
};

Presenting& presenting() {
    static Presenting p;
    return p;
}

int64_t steadyUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

GLuint sdlWindowFramebuffer() { return sdlFitFramebuffer(); }

void sdlFrameCleared() { presenting().clearedUs = steadyUs(); }

void sdlHandOverFrame() {
    Presenting& p = presenting();
    sdlSwapWindowFitted();
    p.swapped = true;
    ++p.shown.count;
    p.shown.clearedUs = p.clearedUs;
    p.shown.shownUs = steadyUs();
}

void sdlTimeToSpare() {
    Presenting& p = presenting();
    if (!p.swapped || p.compilerGivenBack) return;
    p.compilerGivenBack = true;
    const char* keep = std::getenv("ORBELUNE_KEEP_COMPILER_CODE");
    if (keep != nullptr && std::strcmp(keep, "1") == 0) return;
    releaseCompilerCode();
}

void kitShownFrames(KitShownFrames& out) { out = presenting().shown; }
