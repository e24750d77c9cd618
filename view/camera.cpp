/*
 * Turns held keys and pointer movement into yaw, pitch and view mode, and derives the kit's
 * projection, camera and light from them. applyCameraKeys and applyMouseDrag change the angles in
 * the shared CameraState and then call setUpCamera, which recomputes position; an angle changed
 * elsewhere reaches the kit only through another such call. MouseDragState carries the pointer
 * between frames, so applyMouseDrag has to run with the button released too, or the next press
 * would continue the old drag.
 */
#include "view/camera.h"

#include <cmath>

#include "platform/kit.h"
#include "time/angles.h"
#include "view/key_codes.h"

namespace {

void clampPitchAboveLimit(float& pitchRad) {
    if (pitchRad > kPitchLimitCompareRad) pitchRad = kPitchLimitRad;
}

void clampPitchBelowLimit(float& pitchRad) {
    if (pitchRad < -kPitchLimitCompareRad) pitchRad = -kPitchLimitRad;
}

// With the ground shown the view never dips below the horizon band: 24 degrees in the
// ground view, the horizon plane in the space view.
void applyGroundFloor(float& pitchRad, int32_t viewMode) {
    if (viewMode == kGroundView) {
        // The stored float floor lies just above the double it is compared with, so a pitch
        // already at the floor passes unchanged.
        if (pitchRad < kGroundFloorCompareRad) pitchRad = kGroundFloorRad;
    } else if (viewMode == kSpaceView) {
        if (pitchRad < 0.0f) pitchRad = 0.0f;
    }
}

void lowerPitch(CameraState& camera, float stepRad, bool showGround) {
    camera.pitch -= stepRad;
    if (showGround) applyGroundFloor(camera.pitch, camera.viewMode);
    clampPitchBelowLimit(camera.pitch);
}

void raisePitchByDrag(CameraState& camera, float stepRad, bool showGround) {
    camera.pitch += stepRad;
    if (showGround) clampPitchAboveLimit(camera.pitch);
}

bool down(const uint8_t keys[256], int code) { return keys[code] != 0; }

}  // namespace

void setUpCamera(CameraState& camera) {
    if (camera.viewMode == kGroundView) {
        kitSetPerspective(kGroundFovRad, kNearClipWorld, kFarClipWorld);
        camera.position[0] = kGroundHelperPointWorld * std::cos(camera.yaw);
        camera.position[1] = kGroundHelperPointWorld * std::sin(camera.pitch);
        camera.position[2] = kGroundHelperPointWorld * std::sin(camera.yaw);
        kitSetCameraByAngles(KitVec3{0.0f, 1.0f, 0.0f}, -camera.pitch, -camera.yaw, 0.0f);
        kitSetLightDirection(kitNormalize(
            KitVec3{-camera.position[0], camera.position[1] + kGroundLightLiftWorld, -camera.position[2]}));
    } else if (camera.viewMode == kSpaceView) {
        kitSetPerspective(kSpaceFovRad, kNearClipWorld, kFarClipWorld);
        // The horizontal distance stays 200 at any pitch; only the height changes. At yaw 0 and
        // pitch 90 degrees the eye is at (200, 200, 0) and looks down at 45 degrees, so the line
        // of sight never becomes vertical.
        camera.position[0] = kSpaceEyeRadiusWorld * std::cos(camera.yaw);
        camera.position[1] = kSpaceEyeRadiusWorld * std::sin(camera.pitch);
        camera.position[2] = kSpaceEyeRadiusWorld * std::sin(camera.yaw);
        const KitVec3 eyeWorld{camera.position[0], camera.position[1], camera.position[2]};
        kitSetCameraByTarget(eyeWorld, KitVec3{0.0f, 0.0f, 0.0f});
        kitSetLightDirection(kitNormalize(
            KitVec3{-camera.position[0], camera.position[1] + kSpaceLightLiftWorld, -camera.position[2]}));
    }
}

