// Direction of sunlight at a body, from geocentric vectors in the horizontal world frame.
#include "view/sunlight.h"

#include <cmath>

#include "view/sky_sphere.h"

namespace {

struct WorldVector {
    double x, y, z;
};

// The sky sphere's point of a place, stretched to `distance` from the centre.
WorldVector worldVector(const HorizontalPlace& place, double distance) {
    const KitVec3 onSphere = skyPoint(place.azimuthDeg, place.altitudeDeg);
    const double scale = distance / kSkyRadiusWorld;
    return {onSphere.x * scale, onSphere.y * scale, onSphere.z * scale};
}

}  // namespace

KitVec3 sunlightDirection(const SunRecord& sun, const HorizontalPlace& bodyPlace, double bodyDistanceAu) {
    const WorldVector toSun = worldVector(sun.body.place, sun.body.radius);
    const WorldVector toBody = worldVector(bodyPlace, bodyDistanceAu);
    const double x = toBody.x - toSun.x, y = toBody.y - toSun.y, z = toBody.z - toSun.z;
    const double length = std::sqrt(x * x + y * y + z * z);
    // A body with no place yet: straight down, as from a Sun overhead.
    if (!(length > 0.0) || !std::isfinite(length)) return {0.0f, -1.0f, 0.0f};
    return {static_cast<float>(x / length), static_cast<float>(y / length), static_cast<float>(z / length)};
}

KitVec3 sunlightOnMoon(const SunRecord& sun, const BodyRecord& moon) {
    return sunlightDirection(sun, moon.place, moon.radius / kAstronomicalUnitKm);
}

KitVec3 sunlightOnPlanet(const SunRecord& sun, const BodyRecord& planet) {
    return sunlightDirection(sun, planet.place, planet.geoDistance);
}
