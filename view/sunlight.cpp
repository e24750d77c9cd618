// Direction of sunlight at a body, from geocentric vectors in the horizontal world frame.
#include "view/sunlight.h"

#include <cmath>

namespace {

struct WorldVector {
    double x, y, z;
};

// The sky sphere's mapping of azimuth (from the south through the west) and altitude to the
// world frame, for a point `distance` away from the centre.
WorldVector worldVector(const HorizontalPlace& place, double distance) {
    constexpr double kDegToRadHere = 3.141592653589793 / 180.0;
    const double altitudeRad = place.altitudeDeg * kDegToRadHere;
    const double azimuthRad = -place.azimuthDeg * kDegToRadHere;
    return {distance * std::cos(altitudeRad) * std::cos(azimuthRad), distance * std::sin(altitudeRad),
            distance * std::cos(altitudeRad) * std::sin(azimuthRad)};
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
