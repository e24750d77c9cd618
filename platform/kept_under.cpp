// A kept picture laid under a frame already drawn.
#include "platform/kept_under.h"

void layKeptUnder(uint32_t* frameRow, const uint32_t* keptRow, int count, uint32_t background) {
    for (int x = 0; x < count; ++x) {
        const uint32_t frame = frameRow[x];
        const uint32_t frameAlpha = frame >> 24;
        // Most of a picture's rectangle is untouched (the picture alone) or covered (the
        // frame alone).
        if (frame == background) {
            frameRow[x] = keptRow[x];
            continue;
        }
        if (frameAlpha == 255u) continue;
        const uint32_t through = 255u - frameAlpha;
        uint32_t laid = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const int level = static_cast<int>((frame >> shift) & 255u) -
                              static_cast<int>(productOfLevels((background >> shift) & 255u, through)) +
                              static_cast<int>(productOfLevels((keptRow[x] >> shift) & 255u, through));
            laid |= static_cast<uint32_t>(level < 0 ? 0 : level > 255 ? 255 : level) << shift;
        }
        frameRow[x] = laid;
    }
}
