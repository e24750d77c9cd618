// Magnitude, phase, elongation, distance and apparent size of the nine bodies.
#include "ephemeris/body_description.h"

#include <cmath>
#include <limits>

#include "ephemeris/moon_age.h"
#include "ephemeris/planet_magnitude.h"
#include "time/angles.h"

namespace {

// Equatorial radii, km (IAU WG on Cartographic Coordinates and Rotational Elements 2015;
// the Sun the IAU 2015 nominal radius): Sun, Moon, Mercury .. Neptune.
constexpr double kRadiusKm[kObservedBodyCount] = {695700.0, 1737.4, 2440.53, 6051.8, 3396.19,
                                                  71492.0,  60268.0, 25559.0, 24764.0};
// Uranus's north pole (IAU 2015), J2000 right ascension and declination, degrees; its
// flattening (equatorial 25559 km, polar 24973 km).
constexpr double kUranusPoleRaDeg = 257.311, kUranusPoleDecDeg = -15.175;
// 1 - 24973 / 25559 is about 0.0229; it is used only to turn planetocentric latitudes into
// planetographic ones.
constexpr double kUranusFlattening = 1.0 - 24973.0 / 25559.0;

Vector3 unitOf(double raRad, double decRad) {
    return {std::cos(decRad) * std::cos(raRad), std::cos(decRad) * std::sin(raRad), std::sin(decRad)};
}

double dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Dividing by both lengths lets the vectors have any length but zero. The clamp matters for nearly
// parallel vectors, where rounding can push the cosine just past 1 and acos would return NaN.
double angleBetweenDeg(const Vector3& a, const Vector3& b) {
    const double c = dot(a, b) / std::sqrt(dot(a, a) * dot(b, b));
    return toDeg(std::acos(c > 1.0 ? 1.0 : c < -1.0 ? -1.0 : c));
}

// Both lengths must be in km. The Moon at 384400 km: atan(1737.4 / 384400) is 0.259 degrees,
// doubled and times 3600 about 1864 arcseconds.
double diameterArcsec(double radiusKm, double distanceKm) {
    return 2.0 * toDeg(std::atan(radiusKm / distanceKm)) * 3600.0;
}

// Uranus's mean planetographic latitude of the sub-Earth and sub-solar points, degrees,
// absolute: each planetocentric latitude is asin of the pole along the line from the point
// seen (the Earth, the Sun) to Uranus, reversed; tan(graphic) = tan(centric) / (1 - f)^2.
double uranusSubLatitudeDeg(const BodyRecord& uranus, double obliquityRad) {
    const Vector3 pole = unitOf(kUranusPoleRaDeg * kDegToRad, kUranusPoleDecDeg * kDegToRad);
    const Vector3 fromEarth = unitOf(uranus.rightAscension, uranus.declination);
    const double ce = std::cos(obliquityRad), se = std::sin(obliquityRad);
    // The heliocentric vector is ecliptic, so it is turned about the x axis by the obliquity to
    // share the equatorial axes of the pole before the dot product.
    const Vector3 fromSun = {uranus.helioX, uranus.helioY * ce - uranus.helioZ * se,
                             uranus.helioY * se + uranus.helioZ * ce};
    // Dividing by q, about 0.955, moves a latitude away from the equator: 45 degrees centric
    // becomes about 46.3 graphic. The absolute value is taken per point, so latitudes of opposite
    // sign do not cancel in the mean.
    const auto graphicDeg = [](double sinCentric) {
        const double centric = std::asin(sinCentric);
        const double q = (1.0 - kUranusFlattening) * (1.0 - kUranusFlattening);
        return std::fabs(toDeg(std::atan(std::tan(centric) / q)));
    };
    const double sunLength = std::sqrt(dot(fromSun, fromSun));
    // The minus signs reverse the lines of sight, which run toward Uranus. Only fromSun needs
    // dividing by its length, as fromEarth is already a unit vector.
    return 0.5 * (graphicDeg(-dot(pole, fromEarth)) + graphicDeg(-dot(pole, fromSun) / sunLength));
}

}  // namespace