void applyCameraKeys(CameraState& camera, const uint8_t keys[256], bool showGround) {
    if (down(keys, kKeyF1)) {
        camera.viewMode = kGroundView;
        setUpCamera(camera);
    }
    if (down(keys, kKeyF2)) {
        camera.viewMode = kSpaceView;
        setUpCamera(camera);
    }
    if (down(keys, kKeyUp)) {
        camera.pitch += kKeyStepRad;
        clampPitchAboveLimit(camera.pitch);
        setUpCamera(camera);
    }
    // With Up held too, the two steps cancel between the limits; at the upper limit Up is clamped
    // first and Down then lowers the pitch by 0.03.
    if (down(keys, kKeyDown)) {
        lowerPitch(camera, kKeyStepRad, showGround);
        setUpCamera(camera);
    }
    if (down(keys, kKeyLeft)) {
        camera.yaw += kKeyStepRad;
        setUpCamera(camera);
    }
    if (down(keys, kKeyRight)) {
        camera.yaw -= kKeyStepRad;
        setUpCamera(camera);
    }
    // The keypad faces a compass point; the same point needs another yaw in each view.
    if (down(keys, kKeyPad8)) {
        // Space yaw is ground yaw less a quarter turn: north is pi/2 in the ground view but 0 in
        // the space view, where the camera stands south and looks north.
        camera.yaw = camera.viewMode == kGroundView ? kInitialYawRad : 0.0f;
        setUpCamera(camera);
    }
    if (down(keys, kKeyPad2)) {
        camera.yaw = camera.viewMode == kGroundView ? -kInitialYawRad : kPiF;
        setUpCamera(camera);
    }
    if (down(keys, kKeyPad4)) {
        camera.yaw = camera.viewMode == kGroundView ? kPiF : kInitialYawRad;
        setUpCamera(camera);
    }
    if (down(keys, kKeyPad6)) {
        camera.yaw = camera.viewMode == kGroundView ? 0.0f : -kInitialYawRad;
        setUpCamera(camera);
    }
    if (down(keys, kKeyPad5)) {
        camera.pitch = kGroundFloorRad;
        setUpCamera(camera);
    }
}

void applyMouseDrag(MouseDragState& drag, bool leftDown, int32_t mouseXPx, int32_t mouseYPx,
                    CameraState& camera, bool showGround) {
    if (!leftDown) {
        drag.dragActive = false;
        return;
    }
    if (mouseYPx < kToolbarTopPx) {
        // The first frame of a press takes the current pointer as the previous one, so both
        // differences are zero and a stale position cannot turn the camera.
        if (!drag.dragActive) {
            drag.prevMouseX = mouseXPx;
            drag.prevMouseY = mouseYPx;
        }
        const int32_t dyPx = mouseYPx - drag.prevMouseY;
        const int32_t dxPx = mouseXPx - drag.prevMouseX;
        const bool ground = camera.viewMode == kGroundView;
        if (ground || camera.viewMode == kSpaceView) {
            const float pitchStepRad = ground ? kGroundDragPitchRad : kSpaceDragPitchRad;
            // In the ground view the sky follows the pointer; in the space view the
            // camera circles the other way.
            const float yawStepRad = ground ? kGroundDragYawRad : -kSpaceDragYawRad;
            // Vertical movement takes precedence: 9 pixels down and 50 right changes only the
            // pitch, by the same step as 90 pixels down.
            if (dyPx > kDragThresholdYPx) {
                raisePitchByDrag(camera, pitchStepRad, showGround);
            } else if (dyPx < -kDragThresholdYPx) {
                lowerPitch(camera, pitchStepRad, showGround);
            } else {
                if (dxPx > kDragThresholdXPx) camera.yaw += yawStepRad;
                if (dxPx < -kDragThresholdXPx) camera.yaw -= yawStepRad;
            }
        }
    }
    setUpCamera(camera);
    // Stored in each held frame, also over the toolbar, so distances are per frame: moves of 5
    // pixels a frame never add up to a step.
    drag.prevMouseX = mouseXPx;
    drag.prevMouseY = mouseYPx;
    drag.dragActive = true;
}
