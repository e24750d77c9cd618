// Topocentric places (Meeus, Astronomical Algorithms, chapter 40, in vector form) and their
// refraction.
#include "ephemeris/topocentric.h"

#include <cmath>

#include "time/angles.h"
#include "time/refraction.h"

namespace {

// Scales the site's rho terms from Earth radii to AU, about 4.26e-5 AU for one radius.
constexpr double kEarthRadiusAu = kEarthEquatorialRadiusKm / kAstronomicalUnitKm;

}  // namespace

Vector3 siteVectorAu(const SiteOnEarth& site, double siderealRad) {
    return {site.rhoCosPhi * std::cos(siderealRad) * kEarthRadiusAu,
            site.rhoCosPhi * std::sin(siderealRad) * kEarthRadiusAu, site.rhoSinPhi * kEarthRadiusAu};
}

void observePlace(ObservedPlace& out, double raRad, double decRad, double distanceAu, const SiteOnEarth& site,
                  double siderealRad) {
    const double cd = std::cos(decRad);
    const Vector3 s = siteVectorAu(site, siderealRad);
    // Both vectors have to be in AU and in the same equatorial frame, so that their difference
    // points from the site to the body.
    const Vector3 v = {distanceAu * cd * std::cos(raRad) - s.x, distanceAu * cd * std::sin(raRad) - s.y,
                       distanceAu * std::sin(decRad) - s.z};
    const double d = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    double ra = std::atan2(v.y, v.x);
    // atan2 gives -pi to pi, so a negative angle gets a full turn: -0.5 becomes about 5.78.
    if (ra < 0.0) ra += 2.0 * kPi;
    out.raRad = ra;
    out.decRad = std::asin(v.z / d);
    out.distanceAu = d;
    const Vector3 unit = {v.x / d, v.y / d, v.z / d};
    Vector3 h;
    // The sidereal time is the one that placed the site vector, so parallax and horizon belong to
    // the same instant.
    equatorialToHorizontal(h, siderealRad, site.latitudeRad, unit);
    vectorToAzAlt(out.topocentric, h);
    out.apparent.azimuthDeg = out.topocentric.azimuthDeg;
    // Refraction is worked out from the airless altitude and acts in the vertical plane, which is
    // why the azimuth is copied unchanged.
    out.apparent.altitudeDeg = out.topocentric.altitudeDeg + refractionDeg(out.topocentric.altitudeDeg);
}

double sunDistanceAu(const SunRecord& sun) { return sun.body.radius; }

// A radius of 384400 km gives about 0.00257 AU.
double moonDistanceAu(const BodyRecord& moon) { return moon.radius / kAstronomicalUnitKm; }

void observeBodies(ObservedPlace places[kObservedBodyCount], const ObserverClock& clock, const SunRecord& sun,
                   const BodyRecord& moon, const BodyRecord planets[7]) {
    SiteOnEarth site;
    siteOnEarth(site, clock.latitudeDeg, clock.longitudeDeg);
    const double theta = clock.siderealRad;
    observePlace(places[0], sun.body.rightAscension, sun.body.declination, sunDistanceAu(sun), site, theta);
    observePlace(places[1], moon.rightAscension, moon.declination, moonDistanceAu(moon), site, theta);
    for (int p = 0; p < 7; ++p) {
        // Parallax needs the distance from the Earth's centre, hence geoDistance here.
        observePlace(places[2 + p], planets[p].rightAscension, planets[p].declination, planets[p].geoDistance, site,
                     theta);
    }
}
