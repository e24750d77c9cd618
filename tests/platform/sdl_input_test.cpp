// Key codes and wheel notches as the program reads them from the window kit.
#include "platform/sdl/input.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <vector>

namespace {

// Each row pairs a scancode with the exact number setOneCode must return. The last row fixes the
// result for a key that has no code: 0.
TEST(KeyCodes, TheProgramsKeysHaveTheirSetOneCodes) {
    struct Case {
        SDL_Scancode scancode;
        int code;
    };
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, 1}, {SDL_SCANCODE_F1, 59},  {SDL_SCANCODE_F2, 60},
        {SDL_SCANCODE_F3, 61},    {SDL_SCANCODE_F4, 62},  {SDL_SCANCODE_F5, 63},
        {SDL_SCANCODE_F6, 64},    {SDL_SCANCODE_F7, 65},  {SDL_SCANCODE_F8, 66},
        {SDL_SCANCODE_F11, 87},   {SDL_SCANCODE_F12, 88}, {SDL_SCANCODE_UP, 200},
        {SDL_SCANCODE_DOWN, 208}, {SDL_SCANCODE_LEFT, 203}, {SDL_SCANCODE_RIGHT, 205},
        {SDL_SCANCODE_KP_8, 72},  {SDL_SCANCODE_KP_2, 80}, {SDL_SCANCODE_KP_4, 75},
        {SDL_SCANCODE_KP_6, 77},  {SDL_SCANCODE_KP_5, 76}, {SDL_SCANCODE_A, 30},
        {SDL_SCANCODE_UNKNOWN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.scancode));
        EXPECT_EQ(setOneCode(c.scancode), c.code);
    }
}

TEST(KeyCodes, NoTwoKeysShareACode) {
    // Holds the codes met so far. insert reports false for a code already there, so a second
    // scancode mapped to it fails the test.
    std::set<int> seen;
    for (int s = 0; s < SDL_NUM_SCANCODES; ++s) {
        const int code = setOneCode(static_cast<SDL_Scancode>(s));
        // Many scancodes may share 0, since it means no code, so it is left out of the uniqueness
        // check. The remaining codes must lie in 1 to 255 to index the 256-entry key table used in
        // the next test.
        if (code == 0) continue;
        EXPECT_GT(code, 0);
        EXPECT_LT(code, 256);
        EXPECT_TRUE(seen.insert(code).second) << "code " << code << " twice";
    }
}

TEST(KeyCodes, KeyStatesFollowTheHeldKeysOnly) {
    std::vector<uint8_t> sdl(SDL_NUM_SCANCODES, 0);
    sdl[SDL_SCANCODE_F6] = 1;
    sdl[SDL_SCANCODE_LEFT] = 1;
    sdl[SDL_SCANCODE_AUDIOPLAY] = 1;  // no set-1 code: ignored
    uint8_t keys[256];
    // The fill value is neither 0 nor 1, so an entry that translateKeyStates leaves unwritten
    // fails the check below.
    for (uint8_t& k : keys) k = 7;
    translateKeyStates(sdl.data(), static_cast<int>(sdl.size()), keys);
    // 64 is the code of F6 and 203 that of the left arrow.
    for (int k = 0; k < 256; ++k) EXPECT_EQ(keys[k], (k == 64 || k == 203) ? 1 : 0) << k;

    // A short state array (an older SDL) never reads past its end.
    translateKeyStates(sdl.data(), SDL_SCANCODE_F6, keys);
    // The count equals F6's own index, so the last entry that may be read is the one before it.
    // The 1 left by the first call must become 0 although F6 is still held in the array.
    EXPECT_EQ(keys[64], 0);
    translateKeyStates(nullptr, 0, keys);
    EXPECT_EQ(keys[203], 0);
}

TEST(Wheel, WholeNotchesAreTakenAndPartialNotchesCarried) {
    struct Case {
        const char* what;
        std::vector<float> turns;  // added before one reading
        int expected;
    };
    // One wheel, read after each group of turns, in order.
    const Case cases[] = {
        {"nothing", {}, 0},
        {"two notches away", {1.0f, 1.0f}, 2},
        {"less than a notch", {0.25f, 0.5f}, 0},
        {"the carried part completes a notch", {0.5f}, 1},
        {"the carried quarter and more towards the user", {-0.75f}, 0},
        {"the carried half and another half", {-0.5f}, -1},
        {"back and forth cancel", {3.0f, -3.0f}, 0},
        {"not a number is ignored", {std::numeric_limits<float>::quiet_NaN(), 1.0f}, 1},
        {"a quarter", {0.25f}, 0},
    };
    // Shared by all the rows, so their order matters: 0.25 + 0.5 gives 0 and carries 0.75, then
    // 0.5 more makes 1.25, which gives 1 and carries 0.25. Adding -0.75 leaves -0.5, which gives 0
    // and not -1: the count is cut toward zero.
    WheelCount wheel;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (float t : c.turns) wheelAdd(wheel, t);
        EXPECT_EQ(wheelTake(wheel), c.expected);
    }
    // The last row's quarter is still waiting. Exact comparison works because quarters and halves
    // have exact float values.
    EXPECT_EQ(wheel.pending, 0.25f);
}

}  // namespace
