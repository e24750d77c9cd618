// What both kits do alike, because it is no drawing: colour packing. The window kit and the
// recording kit link this one piece, so tests see the program's own colours.
#include <algorithm>

#include "platform/kit.h"

// 0x00RRGGBB, each component held within 0..255.
uint32_t kitColour(int red, int green, int blue) {
    const auto part = [](int v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
    return (part(red) << 16) | (part(green) << 8) | part(blue);
}
