// Magnitude, phase, elongation, distance and size of the bodies, and the Moon's age and phase
// name. Their accuracy over a year is measured against the reference in ObserverReference.
#include "ephemeris/body_description.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ephemeris/moon_age.h"
#include "ephemeris/planet_magnitude.h"
#include "time/angles.h"

namespace {

struct Step {
    ObserverClock clock{};
    SunRecord sun{};
    BodyRecord moon{}, planets[7]{};
    BodyDescription described[kObservedBodyCount];
    explicit Step(CivilDateTime when) {
        setSiteLine(clock, "35.6895,139.6917");
        initFromDateTime(clock, when);
        computeSun(sun, clock);
        EarthPosition earth{};
        setEarthPosition(earth, sun);
        computeMoon(moon, clock);
        for (int p = 0; p < 7; ++p) computePlanet(planets[p], static_cast<PlanetId>(p), clock, sun, earth);
        describeBodies(described, clock, sun, moon, planets);
    }
};

// The new moon of 2026-02-17 12:01 UT and the full moon of 2026-03-03 11:38 UT (the eclipses of
// that year), in the clock's UTC+9; and the quarters between.
TEST(MoonDescription, AgeAndPhaseNameAtTheLunationsMoments) {
    struct Case {
        CivilDateTime when;
        double ageDays, fraction;
        const char* name;
    };
    const Case cases[] = {
        {{2026, 2, 17, 21, 1, 0}, 0.0, 0.0, "新月"},
        {{2026, 2, 20, 21, 0, 0}, 3.0, 0.08, "三日月"},
        {{2026, 2, 24, 21, 28, 0}, 7.02, 0.5, "上弦"},  // first quarter 12:28 UT
        {{2026, 2, 28, 12, 0, 0}, 10.63, 0.84, "十三夜"},
        {{2026, 3, 3, 20, 38, 0}, 13.99, 1.0, "満月"},
        {{2026, 3, 7, 12, 0, 0}, 17.63, 0.85, "居待月"},
        {{2026, 3, 11, 18, 39, 0}, 21.90, 0.5, "下弦"},  // last quarter 09:39 UT
        {{2026, 3, 15, 12, 0, 0}, 25.63, 0.12, "有明月"},
    };
    for (const Case& c : cases) {
        const Step step(c.when);
        const BodyDescription& moon = step.described[1];
        EXPECT_NEAR(moon.moonAgeDays, c.ageDays, 0.1) << c.name;
        EXPECT_NEAR(moon.illuminatedFraction, c.fraction, 0.06) << c.name;
        EXPECT_EQ(std::string(moon.phaseName), c.name) << c.ageDays;
        EXPECT_NEAR(moon.distanceKm, moon.distanceAu * kAstronomicalUnitKm, 1e-6);
        EXPECT_GT(moon.apparentDiameterArcsec, 29.3 * 60.0);
        EXPECT_LT(moon.apparentDiameterArcsec, 34.1 * 60.0);
        EXPECT_TRUE(std::isnan(step.described[0].moonAgeDays));
        EXPECT_STREQ(step.described[4].phaseName, "");
    }
}

// The triangle Sun-planet-Earth: elongation and phase angle agree with the three distances,
// the inner planets show phases, the outer ones are nearly full.
TEST(PlanetDescription, PhaseElongationAndDistanceAgree) {
    const Step step({2026, 6, 21, 12, 0, 0});
    const double sunAu = step.sun.body.radius;
    for (int p = 0; p < 7; ++p) {
        const BodyDescription& d = step.described[2 + p];
        const double r = step.planets[p].radius, delta = d.distanceAu;
        // Law of sines in the triangle: r / sin(elongation) = R / sin(phase angle).
        EXPECT_NEAR(r * std::sin(d.phaseAngleDeg * kDegToRad), sunAu * std::sin(d.elongationDeg * kDegToRad), 2e-4 * r)
            << p;
        EXPECT_NEAR(d.illuminatedFraction, (1.0 + std::cos(d.phaseAngleDeg * kDegToRad)) / 2.0, 1e-12);
        EXPECT_GT(d.apparentDiameterArcsec, 1.0);
        EXPECT_NEAR(delta, step.planets[p].geoDistance, 0.0);
        if (p >= kMars) {
            EXPECT_GT(d.illuminatedFraction, 0.85) << p;
        }
    }
    const BodyDescription& sun = step.described[0];
    EXPECT_NEAR(sun.magnitude, -26.74 + 5.0 * std::log10(sunAu), 1e-12);
    EXPECT_NEAR(sun.apparentDiameterArcsec, 1887.9, 0.5);  // the Sun near aphelion
    EXPECT_EQ(sun.illuminatedFraction, 1.0);
}

TEST(PlanetMagnitude, MallamaAndHiltonCurves) {
    // At 1 AU from both the Sun and the Earth the magnitude is V(1, alpha) itself.
    struct Case {
        PlanetId planet;
        double phaseDeg, ringTiltDeg, subLatitudeDeg, expected;
    };
    const Case cases[] = {
        {kMercury, 0.0, 0, 0, -0.613},
        {kMercury, 90.0, 0, 0, 2.2583},  // their polynomial at 90 degrees
        {kVenus, 0.0, 0, 0, -4.384},
        {kVenus, 170.0, 0, 0, 236.05828 - 2.81914 * 170.0 + 8.39034e-3 * 170.0 * 170.0},
        {kMars, 10.0, 0, 0, -1.601 + 0.2267 - 0.01302},
        {kJupiter, 0.0, 0, 0, -9.395},
        {kSaturn, 0.0, 0.0, 0, -8.914},                                  // rings edge-on
        {kSaturn, 0.0, 26.0, 0, -8.914 - (1.825 + 0.378) * 0.4383711},  // rings open, opposition
        {kUranus, 0.0, 0, 40.0, -7.110 - 0.0336},
        {kNeptune, 1.0, 0, 0, -7.00},
    };
    for (const Case& c : cases) {
        const MagnitudeGeometry g{1.0, 1.0, c.phaseDeg, c.ringTiltDeg, c.subLatitudeDeg};
        EXPECT_NEAR(planetMagnitude(c.planet, g), c.expected, 2e-4) << c.planet << " at " << c.phaseDeg;
    }
    // The distances: 5 log10(r delta).
    EXPECT_NEAR(planetMagnitude(kJupiter, {5.2, 4.2, 0.0, 0.0, 0.0}), -2.6987, 1e-4);
    // The full Moon at its mean distance, 1 AU from the Sun.
    EXPECT_NEAR(moonMagnitude(0.0, 1.0, 384400.0), -12.73, 1e-12);
}

// Saturn's rings were edge-on to the Earth in March 2025 and open by about 27 degrees in
// October 2017 (southern face toward the Sun then: their tilt as seen from the Earth was +27).
TEST(PlanetMagnitude, SaturnsRingTiltFromThePipeline) {
    const Step edgeOn({2025, 3, 23, 12, 0, 0});
    const Step open({2017, 10, 16, 12, 0, 0});
    const auto tilt = [](const Step& s) {
        return saturnRingTiltDeg(s.planets[kSaturn].eclLon, s.planets[kSaturn].eclLat, instantCenturies(s.clock));
    };
    EXPECT_LT(std::fabs(tilt(edgeOn)), 0.5);
    EXPECT_NEAR(std::fabs(tilt(open)), 27.0, 0.5);
}

}  // namespace
