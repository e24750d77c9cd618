// A kept picture laid under a frame already drawn (gl/present.cpp): no window, no OpenGL.
#pragma once

#include <cstdint>

// Lays `count` pixels of a kept picture under a row of a frame whose rectangle began as the
// background with alpha 0 and took everything since by blending over it. The frame's share
// of each channel is what it holds less the background that shows through it; the picture
// then shows through in the background's place: frame - background x (255 - frame alpha) /
// 255 + kept x (255 - frame alpha) / 255, each product rounded to the nearest level and the
// sum held within 0 to 255. Pixels are 32-bit values with the alpha in the top byte (the
// window's blue, green, red, alpha), `background` one such with alpha 0. The laid pixels
// are final, their alpha 255: a picture laid under them later (one drawn before this one)
// does not show through, as it would not where this one was laid down over it, transparent
// pixels included. A layer blended once
// over the background there thus gets the same bytes as blended over the picture laid down
// first, since the renderer rounds each 8-bit product the same way.
void layKeptUnder(uint32_t* frameRow, const uint32_t* keptRow, int count, uint32_t background);

// a x b / 255 rounded to the nearest level, for 8-bit a and b: the renderer's product of two
// 8-bit values.
inline uint32_t productOfLevels(uint32_t a, uint32_t b) {
    const uint32_t x = a * b + 128u;
    return (x + (x >> 8)) >> 8;
}