// The records must already be computed for this clock. Places are read from them, but moonAgeDays
// runs the Sun and Moon series again.
void describeBodies(BodyDescription out[kObservedBodyCount], const ObserverClock& clock, const SunRecord& sun,
                    const BodyRecord& moon, const BodyRecord planets[7]) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double sunAu = sunDistanceAu(sun);
    const Vector3 sunDirection = unitOf(sun.body.rightAscension, sun.body.declination);

    BodyDescription& s = out[0];
    // Positional initialisation: the values must follow the field order of BodyDescription.
    s = {sunMagnitude(sunAu), 1.0, 0.0, 0.0, sunAu, sunAu * kAstronomicalUnitKm,
         diameterArcsec(kRadiusKm[0], sunAu * kAstronomicalUnitKm), nan, ""};

    BodyDescription& m = out[1];
    const double moonKm = moon.radius;
    const double sunKm = sunAu * kAstronomicalUnitKm;
    const double psiDeg = angleBetweenDeg(unitOf(moon.rightAscension, moon.declination), sunDirection);
    const double psi = psiDeg * kDegToRad;
    // atan2 keeps obtuse angles that a plain atan would fold. At psi = 0 the second argument is
    // negative and the angle is 180 (new moon); at psi = 180 it is positive and the angle is 0
    // (full moon).
    const double moonPhaseDeg = toDeg(std::atan2(sunKm * std::sin(psi), moonKm - sunKm * std::cos(psi)));
    m.phaseAngleDeg = moonPhaseDeg;
    m.illuminatedFraction = (1.0 + std::cos(moonPhaseDeg * kDegToRad)) / 2.0;
    m.elongationDeg = psiDeg;
    m.distanceKm = moonKm;
    m.distanceAu = moonKm / kAstronomicalUnitKm;
    m.apparentDiameterArcsec = diameterArcsec(kRadiusKm[1], moonKm);
    m.magnitude = moonMagnitude(moonPhaseDeg, sunAu, moonKm);
    m.moonAgeDays = moonAgeDays(moon.tYears);
    // Takes the longitude difference, 0 to 360, because psiDeg stops at 180 and cannot tell waxing
    // from waning.
    m.phaseName = moonPhaseName(moonSunLongitudeDeg(moon, sun));

    const double tInstant = instantCenturies(clock);
    for (int p = 0; p < 7; ++p) {
        const BodyRecord& body = planets[p];
        BodyDescription& d = out[2 + p];
        const double r = body.radius, delta = body.geoDistance;
        // Law of cosines in the Sun-planet-Earth triangle. With r = 5.2, delta = 4.2 and R = 1 it
        // gives 43.68 / 43.68 = 1, a phase angle of 0; rounding there can exceed 1, hence the
        // clamp below.
        double c = (r * r + delta * delta - sunAu * sunAu) / (2.0 * r * delta);
        c = c > 1.0 ? 1.0 : c < -1.0 ? -1.0 : c;
        d.phaseAngleDeg = toDeg(std::acos(c));
        d.illuminatedFraction = (1.0 + c) / 2.0;
        d.elongationDeg = angleBetweenDeg(unitOf(body.rightAscension, body.declination), sunDirection);
        d.distanceAu = delta;
        d.distanceKm = delta * kAstronomicalUnitKm;
        d.apparentDiameterArcsec = diameterArcsec(kRadiusKm[2 + p], d.distanceKm);
        // The two zeros are placeholders, replaced below only for Saturn and Uranus, whose
        // formulas read them.
        MagnitudeGeometry g{r, delta, d.phaseAngleDeg, 0.0, 0.0};
        if (p == kSaturn) g.ringTiltDeg = saturnRingTiltDeg(body.eclLon, body.eclLat, tInstant);
        if (p == kUranus) g.subLatitudeDeg = uranusSubLatitudeDeg(body, clock.obliquityRad);
        d.magnitude = planetMagnitude(static_cast<PlanetId>(p), g);
        d.moonAgeDays = nan;
        d.phaseName = "";
    }
}
