// The camera and the two view modes. World frame, left-handed: +x the south point of the
// horizon, +y the zenith, +z the east point; the sky sphere has radius 100.
//   ground view (0): the observer at the centre looks out; yaw pi/2 faces north, a larger
//                    yaw turns left; pitch is the elevation of the view direction.
//   space view (1):  the camera circles the sphere at 200 from the vertical axis and looks
//                    at the centre; yaw 0 stands south, a larger pitch lifts the camera.
#pragma once
#include <cstdint>

#include "view/view_mode.h"

constexpr float kInitialYawRad = 1.5707964f;     // pi/2: facing north
constexpr float kInitialPitchRad = 0.41887903f;  // 24 degrees

// Limits as stored (float) and as compared (double).
constexpr float kPitchLimitRad = 1.5707964f;
constexpr double kPitchLimitCompareRad = 1.5707963267948966;
constexpr float kGroundFloorRad = 0.41887903f;
constexpr double kGroundFloorCompareRad = 0.41887902047863906;

constexpr float kGroundFovRad = 1.134464f;  // 65 degrees, vertical
constexpr float kSpaceFovRad = 1.0471976f;  // 60 degrees, vertical
// 0.1 d and d + 20000, with d = 324 / tan 30 deg: the distance at which the 648-pixel
// height spans 60 degrees.
constexpr float kNearClipWorld = 56.118f;
constexpr float kFarClipWorld = 20561.18f;

// The camera's position record is (r cos yaw, r sin pitch, r sin yaw): in the ground view a
// helper point for the light at the sky sphere's radius, in the space view the eye on a
// circle of radius 200 about the zenith axis, raised with the pitch. The light comes from
// that point mirrored through the zenith axis and lifted, so that it falls mostly from
// above.
constexpr float kGroundHelperPointWorld = 100.0f;
constexpr float kSpaceEyeRadiusWorld = 200.0f;
constexpr float kGroundLightLiftWorld = 2500.0f;
constexpr float kSpaceLightLiftWorld = 500.0f;

constexpr float kKeyStepRad = 0.03f;
constexpr float kGroundDragPitchRad = 0.054f;
constexpr float kGroundDragYawRad = 0.045f;
constexpr float kSpaceDragPitchRad = 0.06f;
constexpr float kSpaceDragYawRad = 0.09f;
constexpr int kDragThresholdYPx = 8;
constexpr int kDragThresholdXPx = 10;
// Rows from this one down belong to the toolbar: a press there does not turn the camera.
constexpr int kToolbarTopPx = 628;

// CameraState fields, with their units:
//   position   world units; the eye in the space view, and in the ground view only a helper
//              for the light's direction (the eye stands at (0, 1, 0))
//   yaw        radians, never wrapped; pitch: radians
//   viewMode   kGroundView or kSpaceView
struct CameraState {
    float position[3];  // written by setUpCamera: the eye in the space view, the light's
                        // auxiliary vector in the ground view
    float yaw;          // radians, never wrapped
    float pitch;        // radians
    ViewMode viewMode;
};

constexpr CameraState kInitialCamera = {{0.0f, 0.0f, 0.0f}, kInitialYawRad, kInitialPitchRad,
                                        kGroundView};

// MouseDragState fields: dragActive, the left button was held in the previous frame;
// prevMouseX, prevMouseY, the pointer in that frame, window pixels (x right, y down).
struct MouseDragState {
    bool dragActive;
    int32_t prevMouseX;
    int32_t prevMouseY;
};

// Computes `position` and hands projection, camera and light to the kit. Any view mode
// other than the two changes nothing.
void setUpCamera(CameraState& camera);
// View-mode keys, arrows and keypad, in their fixed order; every key that is down acts and
// then sets the camera up.
void applyCameraKeys(CameraState& camera, const uint8_t keys[256], bool showGround);
// Turns the camera by a fixed step in each frame in which the held pointer moved past the
// threshold since the previous frame.
void applyMouseDrag(MouseDragState& drag, bool leftDown, int32_t mouseXPx, int32_t mouseYPx,
                    CameraState& camera, bool showGround);
