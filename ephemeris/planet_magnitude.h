// The apparent visual magnitudes of the Sun, the Moon and the planets.
#pragma once

#include "ephemeris/body.h"

// What a planet's magnitude depends on, with units: helioAu and geoAu, its distances from the
// Sun and the Earth (AU); phaseAngleDeg, the Sun-planet-Earth angle (degrees); ringTiltDeg,
// Saturn's rings' tilt to the line of sight (degrees, the Saturnicentric latitude of the
// Earth); subLatitudeDeg, Uranus's mean planetographic latitude of the sub-Earth and
// sub-solar points (degrees, absolute). The last two are read only for their planet.
struct MagnitudeGeometry {
    double helioAu;
    double geoAu;
    double phaseAngleDeg;
    double ringTiltDeg;
    double subLatitudeDeg;
};

// V = 5 log10(r delta) + V(1, alpha), with the phase curves of Mallama and Hilton (2018),
// "Computing apparent planetary magnitudes for The Astronomical Almanac", Astronomy and
// Computing 25, 10-24: their equations for Mercury (6th-order polynomial), Venus (two
// branches at 163.7 degrees), Mars, Jupiter, Saturn (globe and rings, with the rings' tilt),
// Uranus (with the sub-latitude term) and Neptune (V(1,0) = -7.00 after 2000), without the
// small terms for Mars's rotation and orbital longitude.
// Reference: Jupiter at r = 5.2, delta = 4.2, alpha = 0 gives -9.395 + 5 log10(21.84) = -2.699.
double planetMagnitude(PlanetId planet, const MagnitudeGeometry& geometry);

// The Sun: V = -26.74 + 5 log10(R), R in AU (Allen, Astrophysical Quantities).
double sunMagnitude(double distanceAu);
// The Moon: V = -12.73 + 0.026 |alpha| + 4e-9 alpha^4 (alpha in degrees) at the mean distance
// 384400 km and 1 AU from the Sun, scaled by 5 log10(r delta / 384400 km) (Allen,
// Astrophysical Quantities). Reference: full Moon at the mean distance and 1 AU, -12.73.
double moonMagnitude(double phaseAngleDeg, double sunDistanceAu, double earthDistanceKm);

// Saturn's rings' tilt to the Earth, degrees: sin B = sin i cos beta sin(lambda - Omega) -
// cos i sin beta, with the rings' inclination i and node Omega of the date (Meeus,
// Astronomical Algorithms, chapter 45). lambda and beta: Saturn's geocentric ecliptic
// longitude and latitude, radians; tCenturies from J2000.0.
double saturnRingTiltDeg(double eclLonRad, double eclLatRad, double tCenturies);
