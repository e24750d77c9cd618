// A kept picture laid under a frame: what the frame left as the background shows the picture,
// what it covered stays, and a partly covering layer mixes with the picture as blending over
// it would have.
#include "platform/softrender/kept_under.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

uint32_t pixel(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha) {
    return alpha << 24 | red << 16 | green << 8 | blue;
}

TEST(KeptUnder, FrameOverPicture) {
    const uint32_t background = pixel(3, 3, 3, 0);
    const uint32_t ground = pixel(20, 30, 60, 255);
    struct Case {
        const char* what;
        uint32_t frame, kept, laid;
    } cases[] = {
        {"untouched: the picture", background, ground, ground},
        {"covered: the frame", pixel(200, 100, 0, 255), ground, pixel(200, 100, 0, 255)},
        // (200, 100, 0) blended at 128/255 over the background is (101, 51, 1, 128): its own
        // share (100, 50, 0) and the background's 127/255, 1 in each. In the background's
        // place come the ground's 127/255 of each level, rounded: 10, 15 and 30.
        {"half covered", pixel(101, 51, 1, 128), ground, pixel(110, 65, 30, 255)},
        // The picture replaces what lies under it, its transparent pixels too: a picture laid
        // under later does not show through.
        {"untouched, a transparent pixel", background, pixel(0, 0, 0, 0), pixel(0, 0, 0, 255)},
        // Levels a blend cannot give are held within 0 and 255.
        {"held within the levels", pixel(255, 0, 0, 10), pixel(255, 0, 0, 255), pixel(255, 0, 0, 255)},
    };
    for (const Case& c : cases) {
        uint32_t row[3] = {c.frame, c.frame, c.frame};
        const uint32_t kept[3] = {c.kept, c.kept, c.kept};
        layKeptUnder(row, kept, 3, background);
        for (uint32_t laid : row) EXPECT_EQ(laid, c.laid) << c.what;
    }
}

// A long row is laid several pixels at a time: each pixel comes out as laid alone, whatever
// its neighbours (untouched, covered or partly covered, any levels).
TEST(KeptUnder, ARowComesOutAsItsPixelsLaidOneByOne) {
    std::mt19937 engine(7);
    const auto random = [&engine] { return static_cast<uint32_t>(engine()); };
    const uint32_t background = pixel(3, 5, 9, 0);
    for (int round = 0; round < 200; ++round) {
        std::vector<uint32_t> row(61), kept(61);
        for (std::size_t x = 0; x < row.size(); ++x) {
            const uint32_t kind = random() % 4;
            row[x] = kind == 0 ? background : kind == 1 ? random() | 0xff000000u : random();
            kept[x] = random();
        }
        std::vector<uint32_t> alone = row;
        for (std::size_t x = 0; x < row.size(); ++x) layKeptUnder(&alone[x], &kept[x], 1, background);
        layKeptUnder(row.data(), kept.data(), static_cast<int>(row.size()), background);
        ASSERT_EQ(row, alone) << "round " << round;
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
