// The function keys on the display toggles and the wheel on the clock speed.
#include "app/commands.h"
#include "tests/view/recording_fixture.h"
#include "view/key_codes.h"

namespace {

using CommandsTest = RecordingKitTest;

// One row holds the toggles before the call, the keys held together in that one call, and all six
// toggles after it. Listing all six catches a key that also changes a toggle it should leave
// alone.
struct ToggleCase {
    const char* what;
    DisplayToggles start;
    std::initializer_list<int> keys;
    DisplayToggles expected;  // ground, stars, planets, figures, names, orbit map
};

// Rows for keys that switch something on start mostly from all off, and rows for keys that switch
// off from all on, so that the change shows. F6 alone clears stars and figures; with F11 held too,
// only the stars go off, since F11 puts the figures back. F12 beats both.
TEST_F(CommandsTest, FunctionKeysSetTheTogglesOffWinningOverOn) {
    const DisplayToggles allOn = {true, true, true, true, true, true};
    const DisplayToggles allOff = {false, false, false, false, false, false};
    const ToggleCase cases[] = {
        {"no key changes nothing", kInitialToggles, {}, kInitialToggles},
        {"F4 ground off", allOn, {kKeyF4}, {false, true, true, true, true, true}},
        {"F3 ground on", allOff, {kKeyF3}, {true, false, false, false, false, false}},
        {"F3 and F4 keep the ground off", allOn, {kKeyF3, kKeyF4}, {false, true, true, true, true, true}},
        {"F5 stars on, figures not", allOff, {kKeyF5}, {false, true, false, false, false, false}},
        {"F6 stars and figures off", allOn, {kKeyF6}, {true, false, true, false, true, true}},
        {"F6 with F11 keeps the figures", allOn, {kKeyF6, kKeyF11}, {true, false, true, true, true, true}},
        {"F12 wins over F11 and F6", allOff, {kKeyF6, kKeyF11, kKeyF12}, allOff},
        {"F7 planets on", allOff, {kKeyF7}, {false, false, true, false, false, false}},
        {"F8 wins over F7", allOn, {kKeyF7, kKeyF8}, {true, true, false, true, true, true}},
        {"F11 figures on", allOff, {kKeyF11}, {false, false, false, true, false, false}},
        {"F12 figures off", allOn, {kKeyF12}, {true, true, true, false, true, true}},
        {"F9, F10, letters and digits do nothing", allOff, {67, 68, 30, 2, 1}, allOff},
    };
    for (const ToggleCase& c : cases) {
        SCOPED_TRACE(c.what);
        DisplayToggles toggles = c.start;
        const HeldKeys keys(c.keys);
        applyToggleKeys(keys.states, toggles);
        // Comparing field by field makes a failure name the toggle, while the trace above names
        // the row.
        EXPECT_EQ(toggles.showGround, c.expected.showGround);
        EXPECT_EQ(toggles.showStars, c.expected.showStars);
        EXPECT_EQ(toggles.showPlanets, c.expected.showPlanets);
        EXPECT_EQ(toggles.showConstellations, c.expected.showConstellations);
        EXPECT_EQ(toggles.showNames, c.expected.showNames);
        EXPECT_EQ(toggles.showOrbitMap, c.expected.showOrbitMap);
    }
}

// The size of a turn is dropped and its sign kept: 3 notches take index 5 to 6, and -7 take it to
// 4. Indices stay within 0 to 10.
TEST_F(CommandsTest, TheWheelMovesTheSpeedOneStepAFrameAndForcesAStep) {
    const struct {
        int32_t speedIndex;
        int notches;
        int32_t expectedIndex;
        // True for any turn, even one that cannot move the index: one notch up at 10 leaves 10 but
        // still forces a step.
        bool expectedForce;
    } cases[] = {
        {5, 0, 5, false},  {5, 1, 6, true},   {5, 3, 6, true},  {5, -1, 4, true},
        {5, -7, 4, true},  {10, 1, 10, true}, {0, -1, 0, true}, {0, 1, 1, true},
        {10, -1, 9, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.speedIndex << " notches " << c.notches);
        kitRecordReset();
        kitRecordAddWheelNotches(c.notches);
        int32_t speedIndex = c.speedIndex;
        bool forceStep = false;
        applyWheel(speedIndex, forceStep);
        EXPECT_EQ(speedIndex, c.expectedIndex);
        EXPECT_EQ(forceStep, c.expectedForce);
        // The count was taken: the next frame sees no turn.
        applyWheel(speedIndex, forceStep);
        // From index 5 with one notch, a count left in place would give 7 here instead of 6.
        EXPECT_EQ(speedIndex, c.expectedIndex);
    }
}

// With zero notches the flag must keep its earlier value, so a step requested elsewhere is not
// lost.
TEST_F(CommandsTest, AWheelTurnLeavesASetForceStepSet) {
    int32_t speedIndex = 5;
    bool forceStep = true;
    applyWheelNotches(0, speedIndex, forceStep);
    EXPECT_TRUE(forceStep);
}

}  // namespace
