// A kept picture laid under a frame: what the frame left transparent shows the picture, what
// it covered stays, and a partly covering layer mixes as blending would have mixed it.
#include "platform/kept_under.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

uint32_t pixel(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha) {
    return alpha << 24 | red << 16 | green << 8 | blue;
}

TEST(KeptUnder, FrameOverPicture) {
    const uint32_t ground = pixel(20, 30, 60, 255);
    struct Case {
        const char* what;
        uint32_t frame, kept, laid;
    } cases[] = {
        {"untouched: the picture", 0u, ground, ground},
        {"covered: the frame", pixel(200, 100, 0, 255), ground, pixel(200, 100, 0, 255)},
        // (200, 100, 0) blended at 128/255 over nothing is (100, 50, 0, 128); over the ground
        // it adds the ground's 127/255 of each level, rounded: 10, 15 and 30.
        {"half covered", pixel(100, 50, 0, 128), ground, pixel(110, 65, 30, 255)},
        {"held at full level", pixel(250, 0, 0, 10), pixel(255, 255, 255, 255), pixel(255, 245, 245, 255)},
    };
    for (const Case& c : cases) {
        uint32_t row[3] = {c.frame, c.frame, c.frame};
        const uint32_t kept[3] = {c.kept, c.kept, c.kept};
        layKeptUnder(row, kept, 3);
        for (uint32_t laid : row) EXPECT_EQ(laid, c.laid) << c.what;
    }
}

// The shortcut for a x b / 255 gives the nearest level for every pair (a x b / 255 never ends
// in a half, 255 being odd).
TEST(KeptUnder, ProductOfLevelsIsTheNearestLevel) {
    for (uint32_t a = 0; a < 256; ++a) {
        for (uint32_t b = 0; b < 256; ++b) {
            ASSERT_EQ(productOfLevels(a, b), static_cast<uint32_t>(std::lround(a * b / 255.0))) << a << " x " << b;
        }
    }
}

}  // namespace
