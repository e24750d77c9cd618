// Direction of sunlight at a body, from geocentric vectors in the horizontal world frame.
#include "view/sunlight.h"

#include <cmath>

#include "view/sky_sphere.h"

namespace {

struct WorldVector {
    double x, y, z;
};

// The sky sphere's point of a place, stretched to `distanceAu` from the centre: a vector in
// the world frame's directions, in AU.
WorldVector worldVector(const HorizontalPlace& place, double distanceAu) {
    const KitVec3 onSphereWorld = skyPoint(place.azimuthDeg, place.altitudeDeg);
    const double scale = distanceAu / kSkyRadiusWorld;
    return {onSphereWorld.x * scale, onSphereWorld.y * scale, onSphereWorld.z * scale};
}

}  // namespace

KitVec3 sunlightDirection(const SunRecord& sun, const HorizontalPlace& bodyPlace, double bodyDistanceAu) {
    const WorldVector toSunAu = worldVector(sun.body.place, sun.body.radius);
    const WorldVector toBodyAu = worldVector(bodyPlace, bodyDistanceAu);
    const double xAu = toBodyAu.x - toSunAu.x, yAu = toBodyAu.y - toSunAu.y, zAu = toBodyAu.z - toSunAu.z;
    const double lengthAu = std::sqrt(xAu * xAu + yAu * yAu + zAu * zAu);
    // A body with no place yet: straight down, as from a Sun overhead.
    if (!(lengthAu > 0.0) || !std::isfinite(lengthAu)) return {0.0f, -1.0f, 0.0f};
    return {static_cast<float>(xAu / lengthAu), static_cast<float>(yAu / lengthAu), static_cast<float>(zAu / lengthAu)};
}

KitVec3 sunlightOnMoon(const SunRecord& sun, const BodyRecord& moon) {
    return sunlightDirection(sun, moon.place, moon.radius / kAstronomicalUnitKm);
}

KitVec3 sunlightOnPlanet(const SunRecord& sun, const BodyRecord& planet) {
    return sunlightDirection(sun, planet.place, planet.geoDistance);
}
