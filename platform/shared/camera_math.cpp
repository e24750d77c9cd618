// Camera mathematics on glm's left-handed projection and view (depth -1..1 in clip space).
#include "platform/shared/camera_math.h"

#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace {

// The view is applied first and the projection second. The volume test and the screen mapping read
// only this product, so a change to either factor has to end here.
void refresh(KitCameraState& camera) {
    camera.viewProjection = camera.projection * camera.view;
}

// Expects `forward` to be non-zero and not parallel to `up`. lookAtLH takes a point to look at,
// hence eye + forward, and squares up `up` itself.
void place(KitCameraState& camera, glm::vec3 eye, glm::vec3 forward, glm::vec3 up) {
    camera.eye = eye;
    camera.view = glm::lookAtLH(eye, eye + forward, up);
    refresh(camera);
}

}  // namespace

// Sends the record's own defaults through the setter, since the matrices start as identity and
// would not match them.
KitCameraState cameraInitial() {
    KitCameraState camera;
    cameraSetPerspective(camera, camera.fovYRad, camera.nearZ, camera.farZ);
    place(camera, glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    return camera;
}

void cameraSetViewport(KitCameraState& camera, int width, int height) {
    // A zero height would divide by zero in the aspect, so such a size leaves the camera as it
    // was.
    if (width <= 0 || height <= 0) return;
    camera.viewportWidth = width;
    camera.viewportHeight = height;
    cameraSetPerspective(camera, camera.fovYRad, camera.nearZ, camera.farZ);
}

void cameraSetPerspective(KitCameraState& camera, float fovYRad, float nearZ, float farZ) {
    // Written as negated comparisons so that a NaN is refused too; the earlier projection then
    // stays whole.
    if (!(fovYRad > 0.0f) || !(nearZ > 0.0f) || !(farZ > nearZ)) return;
    camera.fovYRad = fovYRad;
    camera.nearZ = nearZ;
    camera.farZ = farZ;
    // Cast before dividing: 1152 / 648 is 1.78, but 1 in integers.
    const float aspect =
        static_cast<float>(camera.viewportWidth) / static_cast<float>(camera.viewportHeight);
    camera.projection = glm::perspectiveLH_NO(fovYRad, aspect, nearZ, farZ);
    refresh(camera);
}

void cameraSetByAngles(KitCameraState& camera, KitVec3 position, float v, float h, float t) {
    const float cv = std::cos(v), sv = std::sin(v), ch = std::cos(h), sh = std::sin(h);
    // A positive v looks down. At v = 90 degrees forward is (0, -1, 0) and up is (sin h, 0, cos
    // h), so the two stay perpendicular even there.
    const glm::vec3 forward(cv * sh, -sv, cv * ch);
    glm::vec3 up(sv * sh, cv, sv * ch);
    // angleAxis needs a unit axis, which forward is by construction.
    if (t != 0.0f) up = glm::angleAxis(t, forward) * up;
    place(camera, toGlm(position), forward, up);
}

void cameraSetByTarget(KitCameraState& camera, KitVec3 position, KitVec3 target) {
    const glm::vec3 eye = toGlm(position);
    glm::vec3 forward = toGlm(target) - eye;
    const float length = glm::length(forward);
    // A target at the eye gives no direction, so the camera keeps its former view.
    if (!(length > 0.0f)) return;
    forward /= length;
    // +y with its component along the view removed; lookAtLH does the same projection,
    // but needs another hint when the view is vertical.
    glm::vec3 up(0.0f, 1.0f, 0.0f);
    // For unit vectors the cross product's length is the sine of the angle between them, near 0
    // when the view is vertical.
    if (glm::length(glm::cross(up, forward)) < 1e-6f) up = glm::vec3(0.0f, 0.0f, 1.0f);
    place(camera, eye, forward, up);
}

void cameraSetLightDirection(KitCameraState& camera, KitVec3 direction) {
    const glm::vec3 d = toGlm(direction);
    const float length = glm::length(d);
    if (length > 0.0f && std::isfinite(length)) camera.lightDirection = d / length;
}

// A NaN coordinate fails the comparisons and so counts as outside.
bool cameraOutsideViewVolume(const KitCameraState& camera, KitVec3 point) {
    const glm::vec4 c = camera.viewProjection * glm::vec4(point.x, point.y, point.z, 1.0f);
    // Inside means -w <= x, y, z <= w; a point at or behind the eye (w <= 0) fails these.
    return !(c.x >= -c.w && c.x <= c.w && c.y >= -c.w && c.y <= c.w && c.z >= -c.w &&
             c.z <= c.w);
}

KitVec3 cameraWorldToScreen(const KitCameraState& camera, KitVec3 point) {
    const glm::vec4 c = camera.viewProjection * glm::vec4(point.x, point.y, point.z, 1.0f);
    const float w = c.w != 0.0f ? c.w : 1e-20f;
    const float ndcX = c.x / w, ndcY = c.y / w, ndcZ = c.z / w;
    // y is flipped because clip space points up: the centre of 1152 x 648 gives (576, 324), and
    // ndcY = 1 gives row 0.
    return {(ndcX + 1.0f) * 0.5f * static_cast<float>(camera.viewportWidth),
            (1.0f - ndcY) * 0.5f * static_cast<float>(camera.viewportHeight),
            (ndcZ + 1.0f) * 0.5f};
}

KitVec3 normalizeVec3(KitVec3 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // Components near 1e20 overflow when squared, and the infinite length then gives the zero
    // vector.
    if (!(length > 0.0f) || !std::isfinite(length)) return {0.0f, 0.0f, 0.0f};
    return {v.x / length, v.y / length, v.z / length};
}
