// The camera: where each view mode puts the eye and the light, what the angles mean on
// screen (through the shared camera mathematics), and the key and drag rules with their
// pitch floors and limits.
#include <cmath>

#include "tests/view/recording_fixture.h"
#include "view/camera.h"
#include "view/key_codes.h"

namespace {

using CameraTest = RecordingKitTest;

// Checks the camera by running it against a kit that records its calls, then comparing the camera
// record, the recorded calls and points projected through the kit's own view with worked-out
// numbers. Tests build a camera from the start state, hand it to the setup, key or drag code, and
// read back the latest call of a kind or the changed angles. The kit's record is shared by all of
// them, so it is reset before a test by the fixture and cleared inside a test where an absence or
// a count of calls matters.
CameraState cameraAt(int32_t viewMode, float yaw, float pitch) {
    // Starting from the initial camera leaves the fields not named here, such as the position, at
    // defined values.
    CameraState camera = kInitialCamera;
    // The mode comes in as a plain integer and is cast, so a test can also ask for a mode that
    // does not exist, such as 7.
    camera.viewMode = static_cast<ViewMode>(viewMode);
    camera.yaw = yaw;
    camera.pitch = pitch;
    return camera;
}

// Gives the most recent call of one kind, because the kit acts on the latest setting. With none
// recorded the test is marked failed but goes on with a default call, since back() on an empty
// vector is undefined.
KitCall lastOf(KitCallKind kind) {
    const std::vector<KitCall> calls = callsOfKind(kind);
    EXPECT_FALSE(calls.empty());
    return calls.empty() ? KitCall{} : calls.back();
}

// At 24 degrees the sine is 0.4067 and the cosine 0.9135. The camera record holds a point at
// height 100 * 0.4067 = 40.67, while its horizontal distance stays the full 100 and is not
// shortened by the cosine. The eye given to the kit is a different point, one unit above the
// origin.
TEST_F(CameraTest, GroundViewWithStartAnglesLooksNorth24DegreesUp) {
    CameraState camera = kInitialCamera;
    setUpCamera(camera);

    EXPECT_NEAR(camera.position[0], 0.0f, 1e-4);
    EXPECT_NEAR(camera.position[1], 40.67f, 0.01);
    EXPECT_NEAR(camera.position[2], 100.0f, 1e-4);
    const PerspectiveCall perspective = perspectiveOf(lastOf(kCallSetPerspective));
    // 65 degrees in radians; the space view uses 60.
    EXPECT_FLOAT_EQ(perspective.fovYRad, 1.134464f);
    EXPECT_FLOAT_EQ(perspective.nearZ, 56.118f);
    EXPECT_FLOAT_EQ(perspective.farZ, 20561.18f);
    const CameraCall eye = cameraByAnglesOf(lastOf(kCallSetCameraByAngles));
    EXPECT_FLOAT_EQ(eye.eye.y, 1.0f);
    // Both angles change sign on the way to the kit: raising the pitch lowers v, and raising the
    // yaw lowers h.
    EXPECT_FLOAT_EQ(eye.v, -kInitialPitchRad);
    EXPECT_FLOAT_EQ(eye.h, -kInitialYawRad);
    EXPECT_FLOAT_EQ(eye.t, 0.0f);
    const KitVec3 light = lightOf(lastOf(kCallSetLightDirection));
    // The light direction has unit length: 0.9992 and 0.0393 squared add up to 1.
    EXPECT_NEAR(light.x, 0.0f, 1e-4);
    EXPECT_NEAR(light.y, 0.9992f, 1e-4);
    EXPECT_NEAR(light.z, -0.0393f, 1e-4);

    // The view direction (-0.9135, 0.4067, 0) from the eye at (0, 1, 0) is the screen's
    // centre; a point to the north-east lies right of it, one higher up lies above it.
    const KitVec3 centre = kitWorldToScreen({-91.35f, 1.0f + 40.67f, 0.0f});
    // The middle of a window of 1152 by 648 pixels.
    EXPECT_NEAR(centre.x, 576.0f, 0.5f);
    EXPECT_NEAR(centre.y, 324.0f, 0.5f);
    // North is -x and east is +z, so a positive z lies to the right when facing north. Screen y
    // grows downwards, hence the smaller y for the higher point below.
    EXPECT_GT(kitWorldToScreen({-80.0f, 41.0f, 30.0f}).x, 576.0f);
    EXPECT_LT(kitWorldToScreen({-80.0f, 60.0f, 0.0f}).y, 324.0f);
    // Every star, 100 units away, lies beyond the near clip distance.
    EXPECT_FALSE(kitOutsideViewVolume({-91.35f, 41.67f, 0.0f}));
    // The same height with x reversed lies due south, behind the observer.
    EXPECT_TRUE(kitOutsideViewVolume({91.35f, 41.67f, 0.0f}));
}

// The space view circles at radius 200, so the height is 200 * 0.4067 = 81.35 and the horizontal
// distance again stays whole. Here the eye is the camera position itself and the kit gets a target
// point, the origin, instead of angles.
TEST_F(CameraTest, SpaceViewCirclesTheSphereAndLooksAtItsCentre) {
    CameraState camera = cameraAt(kSpaceView, kInitialYawRad, kInitialPitchRad);
    setUpCamera(camera);

    EXPECT_FLOAT_EQ(perspectiveOf(lastOf(kCallSetPerspective)).fovYRad, 1.0471976f);
    const CameraTargetCall eye = cameraByTargetOf(lastOf(kCallSetCameraByTarget));
    EXPECT_NEAR(eye.eye.x, 0.0f, 1e-3);
    EXPECT_NEAR(eye.eye.y, 81.35f, 0.01);
    EXPECT_NEAR(eye.eye.z, 200.0f, 1e-3);
    EXPECT_FLOAT_EQ(eye.target.x, 0.0f);
    EXPECT_FLOAT_EQ(eye.target.y, 0.0f);
    EXPECT_FLOAT_EQ(eye.target.z, 0.0f);
    const KitVec3 light = lightOf(lastOf(kCallSetLightDirection));
    EXPECT_NEAR(light.x, 0.0f, 1e-4);
    EXPECT_NEAR(light.y, 0.9456f, 1e-4);
    EXPECT_NEAR(light.z, -0.3253f, 1e-4);
    const KitVec3 centre = kitWorldToScreen({0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(centre.x, 576.0f, 0.5f);
    EXPECT_NEAR(centre.y, 324.0f, 0.5f);
}

// A yaw places the camera on its circle in the space view but turns the gaze in the ground view,
// so the two differ by a quarter turn. The keypad cases further down depend on this: north is yaw
// 0 in space and pi/2 on the ground.
TEST_F(CameraTest, TheSameYawMeansAnotherDirectionInEachView) {
    // Space view, yaw 0: the camera stands south of the sphere and looks north.
    CameraState camera = cameraAt(kSpaceView, 0.0f, 0.0f);
    setUpCamera(camera);
    EXPECT_FLOAT_EQ(camera.position[0], 200.0f);
    EXPECT_FLOAT_EQ(camera.position[2], 0.0f);

    // Ground view, yaw 0: the observer looks east, so the east point is the centre.
    camera.viewMode = kGroundView;
    camera.pitch = 0.0f;
    setUpCamera(camera);
    // The point is at height 1, level with the observer's eye, so a pitch of 0 puts it exactly on
    // the middle row.
    const KitVec3 east = kitWorldToScreen({0.0f, 1.0f, 100.0f});
    EXPECT_NEAR(east.x, 576.0f, 0.5f);
    EXPECT_NEAR(east.y, 324.0f, 0.5f);
}

TEST_F(CameraTest, AnUnknownViewModeChangesNothing) {
    CameraState camera = cameraAt(7, 0.5f, 0.5f);
    // A marker value that a setup would overwrite; finding it unchanged shows the position was not
    // computed.
    camera.position[0] = 3.0f;
    setUpCamera(camera);
    EXPECT_TRUE(kitRecordCalls().empty());
    EXPECT_FLOAT_EQ(camera.position[0], 3.0f);
}

// One run of held keys: the start state, the keys kept down for a number of frames, and the state
// expected after the last one. It has to stay an aggregate: brace initialisation of a named array
// then keeps the lists behind `keys` alive as long as the array, which a constructor would not do.
struct KeyCase {
    const char* what;
    int32_t viewMode;
    bool showGround;
    float yaw;
    float pitch;
    std::initializer_list<int> keys;
    int frames;
    int32_t expectedViewMode;
    float expectedYaw;
    float expectedPitch;
};

TEST_F(CameraTest, KeysFollowTheirRulesFrameByFrame) {
    const float floor = kGroundFloorRad;
    const float limit = kPitchLimitRad;
    const KeyCase cases[] = {
        {"down held at the ground floor", kGroundView, true, 1.0f, floor, {kKeyDown}, 5, kGroundView, 1.0f, floor},
        {"down stops at the floor from above", kGroundView, true, 1.0f, 0.44f, {kKeyDown}, 3, kGroundView, 1.0f, floor},
        {"down without ground reaches -pi/2", kGroundView, false, 1.0f, floor, {kKeyDown}, 200, kGroundView, 1.0f, -limit},
        {"space floor is the horizon", kSpaceView, true, 1.0f, 0.1f, {kKeyDown}, 10, kSpaceView, 1.0f, 0.0f},
        {"up stops at +pi/2", kGroundView, false, 1.0f, 1.5f, {kKeyUp}, 10, kGroundView, 1.0f, limit},
        {"up one frame", kSpaceView, true, 1.0f, 0.5f, {kKeyUp}, 1, kSpaceView, 1.0f, 0.5f + 0.03f},
        {"left turns yaw up", kGroundView, true, 1.0f, floor, {kKeyLeft}, 1, kGroundView, 1.0f + 0.03f, floor},
        {"right turns yaw down", kGroundView, true, 1.0f, floor, {kKeyRight}, 1, kGroundView, 1.0f - 0.03f, floor},
        {"F1 and F2 together end in space", kGroundView, true, 1.0f, floor, {kKeyF1, kKeyF2}, 1, kSpaceView, 1.0f, floor},
        {"F1 back to the ground", kSpaceView, true, 1.0f, floor, {kKeyF1}, 1, kGroundView, 1.0f, floor},
        {"keypad 8 north, ground", kGroundView, true, 9.0f, floor, {kKeyPad8}, 1, kGroundView, 1.5707964f, floor},
        {"keypad 2 south, ground", kGroundView, true, 9.0f, floor, {kKeyPad2}, 1, kGroundView, -1.5707964f, floor},
        {"keypad 4 west, ground", kGroundView, true, 9.0f, floor, {kKeyPad4}, 1, kGroundView, 3.1415927f, floor},
        {"keypad 6 east, ground", kGroundView, true, 9.0f, floor, {kKeyPad6}, 1, kGroundView, 0.0f, floor},
        {"keypad 8 north, space", kSpaceView, true, 9.0f, floor, {kKeyPad8}, 1, kSpaceView, 0.0f, floor},
        {"keypad 2 south, space", kSpaceView, true, 9.0f, floor, {kKeyPad2}, 1, kSpaceView, 3.1415927f, floor},
        {"keypad 4 west, space", kSpaceView, true, 9.0f, floor, {kKeyPad4}, 1, kSpaceView, 1.5707964f, floor},
        {"keypad 6 east, space", kSpaceView, true, 9.0f, floor, {kKeyPad6}, 1, kSpaceView, -1.5707964f, floor},
        {"keypad 5 back to 24 degrees", kSpaceView, false, 1.0f, -1.0f, {kKeyPad5}, 1, kSpaceView, 1.0f, floor},
        {"keypad after F2 uses the space yaw", kGroundView, true, 9.0f, floor, {kKeyF2, kKeyPad8}, 1, kSpaceView, 0.0f, floor},
        {"a long left turn is never wrapped", kGroundView, true, 0.0f, floor, {kKeyLeft}, 300, kGroundView, 9.0f, floor},
        {"unrelated keys do nothing", kGroundView, true, 1.0f, floor, {kKeyF3, 67, 30}, 3, kGroundView, 1.0f, floor},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        kitRecordClearCalls();
        CameraState camera = cameraAt(c.viewMode, c.yaw, c.pitch);
        const HeldKeys keys(c.keys);
        // The same key states are applied anew for each frame, as for a key that is never
        // released.
        for (int frame = 0; frame < c.frames; ++frame) applyCameraKeys(camera, keys.states, c.showGround);
        EXPECT_EQ(camera.viewMode, c.expectedViewMode);
        // Hundreds of additions of 0.03 gather float rounding, so long runs get a wider margin.
        // The short margin of 1e-7 is below the gap between neighbouring floats from 1.0 upwards,
        // so there the yaw must match exactly.
        EXPECT_NEAR(camera.yaw, c.expectedYaw, c.frames > 100 ? 1e-3 : 1e-7);
        EXPECT_NEAR(camera.pitch, c.expectedPitch, 1e-6);
    }
}

// Three held keys are three actions, and each sets the camera up by itself, giving three
// perspective calls in one frame. Without a held key the kit must not be called at all.
TEST_F(CameraTest, EveryKeyActionSetsTheCameraUp) {
    CameraState camera = kInitialCamera;
    const HeldKeys keys({kKeyUp, kKeyLeft, kKeyPad5});
    applyCameraKeys(camera, keys.states, true);
    EXPECT_EQ(callsOfKind(kCallSetPerspective).size(), 3u);
    const HeldKeys none({});
    kitRecordClearCalls();
    applyCameraKeys(camera, none.states, true);
    EXPECT_TRUE(kitRecordCalls().empty());
}

// The floor belongs to the lowering step, not to the frame. A pitch of -0.5 is left alone while
// nothing is pressed; the first step down makes it -0.53, which is then raised to the floor.
TEST_F(CameraTest, SwitchingTheGroundOnDoesNotLiftTheCameraUntilItIsLowered) {
    CameraState camera = cameraAt(kGroundView, 1.0f, -0.5f);
    const HeldKeys none({});
    applyCameraKeys(camera, none.states, true);
    EXPECT_FLOAT_EQ(camera.pitch, -0.5f);
    const HeldKeys down({kKeyDown});
    applyCameraKeys(camera, down.states, true);
    EXPECT_FLOAT_EQ(camera.pitch, kGroundFloorRad);
}

// One drag of two frames: the mouse moves by dx and dy pixels between them, with positive dy
// pointing down the screen.
struct DragCase {
    const char* what;
    int32_t viewMode;
    bool showGround;
    float pitch;
    int dx;
    int dy;
    float expectedYaw;    // from a start yaw of 1.0
    float expectedPitch;
};

// The step does not grow with the distance: passing 8 pixels vertically or 10 horizontally turns
// by one fixed angle. On the ground a drag to the right raises the yaw, in space it lowers it. A
// vertical step suppresses the horizontal one, so 40 pixels across with 9 down changes the pitch
// alone. On the ground the upper limit holds while the ground is shown; without it 1.55 + 0.054 =
// 1.604 passes pi/2.
TEST_F(CameraTest, ADragTurnsByAFixedStepPastItsThresholds) {
    const DragCase cases[] = {
        {"8 pixels down: nothing", kGroundView, true, 0.5f, 0, 8, 1.0f, 0.5f},
        {"9 pixels down raises pitch", kGroundView, true, 0.5f, 0, 9, 1.0f, 0.5f + 0.054f},
        {"9 pixels up lowers pitch", kGroundView, false, 0.5f, 0, -9, 1.0f, 0.5f - 0.054f},
        {"up into the ground floor", kGroundView, true, 0.45f, 0, -9, 1.0f, kGroundFloorRad},
        {"10 pixels right: nothing", kGroundView, true, 0.5f, 10, 0, 1.0f, 0.5f},
        {"11 pixels right turns left", kGroundView, true, 0.5f, 11, 0, 1.0f + 0.045f, 0.5f},
        {"11 pixels left turns right", kGroundView, true, 0.5f, -11, 0, 1.0f - 0.045f, 0.5f},
        {"vertical wins over horizontal", kGroundView, true, 0.5f, 40, 9, 1.0f, 0.5f + 0.054f},
        {"at the top with the ground: held", kGroundView, true, 1.55f, 0, 9, 1.0f, kPitchLimitRad},
        {"at the top without ground: beyond", kGroundView, false, 1.55f, 0, 9, 1.0f, 1.55f + 0.054f},
        {"space: 9 pixels down", kSpaceView, true, 0.5f, 0, 9, 1.0f, 0.5f + 0.06f},
        {"space: up into the horizon floor", kSpaceView, true, 0.03f, 0, -9, 1.0f, 0.0f},
        {"space: right turns yaw down", kSpaceView, true, 0.5f, 11, 0, 1.0f - 0.09f, 0.5f},
        {"space: left turns yaw up", kSpaceView, true, 0.5f, -11, 0, 1.0f + 0.09f, 0.5f},
        {"without ground down to -pi/2", kSpaceView, false, -1.55f, 0, -9, 1.0f, -kPitchLimitRad},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.what);
        CameraState camera = cameraAt(c.viewMode, 1.0f, c.pitch);
        // The previous position is zero while no drag is active. Measured from there, the first
        // frame at (300, 300) would count as a long movement and turn the camera.
        MouseDragState drag{false, 0, 0};
        // The first frame of a drag only takes the position.
        applyMouseDrag(drag, true, 300, 300, camera, c.showGround);
        EXPECT_FLOAT_EQ(camera.yaw, 1.0f);
        EXPECT_FLOAT_EQ(camera.pitch, c.pitch);
        applyMouseDrag(drag, true, 300 + c.dx, 300 + c.dy, camera, c.showGround);
        EXPECT_FLOAT_EQ(camera.yaw, c.expectedYaw);
        EXPECT_FLOAT_EQ(camera.pitch, c.expectedPitch);
    }
}

// The ground is off here because the start pitch already equals the 24 degree floor, so with the
// ground shown the upward drag could not lower it.
TEST_F(CameraTest, APressOnTheToolbarStripTurnsNothingButStartsTheDrag) {
    CameraState camera = kInitialCamera;
    MouseDragState drag{false, 0, 0};
    applyMouseDrag(drag, true, 500, 628, camera, false);
    EXPECT_TRUE(drag.dragActive);
    // The row is stored even though the press turns nothing; the next movement is measured from
    // it.
    EXPECT_EQ(drag.prevMouseY, 628);
    EXPECT_FLOAT_EQ(camera.pitch, kInitialPitchRad);
    EXPECT_FALSE(callsOfKind(kCallSetPerspective).empty());

    // Moving up into the sky is measured from the last toolbar position.
    applyMouseDrag(drag, true, 500, 600, camera, false);
    // From row 628 to 600 is 28 pixels up, past the threshold of 8, and still gives a single step
    // of 0.054.
    EXPECT_FLOAT_EQ(camera.pitch, kInitialPitchRad - 0.054f);

    // Letting go ends the drag without setting the camera up.
    kitRecordClearCalls();
    // The release comes 500 rows higher, so a turn measured from the last position would show up
    // as kit calls.
    applyMouseDrag(drag, false, 500, 100, camera, false);
    EXPECT_FALSE(drag.dragActive);
    EXPECT_TRUE(kitRecordCalls().empty());
}

}  // namespace
