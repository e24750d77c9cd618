// The apparent-place pipeline of the Sun, the Moon and the planets.
#include "ephemeris/body.h"

#include <cmath>

#include "ephemeris/recompute_job.h"
#include "ephemeris/series.h"
#include "ephemeris/workers.h"
#include "time/angles.h"

namespace {

// Series argument of the clock's instant: the clock keeps civil time 9 hours ahead of
// universal time, and the series are functions of universal time.
constexpr double kZoneOffsetDays = kClockZoneHours / 24.0;

}  // namespace

// Counts civil days with a closed calendar formula, then shifts to universal time and scales to
// years. Every fourth year counts as leap, which agrees with the Gregorian calendar from 1901 to
// 2099. 1975 January 1, 0h gives 27393 + 31 + 1 - 27424 = 1 day.
void computeTimeArgument(BodyRecord& record, ObserverClock clock) {
    const int yearsFrom1900 = clock.year - 1900;
    const int m = clock.month;
    const int b = (m + 7) / 10;  // 0 for January and February, 1 for March to December
    const int q = yearsFrom1900 / 4;
    // 1 when the year divides by four, else 0: 1976 gives 1.0 - (19.0 - 19) = 1, 1975 gives 0.25,
    // cut to 0. It takes a day off in January and February only, before the leap day has passed.
    const int leap = static_cast<int>(1.0 - (0.25 * yearsFrom1900 - q));
    // Days from 1975 January 0.0 (1974 December 31, 0h), of the clock's civil time.
    const double daysFrom1975 = (b - 1) * leap + std::trunc((0.25 * yearsFrom1900) * 1461.0) + 31 * m + clock.day -
                                b * std::trunc(0.44 * (m + 4.4)) - 27424 + clock.hour / 24.0 + clock.minute / 1440.0;
    const double yearsFrom1975Ut = (daysFrom1975 - kZoneOffsetDays) / 365.25;
    // Delta-T in years: about 45 s, growing by about 1 s a year.
    record.tYears = yearsFrom1975Ut + (0.0317 * yearsFrom1975Ut + 1.43) * 1e-6;
}

// The hour may go negative after the zone shift and needs no borrow from the date: 03:00 gives -6
// hours, a quarter day before daysJ2000. Delta-T is not added here, unlike in computeTimeArgument.
double instantCenturies(const ObserverClock& clock) {
    return (clock.daysJ2000 + (clock.hour - kClockZoneHours + clock.minute / 60.0) / 24.0) / 36525.0;
}

// The arctangent of y / x cannot tell opposite directions apart, so the sign of x picks the half
// circle. x and y must not both be 0, as 0 / 0 gives NaN.
double fullCircleAngleDeg(double x, double y) {
    double angleDeg = toDeg(std::atan(y / x));
    if (angleDeg < 0.0) angleDeg += 360.0;
    if (x >= 0.0) {
        if (angleDeg > 90.0 && angleDeg <= 180.0) angleDeg += 180.0;
        else if (angleDeg > 180.0 && angleDeg < 270.0) angleDeg -= 180.0;
    } else {
        // Left half-plane: (-1, -1) yields 45 and becomes 225; (-1, 1) yields -45, then 315, and
        // becomes 135.
        if (angleDeg >= 0.0 && angleDeg < 90.0) angleDeg += 180.0;
        else if (angleDeg > 270.0 && angleDeg < 360.0) angleDeg -= 180.0;
    }
    return angleDeg;
}

// Needs geoX, geoY, geoZ and a nonzero geoDistance from the same computation.
void geocentricEcliptic(BodyRecord& record) {
    double geoLonDeg = fullCircleAngleDeg(record.geoX, record.geoY);
    if (geoLonDeg > 360.0) geoLonDeg -= 360.0;
    record.eclLon = geoLonDeg * kDegToRad;
    record.eclLat = std::asin(record.geoZ / record.geoDistance);
}

