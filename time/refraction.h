// Atmospheric refraction: how far the air lifts a body above its true altitude.
#pragma once

// The refraction assumed at the horizon by the almanac's rising and setting: 35 arcminutes.
constexpr double kHorizonRefractionDeg = 35.0 / 60.0;

// Refraction R, degrees, for a true (airless) altitude, degrees, at 1010 hPa and 10 degrees C:
// apparent altitude = true altitude + R. Saemundsson's formula (Meeus, Astronomical Algorithms,
// 2nd ed., eq. 16.4), R = 1.02 / tan(h + 10.3 / (h + 5.11)) arcminutes, with Meeus's
// +0.0019279' so that R is 0 at the zenith, down to 1 degree below the horizon; below that,
// its value there, 0.6466 degrees, tapered in proportion to the distance from the nadir, so
// that R is defined for every altitude, never jumps, reaches 0 at the nadir and the apparent
// altitude grows with the true one everywhere.
// Reference values, arcminutes: h = 0 gives 28.984, h = 10 gives 5.410, h = 45 gives 1.015,
// h = 90 gives 0, h = -1 gives 38.797, h = -90 gives 0.
double refractionDeg(double trueAltitudeDeg);
