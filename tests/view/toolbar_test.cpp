// The toolbar: images and labels right to left, the hit boxes of the eight buttons, the
// 200-millisecond repeat (also across the tick's wrap) and what each button switches.
#include "tests/view/recording_fixture.h"
#include "view/toolbar.h"

namespace {

// Each test sets the recorder's tick, passes a mouse position to the toolbar's click handler and
// checks the camera, the toggles and the returned reset flag; the drawing tests read back the
// recorded image and text calls instead. The handler changes state, camera and toggles in place,
// so consecutive presses within a test build on each other and their ticks matter. GoogleTest
// makes a new fixture object for each test, so nothing carries over between tests.
class ToolbarTest : public RecordingKitTest {
protected:
    void SetUp() override {
        RecordingKitTest::SetUp();
        kitRecordSetAssetLoading(kAssetsAlways);
        loadToolbarImages(images);
        // Starts every test with an empty record, so that calls made during loading do not count
        // in its checks.
        kitRecordClearCalls();
    }

    // A press of the left button at (x, y) at the given tick.
    bool pressAt(int32_t tick, int x, int y, bool leftDown = true) {
        // The handler takes no tick argument, so the kit's clock has to be set before the call.
        kitRecordSetTick(tick);
        return handleToolbarClick(state, leftDown, x, y, camera, toggles);
    }

    ToolbarImages images{};
    // With this start value the first call opens the 200 ms wait, even with the button up, and a
    // press in that call switches nothing.
    ToolbarState state{false, 0};
    CameraState camera = kInitialCamera;
    DisplayToggles toggles = kInitialToggles;
};

TEST_F(ToolbarTest, LoadsItsThreeImages) {
    EXPECT_EQ(kitRecordImagePath(images.offImage), "asset/off.png");
    EXPECT_EQ(kitRecordImagePath(images.onImage), "asset/on.png");
    EXPECT_EQ(kitRecordImagePath(images.resetImage), "asset/button.png");
}

TEST_F(ToolbarTest, DrawsEachButtonRightToLeftImageThenBlackLabel) {
    const struct {
        int32_t viewMode;
        DisplayToggles toggles;
        bool on[7];  // 見上 地平 恒星 惑星 星座 名称 軌道
    } cases[] = {
        {kGroundView, kInitialToggles, {true, true, true, true, true, true, false}},
        {kSpaceView, {false, false, false, false, false, true}, {false, false, false, false, false, false, true}},
        {kSpaceView, {true, false, true, false, true, false}, {false, true, false, true, false, true, false}},
    };
    for (const auto& c : cases) {
        kitRecordClearCalls();
        drawToolbar(images, c.viewMode, c.toggles);
        const std::vector<KitCall>& calls = kitRecordCalls();
        ASSERT_EQ(calls.size(), 16u);
        for (int k = 0; k < 8; ++k) {
            // Call pairs run from the right end: k = 0 is button 7 with its image at x = 768 + 336
            // = 1104, k = 7 is button 0 at x = 768.
            const int button = 7 - k;
            SCOPED_TRACE(kToolbarLabels[button]);
            ASSERT_EQ(calls[2 * k].kind, kCallDrawImage);
            ASSERT_EQ(calls[2 * k + 1].kind, kCallDrawText);
            const ImageCall image = imageOf(calls[2 * k]);
            const TextCall label = textOf(calls[2 * k + 1]);
            EXPECT_EQ(image.x, 768 + 48 * button);
            EXPECT_EQ(image.y, 628);
            // The reset button has no on or off look; testing for it first also keeps c.on[7],
            // past the end of the seven entries, from being read.
            const int expectedImage =
                button == 7 ? images.resetImage : (c.on[button] ? images.onImage : images.offImage);
            EXPECT_EQ(image.image, expectedImage);
            EXPECT_FALSE(image.transparent) << "drawn opaque";
            EXPECT_EQ(label.x, 778 + 48 * button);
            EXPECT_EQ(label.y, 632);
            EXPECT_EQ(label.colour, kitColour(0, 0, 0));
            EXPECT_EQ(label.text, kToolbarLabels[button]);
        }
    }
}

// Which button a press changed: 0..6 by the state it switched, 7 for a reset, -1 none.
int buttonPressed(const CameraState& before, const DisplayToggles& was, const CameraState& after,
                  const DisplayToggles& now, bool reset) {
    // The order of the tests matters: a stars press that also turns the constellations off must
    // count as button 2, so stars are compared before constellations.
    if (reset) return 7;
    if (before.viewMode != after.viewMode) return 0;
    if (was.showGround != now.showGround) return 1;
    if (was.showStars != now.showStars) return 2;
    if (was.showPlanets != now.showPlanets) return 3;
    if (was.showConstellations != now.showConstellations) return 4;
    if (was.showNames != now.showNames) return 5;
    if (was.showOrbitMap != now.showOrbitMap) return 6;
    return -1;
}

TEST_F(ToolbarTest, HitBoxesCoverX768To1151BelowRow628) {
    const struct {
        int x, y, button;
    } cases[] = {
        {767, 640, -1}, {768, 640, 0},  {815, 640, 0},  {816, 640, 1},  {863, 629, 1},
        {864, 647, 2},  {912, 640, 3},  {960, 640, 4},  {1008, 640, 5}, {1103, 640, 6},
        {1104, 640, 7}, {1151, 647, 7}, {1152, 640, -1}, {800, 628, -1}, {800, 629, 0},
        {800, 300, -1}, {-5, 640, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " y " << c.y);
        // Marks the first frame as past with the wait begun at tick 0, so the press at tick 1000
        // is accepted and each case stands alone.
        state = ToolbarState{true, 0};
        camera = kInitialCamera;
        toggles = kInitialToggles;
        const CameraState cameraBefore = camera;
        const DisplayToggles before = toggles;
        const bool reset = pressAt(1000, c.x, c.y);
        EXPECT_EQ(buttonPressed(cameraBefore, before, camera, toggles, reset), c.button);
    }
}

TEST_F(ToolbarTest, AHeldButtonRepeatsEvery200MillisecondsFromTheFirstFrame) {
    // 恒星 held from the first frame: the first 200 ms are ignored, then it switches
    // about five times a second; the figures go off with the stars and stay off.
    const struct {
        int32_t tick;
        int x, y;
        bool stars, constellations;
    } steps[] = {
        {0, 880, 640, true, true},      {199, 880, 640, true, true},  {200, 880, 640, false, false},
        {399, 880, 640, false, false},  {400, 880, 640, true, false}, {650, 700, 640, true, false},
        {800, 880, 640, true, false},   {850, 880, 640, false, false},
        // A press above the strip does not restart the wait.
        {1050, 880, 628, false, false}, {1060, 880, 640, true, false},
    };
    // The press at 650 hits x = 700, left of the strip, yet restarts the wait: 800 is 150 ms later
    // and ignored, 850 switches. The one at 1050 leaves the wait running from 850, so 1060, 210 ms
    // later, switches.
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << "tick " << s.tick);
        pressAt(s.tick, s.x, s.y);
        EXPECT_EQ(toggles.showStars, s.stars);
        EXPECT_EQ(toggles.showConstellations, s.constellations);
    }
}