// Shifts eclLon in place, so call it once per geocentricEcliptic; the latitude stays as it is. At
// opposition with the Sun at 1 AU and Jupiter at 5.2 AU the cosines are -1 and 1, so the longitude
// changes by +0.0057 - 0.0129 / 5.2, about +0.0032 degrees.
void correctForAberration(BodyRecord& record, double aberrationConstantDeg, double sunGeometricLonDeg,
                          double sunRadiusAu) {
    const double geoLonDeg = toDeg(record.eclLon);
    const double helioLonDeg = toDeg(record.helioLon);
    // The Earth's annual aberration, then the planet's light time.
    const double earthTermDeg = (0.0057 / sunRadiusAu) * std::cos((geoLonDeg - sunGeometricLonDeg) * kDegToRad);
    const double lightTimeTermDeg =
        (aberrationConstantDeg / record.radius) * std::cos((geoLonDeg - helioLonDeg) * kDegToRad);
    record.eclLon = (geoLonDeg - earthTermDeg - lightTimeTermDeg) * kDegToRad;
}

// Turns the unit direction about the x axis, which points to the equinox, by the obliquity.
// Longitude 90 degrees at latitude 0 becomes right ascension 90 degrees with a declination equal
// to the obliquity. An unreduced longitude is fine, since only its sine and cosine are used.
void eclipticToEquatorial(BodyRecord& record, double obliquityRad) {
    const double cb = std::cos(record.eclLat);
    const double ux = cb * std::cos(record.eclLon);
    const double uy = cb * std::sin(record.eclLon);
    const double uz = std::sin(record.eclLat);
    const double ce = std::cos(obliquityRad), se = std::sin(obliquityRad);
    const double vx = ux;
    const double vy = uy * ce - uz * se;
    const double vz = uy * se + uz * ce;
    record.rightAscension = fullCircleAngleDeg(vx, vy) * kDegToRad;
    // Rounding can push vz slightly past 1 or -1, where asin would return NaN.
    record.declination = std::asin(vz > 1.0 ? 1.0 : vz < -1.0 ? -1.0 : vz);
}

// The time argument must be set before the series reads it. The radius and geometric longitude
// left here feed setEarthPosition and every planet's aberration.
void computeSun(SunRecord& sun, ObserverClock clock) {
    BodyRecord& body = sun.body;
    body.daysJ2000 = clock.daysJ2000;
    body.tCenturies = clock.tCenturies;
    computeTimeArgument(body, clock);
    sunSeries(sun);
    eclipticToEquatorial(body, clock.obliquityRad);
    raDecToHorizontal(body.place, clock.latitudeRad, body.rightAscension, body.declination, clock.siderealRad);
}

// Call after computeSun. It takes the geometric longitude because computePlanet applies aberration
// later, as a separate step.
void setEarthPosition(EarthPosition& earth, const SunRecord& sun) {
    // The Earth stands opposite the Sun's geometric direction, in the ecliptic.
    earth.x = -sun.body.radius * std::cos(sun.geometricLonRad);
    earth.y = -sun.body.radius * std::sin(sun.geometricLonRad);
    earth.z = 0.0;
}

// No Earth position is subtracted: the series already gives geocentric coordinates, so the Moon
// goes straight to the equatorial step.
void computeMoon(BodyRecord& moon, ObserverClock clock) {
    moon.daysJ2000 = clock.daysJ2000;
    moon.tCenturies = clock.tCenturies;
    computeTimeArgument(moon, clock);
    moonSeries(moon);
    eclipticToEquatorial(moon, clock.obliquityRad);
    raDecToHorizontal(moon.place, clock.latitudeRad, moon.rightAscension, moon.declination, clock.siderealRad);
}

