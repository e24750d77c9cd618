// The sky sphere of the drawing: radius 100 around the world origin, in the left-handed
// world frame x toward the south point, y toward the zenith, z toward the east point.
#pragma once
#include <cmath>

#include "platform/kit.h"
#include "time/angles.h"

constexpr double kSkyRadiusWorld = 100.0;

// The world point of azimuth A (from the south through the west) and altitude h:
// (100 cos h cos(-A), 100 sin h, 100 cos h sin(-A)), from the sines and cosines of h and -A.
inline KitVec3 skyPointOf(double sinAltitude, double cosAltitude, double sinMinusAzimuth, double cosMinusAzimuth) {
    return {static_cast<float>(cosMinusAzimuth * kSkyRadiusWorld * cosAltitude),
            static_cast<float>(sinAltitude * kSkyRadiusWorld),
            static_cast<float>(sinMinusAzimuth * kSkyRadiusWorld * cosAltitude)};
}

// The same from the angles in degrees, worked out in double precision.
inline KitVec3 skyPoint(double azimuthDeg, double altitudeDeg) {
    const double altitudeRad = altitudeDeg * kDegToRad;
    const double minusAzimuthRad = -azimuthDeg * kDegToRad;
    return skyPointOf(std::sin(altitudeRad), std::cos(altitudeRad), std::sin(minusAzimuthRad),
                      std::cos(minusAzimuthRad));
}

// Altitudes that place an object on the sphere: -90..90 and a number.
inline bool isSkyAltitude(double altitudeDeg) { return altitudeDeg >= -90.0 && altitudeDeg <= 90.0; }
