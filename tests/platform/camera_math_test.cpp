// Camera mathematics: where world points land on the 1152 x 648 screen, and which ones
// the view volume keeps, in the left-handed world frame (x south, y zenith, z east).
#include "platform/shared/camera_math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kNear = 56.118f;
constexpr float kFar = 20561.18f;
constexpr float kGroundFov = 1.134464f;
constexpr float kSpaceFov = 1.0471976f;
constexpr float kPitch24 = 0.41887903f;
constexpr float kHalfPi = 1.5707964f;

// The eye sits at the origin and looks along +z, so a point's x and y are its offsets from the
// view axis and its z is its depth. With the default 60 degree angle, one unit at depth 100 covers
// about 5.6 pixels.
KitCameraState lookingAlongZ(float fov = kSpaceFov) {
    KitCameraState camera = cameraInitial();
    cameraSetPerspective(camera, fov, kNear, kFar);
    cameraSetByTarget(camera, {0, 0, 0}, {0, 0, 1});
    return camera;
}

// The ground view of the start values: eye at (0, 1, 0), V = -pitch, H = -yaw.
KitCameraState groundView(float yaw, float pitch) {
    KitCameraState camera = cameraInitial();
    cameraSetPerspective(camera, kGroundFov, kNear, kFar);
    // Both angles change sign here: a positive pitch raises the view, yaw 0 faces east (+z) and
    // yaw kHalfPi faces north (-x).
    cameraSetByAngles(camera, {0, 1, 0}, -pitch, -yaw, 0.0f);
    return camera;
}

// Gives a + b * s, the point reached from a by going s along b.
KitVec3 add(KitVec3 a, KitVec3 b, float s) { return {a.x + b.x * s, a.y + b.y * s, a.z + b.z * s}; }

