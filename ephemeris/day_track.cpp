// Hourly places over a civil day and their interpolation.
#include "ephemeris/day_track.h"

#include <cmath>

#include "ephemeris/body.h"
#include "time/angles.h"

namespace {

Vector3 equatorialAu(double raRad, double decRad, double distanceAu) {
    const double cd = std::cos(decRad);
    return {distanceAu * cd * std::cos(raRad), distanceAu * cd * std::sin(raRad), distanceAu * std::sin(decRad)};
}

// Far enough that the Earth's radius subtends less than 1e-9 arcseconds.
constexpr double kStarDistanceAu = 1e12;

}  // namespace

void trackBodiesOverDay(SkyDay& day, const ObserverClock& clock) {
    day.year = clock.year;
    day.month = clock.month;
    day.day = clock.day;
    day.tCenturies = clock.tCenturies;
    siteOnEarth(day.site, clock.latitudeDeg, clock.longitudeDeg);
    ObserverClock at = clock;
    at.minute = 0;
    SunRecord sun{};
    BodyRecord moon{};
    BodyRecord planet{};
    EarthPosition earth{};
    for (int32_t k = 0; k < kTrackSampleCount; ++k) {
        // The time argument and the instant's T are linear in the hour, so hours before 0 and
        // after 23 of the date are the neighbouring days' instants.
        at.hour = kTrackFirstHour + k;
        computeSun(sun, at);
        setEarthPosition(earth, sun);
        day.bodies[0].geoAu[k] = equatorialAu(sun.body.rightAscension, sun.body.declination, sunDistanceAu(sun));
        computeMoon(moon, at);
        day.bodies[1].geoAu[k] = equatorialAu(moon.rightAscension, moon.declination, moonDistanceAu(moon));
        for (int p = 0; p < 7; ++p) {
            computePlanet(planet, static_cast<PlanetId>(p), at, sun, earth);
            day.bodies[2 + p].geoAu[k] = equatorialAu(planet.rightAscension, planet.declination, planet.geoDistance);
        }
    }
}

void trackStar(DayTrack& track, double raRad, double decRad) {
    const Vector3 v = equatorialAu(raRad, decRad, kStarDistanceAu);
    for (Vector3& sample : track.geoAu) sample = v;
}

Vector3 trackPositionAu(const DayTrack& track, double civilHours) {
    double whole = std::floor(civilHours);
    if (whole < -1.0) whole = -1.0;
    if (whole > 24.0) whole = 24.0;
    const double u = civilHours - whole;
    const int32_t i = static_cast<int32_t>(whole) - kTrackFirstHour;  // the sample at `whole`
    // Lagrange's weights for the nodes -1, 0, 1, 2.
    const double wm = -u * (u - 1.0) * (u - 2.0) / 6.0;
    const double w0 = (u + 1.0) * (u - 1.0) * (u - 2.0) / 2.0;
    const double w1 = -(u + 1.0) * u * (u - 2.0) / 2.0;
    const double w2 = (u + 1.0) * u * (u - 1.0) / 6.0;
    const Vector3& a = track.geoAu[i - 1];
    const Vector3& b = track.geoAu[i];
    const Vector3& c = track.geoAu[i + 1];
    const Vector3& d = track.geoAu[i + 2];
    return {wm * a.x + w0 * b.x + w1 * c.x + w2 * d.x, wm * a.y + w0 * b.y + w1 * c.y + w2 * d.y,
            wm * a.z + w0 * b.z + w1 * c.z + w2 * d.z};
}

double siderealRadAt(const SkyDay& day, double civilHours) {
    return localSiderealDeg(day.tCenturies, civilHours - kClockZoneHours, day.site.longitudeDeg) * kDegToRad;
}