TEST_F(ToolbarTest, TheRepeatSurvivesTheTickWrap) {
    const int32_t nearWrap = 0x7fffffff - 50;
    pressAt(nearWrap, 830, 640, false);  // first frame, button up
    kitRecordSetTick(nearWrap);
    // A plain subtraction of the two ticks would be hugely negative here; the elapsed time must be
    // taken modulo the tick's range to give 150.
    kitRecordAdvanceTick(150);  // wrapped to 99: 150 ms after the first frame
    // x = 1120 lies in the reset button, 1104 to 1151, whose accepted press is what the return
    // value reports.
    EXPECT_FALSE(handleToolbarClick(state, true, 1120, 640, camera, toggles));
    kitRecordAdvanceTick(50);  // 200 ms
    EXPECT_TRUE(handleToolbarClick(state, true, 1120, 640, camera, toggles));
    kitRecordAdvanceTick(199);
    EXPECT_FALSE(handleToolbarClick(state, true, 1120, 640, camera, toggles));
    kitRecordAdvanceTick(1);
    EXPECT_TRUE(handleToolbarClick(state, true, 1120, 640, camera, toggles));
}

TEST_F(ToolbarTest, TheViewButtonSwitchesTheViewAndKeepsTheAngles) {
    camera.yaw = 2.0f;
    camera.pitch = 0.7f;
    // A call with the button up uses up the first frame, so the press at 300 is past the wait.
    pressAt(0, 790, 640, false);
    EXPECT_FALSE(pressAt(300, 790, 640));
    EXPECT_EQ(camera.viewMode, kSpaceView);
    EXPECT_FLOAT_EQ(camera.yaw, 2.0f);
    EXPECT_FLOAT_EQ(camera.pitch, 0.7f);
    // Switching the view must also send the new camera and field of view to the kit, not just
    // change the mode.
    ASSERT_FALSE(callsOfKind(kCallSetCameraByTarget).empty());
    EXPECT_FLOAT_EQ(perspectiveOf(callsOfKind(kCallSetPerspective).back()).fovYRad, kSpaceFovRad);

    kitRecordClearCalls();
    drawToolbar(images, camera.viewMode, toggles);
    // The last image drawn is button 0, because the strip is drawn from right to left.
    EXPECT_EQ(imageCalls().back().image, images.offImage) << "見上 is off in the space view";

    pressAt(600, 790, 640);
    EXPECT_EQ(camera.viewMode, kGroundView);
}

}  // namespace
