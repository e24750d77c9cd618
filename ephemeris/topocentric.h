// The place of a body as seen from the site rather than from the centre of the Earth
// (diurnal parallax), and as the air shows it (refraction). The geocentric records stay as
// the body step wrote them; these places are additions beside them.
#pragma once

#include "ephemeris/body.h"
#include "time/geodetic_site.h"
#include "time/horizontal.h"

// ObservedPlace fields, with their units:
//   raRad, decRad   topocentric right ascension (0 to 2 pi) and declination, radians, of the
//                   true equator and equinox the body step uses
//   distanceAu      distance from the site, AU
//   topocentric     azimuth and altitude of that place with no air, degrees (azimuth from the
//                   south through the west)
//   apparent        the same lifted by refraction: what the window shows with the atmosphere
struct ObservedPlace {
    double raRad;
    double decRad;
    double distanceAu;
    HorizontalPlace topocentric;
    HorizontalPlace apparent;
};

// The nine bodies in the order sun, moon, Mercury .. Neptune.
constexpr int kObservedBodyCount = 9;

// The site's geocentric position, AU, in the equatorial frame of the date, for the local
// sidereal time (radians): (rho cos phi' cos theta, rho cos phi' sin theta, rho sin phi') a.
Vector3 siteVectorAu(const SiteOnEarth& site, double siderealRad);

// From a geocentric place (right ascension, declination, radians; distance, AU): the place from
// the site by subtracting the site's vector (the rigorous form of Meeus, Astronomical
// Algorithms, chapter 40), then its horizon place and the refraction of time/refraction.h.
// Reference: the Moon at 60 Earth radii on the horizon is lowered by atan(1/60), 0.9548 degrees,
// on the equator.
void observePlace(ObservedPlace& out, double raRad, double decRad, double distanceAu, const SiteOnEarth& site,
                  double siderealRad);

// The nine bodies of one body step as seen from the clock's site: places[0] the Sun, [1] the
// Moon, [2..8] Mercury to Neptune (PlanetId + 2).
void observeBodies(ObservedPlace places[kObservedBodyCount], const ObserverClock& clock, const SunRecord& sun,
                   const BodyRecord& moon, const BodyRecord planets[7]);

// A body's geocentric distance, AU, from its record: the Sun's R, the Moon's distance in km
// turned into AU, a planet's geoDistance.
double sunDistanceAu(const SunRecord& sun);
double moonDistanceAu(const BodyRecord& moon);
