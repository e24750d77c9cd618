// The millisecond tick: the kit's counter is 31 bits wide and wraps to 0 after 2^31 - 1,
// so every elapsed time is an unsigned difference masked to 31 bits.
#pragma once
#include <cstdint>

// Milliseconds from `earlierTickMs` to `laterTickMs` on the 31-bit tick, across a wrap.
inline int32_t elapsedTickMs(int32_t laterTickMs, int32_t earlierTickMs) {
    return static_cast<int32_t>((static_cast<uint32_t>(laterTickMs) - static_cast<uint32_t>(earlierTickMs)) & 0x7fffffffu);
}
