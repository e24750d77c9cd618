/*
 * Turns a window point into an object reference, a reference into a horizontal place, and a place
 * into camera angles or a ring. Picking and the ring share one test, drawnAt, which projects with
 * the camera the kit holds at that moment, so both follow the view as it turns. References carry
 * indices into the caller's arrays; they stay meaningful only while those arrays keep their order.
 */
#include "view/sky_pick.h"

#include <algorithm>
#include <cmath>

#include "platform/kit.h"
#include "view/sky_sphere.h"

namespace {

// The window point of a place, when the frame draws something there: on the sky, above a
// shown horizon, inside the view.
bool drawnAt(const HorizontalPlace& place, bool showGround, float& xPx, float& yPx) {
    // NaN fails this test too, so a place not yet worked out goes no further. xPx and yPx are
    // written only when the result is true.
    if (!isSkyAltitude(place.altitudeDeg)) return false;
    // Altitude 0 itself counts as below the horizon, the same limit the star drawing uses.
    if (showGround && place.altitudeDeg <= 0.0) return false;
    const KitVec3 pointWorld = skyPoint(place.azimuthDeg, place.altitudeDeg);
    if (kitOutsideViewVolume(pointWorld)) return false;
    const KitVec3 screenPx = kitWorldToScreen(pointWorld);
    xPx = screenPx.x;
    yPx = screenPx.y;
    return true;
}

float distancePx(float ax, float ay, float bx, float by) { return std::hypot(ax - bx, ay - by); }

// Null for a kind that is no body and for a planet index outside 0 to 6. pickSkyObject uses the
// result unchecked because its own candidates stay within that range; a reference from elsewhere
// needs the check.
const BodyRecord* bodyOf(SkyObjectRef object, const DrawnBodies& bodies) {
    switch (object.kind) {
        case SkyObjectKind::sun: return &bodies.sun->body;
        case SkyObjectKind::moon: return bodies.moon;
        case SkyObjectKind::planet:
            return object.index >= 0 && object.index < 7 ? &bodies.planets[object.index] : nullptr;
        default: return nullptr;
    }
}

}  // namespace

// Bodies are tried before stars: one within the radius wins even when a star lies closer to the
// click.
SkyObjectRef pickSkyObject(float xPx, float yPx, const StarRecord* stars, int32_t starCount,
                           const DrawnBodies& bodies, const DisplayToggles& toggles) {
    SkyObjectRef best = kNoSkyObject;
    if (toggles.showPlanets) {
        float bestPx = kPickRadiusPx;
        const SkyObjectRef candidates[9] = {
            {SkyObjectKind::sun, 0},    {SkyObjectKind::moon, 0},   {SkyObjectKind::planet, 0},
            {SkyObjectKind::planet, 1}, {SkyObjectKind::planet, 2}, {SkyObjectKind::planet, 3},
            {SkyObjectKind::planet, 4}, {SkyObjectKind::planet, 5}, {SkyObjectKind::planet, 6}};
        for (const SkyObjectRef& candidate : candidates) {
            float x = 0.0f, y = 0.0f;
            if (!drawnAt(bodyOf(candidate, bodies)->place, toggles.showGround, x, y)) continue;
            const float d = distancePx(x, y, xPx, yPx);
            // Starting from the pick radius makes one comparison serve as limit and as minimum.
            // Exactly 10 px still counts, and of two bodies equally far the later candidate wins:
            // Sun and Moon both at 6 px give the Moon.
            if (d <= bestPx) {
                bestPx = d;
                best = candidate;
            }
        }
        if (best.kind != SkyObjectKind::none) return best;
    }
    if (!toggles.showStars) return best;
    double bestMagnitude = INFINITY;
    float bestPx = INFINITY;
    for (int32_t i = 0; i < starCount; ++i) {
        const StarRecord& star = stars[i];
        // The star drawing skips classes outside 0 to 6, so such a star must not be selectable
        // either.
        if (star.spectralClass < 0 || star.spectralClass > 6) continue;
        float x = 0.0f, y = 0.0f;
        if (!drawnAt(star.place, toggles.showGround, x, y)) continue;
        const float d = distancePx(x, y, xPx, yPx);
        if (d > kPickRadiusPx) continue;
        // Smaller magnitude is brighter: magnitude 1.2 at 9 px beats magnitude 4.0 at 1 px.
        // Distance decides only between equal magnitudes, and a full tie keeps the lower index.
        if (star.magnitude < bestMagnitude || (star.magnitude == bestMagnitude && d < bestPx)) {
            bestMagnitude = star.magnitude;
            bestPx = d;
            best = {SkyObjectKind::star, i};
        }
    }
    return best;
}

