// Frame pacing at 60 frames a second. Frames are held to the deadlines 16, 33, 50, ...
// 1000 ms after the start of a window of 60 frames; a frame that overruns does not move
// the later deadlines of its window. Elapsed times are taken on the 31-bit tick with
// masked unsigned differences, so a wrap neither stalls the loop nor makes it sleep for
// the wrapped difference.
#pragma once
#include <cstdint>

constexpr int32_t kFramesPerWindow = 60;

// FramePacing fields: windowStartTick, the kit tick at the start of the window of 60
// frames, milliseconds (31 bits); frameInWindow, frames counted in it (no unit).
struct FramePacing {
    int32_t windowStartTick;
    int32_t frameInWindow;  // 0 before the first frame, then 1..60
};

// Counts the frame just drawn, opening a new window on the first frame and after 60.
void countPacedFrame(FramePacing& pacing, int32_t tickMs);
// Milliseconds left until the deadline of the frame just counted; 0 or less when late.
int32_t pacingWaitMs(const FramePacing& pacing, int32_t tickMs);
// Counts the frame and, when it is early, has the window show it and sleeps to its deadline,
// on the kit's tick. A late frame is shown when the next one is handed over.
void paceFrame(FramePacing& pacing);
