#include "app/frame_pacing.h"

#include "platform/kit.h"
#include "time/observer_clock.h"

void countPacedFrame(FramePacing& pacing, int32_t tickMs) {
    if (pacing.frameInWindow == 0) {
        pacing.windowStartTick = tickMs;
    } else if (pacing.frameInWindow == kFramesPerWindow) {
        pacing.windowStartTick = tickMs;
        pacing.frameInWindow = 0;
    }
    ++pacing.frameInWindow;
}

int32_t pacingWaitMs(const FramePacing& pacing, int32_t tickMs) {
    return pacing.frameInWindow * 1000 / 60 - elapsedTickMs(tickMs, pacing.windowStartTick);
}

void paceFrame(FramePacing& pacing) {
    countPacedFrame(pacing, kitTickMs());
    if (pacingWaitMs(pacing, kitTickMs()) <= 0) return;
    // With time to spare, the frame is shown now rather than when the next one is drawn.
    kitFinishPresent();
    const int32_t waitMs = pacingWaitMs(pacing, kitTickMs());
    if (waitMs > 0) kitSleepMs(waitMs);
}
