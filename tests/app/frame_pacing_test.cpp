// The 60-frames pacing: sleeps to the deadlines 16, 33, 50, ... of a 60-frame window, makes
// up for a late frame within its window, restarts the window after 60 frames, and takes
// the same sleeps across the tick's wrap.
#include <vector>

#include "app/frame_pacing.h"
#include "tests/view/recording_fixture.h"

namespace {

using FramePacingTest = RecordingKitTest;

// Runs frames that each take the given drawing time and returns each frame's sleep.
std::vector<int64_t> sleepsFor(const std::vector<int32_t>& drawMs, int32_t startTick) {
    kitRecordResetTime();
    kitRecordSetTick(startTick);
    FramePacing pacing{0, 0};
    std::vector<int64_t> sleeps;
    for (int32_t ms : drawMs) {
        kitRecordAdvanceTick(ms);
        const int64_t before = kitRecordSleptMs();
        paceFrame(pacing);
        sleeps.push_back(kitRecordSleptMs() - before);
    }
    return sleeps;
}

TEST_F(FramePacingTest, QuickFramesSleepToTheDeadlinesOfTheirWindow) {
    const std::vector<int64_t> sleeps = sleepsFor(std::vector<int32_t>(61, 0), 5000);
    // Deadlines 16, 33, 50, 66, 83 ... from the first frame's start.
    const std::vector<int64_t> firstFive = {16, 17, 17, 16, 17};
    EXPECT_EQ(std::vector<int64_t>(sleeps.begin(), sleeps.begin() + 5), firstFive);
    // 60 frames fill exactly one second; the 61st starts a new window.
    int64_t total = 0;
    for (int i = 0; i < 60; ++i) total += sleeps[i];
    EXPECT_EQ(total, 1000);
    EXPECT_EQ(sleeps[60], 16);
}

TEST_F(FramePacingTest, ALateFrameIsMadeUpByTheFollowingFramesOfItsWindow) {
    const struct {
        const char* what;
        std::vector<int32_t> drawMs;
        std::vector<int64_t> sleeps;
    } cases[] = {
        {"overrun of one frame", {0, 40, 5, 5, 5}, {16, 0, 0, 0, 12}},
        {"every frame slow", {20, 20, 20}, {16, 0, 0}},
        {"steady 10 ms", {10, 10, 10, 10}, {16, 7, 7, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sleepsFor(c.drawMs, 1234), c.sleeps);
    }
}

TEST_F(FramePacingTest, TheTickWrapChangesNoSleep) {
    const std::vector<int32_t> drawMs = {3, 3, 30, 3, 3, 3, 3, 3};
    const std::vector<int64_t> far = sleepsFor(drawMs, 100000);
    for (int32_t start : {0x7fffffff - 20, 0x7fffffff - 1, 0x7fffffff}) {
        SCOPED_TRACE(start);
        EXPECT_EQ(sleepsFor(drawMs, start), far);
    }
}

TEST_F(FramePacingTest, TheWaitIsTheDeadlineLessTheElapsedTime) {
    FramePacing pacing{0, 0};
    countPacedFrame(pacing, 0x7ffffff0);
    EXPECT_EQ(pacing.frameInWindow, 1);
    EXPECT_EQ(pacingWaitMs(pacing, 0x7ffffff0), 16);
    EXPECT_EQ(pacingWaitMs(pacing, 4), 16 - 20);  // 20 ms later, past the wrap
    pacing.frameInWindow = 60;
    countPacedFrame(pacing, 77);
    EXPECT_EQ(pacing.frameInWindow, 1);
    EXPECT_EQ(pacing.windowStartTick, 77);
}

}  // namespace
