// Camera mathematics shared by the window kit and the recording kit: projection, view,
// view-volume test and world-to-screen, in Orbelune's left-handed world frame
// (x south, y zenith, z east). Plain record and free functions; no window, no OpenGL.
#pragma once
#include <glm/glm.hpp>

#include "platform/kit.h"

struct KitCameraState {
    glm::mat4 projection{1.0f};
    glm::mat4 view{1.0f};
    glm::mat4 viewProjection{1.0f};  // projection * view, kept in step by every setter
    glm::vec3 eye{0.0f};
    int viewportWidth = 1152;
    int viewportHeight = 648;
    float fovYRad = 1.0471976f;
    float nearZ = 56.118f;
    float farZ = 20561.18f;
    // Direction in which the single directional light travels, unit length.
    glm::vec3 lightDirection{0.0f, -1.0f, 0.0f};
};

// The state the kit starts with: a 60-degree perspective for 1152 x 648 with the clip
// distances above, the eye at the origin looking along +z with +y up, light downwards.
KitCameraState cameraInitial();
// Sets the viewport size (pixels) and rebuilds the projection for the new aspect ratio.
void cameraSetViewport(KitCameraState& camera, int width, int height);
// Perspective projection with vertical field of view `fovYRad`, aspect of the viewport.
void cameraSetPerspective(KitCameraState& camera, float fovYRad, float nearZ, float farZ);
// Camera at `position`, vertical rotation v, horizontal rotation h, twist t (radians):
// forward (cos v sin h, -sin v, cos v cos h), up for t = 0 (sin v sin h, cos v, sin v cos h);
// a twist turns the up vector about the forward axis.
void cameraSetByAngles(KitCameraState& camera, KitVec3 position, float v, float h, float t);
// Camera at `position` looking at `target`; up is the part of +y across the view
// direction (+z when looking straight up or down).
void cameraSetByTarget(KitCameraState& camera, KitVec3 position, KitVec3 target);
// Stores the light's travel direction, normalised (a zero vector leaves it unchanged).
void cameraSetLightDirection(KitCameraState& camera, KitVec3 direction);

// True when the world point lies outside any of the six planes of the view volume.
bool cameraOutsideViewVolume(const KitCameraState& camera, KitVec3 point);
// Screen pixels (x right, y down from the top-left corner) and depth (0 at the near plane,
// 1 at the far plane; above 1 behind the camera).
KitVec3 cameraWorldToScreen(const KitCameraState& camera, KitVec3 point);

// Unit vector in the direction of v; the zero vector stays zero.
KitVec3 normalizeVec3(KitVec3 v);

inline glm::vec3 toGlm(KitVec3 v) { return {v.x, v.y, v.z}; }
