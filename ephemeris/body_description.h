// What an observer reads about each body: brightness, phase, elongation, distance and size,
// and for the Moon its age and the name of its phase. From the records of one body step.
#pragma once

#include "ephemeris/body.h"
#include "ephemeris/topocentric.h"

// BodyDescription fields, with their units:
//   magnitude               apparent visual magnitude (ephemeris/planet_magnitude.h)
//   illuminatedFraction     lit fraction of the disc, 0 to 1: (1 + cos i) / 2 (the Sun 1)
//   phaseAngleDeg           Sun-body-Earth angle i, degrees, 0 to 180 (the Sun 0)
//   elongationDeg           angle between the body and the Sun seen from the Earth, degrees
//   distanceAu, distanceKm  from the centre of the Earth, AU and km
//   apparentDiameterArcsec  the equatorial diameter seen from the Earth's centre, arcseconds
//   moonAgeDays             days since the last new moon (the Moon only, else NaN)
//   phaseName               the Moon's phase, UTF-8 (ephemeris/moon_age.h; empty for the others)
struct BodyDescription {
    double magnitude;
    double illuminatedFraction;
    double phaseAngleDeg;
    double elongationDeg;
    double distanceAu;
    double distanceKm;
    double apparentDiameterArcsec;
    double moonAgeDays;
    const char* phaseName;
};

// The nine bodies: [0] the Sun, [1] the Moon, [2..8] Mercury to Neptune. The clock is the one of
// the body step (for T of the instant). Planets: phase angle by the triangle Sun-planet-Earth,
// cos i = (r^2 + delta^2 - R^2) / (2 r delta) (Meeus, Astronomical Algorithms, eq. 41.2);
// the Moon: tan i = R sin psi / (delta - R cos psi) (Meeus eq. 48.3); elongation psi: the
// angle between the apparent places. Diameters from the IAU 2015 equatorial radii.
void describeBodies(BodyDescription out[kObservedBodyCount], const ObserverClock& clock, const SunRecord& sun,
                    const BodyRecord& moon, const BodyRecord planets[7]);