void computePlanet(BodyRecord& record, PlanetId planet, ObserverClock clock, SunRecord sun,
                   const EarthPosition& earth) {
    record.daysJ2000 = clock.daysJ2000;
    // Holds T for 0h of the date; the Mercury, Uranus and Neptune cases replace it before their
    // series run.
    record.tCenturies = clock.tCenturies;
    double aberrationDeg = 0.0;
    switch (planet) {
        // Mercury, Uranus and Neptune take T in centuries of the instant, so that they move
        // minute by minute like the other bodies.
        case kMercury:
            record.tCenturies = instantCenturies(clock);
            mercurySeries(record);
            aberrationDeg = kAberrationMercuryDeg;
            break;
        case kVenus:
            computeTimeArgument(record, clock);
            venusSeries(record);
            aberrationDeg = kAberrationVenusDeg;
            break;
        case kMars:
            computeTimeArgument(record, clock);
            marsSeries(record);
            aberrationDeg = kAberrationMarsDeg;
            break;
        case kJupiter:
            computeTimeArgument(record, clock);
            jupiterSeries(record);
            aberrationDeg = kAberrationJupiterDeg;
            break;
        case kSaturn:
            computeTimeArgument(record, clock);
            saturnSeries(record);
            aberrationDeg = kAberrationSaturnDeg;
            break;
        case kUranus:
            record.tCenturies = instantCenturies(clock);
            uranusSeries(record);
            aberrationDeg = kAberrationUranusDeg;
            break;
        case kNeptune:
            record.tCenturies = instantCenturies(clock);
            neptuneSeries(record);
            aberrationDeg = kAberrationNeptuneDeg;
            break;
    }
    const double radiusAu = record.radius;
    const double cb = std::cos(record.helioLat);
    record.helioX = radiusAu * cb * std::cos(record.helioLon);
    record.helioY = radiusAu * cb * std::sin(record.helioLon);
    record.helioZ = radiusAu * std::sin(record.helioLat);
    // Subtracting the Earth's position moves the origin from the Sun to the Earth; geoDistance
    // must follow, as geocentricEcliptic divides by it.
    record.geoX = record.helioX - earth.x;
    record.geoY = record.helioY - earth.y;
    record.geoZ = record.helioZ - earth.z;
    record.geoDistance = std::sqrt(record.geoX * record.geoX + record.geoY * record.geoY + record.geoZ * record.geoZ);
    geocentricEcliptic(record);
    correctForAberration(record, aberrationDeg, sun.geometricLonDeg, sun.body.radius);
    eclipticToEquatorial(record, clock.obliquityRad);
    raDecToHorizontal(record.place, clock.latitudeRad, record.rightAscension, record.declination, clock.siderealRad);
}

int bodyWorker(const RecomputeJob& job, int slot) {
    // Each worker takes its own copies of the clock and the Sun; the Earth position is
    // only read while the workers run.
    const ObserverClock clock = *job.clock;
    const EarthPosition earth = *job.earth;
    // Records are indexed by PlanetId, not by slot: slot 0 writes planets[3], Jupiter. Each slot
    // writes a different record, so the workers need no lock.
    const auto planet = [&](PlanetId id) { computePlanet(job.planets[id], id, clock, *job.sun, earth); };
    switch (slot) {
        case 0: planet(kJupiter); break;
        case 1: computeMoon(*job.moon, clock); break;
        case 2: planet(kMercury); break;
        case 3: planet(kVenus); break;
        case 4: planet(kMars); break;
        case 5: planet(kSaturn); break;
        case 6: planet(kUranus); break;
        case 7: planet(kNeptune); break;
        default: break;
    }
    return 0;
}

// The order matters: the Earth position derives from the Sun, and the planet workers read both.
// Capturing the job by reference relies on the workers being joined before this returns.
void runBodyStep(const RecomputeJob& job) {
    computeSun(*job.sun, *job.clock);
    setEarthPosition(*job.earth, *job.sun);
    runOnWorkers([&job](int slot) { bodyWorker(job, slot); });
}
