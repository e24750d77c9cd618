// The nine bodies' geocentric places over one civil day (UTC+9), sampled every hour and
// interpolated in between: the road by which the rising, transit and setting search reads
// a body's place at any instant of the day without running the series again.
#pragma once
#include <cstdint>

#include "ephemeris/topocentric.h"
#include "time/geodetic_site.h"
#include "time/horizontal.h"
#include "time/observer_clock.h"

// Samples at the whole civil hours kTrackFirstHour .. kTrackFirstHour + kTrackSampleCount - 1
// of the date: two hours each side of the day, enough for the four samples of the cubic
// around any instant from -1 to 25 hours.
constexpr int32_t kTrackFirstHour = -2;
constexpr int32_t kTrackSampleCount = 29;

// DayTrack: geocentric equatorial rectangular positions of one body, of the true equator and
// equinox the body step uses (x to the equinox, z to the pole), AU, at the sample hours.
struct DayTrack {
    Vector3 geoAu[kTrackSampleCount];
};

// SkyDay fields, with their units:
//   year, month, day        the civil date (UTC+9)
//   tCenturies              Julian centuries from J2000.0 to 0h UT of that date
//   site                    the observer on the WGS84 ellipsoid
//   bodies                  the nine tracks: sun, moon, Mercury .. Neptune
struct SkyDay {
    int32_t year, month, day;
    double tCenturies;
    SiteOnEarth site;
    DayTrack bodies[kObservedBodyCount];
};

// Runs the body pipeline of the clock's date and site at each sample hour (the clock's own
// time of day plays no part) and keeps the nine geocentric places.
void trackBodiesOverDay(SkyDay& day, const ObserverClock& clock);
// A star's track: its place of the date (right ascension and declination, radians) at so great
// a distance that the site's offset moves it by nothing.
void trackStar(DayTrack& track, double raRad, double decRad);

// The body's position at `civilHours` after 00:00 of the date (-1 to 25), AU: the cubic
// through the four samples around it (Lagrange's four-point formula).
Vector3 trackPositionAu(const DayTrack& track, double civilHours);
// Local mean sidereal time at `civilHours` after 00:00 of the date, radians, not reduced.
double siderealRadAt(const SkyDay& day, double civilHours);
