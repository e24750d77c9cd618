// The sky's brightness and colour, the eye's limit and the window's, against the papers'
// formulas worked by hand and the figures they publish.
#include <gtest/gtest.h>

#include <cmath>

#include "atmosphere/daylight.h"
#include "atmosphere/extinction.h"
#include "atmosphere/limiting_magnitude.h"
#include "atmosphere/sky_brightness.h"
#include "atmosphere/sky_colour.h"

namespace {

constexpr double kRad = 3.14159265358979323846 / 180.0;

TEST(Daylight, ZenithLuminanceAndChromaticityFollowPreetham) {
    // Y_z for T 2.5 by the appendix's formula: the Sun overhead, 30 degrees high, on the horizon.
    EXPECT_NEAR(zenithLuminanceKcd(2.5, 0.0), 22.895, 0.001);
    EXPECT_NEAR(zenithLuminanceKcd(2.5, 60.0 * kRad), 4.3240, 0.0005);
    EXPECT_NEAR(zenithLuminanceKcd(2.5, 90.0 * kRad), 1.88045, 0.00001);
    double x, y;
    zenithChromaticity(2.5, 60.0 * kRad, x, y);
    EXPECT_NEAR(x, 0.24147, 0.00001);
    EXPECT_NEAR(y, 0.24733, 0.00001);
    // At the zenith the distribution gives the zenith's values back.
    const DaylightSample z = daylightSky(2.5, 60.0 * kRad, 0.0, 60.0 * kRad);
    EXPECT_NEAR(z.luminanceKcd, 4.3240, 0.0005);
    EXPECT_NEAR(z.x, 0.24147, 0.00001);
}

TEST(Daylight, BrighterTowardTheSunAndTheHorizonAndWarmerNearTheSun) {
    const double sunZenith = 60.0 * kRad;
    const DaylightSample zenith = daylightSky(2.5, sunZenith, 0.0, sunZenith);
    const DaylightSample nearSun = daylightSky(2.5, sunZenith, 60.0 * kRad, 10.0 * kRad);
    const DaylightSample awayLow = daylightSky(2.5, sunZenith, 85.0 * kRad, 150.0 * kRad);
    const DaylightSample awayHigh = daylightSky(2.5, sunZenith, 40.0 * kRad, 100.0 * kRad);
    EXPECT_GT(nearSun.luminanceKcd, 3.0 * zenith.luminanceKcd);
    EXPECT_GT(awayLow.luminanceKcd, awayHigh.luminanceKcd);
    EXPECT_GT(nearSun.x, zenith.x);
}

TEST(SkyBrightness, SchaefersTermsAtTheZenith) {
    const double moonDown = -90.0;
    // The moonless night: airglow and starlight less the zenith's extinction.
    EXPECT_NEAR(skyBrightnessNl({-90.0, moonDown, 180.0}, 0.0, 180.0, 180.0), 74.93, 0.05);
    // Twilight falls a magnitude a degree: the zenith at -6 and -12 degrees (night added).
    EXPECT_NEAR(skyBrightnessParts({-6.0, moonDown, 180.0}, 0.0, 96.0, 180.0).sunNl, 1.1867e5, 20.0);
    EXPECT_NEAR(skyBrightnessParts({-12.0, moonDown, 180.0}, 0.0, 102.0, 180.0).sunNl, 444.6, 0.2);
    // Moonlight by its phase: full and half Moon 60 degrees high, at the zenith.
    EXPECT_NEAR(skyBrightnessParts({-40.0, 60.0, 0.0}, 0.0, 130.0, 30.0).moonNl, 2376.8, 0.5);
    EXPECT_NEAR(skyBrightnessParts({-40.0, 60.0, 90.0}, 0.0, 130.0, 30.0).moonNl, 216.3, 0.1);
    EXPECT_EQ(skyBrightnessParts({-40.0, -1.0, 0.0}, 0.0, 130.0, 30.0).moonNl, 0.0);
    // Daylight: a few thousand candelas a square metre near the Sun, as measured skies are.
    const double day = skyBrightnessNl({45.0, moonDown, 180.0}, 45.0, 10.0, 180.0) * kCandelaPerM2PerNanolambert;
    EXPECT_GT(day, 3000.0);
    EXPECT_LT(day, 30000.0);
}

TEST(SkyBrightness, SurfaceBrightnessInMagnitudes) {
    // Garstang's conversion: 22.0 magnitudes per square arcsecond is 54.0 nL, and back.
    EXPECT_NEAR(magArcsec2ToNanolamberts(22.0), 54.0, 0.05);
    EXPECT_NEAR(nanolambertsToMagArcsec2(54.0), 22.0, 0.002);
    EXPECT_NEAR(nanolambertsToMagArcsec2(magArcsec2ToNanolamberts(18.3)), 18.3, 1e-9);
}

TEST(Extinction, AirmassAndTheLossBeyondTheZenith) {
    const struct {
        double altitudeDeg, airmass;
    } cases[] = {{90.0, 0.99971}, {30.0, 1.99429}, {10.0, 5.58604}, {0.0, 37.9196}, {-3.0, 37.9196}};
    for (const auto& c : cases) EXPECT_NEAR(airmassOfAltitude(c.altitudeDeg), c.airmass, 0.0001) << c.altitudeDeg;
    EXPECT_NEAR(extinctionBeyondZenithMag(90.0), 0.0, 0.0001);
    EXPECT_NEAR(extinctionBeyondZenithMag(10.0), 0.2 * 4.58604, 0.0001);
    // Schaefer's own airmass of the sky's line of sight.
    EXPECT_NEAR(skyAirmass(0.0), 1.0 / (1.0 + 0.025 * std::exp(-11.0)), 1e-9);
    EXPECT_EQ(skyAirmass(95.0), 40.0);
}

TEST(LimitingMagnitude, SchaefersThresholdForAFewSkies) {
    const struct {
        double brightnessNl, magnitude;
    } cases[] = {
        {54.0, 6.624},   // a dark sky, 22 magnitudes per square arcsecond: the naked eye's 6.6
        {1479.0, 4.302},  // the rods' branch at its end ...
        {1501.0, 4.213},  // ... and the cones' just past it
        {1.0e9, -3.505},  // a daylit sky: only Venus at its brightest
    };
    for (const auto& c : cases) EXPECT_NEAR(eyeLimitingMagnitude(c.brightnessNl), c.magnitude, 0.002) << c.brightnessNl;
}

TEST(LimitingMagnitude, TheWindowsLimitAtItsAnchors) {
    const double dark = skyBrightnessNl({-90.0, -90.0, 180.0}, 0.0, 180.0, 180.0);
    const double civil = skyBrightnessNl({-6.0, -90.0, 180.0}, 0.0, 96.0, 180.0);
    const double fullMoon = skyBrightnessNl({-40.0, 60.0, 0.0}, 0.0, 130.0, 30.0);
    const double day = skyBrightnessNl({45.0, -90.0, 180.0}, 0.0, 45.0, 180.0);
    EXPECT_NEAR(windowLimitingMagnitude(dark), 9.0, 1e-9);
    // At the end of civil twilight 0.3 magnitudes under the eye's limit less the zenith's
    // extinction (about the 50 brightest stars); by day (1e9 nL) half a magnitude over it.
    EXPECT_NEAR(windowLimitingMagnitude(civil), eyeLimitingMagnitude(civil) - 0.2 - 0.3, 1e-9);
    EXPECT_NEAR(windowLimitingMagnitude(fullMoon), 6.2, 0.2);  // stars past the fifth fade
    EXPECT_NEAR(windowLimitingMagnitude(1e9), eyeLimitingMagnitude(1e9) - 0.2 + 0.5, 1e-9);
    EXPECT_GT(windowLimitingMagnitude(day), -4.5);
    // Never brighter for a darker sky.
    double last = windowLimitingMagnitude(1e11);
    for (double logB = 11.0; logB >= 0.0; logB -= 0.05) {
        const double m = windowLimitingMagnitude(std::pow(10.0, logB));
        EXPECT_GE(m, last - 1e-9) << logB;
        last = m;
    }
    EXPECT_EQ(visibleFraction(5.0, 7.0), 1.0);
    EXPECT_EQ(visibleFraction(6.5, 7.0), 0.5);
    EXPECT_EQ(visibleFraction(7.5, 7.0), 0.0);
}

TEST(SkyColour, BlueByDayThroughTwilightToBlackAtMinus18) {
    const auto at = [](double sunAltitudeDeg, double altitudeDeg, double azimuthDeg) {
        return skySample({sunAltitudeDeg, 0.0, -60.0, 0.0, 180.0}, altitudeDeg, azimuthDeg);
    };
    const SkySample noon = at(45.0, 90.0, 0.0);
    EXPECT_GT(noon.blue, noon.red + 80);
    EXPECT_GT(noon.blue, noon.green);
    // Sunset's horizon under the Sun is orange; the opposite sky stays bluer.
    const SkySample glow = at(-3.0, 2.0, 0.0);
    EXPECT_GT(glow.red, glow.blue + 100);
    // Nautical twilight: a dark blue zenith.
    const SkySample nautical = at(-9.0, 90.0, 0.0);
    EXPECT_GT(nautical.blue, nautical.red);
    EXPECT_LT(nautical.blue, 80);
    // Darker with each degree the Sun sinks, everywhere.
    for (double alt : {2.0, 30.0, 90.0}) {
        const SkySample civil = at(-6.0, alt, 0.0), astronomical = at(-12.0, alt, 0.0);
        EXPECT_GT(civil.red + civil.green + civil.blue, astronomical.red + astronomical.green + astronomical.blue) << alt;
    }
    // Black once the Sun is 18 degrees down, in every direction.
    for (double alt = 0.0; alt <= 90.0; alt += 5.0) {
        for (double az = 0.0; az < 360.0; az += 15.0) {
            const SkySample s = at(-18.0, alt, az);
            EXPECT_EQ(s.red + s.green + s.blue, 0) << alt << " " << az;
        }
    }
    // A high full Moon lights the night sky; a new one does not.
    const SkySample moonlit = skySample({-40.0, 0.0, 60.0, 180.0, 0.0}, 50.0, 0.0);
    const SkySample newMoon = skySample({-40.0, 0.0, 60.0, 180.0, 175.0}, 50.0, 0.0);
    EXPECT_GT(moonlit.blue, 5);
    EXPECT_EQ(newMoon.blue, 0);
}

}  // namespace