TEST(CameraMath, PointStraightAheadLandsAtTheScreenCentre) {
    struct Case {
        const char* what;
        KitCameraState camera;
        KitVec3 point;
    };
    // Facing north at this pitch, the view direction is (-cp, sp, 0), about (-0.914, 0.407, 0). A
    // hundred units along it from the eye at height 1 is about (-91.4, 41.7, 0).
    const float cp = std::cos(kPitch24), sp = std::sin(kPitch24);
    const Case cases[] = {
        {"along +z", lookingAlongZ(), {0, 0, 100}},
        {"ground view, north 24 degrees up", groundView(kHalfPi, kPitch24),
         add({0, 1, 0}, {-cp, sp, 0}, 100.0f)},
        {"ground view, east on the horizon", groundView(0.0f, 0.0f), {0, 1, 100}},
        {"by target from space", [] {
             KitCameraState c = cameraInitial();
             cameraSetPerspective(c, kSpaceFov, kNear, kFar);
             cameraSetByTarget(c, {0.0f, 81.35f, 200.0f}, {0, 0, 0});
             return c;
         }(), {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(cameraOutsideViewVolume(c.camera, c.point));
        const KitVec3 s = cameraWorldToScreen(c.camera, c.point);
        // Half of 1152 x 648. A point on the view axis must land here whatever the lens or the
        // eye's place.
        EXPECT_NEAR(s.x, 576.0f, 0.05f);
        EXPECT_NEAR(s.y, 324.0f, 0.05f);
        EXPECT_GT(s.z, 0.0f);
        EXPECT_LT(s.z, 1.0f);
    }
}

TEST(CameraMath, LeftHandedFrameKeepsRightAndUpWhereTheyBelong) {
    // Looking along +z with +y up, +x is on the right and +y at the top.
    const KitCameraState along = lookingAlongZ();
    EXPECT_GT(cameraWorldToScreen(along, {10, 0, 100}).x, 576.0f);
    EXPECT_LT(cameraWorldToScreen(along, {-10, 0, 100}).x, 576.0f);
    // Screen y grows downwards, so a higher point has the smaller y.
    EXPECT_LT(cameraWorldToScreen(along, {0, 10, 100}).y, 324.0f);

    // Facing north (-x) from the ground, east (+z) is on the right, the zenith above.
    const KitCameraState north = groundView(kHalfPi, 0.0f);
    // The point is at the eye's own height of 1, so only its z moves it off the centre.
    EXPECT_GT(cameraWorldToScreen(north, {-100, 1, 20}).x, 576.0f);
    EXPECT_LT(cameraWorldToScreen(north, {-100, 1, -20}).x, 576.0f);
    EXPECT_LT(cameraWorldToScreen(north, {-100, 30, 0}).y, 324.0f);

    // From space on the east side, looking west at the sphere: south (+x) on the left.
    KitCameraState space = cameraInitial();
    cameraSetPerspective(space, kSpaceFov, kNear, kFar);
    cameraSetByTarget(space, {0, 81.35f, 200}, {0, 0, 0});
    EXPECT_LT(cameraWorldToScreen(space, {50, 0, 0}).x, 576.0f);
    EXPECT_GT(cameraWorldToScreen(space, {-50, 0, 0}).x, 576.0f);
}

TEST(CameraMath, TwistTurnsTheUpVectorAboutTheViewAxis) {
    KitCameraState camera = cameraInitial();
    // Only the twist is not zero, so the view axis stays on +z. The lens is the one cameraInitial
    // gives, and the turn may go either way, hence the absolute value below.
    cameraSetByAngles(camera, {0, 0, 0}, 0.0f, 0.0f, kHalfPi);
    const KitVec3 up = cameraWorldToScreen(camera, {0, 10, 100});
    // A quarter turn brings the world's up to one side of the screen centre line.
    EXPECT_NEAR(up.y, 324.0f, 0.05f);
    EXPECT_GT(std::fabs(up.x - 576.0f), 50.0f);
}

TEST(CameraMath, ViewVolumeEdges) {
    const KitCameraState camera = lookingAlongZ();
    // At depth 100 the view reaches 100 * halfTan, about 57.7 units, up and down, and aspect times
    // that, about 102.6, to each side. The factors 0.99 and 1.01 put the points just within and
    // just past those planes.
    const float halfTan = std::tan(kSpaceFov / 2.0f);
    const float aspect = 1152.0f / 648.0f;
    struct Case {
        const char* what;
        KitVec3 point;
        bool outside;
    };
    // The far plane gets a margin of 10, not 0.1: projected depth there changes by about 1.3e-6
    // over 10 units, but over 0.1 by less than a float near 1 can resolve. The off-axis point
    // behind the eye matters because dividing by a negative depth mirrors it back within the
    // screen's edges, so x and y alone would accept it.
    const Case cases[] = {
        {"just beyond the near plane", {0, 0, kNear + 0.1f}, false},
        {"just in front of the near plane", {0, 0, kNear - 0.1f}, true},
        {"just before the far plane", {0, 0, kFar - 10.0f}, false},
        {"beyond the far plane", {0, 0, kFar + 10.0f}, true},
        {"behind the eye", {0, 0, -100}, true},
        {"at the eye", {0, 0, 0}, true},
        {"behind the eye, off axis", {50, 30, -100}, true},
        {"inside the top plane", {0, 100 * halfTan * 0.99f, 100}, false},
        {"above the top plane", {0, 100 * halfTan * 1.01f, 100}, true},
        {"below the bottom plane", {0, -100 * halfTan * 1.01f, 100}, true},
        {"inside the right plane", {100 * halfTan * aspect * 0.99f, 0, 100}, false},
        {"right of the right plane", {100 * halfTan * aspect * 1.01f, 0, 100}, true},
        {"left of the left plane", {-100 * halfTan * aspect * 1.01f, 0, 100}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(cameraOutsideViewVolume(camera, c.point), c.outside);
    }
}

TEST(CameraMath, ScreenEdgesAndDepthRange) {
    const KitCameraState camera = lookingAlongZ();
    const float halfTan = std::tan(kSpaceFov / 2.0f);
    const float aspect = 1152.0f / 648.0f;
    const KitVec3 top = cameraWorldToScreen(camera, {0, 100 * halfTan, 100});
    EXPECT_NEAR(top.y, 0.0f, 0.05f);
    const KitVec3 bottomRight = cameraWorldToScreen(camera, {100 * halfTan * aspect, -100 * halfTan, 100});
    EXPECT_NEAR(bottomRight.x, 1152.0f, 0.1f);
    EXPECT_NEAR(bottomRight.y, 648.0f, 0.1f);

    EXPECT_NEAR(cameraWorldToScreen(camera, {0, 0, kNear}).z, 0.0f, 1e-4f);
    EXPECT_NEAR(cameraWorldToScreen(camera, {0, 0, kFar}).z, 1.0f, 1e-4f);
    // Depth is not linear in distance: with these planes 100 gives about 0.44 and 200 about 0.72.
    // Only the order is checked.
    const float nearer = cameraWorldToScreen(camera, {0, 0, 100}).z;
    const float farther = cameraWorldToScreen(camera, {0, 0, 200}).z;
    EXPECT_LT(nearer, farther);
    // A point behind the eye must not get a depth within 0 to 1, or it would pass for a visible
    // one.
    EXPECT_GT(cameraWorldToScreen(camera, {0, 0, -100}).z, 1.0f);
}

TEST(CameraMath, ViewportAndFieldOfViewScaleTheImage) {
    KitCameraState camera = lookingAlongZ();
    const float wide = cameraWorldToScreen(camera, {10, 0, 100}).x - 576.0f;
    cameraSetPerspective(camera, kSpaceFov / 2.0f, kNear, kFar);
    const float narrow = cameraWorldToScreen(camera, {10, 0, 100}).x - 576.0f;
    // Halving the angle from 60 to 30 degrees enlarges the image by tan 30 / tan 15, about 2.15,
    // so the offset grows from about 56 to 121 pixels.
    EXPECT_GT(narrow, wide * 1.9f);

    cameraSetViewport(camera, 640, 480);
    const KitVec3 centre = cameraWorldToScreen(camera, {0, 0, 100});
    EXPECT_NEAR(centre.x, 320.0f, 0.05f);
    EXPECT_NEAR(centre.y, 240.0f, 0.05f);
}

TEST(CameraMath, DegenerateInputsLeaveTheCameraUsable) {
    KitCameraState camera = lookingAlongZ();
    // Target equal to the eye, zero or inverted clip distances: ignored.
    cameraSetByTarget(camera, {1, 2, 3}, {1, 2, 3});
    cameraSetPerspective(camera, kSpaceFov, 0.0f, kFar);
    cameraSetPerspective(camera, kSpaceFov, 100.0f, 50.0f);
    // Had the refused target call still moved the eye to (1, 2, 3), this point would land about 6
    // pixels left of the centre. Bad clip distances taken over would spoil the projection.
    EXPECT_NEAR(cameraWorldToScreen(camera, {0, 0, 100}).x, 576.0f, 0.05f);
    // Looking straight up still gives a finite view.
    cameraSetByTarget(camera, {0, 0, 0}, {0, 100, 0});
    // The view direction is now parallel to the world's up, so their cross product is zero and
    // gives no sideways axis. A NaN from normalising it would fail both comparisons below.
    const KitVec3 s = cameraWorldToScreen(camera, {0, 100, 0});
    EXPECT_NEAR(s.x, 576.0f, 0.05f);
    EXPECT_NEAR(s.y, 324.0f, 0.05f);
}

TEST(CameraMath, NormalisingVectorsAndTheLight) {
    const KitVec3 n = normalizeVec3({0, 3, 4});
    EXPECT_FLOAT_EQ(n.y, 0.6f);
    EXPECT_FLOAT_EQ(n.z, 0.8f);
    // A zero vector has no direction; it must come back as zero, not as the NaN of 0 / 0.
    const KitVec3 zero = normalizeVec3({0, 0, 0});
    EXPECT_EQ(zero.x, 0.0f);
    EXPECT_EQ(zero.y, 0.0f);
    EXPECT_EQ(zero.z, 0.0f);

    KitCameraState camera = cameraInitial();
    cameraSetLightDirection(camera, {0.0f, 40.67f + 2500.0f, -100.0f});
    // The length is about 2542.6, so y is 2540.67 / 2542.6 and z is -100 / 2542.6: the camera
    // keeps the direction at unit length.
    EXPECT_NEAR(camera.lightDirection.y, 0.9992f, 1e-4f);
    EXPECT_NEAR(camera.lightDirection.z, -0.0393f, 1e-4f);
    cameraSetLightDirection(camera, {0, 0, 0});
    // The zero direction is refused and the earlier light stays; storing the normalised zero would
    // give 0 here.
    EXPECT_NEAR(camera.lightDirection.y, 0.9992f, 1e-4f);
}

}  // namespace
