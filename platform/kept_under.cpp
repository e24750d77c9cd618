// A kept picture laid under a frame already drawn.
#include "platform/kept_under.h"

void layKeptUnder(uint32_t* frameRow, const uint32_t* keptRow, int count) {
    for (int x = 0; x < count; ++x) {
        const uint32_t frame = frameRow[x];
        const uint32_t frameAlpha = frame >> 24;
        // Most of a picture's rectangle is untouched (the picture alone) or covered (the
        // frame alone).
        if (frameAlpha == 0u && frame == 0u) {
            frameRow[x] = keptRow[x];
            continue;
        }
        if (frameAlpha == 255u) continue;
        const uint32_t through = 255u - frameAlpha;
        uint32_t laid = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const uint32_t level = ((frame >> shift) & 255u) + productOfLevels((keptRow[x] >> shift) & 255u, through);
            laid |= (level > 255u ? 255u : level) << shift;
        }
        frameRow[x] = laid;
    }
}
