// A kept picture laid under a frame already drawn (sdl_present.cpp): no window, no OpenGL.
#pragma once

#include <cstdint>

// Lays `count` pixels of a kept picture under a row of a frame whose rectangle began fully
// transparent and took everything since by blending over it: each channel becomes
// frame + kept x (255 - frame alpha) / 255, the product rounded to the nearest level and the
// sum held at 255. Pixels are 32-bit values with the alpha in the top byte (the window's
// blue, green, red, alpha). A layer blended once over the picture thus gets the same bytes as
// blended over the picture laid down first, since the renderer rounds each 8-bit product the
// same way.
void layKeptUnder(uint32_t* frameRow, const uint32_t* keptRow, int count);

// a x b / 255 rounded to the nearest level, for 8-bit a and b: the renderer's product of two
// 8-bit values.
inline uint32_t productOfLevels(uint32_t a, uint32_t b) {
    const uint32_t x = a * b + 128u;
    return (x + (x >> 8)) >> 8;
}
