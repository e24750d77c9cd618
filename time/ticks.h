// The millisecond tick: the kit's counter is 31 bits wide and wraps to 0 after 2^31 - 1,
// so every elapsed time is an unsigned difference masked to 31 bits.
#pragma once
#include <cstdint>

// Milliseconds from `earlierTick` to `laterTick` on the 31-bit tick, across a wrap.
inline int32_t elapsedTicks(int32_t laterTick, int32_t earlierTick) {
    return static_cast<int32_t>((static_cast<uint32_t>(laterTick) - static_cast<uint32_t>(earlierTick)) & 0x7fffffffu);
}
