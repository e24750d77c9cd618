// The site on the ellipsoid and the place seen from it.
#include "ephemeris/topocentric.h"

#include <gtest/gtest.h>

#include <cmath>

#include "time/angles.h"
#include "time/geodetic_site.h"
#include "time/refraction.h"

namespace {

// Against the geodetic-to-Cartesian form of the same ellipsoid: N cos phi and N (1 - e^2) sin phi.
TEST(SiteOnEarth, WgsEllipsoidAtSeaLevel) {
    const double f = 1.0 / 298.257223563, e2 = f * (2.0 - f);
    for (const double latitudeDeg : {-90.0, -43.5, 0.0, 26.2124, 35.6895, 70.0, 90.0}) {
        SiteOnEarth site;
        siteOnEarth(site, latitudeDeg, 139.0);
        const double p = latitudeDeg * kDegToRad;
        const double n = 1.0 / std::sqrt(1.0 - e2 * std::sin(p) * std::sin(p));
        EXPECT_NEAR(site.rhoCosPhi, n * std::cos(p), 1e-12) << latitudeDeg;
        EXPECT_NEAR(site.rhoSinPhi, n * (1.0 - e2) * std::sin(p), 1e-12) << latitudeDeg;
    }
    SiteOnEarth tokyo;
    siteOnEarth(tokyo, 35.6895, 139.6917);
    EXPECT_NEAR(tokyo.rhoCosPhi, 0.8131173, 1e-7);
    EXPECT_NEAR(tokyo.rhoSinPhi, 0.5801482, 1e-7);
}

// The diurnal parallax: on the horizon the Moon sinks by atan(rho / distance), at the zenith it
// stays, and a planet moves by arcseconds through the same code.
TEST(ObservedPlace, ParallaxLowersTheBodyByItsHorizontalParallax) {
    SiteOnEarth equator;
    siteOnEarth(equator, 0.0, 0.0);
    const double earthRadiusAu = kEarthEquatorialRadiusKm / kAstronomicalUnitKm;
    const double moonAu = 60.0 * earthRadiusAu;
    ObservedPlace place;
    // Sidereal time 0 at the equator: the zenith is RA 0, Dec 0; RA 90 deg is on the eastern horizon.
    observePlace(place, 90.0 * kDegToRad, 0.0, moonAu, equator, 0.0);
    EXPECT_NEAR(place.topocentric.altitudeDeg, -toDeg(std::atan(1.0 / 60.0)), 1e-9);
    EXPECT_NEAR(place.topocentric.azimuthDeg, 270.0, 1e-9);
    EXPECT_NEAR(place.distanceAu, moonAu * std::sqrt(1.0 + 1.0 / 3600.0), 1e-12);
    EXPECT_NEAR(place.apparent.altitudeDeg, place.topocentric.altitudeDeg + refractionDeg(place.topocentric.altitudeDeg),
                1e-12);
    observePlace(place, 0.0, 0.0, moonAu, equator, 0.0);
    EXPECT_NEAR(place.topocentric.altitudeDeg, 90.0, 1e-7);
    EXPECT_NEAR(place.distanceAu, moonAu - earthRadiusAu, 1e-12);
    // Mars at 0.5 AU on the horizon: 17.6 arcseconds.
    observePlace(place, 90.0 * kDegToRad, 0.0, 0.5, equator, 0.0);
    EXPECT_NEAR(-place.topocentric.altitudeDeg * 3600.0, 8.794 / 0.5, 0.01);
}

// At a northern site the Moon on the meridian is moved south, by the parallax of its zenith
// distance (Meeus chapter 40, to first order rho sin(z) / distance).
TEST(ObservedPlace, ParallaxMovesTheMoonAwayFromTheZenith) {
    SiteOnEarth site;
    siteOnEarth(site, 35.0, 0.0);
    const double moonAu = 384400.0 / kAstronomicalUnitKm;
    ObservedPlace place;
    observePlace(place, 0.0, 10.0 * kDegToRad, moonAu, site, 0.0);
    EXPECT_NEAR(place.topocentric.azimuthDeg, 0.0, 1e-9);  // still due south
    const double geocentricAltitudeDeg = 90.0 - 35.0 + 10.0;
    const double shiftDeg = geocentricAltitudeDeg - place.topocentric.altitudeDeg;
    EXPECT_NEAR(shiftDeg, 0.95 * std::sin(25.0 * kDegToRad), 0.01);
    EXPECT_LT(place.decRad, 10.0 * kDegToRad);
}

}  // namespace