// A linear search; if a number occurs twice, the lowest index is returned.
int32_t starWithHip(const StarRecord* stars, int32_t starCount, int32_t hip) {
    for (int32_t i = 0; i < starCount; ++i) {
        if (stars[i].hip == hip) return i;
    }
    return -1;
}

// The result must be checked before place is used: when the altitude is out of range, place has
// already been overwritten although false is returned.
bool skyObjectPlace(SkyObjectRef object, const StarRecord* stars, int32_t starCount,
                    const ConstellationRecord* constellations, int32_t constellationCount,
                    const DrawnBodies& bodies, HorizontalPlace& place) {
    int32_t star = -1;
    switch (object.kind) {
        case SkyObjectKind::sun:
        case SkyObjectKind::moon:
        case SkyObjectKind::planet: {
            const BodyRecord* body = bodyOf(object, bodies);
            if (body == nullptr) return false;
            place = body->place;
            return isSkyAltitude(place.altitudeDeg);
        }
        case SkyObjectKind::star: star = object.index; break;
        case SkyObjectKind::constellation:
            if (object.index < 0 || object.index >= constellationCount) return false;
            // An anchor star that is not found gives -1, which the range check after the switch
            // turns into false.
            star = starWithHip(stars, starCount, constellations[object.index].anchorHip);
            break;
        case SkyObjectKind::none: return false;
    }
    if (star < 0 || star >= starCount) return false;
    place = stars[star].place;
    return isSkyAltitude(place.altitudeDeg);
}

void turnCameraTowards(CameraState& camera, const HorizontalPlace& place, bool showGround) {
    const KitVec3 d = skyPoint(place.azimuthDeg, place.altitudeDeg);
    const double altitudeRad = place.altitudeDeg * kDegToRad;
    if (camera.viewMode == kGroundView) {
        // The ground view's eye stands at (0, 1, 0) and looks along (-cos p sin yaw, sin p,
        // cos p cos yaw): the direction from the eye to the point, not from the centre.
        const double x = d.x, y = d.y - 1.0, z = d.z;
        camera.yaw = static_cast<float>(std::atan2(-x, z));
        // The eye's height of 1 matters a little: a point at altitude 0 has y = -1 at distance
        // 100, so the pitch is about -0.57 degrees rather than 0.
        camera.pitch = static_cast<float>(std::atan2(y, std::hypot(x, z)));
        if (showGround && place.altitudeDeg <= 0.0) camera.pitch = kGroundFloorRad;
    } else if (camera.viewMode == kSpaceView) {
        // The eye stands at 200 (cos yaw, sin pitch, sin yaw): on the object's side, level with
        // it as far as the circle of the eye allows.
        camera.yaw = static_cast<float>(std::atan2(static_cast<double>(d.z), static_cast<double>(d.x)));
        // The eye's horizontal distance stays 200 at any pitch, so its elevation seen from the
        // centre has the tangent sin pitch; setting that equal to tan altitude gives the pitch.
        // Altitude 30 gives 0.577 and a pitch of about 35.3 degrees. Beyond 45 degrees the tangent
        // exceeds 1, and without the clamp asin would return NaN.
        const double rise = std::clamp(std::tan(altitudeRad), -1.0, 1.0);
        camera.pitch = static_cast<float>(std::asin(rise));
        // Keeps the eye from going below the plane of a shown ground; the yaw still turns to the
        // object's side.
        if (showGround && camera.pitch < 0.0f) camera.pitch = 0.0f;
    }
    setUpCamera(camera);
}

// The place is projected anew on each call, so the ring disappears while its object is out of view
// and returns with it, without any change to the selection.
void drawSelectionRing(const HorizontalPlace& place, bool showGround) {
    float x = 0.0f, y = 0.0f;
    if (!drawnAt(place, showGround, x, y)) return;
    const uint32_t colour = kitColour(255, 210, 90);
    kitDrawCircle(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), 14, colour, false, 2);
}
